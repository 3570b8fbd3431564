/*
 * Turns shapes into pixels in two steps: fillWithin counts how many sample points of each pixel a
 * shape contains, and blend lays the colour over the pixel in proportion. The shapes are plain
 * predicates on a point, and the drawing methods pair one with a box that bounds it, so that only
 * nearby pixels are sampled. Rectangles and copies skip the sampling and blend at full coverage.
 * The methods put, region, mirrored and flipped write pixels directly, without blending.
 */
#include "tools/pictures/painter.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Tied to the coverage scale of 0 to 16 = 4 * 4 that blend divides by and that rect and copyTo
// pass as 16; changing it alone would make the edges too dark or too light.
constexpr int kSamples = 4;  // per side of a pixel

// Which side of the line a to b the point lies on (positive: to the right, y down).
double side(Point a, Point b, double x, double y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

}  // namespace

Point heading(double degrees) {
  // Reduce to -180 .. 180, then sum the series; plenty for pictures of a few hundred pixels.
  double a = degrees;
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  // The angle is now within half a turn, so r is at most pi in size and the series converges fast.
  // Whole turns are gone as well: 360 gives exactly the same direction as 0.
  const double r = a * 3.14159265358979323846 / 180.0;
  double sine = 0, cosine = 0, term = 1;
  // The signs repeat every four terms: cosine plus, sine plus, cosine minus, sine minus. At r = pi
  // the term for k = 30 is about 3e-18, too small to alter a double near 1.
  for (int k = 0; k < 30; ++k) {
    // term = r^k / k!
    if (k % 4 == 0) cosine += term;
    if (k % 4 == 1) sine += term;
    if (k % 4 == 2) cosine -= term;
    if (k % 4 == 3) sine -= term;
    term = term * r / (k + 1);
  }
  return {cosine, sine};
}

Painter::Painter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

// Outside the picture every pixel reads as transparent, which lets region reach past the edges.
Rgba Painter::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Pixels store their colour unmultiplied by alpha, so the result is divided by the combined alpha.
// Whole-number arithmetic with rounding keeps it repeatable. Opaque colour at coverage 8 gives sa
// = (255 * 8 + 8) / 16 = 128; over a transparent pixel the colour comes out unchanged with alpha
// 128, over an opaque one alpha stays 255.
void Painter::blend(int x, int y, Rgba color, int coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const int sa = (color.a * coverage + 8) / 16;
  if (sa == 0) return;
  const int keep = d.a * (255 - sa);  // the destination's share, times 255
  const int outA255 = sa * 255 + keep;
  if (outA255 == 0) {
    d = {};
    return;
  }
  // Weighs source and destination by their shares of outA255; adding half the divisor rounds to
  // nearest. The sum stays near 255 * 255 * 255, well within an int.
  const auto mix = [&](int s, int t) {
    return static_cast<std::uint8_t>((s * sa * 255 + t * keep + outA255 / 2) / outA255);
  };
  d = {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b),
       static_cast<std::uint8_t>((outA255 + 127) / 255)};
}

void Painter::fill(const Shape& shape, Rgba color) {
  fillWithin(shape, color, 0, 0, width_, height_);
}

// The box has to enclose the shape, because whatever lies further out than the one-pixel margin is
// cut off. It is clipped to the picture here, so shapes may hang over the edges.
void Painter::fillWithin(const Shape& shape, Rgba color, double x0, double y0, double x1,
                         double y1) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int right = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
  const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Samples sit at the middles of a 4 x 4 grid, at .125, .375, .625 and .875. A shape ending
      // at x = 10.5 holds two of the four columns of pixel 10, so covered is 8 and the colour goes
      // on at half strength.
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++covered;
      blend(x, y, color, covered);
    }
  }
}

void Painter::rect(int x, int y, int w, int h, Rgba color) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) blend(i, j, color, 16);
}

// Replaces instead of blending: a transparent colour clears the pixels here, while in rect it
// would change nothing.
void Painter::put(int x, int y, int w, int h, Rgba color) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
      pixels_[static_cast<std::size_t>(j) * width_ + i] = color;
}

Painter::Shape Painter::roundRectShape(double x, double y, double w, double h, double radius) {
  // The radius is held between 0 and half the shorter side, so the corner squares never overlap
  // and a negative radius means square corners.
  const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
  return [=](double px, double py) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // Distance into the nearest corner's square, if the point is in one.
    const double cx = px < x + r ? x + r : px > x + w - r ? x + w - r : px;
    // Along the straight parts cx or cy equals the point's own coordinate, so that difference is
    // 0. In a 20 x 20 box with r = 5, point (1, 1) is measured from (5, 5): 16 + 16 = 32 > 25,
    // outside. Point (1, 10) gives 16 + 0, inside.
    const double cy = py < y + r ? y + r : py > y + h - r ? y + h - r : py;
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= r * r;
  };
}

Painter::Shape Painter::circleShape(double cx, double cy, double radius) {
  return [=](double px, double py) {
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
  };
}

// The closure owns the points, so the shape stays valid after the caller's list is gone.
Painter::Shape Painter::polygonShape(std::vector<Point> points) {
  return [points = std::move(points)](double px, double py) {
    // Even-odd crossings of a ray to the right.
    bool inside = false;
    // Starting j at the last point closes the outline without repeating the first one.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      // The first test takes only edges with one end above the ray and one not. A horizontal edge
      // fails it, which keeps the division from meeting zero, and a corner shared by two edges is
      // not counted twice on the way through.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  };
}

void Painter::roundRect(double x, double y, double w, double h, double radius, Rgba color) {
  fillWithin(roundRectShape(x, y, w, h, radius), color, x, y, x + w, y + h);
}

void Painter::circle(double cx, double cy, double radius, Rgba color) {
  fillWithin(circleShape(cx, cy, radius), color, cx - radius, cy - radius, cx + radius,
             cy + radius);
}

void Painter::line(Point a, Point b, double width, Rgba color) {
  const double r = width / 2;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  fillWithin(
      [=](double px, double py) {
        // t is the point's place along the segment, 0 at a and 1 at b. A segment without length
        // has no direction, so t stays 0 and the band becomes a disc around a.
        double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
        // Holding t within the segment measures points beyond an end from that end, which makes
        // the ends round.
        t = std::clamp(t, 0.0, 1.0);
        const double ex = px - (a.x + t * dx);
        const double ey = py - (a.y + t * dy);
        return ex * ex + ey * ey <= r * r;
      },
      color, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
      std::max(a.y, b.y) + r);
}

void Painter::polygon(const std::vector<Point>& points, Rgba color) {
  if (points.size() < 3) return;
  double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  fillWithin(polygonShape(points), color, x0, y0, x1, y1);
}

void Painter::arc(double cx, double cy, double inner, double outer, double from, double to,
                  Rgba color) {
  const Point start = heading(from);
  const Point end = heading(to);
  // Each side test accepts a half-plane. Up to 180 degrees the sector is where both hold; beyond
  // that it is where either holds. From 0 to 360 both headings are equal, so one test or the other
  // is true everywhere and the whole ring is drawn.
  const bool wide = to - from > 180;
  fillWithin(
      [=](double px, double py) {
        const double dx = px - cx;
        const double dy = py - cy;
        const double d2 = dx * dx + dy * dy;
        if (d2 < inner * inner || d2 > outer * outer) return false;
        const Point o{0, 0};
        const bool afterStart = side(o, start, dx, dy) >= 0;
        const bool beforeEnd = side(o, end, dx, dy) <= 0;
        return wide ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
      },
      color, cx - outer, cy - outer, cx + outer, cy + outer);
}

// Transparent pixels leave the target as it is and translucent ones blend with it. Whatever falls
// outside the target is dropped by blend, so x and y may be negative.
void Painter::copyTo(Painter& target, int x, int y, bool mirrored) const {
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) {
      const Rgba p = at(mirrored ? width_ - 1 - i : i, j);
      if (p.a == 0) continue;
      target.blend(x + i, y + j, p, 16);
    }
}

// The result is always w x h, with transparent pixels where the box reaches past this picture.
Painter Painter::region(int x, int y, int w, int h) const {
  Painter out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.pixels_[static_cast<std::size_t>(j) * w + i] = at(x + i, y + j);
  return out;
}

Painter Painter::mirrored() const {
  Painter out(width_, height_);
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      out.pixels_[static_cast<std::size_t>(j) * width_ + i] = at(width_ - 1 - i, j);
  return out;
}

Painter Painter::flipped() const {
  Painter out(width_, height_);
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      out.pixels_[static_cast<std::size_t>(j) * width_ + i] = at(i, height_ - 1 - j);
  return out;
}

}  // namespace pictures
