#include "tools/pictures/panel_art.h"

#include <cstdint>
#include <vector>

#include "tools/pictures/palette.h"
#include "tools/pictures/sketch.h"

namespace pictures::panel {

namespace p = palette;

namespace {

// The heads-up pictures' reds and golds, so that the marks sit beside the coin and the gem.
constexpr Rgba kRed = rgb(0xD42A1E);
constexpr Rgba kRedDark = rgb(0x7A140C);
constexpr Rgba kRedLight = rgb(0xF26B5E);
constexpr Rgba kGold = rgb(0xE8A317);
constexpr Rgba kGoldLight = rgb(0xF5CE6B);
constexpr Rgba kGoldDark = rgb(0x9A6A0C);
constexpr Rgba kGreen = rgb(0x3FB24E);
constexpr Rgba kGreenDark = rgb(0x1B5E24);

// A five-pointed star, its first point up.
std::vector<Point> starPoints(double cx, double cy, double outer, double inner) {
  std::vector<Point> out;
  for (int k = 0; k < 10; ++k) {
    const Point d = heading(-90 + 36 * k);
    const double r = k % 2 == 0 ? outer : inner;
    out.push_back({cx + r * d.x, cy + r * d.y});
  }
  return out;
}

// A small deterministic sequence for scattering the land's marks.
struct Scatter {
  std::uint32_t state;
  double next(double below) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>((state >> 8) % 10000u) / 10000.0 * below;
  }
};

double distance2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The distance squared from the point to the segment a .. b.
double segment2(Point q, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / length2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return distance2(q, {a.x + t * dx, a.y + t * dy});
}

struct Pond {
  double x, y, r;
};
struct River {
  std::vector<Point> course;
  double width;
};

enum class Marks { Trees, Dunes, Peaks };

struct Region {
  Rgba land, patch, shore, water, deep, path, pathEdge, clearing;
  Marks marks;
  std::vector<Pond> ponds;  // lakes and, mostly off the picture, the sea
  std::vector<River> rivers;
  // Where the panel marks the region's maps (its region table); the paths run between them.
  std::vector<Point> places;
};

const Region& region(int n) {
  static const Region kRegions[3] = {
      // Green lowlands: the sea in the south-west, a lake and a river from the north-east.
      {rgb(0x7DB65A),
       rgb(0x6AA64C),
       rgb(0xE3D39A),
       rgb(0x4D9FDB),
       rgb(0x3A84C4),
       rgb(0xD9BC7E),
       rgb(0x9C7A48),
       rgb(0x9CCB74),
       Marks::Trees,
       {{-6, 232, 48}, {40, 246, 36}, {-22, 178, 30}, {60, 150, 14}, {48, 160, 11}},
       {{{{250, 62}, {214, 74}, {196, 110}, {200, 140}, {186, 176}, {196, 220}}, 5}},
       {{39, 28},
        {42, 60},
        {105, 48},
        {93, 96},
        {61, 88},
        {93, 131},
        {142, 136},
        {165, 95},
        {210, 32},
        {100, 200},
        {165, 189},
        {220, 167},
        {233, 120},
        {10, 110},
        {125, 20}}},
      // Dry uplands: an oasis lake, a bay in the south-east and a stream that ends in a spring.
      {rgb(0xD8BE7E),
       rgb(0xC8AA66),
       rgb(0xEEDFAE),
       rgb(0x48A8C8),
       rgb(0x3A8DB0),
       rgb(0x9C7A48),
       rgb(0x6E5430),
       rgb(0xE6D29A),
       Marks::Dunes,
       {{88, 186, 16},
        {104, 178, 12},
        {76, 196, 9},
        {268, 236, 40},
        {250, 222, 20},
        {119, 30, 5.5}},
       {{{{0, 160}, {30, 170}, {62, 186}, {78, 190}}, 3.5}, {{{122, 0}, {120, 27}}, 3}},
       {{55, 136},
        {30, 84},
        {93, 69},
        {80, 34},
        {24, 25},
        {149, 42},
        {219, 32},
        {220, 110},
        {233, 192},
        {170, 70},
        {148, 106},
        {195, 156},
        {148, 210},
        {10, 57}}},
      // Cold highlands: the sea in the south-west, a mountain lake and peaks between the maps.
      {rgb(0x8FB39A),
       rgb(0x7DA389),
       rgb(0xD6D9C8),
       rgb(0x4A8CC4),
       rgb(0x3671A8),
       rgb(0xD8C9A8),
       rgb(0x8A7656),
       rgb(0xB2CDB8),
       Marks::Peaks,
       {{-10, 226, 34}, {22, 240, 22}, {190, 60, 13}, {202, 52, 10}},
       {{{{196, 64}, {186, 92}, {196, 120}, {222, 132}, {250, 128}}, 4}},
       {{90, 10},
        {95, 43},
        {144, 20},
        {234, 36},
        {231, 69},
        {122, 87},
        {176, 112},
        {158, 167},
        {205, 160},
        {54, 151},
        {105, 173},
        {159, 207},
        {231, 194},
        {27, 29}}},
  };
  return kRegions[n < 0 ? 0 : n > 2 ? 2 : n];
}

// The water of a region, widened by `grow` logical pixels (the shore around it).
Painter::Shape waterShape(const Region& r, double grow) {
  return [&r, grow](double x, double y) {
    const Point q{x, y};
    for (const Pond& w : r.ponds)
      if (distance2(q, {w.x, w.y}) <= (w.r + grow) * (w.r + grow)) return true;
    for (const River& v : r.rivers)
      for (std::size_t i = 1; i < v.course.size(); ++i) {
        const double half = v.width / 2 + grow;
        if (segment2(q, v.course[i - 1], v.course[i]) <= half * half) return true;
      }
    return false;
  };
}

// Each map joined to the nearest of those before it, so that every map is reached.
std::vector<std::pair<Point, Point>> paths(const Region& r) {
  std::vector<std::pair<Point, Point>> out;
  for (std::size_t i = 1; i < r.places.size(); ++i) {
    std::size_t nearest = 0;
    for (std::size_t j = 1; j < i; ++j)
      if (distance2(r.places[i], r.places[j]) < distance2(r.places[i], r.places[nearest]))
        nearest = j;
    out.emplace_back(r.places[nearest], r.places[i]);
  }
  return out;
}

// Whether a mark of the land at q would crowd a map, a path or the water.
bool crowded(const Region& r, Point q, double room) {
  for (const Point& place : r.places)
    if (distance2(q, place) < (room + 6) * (room + 6)) return true;
  for (const auto& [a, b] : paths(r))
    if (segment2(q, a, b) < (room + 2) * (room + 2)) return true;
  return waterShape(r, room + 2)(q.x, q.y);
}

void landMarks(Sketch& s, const Region& r, int region) {
  Scatter scatter{static_cast<std::uint32_t>(77 + 31 * region)};
  const bool peaks = r.marks == Marks::Peaks;
  const int count = peaks ? 44 : 70;
  for (int i = 0; i < count; ++i) {
    // Peaks rise above their foot: keep their tops on the picture.
    const double top = peaks ? 16 : 6;
    const Point q{6 + scatter.next(238), top + scatter.next(214 - top)};
    const double size = 3 + scatter.next(3);
    if (crowded(r, q, size + 2)) continue;
    switch (r.marks) {
      case Marks::Trees:
        // A clump of three crowns over their shadow.
        s.circle(q.x + 0.8, q.y + 1.2, size, rgb(0x3E6E2C, 140));
        s.circle(q.x - size * 0.5, q.y, size * 0.7, rgb(0x3F7F34));
        s.circle(q.x + size * 0.5, q.y + 0.3, size * 0.7, rgb(0x3F7F34));
        s.circle(q.x, q.y - size * 0.45, size * 0.75, rgb(0x4F9440));
        s.circle(q.x - size * 0.2, q.y - size * 0.6, size * 0.3, rgb(0x78B860));
        break;
      case Marks::Dunes:
        // A dune's lit crest over its shaded side, or a rock.
        if (i % 4 == 0) {
          s.ellipse(q.x, q.y, size * 0.8, size * 0.6, rgb(0x8E7250));
          s.ellipse(q.x - 0.5, q.y - 0.6, size * 0.5, size * 0.35, rgb(0xB09270));
        } else {
          s.fillHalf(q.x, q.y, size * 1.6, size * 0.7, r.patch);
          s.arc(q.x, q.y + size * 0.2, size * 1.2, size * 1.5, 200, 340, rgb(0xE8D49C));
        }
        break;
      case Marks::Peaks: {
        // A peak with its shaded flank and a cap of snow.
        const double h = size * 2.2;
        const double w = size * 1.8;
        s.polygon({{q.x, q.y - h}, {q.x + w, q.y + 2}, {q.x - w, q.y + 2}}, rgb(0x8D949B));
        s.polygon({{q.x, q.y - h}, {q.x + w, q.y + 2}, {q.x + w * 0.2, q.y + 2}}, rgb(0x6F767E));
        s.polygon({{q.x, q.y - h},
                   {q.x + w * 0.38, q.y - h * 0.6},
                   {q.x + w * 0.1, q.y - h * 0.68},
                   {q.x - w * 0.1, q.y - h * 0.55},
                   {q.x - w * 0.38, q.y - h * 0.6}},
                  rgb(0xF2F5F7));
        break;
      }
    }
  }
}

}  // namespace

Painter closeButton() {
  Sketch s(20, 20);
  s.circle(10, 10, 9.6, kRedDark);
  s.circle(10, 10, 8.2, kRed);
  // The light from above, on the upper half.
  s.ellipse(10, 6.6, 5.6, 3.4, rgb(0xF26B5E, 150));
  s.line({6.6, 6.6}, {13.4, 13.4}, 2.6, p::kWhite);
  s.line({13.4, 6.6}, {6.6, 13.4}, 2.6, p::kWhite);
  return s.take();
}

Painter compareArrow(bool up) {
  Sketch s(7, 9);
  const Rgba edge = up ? kGreenDark : kRedDark;
  const Rgba fill = up ? kGreen : kRed;
  // Drawn pointing up; the down arrow is the same turned over.
  s.polygon({{3.5, 0.2}, {6.9, 4.7}, {4.8, 4.7}, {4.8, 8.8}, {2.2, 8.8}, {2.2, 4.7}, {0.1, 4.7}},
            edge);
  s.polygon({{3.5, 1.5}, {5.5, 4.0}, {4.0, 4.0}, {4.0, 8.0}, {3.0, 8.0}, {3.0, 4.0}, {1.5, 4.0}},
            fill);
  s.line({3.5, 2.2}, {3.5, 7.4}, 0.5, up ? rgb(0x9BE3A2) : kRedLight);
  Painter out = s.take();
  return up ? out : out.flipped();
}

Painter star(int look) {
  struct Colours {
    Rgba edge, fill, light;
  };
  static constexpr Colours kLooks[] = {
      {kGoldDark, rgb(0xF7C21B), rgb(0xFFE68A)},      // earned
      {rgb(0x55524C), rgb(0x9A968E), rgb(0xB4B0A8)},  // an empty slot
      {rgb(0x5A1C7A), rgb(0xC455F0), rgb(0xEAB4FF)},  // beyond the seventh
  };
  const Colours& c = kLooks[look < 0 ? 0 : look > 2 ? 2 : look];
  Sketch s(9, 9);
  s.polygon(starPoints(4.5, 4.9, 4.6, 2.1), c.edge);
  s.polygon(starPoints(4.5, 4.9, 3.3, 1.5), c.fill);
  s.polygon(starPoints(4.1, 4.4, 1.3, 0.6), c.light);
  return s.take();
}

Painter goldBar() {
  // An ingot seen from above and in front: its top face lit, its front in the gold itself.
  Sketch s(14, 10);
  s.polygon({{3.8, 0.5}, {10.2, 0.5}, {13.7, 9.5}, {0.3, 9.5}}, kGoldDark);
  s.polygon({{3, 4.4}, {11, 4.4}, {12.6, 8.6}, {1.4, 8.6}}, kGold);
  s.polygon({{4.5, 1.3}, {9.5, 1.3}, {10.5, 3.7}, {3.5, 3.7}}, kGoldLight);
  s.line({3.6, 5.6}, {6.4, 5.6}, 0.7, kGoldLight);
  return s.take();
}

Painter newBadge() {
  Sketch s(20, 10);
  s.round(0, 0.5, 20, 9, 3, kRedDark);
  s.round(1, 1.5, 18, 7, 2.2, kRed);
  const Rgba ink = p::kWhite;
  const double top = 2.8;
  const double bottom = 7.2;
  const double w = 1.1;
  // N
  s.line({3, bottom}, {3, top}, w, ink);
  s.line({3, top}, {6, bottom}, w, ink);
  s.line({6, bottom}, {6, top}, w, ink);
  // E
  s.line({7.9, top}, {7.9, bottom}, w, ink);
  s.line({7.9, top}, {10.5, top}, w, ink);
  s.line({7.9, 5}, {10, 5}, w, ink);
  s.line({7.9, bottom}, {10.5, bottom}, w, ink);
  // W
  s.line({12.2, top}, {13.4, bottom}, w, ink);
  s.line({13.4, bottom}, {14.6, 4}, w, ink);
  s.line({14.6, 4}, {15.8, bottom}, w, ink);
  s.line({15.8, bottom}, {17, top}, w, ink);
  return s.take();
}

Painter optionMark(int n) {
  Sketch s(10, 10);
  if (n <= 0) {
    // A dark see-through plaque with a light rim, for a dot to sit in.
    s.framed(0.5, 0.5, 9, 9, 2.5, rgb(0xFFF1D2), rgb(0x2B1A0C, 150), 1);
    return s.take();
  }
  static constexpr Rgba kDots[3][2] = {
      {rgb(0xD42A1E), rgb(0xF8A090)},  // option 34
      {rgb(0x2F6FE0), rgb(0xA8C8FA)},  // option 35
      {rgb(0x2FA83E), rgb(0xA6EBAE)},  // option 36
  };
  const auto& dot = kDots[n > 3 ? 2 : n - 1];
  s.circle(5, 5, 3.2, dot[0]);
  s.circle(4.2, 4.2, 1.2, dot[1]);
  return s.take();
}

Painter regionMap(int n, int zoom) {
  const Region& r = region(n);
  Sketch s(kRegionMapWidth, kRegionMapHeight, zoom);
  const double w = kRegionMapWidth;
  const double h = kRegionMapHeight;
  s.rect(0, 0, w, h, r.land);
  // Broad patches of a second shade, so that the land is not one flat colour.
  Scatter scatter{static_cast<std::uint32_t>(5 + 11 * n)};
  for (int i = 0; i < 24; ++i) {
    const double x = scatter.next(w);
    const double y = scatter.next(h);
    s.ellipse(x, y, 10 + scatter.next(16), 6 + scatter.next(10), r.patch);
  }
  s.fill(waterShape(r, 2.5), r.shore, 0, 0, w, h);
  s.fill(waterShape(r, 0), r.water, 0, 0, w, h);
  // Deeper water in the middle of the lakes and the sea.
  s.fill(
      [&r](double x, double y) {
        for (const Pond& p : r.ponds)
          if (p.r > 8 && distance2({x, y}, {p.x, p.y}) <= (p.r - 5) * (p.r - 5)) return true;
        return false;
      },
      r.deep, 0, 0, w, h);
  landMarks(s, r, n);
  const auto ways = paths(r);
  for (const auto& [a, b] : ways) s.line(a, b, 3, r.pathEdge);
  for (const auto& [a, b] : ways) s.line(a, b, 1.8, r.path);
  for (const Point& place : r.places) {
    s.circle(place.x, place.y, 4.5, r.pathEdge);
    s.circle(place.x, place.y, 3.6, r.clearing);
  }
  return s.take();
}

}  // namespace pictures::panel
