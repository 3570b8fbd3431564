// One process of the idle measure that bench/idle-cpu takes with pidstat: the client resting
// in a window, paced at 60 frames a second with vsync as the player runs it, or a bare SDL
// loop drawing what the client's screen draws at the same rate; with --headless both draw
// off-screen on the software renderer instead. The client rests on its first screen, or with
// --world stands in the map of a fake server's world scenario (fake-server --scenario world)
// that it walked into; the bare loop draws the calls of a frame of the same screen, recorded
// from a client off-screen that is gone before the loop starts (with --world, walked into the
// map of a fake server of its own).
//
//   bench_idle client [--draw-every-frame] [--headless] [--world HOST:PORT] [--seconds N]
//                     [--shot FILE.png]
//   bench_idle bare [--headless] [--world HOST:PORT] [--seconds N] [--shot FILE.png]
//
// Each prints "calls: ..." (its frame's calls by kind), then "idle" once its measured loop
// starts, and ends after N seconds (default 60). A frame that draws nothing prints FAILED and
// ends the process at once. --shot saves the frame, as drawn just before the loop, as a PNG.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_calls.h"
#include "bench/bench_client.h"
#include "bench/bench_display.h"
#include "bench/call_recorder.h"
#include "bench/world_walk.h"

namespace {

constexpr int kRate = 60;

struct World {
  std::string host;
  int port = 0;
};

std::string serverList(const std::optional<World>& world) {
  return world ? bench::WorldWalk::serverList(world->host, world->port) : std::string();
}

// Into the world's map when one is given; false (said why) when the walk stopped.
bool walkIn(bench::Client& client, const std::optional<World>& world) {
  if (!world) return true;
  const std::string why = bench::WorldWalk(client).walkIn();
  if (why.empty()) return true;
  std::fprintf(stderr, "bench_idle: %s\n", why.c_str());
  return false;
}

// The frame each side draws, counted: "calls: N (...)" before "idle". A side whose frame
// draws nothing says FAILED and stops, so that no ratio is printed for it.
bool noteCalls(const std::string& text, const bench::CallCount& calls) {
  std::printf("calls: %s\n", text.c_str());
  if (calls.drawing() > 0) return true;
  std::printf("FAILED: the frame draws nothing\n");
  return false;
}

bool save(const std::string& path, engine::Size size, const std::vector<engine::Rgba>& pixels) {
  if (path.empty() || bench::savePng(path, size, pixels)) return true;
  std::fprintf(stderr, "bench_idle: the frame could not be saved as %s\n", path.c_str());
  return false;
}

int runClient(int seconds, bool everyFrame, bool headless, const std::optional<World>& world,
              const std::string& shot) {
  bench::Client client(headless ? engine::Engine::Display::Headless
                                : engine::Engine::Display::Window,
                       /*vsync=*/true, !everyFrame, serverList(world));
  if (!client.started()) {
    std::fprintf(stderr, "bench_idle: the tabs did not start\n");
    return 1;
  }
  if (!walkIn(client, world)) return 1;
  const bench::CallCount calls = bench::CallRecorder::countOf(client.recordFrame());
  if (!noteCalls(calls.text(), calls)) return 1;
  engine::Size size;
  const std::vector<engine::Rgba> pixels = shot.empty() ? std::vector<engine::Rgba>{}
                                                        : client.shot(&size);
  if (!save(shot, size, pixels)) return 1;
  client.clock().switchToSystem();
  engine::Engine& e = client.engine();
  e.setTargetFrameRate(kRate);
  std::printf("idle\n");
  std::fflush(stdout);
  e.runFrames(static_cast<int64_t>(seconds) * kRate);
  return 0;
}

int runBare(int seconds, bool headless, const std::optional<World>& world,
            const std::string& shot) {
  std::unique_ptr<bench::BareCalls> frame;
  engine::Size size;
  bench::CallCount recorded;
  {
    bench::Client client(engine::Engine::Display::Headless, false, true, serverList(world));
    if (!client.started() || !client.engine().renderer() || !walkIn(client, world)) return 1;
    size = client.engine().renderer()->outputSize();
    const std::vector<bench::CallRecorder::Call> calls = client.recordFrame();
    recorded = bench::CallRecorder::countOf(calls);
    frame = std::make_unique<bench::BareCalls>(calls, size);
  }
  bench::BareSdl sdl(headless ? bench::Target::Software : bench::Target::Window, size.w, size.h,
                     /*vsync=*/true);
  if (!sdl || !frame->upload(sdl.renderer())) {
    std::fprintf(stderr, "bench_idle: no renderer: %s\n", bench::BareSdl::error().c_str());
    return 1;
  }
  frame->draw();
  if (!save(shot, size, shot.empty() ? std::vector<engine::Rgba>{}
                                     : sdl.readPixels(size.w, size.h)))
    return 1;
  sdl.present();
  if (!noteCalls(frame->lastDrawn().drawingText() + " of the client's " +
                     std::to_string(recorded.drawing()) + ", as " +
                     std::to_string(frame->lastOps()) + " SDL copies and fills",
                 frame->lastDrawn()))
    return 1;
  std::printf("idle\n");
  std::fflush(stdout);
  // Frame k is due k sixtieths of a second after the start, as the engine paces its frames.
  const auto start = std::chrono::steady_clock::now();
  for (int64_t k = 1; k <= int64_t{seconds} * kRate; ++k) {
    sdl.pump();
    frame->draw();
    sdl.present();
    std::this_thread::sleep_until(start + std::chrono::microseconds(k * 1000000 / kRate));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: bench_idle client [--draw-every-frame] | bare, [--headless] "
                 "[--world HOST:PORT] [--seconds N] [--shot FILE.png]\n");
    return 2;
  };
  if (argc < 2 || (std::strcmp(argv[1], "client") != 0 && std::strcmp(argv[1], "bare") != 0))
    return usage();
  int seconds = 60;
  bool everyFrame = false;
  bool headless = false;
  std::string shot;
  std::optional<World> world;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--draw-every-frame") == 0) {
      everyFrame = true;
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
      shot = argv[++i];
    } else if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc) {
      const std::string at = argv[++i];
      const auto colon = at.rfind(':');
      const int port = colon == std::string::npos ? 0 : std::atoi(at.c_str() + colon + 1);
      if (port <= 0 || port > 65535) return usage();
      world = World{at.substr(0, colon), port};
    } else {
      return usage();
    }
  }
  if (!bench::displaySet()) {
    std::fprintf(stderr, "bench_idle: needs a display (bench/idle-cpu gives it one)\n");
    return 1;
  }
  try {
    return std::strcmp(argv[1], "client") == 0
               ? runClient(seconds, everyFrame, headless, world, shot)
               : runBare(seconds, headless, world, shot);
  } catch (const engine::StartError& e) {
    std::fprintf(stderr, "bench_idle: %s\n", e.what());
    return 1;
  }
}
