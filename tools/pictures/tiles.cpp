#include "tools/pictures/tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pictures::tiles {

namespace {

struct Theme {
  Rgba top, topShade, soil, soilDark, stone, stoneLine, wood, woodLine, accent;
};

constexpr Theme kThemes[] = {
    // meadow
    {rgb(0x4CAF50), rgb(0x3E8E41), rgb(0x8A5A34), rgb(0x6F4526), rgb(0x8D96A0), rgb(0x6C747D),
     rgb(0xC08A4E), rgb(0x8E6232), rgb(0xF2C94C)},
    // sand
    {rgb(0xE9C46A), rgb(0xD4A640), rgb(0xC98E4E), rgb(0xA8703A), rgb(0xB79B7A), rgb(0x8E7658),
     rgb(0xA0703E), rgb(0x7A5028), rgb(0x7FB24A)},
    // snow
    {rgb(0xF4F8FC), rgb(0xCFE0EE), rgb(0x8FA6BA), rgb(0x6E8598), rgb(0xA9B8C6), rgb(0x7E8FA0),
     rgb(0x9A7650), rgb(0x6E5236), rgb(0x8ADCF7)},
    // cave
    {rgb(0x7E8A6A), rgb(0x5F6B4E), rgb(0x5E5A55), rgb(0x45413D), rgb(0x8D96A0), rgb(0x6C747D),
     rgb(0x8E6232), rgb(0x5E3E1E), rgb(0xB48AE0)},
    // ember
    {rgb(0x8C3A2A), rgb(0x6A2A1E), rgb(0x4A2A22), rgb(0x33201A), rgb(0x6E5A50), rgb(0x4E3E36),
     rgb(0x6B4423), rgb(0x4A2C14), rgb(0xF08A24)},
    // autumn
    {rgb(0xE08A2E), rgb(0xB8661E), rgb(0x8A5A34), rgb(0x6F4526), rgb(0x9A9488), rgb(0x746E62),
     rgb(0xB07A42), rgb(0x7E5428), rgb(0xD42A1E)},
    // marsh
    {rgb(0x6E9A4A), rgb(0x557A38), rgb(0x4E5A3A), rgb(0x3A4430), rgb(0x7A8A7A), rgb(0x5A6A5A),
     rgb(0x7A5A3A), rgb(0x54391F), rgb(0x56DEC5)},
    // crystal
    {rgb(0x9C7AE0), rgb(0x7A5AC0), rgb(0x4A3A6A), rgb(0x372A52), rgb(0x8A86B0), rgb(0x6A6690),
     rgb(0x8E6232), rgb(0x5E3E1E), rgb(0x8ADCF7)},
};
constexpr int kThemeCount = static_cast<int>(sizeof(kThemes) / sizeof(kThemes[0]));

// Mixes a colour toward white (amount > 0) or black (< 0), in percent.
Rgba shade(Rgba c, int amount) {
  const auto mix = [&](std::uint8_t v) {
    const int target = amount > 0 ? 255 : 0;
    const int a = amount > 0 ? amount : -amount;
    return static_cast<std::uint8_t>(v + (target - v) * a / 100);
  };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

Theme themeOf(int set) {
  const int index = std::max(set - 1, 0);
  static constexpr int kShift[] = {0, 10, -10, 20};
  const int amount = kShift[(index / kThemeCount) % 4];
  Theme t = kThemes[index % kThemeCount];
  for (Rgba* c : {&t.top, &t.topShade, &t.soil, &t.soilDark, &t.stone, &t.stoneLine, &t.wood,
                  &t.woodLine, &t.accent})
    *c = shade(*c, amount);
  return t;
}

// A small fixed hash, so that the speckles of a tile stay where they are.
std::uint32_t mixBits(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 1) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// A tile drawn in logical pixels at the zoom.
class Tile {
 public:
  explicit Tile(int zoom, int w = kTile, int h = kTile) : u_(zoom), out_(w * zoom, h * zoom) {}

  void rect(double x, double y, double w, double h, Rgba c) {
    out_.rect(px(x), px(y), px(x + w) - px(x), px(y + h) - px(y), c);
  }
  void clear(double x, double y, double w, double h) {
    out_.put(px(x), px(y), px(x + w) - px(x), px(y + h) - px(y), {0, 0, 0, 0});
  }
  void circle(double cx, double cy, double r, Rgba c) { out_.circle(cx * u_, cy * u_, r * u_, c); }
  void polygon(std::vector<Point> points, Rgba c) {
    for (auto& p : points) p = {p.x * u_, p.y * u_};
    out_.polygon(points, c);
  }
  // Cuts the top corner of a side round, row by row.
  void roundCorner(bool left, double radius) {
    for (int i = 0; i < static_cast<int>(radius); ++i) {
      const double d = radius - i - 0.5;
      const double cut = radius - std::sqrt(radius * radius - d * d);
      clear(left ? 0 : kTile - cut, i, cut, 1);
    }
  }
  Painter take() { return std::move(out_); }

 private:
  int px(double v) const { return static_cast<int>(v * u_ + 0.5); }
  int u_;
  Painter out_;
};

// Speckles over the area, placed by the hash.
void speckle(Tile& t, std::uint32_t seed, int count, double y0, double y1, Rgba c, double r) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t h = mixBits(seed, static_cast<std::uint32_t>(i), 17);
    const double x = 2 + (h % 200) / 10.0;
    const double y = y0 + ((h >> 8) % 100) / 100.0 * (y1 - y0);
    t.circle(x, y, r * (0.7 + ((h >> 16) % 4) * 0.15), c);
  }
}

// The grass (or sand, snow ...) cap along the top, with bumps along its lower edge.
void cap(Tile& t, const Theme& th, double height, std::uint32_t seed) {
  t.rect(0, 0, kTile, height, th.top);
  t.rect(0, height - 1.5, kTile, 1.5, th.topShade);
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t h = mixBits(seed, static_cast<std::uint32_t>(i), 3);
    t.circle(3 + 6 * i, height - 0.5, 1.6 + (h % 3) * 0.4, th.topShade);
  }
  t.rect(0, 0, kTile, 1.5, shade(th.top, 25));
}

void soil(Tile& t, const Theme& th, double y0, std::uint32_t seed) {
  t.rect(0, y0, kTile, kTile - y0, th.soil);
  speckle(t, seed, 5, y0 + 2, kTile - 2, th.soilDark, 1.3);
}

void bricks(Tile& t, const Theme& th, double y0, bool offset) {
  t.rect(0, y0, kTile, kTile - y0, th.stone);
  t.rect(0, y0, kTile, 1, shade(th.stone, 20));
  for (double y = y0 + 7.5; y < kTile; y += 8) t.rect(0, y, kTile, 1, th.stoneLine);
  int row = 0;
  for (double y = y0; y < kTile; y += 8, ++row) {
    const double x = ((row + (offset ? 1 : 0)) % 2) ? 6 : 17;
    t.rect(x, y, 1, std::min(8.0, kTile - y), th.stoneLine);
  }
}

void plant(Tile& t, const Theme& th, int variant, std::uint32_t seed) {
  const Rgba leaf = th.topShade;
  switch (variant % 5) {
    case 0:  // a tuft of blades
      for (int i = 0; i < 5; ++i)
        t.polygon({{6.0 + 3 * i, 24}, {8.0 + 3 * i, 24}, {5.0 + 3.5 * i, 14.0 + (i % 2) * 3}},
                  leaf);
      break;
    case 1:  // a bush
      t.circle(8, 18, 5.5, leaf);
      t.circle(15, 17, 6.5, th.top);
      t.circle(12, 20, 4.5, leaf);
      break;
    case 2:  // a rock
      t.polygon({{4, 24}, {7, 15}, {15, 13}, {20, 18}, {21, 24}}, th.stoneLine);
      t.polygon({{6, 23}, {8, 16}, {14, 14.5}, {18, 18.5}, {19, 23}}, th.stone);
      break;
    case 3:  // flowers
      for (int i = 0; i < 3; ++i) {
        const double x = 5 + 7 * i;
        t.rect(x - 0.5, 17, 1, 7, leaf);
        t.circle(x, 16, 2, th.accent);
        t.circle(x, 16, 0.8, rgb(0xFFF8EC));
      }
      break;
    default:  // a mushroom, or a crystal in the sets that glint
      if (mixBits(seed, 1, 1) % 2) {
        t.rect(10.5, 17, 3, 7, rgb(0xF0E6C3));
        t.circle(12, 17, 5.5, th.accent);
        t.circle(10, 15.5, 1, rgb(0xFFF8EC));
      } else {
        t.polygon({{9, 24}, {12, 11}, {15, 24}}, th.accent);
        t.polygon({{12, 24}, {17, 15}, {18, 24}}, shade(th.accent, -20));
      }
      break;
  }
}

}  // namespace

Painter tile(int set, int number, int zoom) {
  const Theme th = themeOf(set);
  Tile t(std::clamp(zoom, 1, 4));
  const int n = std::clamp(number, 1, kTilesPerSet);
  const int kind = (n - 1) / 10;
  const int variant = (n - 1) % 10;
  const auto seed = mixBits(static_cast<std::uint32_t>(set), static_cast<std::uint32_t>(n), 0);
  // Variants 4, 5 and 6 of a row are its left end, right end and a piece standing alone.
  const bool leftEnd = variant == 4 || variant == 6;
  const bool rightEnd = variant == 5 || variant == 6;
  switch (kind) {
    case 0:  // ground with its cap
      soil(t, th, 6, seed);
      cap(t, th, 7, seed);
      if (variant == 7) plant(t, th, 0, seed);
      if (variant == 8)
        for (int i = 0; i < 3; ++i) t.circle(4 + 8 * i, 3, 1.6, th.accent);
      if (variant == 9) {
        t.circle(7, 4, 2.5, th.stone);
        t.circle(17, 5, 2, th.stoneLine);
      }
      break;
    case 1:  // fill
      soil(t, th, 0, seed);
      break;
    case 2:  // underside
      soil(t, th, 0, seed);
      t.rect(0, 19, kTile, 5, th.soilDark);
      for (int i = 0; i < 3; ++i) t.rect(4 + 7 * i + (seed >> (4 * i)) % 3, 22, 1.2, 2, th.soil);
      break;
    case 3:  // a ledge: capped, open below
      t.rect(0, 0, kTile, 9, th.soil);
      t.rect(0, 7, kTile, 2, th.soilDark);
      cap(t, th, 4, seed);
      break;
    case 4:  // stone blocks
      bricks(t, th, 0, variant % 2 == 1);
      break;
    case 5:  // planks, or a post at the ends
      if (leftEnd || rightEnd) {
        t.rect(7, 0, 10, kTile, th.wood);
        t.rect(7, 0, 1.5, kTile, th.woodLine);
        t.rect(15.5, 0, 1.5, kTile, th.woodLine);
        t.circle(12, 4, 1, th.woodLine);
      } else {
        t.rect(0, 0, kTile, kTile, th.wood);
        for (int row = 1; row < 3; ++row) t.rect(0, 8.0 * row - 1, kTile, 1.2, th.woodLine);
        for (int row = 0; row < 3; ++row) {
          t.circle(2.5, 8.0 * row + 3.5, 0.8, th.woodLine);
          t.circle(21.5, 8.0 * row + 3.5, 0.8, th.woodLine);
        }
      }
      break;
    case 6:  // deep fill
      t.rect(0, 0, kTile, kTile, th.soilDark);
      speckle(t, seed, 4, 2, 22, shade(th.soilDark, -25), 1.6);
      speckle(t, seed + 7, 2, 3, 21, th.soil, 1.1);
      break;
    case 7:  // plants standing on the tile below
      plant(t, th, variant, seed);
      break;
    case 8:  // rock face
      t.rect(0, 0, kTile, kTile, th.stone);
      t.polygon({{4, 0}, {7, 9}, {5, 16}, {6.5, 16}, {8.5, 9}, {5.5, 0}}, th.stoneLine);
      t.polygon({{15, 6}, {19, 13}, {17, 24}, {18.5, 24}, {20.5, 13}, {16.5, 6}}, th.stoneLine);
      speckle(t, seed, 3, 2, 22, shade(th.stone, 18), 1.2);
      break;
    default:  // stone under a cap
      bricks(t, th, 5, variant % 2 == 1);
      cap(t, th, 5, seed);
      break;
  }
  // The ends of ground, ledges and capped stone round off their top corners and darken their
  // side faces.
  if ((kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 9) && (leftEnd || rightEnd)) {
    // The cap's edge darkens along its height, the earth's below it.
    const double capH = kind == 3 ? 4 : kind == 9 ? 5 : kind == 0 ? 7 : 0;
    const double h = kind == 3 ? 9 : kTile;
    for (const bool left : {true, false}) {
      if (!(left ? leftEnd : rightEnd)) continue;
      const double x = left ? 0 : kTile - 1.5;
      if (capH > 0) t.rect(x, 0, 1.5, capH, th.topShade);
      t.rect(x, capH, 1.5, h - capH, kind == 9 ? th.stoneLine : th.soilDark);
    }
    if (kind != 1 && kind != 2) {
      if (leftEnd) t.roundCorner(true, 4);
      if (rightEnd) t.roundCorner(false, 4);
    }
  }
  return t.take();
}

Painter waterfall(bool top, int zoom) {
  const int z = std::clamp(zoom, 1, 4);
  Tile t(z, kTile, 4 * kTile);
  const Rgba water = rgb(0x3D8FD8, 225);
  const Rgba streak = rgb(0xA8DCFF, 210);
  for (int f = 0; f < 4; ++f) {
    const double y0 = kTile * f;
    t.rect(0, y0, kTile, kTile, water);
    // Streaks falling six pixels a frame, wrapped within the frame.
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 3; ++k) {
        const int y = (k * 8 + f * 6 + i * 3) % kTile;
        const int len = std::min(5, kTile - y);
        t.rect(1 + 4 * i, y0 + y, 1.5, len, streak);
        if (len < 5) t.rect(1 + 4 * i, y0, 1.5, 5 - len, streak);
      }
    if (top) {
      // The lip where the water tips over, with foam drifting along it.
      t.rect(0, y0, kTile, 5, rgb(0x8ACBF2, 235));
      t.rect(0, y0 + 5, kTile, 1, rgb(0xFFFFFF, 200));
      for (int i = 0; i < 4; ++i) t.circle(3 + 6 * i + f * 1.5, y0 + 5.5, 1.3, rgb(0xFFFFFF, 220));
    }
  }
  return t.take();
}

Painter waterSurface(int look, int zoom) {
  static constexpr Rgba kWater[] = {rgb(0x4AA8E8), rgb(0xE8602A), rgb(0x7A6AE0), rgb(0x2F7FD1)};
  static constexpr Rgba kCrest[] = {rgb(0xCDEBFF), rgb(0xFFD080), rgb(0xCFC6FF), rgb(0xA8DCFF)};
  const int k = std::clamp(look, 0, 3);
  const int z = std::clamp(zoom, 1, 4);
  Tile t(z, kTile, 2 * kTile);
  // Each frame is laid 12 pixels above the water's tile: its upper half the waves over the
  // surface, its lower half the top of the water.
  for (int f = 0; f < 2; ++f) {
    const double y0 = kTile * f;
    const Rgba water = {kWater[k].r, kWater[k].g, kWater[k].b, 150};
    t.rect(0, y0 + 12, kTile, 12, water);
    for (int i = 0; i < 5; ++i) {
      const double x = -1 + 6 * i + f * 3;
      t.circle(x, y0 + 12, 2.6, water);
      t.circle(x, y0 + 11.5, 1.2, {kCrest[k].r, kCrest[k].g, kCrest[k].b, 220});
    }
    t.rect(0, y0 + 12, kTile, 1, {kCrest[k].r, kCrest[k].g, kCrest[k].b, 200});
  }
  return t.take();
}

Painter strip(int set, int zoom) {
  const int z = std::clamp(zoom, 1, 4);
  Painter out(kTile * z, kTile * z * kTilesPerSet);
  for (int n = 1; n <= kTilesPerSet; ++n) tile(set, n, z).copyTo(out, 0, (n - 1) * kTile * z);
  return out;
}

}  // namespace pictures::tiles
