// The engine's drawing path against a bare SDL copy loop drawing the same quads on the same
// kind of software renderer, in the same run. The bare loop talks to SDL directly on purpose:
// it is the yardstick, not client code.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_report.h"
#include "engine/sdl_renderer.h"
#include "engine/texture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuads = 10000;
constexpr int kAtlas = 256;
constexpr int kSprite = 32;

struct Quad {
  SDL_Rect src;
  SDL_Rect dst;
};

// Sprites from one atlas at fixed pseudo-random places, some of them mirrored by the caller.
const std::vector<Quad>& quads() {
  static const std::vector<Quad> all = [] {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> cell(0, kAtlas / kSprite - 1);
    std::uniform_int_distribution<int> x(-kSprite / 2, kWidth - kSprite / 2);
    std::uniform_int_distribution<int> y(-kSprite / 2, kHeight - kSprite / 2);
    std::vector<Quad> out;
    for (int i = 0; i < kQuads; ++i) {
      out.push_back({{cell(rng) * kSprite, cell(rng) * kSprite, kSprite, kSprite},
                     {x(rng), y(rng), kSprite, kSprite}});
    }
    return out;
  }();
  return all;
}

std::vector<engine::Rgba> atlasPixels() {
  std::vector<engine::Rgba> px(kAtlas * kAtlas);
  for (int y = 0; y < kAtlas; ++y) {
    for (int x = 0; x < kAtlas; ++x) {
      // Soft-edged sprites, so blending does real work as game sprites do.
      const int cx = x % kSprite - kSprite / 2, cy = y % kSprite - kSprite / 2;
      const int d = cx * cx + cy * cy;
      const auto a = static_cast<std::uint8_t>(d > 225 ? 0 : d > 150 ? 128 : 255);
      px[y * kAtlas + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                            static_cast<std::uint8_t>(x ^ y), a};
    }
  }
  return px;
}

void BM_EngineQuads(benchmark::State& state) {
  auto renderer = engine::makeHeadlessRenderer(kWidth, kHeight);
  auto atlas = engine::Texture::fromPixels(kAtlas, kAtlas, atlasPixels());
  if (!renderer || !atlas) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) {
    renderer->beginFrame();
    for (const Quad& q : quads()) {
      renderer->drawTexture(
          *atlas,
          {static_cast<float>(q.dst.x), static_cast<float>(q.dst.y), static_cast<float>(q.dst.w),
           static_cast<float>(q.dst.h)},
          engine::UvRect::fromPixels(kAtlas, kAtlas, static_cast<float>(q.src.x),
                                     static_cast<float>(q.src.y), static_cast<float>(q.src.w),
                                     static_cast<float>(q.src.h)));
    }
    renderer->endFrame();
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_EngineQuads)->Unit(benchmark::kMillisecond);

void BM_BareSdlQuads(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas)
                                  : nullptr;
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    std::vector<std::uint32_t> argb;
    for (const auto& p : atlasPixels()) {
      argb.push_back((std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) |
                     (std::uint32_t{p.g} << 8) | p.b);
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      for (const Quad& q : quads()) SDL_RenderCopy(renderer, texture, &q.src, &q.dst);
      SDL_RenderFlush(renderer);
      benchmark::DoNotOptimize(static_cast<std::uint32_t*>(surface->pixels)[0]);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto* ours = reporter.find("BM_EngineQuads");
  const auto* bare = reporter.find("BM_BareSdlQuads");
  if (ours && bare && bare->GetAdjustedRealTime() > 0) {
    // Times per frame, in the benchmarks' unit (milliseconds).
    const double oursMs = ours->GetAdjustedRealTime(), bareMs = bare->GetAdjustedRealTime();
    std::printf(
        "%d quads per frame: engine %.0f quads/s, bare SDL %.0f quads/s, ratio %.3f "
        "(goal <= 1.3)\n",
        kQuads, kQuads * 1e3 / oursMs, kQuads * 1e3 / bareMs, oursMs / bareMs);
  }
  benchmark::Shutdown();
  return 0;
}
