// The whole client played from the keyboard alone: Vietnamese typed into the chat as an input
// method hands it over (composed first, then committed; precomposed letters and combining
// marks), and a login from the server grid into the map with nothing but posted keys.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "automation/mod_controller.h"
#include "engine/keyboard.h"
#include "net/data_reader.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"

namespace {

using engine::EventType;
using engine::Key;
using game::Canvas;

class KeyboardFlowTest : public flow::WorldEntryTest {
 protected:
  // A key pressed and let go, with a fixed step between the two.
  void press(Key key) {
    eng().postEvent(roots::key(EventType::KeyDown, key));
    runFrames(3);
    eng().postEvent(roots::key(EventType::KeyUp, key));
    runFrames(3);
  }

  static bool chatOpen() { return game::Screen::state().chatBoxOpen; }
  static std::string chatText() { return game::ChatBox::instance().textField.text(); }

  // Opens the chat with its hot key and waits until its field has turned the platform's text
  // input on. Call with ASSERT_NO_FATAL_FAILURE.
  void openChat() {
    eng().postEvent(roots::key(EventType::KeyDown, Key::R));
    ASSERT_TRUE(runUntil([] { return chatOpen(); }, 300)) << "'r' did not open the chat";
    eng().postEvent(roots::key(EventType::KeyUp, Key::R));
    ASSERT_TRUE(runUntil([] { return engine::textEntryWanted(); }, 300))
        << "the chat's field never asked for text input";
  }

  // One input method step through the platform's queue, then frames for it to arrive.
  void ime(std::string_view text, bool composing) {
    ASSERT_TRUE(eng().pushPlatformText(text, composing)) << "the platform took no text";
    runFrames(2);
  }

  // The command of the server list that the keys have reached.
  std::string focusedListCaption() {
    return inTab([this]() -> std::string {
      auto* list = shown<game::ServerListScreen>();
      if (!list || list->commands().empty()) return {};
      const int at = game::ServerListState::instance().focusIndex;
      if (at < 0 || at >= static_cast<int>(list->commands().size())) return {};
      return list->commands()[static_cast<std::size_t>(at)]->caption;
    });
  }
  // Down, as many times as the focus lies before the command whose caption starts so (it
  // wraps after the last one), each press moving it one command on.
  ::testing::AssertionResult focusListCommand(const std::string& caption) {
    const auto [from, to, count] = inTab([&] {
      const auto& commands = shown<game::ServerListScreen>()->commands();
      int at = -1;
      for (std::size_t j = 0; j < commands.size() && at < 0; ++j)
        if (commands[j]->caption.starts_with(caption)) at = static_cast<int>(j);
      return std::tuple{game::ServerListState::instance().focusIndex, at,
                        static_cast<int>(commands.size())};
    });
    if (to < 0) return ::testing::AssertionFailure() << "the list has no " << caption;
    for (int step = 1; step <= (to - from + count) % count; ++step) {
      press(Key::Down);
      const int now = inTab([] { return game::ServerListState::instance().focusIndex; });
      if (now != (from + step) % count)
        return ::testing::AssertionFailure() << "Down number " << step << " left the focus on "
                                             << now << " on its way to " << caption;
    }
    if (!focusedListCaption().starts_with(caption))
      return ::testing::AssertionFailure() << "the keys never reached " << caption;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(KeyboardFlowTest, VietnameseFromAnInputMethodReachesTheChatRequest) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_NO_FATAL_FAILURE(openChat());

  // Letters as a Vietnamese input method commits them, the accented ones shown while composed.
  for (const auto& [text, composing] : {std::pair{"ch", false},
                                        {"a", true},
                                        {"à", true},
                                        {"à", false},
                                        {"o ", false},
                                        {"b", false},
                                        {"bạ", true}}) {
    ASSERT_NO_FATAL_FAILURE(ime(text, composing));
  }
  inTab([] {
    EXPECT_EQ(chatText(), "chào b");
    EXPECT_EQ(game::TextField::state().composing, "bạ") << "the composed word is not shown";
  });
  // The commit replaces what was composed.
  ASSERT_NO_FATAL_FAILURE(ime("ạn", false));
  inTab([] {
    EXPECT_EQ(chatText(), "chào bạn");
    EXPECT_EQ(game::TextField::state().composing, "");
  });
  save("keys_chat_vietnamese.png");

  press(Key::Return);
  ASSERT_TRUE(runUntil([&] { return !requestsOf(game::Request::CHAT).empty(); }, 600))
      << "Enter sent no chat";
  const auto chat = requestsOf(game::Request::CHAT).front();
  net::DataReader r{std::span<const uint8_t>(chat)};
  EXPECT_EQ(r.readUTF(), "chào bạn");
  EXPECT_EQ(r.available(), 0);

  // Letters and combining marks are kept as typed; Escape closes the box and sends nothing.
  if (!inTab([] { return chatOpen(); })) {
    ASSERT_NO_FATAL_FAILURE(openChat());
  }
  ASSERT_NO_FATAL_FAILURE(ime("cha\u0300o ba\u0323n", false));
  inTab([] { EXPECT_EQ(chatText(), "cha\u0300o ba\u0323n"); });
  press(Key::Escape);
  ASSERT_TRUE(runUntil([] { return !chatOpen(); }, 300)) << "Escape did not close the chat";
  runFrames(10);
  EXPECT_EQ(requestsOf(game::Request::CHAT).size(), 1u);
}

TEST_F(KeyboardFlowTest, KeysAloneLogInAndEnterTheMap) {
  incomingtest::serveWorldScenario(server);
  ASSERT_NO_FATAL_FAILURE(showTheGridOf(server));
  // The grid's focus is drawn on its button, and Enter picks it.
  EXPECT_TRUE(runUntil([] {
    auto* grid = dynamic_cast<game::ServerGridScreen*>(Canvas::instance().currentScreen);
    return grid && grid->entries().front()->isMarked;
  })) << "the grid's focus is not drawn";
  press(Key::Return);
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
           game::ServerListState::instance().connectionState == 2 &&
           !Canvas::instance().currentDialog &&
           game::RecordStore::loadString(game::incoming::ResourceDownload::kVersionRecord) ==
               std::to_string(incomingtest::kWorldResourceVersion);
  })) << "Enter on the grid did not lead to the server list";

  // The list's buttons are walked with the arrows; the focused one is drawn as marked.
  ASSERT_TRUE(focusListCommand("Đổi tài khoản"));
  inTab([this] {
    const auto& commands = shown<game::ServerListScreen>()->commands();
    for (std::size_t j = 0; j < commands.size(); ++j)
      EXPECT_EQ(commands[j]->isMarked,
                static_cast<int>(j) == game::ServerListState::instance().focusIndex);
  });
  save("keys_server_list_focus.png");
  press(Key::Return);
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "Enter did not open the account form";

  // The form opens on its first field; Tab goes to the password, then to the button.
  auto* login = shown<game::LoginScreen>();
  ASSERT_TRUE(runUntil([] { return engine::textEntryWanted(); }, 300));
  EXPECT_TRUE(login->accountField.focused);
  EXPECT_FALSE(login->passwordField.focused);
  save("keys_account_form.png");
  type("co.may");
  press(Key::Tab);
  EXPECT_TRUE(login->passwordField.focused);
  type("GioNam7");
  press(Key::Tab);
  EXPECT_FALSE(login->accountField.focused || login->passwordField.focused);
  EXPECT_TRUE(login->okCommand->isMarked) << "the form's button is not drawn as focused";
  EXPECT_EQ(login->accountField.text(), "co.may");
  EXPECT_EQ(login->passwordField.text(), "GioNam7");
  press(Key::Return);
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "Enter on the form's button did not confirm it";

  // The list comes back with its keys on the play button of the account just typed, so that
  // the next Enter plays it.
  EXPECT_EQ(focusedListCaption(), "Chơi TK: co.may");
  EXPECT_TRUE(runUntil([this] {
    auto* list = shown<game::ServerListScreen>();
    return list && !list->commands().empty() && list->commands().front()->isMarked;
  })) << "the play button's focus is not drawn";
  save("keys_server_list_after_form.png");
  const std::size_t before = server.received().size();
  press(Key::Return);
  ASSERT_NO_FATAL_FAILURE(expectLogin(server, before, "co.may", "GioNam7"));
  EXPECT_TRUE(requestsOf(game::Request::GUEST_ACCOUNT).empty()) << "a new player was asked for";

  ASSERT_TRUE(runUntil(
      [] {
        return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) &&
               !game::CharSelectScreen::state().characters.empty();
      },
      3000))
      << "the character choice never showed";
  // Escape steps back to the server list as the right soft key does; the choice comes again
  // by the play button.
  press(Key::Escape);
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "Escape did not step back from the character choice";
  ASSERT_TRUE(runUntil([] {
    return game::ServerListState::instance().connectionState == 2 &&
           !Canvas::instance().currentDialog;
  }));
  ASSERT_TRUE(focusListCommand("Chơi TK: co.may"));
  press(Key::Return);
  ASSERT_TRUE(runUntil(
      [] { return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen); },
      3000));
  press(Key::Return);
  ASSERT_TRUE(runUntil(flow::inTheMap, 3000))
      << "Enter on the character choice did not enter the map";
  EXPECT_EQ(inTab([] { return game::Char::player().name; }), incomingtest::WorldCharacter{}.name);
}

// The accounts logged in with before, chosen from the account window with keys alone.
TEST_F(KeyboardFlowTest, KeysAloneChooseAnEarlierAccountFromTheAccountWindow) {
  ASSERT_NO_FATAL_FAILURE(reachTheServerList());
  ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));

  ASSERT_TRUE(focusListCommand("Đổi tài khoản"));
  press(Key::Return);
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "Enter did not open the account form";
  auto* login = shown<game::LoginScreen>();
  press(Key::F1);
  ASSERT_TRUE(inTab([] { return game::ModController::state().accountManagerOpen; }))
      << "F1 did not open the account window";
  // The keys start on the account and go round by its close.
  const auto marked = [this] {
    return inTab([login = shown<game::LoginScreen>()] {
      std::string out;
      for (const auto& [account, remove] : game::ModController::accountButtonPairs()) {
        if (account->isMarked) out += account->caption;
        if (remove->isMarked) out += remove->caption;
      }
      if (login->accountListClose->isMarked) out += login->accountListClose->caption;
      return out;
    });
  };
  EXPECT_EQ(marked(), "co.may");
  save("keys_account_window.png");
  press(Key::Down);
  EXPECT_EQ(marked(), "Đóng");
  press(Key::Down);
  EXPECT_EQ(marked(), "co.may");
  const std::size_t before = server.received().size();
  press(Key::Return);
  ASSERT_NO_FATAL_FAILURE(expectLogin(server, before, "co.may", "GioNam7"));
  EXPECT_FALSE(inTab([] { return game::ModController::state().accountManagerOpen; }));
  EXPECT_EQ(login->accountField.text(), "co.may");
}

}  // namespace
