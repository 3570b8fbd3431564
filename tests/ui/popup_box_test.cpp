/*
 * Checks how a PopupBox places itself over a map point, runs its command after a press, shows
 * late, skips painting when out of range and draws its tiled edges. The tests put the player, the
 * camera, the map width and the task into shared game state, build boxes, and then read box fields
 * or the calls a recording renderer kept. Where culling matters updatePopup runs before
 * paintPopup, because the tests take the culled flag from the update.
 */
#include "ui/widgets/popup_box.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace {

using game::PopupBox;
using Kind = fixtures::RecordingRenderer::Kind;

// A map 2,400 pixels wide, the camera at the origin and the player at x 500.
class PopupBoxTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    mapWidth = 2400;
    game::Char::player().x = 500;
    game::Camera::instance().cameraX = 0;
    game::Camera::instance().cameraY = 0;
  }
  void onTask(int id, int step) {
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        static_cast<int16_t>(id), step, "", "", std::vector<std::optional<std::string>>{},
        std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{}, 100);
  }
  // Bound when the fixture is constructed, before SetUp, so writes reach the state object that
  // existed then.
  int& mapWidth = game::TileMap::state().pixelWidth;
  const bool& guide = game::TutorialPointer::state().showHand;
};

TEST_F(PopupBoxTest, LayoutWrapsByLengthAndKeepsTheBoxOnTheMap) {
  const PopupBox nine("123456789", 500, 300);
  // Nine characters wrap at 60 and ten at 100; the box is 10 wider than its wrap width either way.
  EXPECT_EQ(nine.wrapWidth, 60);
  EXPECT_EQ(nine.boxWidth, 70);
  const PopupBox ten("Cổng làng!", 500, 300);  // ten characters, more bytes
  EXPECT_EQ(ten.wrapWidth, 100);
  EXPECT_EQ(ten.boxWidth, 110);
  EXPECT_EQ(ten.boxHeight, 30);
  EXPECT_EQ(ten.x, 500 - 50 - 1);
  // The point is the bottom edge: 270 plus the height of 30 gives 300.
  EXPECT_EQ(ten.y, 300 - 12 - 18);

  PopupBox two("x", 500, 300);
  two.setLines({"một", "hai"}, 500, 300);
  EXPECT_EQ(two.boxHeight, 40);  // 37 rounded up

  const PopupBox atEdge("0123456789", 24, 300);
  // From -27 the box is moved once by 85, half its 110 width plus 30, and lands at 58. One pixel
  // further right it goes by steps instead, and a left edge of 30 is not yet enough, so it stops
  // at 32.
  EXPECT_EQ(atEdge.x, 24 - 51 + 55 + 30);
  const PopupBox pastEdge("0123456789", 25, 300);
  EXPECT_EQ(pastEdge.x, 32);  // -26 pushed right in steps of two

  mapWidth = 100;  // narrower than the box and its margins
  const PopupBox wide("0123456789", 50, 300);
  // Both margins cannot hold here. The right one wins, so x ends below -40, off the map's left
  // side.
  EXPECT_LT(wide.x + wide.boxWidth, mapWidth - 30);
}

TEST_F(PopupBoxTest, APressPerformsTheCommandOnItsTenthUpdateOnce) {
  uitest::RecordingListener listener;
  auto box = PopupBox::addPopup(500, 300, "Làng Gió Bấc");
  box->command = std::make_shared<game::UiCommand>("", &listener, 5);
  ASSERT_TRUE(PopupBox::pressAt(box->x + 2, box->y + 2));
  // This miss, two pixels left of the box, must not cancel the press just taken.
  EXPECT_FALSE(PopupBox::pressAt(box->x - 2, box->y));
  for (int i = 1; i <= 9; ++i) PopupBox::updateAllPopups();
  EXPECT_TRUE(listener.actions.empty());
  PopupBox::updateAllPopups();
  EXPECT_EQ(listener.actions, std::vector<int>{5});
  for (int i = 0; i < 5; ++i) PopupBox::updateAllPopups();
  EXPECT_EQ(listener.actions.size(), 1u);

  PopupBox::clearPopups();
  // The test's pointer keeps the box alive, but off the list it takes no press.
  EXPECT_FALSE(PopupBox::pressAt(box->x + 2, box->y + 2));
}

TEST_F(PopupBoxTest, DelayedBoxesShowAfterTenUpdatesOrFollowTheFirstTask) {
  PopupBox box("Biển báo", 500, 300);
  box.delayedShow = true;
  box.visible = false;
  // Set beforehand so that the false after nine updates shows the hidden box clearing it.
  game::TutorialPointer::state().showHand = true;
  for (int i = 0; i < 9; ++i) box.updatePopup();
  EXPECT_FALSE(box.visible);
  EXPECT_FALSE(guide);
  box.updatePopup();
  EXPECT_TRUE(box.visible);
  EXPECT_TRUE(guide);

  // Step 1 comes once while the box is shown and once while it is hidden, so a single update must
  // switch it, with no ten-update wait.
  const std::pair<int, bool> steps[] = {{1, true}, {0, false}, {7, false},
                                        {1, true}, {3, false}, {9, false}};
  for (const auto& [step, shown] : steps) {
    onTask(0, step);
    box.updatePopup();
    EXPECT_EQ(box.visible, shown) << step;
  }
}

TEST_F(PopupBoxTest, BoxesFarFromThePlayerAreNotPainted) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->viewport().screenWidth = 640;
  canvas->viewport().screenHeight = 360;
  PopupBox near("Gần", 520, 100);
  // 120 from the player but starting inside the 640 wide view, so only the distance can cull it.
  PopupBox far("Xa", 620, 100);
  near.updatePopup();
  far.updatePopup();
  EXPECT_FALSE(near.culled);
  EXPECT_TRUE(far.culled);
  far.paintPopup(g);
  EXPECT_TRUE(rec.texts().empty());
  near.paintPopup(g);
  EXPECT_EQ(rec.texts(), std::vector<std::string>{"Gần"});
  // With the first task only the camera view counts.
  onTask(0, 9);
  far.updatePopup();
  EXPECT_FALSE(far.culled);
}

TEST_F(PopupBoxTest, AConversationHidesTheLabelsWhileItLasts) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  PopupBox label("Cổng", 500, 100);
  label.updatePopup();
  game::TalkBox::sayPaged("Chào cháu", game::TalkBox::kConversationDelay, nullptr);
  label.paintPopup(g);
  EXPECT_TRUE(rec.texts().empty());
  for (int i = 0; i < 10; ++i) game::TalkBox::state().pagedBox->update();
  game::TalkBox::state().pagedBox->perform(game::TalkBox::kNextPage, {});
  ASSERT_EQ(game::TalkBox::state().pagedBox, nullptr);
  label.paintPopup(g);
  EXPECT_EQ(rec.texts(), std::vector<std::string>{"Cổng"});
}

// Away from the map's top-left corner: the range follows the player and the camera, the
// right edge pushes the box back, and the box is lifted with the world's objects.
TEST_F(PopupBoxTest, RangeEdgeAndLiftFollowTheWorld) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->viewport().screenWidth = 640;
  canvas->viewport().screenHeight = 360;
  game::Char::player().x = 1500;
  game::Camera::instance().cameraX = 1200;
  game::Camera::instance().cameraY = 400;
  PopupBox beside("Cổng Đông", 1520, 600);
  PopupBox above("Cổng Bắc", 1500, 300);  // bottom edge 300, the view starts at 400
  beside.updatePopup();
  above.updatePopup();
  EXPECT_FALSE(beside.culled);
  EXPECT_TRUE(above.culled);

  beside.paintPopup(g);
  const auto level = rec.calls();
  rec.clear();
  canvas->groundOffset = 8;
  beside.paintPopup(g);
  const auto lifted = rec.calls();
  ASSERT_EQ(lifted.size(), level.size());
  ASSERT_FALSE(rec.texts().empty());
  for (std::size_t i = 0; i < level.size(); ++i)
    EXPECT_EQ(lifted[i].rect.y, level[i].rect.y - 8) << i;

  const PopupBox atRightEdge("Cổng Tây", 2390, 600);
  EXPECT_LT(atRightEdge.x + atRightEdge.boxWidth, 2400 - 30);
  // 2390 - 31 - 41 is 2318, whose right edge is 2388; ten steps bring that edge to 2368, the first
  // below 2370.
  EXPECT_EQ(atRightEdge.x, 2390 - 31 - (35 + 6) - 20);  // half its width and 6, then steps of two
}

TEST_F(PopupBoxTest, ImageStyleBoxesTileTheirEdges) {
  PopupBox::state().popupTiles = game::Image::createOfSize(10, 80);
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  const auto cells = [&](int w, int h) {
    rec.clear();
    PopupBox::paintBox(g, 10, 10, w, h, 0, true);
    int n = 0;
    for (const auto& c : rec.callsOf(Kind::Texture))
      if (c.rect.w == 10 && c.rect.h == 10) ++n;
    return n;
  };
  EXPECT_EQ(cells(20, 20), 4);          // corners only
  EXPECT_EQ(cells(35, 20), 4 + 2 + 2);  // two top and two bottom cells
  // The 15 pixels between the corners take two cells and the 21 down each side take three, so a
  // part cell counts as a whole one.
  EXPECT_EQ(cells(35, 41), 4 + 4 + 3 * 2);
}

}  // namespace
