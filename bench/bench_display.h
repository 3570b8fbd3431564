#pragma once

// What the drawing benchmarks share: the two renderers they measure (the headless software
// renderer, and the window's renderer as the player gets it), a bare SDL renderer of the same
// kind as the yardstick, and frames of two loops timed in turns. The yardsticks talk to SDL directly on purpose: they are not client code.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/sdl_renderer.h"
#include "engine/texture.h"

namespace bench {

enum class Target { Software, Window };

inline bool displaySet() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

// Without a display the program runs itself again on a virtual one through xvfb-run; where
// that cannot be had it goes on with the software renderer alone. Call first in main.
inline void ensureDisplay(char** argv) {
  if (displaySet() || std::getenv("CLIENT_BENCH_XVFB")) return;
  setenv("CLIENT_BENCH_XVFB", "1", 1);
  std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                             const_cast<char*>("-s"), const_cast<char*>("-screen 0 1920x1080x24")};
  for (char** a = argv; *a; ++a) args.push_back(*a);
  args.push_back(nullptr);
  std::fflush(stdout);
  execvp("xvfb-run", args.data());
}

// The renderers to measure, saying why the window's is left out when it is.
inline std::vector<Target> targets() {
  if (displaySet()) return {Target::Software, Target::Window};
  std::printf(
      "no display, and xvfb-run could not give one: the window's renderer is not "
      "measured, only the software renderer\n");
  return {Target::Software};
}

// Keeps SDL's video up while it lives. Between engines of one process that each bring video
// up and down, every second window engine here failed to start ("x11 not available"); held
// over the window runs, each engine still makes its own window and renderer.
class VideoHold {
 public:
  VideoHold() : held_(displaySet() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoHold() {
    if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoHold(const VideoHold&) = delete;
  VideoHold& operator=(const VideoHold&) = delete;

 private:
  bool held_;
};

// An engine drawing on the target, for measuring its drawing: no vsync, and every frame drawn
// even when it draws what the last one drew.
inline engine::Engine::Options drawingEngine(Target target, int width, int height) {
  engine::Engine::Options o;
  o.display = target == Target::Window ? engine::Engine::Display::Window
                                       : engine::Engine::Display::Headless;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.skipUnchangedFrames = false;
  o.title = "benchmark";
  return o;
}

// An SDL renderer of the target's kind, with nothing of the client in it: a software renderer
// on a surface, or an accelerated renderer on a window of its own, by default without vsync
// (so that a present costs what it costs, as the client's renderer is made for measuring).
class BareSdl {
 public:
  BareSdl(Target target, int width, int height, bool vsync = false) : target_(target) {
    if (target == Target::Software) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
      videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      window_ = videoStarted_
                    ? SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       width, height, SDL_WINDOW_SHOWN)
                    : nullptr;
      const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      renderer_ = window_ ? SDL_CreateRenderer(window_, -1, flags) : nullptr;
      if (!renderer_ && window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~BareSdl() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BareSdl(const BareSdl&) = delete;
  BareSdl& operator=(const BareSdl&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  explicit operator bool() const { return renderer_ != nullptr; }
  // "software", "opengl", ...: the driver SDL picked, the same the client's renderer gets.
  std::string name() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return target_ == Target::Software ? "software (headless)"
                                       : std::string(info.name) + " (window)";
  }
  void present() {
    if (surface_) {
      SDL_RenderFlush(renderer_);
    } else {
      SDL_RenderPresent(renderer_);
    }
  }
  // Hears the window system out, as any SDL loop does each frame.
  void pump() {
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
  static std::string error() { return SDL_GetError(); }
  // What the renderer holds now, rows from the top: call after drawing, before present().
  std::vector<engine::Rgba> readPixels(int width, int height) const {
    std::vector<engine::Rgba> pixels(static_cast<std::size_t>(width) * height);
    if (!renderer_ || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                           pixels.data(), width * 4) != 0)
      return {};
    return pixels;
  }

 private:
  Target target_;
  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
};

// A frame's pixels (rows from the top) as a PNG file; false when it could not be written.
inline bool savePng(const std::string& path, engine::Size size,
                    const std::vector<engine::Rgba>& pixels) {
  if (size.w <= 0 || size.h <= 0 || pixels.size() != static_cast<std::size_t>(size.w) * size.h)
    return false;
  auto shot = engine::Texture::create(size.w, size.h);
  shot->writePixels({0, 0, size.w, size.h}, pixels);
  const std::vector<std::uint8_t> png = shot->encodePng();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return !png.empty() && static_cast<bool>(out);
}

inline double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Mean milliseconds of a frame of each loop over `rounds` rounds, the two taking turns (and
// turns in going first), so that neither gets a warmer machine.
struct Pair {
  double firstMs = 0, secondMs = 0;
  double ratio() const { return secondMs > 0 ? firstMs / secondMs : 0; }
};
template <class A, class B>
Pair interleaved(int rounds, A&& first, B&& second) {
  Pair p;
  for (int i = 0; i < rounds; ++i) {
    for (int k = 0; k < 2; ++k) {
      const bool firstNow = (i + k) % 2 == 0;
      const auto t0 = std::chrono::steady_clock::now();
      if (firstNow) {
        first();
        p.firstMs += msSince(t0);
      } else {
        second();
        p.secondMs += msSince(t0);
      }
    }
  }
  p.firstMs /= rounds;
  p.secondMs /= rounds;
  return p;
}

template <class F>
double meanMs(int frames, F&& frame) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  return msSince(t0) / frames;
}

}  // namespace bench
