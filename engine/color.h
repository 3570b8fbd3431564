#pragma once

#include <cstdint>

namespace engine {

// One RGBA pixel as stored in textures and read back from frames: straight (not
// premultiplied) alpha, one byte per channel.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  friend constexpr bool operator==(Rgba, Rgba) = default;
};

// A drawing colour: components are fractions, 1 is full intensity and opaque. Values above 1
// count as 1 and below 0 as 0 when the colour reaches pixels.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color transparent() { return {0, 0, 0, 0}; }
  // 0xRRGGBB with each byte divided by 255.
  static constexpr Color fromRgb24(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }

  static constexpr std::uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
  constexpr Rgba toRgba() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
