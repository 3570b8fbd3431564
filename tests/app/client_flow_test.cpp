// The whole client from a fresh install to the character choice, driven only through the
// engine's input: the server grid, the server list, the login screen and the play button,
// against a fake game server on loopback that answers the login with the account's characters.
// Each screen is saved as a PNG under test-frames/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "app/main.h"
#include "core/draw_context.h"
#include "core/utf8.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/sdl_renderer.h"
#include "net/data_reader.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using engine::EventType;
using game::Canvas;

using flow::ClientFlowTest;
using flow::flowDisplay;

// The character list as the server sends it: a count, then id, name, three parts and power.
fixtures::FakeGameServer::Frame characterList() {
  fixtures::FakeGameServer::Frame f;
  f.command = static_cast<int8_t>(game::Command::CHARACTER_LIST);
  auto b = [&](int v) { f.payload.push_back(static_cast<uint8_t>(v)); };
  auto s = [&](int v) { b(v >> 8), b(v); };
  auto i = [&](int32_t v) { s(v >> 16), s(v); };
  auto t = [&](std::string_view text) {
    s(static_cast<int>(text.size()));
    for (const char c : text) b(c);
  };
  b(2);
  for (const auto& [id, name, power] :
       {std::tuple{5101, "Hải Đăng", 1250000}, std::tuple{5102, "Minh Khuê", 8400}}) {
    i(id);
    t(name);
    s(6), s(7), s(8);
    i(0), i(power);
  }
  return f;
}

TEST_F(ClientFlowTest, FromTheServerListToTheCharacterChoice) {
  fixtures::FakeGameServer server;
  server.scriptSub(static_cast<int8_t>(game::Request::ACCOUNT),
                   static_cast<int8_t>(game::AccountRequest::LOGIN), {characterList()});
  if (flowDisplay() == engine::Engine::Display::Window) {
    ASSERT_NE(eng().renderer(), nullptr);
    ASSERT_EQ(eng().headlessRenderer(), nullptr);
  }
  // A fresh install offers the servers of the list to choose from.
  ASSERT_NO_FATAL_FAILURE(chooseServer(server, "flow_server_grid.png"));

  // The chosen server's list screen connects to it.
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
           game::ServerListState::instance().connectionState == 2 &&
           !Canvas::instance().currentDialog;
  })) << "the server list never connected";
  ASSERT_TRUE(server.waitForClient());
  save("flow_server_list.png");

  // OK keeps the account and returns to the list, whose play button now names it.
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1", "flow"));
  const std::size_t before = server.received().size();
  game::UiCommandPtr play = listCommand("Chơi TK: tai.khoan");
  tap(*play);

  const auto request = awaitLogin(server, before);
  ASSERT_TRUE(request) << "no login request reached the server";
  net::DataReader r(std::span<const uint8_t>(request->payload));
  EXPECT_EQ(r.readByte(), static_cast<int8_t>(game::AccountRequest::LOGIN));
  EXPECT_EQ(r.readUTF(), "tai.khoan");
  EXPECT_EQ(r.readUTF(), "MatKhau1");
  EXPECT_EQ(r.readUTF(), game::AppObject::kGameVersion);
  EXPECT_EQ(r.readByte(), 0);  // an account of its own, not a guest
  EXPECT_EQ(r.readUTF(), fixtures::testProtocolKeys().clientKey);
  EXPECT_EQ(r.available(), 0);

  // The answer reaches the tab's dispatcher: the choice shows the server's characters.
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "the character choice never showed";
  inTab([] {
    const auto& list = game::CharSelectScreen::state().characters;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Hải Đăng");
    EXPECT_EQ(list[0].power, 1250000);
    EXPECT_EQ(list[1].id, 5102);
    // The login's wait ended: the choice is drawn, not the waiting screen.
    EXPECT_FALSE(Canvas::instance().waiting);
  });
  save("flow_character_choice.png");
}

}  // namespace
