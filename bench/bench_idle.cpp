// One process of the idle measure that bench/idle-cpu takes with pidstat: the client resting
// on its first screen in a window, paced at 60 frames a second with vsync as the player runs
// it, or a bare SDL loop drawing the same screen at the same rate.
//
//   bench_idle client [--draw-every-frame] [--seconds N]   the client
//   bench_idle bare [--seconds N]                          the bare loop
//
// Each prints "idle" once its measured loop starts, and ends after N seconds (default 60).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "bench/bench_client.h"
#include "bench/bench_display.h"

namespace {

constexpr int kRate = 60;

int runClient(int seconds, bool everyFrame) {
  bench::Client client(engine::Engine::Display::Window, /*vsync=*/true, !everyFrame);
  if (!client.started()) {
    std::fprintf(stderr, "bench_idle: the tabs did not start\n");
    return 1;
  }
  client.clock().switchToSystem();
  engine::Engine& e = client.engine();
  e.setTargetFrameRate(kRate);
  std::printf("idle\n");
  std::fflush(stdout);
  e.runFrames(static_cast<int64_t>(seconds) * kRate);
  return 0;
}

int runBare(int seconds) {
  // The screen comes from a client drawn off-screen, gone before the loop starts.
  std::optional<bench::Screen> screen;
  {
    bench::Client client(engine::Engine::Display::Headless);
    if (!client.started() || !client.engine().headlessRenderer()) return 1;
    screen = bench::Screen::of(*client.engine().headlessRenderer());
  }
  bench::BareSdl sdl(bench::Target::Window, screen->size.w, screen->size.h, /*vsync=*/true);
  if (!sdl) {
    std::fprintf(stderr, "bench_idle: no renderer: %s\n", bench::BareSdl::error().c_str());
    return 1;
  }
  bench::BareScreen bare(sdl.renderer(), *screen);
  std::printf("idle\n");
  std::fflush(stdout);
  // Frame k is due k sixtieths of a second after the start, as the engine paces its frames.
  const auto start = std::chrono::steady_clock::now();
  for (int64_t frame = 1; frame <= int64_t{seconds} * kRate; ++frame) {
    sdl.pump();
    bare.draw();
    sdl.present();
    std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000 / kRate));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc < 2 || (std::strcmp(argv[1], "client") != 0 && std::strcmp(argv[1], "bare") != 0)) {
    std::fprintf(stderr, "usage: bench_idle client [--draw-every-frame] | bare, [--seconds N]\n");
    return 2;
  }
  int seconds = 60;
  bool everyFrame = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--draw-every-frame") == 0) everyFrame = true;
  }
  if (!bench::displaySet()) {
    std::fprintf(stderr, "bench_idle: needs a display (bench/idle-cpu gives it one)\n");
    return 1;
  }
  try {
    return std::strcmp(argv[1], "client") == 0 ? runClient(seconds, everyFrame) : runBare(seconds);
  } catch (const engine::StartError& e) {
    std::fprintf(stderr, "bench_idle: %s\n", e.what());
    return 1;
  }
}
