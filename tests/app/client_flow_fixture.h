#pragma once

// The whole client in an engine of its own, driven only through the engine's input: taps and
// typing posted as events, frames run until a screen shows, frames saved as PNGs.
//
// One clock steps everything: the engine's frames, every tab's game time (the frames' time
// from a fixed day on) and the fake servers' timed closes and writes. After each frame the
// test waits, on the machine's time, until the network is quiet (what the client sent has been
// read and answered, what the servers wrote has been read and handed to the tabs, no connect
// or end is on its way), so the next frame sees the same state on any machine. The servers
// write only then, between frames: an answer never lands in the middle of a frame, where a
// fast machine would hand it to the frame's later pump and a slow one to the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/canvas_app.h"
#include "app/main.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/sdl_renderer.h"
#include "net/data_session.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/text_field.h"

namespace flow {

using engine::EventType;
using game::Canvas;

// A window under a virtual X server when CLIENT_FLOW_WINDOW is set (the Xvfb ctest entry),
// else the off-screen frame.
inline engine::Engine::Display flowDisplay() {
  const char* window = std::getenv("CLIENT_FLOW_WINDOW");
  return window && *window ? engine::Engine::Display::Window : engine::Engine::Display::Headless;
}

// The tabs' game time: the frames' clock from a fixed day on (2026-03-14 09:00 UTC), so that
// dates and hours read as they would on a player's machine.
class GameClock final : public engine::FrameClock {
 public:
  static constexpr int64_t kEpochMicros = 1'773'478'800'000'000;
  explicit GameClock(engine::FrameClock& frames) : frames_(frames) {}
  int64_t nowMicros() override { return kEpochMicros + frames_.nowMicros(); }
  void sleepMicros(int64_t) override {
    throw std::logic_error("the game's time moves with the frames only");
  }

 private:
  engine::FrameClock& frames_;
};

class ClientFlowTest : public roots::ClientEngineTest {
 protected:
  ClientFlowTest() : ClientEngineTest(flowDisplay()) {
    // Every tab, the second one the game makes later included, is made on the one clock.
    game::Main::setAppFactory([this](game::DrawContext*) {
      game::PlatformServices::setClock(&gameClock);
      return game::CanvasApp::make();
    });
    fixtures::FakeGameServer::useClock(&gameClock);
    if (const auto keys = game::protocol::protocolKeys()) previousKeys_ = *keys;
    fixtures::installTestProtocolKeys();
  }

  ~ClientFlowTest() override {
    engine_.reset();
    fixtures::FakeGameServer::useClock(nullptr);
    if (previousKeys_) game::protocol::setProtocolKeys(*previousKeys_);
  }

  // Frames in lockstep with the network: each one followed by the wait for quiet.
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      eng().runFrames(1);
      settle();
    }
  }

  // The servers' timed closes and writes whose time the last frame reached, then the wait
  // until the network is quiet. A network that never settles fails the test (once: the frames
  // after it run unchecked, as the test has already failed).
  void settle() {
    fixtures::FakeGameServer::releaseDue();
    if (lockstepLost_) return;
    // The servers hold what they write until released: what they answer while the network
    // settles goes out now, between frames.
    if (fixtures::eventually([this] {
          fixtures::FakeGameServer::releaseDue();
          return networkQuiet();
        }))
      return;
    lockstepLost_ = true;
    ADD_FAILURE() << "the network never went quiet after a frame: " << networkState();
  }

  // Both ends agree: as many connections held by the tabs as open at the servers, every byte
  // the tabs sent answered, every byte the servers wrote handed to the tabs, and no thread of
  // the tabs' connections on its way to something the next frame would see.
  bool networkQuiet() {
    int links = 0;
    uint64_t sent = 0;
    uint64_t received = 0;
    // The client's side first: what the servers have answered only grows towards it.
    for (const int tab : {1, 2}) {
      game::Main* r = root(tab);
      if (!r) continue;
      const net::StreamSession* sessions[] = {r->tab().find<net::Session>(),
                                              r->tab().find<net::DataSession>()};
      for (const net::StreamSession* session : sessions) {
        if (!session) continue;
        const net::StreamSession::Traffic t = session->traffic();
        if (!t.settled) return false;
        if (!t.linked) continue;
        ++links;
        sent += t.sentBytes;
        received += t.receivedBytes;
      }
    }
    const fixtures::FakeGameServer::Traffic server = fixtures::FakeGameServer::traffic();
    return server.sessions == links && server.answeredBytes == sent && !server.writesDue &&
           server.writtenBytes == received;
  }

  std::string networkState() {
    std::ostringstream out;
    for (const int tab : {1, 2}) {
      game::Main* r = root(tab);
      if (!r) continue;
      const net::StreamSession* sessions[] = {r->tab().find<net::Session>(),
                                              r->tab().find<net::DataSession>()};
      for (const net::StreamSession* session : sessions) {
        if (!session) continue;
        const net::StreamSession::Traffic t = session->traffic();
        out << "tab " << tab << (session == sessions[0] ? " game" : " data")
            << (t.linked ? " linked" : " unlinked") << (t.settled ? "" : " unsettled")
            << " sent " << t.sentBytes << " received " << t.receivedBytes << "; ";
      }
    }
    const fixtures::FakeGameServer::Traffic server = fixtures::FakeGameServer::traffic();
    out << "servers: " << server.sessions << " sessions, answered " << server.answeredBytes
        << " written " << server.writtenBytes;
    return out.str();
  }

  // Runs fn with the driven tab bound, as the root's own callbacks are.
  template <class F>
  auto inTab(F&& fn) {
    game::TabScope scope(root(drivenTab)->tab());
    return fn();
  }

  // At most maxFrames frames (the default is 25 s of game time) until done holds.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    const auto holds = [&] { return root(drivenTab) && root(drivenTab)->startedUp && inTab(done); };
    for (int i = 0; i < maxFrames; ++i) {
      if (holds()) return true;
      runFrames(1);
    }
    return holds();
  }

  game::Screen* currentScreen() {
    return inTab([] { return Canvas::instance().currentScreen; });
  }
  template <class S>
  S* shown() {
    return dynamic_cast<S*>(currentScreen());
  }

  // A press and a release at the centre of a rectangle of the canvas's logical pixels, posted
  // in device pixels with y up, so that the root's conversion gives the centre back.
  void tap(int x, int y, int w, int h) {
    const engine::Vec2 at = devicePoint(x + w / 2, y + h / 2);
    for (EventType type : {EventType::MouseDown, EventType::MouseUp})
      eng().postEvent(roots::mouse(type, at.x, at.y));
    // Enough frames for a fixed step to read the tap.
    runFrames(3);
  }

  // Frames past the game's double-tap window (299 ms): the next tap is one of its own.
  void passTheDoubleTapWindow() { runFrames(20); }

  // Two taps at one point of the game screen, as a player makes them: the second once the game
  // has read the first (it opened its double-tap window: a second release read before that
  // is taken by the first), well inside the window. False, with no second tap, when the first
  // never opened the window or focused never held on its way.
  bool doubleTap(int x, int y, const std::function<bool()>& focused) {
    const int64_t before = inTab([] { return game::GameScreen::state().firstTapTime; });
    const engine::Vec2 at = devicePoint(x, y);
    for (EventType type : {EventType::MouseDown, EventType::MouseUp})
      eng().postEvent(roots::mouse(type, at.x, at.y));
    bool tookFocus = false;
    const auto opened = [&] {
      return inTab([&] {
        tookFocus = tookFocus || focused();
        const game::GameScreen::State& s = game::GameScreen::state();
        return s.doubleTapWindowOpen && s.firstTapTime != before;
      });
    };
    for (int i = 0; i < 8 && !opened(); ++i) runFrames(1);
    if (!opened() || !tookFocus) return false;
    tap(x, y, 1, 1);
    return true;
  }

  // A press held for a few frames, then its release, at a point of the canvas: a slower hand's
  // click, which every widget takes as the quick tap above.
  void holdAndRelease(int x, int y) {
    const engine::Vec2 at = devicePoint(x, y);
    eng().postEvent(roots::mouse(EventType::MouseDown, at.x, at.y));
    runFrames(3);
    eng().postEvent(roots::mouse(EventType::MouseUp, at.x, at.y));
    runFrames(3);
  }
  // A point of the canvas's logical pixels in device pixels with y up, so that the root's
  // conversion gives it back.
  engine::Vec2 devicePoint(int x, int y) {
    const int zoom = inTab([] { return game::DrawContext::zoom(); });
    return {static_cast<float>(x * zoom) + zoom / 2.0f,
            static_cast<float>(eng().screenHeight()) - (y * zoom + zoom / 2.0f)};
  }
  // What a desktop keyboard sends with the platform's text input on: for a letter, digit or
  // dot its key press (shift for a capital), the character as text, the release; an input
  // method's letter comes as text alone.
  void type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      const std::size_t n = std::max<std::size_t>(1, game::utf8::sequenceLength(text, i));
      const auto key = static_cast<engine::Key>(std::tolower(c));
      const uint32_t shift = std::isupper(c) ? engine::kModLeftShift : engine::kModNone;
      if (c < 0x80) eng().postEvent(roots::key(EventType::KeyDown, key, shift));
      eng().postText(std::string(text.substr(i, n)));
      if (c < 0x80) eng().postEvent(roots::key(EventType::KeyUp, key, shift));
      i += n;
      runFrames(2);
    }
  }
  void tap(const game::UiCommand& c) { tap(c.x, c.y, c.width, c.height); }
  void tap(const game::TextField& f) { tap(f.x, f.y, f.width, f.height); }

  // The last frame as a PNG under $CLIENT_BUILD_DIR/test-frames/; in a window, the frame as
  // the window showed it, saved with "window_" before the name.
  void save(const std::string& name) {
    if (engine::HeadlessRenderer* frame = eng().headlessRenderer()) {
      runFrames(2);
      const auto size = frame->presentSize();
      EXPECT_TRUE(fixtures::savePixelsPng(name, size.w, size.h, frame->pixels())) << name;
      return;
    }
    engine::Renderer* window = eng().renderer();
    if (!window) return;
    window->captureNextFrame();
    runFrames(2);
    engine::Size size;
    const std::vector<engine::Rgba> pixels = window->capturedFrame(&size);
    EXPECT_FALSE(pixels.empty()) << "the window's frame was not read back";
    if (!pixels.empty()) {
      EXPECT_TRUE(fixtures::savePixelsPng("window_" + name, size.w, size.h, pixels)) << name;
    }
  }

  // The tab's server list becomes the one entry of this server, under that name, shown on the
  // grid a fresh install shows first. Call with ASSERT_NO_FATAL_FAILURE.
  void showTheGridOf(const fixtures::FakeGameServer& server, const std::string& name = "Thử") {
    runFrames(1);
    ASSERT_NE(root(drivenTab), nullptr);
    inTab([&] {
      game::ServerListState& list = game::ServerListState::instance();
      list.listText = name + ":" + server.host() + ":" + std::to_string(server.port()) + ":0,0,0";
      list.builtInList = list.listText;
    });
    ASSERT_TRUE(runUntil([] {
      auto* grid = dynamic_cast<game::ServerGridScreen*>(Canvas::instance().currentScreen);
      return grid && !grid->entries().empty();
    })) << "the server grid never showed";
  }

  // The tab's server list becomes the one entry of this server, which is chosen on the grid a
  // fresh install shows first (saved as gridFrame when one is named). Call with
  // ASSERT_NO_FATAL_FAILURE.
  void chooseServer(const fixtures::FakeGameServer& server, const std::string& gridFrame = "") {
    ASSERT_NO_FATAL_FAILURE(showTheGridOf(server));
    if (!gridFrame.empty()) save(gridFrame);
    const game::UiCommand entry = *shown<game::ServerGridScreen>()->entries().front();
    tap(entry);
  }

  // The server list's command whose caption starts so, if it shows.
  game::UiCommandPtr listCommand(const std::string& caption) {
    if (auto* screen = shown<game::ServerListScreen>())
      for (const auto& c : screen->commands())
        if (c->caption.starts_with(caption)) return c;
    return nullptr;
  }

  // From the server list through the login screen, typing the account and the password, and
  // back by its OK to the list, whose play button then names the account. With a frame name,
  // the login screen empty and typed and the list after it are saved as name_login.png,
  // name_login_typed.png and name_server_list_account.png. Call with ASSERT_NO_FATAL_FAILURE.
  void logIn(const std::string& account, const std::string& password,
             const std::string& frames = "") {
    const game::UiCommandPtr changeAccount = listCommand("Đổi tài khoản");
    ASSERT_TRUE(changeAccount);
    tap(*changeAccount);
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
    })) << "the login screen never showed";
    if (!frames.empty()) save(frames + "_login.png");
    // Fields are placed by the paint, so their rectangles are read after a frame.
    auto* login = shown<game::LoginScreen>();
    tap(login->accountField);
    type(account);
    runFrames(3);
    tap(login->passwordField);
    type(password);
    runFrames(3);
    EXPECT_EQ(login->accountField.text(), account);
    EXPECT_EQ(login->passwordField.text(), password);
    if (!frames.empty()) save(frames + "_login_typed.png");
    const game::UiCommand ok = *login->okCommand;
    tap(ok);
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
    })) << "OK did not return to the server list";
    if (!frames.empty()) save(frames + "_server_list_account.png");
    ASSERT_TRUE(listCommand("Chơi TK: " + account)) << "the play button does not name the account";
  }

  // Waits for the first login request the server received after the first `before` messages;
  // nullopt when none came.
  std::optional<fixtures::FakeGameServer::Received> awaitLogin(
      const fixtures::FakeGameServer& server, std::size_t before) {
    std::optional<fixtures::FakeGameServer::Received> login;
    runUntil([&] {
      const auto all = server.received();
      for (std::size_t i = before; i < all.size() && !login; ++i)
        if (all[i].command == static_cast<int8_t>(game::Request::ACCOUNT) &&
            !all[i].payload.empty() &&
            all[i].payload[0] == static_cast<uint8_t>(game::AccountRequest::LOGIN))
          login = all[i];
      return login.has_value();
    });
    return login;
  }

  // The login request after the first `before` messages names this account and password.
  // Call with ASSERT_NO_FATAL_FAILURE.
  void expectLogin(const fixtures::FakeGameServer& server, std::size_t before,
                   const std::string& account, const std::string& password) {
    const auto request = awaitLogin(server, before);
    ASSERT_TRUE(request) << "no login request reached the server";
    net::DataReader r(std::span<const uint8_t>(request->payload));
    r.readByte();
    EXPECT_EQ(r.readUTF(), account);
    EXPECT_EQ(r.readUTF(), password);
  }

  // The tab that the helpers look at and wait on (the shown one, which reads the input).
  int drivenTab = 1;

  GameClock gameClock{clock};
  bool lockstepLost_ = false;
  std::optional<game::protocol::ProtocolKeys> previousKeys_;
};

}  // namespace flow
