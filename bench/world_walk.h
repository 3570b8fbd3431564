#pragma once

// The benchmark client walked into the map of a fake server's world scenario
// (fake-server --scenario world) as a player does, through the engine's input only: the
// server grid of a fresh install, the resource download, the login, the character choice,
// and the arrival, then the pictures the map asks for. The client is made with serverList()
// as its list; its clock runs on the machine's time from the walk on, as the connection's
// threads do.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "bench/bench_client.h"
#include "core/draw_context.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace bench {

class WorldWalk {
 public:
  explicit WorldWalk(Client& client) : client_(client) {}

  // The one server's list for the client.
  static std::string serverList(const std::string& host, int port) {
    return "Thử:" + host + ":" + std::to_string(port) + ":0,0,0";
  }

  // Empty when the player stands in the map with its pictures, else the step that never came.
  std::string walkIn() {
    using game::Canvas;
    client_.clock().switchToSystem();
    if (!until([] {
          auto* grid = dynamic_cast<game::ServerGridScreen*>(Canvas::instance().currentScreen);
          return grid && !grid->entries().empty();
        }))
      return "the server grid never showed";
    tap(*inTab([] {
      return dynamic_cast<game::ServerGridScreen*>(Canvas::instance().currentScreen)
          ->entries()
          .front();
    }));
    // A fresh install downloads the resources first; the server list comes back after it.
    if (!until([] {
          return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
                 game::ServerListState::instance().connectionState == 2 &&
                 !Canvas::instance().currentDialog;
        }))
      return "the resource download never ended";
    if (!tapListCommand("Đổi tài khoản", [] {
          return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
        }))
      return "the login screen never showed";
    // Fields are placed by the paint, so their rectangles are read after a frame.
    client_.frames(2);
    auto* login =
        inTab([] { return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen); });
    if (!login) return "the login screen went away";
    tap(login->accountField);
    type("khach.le");
    tap(login->passwordField);
    type("MuaThu9");
    tap(*login->okCommand);
    if (!until([] {
          return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
        }))
      return "the login did not return to the server list";
    if (!tapListCommand("Chơi TK: khach.le", [] {
          auto* s = dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen);
          return s && !game::CharSelectScreen::state().characters.empty() && !s->rowX.empty() &&
                 s->commands.size() >= 2;
        }))
      return "the character choice never showed";
    auto* choice = inTab(
        [] { return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen); });
    tap(choice->rowX[0] + game::CharSelectScreen::kRowOffset,
        choice->rowY[0] + game::CharSelectScreen::kRowOffset, game::CharSelectScreen::kBoxWidth,
        game::CharSelectScreen::kRowHeight);
    tap(*choice->commands[1]);
    if (!until([] {
          const Canvas& c = Canvas::instance();
          return c.currentScreen && c.currentScreen == c.world.gameScreen &&
                 !game::Char::state().mapLoading && !c.freezeScreen;
        }))
      return "the player never arrived in the map";
    // The monsters' frames are asked for as the world first draws them.
    if (!until([] {
          for (const auto& monster : game::World::instance().monsters) {
            const auto kind = monster ? monster->monsterTemplate() : nullptr;
            if (!kind || !kind->data || !kind->data->image || kind->data->frames.empty())
              return false;
          }
          return true;
        }))
      return "the monsters' pictures never came";
    // So do the figures' part pictures: the frame is whole once two seconds of frames draw no
    // more than the most drawn before (a monster walking out of the view draws less).
    std::size_t most = client_.recordFrame().size();
    for (int second = 0, calm = 0; second < 30; ++second) {
      runFor(std::chrono::seconds(1));
      const std::size_t now = client_.recordFrame().size();
      calm = now > most ? 0 : calm + 1;
      most = std::max(most, now);
      if (calm == 2) return "";
    }
    return "the map's pictures kept coming";
  }

 private:
  template <class F>
  std::invoke_result_t<F> inTab(F&& fn) {
    game::TabScope scope(game::Main::rootOf(1)->tab());
    return fn();
  }

  // Frames until done holds, leaving the connection's threads a moment each; false after
  // the time.
  bool until(const std::function<bool()>& done,
             std::chrono::steady_clock::duration limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (inTab(done)) return true;
      client_.frames(1);
      engine::sleepMillis(1);
    }
    return false;
  }
  void runFor(std::chrono::steady_clock::duration d) {
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
      client_.frames(1);
      engine::sleepMillis(1);
    }
  }

  // A press and a release at the centre of a rectangle of the canvas's logical pixels, in
  // device pixels with y up.
  void tap(int x, int y, int w, int h) {
    const int zoom = inTab([] { return game::DrawContext::zoom(); });
    engine::Engine& e = client_.engine();
    engine::Event ev;
    ev.button = static_cast<int>(engine::MouseButton::Left);
    ev.mousePosition = {static_cast<float>((x + w / 2) * zoom) + zoom / 2.0f,
                        static_cast<float>(e.screenHeight()) - ((y + h / 2) * zoom + zoom / 2.0f)};
    for (engine::EventType type : {engine::EventType::MouseDown, engine::EventType::MouseUp}) {
      ev.type = type;
      e.postEvent(ev);
    }
    // Enough frames for a fixed step to read the tap.
    runFor(std::chrono::milliseconds(60));
  }
  void tap(const game::UiCommand& c) { tap(c.x, c.y, c.width, c.height); }
  void tap(const game::TextField& f) { tap(f.x, f.y, f.width, f.height); }
  // Taps the server list's command whose caption starts so until done holds. The list may
  // make its commands again as it hears from the server, so a tap can land on one that was
  // just replaced: it is found afresh, after a few frames have placed it, for each try.
  bool tapListCommand(const std::string& caption, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      game::UiCommandPtr found;
      if (!until([&] {
            if (auto* s =
                    dynamic_cast<game::ServerListScreen*>(game::Canvas::instance().currentScreen))
              for (const auto& c : s->commands())
                if (c->caption.starts_with(caption)) found = c;
            return found != nullptr;
          }))
        return false;
      runFor(std::chrono::milliseconds(100));
      tap(*found);
      if (until(done, std::chrono::seconds(5))) return true;
    }
    return false;
  }
  // What a desktop keyboard sends for ASCII text: the key press, the character, the release.
  void type(std::string_view text) {
    engine::Engine& e = client_.engine();
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      engine::Event key;
      key.key = static_cast<engine::Key>(std::tolower(c));
      key.modifiers = std::isupper(c) ? engine::kModLeftShift : engine::kModNone;
      key.type = engine::EventType::KeyDown;
      e.postEvent(key);
      e.postText(std::string(1, ch));
      key.type = engine::EventType::KeyUp;
      e.postEvent(key);
      runFor(std::chrono::milliseconds(40));
    }
  }

  Client& client_;
};

}  // namespace bench
