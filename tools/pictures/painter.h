#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/color.h"

namespace pictures {

using engine::Rgba;

// 0xRRGGBB as an opaque pixel (or with the given alpha).
constexpr Rgba rgb(std::uint32_t value, std::uint8_t alpha = 255) {
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value), alpha};
}

struct Point {
  double x = 0;
  double y = 0;
};

// The direction `degrees` clockwise from the positive x axis (y points down), from a series of
// our own rather than the maths library, so that every machine draws the same pixels.
Point heading(double degrees);

// A picture drawn in flat shapes, in pixels with y down and pixel (x, y) covering x .. x + 1.
// Each shape is one colour laid over what is there; its edges are smoothed from 4 × 4 samples
// per pixel. The arithmetic is plain and exact enough that the same calls give the same bytes.
class Painter {
 public:
  // A shape as the samples see it: true where the point lies inside.
  using Shape = std::function<bool(double x, double y)>;

  Painter(int width, int height);  // transparent

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Rgba>& pixels() const { return pixels_; }
  Rgba at(int x, int y) const;

  // Lays the colour over every pixel as far as the shape covers it; the second form looks
  // only at the pixels of the box x0 .. x1, y0 .. y1 (and one around it).
  void fill(const Shape& shape, Rgba color);
  void fillWithin(const Shape& shape, Rgba color, double x0, double y0, double x1, double y1);
  // Pixel-exact rectangle, laid over what is there.
  void rect(int x, int y, int w, int h, Rgba color);
  // Sets pixels as they are, alpha included (for cutting holes).
  void put(int x, int y, int w, int h, Rgba color);
  void roundRect(double x, double y, double w, double h, double radius, Rgba color);
  void circle(double cx, double cy, double radius, Rgba color);
  // A band of the given width along the segment, with round ends.
  void line(Point a, Point b, double width, Rgba color);
  void polygon(const std::vector<Point>& points, Rgba color);
  // The part of the ring between the radii that lies from `from` to `to` degrees clockwise.
  void arc(double cx, double cy, double inner, double outer, double from, double to, Rgba color);

  // Copies this picture into `target` at (x, y), mirrored left to right when asked.
  void copyTo(Painter& target, int x, int y, bool mirrored = false) const;
  // The w × h pixels at (x, y).
  Painter region(int x, int y, int w, int h) const;
  // The picture mirrored left to right, or top to bottom.
  Painter mirrored() const;
  Painter flipped() const;

  // The shapes, for combining.
  static Shape roundRectShape(double x, double y, double w, double h, double radius);
  static Shape circleShape(double cx, double cy, double radius);
  static Shape polygonShape(std::vector<Point> points);

 private:
  void blend(int x, int y, Rgba color, int coverage);  // coverage 0 .. 16

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace pictures
