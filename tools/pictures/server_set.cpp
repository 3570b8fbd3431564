#include "tools/pictures/server_set.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "tools/pictures/catalog.h"
#include "tools/pictures/painter.h"
#include "tools/pictures/palette.h"

namespace pictures {

namespace {

constexpr int kTile = 24;

// Draws a logical w × h picture at the zoom: the callback gets the painter and the zoom.
SentPicture draw(int w, int h, int zoom, const std::function<void(Painter&, double)>& paint) {
  Painter out(w * zoom, h * zoom);
  paint(out, zoom);
  return {w, h, zoom, encode(out)};
}

SentPicture tileStrip(int zoom, int count) {
  return draw(kTile, kTile * count, zoom, [](Painter& p, double u) {
    const double t = kTile * u;
    // Earth under a band of grass.
    p.rect(0, 0, static_cast<int>(t), static_cast<int>(t), rgb(0x8A5A34));
    p.rect(0, 0, static_cast<int>(t), static_cast<int>(7 * u), rgb(0x4CAF50));
    p.rect(0, static_cast<int>(5 * u), static_cast<int>(t), static_cast<int>(2 * u), rgb(0x3E8E41));
    // Earth with pebbles.
    p.rect(0, static_cast<int>(t), static_cast<int>(t), static_cast<int>(t), rgb(0x8A5A34));
    for (const auto& [x, y] : {std::pair{5, 6}, {15, 4}, {10, 15}, {19, 18}})
      p.circle(x * u, t + y * u, 1.8 * u, rgb(0x6F4526));
    // Stone blocks.
    p.rect(0, static_cast<int>(2 * t), static_cast<int>(t), static_cast<int>(t), rgb(0x8D96A0));
    p.rect(0, static_cast<int>(2 * t + 11 * u), static_cast<int>(t), static_cast<int>(u),
           rgb(0x6C747D));
    p.rect(static_cast<int>(11 * u), static_cast<int>(2 * t), static_cast<int>(u),
           static_cast<int>(11 * u), rgb(0x6C747D));
    p.rect(static_cast<int>(5 * u), static_cast<int>(2 * t + 12 * u), static_cast<int>(u),
           static_cast<int>(12 * u), rgb(0x6C747D));
    // Planks.
    p.rect(0, static_cast<int>(3 * t), static_cast<int>(t), static_cast<int>(t), rgb(0xC08A4E));
    for (int row = 1; row < 3; ++row)
      p.rect(0, static_cast<int>(3 * t + row * 8 * u), static_cast<int>(t), static_cast<int>(u),
             rgb(0x8E6232));
  });
}

// How a figure is dressed: its colours and what tells it from the others at a glance.
struct Colours {
  Rgba hair, skin, shirt, trousers;
  enum class Hair { Short, Bun, Bald, Scarf, Crown, Long };
  Hair hairStyle = Hair::Short;
  bool beard = false;
  // Over the shirt: an apron, a sash across it, or a plate of armour; none when transparent.
  enum class Over { None, Apron, Sash, Plate };
  Over over = Over::None;
  Rgba overColour{0, 0, 0, 0};
};

SentPicture head(int zoom, int frame, const Colours& c) {
  using Hair = Colours::Hair;
  return draw(22, 22, zoom, [&](Painter& p, double u) {
    if (c.hairStyle == Hair::Long)  // falls behind the face to the shoulders
      p.roundRect(1.5 * u, 4 * u, 19 * u, 13 * u, 5 * u, c.hair);
    if (c.hairStyle == Hair::Bun) p.circle(4 * u, 5 * u, 3.6 * u, c.hair);
    p.circle(11 * u, 12 * u, 9 * u, c.skin);
    const auto cap = [&](double rise, Rgba colour) {
      p.fill(
          [&](double x, double y) {
            const double dx = x - 11 * u;
            const double dy = y - 12 * u;
            return dx * dx + dy * dy <= 10 * u * 10 * u &&
                   y < (10 - rise) * u + (x - 11 * u) * 0.15;
          },
          colour);
    };
    switch (c.hairStyle) {
      case Hair::Bald:  // a fringe over the ears only
        p.rect(static_cast<int>(2 * u), static_cast<int>(9 * u), static_cast<int>(3 * u),
               static_cast<int>(4 * u), c.hair);
        break;
      case Hair::Scarf:  // a cloth knotted at the back
        cap(-1, c.hair);
        p.polygon({{2 * u, 9 * u}, {0, 15 * u}, {4 * u, 13 * u}}, c.hair);
        p.rect(static_cast<int>(3 * u), static_cast<int>(8 * u), static_cast<int>(16 * u),
               static_cast<int>(u), palette::kWhite);
        break;
      case Hair::Crown:  // a short crop under a three-pointed crown
        cap(2, c.hair);
        p.polygon({{4 * u, 7 * u},
                   {4 * u, 0},
                   {7.5 * u, 3.5 * u},
                   {11 * u, 0},
                   {14.5 * u, 3.5 * u},
                   {18 * u, 0},
                   {18 * u, 7 * u}},
                  rgb(0xE8B923));
        p.circle(11 * u, 4.5 * u, 1.3 * u, rgb(0xC62828));
        break;
      default:
        cap(0, c.hair);
        break;
    }
    if (c.beard)
      p.fill(
          [&](double x, double y) {
            const double dx = x - 11 * u;
            const double dy = y - 13 * u;
            return dx * dx + dy * dy <= 9.5 * u * 9.5 * u && y > 16 * u;
          },
          c.hair);
    const double eyeX = (frame == 1 ? 16 : 14) * u;
    if (frame == 2)
      p.rect(static_cast<int>(eyeX - u), static_cast<int>(13 * u), static_cast<int>(3 * u),
             static_cast<int>(u), palette::kDarkBrown);
    else
      p.circle(eyeX, 13.5 * u, 1.3 * u, palette::kDarkBrown);
  });
}

SentPicture body(int zoom, int frame, const Colours& c) {
  using Over = Colours::Over;
  return draw(18, 16, zoom, [&](Painter& p, double u) {
    // The arm swings with the frame.
    const Point swing = heading(60 + 25 * (frame % 7));
    p.line({9 * u, 4 * u}, {(9 + 7 * swing.x) * u, (4 + 7 * swing.y) * u}, 3 * u, c.skin);
    p.roundRect(4 * u, 1 * u, 10 * u, 13 * u, 3 * u, c.shirt);
    switch (c.over) {
      case Over::Apron:
        p.roundRect(6 * u, 4 * u, 7 * u, 10 * u, 1.5 * u, c.overColour);
        p.rect(static_cast<int>(5 * u), static_cast<int>(4 * u), static_cast<int>(9 * u),
               static_cast<int>(u), c.overColour);
        break;
      case Over::Sash:
        p.line({5 * u, 2 * u}, {13 * u, 10 * u}, 2.5 * u, c.overColour);
        break;
      case Over::Plate:
        p.roundRect(5 * u, 2 * u, 8 * u, 8 * u, 2 * u, c.overColour);
        p.circle(9 * u, 6 * u, 1.5 * u, rgb(0xE8B923));
        break;
      case Over::None:
        break;
    }
    p.rect(static_cast<int>(4 * u), static_cast<int>(10 * u), static_cast<int>(10 * u),
           static_cast<int>(2 * u), palette::kDarkBrown);
  });
}

SentPicture legs(int zoom, int frame, const Colours& c) {
  return draw(16, 12, zoom, [&](Painter& p, double u) {
    const double stride = (frame % 7 - 3) * 1.2;
    p.line({7 * u, 1 * u}, {(7 - stride) * u, 10 * u}, 3.2 * u, c.trousers);
    p.line({9 * u, 1 * u}, {(9 + stride) * u, 10 * u}, 3.2 * u, c.trousers);
    p.roundRect((5 - stride) * u, 9.5 * u, 4 * u, 2.5 * u, u, palette::kDarkBrown);
    p.roundRect((7 + stride) * u, 9.5 * u, 4 * u, 2.5 * u, u, palette::kDarkBrown);
  });
}

Figure figure(ServerSet& set, int firstId, const Colours& c) {
  Figure f;
  int id = firstId;
  const auto add = [&](std::vector<Figure::Piece>& part, int frames,
                       SentPicture (*make)(int, int, const Colours&)) {
    for (int frame = 0; frame < frames; ++frame) {
      set.smallImages[id] = make(set.zoom, frame, c);
      part.push_back({id++, 0, 0});
    }
  };
  add(f.head, 3, head);
  add(f.body, 17, body);
  add(f.legs, 14, legs);
  return f;
}

// Item icons: each kind a shape and colour of its own, drawn to be told apart on the light
// slots of the bag and the shop.
void shirtIcon(Painter& p, double u) {
  const Rgba cloth = rgb(0x2F7FD1);
  p.polygon({{6 * u, 3 * u},
             {14 * u, 3 * u},
             {19 * u, 7 * u},
             {16.5 * u, 10 * u},
             {15 * u, 9 * u},
             {15 * u, 18 * u},
             {5 * u, 18 * u},
             {5 * u, 9 * u},
             {3.5 * u, 10 * u},
             {1 * u, 7 * u}},
            rgb(0x1B4F86));
  p.polygon({{6.5 * u, 4 * u},
             {13.5 * u, 4 * u},
             {17.6 * u, 7.2 * u},
             {16.4 * u, 8.6 * u},
             {14 * u, 7 * u},
             {14 * u, 17 * u},
             {6 * u, 17 * u},
             {6 * u, 7 * u},
             {3.6 * u, 8.6 * u},
             {2.4 * u, 7.2 * u}},
            cloth);
  p.polygon({{8 * u, 4 * u}, {12 * u, 4 * u}, {10 * u, 7 * u}}, palette::kWhite);
}

void trousersIcon(Painter& p, double u) {
  const Rgba dark = rgb(0x2A2D40);
  p.polygon({{4 * u, 2 * u},
             {16 * u, 2 * u},
             {17 * u, 18 * u},
             {11.5 * u, 18 * u},
             {10 * u, 8 * u},
             {8.5 * u, 18 * u},
             {3 * u, 18 * u}},
            dark);
  p.polygon({{5 * u, 5 * u},
             {15 * u, 5 * u},
             {16 * u, 17 * u},
             {12.4 * u, 17 * u},
             {10 * u, 6.5 * u},
             {7.6 * u, 17 * u},
             {4 * u, 17 * u}},
            rgb(0x6A6F94));
  p.rect(static_cast<int>(4 * u), static_cast<int>(3 * u), static_cast<int>(12 * u),
         static_cast<int>(2 * u), rgb(0x8A5A34));
  p.rect(static_cast<int>(9 * u), static_cast<int>(3 * u), static_cast<int>(2 * u),
         static_cast<int>(2 * u), rgb(0xE8B923));
}

void letterIcon(Painter& p, double u) {
  p.roundRect(1 * u, 4 * u, 18 * u, 13 * u, 1.5 * u, rgb(0x8A5A34));
  p.roundRect(2 * u, 5 * u, 16 * u, 11 * u, 1 * u, rgb(0xFFF3D6));
  p.line({2.5 * u, 5.5 * u}, {10 * u, 11 * u}, 1.2 * u, rgb(0x8A5A34));
  p.line({17.5 * u, 5.5 * u}, {10 * u, 11 * u}, 1.2 * u, rgb(0x8A5A34));
  p.circle(10 * u, 11 * u, 2.4 * u, rgb(0xC62828));
}

void beanIcon(Painter& p, double u) {
  p.roundRect(3 * u, 5 * u, 14 * u, 11 * u, 5.5 * u, rgb(0x2E6B22));
  p.roundRect(4 * u, 6 * u, 12 * u, 9 * u, 4.5 * u, rgb(0x5DB04A));
  p.circle(8 * u, 9 * u, 1.6 * u, rgb(0xB8E6A6));
}

void tonicIcon(Painter& p, double u) {
  // A round flask of a violet draught, corked.
  p.rect(static_cast<int>(8 * u), static_cast<int>(1 * u), static_cast<int>(4 * u),
         static_cast<int>(3 * u), rgb(0xA0703C));
  p.rect(static_cast<int>(7.5 * u), static_cast<int>(4 * u), static_cast<int>(5 * u),
         static_cast<int>(4 * u), rgb(0xCFE3EA));
  p.circle(10 * u, 12.5 * u, 6.5 * u, rgb(0x4A2470));
  p.circle(10 * u, 12.5 * u, 5.5 * u, rgb(0x9C5BD6));
  p.circle(8 * u, 10.5 * u, 1.6 * u, rgb(0xE7D3FA));
}

void gemIcon(Painter& p, double u) {
  p.polygon({{10 * u, 2 * u}, {17 * u, 8 * u}, {10 * u, 18 * u}, {3 * u, 8 * u}}, rgb(0x2F7FD1));
  p.polygon({{10 * u, 4 * u}, {14 * u, 8 * u}, {10 * u, 9 * u}, {6 * u, 8 * u}}, rgb(0x9CCBF5));
}

void keyIcon(Painter& p, double u) {
  p.circle(6 * u, 10 * u, 4 * u, rgb(0xD9A62E));
  p.circle(6 * u, 10 * u, 1.6 * u, palette::kWhite);
  p.rect(static_cast<int>(9 * u), static_cast<int>(9 * u), static_cast<int>(9 * u),
         static_cast<int>(2.5 * u), rgb(0xD9A62E));
  p.rect(static_cast<int>(15 * u), static_cast<int>(11 * u), static_cast<int>(2 * u),
         static_cast<int>(3 * u), rgb(0xD9A62E));
}

// A skill's icon: a framed tile, its mark drawn on a dark ground as a hot bar shows it.
void waveSkillIcon(Painter& p, double u) {
  p.roundRect(0, 0, 20 * u, 20 * u, 3 * u, rgb(0x0F2A4A));
  p.roundRect(1 * u, 1 * u, 18 * u, 18 * u, 2.5 * u, rgb(0x1B5E9E));
  // Two crests breaking to the right, over a deep band.
  for (const double y : {7.0, 12.5}) {
    p.arc(7 * u, (y + 3) * u, 2.5 * u, 4.2 * u, 180, 330, rgb(0x9FE7FF));
    p.arc(14 * u, (y + 3) * u, 2.5 * u, 4.2 * u, 180, 330, rgb(0x9FE7FF));
  }
  p.rect(static_cast<int>(2 * u), static_cast<int>(16 * u), static_cast<int>(16 * u),
         static_cast<int>(2 * u), rgb(0x6FD3FF));
}

// The base points' icons: one mark each on a warm tile.
void statTile(Painter& p, double u) {
  p.roundRect(0, 0, 20 * u, 20 * u, 3 * u, rgb(0x3C1400));
  p.roundRect(1 * u, 1 * u, 18 * u, 18 * u, 2.5 * u, rgb(0x7A4A26));
}

void hpIcon(Painter& p, double u) {
  statTile(p, u);
  p.circle(7 * u, 8 * u, 3.6 * u, rgb(0xE53935));
  p.circle(13 * u, 8 * u, 3.6 * u, rgb(0xE53935));
  p.polygon({{3.6 * u, 9.2 * u}, {16.4 * u, 9.2 * u}, {10 * u, 16.5 * u}}, rgb(0xE53935));
  p.circle(6.5 * u, 7 * u, 1.2 * u, rgb(0xFFCDD2));
}

void kiIcon(Painter& p, double u) {
  statTile(p, u);
  p.polygon({{10 * u, 2.5 * u}, {15 * u, 11 * u}, {5 * u, 11 * u}}, rgb(0x42A5F5));
  p.circle(10 * u, 12 * u, 5 * u, rgb(0x42A5F5));
  p.circle(10 * u, 12.5 * u, 2.4 * u, rgb(0xBBDEFB));
}

void damageIcon(Painter& p, double u) {
  statTile(p, u);
  // A blade from the lower left to the upper right, its guard and hilt.
  p.line({6 * u, 14 * u}, {16 * u, 4 * u}, 2.6 * u, rgb(0xE0E0E0));
  p.line({3.5 * u, 11.5 * u}, {8.5 * u, 16.5 * u}, 2 * u, rgb(0xE8B923));
  p.line({3 * u, 17 * u}, {5.5 * u, 14.5 * u}, 2.2 * u, rgb(0x8A5A34));
}

void armorIcon(Painter& p, double u) {
  statTile(p, u);
  p.polygon({{4 * u, 4 * u}, {16 * u, 4 * u}, {15 * u, 12 * u}, {10 * u, 17 * u}, {5 * u, 12 * u}},
            rgb(0x90A4AE));
  p.polygon({{10 * u, 4 * u}, {16 * u, 4 * u}, {15 * u, 12 * u}, {10 * u, 17 * u}}, rgb(0x607D8B));
  p.rect(static_cast<int>(9 * u), static_cast<int>(6 * u), static_cast<int>(2 * u),
         static_cast<int>(8 * u), rgb(0xE8B923));
}

void criticalIcon(Painter& p, double u) {
  statTile(p, u);
  std::vector<Point> star;
  for (int k = 0; k < 16; ++k) {
    const Point d = heading(-90 + 22.5 * k);
    const double r = (k % 2 == 0 ? 8.0 : 3.4) * u;
    star.push_back({10 * u + r * d.x, 10 * u + r * d.y});
  }
  p.polygon(star, rgb(0xFFD54A));
  p.circle(10 * u, 10 * u, 2 * u, palette::kWhite);
}

// One picture of a focus mark: six arrows on a ring seen from above at a slant (half as tall as
// wide), their tips that far from the centre, each pointing at it, dark-edged to stand out on
// grass and earth alike.
constexpr int kMarkWidth = 56;
constexpr int kMarkHeight = 32;
SentPicture focusMark(int zoom, double reach, Rgba fill, Rgba edge) {
  return draw(kMarkWidth, kMarkHeight, zoom, [&](Painter& p, double u) {
    const double cx = kMarkWidth / 2.0;
    const double cy = kMarkHeight / 2.0;
    for (int k = 0; k < 6; ++k) {
      const Point d = heading(60.0 * k);
      const Point side{-d.y, d.x};
      // An arrow along d, its tip at reach, then squashed onto the ground's slant.
      const auto at = [&](double along, double across) {
        return Point{(cx + d.x * along + side.x * across) * u,
                     (cy + (d.y * along + side.y * across) * 0.5) * u};
      };
      p.polygon({at(reach - 1.5, 0), at(reach + 8.5, -5.5), at(reach + 8.5, 5.5)}, edge);
      p.polygon({at(reach, 0), at(reach + 7.5, -4), at(reach + 7.5, 4)}, fill);
    }
  });
}

SentPicture icon(int zoom, void (*paint)(Painter&, double)) { return draw(20, 20, zoom, paint); }

Animation monster(int zoom) {
  Animation a;
  // Body 28 x 22 at (0, 0), an eye 8 x 8 at (28, 0), two poses of the feet 24 x 6 below.
  a.regions = {{0, 0, 0, 28, 22}, {1, 28, 0, 8, 8}, {2, 0, 22, 24, 6}, {3, 0, 28, 24, 6}};
  a.sheet = draw(36, 34, zoom, [](Painter& p, double u) {
    p.roundRect(1 * u, 2 * u, 26 * u, 20 * u, 9 * u, rgb(0x8E5AC8));
    p.roundRect(5 * u, 12 * u, 18 * u, 8 * u, 4 * u, rgb(0xB48AE0));
    p.circle(32 * u, 4 * u, 3.8 * u, palette::kWhite);
    p.circle(33 * u, 4.5 * u, 1.8 * u, palette::kDarkBrown);
    for (int pose = 0; pose < 2; ++pose) {
      const double y = (22 + 6 * pose) * u;
      const double spread = pose == 0 ? 0 : 2;
      p.roundRect((2 - spread) * u, y + u, 8 * u, 4 * u, 2 * u, rgb(0x5E3A8A));
      p.roundRect((14 + spread) * u, y + u, 8 * u, 4 * u, 2 * u, rgb(0x5E3A8A));
    }
  });
  // The point is the monster's feet, in the middle.
  a.frames = {{{-14, -28, 0}, {-2, -24, 1}, {-12, -6, 2}},
              {{-14, -30, 0}, {-2, -26, 1}, {-12, -6, 3}}};
  a.sequence = {0, 0, 0, 1, 1, 1};
  return a;
}

Animation bigMonster(int zoom) {
  Animation a;
  // Head 40 x 32, body 64 x 44, a leg 16 x 24 and the same leg stepping, side by side.
  a.regions = {{0, 0, 0, 40, 32}, {1, 40, 0, 64, 44}, {2, 0, 44, 16, 24}, {3, 16, 44, 16, 24}};
  a.sheet = draw(104, 68, zoom, [](Painter& p, double u) {
    const Rgba hide = rgb(0x3E6B2E);
    const Rgba dark = rgb(0x23401A);
    const Rgba belly = rgb(0xA8C878);
    // The head: horns, a brow and a toothy jaw.
    p.polygon({{6 * u, 12 * u}, {2 * u, 0}, {13 * u, 9 * u}}, rgb(0xF0E6C3));
    p.polygon({{34 * u, 12 * u}, {38 * u, 0}, {27 * u, 9 * u}}, rgb(0xF0E6C3));
    p.roundRect(4 * u, 6 * u, 32 * u, 26 * u, 10 * u, dark);
    p.roundRect(6 * u, 8 * u, 28 * u, 22 * u, 8.5 * u, hide);
    p.circle(14 * u, 16 * u, 3.4 * u, rgb(0xFFE27A));
    p.circle(26 * u, 16 * u, 3.4 * u, rgb(0xFFE27A));
    p.circle(14.5 * u, 16.5 * u, 1.5 * u, palette::kDarkBrown);
    p.circle(26.5 * u, 16.5 * u, 1.5 * u, palette::kDarkBrown);
    p.rect(static_cast<int>(9 * u), static_cast<int>(11 * u), static_cast<int>(22 * u),
           static_cast<int>(2 * u), dark);
    p.roundRect(11 * u, 22 * u, 18 * u, 6 * u, 2 * u, rgb(0x5A1E12));
    for (int k = 0; k < 4; ++k)
      p.polygon({{(12.5 + 4.5 * k) * u, 22 * u},
                 {(16 + 4.5 * k) * u, 22 * u},
                 {(14.25 + 4.5 * k) * u, 25.5 * u}},
                palette::kWhite);
    // The body, its belly and arms.
    p.roundRect(40 * u, 0, 64 * u, 44 * u, 16 * u, dark);
    p.roundRect(42 * u, 2 * u, 60 * u, 40 * u, 14 * u, hide);
    p.roundRect(56 * u, 10 * u, 32 * u, 28 * u, 12 * u, belly);
    p.line({46 * u, 12 * u}, {41.5 * u, 34 * u}, 6 * u, dark);
    p.line({98 * u, 12 * u}, {102.5 * u, 34 * u}, 6 * u, dark);
    // A leg standing and a leg stepping.
    for (int pose = 0; pose < 2; ++pose) {
      const double x = 16.0 * pose;
      const double lean = pose == 0 ? 0 : 3;
      p.polygon({{(x + 3) * u, 44 * u},
                 {(x + 13) * u, 44 * u},
                 {(x + 13 + lean) * u, 62 * u},
                 {(x + 3 + lean) * u, 62 * u}},
                dark);
      p.polygon({{(x + 4.5) * u, 44 * u},
                 {(x + 11.5) * u, 44 * u},
                 {(x + 11.5 + lean) * u, 61 * u},
                 {(x + 4.5 + lean) * u, 61 * u}},
                hide);
      p.roundRect((x + lean) * u, 60 * u, 16 * u, 8 * u, 3 * u, dark);
    }
  });
  // The point is between the feet: legs under the body, the head on top of it.
  a.frames = {{{-28, -24, 2}, {12, -24, 2}, {-32, -62, 1}, {-20, -88, 0}},
              {{-28, -24, 3}, {12, -24, 2}, {-32, -64, 1}, {-20, -90, 0}}};
  a.sequence = {0, 0, 0, 1, 1, 1};
  return a;
}

// Three sizes of one mark, one below the other, played small to large.
Animation growing(
    int zoom, const std::vector<int>& sizes,
    const std::function<void(Painter&, double u, double cx, double cy, double r)>& mark) {
  Animation a;
  int y = 0;
  int widest = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    a.regions.push_back({static_cast<int>(i), 0, y, sizes[i], sizes[i]});
    a.frames.push_back({{-sizes[i] / 2, -sizes[i] / 2, static_cast<int>(i)}});
    a.sequence.push_back(static_cast<int>(i));
    y += sizes[i];
    widest = std::max(widest, sizes[i]);
  }
  a.sheet = draw(widest, y, zoom, [&](Painter& p, double u) {
    for (const auto& r : a.regions)
      mark(p, u, (r.x + r.w / 2.0) * u, (r.y + r.h / 2.0) * u, r.w / 2.0 * u);
  });
  return a;
}

}  // namespace

ServerSet makeServerSet(int zoom) {
  ServerSet set;
  set.zoom = std::clamp(zoom, 1, 4);
  set.tileCount = 4;
  set.tiles = tileStrip(set.zoom, set.tileCount);
  using Hair = Colours::Hair;
  using Over = Colours::Over;
  set.player = figure(set, 1000, {rgb(0x3C2A1E), rgb(0xF2C9A0), rgb(0x2F7FD1), rgb(0x4A4E69)});
  // The keeper: an old woman, grey hair in a bun.
  set.npc =
      figure(set, 1100, {rgb(0xD8D8D8), rgb(0xE8B98E), rgb(0x7A4FB0), rgb(0x6B4423), Hair::Bun});
  const std::pair<const char*, Colours> people[] = {
      // The draper: long black hair, a red dress with a pale sash of her own cloth.
      {"draper",
       {rgb(0x1E1410), rgb(0xF0C7A2), rgb(0xC4304F), rgb(0xF0E6C3), Hair::Long, false, Over::Sash,
        rgb(0xFFE5C7)}},
      // The smith: bald and bearded, a leather apron over a grey shirt.
      {"smith",
       {rgb(0x2B1A10), rgb(0xC68A5E), rgb(0x7D8791), rgb(0x1C1C1C), Hair::Bald, true, Over::Apron,
        rgb(0x6B4423)}},
      // The wheel's keeper: a yellow scarf, a green blouse with an orange sash.
      {"wheelKeeper",
       {rgb(0xF2C230), rgb(0xF2C9A0), rgb(0x2E9E5B), rgb(0x1565C0), Hair::Scarf, false, Over::Sash,
        rgb(0xE84F00)}},
      // The crystal smith: white-haired and bearded, a teal shirt under a pale apron.
      {"crystalSmith",
       {rgb(0xB8C4CE), rgb(0xE0A97C), rgb(0x1F8A8A), rgb(0x607D8B), Hair::Short, true, Over::Apron,
        rgb(0xCFE3EA)}},
      // The visitor: a traveller with long auburn hair, an orange tunic under a satchel's strap.
      {"visitor",
       {rgb(0xA0462A), rgb(0xF2C9A0), rgb(0xEF8A00), rgb(0x283593), Hair::Long, false, Over::Sash,
        rgb(0x5D4037)}},
      // The boss: a king of grey stone, crowned, in dark red under a plate of armour.
      {"boss",
       {rgb(0x3A3F45), rgb(0x9AA3AD), rgb(0x8E1B1B), rgb(0xB0B8C0), Hair::Crown, false, Over::Plate,
        rgb(0x5C6670)}},
  };
  int firstId = 1200;
  for (const auto& [name, colours] : people) {
    set.people[name] = figure(set, firstId, colours);
    firstId += 100;
  }
  const std::pair<const char*, void (*)(Painter&, double)> items[] = {
      {"shirt", shirtIcon}, {"trousers", trousersIcon}, {"letter", letterIcon}, {"bean", beanIcon},
      {"tonic", tonicIcon}, {"gem", gemIcon},           {"key", keyIcon}};
  // Icons drawn from firstId on, each named in its list.
  const auto addIcons = [&set](const auto& icons, int firstId, std::map<std::string, int>& names) {
    for (const auto& [name, paint] : icons) {
      set.smallImages[firstId] = icon(set.zoom, paint);
      names[name] = firstId++;
    }
  };
  addIcons(items, 1800, set.itemIcons);
  set.smallImages[1900] = icon(set.zoom, waveSkillIcon);
  set.skillIcons["wave"] = 1900;
  const std::pair<const char*, void (*)(Painter&, double)> stats[] = {{"hp", hpIcon},
                                                                      {"ki", kiIcon},
                                                                      {"damage", damageIcon},
                                                                      {"armor", armorIcon},
                                                                      {"critical", criticalIcon}};
  addIcons(stats, 1910, set.statIcons);
  int id = 1950;
  const std::tuple<const char*, Rgba, Rgba> marks[] = {{"foe", rgb(0xFF5A1F), rgb(0x4A0E00)},
                                                       {"other", rgb(0xC6F03A), rgb(0x243300)}};
  for (const auto& [name, fill, edge] : marks)
    for (const double reach : {18.0, 13.0, 8.0}) {
      set.smallImages[id] = focusMark(set.zoom, reach, fill, edge);
      set.focusMarks[name].push_back(id++);
    }
  set.monster = monster(set.zoom);
  set.bigMonster = bigMonster(set.zoom);
  set.effects.push_back(
      growing(set.zoom, {8, 12, 16}, [](Painter& p, double, double cx, double cy, double r) {
        // A four-pointed spark.
        p.polygon({{cx, cy - r},
                   {cx + r * 0.3, cy - r * 0.3},
                   {cx + r, cy},
                   {cx + r * 0.3, cy + r * 0.3},
                   {cx, cy + r},
                   {cx - r * 0.3, cy + r * 0.3},
                   {cx - r, cy},
                   {cx - r * 0.3, cy - r * 0.3}},
                  rgb(0xFFD54A));
        p.circle(cx, cy, r * 0.25, palette::kWhite);
      }));
  set.effects.push_back(
      growing(set.zoom, {12, 18, 24}, [](Painter& p, double u, double cx, double cy, double r) {
        // A ring that widens.
        p.arc(cx, cy, r - 2 * u, r - 0.5 * u, 0, 360, rgb(0x6FD3FF, 220));
      }));
  return set;
}

}  // namespace pictures
