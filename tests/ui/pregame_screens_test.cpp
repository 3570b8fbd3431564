// The screens before play driven through the canvas with input events, and their frames saved
// under $CLIENT_BUILD_DIR/test-frames/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string_view>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/create_character_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/registration_form.h"
#include "ui/screens/server_list_screen.h"

namespace {

using game::RecordStore;

class PregameScreensTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    uitest::CanvasTest::SetUp();
    // The login request carries the client key, which the expected payload takes from these same
    // test keys.
    fixtures::installTestProtocolKeys();
  }
  // One update follows each press, before the release, so the focused field takes the characters
  // one at a time. The text is walked byte by byte, so it must be ASCII.
  void type(std::string_view text) {
    for (const char ch : text) {
      canvas->keyPressedIn(ch);
      canvas->update();
      canvas->keyReleasedIn(ch);
    }
  }
  // Paints a 640 by 360 frame and saves it. The top-left pixel serves as the background colour,
  // and what differs from it must span more than 100 pixels across.
  void saveFrame(const char* name) {
    fixtures::HeadlessFrame frame(640, 360);
    paintCanvas(frame);
    EXPECT_TRUE(frame.savePng(name));
    // Something beyond the sky is drawn: the box and its contents.
    EXPECT_GT(frame.bounds(frame.at(0, 0), 8).w, 100) << name;
  }
};

TEST_F(PregameScreensTest, WhatIsTypedOnTheLoginScreenIsWhatTheLoginSends) {
  fixtures::FakeGameServer server;
  // The app must point at the fake server before kStartLogin connects.
  app->serverHost = server.host();
  app->serverPort = server.port();
  canvas->viewport().isTouch = false;
  canvas->loginScreen = std::make_shared<game::LoginScreen>();
  canvas->loginScreen->switchTo();
  type("Ab.c9");
  canvas->keyPressedIn(-26);  // Tab: to the password
  canvas->update();
  type("Pw9x");
  saveFrame("login_screen_typed.png");

  canvas->keyPressedIn(10);  // Enter: the OK step
  canvas->update();
  // Enter stores both fields and returns to the server list; the request is awaited only after
  // kStartLogin.
  EXPECT_EQ(RecordStore::loadString("acc"), "Ab.c9");
  EXPECT_EQ(RecordStore::loadString("pass"), "Pw9x");
  EXPECT_EQ(canvas->currentScreen, servers);

  canvas->perform(game::Canvas::kStartLogin, {});
  ASSERT_TRUE(server.waitForClient());
  // The login is the second message, so index 1 below is valid only once two have come.
  ASSERT_TRUE(framesUntilReceived(server, 2));
  const auto received = server.received();
  // Each text goes as a two-byte length and its bytes, so Ab.c9 is 0, 5 and five bytes. The order
  // must match the request: account, password, version, a zero byte, client key.
  uitest::Payload p;
  p.b(uitest::code(game::AccountRequest::LOGIN)).t("Ab.c9").t("Pw9x").t(app->gameVersion).b(0);
  p.t(fixtures::testProtocolKeys().clientKey);
  EXPECT_EQ(received[1].command, uitest::code(game::Request::ACCOUNT));
  EXPECT_EQ(std::vector<int8_t>(received[1].payload.begin(), received[1].payload.end()), p.bytes);
}

// Both menus' graphics choice is stored for the next start, which the player is asked for;
// the message's OK quits the game.
TEST_F(PregameScreensTest, TheGraphicsChoiceIsStoredAndAsksForARestart) {
  game::LoginScreen login;
  game::ServerListScreen servers;
  const struct {
    game::ActionListener* screen;
    int action;
    int stored;
  } cases[] = {
      {&login, game::LoginScreen::kLowGraphics, 1},
      {&login, game::LoginScreen::kHighGraphics, 0},
      {&servers, game::ServerListScreen::kLowGraphics, 1},
      {&servers, game::ServerListScreen::kHighGraphics, 0},
  };
  for (const auto& c : cases) {
    // Without this the dialog of the previous case could satisfy the checks.
    canvas->closeDialog();
    c.screen->perform(c.action, {});
    EXPECT_EQ(RecordStore::loadByte("lowGraphic"), c.stored) << c.action;
    ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get()) << c.action;
    const auto& lines = canvas->messageDialog->lines;
    // The lines are joined with nothing between them, so a wrap that dropped a space would fail
    // the match.
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()),
              "Xin khởi động lại game để cập nhật dữ liệu");
    ASSERT_TRUE(canvas->messageDialog->centerCommand);
    EXPECT_EQ(canvas->messageDialog->centerCommand->actionId, game::Canvas::kQuitGame);
  }
}

TEST_F(PregameScreensTest, TheOtherScreensPaintTheirBoxes) {
  game::RegisterScreen& form = game::RegisterScreen::showForm(1);
  EXPECT_EQ(&game::RegisterScreen::showForm(0), &form);  // the form is reused
  EXPECT_EQ(canvas->currentScreen, &form);
  saveFrame("registration_form.png");

  game::CharSelectScreen::state().characters = {{1, "Kiem Khach", 1, 2, 3, 1234567},
                                                {2, "Phap Su", 4, 5, 6, 980}};
  // The cast shares ownership and gives null when the canvas holds another kind of screen, hence
  // the ASSERT before use.
  auto select = std::dynamic_pointer_cast<game::CharSelectScreen>(canvas->characterSelectScreen);
  ASSERT_NE(select, nullptr);
  select->switchTo();
  select->setList(2);
  saveFrame("character_select.png");

  game::CreateCharScreen::instance().switchTo();
  saveFrame("create_character.png");
}

// On a narrow screen the login and tab 2's registration label their fields, each with its
// own server text.
TEST_F(PregameScreensTest, NarrowScreensLabelTheFields) {
  // Changes the width alone, with no resize, and paints into a recorder of its own, so the
  // returned texts are from this one paint.
  const auto textsOn = [](game::Canvas& c, game::Screen& screen) {
    c.viewport().screenWidth = 170;
    c.login.serverName = "Nha";
    fixtures::RecordingRenderer rec{{170, 300}};
    game::DrawContext g(rec);
    screen.paint(g);
    return rec.texts();
  };
  const auto has = [](const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  game::LoginScreen login;
  const auto loginTexts = textsOn(*canvas, login);
  EXPECT_TRUE(has(loginTexts, "TK:") && has(loginTexts, "MK:"));
  EXPECT_TRUE(has(loginTexts, "Máy chủ:Nha"));

  game::Tab second{2};
  // From here to the end of the test the second tab is current, so the app and the form made below
  // belong to it.
  game::TabScope scope{second};
  fixtures::CountingRoot secondRoot{second, exits};
  game::Canvas& secondCanvas = makePlainApp().canvas();
  game::RegisterScreen form;
  const auto formTexts = textsOn(secondCanvas, form);
  EXPECT_TRUE(has(formTexts, "TK:") && has(formTexts, "MK:"));
  EXPECT_TRUE(has(formTexts, "Máy chủ: Nha"));

  // Six pixels wider the labels are gone: they show at 170 and not at 176.
  secondCanvas.viewport().screenWidth = 176;
  fixtures::RecordingRenderer rec{{176, 300}};
  game::DrawContext g(rec);
  form.paint(g);
  EXPECT_FALSE(has(rec.texts(), "TK:"));
}

}  // namespace
