#include "tools/pictures/server_set.h"

#include <algorithm>
#include <functional>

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

struct Colours {
  Rgba hair, skin, shirt, trousers;
};

SentPicture head(int zoom, int frame, const Colours& c) {
  return draw(22, 22, zoom, [&](Painter& p, double u) {
    p.circle(11 * u, 12 * u, 9 * u, c.skin);
    p.fill(
        [&](double x, double y) {
          const double dx = x - 11 * u;
          const double dy = y - 12 * u;
          return dx * dx + dy * dy <= 10 * u * 10 * u && y < 10 * u + (x - 11 * u) * 0.15;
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
  return draw(18, 16, zoom, [&](Painter& p, double u) {
    // The arm swings with the frame.
    const Point swing = heading(60 + 25 * (frame % 7));
    p.line({9 * u, 4 * u}, {(9 + 7 * swing.x) * u, (4 + 7 * swing.y) * u}, 3 * u, c.skin);
    p.roundRect(4 * u, 1 * u, 10 * u, 13 * u, 3 * u, c.shirt);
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

SentPicture icon(int zoom, int kind) {
  return draw(20, 20, zoom, [&](Painter& p, double u) {
    switch (kind) {
      case 0:  // a bean
        p.roundRect(4 * u, 6 * u, 12 * u, 9 * u, 4.5 * u, rgb(0x5DB04A));
        p.circle(8 * u, 9 * u, 1.6 * u, rgb(0xB8E6A6));
        break;
      case 1:  // a gem
        p.polygon({{10 * u, 2 * u}, {17 * u, 8 * u}, {10 * u, 18 * u}, {3 * u, 8 * u}},
                  rgb(0x2F7FD1));
        p.polygon({{10 * u, 4 * u}, {14 * u, 8 * u}, {10 * u, 9 * u}, {6 * u, 8 * u}},
                  rgb(0x9CCBF5));
        break;
      default:  // a key
        p.circle(6 * u, 10 * u, 4 * u, rgb(0xD9A62E));
        p.circle(6 * u, 10 * u, 1.6 * u, palette::kWhite);
        p.rect(static_cast<int>(9 * u), static_cast<int>(9 * u), static_cast<int>(9 * u),
               static_cast<int>(2.5 * u), rgb(0xD9A62E));
        p.rect(static_cast<int>(15 * u), static_cast<int>(11 * u), static_cast<int>(2 * u),
               static_cast<int>(3 * u), rgb(0xD9A62E));
        break;
    }
  });
}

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
  set.player = figure(set, 1000, {rgb(0x3C2A1E), rgb(0xF2C9A0), rgb(0x2F7FD1), rgb(0x4A4E69)});
  set.npc = figure(set, 1100, {rgb(0xD8D8D8), rgb(0xE8B98E), rgb(0x7A4FB0), rgb(0x6B4423)});
  for (int kind = 0; kind < 3; ++kind) {
    set.smallImages[1200 + kind] = icon(set.zoom, kind);
    set.itemIcons.push_back(1200 + kind);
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
