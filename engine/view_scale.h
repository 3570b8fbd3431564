#pragma once

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"

namespace engine {

// How a window larger than the game's design size shows the game: the game draws on a
// virtual screen of the design size's height (or width, whichever binds first) and of the
// window's shape, and that picture is stretched to the window. A window not larger than the
// design size in both sides is drawn 1:1.
struct ViewScale {
  Size window;
  Size view;  // what the game sees: its screen, in device pixels
  // Window pixels per view pixel, on each axis (equal but for the view's whole-pixel rounding).
  float sx = 1, sy = 1;

  bool scaled() const { return view != window; }
  // A point of the window (pointer, touch) on the view, and back.
  PointF toView(float x, float y) const { return {x / sx, y / sy}; }
  RectI toWindow(const RectI& r) const {
    const auto x0 = static_cast<int>(std::floor(static_cast<float>(r.x) * sx));
    const auto y0 = static_cast<int>(std::floor(static_cast<float>(r.y) * sy));
    const auto x1 = static_cast<int>(std::ceil(static_cast<float>(r.x + r.w) * sx));
    const auto y1 = static_cast<int>(std::ceil(static_cast<float>(r.y + r.h) * sy));
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // `design` of zero (or a window of no size) keeps the window as the view.
  static ViewScale of(Size window, Size design) {
    ViewScale v{window, window};
    if (design.w <= 0 || design.h <= 0 || window.w <= design.w || window.h <= design.h) return v;
    const double s = std::min(static_cast<double>(window.w) / design.w,
                              static_cast<double>(window.h) / design.h);
    // The binding side is the design's exactly; the other gets the whole pixels that fit.
    v.view.w = std::max(design.w, static_cast<int>(window.w / s + 1e-6));
    v.view.h = std::max(design.h, static_cast<int>(window.h / s + 1e-6));
    v.sx = static_cast<float>(window.w) / static_cast<float>(v.view.w);
    v.sy = static_cast<float>(window.h) / static_cast<float>(v.view.h);
    return v;
  }
};

}  // namespace engine
