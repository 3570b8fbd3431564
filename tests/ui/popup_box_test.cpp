#include "ui/widgets/popup_box.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::PopupBox;
using Kind = fixtures::RecordingRenderer::Kind;

// A map 2,400 pixels wide, the camera at the origin and the player at x 500.
class PopupBoxTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    world.mapWidth = 2400;
    world.playerX = 500;
  }
  PopupBox::World& world = PopupBox::state().world;
  int& mapWidth = world.mapWidth;
  std::optional<PopupBox::Task>& task = world.playerTask;
  const std::optional<bool>& guide = world.guideVisible;
};

TEST_F(PopupBoxTest, LayoutWrapsByLengthAndKeepsTheBoxOnTheMap) {
  const PopupBox nine("123456789", 500, 300);
  EXPECT_EQ(nine.wrapWidth, 60);
  EXPECT_EQ(nine.boxWidth, 70);
  const PopupBox ten("Cổng làng!", 500, 300);  // ten characters, more bytes
  EXPECT_EQ(ten.wrapWidth, 100);
  EXPECT_EQ(ten.boxWidth, 110);
  EXPECT_EQ(ten.boxHeight, 30);
  EXPECT_EQ(ten.x, 500 - 50 - 1);
  EXPECT_EQ(ten.y, 300 - 12 - 18);

  PopupBox two("x", 500, 300);
  two.setLines({"một", "hai"}, 500, 300);
  EXPECT_EQ(two.boxHeight, 40);  // 37 rounded up

  const PopupBox atEdge("0123456789", 24, 300);
  EXPECT_EQ(atEdge.x, 24 - 51 + 55 + 30);
  const PopupBox pastEdge("0123456789", 25, 300);
  EXPECT_EQ(pastEdge.x, 32);  // -26 pushed right in steps of two

  mapWidth = 100;  // narrower than the box and its margins
  const PopupBox wide("0123456789", 50, 300);
  EXPECT_LT(wide.x + wide.boxWidth, mapWidth - 30);
}

TEST_F(PopupBoxTest, APressPerformsTheCommandOnItsTenthUpdateOnce) {
  uitest::RecordingListener listener;
  auto box = PopupBox::addPopup(500, 300, "Làng Gió Bấc");
  box->command = std::make_shared<game::UiCommand>("", &listener, 5);
  ASSERT_TRUE(PopupBox::pressAt(box->x + 2, box->y + 2));
  EXPECT_FALSE(PopupBox::pressAt(box->x - 2, box->y));
  for (int i = 1; i <= 9; ++i) PopupBox::updateAllPopups();
  EXPECT_TRUE(listener.actions.empty());
  PopupBox::updateAllPopups();
  EXPECT_EQ(listener.actions, std::vector<int>{5});
  for (int i = 0; i < 5; ++i) PopupBox::updateAllPopups();
  EXPECT_EQ(listener.actions.size(), 1u);

  PopupBox::clearPopups();
  EXPECT_FALSE(PopupBox::pressAt(box->x + 2, box->y + 2));
}

TEST_F(PopupBoxTest, DelayedBoxesShowAfterTenUpdatesOrFollowTheFirstTask) {
  PopupBox box("Biển báo", 500, 300);
  box.delayedShow = true;
  box.visible = false;
  for (int i = 0; i < 9; ++i) box.updatePopup();
  EXPECT_FALSE(box.visible);
  EXPECT_EQ(guide, false);
  box.updatePopup();
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(guide, true);

  const std::pair<int, bool> steps[] = {{1, true}, {0, false}, {7, false},
                                        {1, true}, {3, false}, {9, false}};
  for (const auto& [step, shown] : steps) {
    task = PopupBox::Task{0, step};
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
  task = PopupBox::Task{0, 9};
  far.updatePopup();
  EXPECT_FALSE(far.culled);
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
  EXPECT_EQ(cells(35, 41), 4 + 4 + 3 * 2);
}

}  // namespace
