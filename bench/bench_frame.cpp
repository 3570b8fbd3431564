// One idle frame of the whole client with both tabs alive: each tab's root steps its canvas,
// and the shown tab paints it, on the software renderer. Prints the mean frame time and the
// resident memory after 1,000 frames against the memory before them.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/client_start.h"
#include "app/main.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "engine/files.h"

namespace {

constexpr int kFrames = 1000;

// Both the client and its yardstick run headless on a stepped clock, 60 frames a second.
engine::Engine::Options headlessOn(engine::ManualClock& clock) {
  engine::Engine::Options o;
  o.display = engine::Engine::Display::Headless;
  o.clock = &clock;
  return o;
}

void stepFrame(engine::ManualClock& clock, engine::Engine& e) {
  clock.advance(1000000 / 60);
  e.frame();
}

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A headless client on a stepped clock, both tabs started, tab 1 shown.
struct Client {
  Client() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(getpid()));
    engine::files::setDataFolder(folder / "data");
    engine::files::ensureWritableFolder(folder / "data");
    engine = std::make_unique<engine::Engine>(headlessOn(clock));
    game::addTabScenes(engine->scenes());
    startUp(1);
    game::SceneLoader::createOrSwitchSecondTab();
    startUp(2);
    game::SceneLoader::switchBackToFirstTab();
    // Past the start-up screen's own first frames.
    frames(200);
  }
  ~Client() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(engine::files::dataFolder().parent_path(), ec);
  }

  void startUp(int tab) {
    for (int i = 0; i < 400; ++i) {
      const game::Main* root = game::Main::rootOf(tab);
      if (root && root->startedUp) return;
      frames(1);
    }
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) stepFrame(clock, *engine);
  }

  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine;
};

void BM_IdleFrameOfTwoTabs(benchmark::State& state) {
  Client client;
  if (!game::Main::rootOf(1) || !game::Main::rootOf(2)) {
    state.SkipWithError("the tabs did not start");
    return;
  }
  for (auto _ : state) client.frames(1);
  state.counters["paints_tab1"] = game::Main::rootOf(1)->paints;
  state.counters["paints_tab2"] = game::Main::rootOf(2)->paints;
}
BENCHMARK(BM_IdleFrameOfTwoTabs)->Unit(benchmark::kMicrosecond);

// The yardstick: the engine's own headless frame (clear, present, read back) with no scene.
void BM_BareEngineFrame(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Engine e(headlessOn(clock));
  for (auto _ : state) stepFrame(clock, e);
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond);

// The run the goal is stated for: 1,000 frames, their mean time and the memory they leave.
void reportThousandFrames() {
  Client client;
  client.frames(kFrames);  // the caches fill
  const long before = residentKb();
  const auto start = std::chrono::steady_clock::now();
  client.frames(kFrames);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const long after = residentKb();
  std::printf(
      "%d idle frames of two tabs, one painting: %.3f ms a frame (goal < 2 ms); resident memory "
      "%ld kB, "
      "%+ld kB over the frames (goal: no growth)\n",
      kFrames, ms / kFrames, after, after - before);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  reportThousandFrames();
  benchmark::Shutdown();
  return 0;
}
