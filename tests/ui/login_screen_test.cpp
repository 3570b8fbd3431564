/*
 * Takes the login form through a player's steps and checks what each leaves behind: stored
 * records, sent requests, focus and shown text. The form fills its fields from the record store
 * when it is built, so tests seed the records first and build a second screen to see what was
 * kept. Steps run either through perform() with an action code or through canvas frames with key
 * presses. The selected server, the relogin countdown and the device kind are shared state, set
 * before the step that depends on them. The last test replaces the captured connection with a real
 * session to a fake server.
 */
#include "ui/screens/login_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/account_list.h"
#include "core/device_info.h"
#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/ui/pregame_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/background.h"
#include "ui/screens/server_list_state.h"
#include "world/effects/short_effect.h"
#include "world/game_ui.h"
#include "world/world.h"

namespace {

using game::LoginScreen;
using game::RecordStore;
using ::testing::HasSubstr;
using ::testing::Not;

class LoginScreenTest : public uitest::PregameTest {
 protected:
  // Reads the record's raw bytes from disk, past RecordStore's own loading, to show what is really
  // written there.
  std::string fileText(const char* record) const {
    std::ifstream in(RecordStore::storeDirectory() / record, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Builds the start that the login requests have in common; the callers append the client key.
  // `kind` is 1 for a guest and 0 for a stored account.
  uitest::Payload loginPayload(std::string_view account, std::string_view password, int kind) {
    uitest::Payload p;
    p.b(uitest::code(game::AccountRequest::LOGIN))
        .t(account)
        .t(password)
        .t(app->gameVersion)
        .b(kind);
    return p;
  }
};

TEST_F(LoginScreenTest, TheOkStepKeepsTheTrimmedAccountSealedAndTheNextScreenReadsItBack) {
  {
    // This screen is destroyed before the next one is built, so the second can only get the
    // account from the store.
    LoginScreen screen;
    screen.accountField.setText("  Player.One ");
    screen.passwordField.setText(" Secret9Pw\t");
    screen.perform(LoginScreen::kOk, {});
    EXPECT_EQ(RecordStore::loadString("acc"), "Player.One");
    EXPECT_EQ(RecordStore::loadString("pass"), "Secret9Pw");  // case kept
  }
  EXPECT_THAT(fileText("pass"), Not(HasSubstr("Secret9Pw")));
  EXPECT_EQ(uitest::recordingHooks().callsStartingWith("rememberAccount"),
            (std::vector<std::string>{"rememberAccount Player.One Secret9Pw"}));

  LoginScreen again;
  EXPECT_EQ(again.accountField.text(), "Player.One");
  EXPECT_EQ(again.passwordField.text(), "Secret9Pw");
  EXPECT_TRUE(again.remember);
}

// The remembered account is trimmed and in lower case; the password keeps its case.
TEST_F(LoginScreenTest, SaveRememberedKeepsThePasswordsCaseOrForgetsTheAccount) {
  LoginScreen screen;
  screen.accountField.setText(" NaMe.ÂN ");
  screen.passwordField.setText(" AbC123 ");
  screen.saveRemembered();
  EXPECT_EQ(RecordStore::loadByte("check"), 1);
  // Lowering reaches letters outside ASCII, Â becoming â. The OK step in the test above keeps the
  // account's case; only this path lowers it.
  EXPECT_EQ(RecordStore::loadString("acc"), "name.ân");
  EXPECT_EQ(RecordStore::loadString("pass"), "AbC123");

  // The box starts ticked, so one toggle turns remembering off.
  screen.perform(LoginScreen::kToggleRemember, {});
  screen.saveRemembered();
  // Off is stored as 2, and the account and password are overwritten with empty strings, so a
  // later screen finds nothing of the old ones.
  EXPECT_EQ(RecordStore::loadByte("check"), 2);
  EXPECT_EQ(RecordStore::loadString("acc"), "");
  EXPECT_EQ(RecordStore::loadString("pass"), "");
  EXPECT_FALSE(LoginScreen().remember);
}

// The cases also fix the order of the checks: "abcdef" with no password reports the password, not
// the bad mail address. In region 0 a number of 7 digits fails and one of 8 passes, and nine
// digits without a leading 0 or 84 fail. "abcd" is too short, while "abcde" gets past the length
// check and fails as a mail address.
TEST_F(LoginScreenTest, RegistrationChecksPhoneNumbersMailAddressesAndLengths) {
  struct Case {
    const char* account;
    const char* password;
    int region;
    const char* error;  // a part of it; empty when the account passes
  } cases[] = {
      {"", "pw", 0, "Bạn chưa nhập email hoặc số di động."},
      {"abcdef", "", 0, "Bạn chưa nhập mật khẩu"},
      {"abcd", "pw", 0, "Tên tài khoản phải nhiều hơn 5 ký tự"},
      {"0912345", "pw", 0, "Số di động không hợp lệ"},  // 7 digits
      {"912345678", "pw", 0, "Số di động không hợp lệ"},
      {"0912345678901", "pw", 0, "Số di động không hợp lệ"},  // 13 digits
      {"84918765432", "pw", 0, ""},
      {"09123456", "pw", 0, ""},
      {"abcde", "pw", 0, "Địa chỉ mail không hợp lệ"},
      {"a@b.c", "pw", 0, ""},
      {"0912345", "pw", 2, "Địa chỉ mail không hợp lệ"},  // numbers are mail names there
      {"ăâđêô", "pw", 0, "Địa chỉ mail không hợp lệ"},    // five characters, not bytes
  };
  for (const Case& c : cases) {
    const auto check = LoginScreen::checkRegistration(c.account, c.password, c.region);
    // Each string contains the empty string, so a passing case needs an exact comparison; a
    // substring match would accept any error.
    if (*c.error)
      EXPECT_THAT(check.error, HasSubstr(c.error)) << c.account;
    else
      EXPECT_EQ(check.error, "") << c.account;
  }
  // The label tells which kind of account was recognised: a phone number or a mail address.
  EXPECT_EQ(LoginScreen::checkRegistration("84918765432", "p", 0).label, "Tài khoản");
  EXPECT_EQ(LoginScreen::checkRegistration("a@b.c", "p", 0).label, "Địa chỉ mail");
}

TEST_F(LoginScreenTest, TheRegistrationConfirmationMasksThePassword) {
  LoginScreen screen;
  screen.accountField.setText("0912345678");
  screen.passwordField.setText("hidden77");
  screen.perform(LoginScreen::kValidateRegistration, {});
  EXPECT_THAT(shownText(), HasSubstr("0912345678"));
  EXPECT_THAT(shownText(), HasSubstr("********"));
  EXPECT_THAT(shownText(), Not(HasSubstr("hidden77")));
  // Validation only asks for confirmation. Taking the list here also empties it, so the next
  // take() holds just what kRegister sends.
  EXPECT_TRUE(sent.take().empty());

  screen.perform(LoginScreen::kRegister, {});
  const auto out = sent.take();
  ASSERT_FALSE(out.empty());
  uitest::Payload p;
  p.b(uitest::code(game::AccountRequest::REGISTER)).t("0912345678").t("hidden77");
  // Registration travels inside the ACCOUNT command, with its own code as the first payload byte.
  // Only the last message is compared, which allows others before it.
  EXPECT_EQ(out.back().command, uitest::code(game::Request::ACCOUNT));
  EXPECT_EQ(out.back().payload, p.bytes);
}

TEST_F(LoginScreenTest, AStoredAccountWithoutAPasswordOnlyFocusesThePasswordField) {
  RecordStore::saveString("acc", "someone");
  RecordStore::saveString("pass", "");
  LoginScreen screen;
  screen.login();
  EXPECT_TRUE(sent.take().empty());
  // Index 1 is the password field; the focus flags must agree with it, with just one field
  // focused.
  EXPECT_EQ(screen.focusIndex, 1);
  EXPECT_TRUE(screen.passwordField.focused);
  EXPECT_FALSE(screen.accountField.focused);
}

TEST_F(LoginScreenTest, TheAccountWindowTakesTheTypedKeysFromTheFields) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  LoginScreen screen;
  screen.accountField.focused = true;
  // The key typed while the window is open is dropped, not held back: after closing, the field
  // contains only "b".
  hub.managerOpen = true;
  screen.keyTyped('a');
  EXPECT_TRUE(screen.accountField.text().empty());
  hub.managerOpen = false;
  screen.keyTyped('b');
  EXPECT_EQ(screen.accountField.text(), "b");
}

// On the desktop the keys reach every control of the form: the fields, OK, then the account
// window's button, whose Enter opens the window; closed again, the keys are back in a field.
TEST_F(LoginScreenTest, TabWalksTheFieldsOkAndTheAccountWindowsButtonOnTheDesktop) {
  game::DeviceInfo::state().isPC = true;
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  auto screen = std::make_shared<LoginScreen>();
  canvas->loginScreen = screen;
  screen->switchTo();
  // One frame as the game runs it: the update handles the keys, then the input's frame is ended
  // before the next key comes.
  const auto frame = [&] {
    canvas->update();
    canvas->input().endFrame();
  };
  // Names the first control holding the focus, in Tab order, and so reports one stop even if two
  // were marked.
  const auto stop = [&] {
    if (screen->accountField.focused) return std::string("account");
    if (screen->passwordField.focused) return std::string("password");
    if (screen->okCommand->isMarked) return screen->okCommand->caption;
    if (screen->accountListCommand->isMarked) return screen->accountListCommand->caption;
    return std::string("none");
  };
  // A frame without keys leaves the focus on the account field, from where the first Tab leads to
  // the password.
  frame();
  const std::string manager = screen->accountListCommand->caption;
  for (const std::string& expected :
       std::vector<std::string>{"password", "OK", manager, "account"}) {
    // -26 is the code of Tab. Four of them make the full round and end where it began.
    canvas->keyPressedIn(-26);
    canvas->keyReleasedIn(-26);
    frame();
    EXPECT_EQ(stop(), expected);
  }
  // Back to the window's button, and Enter there opens it.
  for (int i = 0; i < 3; ++i) {
    canvas->keyPressedIn(-26);
    frame();
  }
  ASSERT_EQ(stop(), manager);
  // Clears the recorded calls so that the check below sees only what Enter, code 10, causes.
  hub.calls.clear();
  canvas->keyPressedIn(10);
  frame();
  EXPECT_EQ(hub.callsStartingWith("menu"),
            std::vector<std::string>{"menu " + std::to_string(LoginScreen::kAccountListAction)});
  // The window open and closed again: the account field has the keys.
  hub.managerOpen = true;
  // A frame has to run while the window is open, or the form could not notice that it closed.
  frame();
  hub.managerOpen = false;
  frame();
  EXPECT_EQ(stop(), "account");
}

// Escape steps back to the server list on the desktop, keeping nothing that was typed.
TEST_F(LoginScreenTest, EscapeStepsBackToTheServerListWithoutStoring) {
  game::DeviceInfo::state().isPC = true;
  auto screen = std::make_shared<LoginScreen>();
  canvas->loginScreen = screen;
  screen->switchTo();
  canvas->update();
  screen->keyTyped('z');
  canvas->keyPressedIn(-27);
  canvas->update();
  EXPECT_EQ(canvas->currentScreen, canvas->ensureServerSelectScreen());
  // A missing value, unlike an empty string, shows that the record was never written.
  EXPECT_FALSE(RecordStore::loadString(LoginScreen::kAccountRecord).has_value());
}

// A letter typed in the same frame as the Tab before it goes to the field Tab leads to.
TEST_F(LoginScreenTest, ALetterTypedRightAfterTabGoesToTheNextField) {
  game::DeviceInfo::state().isPC = true;
  auto screen = std::make_shared<LoginScreen>();
  canvas->loginScreen = screen;
  screen->switchTo();
  canvas->update();
  // All three keys wait for the same update and must take effect in the order they came. Handling
  // the letters before the Tab would put "ab" into the account field.
  canvas->keyPressedIn('a');
  canvas->keyPressedIn(-26);
  canvas->keyPressedIn('b');
  canvas->update();
  EXPECT_EQ(screen->accountField.text(), "a");
  EXPECT_EQ(screen->passwordField.text(), "b");
  EXPECT_TRUE(screen->passwordField.focused);
}

TEST_F(LoginScreenTest, GuestsLogInWithTheSettingsPasswordOrAnEmptyOneForGuestPlay) {
  game::ServerListState::instance().selectedServer = 3;
  // Guest names are kept per server: the record's name ends in the selected server's number, here
  // 3.
  RecordStore::saveString("userAo3", "guest42");
  LoginScreen screen;

  // No account is stored, only a guest name, and that makes login() switch to guest mode.
  screen.login();
  EXPECT_TRUE(screen.guestMode);
  auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  auto p = loginPayload("guest42", fixtures::testProtocolKeys().guestPassword, 1);
  p.t(fixtures::testProtocolKeys().clientKey);
  EXPECT_EQ(out[0].payload, p.bytes);

  screen.perform(LoginScreen::kGuestPlay, {});
  out = sent.take();
  ASSERT_EQ(out.size(), 2u);  // the client information, then the login
  EXPECT_EQ(out[0].payload.at(0), uitest::code(game::AccountRequest::CLIENT_INFO));
  // The same guest and kind as before; only the password differs, empty here instead of the one
  // from the settings.
  p = loginPayload("guest42", "", 1);
  p.t(fixtures::testProtocolKeys().clientKey);
  EXPECT_EQ(out[1].payload, p.bytes);
}

TEST_F(LoginScreenTest, GuestPlayWithoutAGuestNameAsksTheServerForOne) {
  LoginScreen screen;
  screen.perform(LoginScreen::kGuestPlay, {});
  const auto out = sent.take();
  // With no name stored, the request for one is all that goes out; no login accompanies it.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, uitest::code(game::Request::GUEST_ACCOUNT));
  EXPECT_FALSE(screen.guestMode);
}

TEST_F(LoginScreenTest, ACountdownOfThreeLogsInOnceAfterThreeSteps) {
  RecordStore::saveString("acc", "someone");
  RecordStore::saveString("pass", "pw");
  LoginScreen screen;
  LoginScreen::state().reloginCountdown = 3;
  // Three steps use up the countdown; the two extra ones would reveal a second login.
  for (int i = 0; i < 5; ++i) {
    LoginScreen::state().countdownTime = 0;  // a second has passed
    screen.update();
  }
  EXPECT_EQ(LoginScreen::state().reloginCountdown, 0);
  EXPECT_EQ(sent.take().size(), 1u);
}

// Shown, the form sets up the sky of the screens before play; each update steps the shared
// list of animated objects once.
TEST_F(LoginScreenTest, TheFormLoadsItsSkyAndStepsTheSharedAnimations) {
  int updates = 0;
  game::ShortEffect::state().generalEffects.add(std::make_shared<uitest::CountingEffect>(&updates));
  LoginScreen screen;
  screen.switchTo();
  EXPECT_EQ(game::Background::state().bgType, 2);
  screen.update();
  screen.update();
  // Exactly two: showing the form does not step the list, only its updates do.
  EXPECT_EQ(updates, 2);
}

// The server's wait of three seconds, on the game's clock: one step a second, however often the
// screen updates, and the login goes once, as the last one ends.
TEST_F(LoginScreenTest, TheServersLoginWaitLogsInOnceThreeSecondsLaterOnTheGamesClock) {
  // The fake clock is in place before the countdown starts, so the wait is measured from its time.
  fixtures::FakeClock clock;
  RecordStore::saveString("acc", "someone");
  RecordStore::saveString("pass", "pw");
  LoginScreen screen;
  game::World::instance().gameUi().loginCountdown(3);
  std::vector<int> loggedInAt;
  std::vector<int> shownCount;
  for (int step = 1; step <= 24; ++step) {  // 250 ms an update, 6 s in all
    clock.advanceMillis(250);
    screen.update();
    // Samples at 500 ms, 1500 ms and so on, the middle of each second, well away from the moments
    // when the count changes.
    if (step % 4 == 2) shownCount.push_back(canvas->login.countdown);
    // Emptying the list at each step ties a login to its time: step 12 is 3000 ms, and a repeated
    // login would add a second entry.
    if (!sent.take().empty()) loggedInAt.push_back(step * 250);
  }
  EXPECT_EQ(shownCount, (std::vector<int>{3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(loggedInAt, std::vector<int>{3000});
}

// The real session against the fake server: the exact bytes of the login request.
class LoginWireTest : public LoginScreenTest {
 protected:
  // Goes straight to CanvasTest, leaving out the pregame setup, and installs the test keys itself.
  void SetUp() override {
    uitest::CanvasTest::SetUp();
    fixtures::installTestProtocolKeys();
  }
  void TearDown() override {}
};

TEST_F(LoginWireTest, TheLoginRequestCarriesTheStoredAccountTheVersionAndTheClientKey) {
  fixtures::FakeGameServer server;
  app->serverHost = server.host();
  app->serverPort = server.port();
  {
    LoginScreen screen;
    screen.accountField.setText("Tai.Khoan");
    screen.passwordField.setText("MatKhau1");
    // The OK step stores the account, and the screen built next reads it back for the login.
    screen.perform(LoginScreen::kOk, {});
  }
  LoginScreen screen;
  screen.login();
  ASSERT_TRUE(server.waitForClient());
  // An assertion, because received[1] is read below and needs both messages to have arrived.
  ASSERT_TRUE(framesUntilReceived(server, 2));  // the key request, then the login
  const auto received = server.received();
  const auto& login = received[1];
  EXPECT_EQ(login.command, uitest::code(game::Request::ACCOUNT));
  auto p = loginPayload("Tai.Khoan", "MatKhau1", 0);
  p.t(fixtures::testProtocolKeys().clientKey);
  // The received bytes are converted to int8_t, the element type of the expected payload, so the
  // vectors can be compared.
  EXPECT_EQ(std::vector<int8_t>(login.payload.begin(), login.payload.end()), p.bytes);
}

}  // namespace
