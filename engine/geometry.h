#pragma once

#include <cmath>
#include <numbers>

namespace engine {

struct PointF {
  float x = 0, y = 0;
  friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle in device pixels. Where a destination rectangle may carry a negative width or
// height (mirroring), the rectangle spans from x to x + w whichever way that goes.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(const RectI&, const RectI&) = default;
};

// A 2D affine transform of screen points (y pointing down):
//   x' = a·x + c·y + tx,   y' = b·x + d·y + ty.
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Matrix2D identity() { return {}; }
  static constexpr Matrix2D translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
  static constexpr Matrix2D scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn clockwise on screen.
  static Matrix2D rotation(float degrees) {
    // Quarter turns are exact, so sprites turned by them stay on whole pixels.
    const double turns = static_cast<double>(degrees) / 90.0;
    if (turns == std::floor(turns)) {
      static constexpr float kCos[4] = {1, 0, -1, 0};
      static constexpr float kSin[4] = {0, 1, 0, -1};
      const auto q = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
      return {kCos[q], kSin[q], -kSin[q], kCos[q], 0, 0};
    }
    const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad));
    const auto sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
  }
  static Matrix2D rotationAbout(float degrees, PointF pivot) {
    return translation(pivot.x, pivot.y) * rotation(degrees) * translation(-pivot.x, -pivot.y);
  }

  // (m * n) applies n first, then m.
  friend constexpr Matrix2D operator*(const Matrix2D& m, const Matrix2D& n) {
    return {m.a * n.a + m.c * n.b,         m.b * n.a + m.d * n.b,
            m.a * n.c + m.c * n.d,         m.b * n.c + m.d * n.d,
            m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  constexpr PointF apply(PointF p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // No rotation or shear: rectangles stay axis-aligned rectangles.
  constexpr bool axisAligned() const { return b == 0 && c == 0; }
  constexpr bool isIdentity() const { return *this == Matrix2D{}; }

  friend constexpr bool operator==(const Matrix2D&, const Matrix2D&) = default;
};

}  // namespace engine
