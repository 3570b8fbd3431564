// One frame of 2,000 sprites from one sheet with mixed transforms and 200 text labels (half of
// them the same every frame) drawn through the drawing context on the software renderer,
// against the bare engine loop of the same quads and labels. The last lines print both frame
// times, their ratio and the rendered-text cache's hit rate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tab/tab.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/sdl_renderer.h"
#include "engine/texture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kZoom = 2;
constexpr int kSprites = 2000, kLabels = 200, kCell = 16;  // logical sprite size

struct Sprite {
  int cell, transform, x, y;
};

struct Scene {
  game::Tab tab{1};
  game::TabScope scope{tab};
  std::unique_ptr<engine::HeadlessRenderer> renderer;
  game::ImagePtr sheet;
  std::vector<Sprite> sprites;
  long frame = 0;

  Scene() {
    renderer = engine::makeHeadlessRenderer(kWidth, kHeight);
    game::DrawContext::setZoom(kZoom);
    game::TextFont::createFonts();
    // A 16 x 16 sheet of 16 x 16 logical cells, at zoom 2.
    auto t = engine::Texture::create(16 * kCell * kZoom, 16 * kCell * kZoom);
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x)
        t->setPixel(x, y,
                    {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128,
                     static_cast<std::uint8_t>((x / 4 + y / 4) % 2 ? 255 : 0)});
    sheet = std::make_shared<game::Image>(t);
    std::uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const int transforms[] = {0, 0, 0, 2, 2, 1, 3, 5};  // mostly plain and mirrored
    for (int i = 0; i < kSprites; ++i) {
      sprites.push_back({static_cast<int>(next() % 256), transforms[next() % 8],
                         static_cast<int>(next() % (kWidth / kZoom - kCell)),
                         static_cast<int>(next() % (kHeight / kZoom - kCell))});
    }
  }

  std::string label(int i) const {
    // Half the labels repeat every frame (names); half change (counters).
    return i % 2 ? "Người chơi " + std::to_string(i) : "HP " + std::to_string(frame * 1000 + i);
  }

  void drawContextFrame() {
    renderer->beginFrame();
    game::DrawContext g(*renderer);
    for (const Sprite& s : sprites) {
      g.drawRegion(sheet, (s.cell % 16) * kCell, (s.cell / 16) * kCell, kCell, kCell, s.transform,
                   s.x, s.y, 0);
    }
    const game::TextFont& font = game::TextFont::font(3);
    for (int i = 0; i < kLabels; ++i) {
      font.drawString(g, label(i), (i % 10) * 60, (i / 10) * 17, game::TextFont::LEFT);
    }
    renderer->endFrame();
    ++frame;
  }

  // The same quads and labels straight into the renderer.
  void bareFrame() {
    renderer->beginFrame();
    const engine::Texture& tex = *sheet->texture();
    const float c = kCell * kZoom;
    for (const Sprite& s : sprites) {
      const engine::UvRect uv = engine::UvRect::fromPixels(
          tex.width(), tex.height(), static_cast<float>((s.cell % 16) * kCell * kZoom),
          static_cast<float>((s.cell / 16) * kCell * kZoom), c, c);
      const float x = static_cast<float>(s.x * kZoom), y = static_cast<float>(s.y * kZoom);
      switch (s.transform) {
        case 1:
          renderer->drawTexture(tex, {x, y + c, c, -c}, uv);
          break;
        case 2:
          renderer->drawTexture(tex, {x + c, y, -c, c}, uv);
          break;
        case 3:
          renderer->drawTexture(tex, {x + c, y + c, -c, -c}, uv);
          break;
        case 5: {
          const engine::Matrix2D saved = renderer->matrix();
          renderer->rotate(90, {x + c / 2, y + c / 2});
          renderer->drawTexture(tex, {x, y, c, c}, uv);
          renderer->setMatrix(saved);
          break;
        }
        default:
          renderer->drawTexture(tex, {x, y, c, c}, uv);
          break;
      }
    }
    const game::TextFont& font = game::TextFont::font(3);
    engine::TextStyle style;
    style.font = font.engineFont();
    style.color = font.textColor();
    for (int i = 0; i < kLabels; ++i) {
      renderer->drawText(label(i),
                         {static_cast<float>((i % 10) * 60 * kZoom),
                          static_cast<float>((i / 10) * 17 * kZoom), kWidth, 100},
                         style);
    }
    renderer->endFrame();
    ++frame;
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_DrawContextFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.drawContextFrame();
}
BENCHMARK(BM_DrawContextFrame)->Unit(benchmark::kMillisecond);

void BM_BareEngineFrame(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.bareFrame();
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Both loops in the same run, alternating, so that neither gets a warmer machine.
  Scene& s = scene();
  using Clock = std::chrono::steady_clock;
  double contextMs = 0, bareMs = 0;
  constexpr int kRounds = 40;
  const engine::TextCacheStats before = s.renderer->textCacheStats();
  for (int i = 0; i < kRounds; ++i) {
    auto t0 = Clock::now();
    s.drawContextFrame();
    auto t1 = Clock::now();
    s.bareFrame();
    auto t2 = Clock::now();
    contextMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bareMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const engine::TextCacheStats after = s.renderer->textCacheStats();
  const double hits = static_cast<double>(after.hits - before.hits);
  const double misses = static_cast<double>(after.misses - before.misses);
  std::printf("draw context frame: %.3f ms\n", contextMs / kRounds);
  std::printf("bare engine frame:  %.3f ms\n", bareMs / kRounds);
  std::printf("ratio: %.3fx (goal <= 1.3x)\n", contextMs / bareMs);
  std::printf("text cache hit rate: %.1f%% (%zu entries)\n",
              hits + misses > 0 ? 100.0 * hits / (hits + misses) : 0.0, after.entries);
  return 0;
}
