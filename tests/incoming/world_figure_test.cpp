// The scripted world's figures out of its part table: in every body frame the player's head sits
// on its shirt and the shirt on its legs, as the game's layouts move the parts (a jump, a fall,
// a flip among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/image/image_store.h"
#include "core/image/small.h"
#include "net/data_reader.h"
#include "tests/incoming/world_session.h"
#include "tests/world/world_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/small_records.h"

namespace {

using game::Char;

struct Box {
  float left, top, right, bottom;
};

class WorldFigureTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const net::Bytes table = incomingtest::partTable(incomingtest::flatLook());
    net::DataReader reader(table);
    game::PartTemplate::readTable(reader, game::GameScreen::state().partTemplates);
    auto& store = game::ImageStore::state();
    for (const incomingtest::WorldPart& part : incomingtest::worldParts()) {
      auto texture = engine::Texture::create(part.width, part.height, part.colour);
      if (store.smallImages.size() <= static_cast<std::size_t>(part.imageId))
        store.smallImages.resize(static_cast<std::size_t>(part.imageId) + 1);
      store.smallImages[static_cast<std::size_t>(part.imageId)] = std::make_shared<game::Small>(
          std::make_shared<game::Image>(std::move(texture)), part.imageId);
      imageOfPart[part.partId] = part.imageId;
    }
  }

  // Where the part's picture lands when the player is painted in this frame.
  std::map<int, Box> paintedParts(Char& c, int frame, int dir) {
    renderer.clear();
    game::DrawContext g(renderer);
    c.paintParts(g, 200, 100, dir, frame, false);
    std::map<int, Box> out;
    for (const worldtest::Call& call : renderer.callsOf(worldtest::Kind::Texture)) {
      const engine::RectF r = call.outputRect();
      const float x0 = std::min(r.x, r.x + r.w);
      const float x1 = std::max(r.x, r.x + r.w);
      for (const auto& [part, image] : imageOfPart) {
        const auto& small = game::ImageStore::state().smallImages[static_cast<std::size_t>(image)];
        if (small && small->image && call.texture == small->image->texture().get())
          out[part] = {x0, r.y, x1, r.y + r.h};
      }
    }
    return out;
  }

  std::map<int, int> imageOfPart;
};

// Upper rests on lower: no gap between them, the lower one still shows below, and they
// share at least half of the narrower one's width.
void expectStacked(const Box& upper, const Box& lower, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_GE(upper.bottom, lower.top) << "a gap between them";
  EXPECT_LT(upper.bottom, lower.bottom) << "the part below is hidden";
  EXPECT_LT(upper.top, lower.top) << "not above the part below";
  const float shared = std::min(upper.right, lower.right) - std::max(upper.left, lower.left);
  const float narrower = std::min(upper.right - upper.left, lower.right - lower.left);
  EXPECT_GE(shared, narrower * 0.5f) << "slid apart sideways";
}

TEST_F(WorldFigureTest, ThePlayersPartsStayTogetherInEveryBodyFrame) {
  // The player's parts are the scenario's first head, shirt and trousers.
  Char c;
  c.head = c.body = c.leg = -1;
  for (const incomingtest::WorldPart& part : incomingtest::worldParts()) {
    int& slot = part.kind == 0 ? c.head : part.kind == 1 ? c.body : c.leg;
    if (slot == -1) slot = part.partId;
  }
  ASSERT_EQ(c.head, incomingtest::WorldCharacter{}.head);
  c.bag = -1;
  c.status = Char::kJump;
  for (int frame = 0; frame < static_cast<int>(Char::frameLayouts.size()); ++frame) {
    for (const int dir : {1, -1}) {
      SCOPED_TRACE("frame " + std::to_string(frame) + " facing " + std::to_string(dir));
      const std::map<int, Box> parts = paintedParts(c, frame, dir);
      ASSERT_EQ(parts.size(), 3u);
      expectStacked(parts.at(c.head), parts.at(c.body), "head on shirt");
      expectStacked(parts.at(c.body), parts.at(c.leg), "shirt on legs");
      // The feet stand where the character stands.
      EXPECT_NEAR(parts.at(c.leg).bottom, 100, 6);
    }
  }
}

}  // namespace
