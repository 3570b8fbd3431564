// Idle frames of the whole client with both tabs alive (each tab's root steps its canvas, the
// shown tab paints it), on the software renderer and on the window's renderer, taking turns
// with a bare SDL loop that draws the same screen: a clear in its background colour and one
// picture of what lies on it. Prints each renderer's ratio, and the resident memory after
// 1,000 frames against the memory before them.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>

#include "bench/bench_client.h"
#include "bench/bench_display.h"
#include "engine/renderer.h"

namespace {

constexpr int kFrames = 1000;

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The run the memory goal is stated for: 1,000 frames, their mean time and what they leave.
void reportThousandFrames(bench::Client& client) {
  client.frames(kFrames);  // the caches fill
  const long before = residentKb();
  const double ms = bench::meanMs(kFrames, [&] { client.frames(1); });
  const long after = residentKb();
  std::printf(
      "%d idle frames of two tabs, one painting, software renderer: %.3f ms a frame (goal < 2 "
      "ms); resident memory %ld kB, %+ld kB over the frames (goal: no growth)\n",
      kFrames, ms, after, after - before);
}

// The screen the bare loops draw, taken from the first (software) run.
std::optional<bench::Screen> gScreen;

void measure(bench::Target target) {
  try {
    bench::Client client(target == bench::Target::Window ? engine::Engine::Display::Window
                                                         : engine::Engine::Display::Headless);
    if (!client.started()) {
      std::printf("the tabs did not start\n");
      return;
    }
    if (!gScreen) {
      if (!client.engine().headlessRenderer()) return;
      gScreen = bench::Screen::of(*client.engine().headlessRenderer());
    }
    bench::BareSdl sdl(target, gScreen->size.w, gScreen->size.h);
    if (!sdl) {
      std::printf("%s: no bare renderer (%s)\n", sdl.name().c_str(),
                  bench::BareSdl::error().c_str());
      return;
    }
    bench::BareScreen bare(sdl.renderer(), *gScreen);
    auto yardstick = [&] {
      bare.draw();
      sdl.present();
      sdl.pump();
    };
    auto ours = [&] { client.frames(1); };
    engine::Renderer& renderer = *client.engine().renderer();
    for (const bool skip : {false, true}) {
      renderer.setSkipUnchangedFrames(skip);
      bench::interleaved(20, ours, yardstick);
      const std::uint64_t skippedBefore = renderer.skippedFrames();
      const bench::Pair p = bench::interleaved(300, ours, yardstick);
      std::printf(
          "%s, idle frame of two tabs (%dx%d, content %dx%d), %s: client %.3f ms, bare SDL "
          "%.3f ms, ratio %.3f (%llu of 300 frames skipped)\n",
          sdl.name().c_str(), gScreen->size.w, gScreen->size.h, gScreen->content.w,
          gScreen->content.h, skip ? "unchanged frames skipped" : "every frame drawn", p.firstMs,
          p.secondMs, p.ratio(),
          static_cast<unsigned long long>(renderer.skippedFrames() - skippedBefore));
    }
    if (target == bench::Target::Software) reportThousandFrames(client);
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

}  // namespace

int main(int, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  bench::ensureDisplay(argv);
  for (bench::Target target : bench::targets()) measure(target);
  return 0;
}
