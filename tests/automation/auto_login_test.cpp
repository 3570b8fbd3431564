/*
 * Drives the automatic login one step at a time on a hand-moved clock and reads back the screen
 * the canvas shows, the records stored under acc and pass, and the login requests caught in a
 * recorder. A test sets the connection state, and the steps then move the tab on: to the server
 * list while unconnected, to the login screen once connected, and on a later step to the press
 * itself. Attempts are spaced by lastAttempt, so time has to pass before a step acts. The last
 * test leaves the stepping aside and stores, forgets and reloads the account list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "automation/mod_controller.h"
#include "core/account_list.h"
#include "core/record_store.h"
#include "engine/files.h"
#include "protocol/commands.h"
#include "tests/automation/timed_fixture.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/game_data.h"

namespace timedtest {
namespace {

using game::ModController;
using game::RecordStore;
using ::testing::HasSubstr;
using ::testing::Not;

// The real login screen, a stand-in server list; the game screen is the fixture's "play".
class AutoLoginTest : public TimedTest {
 protected:
  void SetUp() override {
    // The process's account list starts empty, as on a fresh data folder.
    game::AccountList::instance().forget();
    // The canvas fixture's app, with the game's own login screen.
    makeApp(false, false, true);
    fixtures::installTestProtocolKeys();
    // Both connections are the same recorder, so a request is seen whichever of them carries it.
    game::Requests::instance().useConnections({&sent, &sent});
    hub().autoLogin = true;
    ModController::AutoLoginState fresh;
    // The count starts from now, so a test has to let more than a second pass before the first
    // step acts.
    fresh.lastAttempt = clock.millis();
    fresh.userName = "la.phong";
    hub().autoLoginState = fresh;
  }
  ModController::AutoLoginState& login() { return *hub().autoLoginState; }
  // The default of 1001 ms is one more than the 1000 ms at which a step still does nothing, so a
  // plain step() is one that may act.
  bool step(int64_t afterMillis = 1001) {
    clock.advanceMillis(afterMillis);
    return ModController::autoLoginStep();
  }
  static void connected(bool yes) {
    game::ServerListState::instance().connectionState = yes ? 2 : 0;
  }
  std::string fileText(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Taking the messages empties the recorder, so a call counts the logins since it was last
  // emptied and drops whatever else was sent.
  int loginsSent() {
    int n = 0;
    for (const auto& m : sent.take())
      if (!m.payload.empty() && m.payload[0] == code(game::AccountRequest::LOGIN)) ++n;
    return n;
  }
};

TEST_F(AutoLoginTest, WithoutItsStateOrWithinASecondTheStepDoesNothing) {
  hub().autoLoginState.reset();
  EXPECT_FALSE(step());

  hub().autoLoginState = ModController::AutoLoginState{false, clock.millis(), false, "x"};
  connected(false);
  EXPECT_FALSE(step(1000));
  EXPECT_EQ(canvas->currentScreen, &screen);
  EXPECT_EQ(login().lastAttempt, clock.millis() - 1000);
}

TEST_F(AutoLoginTest, TheTabGoesToTheServerListUntilConnectedThenLogsInWithTheAccount) {
  ModController::rememberAccount("la.phong", "Gio|Bac$9%");
  // The newest account comes first in the list, so la.phong has to be found by the name in the
  // state and not by its place.
  ModController::rememberAccount("khac", "pw");
  connected(false);
  EXPECT_FALSE(step());
  EXPECT_EQ(canvas->currentScreen, servers);
  EXPECT_FALSE(step());
  EXPECT_EQ(canvas->currentScreen, servers);

  connected(true);
  // Reaching the login screen uses up this step; the press waits for the next one.
  EXPECT_FALSE(step());
  ASSERT_TRUE(canvas->loginScreen);
  EXPECT_EQ(canvas->currentScreen, canvas->loginScreen.get());
  EXPECT_EQ(loginsSent(), 0);

  EXPECT_TRUE(step());
  EXPECT_TRUE(login().done);
  EXPECT_TRUE(login().credentialsApplied);
  EXPECT_EQ(RecordStore::loadString("acc"), "la.phong");
  EXPECT_EQ(RecordStore::loadString("pass"), "Gio|Bac$9%");
  auto& screenShown = dynamic_cast<game::LoginScreen&>(*canvas->loginScreen);
  EXPECT_EQ(screenShown.passwordField.text(), "Gio|Bac$9%");
  EXPECT_EQ(loginsSent(), 1);

  // Done: the screens skip their updates, and nothing more is pressed.
  EXPECT_TRUE(step());
  EXPECT_TRUE(step(5000));
  EXPECT_EQ(loginsSent(), 0);
}

TEST_F(AutoLoginTest, AnUnknownUserNameLogsInWithWhatIsStored) {
  RecordStore::saveString("acc", "cu.ten");
  RecordStore::saveString("pass", "CuMatKhau");
  // la.phong was not remembered in this test, so there is no account to fill in and the stored
  // name stays as it was.
  connected(true);
  canvas->ensureLoginScreen()->switchTo();
  EXPECT_TRUE(step());
  EXPECT_FALSE(login().credentialsApplied);
  EXPECT_EQ(RecordStore::loadString("acc"), "cu.ten");
  EXPECT_EQ(loginsSent(), 1);
}

TEST_F(AutoLoginTest, ALoginNeverAnsweredIsPressedAgainAfterTheTimeOut) {
  RecordStore::saveString("acc", "la.phong");
  RecordStore::saveString("pass", "Gio9");
  connected(true);
  canvas->ensureLoginScreen()->switchTo();
  ASSERT_TRUE(step());
  EXPECT_EQ(loginsSent(), 1);

  // The login was never answered: after the time-out the screens run again, and a second
  // later login is pressed again.
  EXPECT_TRUE(step(ModController::kAutoLoginTimeoutMillis));
  // The step that met the time-out still returned true; the release shows here, 1 ms later, which
  // is too soon for a new press.
  EXPECT_FALSE(step(1));
  EXPECT_FALSE(login().done);
  EXPECT_TRUE(step(1001));
  EXPECT_EQ(loginsSent(), 1);
}

// While the sent login holds the screen's update, the game data that answers it still leads to
// the character list, or the tab waits on its waiting screen until the time-out.
TEST_F(AutoLoginTest, TheLoginScreenAsksForTheCharactersOnceTheDataIsInWhileTheLoginHoldsIt) {
  RecordStore::saveString("acc", "la.phong");
  RecordStore::saveString("pass", "Gio9");
  connected(true);
  game::Screen* screen = canvas->ensureLoginScreen();
  screen->switchTo();
  ASSERT_TRUE(step());
  sent.take();
  game::GameData::State::Awaiting& login = game::GameData::state().awaiting;
  login.data = true;
  login.maps = true;
  screen->update();
  login.maps = false;
  // Two updates, one with the maps still awaited and one without, must bring one request between
  // them.
  screen->update();
  const auto asked = sent.take();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].command, static_cast<int8_t>(game::Request::CHARACTER_SELECT));
  EXPECT_TRUE(asked[0].payload.empty());
  EXPECT_TRUE(ModController::autoLoginStep()) << "the login still holds the screen";
}

TEST_F(AutoLoginTest, TheAccountListKeepsSeparatorsAndNeverStoresAPasswordInTheClear) {
  ModController::rememberAccount("ten|co$dau", "Mat$Khau|1%7C");
  ModController::rememberAccount("binh.an", "AnBinh77");
  EXPECT_EQ(hub().accounts.front(), (game::Account{"binh.an", "AnBinh77"}));
  const std::string file = fileText(engine::files::dataFolder() / "accManager");
  EXPECT_THAT(file, Not(HasSubstr("AnBinh77")));
  EXPECT_THAT(file, Not(HasSubstr("Mat$Khau")));

  // Both copies in memory are dropped, so the accounts that come back were read from storage.
  hub().accounts.clear();
  game::AccountList::instance().forget();
  ModController::loadAccounts();
  ASSERT_EQ(hub().accounts.size(), 2u);
  EXPECT_EQ(hub().accounts[1], (game::Account{"ten|co$dau", "Mat$Khau|1%7C"}));
  ASSERT_EQ(hub().accountButtons.size(), 2u);
  EXPECT_EQ(hub().accountButtons[1]->caption, "ten|co$dau");

  // A list changed in the hub is stored as it stands.
  hub().accounts.erase(hub().accounts.begin());
  ModController::saveAccounts();
  game::AccountList::instance().forget();
  // Read through the list itself and not the hub, to show that the removal of binh.an reached the
  // store.
  game::AccountList::instance().loadAccounts();
  EXPECT_EQ(game::AccountList::instance().accounts(),
            (std::vector<game::Account>{{"ten|co$dau", "Mat$Khau|1%7C"}}));
}

}  // namespace
}  // namespace timedtest
