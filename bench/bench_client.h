#pragma once

// The whole client for the frame benchmarks, both tabs started and tab 1 shown, and the screen
// it shows as a bare SDL loop draws it.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/client_start.h"
#include "app/main.h"
#include "core/scene_loader.h"
#include "engine/color.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/geometry.h"
#include "engine/sdl_renderer.h"

namespace bench {

// Stepped by a sixtieth of a second a frame while the client starts (its first frames are
// then quick and the same every run), the machine's own clock once switched.
class StartClock : public engine::FrameClock {
 public:
  int64_t nowMicros() override {
    return real_ ? offset_ + engine::systemClock().nowMicros() : stepped_.nowMicros();
  }
  void sleepMicros(int64_t micros) override {
    if (real_) {
      engine::systemClock().sleepMicros(micros);
    } else {
      stepped_.sleepMicros(micros);
    }
  }
  void step() { stepped_.advance(1000000 / 60); }
  bool real() const { return real_; }
  void switchToSystem() {
    offset_ = stepped_.nowMicros() - engine::systemClock().nowMicros();
    real_ = true;
  }

 private:
  engine::ManualClock stepped_;
  bool real_ = false;
  int64_t offset_ = 0;
};

class Client {
 public:
  explicit Client(engine::Engine::Display display, bool vsync = false) {
    folder_ = std::filesystem::temp_directory_path() / ("bench_client_" + std::to_string(getpid()));
    engine::files::setDataFolder(folder_ / "data");
    engine::files::ensureWritableFolder(folder_ / "data");
    engine::Engine::Options o;
    o.display = display;
    o.clock = &clock_;
    o.vsync = vsync;
    o.title = "bench client";
    engine_ = std::make_unique<engine::Engine>(o);
    game::addTabScenes(engine_->scenes());
    startUp(1);
    game::SceneLoader::createOrSwitchSecondTab();
    startUp(2);
    game::SceneLoader::switchBackToFirstTab();
    // Past the start-up screen's own first frames.
    frames(200);
  }
  ~Client() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool started() const { return game::Main::rootOf(1) && game::Main::rootOf(2); }
  engine::Engine& engine() { return *engine_; }
  StartClock& clock() { return clock_; }

  // Frames one after the other, each a sixtieth of a second later while the clock is stepped.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!clock_.real()) clock_.step();
      engine_->frame();
    }
  }

 private:
  void startUp(int tab) {
    for (int i = 0; i < 400; ++i) {
      const game::Main* root = game::Main::rootOf(tab);
      if (root && root->startedUp) return;
      frames(1);
    }
  }

  std::filesystem::path folder_;
  StartClock clock_;
  std::unique_ptr<engine::Engine> engine_;
};

// What a screen shows, as the least a bare loop must draw for it: its background colour (the
// most common pixel) and the smallest rectangle holding everything else.
struct Screen {
  engine::Size size;
  engine::Rgba background;
  engine::RectI content;
  std::vector<engine::Rgba> pixels;  // of the content, rows from the top

  static Screen of(const engine::HeadlessRenderer& frame) {
    Screen s;
    s.size = frame.outputSize();
    const std::vector<engine::Rgba> all = frame.pixels();
    auto key = [](engine::Rgba p) {
      return (std::uint32_t{p.r} << 24) | (std::uint32_t{p.g} << 16) | (std::uint32_t{p.b} << 8) |
             p.a;
    };
    std::map<std::uint32_t, int> counts;
    for (const engine::Rgba& p : all) ++counts[key(p)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    const std::uint32_t bg = most == counts.end() ? 0xFF : most->first;
    s.background = {static_cast<std::uint8_t>(bg >> 24), static_cast<std::uint8_t>(bg >> 16),
                    static_cast<std::uint8_t>(bg >> 8), static_cast<std::uint8_t>(bg)};
    int l = s.size.w, t = s.size.h, r = -1, b = -1;
    for (int y = 0; y < s.size.h; ++y) {
      for (int x = 0; x < s.size.w; ++x) {
        if (key(all[static_cast<std::size_t>(y) * s.size.w + x]) == bg) continue;
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
    }
    if (r < 0) return s;
    s.content = {l, t, r - l + 1, b - t + 1};
    for (int y = t; y <= b; ++y) {
      for (int x = l; x <= r; ++x)
        s.pixels.push_back(all[static_cast<std::size_t>(y) * s.size.w + x]);
    }
    return s;
  }
};

// A bare SDL frame of the screen: the clear in its background colour, the one picture, the
// present.
class BareScreen {
 public:
  BareScreen(SDL_Renderer* renderer, const Screen& screen) : renderer_(renderer), screen_(screen) {
    if (screen.content.w < 1 || screen.content.h < 1) return;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                 screen.content.w, screen.content.h);
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, screen.pixels.data(), screen.content.w * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  ~BareScreen() {
    if (texture_) SDL_DestroyTexture(texture_);
  }
  BareScreen(const BareScreen&) = delete;
  BareScreen& operator=(const BareScreen&) = delete;

  // Draws the frame; the caller presents it.
  void draw() {
    const engine::Rgba c = screen_.background;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (texture_) {
      const SDL_Rect at{screen_.content.x, screen_.content.y, screen_.content.w, screen_.content.h};
      SDL_RenderCopy(renderer_, texture_, nullptr, &at);
    }
  }

 private:
  SDL_Renderer* renderer_;
  const Screen& screen_;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace bench
