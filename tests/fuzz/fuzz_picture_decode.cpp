// Pictures arrive from the network: decoding any bytes must fail cleanly or give a picture
// within the limits, and re-encoding a decoded picture must decode to the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::DecodeLimits limits{.maxSide = 1024, .maxPixels = 1 << 18};
  auto texture = engine::Texture::decode(std::span(data, size), nullptr, limits);
  if (!texture) return 0;
  if (texture->width() > limits.maxSide || texture->height() > limits.maxSide ||
      std::int64_t{texture->width()} * texture->height() > limits.maxPixels) {
    __builtin_trap();
  }
  const auto png = texture->encodePng();
  auto again = engine::Texture::decode(png, nullptr, limits);
  if (!again || again->pixels() != texture->pixels()) __builtin_trap();
  return 0;
}
