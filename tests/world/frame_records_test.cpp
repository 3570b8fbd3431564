// The plain records of the world read from bytes, and the frame image's frame choice.
#include <gtest/gtest.h>

#include "core/image/image.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "tests/world/world_fixture.h"
#include "world/character_status.h"
#include "world/effects/dart_template.h"
#include "world/effects/frame_image.h"
#include "world/effects/small_animation.h"

namespace worldtest {
namespace {

using game::FrameImage;

// Checks how a strip picture is cut into frames and how the dart, small animation and status
// tables are decoded. The drawing tests read back the texture calls recorded by the fixture's
// renderer. The table tests write a byte stream with the chained Bytes helper, pass it to a reader
// and compare the fields, so the order of the chained calls is the stored layout. Counts that
// promise more than the stream holds must end in a ReadError.
class FrameImageTest : public WorldTest {};

// The frame drawn for an index: the last one for anything negative or past the end. (A reading
// that clamps a negative index to frame 0 exists too; the frame image draws the last frame.)
TEST_F(FrameImageTest, AnIndexOutsideTheFramesDrawsTheLastFrame) {
  // A 40 high picture cut every 10 gives 4 frames, and frame n starts at n * 10, so the last one
  // has its top at 30.
  FrameImage strip(game::Image::createOfSize(10, 40), 10, 10);
  ASSERT_EQ(strip.frameCount, 4);
  const struct {
    int frame;
    int top;
  } cases[] = {{0, 0}, {2, 20}, {3, 30}, {-1, 30}, {4, 30}, {100, 30}, {-100000, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    // Calls from the previous case would otherwise still be recorded and break the count of one.
    renderer.clear();
    game::DrawContext g(renderer);
    strip.paintFrame(c.frame, 5, 6, 0, 0, g);
    const auto calls = renderer.callsOf(Kind::Texture);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(sourceOf(calls[0]), (Source{0, c.top, 10, 10}));
    EXPECT_EQ(calls[0].rect.x, 5);
    EXPECT_EQ(calls[0].rect.y, 6);
  }
}

TEST_F(FrameImageTest, FrameCountsFromThePictureOrTheBuiltInTable) {
  const auto picture = game::Image::createOfSize(30, 120);
  // 120 / 40 gives 3. A frame height of 0, or one taller than the picture, still counts as one
  // frame; a null picture has none.
  EXPECT_EQ(FrameImage(picture, 30, 40).frameCount, 3);
  EXPECT_EQ(FrameImage(picture, 30, 0).frameCount, 1);
  EXPECT_EQ(FrameImage(picture, 30, 200).frameCount, 1);
  EXPECT_EQ(FrameImage(nullptr, 30, 40).frameCount, 0);

  // Entry 5 is built to split evenly: 68 / 34 gives 2 frames of the full width 90.
  addPicture("e/e_5.png", 90, 68, {255, 0, 0, 255});
  addPicture("e/e_3.png", 1, 1, {255, 0, 0, 255});
  const FrameImage five(5);
  ASSERT_TRUE(five.image);
  EXPECT_EQ(five.frameWidth, 90);
  EXPECT_EQ(five.frameHeight, 34);
  EXPECT_EQ(five.frameCount, 2);
  const FrameImage three(3);
  EXPECT_EQ(three.frameWidth, 0);
  EXPECT_EQ(three.frameCount, 1);
  game::DrawContext g(renderer);
  three.paintFrame(0, 0, 0, 0, 0, g);
  // Entry 3 has a frame width of 0, so painting may record nothing or a texture of no width; the
  // loop accepts both.
  for (const Call& c : renderer.callsOf(Kind::Texture)) EXPECT_EQ(c.rect.w, 0);

  for (const int n : {-1, 7, 53}) {  // negative, missing picture, no table entry
    SCOPED_TRACE(n);
    const FrameImage empty(n);
    EXPECT_FALSE(empty.image);
    EXPECT_EQ(empty.frameCount, 0);
  }
  EXPECT_FALSE(FrameImage::loadEffectImage(-1));
}

// Short fields written as the stored tables carry them.
struct Bytes {
  net::DataWriter w;
  // Each writer returns the object itself, so a record can be written as one chain in reading
  // order.
  Bytes& s(int v) {
    w.writeShort(v);
    return *this;
  }
  Bytes& b(int v) {
    w.writeByte(v);
    return *this;
  }
  Bytes& i(int v) {
    w.writeInt(v);
    return *this;
  }
  // The length goes first as a short: {100, 101} is stored as 2, 100, 101, and an empty list as a
  // single 0.
  Bytes& shorts(std::initializer_list<int> values) {
    s(static_cast<int>(values.size()));
    for (int v : values) s(v);
    return *this;
  }
  // Returns the plain byte array of the net namespace, not this helper. It is a value, so it
  // outlives a temporary Bytes() chain.
  net::Bytes bytes() const { return w.toArray(); }
};

TEST(DartTable, RecordsReadInTheStoredOrder) {
  Bytes data;
  // The table opens with its record count.
  data.s(2);
  // Id 7, steps 3, speed 4, spark chance 25, then the trail, trail outline, even spark and odd
  // spark lists.
  data.s(7).s(3).s(4).s(25).shorts({100, 101}).shorts({110}).shorts({}).shorts({130, 131, 132});
  // Head images are a list of lists: an outer count of 2, then two lists with their own lengths.
  // The glow images follow in the same form with one list.
  data.s(2).shorts({1, 2, 3}).shorts({4, 5, 6}).s(1).shorts({9});
  data.s(8).s(1).s(-1).s(0).shorts({}).shorts({}).shorts({}).shorts({}).s(0).s(0);
  const net::Bytes bytes = data.bytes();
  // The reader works on a span over the array, so bytes has to stay alive while it reads.
  net::DataReader r{std::span<const int8_t>(bytes)};
  std::vector<game::DartTemplate> table;
  game::DartTemplate::readTable(r, table);
  ASSERT_EQ(table.size(), 2u);
  const auto& d = table[0];
  EXPECT_EQ(d.id, 7);
  EXPECT_EQ(d.stepsPerTick, 3);
  // The stored speed is multiplied by 256: 4 gives 1024, and the -1 of the second record gives
  // -256.
  EXPECT_EQ(d.startSpeed, 1024);  // one pixel per step
  EXPECT_EQ(d.sparkChance, 25);
  EXPECT_EQ(d.trailImages, (std::vector<int16_t>{100, 101}));
  EXPECT_EQ(d.trailOutlineImages, (std::vector<int16_t>{110}));
  EXPECT_TRUE(d.sparkImagesEven.empty());
  EXPECT_EQ(d.sparkImagesOdd.size(), 3u);
  ASSERT_EQ(d.headImages.size(), 2u);
  EXPECT_EQ(d.headImages[1], (std::vector<int16_t>{4, 5, 6}));
  EXPECT_EQ(d.headGlowImages, (std::vector<std::vector<int16_t>>{{9}}));
  EXPECT_EQ(table[1].startSpeed, -256);
  EXPECT_TRUE(table[1].trailImages.empty());  // keeps no trail points
  // Nothing may be left over; a field read too short or skipped would leave bytes here.
  EXPECT_EQ(r.available(), 0);
}

TEST(DartTable, CountsBeyondTheBytesFailBeforeAllocating) {
  // From the second row on, the first five shorts are the record count and one record's four plain
  // fields, so the sixth is the length of its trail list. The last row gets through four empty
  // lists and then announces 9 head lists with no bytes behind them.
  const std::vector<net::Bytes> bad = {
      Bytes().s(30000).bytes(),                                // records
      Bytes().s(1).s(1).s(1).s(1).s(1).s(-2).bytes(),          // negative length
      Bytes().s(1).s(1).s(1).s(1).s(1).s(32000).s(1).bytes(),  // length past the end
      Bytes().s(1).s(1).s(1).s(1).s(1).shorts({}).shorts({}).shorts({}).shorts({}).s(9).bytes(),
  };
  for (const auto& bytes : bad) {
    net::DataReader r{std::span<const int8_t>(bytes)};
    std::vector<game::DartTemplate> table;
    EXPECT_THROW(game::DartTemplate::readTable(r, table), net::ReadError);
  }
}

TEST(SmallAnimationTable, AnimationsWithTheirFrames) {
  Bytes data;
  // Two animations: id as a short, frame count as a byte, then per frame a short image id and
  // signed bytes for dx and dy. Id 41 has no frames.
  data.s(2).s(40).b(2).s(500).b(-3).b(4).s(501).b(5).b(-6).s(41).b(0);
  const net::Bytes bytes = data.bytes();
  net::DataReader r{std::span<const int8_t>(bytes)};
  std::vector<game::SmallAnimation> table;
  game::SmallAnimation::readTable(r, table);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].id, 40);
  ASSERT_EQ(table[0].frames.size(), 2u);
  EXPECT_EQ(table[0].frames[0].imageId, 500);
  EXPECT_EQ(table[0].frames[0].dx, -3);
  EXPECT_EQ(table[0].frames[1].dy, -6);
  EXPECT_TRUE(table[1].frames.empty());
  // Announces 100 frames but has a single short behind the count.
  const net::Bytes bad = Bytes().s(1).s(40).b(100).s(1).bytes();
  net::DataReader r2{std::span<const int8_t>(bad)};
  EXPECT_THROW(game::SmallAnimation::readTable(r2, table), net::ReadError);
}

TEST(CharacterStatusList, StatusesTakeTheirTemplateAndWholeSeconds) {
  // A plain TEST has no fixture to prepare a tab, so it opens its own before the template state is
  // used.
  game::Tab tab(1);
  game::TabScope scope(tab);
  auto heal = std::make_shared<game::StatusTemplate>();
  heal->type = 4;
  // The status number is a position in this table: 1 finds heal, whose type is 4, while position 0
  // is empty.
  game::StatusTemplate::state().statusTemplates = {nullptr, heal};
  Bytes data;
  // A count byte, then per status a byte number, an int param, an int time in milliseconds and a
  // short value.
  data.b(3).b(1).i(9).i(2999).s(-5).b(100).i(0).i(-1500).s(7).b(-1).i(0).i(0).s(0);
  const net::Bytes bytes = data.bytes();
  net::DataReader r{std::span<const int8_t>(bytes)};
  const auto list = game::CharacterStatus::readList(r);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].statusTemplate, heal);
  EXPECT_EQ(list[0].param, 9);
  // 2999 / 1000 drops the rest and gives 2.
  EXPECT_EQ(list[0].seconds, 2);
  EXPECT_EQ(list[0].value, -5);
  // Numbers the table does not know leave no template and break nothing.
  EXPECT_FALSE(list[1].statusTemplate);
  // Division rounds toward zero, so -1500 gives -1 and not -2.
  EXPECT_EQ(list[1].seconds, -1);
  EXPECT_FALSE(list[2].statusTemplate);
  // Claims 50 statuses and ends after the first one's number.
  const net::Bytes bad = Bytes().b(50).b(1).bytes();
  net::DataReader r2{std::span<const int8_t>(bad)};
  EXPECT_THROW(game::CharacterStatus::readList(r2), net::ReadError);
}

}  // namespace
}  // namespace worldtest
