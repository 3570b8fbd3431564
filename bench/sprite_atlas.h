#pragma once

// The sprites the drawing benchmarks draw: one atlas of soft-edged cells and quads scattered
// over a frame, the same for the engine's path and for the bare loop it is held against.
#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_display.h"  // SDL, for the bare loop's rectangles
#include "engine/color.h"

namespace bench {

inline constexpr int kAtlas = 256;
inline constexpr int kSprite = 32;

struct Quad {
  SDL_Rect src;
  SDL_Rect dst;
};

// `count` cells of the atlas at fixed pseudo-random places of a width x height frame.
inline std::vector<Quad> scatteredQuads(int count, int width, int height) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> cell(0, kAtlas / kSprite - 1);
  std::uniform_int_distribution<int> x(-kSprite / 2, width - kSprite / 2);
  std::uniform_int_distribution<int> y(-kSprite / 2, height - kSprite / 2);
  std::vector<Quad> out;
  for (int i = 0; i < count; ++i) {
    out.push_back({{cell(rng) * kSprite, cell(rng) * kSprite, kSprite, kSprite},
                   {x(rng), y(rng), kSprite, kSprite}});
  }
  return out;
}

inline std::vector<engine::Rgba> atlasPixels() {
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

// The atlas as SDL's ARGB words, for the bare loop's texture.
inline std::vector<std::uint32_t> atlasArgb() {
  std::vector<std::uint32_t> argb;
  for (const engine::Rgba& p : atlasPixels()) {
    argb.push_back((std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) |
                   (std::uint32_t{p.g} << 8) | p.b);
  }
  return argb;
}

}  // namespace bench
