/*
 * Checks the grid of server buttons: which servers it shows, where they lie, and how a choice by
 * command or keypad is taken over. useList fills the shared server list from text, switchTo builds
 * the entries from it, and perform or updateKeys acts on them. The list is a single shared object,
 * so each test here loads its own servers before it opens the grid.
 */
#include "ui/screens/server_grid_screen.h"

#include <gtest/gtest.h>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/record_store.h"
#include "engine/texture.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using game::ServerGridScreen;
using game::ServerListScreen;
using game::ServerListState;

class ServerGridScreenTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    makeApp(false);
    canvas->serverSelectScreen = std::make_shared<ServerListScreen>();
  }
  // n servers of kind 0 named S0.., then the given others.
  void useList(int n, const std::string& others = "") {
    // Name, host and port are all built from i, so each of them tells which entry was taken.
    std::string text;
    for (int i = 0; i < n; ++i)
      text += "S" + std::to_string(i) + ":10.0.0." + std::to_string(i) + ":" +
              std::to_string(1000 + i) + ":0,";
    ASSERT_TRUE(list.parse(text + others + "0,0"));
  }
  void narrow(int width) {
    canvas->viewport().screenWidth = width;
    canvas->viewport().halfWidth = width / 2;
  }
  ServerListState& list = ServerListState::instance();
  ServerGridScreen grid;
};

TEST_F(ServerGridScreenTest, OpensOnTheVietnamGroupInAGridOfTwoOrThreeColumns) {
  const struct {
    int servers;
    int width;
    int columns;
    int rows;
  } cases[] = {{5, 320, 3, 2}, {2, 320, 2, 1}, {1, 640, 2, 1}, {3, 243, 2, 2}, {3, 244, 3, 1}};
  // Three columns of 81 need more than 243 pixels, hence 2 columns at width 243 and 3 at 244. Two
  // servers get two columns even at 320, and a lone server still gets two.
  for (const auto& c : cases) {
    useList(c.servers, "G:h:1:1,");
    narrow(c.width);
    grid.switchTo();
    SCOPED_TRACE(testing::Message() << c.servers << " servers, width " << c.width);
    ASSERT_EQ(static_cast<int>(grid.entries().size()), c.servers);  // never the group commands
    EXPECT_EQ(grid.columns(), c.columns);
    EXPECT_EQ(grid.rows(), c.rows);
    const int stepY = 5 + game::Screen::softKeyHeight();
    for (int j = 0; j < c.servers; ++j) {
      const auto& e = *grid.entries()[j];
      EXPECT_EQ(e.actionId, 100 + j);
      // The division rounds down: with 3 columns at width 320 the first x is 160 - 243 / 2 = 39,
      // then come 120 and 201. A short last row starts at 39 too.
      EXPECT_EQ(e.x, c.width / 2 + 81 * (j % c.columns) - c.columns * 81 / 2);
      EXPECT_EQ(e.y, canvas->viewport().halfHeight + stepY * (j / c.columns) - c.rows * stepY / 2);
    }
  }
  EXPECT_EQ(canvas->currentScreen, &grid);
}

TEST_F(ServerGridScreenTest, TheGlobalGroupAndAnEmptyGroup) {
  // With no server of kind 0 the grid opens empty and does not move on to the other group by
  // itself.
  useList(0, "G1:h:1:1,G2:h:2:2,");
  grid.switchTo();
  EXPECT_TRUE(grid.entries().empty());
  grid.perform(ServerGridScreen::kGlobalGroup, {});
  ASSERT_EQ(grid.entries().size(), 2u);
  EXPECT_EQ(grid.entries()[1]->caption, "G2");
  EXPECT_EQ(grid.entries()[1]->actionId, 101);
}

TEST_F(ServerGridScreenTest, ChoosingAServerSelectsItAndReturnsToTheList) {
  useList(4);
  grid.switchTo();
  // Entry j answers to 100 + j, so 103 is the fourth server. The choice is stored, and its host
  // and port go to the app.
  grid.perform(103, {});
  EXPECT_EQ(list.selectedServer, 3);
  EXPECT_EQ(game::RecordStore::loadByte("svselect"), 3);
  EXPECT_EQ(app->serverHost, "10.0.0.3");
  EXPECT_EQ(app->serverPort, 1003);
  EXPECT_EQ(canvas->currentScreen, canvas->serverSelectScreen.get());
  EXPECT_TRUE(list.isTrusted(list.entries[3]));  // the player picked it

  // With four servers 103 is the highest valid id; 104 and 50 fall outside on either side and must
  // leave the choice alone.
  grid.perform(100 + 4, {});  // beyond the list
  grid.perform(50, {});
  EXPECT_EQ(list.selectedServer, 3);
}

TEST_F(ServerGridScreenTest, KeypadFocusStaysInsideTheGrid) {
  canvas->viewport().isTouch = false;
  useList(5);
  narrow(320);
  list.selectedServer = 2;  // last column of the first row
  grid.switchTo();
  // Five servers lie as 0 1 2 over 3 4. Key 6 finds no column to the right of 2, 4 goes to 1, 8
  // adds a row of three and gives 4, a second 8 would need entry 7 and stays, 2 returns to 1, and
  // 5 chooses it.
  const auto press = [&](int digit) {
    canvas->input().keyPressed[game::digitSlot(digit)] = true;
    grid.updateKeys();
  };
  press(6);
  EXPECT_EQ(grid.focus(), 2);
  press(4);
  EXPECT_EQ(grid.focus(), 1);
  press(8);
  EXPECT_EQ(grid.focus(), 4);
  press(8);  // last row
  EXPECT_EQ(grid.focus(), 4);
  press(2);
  EXPECT_EQ(grid.focus(), 1);
  press(5);
  EXPECT_EQ(list.selectedServer, 1);
}

// A lone button says nothing: the logo above it is the title, and a hint says what to do.
TEST_F(ServerGridScreenTest, TheGridHasTheLogoAndAHintAboveIt) {
  using Kind = fixtures::RecordingRenderer::Kind;
  canvas->world.logoImage =
      std::make_shared<game::Image>(engine::Texture::create(480, 240, {200, 80, 20, 255}));
  useList(1);
  grid.switchTo();
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  grid.paint(g);
  const auto& button = *grid.entries().front();
  // A text's rectangle is its label box: its top is where the line starts.
  float hintTop = -1;
  for (const auto& call : rec.callsOf(Kind::Text))
    if (call.text == "Chọn máy chủ") hintTop = call.outputRect().y;
  ASSERT_GE(hintTop, 0) << "no hint";
  EXPECT_LT(hintTop, static_cast<float>(button.y));
  EXPECT_GT(hintTop, static_cast<float>(button.y - 40));
  bool logoAboveHint = false;
  for (const auto& call : rec.callsOf(Kind::Texture)) {
    const engine::RectF r = call.outputRect();
    // The logo is told from other pictures by its texture, and has to end above the hint without
    // being cut off at the top.
    if (call.texture == canvas->world.logoImage->texture().get() && r.y >= 0 &&
        r.y + r.h <= hintTop)
      logoAboveHint = true;
  }
  EXPECT_TRUE(logoAboveHint);
}

// A resized window moves the grid to its new middle.
TEST_F(ServerGridScreenTest, TheGridFollowsAResizedCanvas) {
  useList(4);
  grid.switchTo();
  canvas->currentScreen = &grid;
  canvas->resize(400, 225);
  ASSERT_EQ(grid.columns(), 3);
  // Four entries make two rows. The first starts at x 200 - 121 = 79, one step above the middle,
  // which is 225 / 2 rounded down to 112; the second row starts on the middle itself.
  for (int j = 0; j < 4; ++j) {
    const auto& e = *grid.entries()[j];
    EXPECT_EQ(e.x, 200 + 81 * (j % 3) - 3 * 81 / 2);
    EXPECT_EQ(e.y, 112 + (5 + game::Screen::softKeyHeight()) * (j / 3) -
                       2 * (5 + game::Screen::softKeyHeight()) / 2);
  }
}

}  // namespace
