#pragma once

// The whole client in an engine of its own, driven only through the engine's input: taps and
// typing posted as events, frames run until a screen shows, frames saved as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/sdl_renderer.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "ui/canvas.h"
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

class ClientFlowTest : public roots::ClientEngineTest {
 protected:
  ClientFlowTest() : ClientEngineTest(flowDisplay()) {
    game::Main::setAppFactory({});
    if (const auto keys = game::protocol::protocolKeys()) previousKeys_ = *keys;
    fixtures::installTestProtocolKeys();
  }

  ~ClientFlowTest() override {
    engine_.reset();
    if (previousKeys_) game::protocol::setProtocolKeys(*previousKeys_);
  }

  // Runs fn with the driven tab bound, as the root's own callbacks are.
  template <class F>
  auto inTab(F&& fn) {
    game::TabScope scope(root(drivenTab)->tab());
    return fn();
  }

  // Frames until done holds; the connection's threads run on real time, so frames leave them
  // a moment. maxFrames is what a quiet machine needs: a loaded one, whose server thread falls
  // behind the frames, is given frames until the fixtures' patience runs out.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    const int64_t end = engine::tickMillis() + fixtures::kPatienceMs;
    for (int i = 0; i < maxFrames || engine::tickMillis() < end; ++i) {
      if (root(drivenTab) && root(drivenTab)->startedUp && inTab(done)) return true;
      eng().runFrames(1);
      engine::sleepMillis(1);
    }
    return false;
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
    eng().runFrames(3);
  }
  // At most that many frames until done holds, however long they take.
  bool framesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (inTab(done)) return true;
      eng().runFrames(1);
      engine::sleepMillis(1);
    }
    return inTab(done);
  }

  // Two taps at one point of the canvas that the game takes as a double tap however slow the
  // machine's frames are: the tab's game time stands still from the first tap until the
  // second is read, so the game's double-tap window cannot run out between them. focused says
  // when the first tap has taken; false when it never did.
  bool doubleTap(int x, int y, const std::function<bool()>& focused) {
    struct StillClock final : engine::FrameClock {
      int64_t at = engine::wallClockMillis() * 1000;
      int64_t nowMicros() override { return at; }
      void sleepMicros(int64_t) override {}
    } still;
    inTab([&] { game::PlatformServices::setClock(&still); });
    tap(x, y, 1, 1);
    // The focus is taken in the frame that reads the release: no server is waited for.
    const bool took = framesUntil(focused, 100);
    if (took) tap(x, y, 1, 1);
    inTab([] { game::PlatformServices::setClock(nullptr); });
    return took;
  }
  // A press held for a few frames, then its release, at a point of the canvas: what a widget
  // that must see the press before the release (the menu) takes as a tap.
  void holdAndRelease(int x, int y) {
    const engine::Vec2 at = devicePoint(x, y);
    eng().postEvent(roots::mouse(EventType::MouseDown, at.x, at.y));
    eng().runFrames(3);
    eng().postEvent(roots::mouse(EventType::MouseUp, at.x, at.y));
    eng().runFrames(3);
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
      eng().runFrames(2);
    }
  }
  void tap(const game::UiCommand& c) { tap(c.x, c.y, c.width, c.height); }
  void tap(const game::TextField& f) { tap(f.x, f.y, f.width, f.height); }

  // The last frame as a PNG under $CLIENT_BUILD_DIR/test-frames/; in a window, the frame as
  // the window showed it, saved with "window_" before the name.
  void save(const std::string& name) {
    if (engine::HeadlessRenderer* frame = eng().headlessRenderer()) {
      eng().runFrames(2);
      const auto size = frame->outputSize();
      EXPECT_TRUE(fixtures::savePixelsPng(name, size.w, size.h, frame->pixels())) << name;
      return;
    }
    engine::Renderer* window = eng().renderer();
    if (!window) return;
    window->captureNextFrame();
    eng().runFrames(2);
    engine::Size size;
    const std::vector<engine::Rgba> pixels = window->capturedFrame(&size);
    EXPECT_FALSE(pixels.empty()) << "the window's frame was not read back";
    if (!pixels.empty()) {
      EXPECT_TRUE(fixtures::savePixelsPng("window_" + name, size.w, size.h, pixels)) << name;
    }
  }

  // The tab's server list becomes the one entry of this server, shown on the grid a fresh
  // install shows first. Call with ASSERT_NO_FATAL_FAILURE.
  void showTheGridOf(const fixtures::FakeGameServer& server) {
    eng().runFrames(1);
    ASSERT_NE(root(drivenTab), nullptr);
    inTab([&] {
      game::ServerListState& list = game::ServerListState::instance();
      list.listText = "Thử:" + server.host() + ":" + std::to_string(server.port()) + ":0,0,0";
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
    eng().runFrames(3);
    tap(login->passwordField);
    type(password);
    eng().runFrames(3);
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

  // The tab that the helpers look at and wait on (the shown one, which reads the input).
  int drivenTab = 1;

  std::optional<game::protocol::ProtocolKeys> previousKeys_;
};

}  // namespace flow
