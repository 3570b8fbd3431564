// One frame of 2,000 sprites from one sheet with mixed transforms and 200 text labels (50 of
// them counters that change every frame) drawn through the drawing context, on the software
// renderer and on the window's renderer. For each it prints, from frames taking turns: the
// drawing context against the bare engine loop of the same quads and labels; the frame once
// 200 frames have filled the text caches against the first frames; and the frame with moving
// counters against the same frame with the counters still.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_display.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "tab/tab.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kZoom = 2;
constexpr int kSprites = 2000, kLabels = 200, kCell = 16;  // logical sprite size
constexpr int kCounterEvery = 4;                           // every 4th label is a counter

struct Sprite {
  int cell, transform, x, y;
};

struct Scene {
  engine::Renderer* renderer;
  game::Tab tab{1};
  game::TabScope scope{tab};
  game::ImagePtr sheet;
  std::vector<Sprite> sprites;
  long frame = 0;
  bool countersMove = true;

  explicit Scene(engine::Renderer& r) : renderer(&r) {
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
    if (i % kCounterEvery == 0)
      return "HP " + std::to_string((countersMove ? frame : 0) * 1000 + i);
    return "Người chơi " + std::to_string(i);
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

void measure(bench::Target target) {
  try {
    engine::Engine e(bench::drawingEngine(target, kWidth, kHeight));
    const std::string name = bench::BareSdl(target, 1, 1).name();
    if (!e.renderer()) return;
    Scene s(*e.renderer());
    auto context = [&] { s.drawContextFrame(); };
    // Frames from a fresh renderer, then once the caches have had 200 frames to fill.
    const double cold = bench::meanMs(30, context);
    bench::meanMs(200, context);
    const double warm = bench::meanMs(30, context);
    const bench::Pair bare = bench::interleaved(30, context, [&] { s.bareFrame(); });
    const bench::Pair still = bench::interleaved(
        30,
        [&] {
          s.countersMove = true;
          s.drawContextFrame();
        },
        [&] {
          s.countersMove = false;
          s.drawContextFrame();
        });
    const engine::TextCacheStats stats = s.renderer->textCacheStats();
    const double lookups = static_cast<double>(stats.hits + stats.misses);
    std::printf("%s: draw context %.2f ms, bare engine %.2f ms, ratio %.3f (goal <= 1.3)\n",
                name.c_str(), bare.firstMs, bare.secondMs, bare.ratio());
    std::printf("%s: warm %.2f ms, cold %.2f ms, warm/cold %.3f (goal <= 1.10)\n", name.c_str(),
                warm, cold, warm / cold);
    std::printf(
        "%s: %d moving counters %.2f ms, still %.2f ms, ratio %.3f (goal <= 1.10); text cache "
        "hit rate %.1f%% (%zu entries)\n",
        name.c_str(), kLabels / kCounterEvery, still.firstMs, still.secondMs, still.ratio(),
        lookups > 0 ? 100.0 * static_cast<double>(stats.hits) / lookups : 0.0, stats.entries);
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

}  // namespace

int main(int, char** argv) {
  bench::ensureDisplay(argv);
  for (bench::Target target : bench::targets()) measure(target);
  return 0;
}
