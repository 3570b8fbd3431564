// The scripted world's figures out of its part table: in every body frame the player's head sits
// on its shirt and the shirt on its legs, as the game's layouts move the parts (walking, a jump,
// a fall, a flip among them), in the flat look the tests use and in the fake server's drawn look
// at each zoom it serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "net/data_reader.h"
#include "tests/incoming/drawn_look.h"
#include "tests/incoming/world_session.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/small_records.h"

namespace {

using game::Char;

struct Box {
  float left, top, right, bottom;
};

struct LookCase {
  const char* name;
  std::function<incomingtest::WorldLook()> make;
};

class WorldFigureTest : public worldtest::WorldTest,
                        public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    look = GetParam().make();
    game::DrawContext::setZoom(look.zoom);
    const net::Bytes table = incomingtest::partTable(look);
    net::DataReader reader(table);
    game::PartTemplate::readTable(reader, game::GameData::state().partTemplates);
    auto& store = game::ImageStore::state();
    for (const auto& [id, png] : look.smallImages) {
      if (store.smallImages.size() <= static_cast<std::size_t>(id))
        store.smallImages.resize(static_cast<std::size_t>(id) + 1);
      store.smallImages[static_cast<std::size_t>(id)] =
          std::make_shared<game::Small>(game::Image::fromBytes(png), id);
    }
    // The flat look dresses other people in the scenario's pictures: an image is the part of
    // whoever first wears it.
    for (const incomingtest::WorldLook::Part& part : look.parts)
      for (const incomingtest::WorldLook::Piece& piece : part.pieces)
        partOfImage.try_emplace(piece.imageId, part.partId);
  }
  void TearDown() override {
    game::DrawContext::setZoom(1);
    WorldTest::TearDown();
  }

  // Where each part's picture lands when the player is painted in this frame, in logical pixels.
  std::map<int, Box> paintedParts(Char& c, int frame, int dir) {
    renderer.clear();
    game::DrawContext g(renderer);
    c.paintParts(g, 200, 100, dir, frame, false);
    std::map<int, Box> out;
    const float zoom = static_cast<float>(look.zoom);
    for (const worldtest::Call& call : renderer.callsOf(worldtest::Kind::Texture)) {
      const engine::RectF r = call.outputRect();
      const float x0 = std::min(r.x, r.x + r.w) / zoom;
      const float x1 = std::max(r.x, r.x + r.w) / zoom;
      for (const auto& [image, part] : partOfImage) {
        const auto& small = game::ImageStore::state().smallImages[static_cast<std::size_t>(image)];
        if (small && small->image && call.texture == small->image->texture().get())
          out[part] = {x0, r.y / zoom, x1, (r.y + r.h) / zoom};
      }
    }
    return out;
  }

  incomingtest::WorldLook look;
  std::map<int, int> partOfImage;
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

TEST_P(WorldFigureTest, ThePlayersPartsStayTogetherInEveryBodyFrame) {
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

INSTANTIATE_TEST_SUITE_P(
    Looks, WorldFigureTest,
    ::testing::Values(LookCase{"Flat", [] { return incomingtest::flatLook(); }},
                      LookCase{"DrawnAtZoom1", [] { return incomingtest::drawnLook(1); }},
                      LookCase{"DrawnAtZoom2", [] { return incomingtest::drawnLook(2); }}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
