// The login road's messages from the dispatcher to the screens: what the screens do with what
// the handlers ask of them (the logins they send, the records they keep, the lists they show).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "incoming/controller.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/settings_lists.h"

namespace {

using game::Command;
using game::RecordStore;

// Payload bytes with the wider fields too.
struct Bytes : uitest::Payload {
  // Payload::b returns the base type, so the cast back to Bytes& is what lets s and l follow b in
  // one chain.
  Bytes& b(int v) { return static_cast<Bytes&>(Payload::b(v)); }
  // High byte first: s(3) appends 0, then 3.
  Bytes& s(int v) { return b(v >> 8).b(v); }
  Bytes& i(int32_t v) { return static_cast<Bytes&>(Payload::i(v)); }
  // The high half goes first and the second cast keeps the low 32 bits, so l(500) is i(0) followed
  // by i(500).
  Bytes& l(int64_t v) { return i(static_cast<int32_t>(v >> 32)).i(static_cast<int32_t>(v)); }
  Bytes& t(std::string_view text) { return static_cast<Bytes&>(Payload::t(text)); }
};

// Two servers followed by two bare fields; the pushed-list case expects 2 entries, so the trailing
// zeros must not count as servers.
constexpr const char* kList = "Brightmoor:127.0.0.1:14445:0,Saltmere:127.0.0.2:14446:0,0,0";

class LoginRoadScreensTest : public uitest::PregameTest {
 protected:
  // Emptying sent first leaves in requests only what this one message caused. A request has to go
  // out before onMessage returns to be seen, and the next call replaces the list.
  void receive(Command command, const Bytes& payload) {
    sent.take();
    net::Message m(static_cast<int>(command), net::Bytes(payload.bytes));
    game::Controller::instance().onMessage(m);
    requests = sent.take();
  }
  // ACCOUNT carries several kinds of request told apart by the first payload byte, hence the empty
  // check before reading it.
  bool sentLogin() const {
    for (const auto& r : requests)
      if (r.command == static_cast<int>(game::Request::ACCOUNT) && !r.payload.empty() &&
          r.payload[0] == uitest::code(game::AccountRequest::LOGIN))
        return true;
    return false;
  }

  std::vector<fixtures::CapturingConnection::Sent> requests;
};

TEST_F(LoginRoadScreensTest, TheScreensActOnWhatTheLoginMessagesAsk) {
  // The account and password are stored before any message, ready for the cases that expect a
  // login.
  RecordStore::saveString(game::LoginScreen::kAccountRecord, "keeper7");
  RecordStore::saveString("pass", "Lantern42");
  const struct {
    const char* name;
    Command command;
    Bytes payload;
    std::function<void()> check;
  } cases[] = {
      {"character list", Command::CHARACTER_LIST,
       Bytes().b(2).i(11).t("Orla").s(1).s(2).s(3).l(500).i(12).t("Bram").s(4).s(5).s(6).l(9),
       [this] {
         const auto& list = game::CharSelectScreen::state().characters;
         // A failed ASSERT leaves only this lambda, before list[1] is read; the loop goes on to
         // the next case.
         ASSERT_EQ(list.size(), 2u);
         // The second name comes out right only if the first character's fields were read at their
         // exact widths.
         EXPECT_EQ(list[1].name, "Bram");
         EXPECT_EQ(list[0].power, 500);
         EXPECT_EQ(canvas->currentScreen, canvas->characterSelectScreen.get());
       }},
      {"banner", Command::CLIENT_EXTRAS, Bytes().b(2).i(41).b(5).s(3),
       [this] { EXPECT_EQ(canvas->characterEffectTable["41"], "3,5"); }},
      {"extra text", Command::CLIENT_EXTRAS, Bytes().b(4).t("ghi chú"),
       [this] { EXPECT_EQ(canvas->extraTexts, std::vector<std::string>{"ghi chú"}); }},
      {"guest kept", Command::LOGIN_RESULT, Bytes().b(1),
       [] {
         EXPECT_EQ(RecordStore::loadString(game::ServerListState::instance().guestRecord()), "");
       }},
      {"delete option", Command::ACCOUNT_DELETE_OPTION, Bytes().b(-3),
       [] {
         game::SettingsLists& o = game::SettingsLists::instance();
         // The rows are built after the message, so they reflect the option it set.
         o.buildGameMenuList();
         EXPECT_EQ(o.gameMenuRows.back(), "Xóa tài khoản");
       }},
      {"server list pushed", Command::SERVER_SETTINGS, Bytes().b(2).t(kList).b(1).b(0),
       [] { EXPECT_EQ(game::ServerListState::instance().entries.size(), 2u); }},
      {"login again", Command::RESOURCE_UPDATE_2, Bytes().b(1),
       [this] { EXPECT_TRUE(sentLogin()); }},
      {"guest account", Command::GUEST_ACCOUNT, Bytes().t("khach123"),
       [this] {
         EXPECT_EQ(RecordStore::loadString(game::ServerListState::instance().guestRecord()),
                   "khach123");
         EXPECT_TRUE(sentLogin());
       }},
  };
  game::ServerListScreen::parseServerList(kList);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the fixture's screen, but records and lists carry over from one case
    // to the next.
    canvas->currentScreen = &screen;
    receive(c.command, c.payload);
    c.check();
  }
}

}  // namespace
