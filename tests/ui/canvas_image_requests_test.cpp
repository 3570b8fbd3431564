// The game links the tab's picture stores to the server: what is missing is asked for.
#include <gtest/gtest.h>

#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "net/data_reader.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::Request;

class CanvasImageRequestsTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    game::Requests::instance().useConnections({&main, &main});
  }
  fixtures::CapturingConnection main;
};

TEST_F(CanvasImageRequestsTest, MissingSmallImageAndNamedPictureAreRequested) {
  game::ImageStore::setSmallImageChecks(std::vector<std::int8_t>(50, 0), 50);
  game::ImageStore::loadSmallImage(42);
  game::ImageCache::get("boss_flag");

  const auto sent = main.take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, static_cast<int>(Request::SMALL_IMAGE));
  net::DataReader small{std::span<const int8_t>(sent[0].payload)};
  EXPECT_EQ(small.readInt(), 42);
  EXPECT_EQ(sent[1].command, static_cast<int>(Request::IMAGE_BY_NAME));
  net::DataReader named{std::span<const int8_t>(sent[1].payload)};
  EXPECT_EQ(named.readUTF(), "boss_flag");

  // A name still missing is asked for again only after its retry countdown.
  game::ImageCache::get("boss_flag");
  EXPECT_TRUE(main.take().empty());
}

}  // namespace
