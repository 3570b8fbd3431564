#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/geometry.h"

// The container structure of PNG and JPEG pictures, read without decoding any pixel. Pictures
// from the network and from storage pass this check before a decoder sees them: a decoder
// handed a chunk that runs past the data can read on for ever.
namespace engine::picture {

enum class Format { Png, Jpeg };

struct Structure {
  std::optional<Format> format;  // by the signature
  std::optional<Size> size;      // as the header declares it, even when a later part is bad
  std::string fault;             // empty when the structure is sound
};

// PNG: the signature, IHDR first, every chunk inside the data with a matching CRC, an IEND.
// JPEG: a start marker, markers whose segments lie inside the data, a frame header before the
// first scan, and a scan.
Structure inspect(std::span<const std::uint8_t> bytes);

}  // namespace engine::picture
