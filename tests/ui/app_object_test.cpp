#include "ui/app_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "net/data_session.h"
#include "net/session.h"
#include "tests/fixtures/counting_root.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/one_cached_text.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/game_wiring.h"
#include "tests/ui/stand_in_dispatch.h"
#include "ui/message_dispatch.h"
#include "ui/session_events.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::AppObject;

class AppObjectTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {}
};

TEST_F(AppObjectTest, StartingMakesTheCanvasAndShowsTheStartUpScreen) {
  makeApp(true);
  EXPECT_EQ(app->serverHost, "");
  EXPECT_EQ(app->serverPort, 14445);
  EXPECT_EQ(app->gameVersion, "4.9.1");
  EXPECT_EQ(&game::Canvas::instance(), canvas);
  EXPECT_EQ(canvas->viewport().screenWidth, 640);
  EXPECT_EQ(canvas->viewport().halfHeight, 180);
  EXPECT_EQ(canvas->currentScreen, app->startupScreen());
  EXPECT_EQ(canvas->startScreen, app->startupScreen());
  // The data connection reports as the second one, to the tab's latches.
  EXPECT_FALSE(net::DataSession::instance().isMain());
  EXPECT_TRUE(net::Session::instance().isMain());
}

TEST_F(AppObjectTest, OnlyPlainWebAddressesAreOpened) {
  makeApp(false);
  const std::string refused[] = {
      "javascript:alert(1)",  "file:///etc/passwd", "https://example.com/a b",
      "http://ex\nample.com", "; rm -rf ~",         "https://example.com/" + std::string(5000, 'a'),
  };
  for (const std::string& link : refused) EXPECT_FALSE(app->openLink(link)) << link;
  // The canvas's link command closes its dialog whatever the outcome.
  canvas->showLinkDialog("Mở", "Đóng", "file:///etc/passwd", "?");
  canvas->messageDialog->leftCommand->performAction();
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(AppObjectTest, QuitLeavesClientTypeSixRunning) {
  // An engine whose renderer keeps one text: freeing resources lets it go.
  fixtures::OneCachedText text;
  ASSERT_TRUE(text.ready());
  ASSERT_EQ(text.cache(), 1u);
  const auto cachedTexts = [&] { return text.cached(); };

  makeApp(false);
  game::DeviceInfo::state().typeClient = 6;
  app->quit();
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(cachedTexts(), 1u);
  game::DeviceInfo::state().typeClient = 4;
  app->quit();
  EXPECT_EQ(cachedTexts(), 0u);
  EXPECT_EQ(exits, 1);
}

// The screen a player sees when the server cannot be reached at start-up, saved for a look.
TEST_F(AppObjectTest, TheStartUpScreenWithTheRestartMessagePaints) {
  makeApp(true);
  canvas->showMessageAction(game::Canvas::kRestartText, 8885, {});
  fixtures::HeadlessFrame frame(640, 360);
  paintCanvas(frame);
  EXPECT_TRUE(frame.savePng("startup_restart_message.png"));
  // The message box's frame and text sit in the lower part of the screen, on black.
  const engine::RectI box = frame.bounds(engine::Rgba{0, 0, 0, 255}, 8);
  EXPECT_GT(box.w, 200);
  EXPECT_GT(box.y, 150);
}

}  // namespace

namespace {

// The composition root's wiring is required: a tab without its dispatcher, or without the
// automation's hooks, gets no application object rather than one that drops messages or skips
// the hub.
TEST_F(AppObjectTest, WithoutTheDispatcherOrTheHooksNoApplicationObjectStarts) {
  // What the refusal names.
  const auto refusal = [](bool withDispatcher) -> std::string {
    game::Tab tab{2};
    game::TabScope scope(tab);
    int exits = 0;
    fixtures::CountingRoot root(tab, exits);
    if (withDispatcher) uitest::installStandInDispatch();
    game::AppObject::Config config;
    config.showStartupScreen = false;
    try {
      game::AppObject::create(std::move(config));
    } catch (const std::logic_error& e) {
      game::AppObject::destroy();
      return e.what();
    }
    return "started";
  };
  EXPECT_NE(refusal(false).find("MessageDispatch"), std::string::npos);
  EXPECT_NE(refusal(true).find("AutomationHooks"), std::string::npos);
}

}  // namespace
