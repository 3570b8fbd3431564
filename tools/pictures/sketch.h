#pragma once

#include <utility>
#include <vector>

#include "tools/pictures/painter.h"

namespace pictures {

// A picture drawn in logical pixels, stored at `scale` pixels each (four for the pictures the
// client shrinks to its zoom, the zoom itself for those stored once per zoom).
class Sketch {
 public:
  Sketch(int w, int h, double scale = 4)
      : s_(scale), out_(static_cast<int>(w * scale), static_cast<int>(h * scale)) {}

  double scale() const { return s_; }

  void rect(double x, double y, double w, double h, Rgba c) {
    out_.rect(px(x), px(y), px(x + w) - px(x), px(y + h) - px(y), c);
  }
  void round(double x, double y, double w, double h, double r, Rgba c) {
    out_.roundRect(x * s_, y * s_, w * s_, h * s_, r * s_, c);
  }
  // A rounded box with a border `b` wide.
  void framed(double x, double y, double w, double h, double r, Rgba border, Rgba ground,
              double b = 1.5) {
    round(x, y, w, h, r, border);
    round(x + b, y + b, w - 2 * b, h - 2 * b, r > b ? r - b : 0, ground);
  }
  // The rows y0 .. y1 of the inside of a box framed as above.
  void band(double x, double y, double w, double h, double r, double b, double y0, double y1,
            Rgba c) {
    const double s = s_;
    const auto inside = Painter::roundRectShape((x + b) * s, (y + b) * s, (w - 2 * b) * s,
                                                (h - 2 * b) * s, (r > b ? r - b : 0) * s);
    out_.fillWithin(
        [=](double px, double py) { return py >= y0 * s && py < y1 * s && inside(px, py); }, c,
        x * s, y0 * s, (x + w) * s, y1 * s);
  }
  void circle(double cx, double cy, double r, Rgba c) { out_.circle(cx * s_, cy * s_, r * s_, c); }
  void ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    const double s = s_;
    const double x0 = (cx - rx) * s, x1 = (cx + rx) * s, y0 = (cy - ry) * s, y1 = (cy + ry) * s;
    out_.fillWithin(
        [=](double x, double y) {
          const double dx = (x / s - cx) / rx;
          const double dy = (y / s - cy) / ry;
          return dx * dx + dy * dy <= 1;
        },
        c, x0, y0, x1, y1);
  }
  // The lower half of an ellipse.
  void fillHalf(double cx, double cy, double rx, double ry, Rgba c) {
    const double s = s_;
    out_.fillWithin(
        [=](double x, double y) {
          const double dx = (x / s - cx) / rx;
          const double dy = (y / s - cy) / ry;
          return y / s >= cy && dx * dx + dy * dy <= 1;
        },
        c, (cx - rx) * s, cy * s, (cx + rx) * s, (cy + ry) * s);
  }
  void polygon(std::vector<Point> points, Rgba c) {
    for (auto& pt : points) pt = {pt.x * s_, pt.y * s_};
    out_.polygon(points, c);
  }
  void line(Point a, Point b, double width, Rgba c) {
    out_.line({a.x * s_, a.y * s_}, {b.x * s_, b.y * s_}, width * s_, c);
  }
  void arc(double cx, double cy, double inner, double outer, double from, double to, Rgba c) {
    out_.arc(cx * s_, cy * s_, inner * s_, outer * s_, from, to, c);
  }
  // A shape given in logical pixels, looked at within the logical box x0 .. x1, y0 .. y1.
  void fill(const Painter::Shape& shape, Rgba c, double x0, double y0, double x1, double y1) {
    const double s = s_;
    out_.fillWithin([&](double x, double y) { return shape(x / s, y / s); }, c, x0 * s, y0 * s,
                    x1 * s, y1 * s);
  }
  Painter& painter() { return out_; }
  Painter take() { return std::move(out_); }

 private:
  int px(double v) const { return static_cast<int>(v * s_ + 0.5); }
  double s_;
  Painter out_;
};

}  // namespace pictures
