// Both tabs of one client, driven only through posted input: tab 1 enters the world scenario's
// map, its automation menu makes tab 2, which goes through its own server list and login on a
// session of its own into the map; the menus switch between the tabs, each keeping its screen,
// and tab 1's menu closes tab 2 while tab 1 plays on. The menu and both tabs are saved as
// test-frames/two_tabs_*.png (in a window, with "window_" before the name).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "automation/mod_controller.h"
#include "core/scene_loader.h"
#include "engine/event.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/map/camera.h"

namespace {

using game::Canvas;

class TwoTabsTest : public flow::WorldEntryTest {
 protected:
  TwoTabsTest() { server.setKeepSessions(true); }

  // The automation's category menu, by its key.
  void openTheAutomationMenu() {
    // Held for a few frames, as a hand does: the key read at the next fixed step.
    eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::X));
    eng().postText("x");
    runFrames(3);
    eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::X));
    ASSERT_FALSE(menuCaptions().empty()) << "the x key opened no menu";
  }

  bool sessionLoggedIn(int session) const {
    for (const auto& r : server.received())
      if (r.session == session && r.command == static_cast<int8_t>(game::Request::ACCOUNT) &&
          !r.payload.empty() && r.payload[0] == static_cast<uint8_t>(game::AccountRequest::LOGIN))
        return true;
    return false;
  }
};

TEST_F(TwoTabsTest, TabTwoIsMadeSwitchedToAndClosedFromTheAutomationMenu) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_TRUE(sessionLoggedIn(1));

  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Bản đồ", "Luyện tập", "Nhặt đồ", "Đậu thần",
                                                      "BOSS", "Khác"}));
  save("two_tabs_menu.png");
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_EQ(menuCaptions().front(), "Tạo\nTab 2");
  save("two_tabs_other_menu.png");
  ASSERT_NO_FATAL_FAILURE(choose("Tạo\nTab 2"));

  // Tab 2 starts on its own and shows its own server list; from now on it reads the input.
  for (int i = 0; i < 400 && !(root(2) && root(2)->startedUp); ++i) runFrames(1);
  ASSERT_TRUE(root(2) && root(2)->startedUp) << "tab 2 never started";
  EXPECT_EQ(game::SceneLoader::activeSceneName(), "Main2");
  drivenTab = 2;
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  save("two_tabs_second_in_map.png");
  EXPECT_TRUE(sessionLoggedIn(2)) << "tab 2 did not log in on a session of its own";
  EXPECT_EQ(server.openSessions(), 2);

  // A drag of tab 1 that the switch cut short holds its camera away from its player (at the
  // map's far edge here) for as long as tab 1 is hidden.
  {
    game::TabScope scope(root(1)->tab());
    game::Camera& cam = game::Camera::instance();
    cam.cameraX = cam.cameraTargetX = cam.cameraMaxX;
    game::GameScreen::state().dragPending = game::GameScreen::state().dragging = true;
  }
  runFrames(3);
  const auto playerInView = [this] {
    game::TabScope scope(root(1)->tab());
    const game::Camera& cam = game::Camera::instance();
    const game::Char& p = game::Char::player();
    return p.x >= cam.cameraX && p.x <= cam.cameraX + cam.viewWidth && p.y >= cam.cameraY &&
           p.y <= cam.cameraY + cam.viewHeight;
  };
  ASSERT_FALSE(playerInView()) << "the fixture did not take tab 1's camera away";

  // Tab 2's menu leads back to tab 1, which is still in its map.
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_EQ(menuCaptions().front(), "Chuyển Tab");
  ASSERT_NO_FATAL_FAILURE(choose("Chuyển Tab"));
  drivenTab = 1;
  ASSERT_TRUE(runUntil([] { return game::SceneLoader::activeSceneName() == "Main"; }));
  EXPECT_TRUE(runUntil(flow::inTheMap)) << "tab 1 lost its map";
  // Shown again, tab 1 has its player in view at once, with no walk.
  EXPECT_TRUE(playerInView()) << "tab 1's player is outside the view";
  runFrames(10);
  EXPECT_TRUE(playerInView()) << "the cut-short drag took tab 1's camera away again";
  save("two_tabs_first_again.png");

  // And tab 1's menu to tab 2, still in its own map.
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_EQ(menuCaptions().front(), "Chuyển\nTab 2");
  ASSERT_NO_FATAL_FAILURE(choose("Chuyển\nTab 2"));
  drivenTab = 2;
  ASSERT_TRUE(runUntil([] { return game::SceneLoader::activeSceneName() == "Main2"; }));
  EXPECT_TRUE(runUntil(flow::inTheMap)) << "tab 2 lost its map";

  // Back on tab 1, its menu closes tab 2: its session ends and tab 1 plays on.
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_NO_FATAL_FAILURE(choose("Chuyển Tab"));
  drivenTab = 1;
  ASSERT_TRUE(runUntil([] { return game::SceneLoader::activeSceneName() == "Main"; }));
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_NO_FATAL_FAILURE(choose("Xoá\nTab 2"));
  EXPECT_TRUE(runUntil([this] { return root(2) == nullptr; })) << "tab 2 was not freed";
  EXPECT_TRUE(runUntil([this] { return server.openSessions() == 1; }))
      << "tab 2's session stayed open";
  EXPECT_TRUE(runUntil([] {
    const auto& queue = game::GameScreen::state().noticeBubble.bubble.queue;
    return std::any_of(queue.begin(), queue.end(),
                       [](const auto& e) { return e->text == game::SceneLoader::kClosedText; });
  })) << "tab 1 did not say that tab 2 was closed";
  save("two_tabs_closed.png");

  // The arrow walks tab 1's player on, and the walk reaches the server on session 1.
  const int x0 = inTab([] { return game::Char::player().x; });
  const std::size_t before = server.received().size();
  eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Right));
  EXPECT_TRUE(runUntil([&] { return game::Char::player().x > x0 + 20; }, 300))
      << "tab 1 does not play on after tab 2 closed";
  eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Right));
  EXPECT_TRUE(runUntil([&] {
    const auto all = server.received();
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].session == 1 && all[i].command == static_cast<int8_t>(game::Request::PLAYER_MOVE))
        return true;
    return false;
  })) << "tab 1's walk never reached the server";
  EXPECT_TRUE(runUntil(flow::inTheMap));
}

}  // namespace
