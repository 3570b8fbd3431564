#include "ui/app_object.h"

#include <gtest/gtest.h>


#include "core/draw_context.h"
#include "net/data_session.h"
#include "net/session.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"
#include "ui/session_events.h"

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
  EXPECT_EQ(canvas->screenWidth, 640);
  EXPECT_EQ(canvas->halfHeight, 180);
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
  game::AppObject::Config config;
  int type = 6;
  int freed = 0;
  config.pixelWidth = 640;
  config.pixelHeight = 360;
  config.clientType = [&] { return type; };
  config.freeResources = [&] { ++freed; };
  config.exitGame = [this] { ++exits; };
  AppObject& a = AppObject::create(std::move(config));
  a.quit();
  EXPECT_EQ(exits, 0);
  type = 4;
  a.quit();
  EXPECT_EQ(freed, 1);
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
