#include "ui/screens/server_grid_screen.h"

#include <gtest/gtest.h>

#include "core/record_store.h"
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
      EXPECT_EQ(e.x, c.width / 2 + 81 * (j % c.columns) - c.columns * 81 / 2);
      EXPECT_EQ(e.y, canvas->viewport().halfHeight + stepY * (j / c.columns) - c.rows * stepY / 2);
    }
  }
  EXPECT_EQ(canvas->currentScreen, &grid);
}

TEST_F(ServerGridScreenTest, TheGlobalGroupAndAnEmptyGroup) {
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
  grid.perform(103, {});
  EXPECT_EQ(list.selectedServer, 3);
  EXPECT_EQ(game::RecordStore::loadByte("svselect"), 3);
  EXPECT_EQ(app->serverHost, "10.0.0.3");
  EXPECT_EQ(app->serverPort, 1003);
  EXPECT_EQ(canvas->currentScreen, canvas->serverSelectScreen.get());
  EXPECT_TRUE(list.isTrusted(list.entries[3]));  // the player picked it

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

}  // namespace
