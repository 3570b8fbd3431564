/*
 * Checks the outer structure of PNG and JPEG data and reads the picture size without decoding any
 * pixels. The leading bytes choose the format, then a walker steps from chunk to chunk or marker
 * to marker, checking each length against the bytes left before using it. The first problem found
 * is put in the fault and ends the walk; a size read before that stays set.
 */
#include "engine/picture_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace engine::picture {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Does no bounds check: the caller makes sure that four bytes are there.
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
int be16(std::span<const std::uint8_t> b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// A chunk type for a message: its four letters, or "?" when it is not made of letters.
std::string chunkName(std::span<const std::uint8_t> type) {
  const bool letters = std::all_of(type.begin(), type.end(), [](std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  return letters ? std::string(type.begin(), type.end()) : "?";
}

void inspectPng(std::span<const std::uint8_t> b, Structure& s) {
  constexpr std::uint32_t kMaxChunk = 0x7FFFFFFF;
  std::size_t at = sizeof kPngSignature;
  // 24 bytes reach through the height: signature 8, length 4, type 4, width 4, height 4.
  if (b.size() >= 24 && be32(b, 8) == 13 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    // Capped so that the cast to int cannot overflow.
    const std::uint32_t w = std::min(be32(b, 16), kMaxChunk);
    const std::uint32_t h = std::min(be32(b, 20), kMaxChunk);
    s.size = Size{static_cast<int>(w), static_cast<int>(h)};
  } else {
    s.fault = "the PNG header chunk does not come first";
    return;
  }
  for (;;) {
    if (at == b.size()) {
      s.fault = "the PNG data ends without its end chunk";
      return;
    }
    if (b.size() - at < 8) {
      s.fault = "a PNG chunk header is cut short";
      return;
    }
    // The check below tests for 12 bytes before subtracting them, since the unsigned difference
    // would otherwise wrap. With 20 bytes left, a length of up to 8 passes.
    const std::uint32_t length = be32(b, at);
    const auto type = b.subspan(at + 4, 4);
    // The length, the type and the CRC around the data.
    if (length > kMaxChunk || b.size() - at < 12 || b.size() - at - 12 < length) {
      s.fault = "PNG chunk " + chunkName(type) + " runs past the end of the data";
      return;
    }
    // The CRC covers the type and the data but not the length field, and is stored right after the
    // data.
    if (crc32(b.subspan(at + 4, 4 + std::size_t{length})) != be32(b, at + 8 + length)) {
      s.fault = "PNG chunk " + chunkName(type) + " fails its CRC";
      return;
    }
    // Bytes after the end chunk are not looked at.
    if (std::memcmp(type.data(), "IEND", 4) == 0) return;
    // For the 13-byte header chunk this moves from 8 to 33.
    at += 12 + std::size_t{length};
  }
}

bool isStartOfFrame(std::uint8_t marker) {
  // C4, C8 and CC lie within the range but do not start a frame.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// From just after a scan's header to the marker that ends its entropy-coded data (or the end
// of the data). Inside, 0xFF is followed by a stuffed zero or a restart marker.
std::size_t skipScanData(std::span<const std::uint8_t> b, std::size_t at) {
  while (at < b.size()) {
    if (b[at] != 0xFF) {
      ++at;
      continue;
    }
    // A lone 0xFF as the last byte counts as the end of the data.
    if (at + 1 == b.size()) return b.size();
    const std::uint8_t next = b[at + 1];
    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      at += 2;
      continue;
    }
    return at;
  }
  return at;
}

void inspectJpeg(std::span<const std::uint8_t> b, Structure& s) {
  std::size_t at = 2;
  bool scanned = false;
  for (;;) {
    if (at == b.size()) break;
    if (b[at] != 0xFF) {
      s.fault = "a JPEG byte stands where a marker belongs";
      return;
    }
    while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes before a marker
    if (at == b.size()) break;
    const std::uint8_t marker = b[at++];
    if (marker == 0xD9) break;  // end of image
    if (marker == 0x00 || marker == 0xD8) {
      s.fault = "a JPEG marker stands out of place";
      return;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (b.size() - at < 2) {
      s.fault = "a JPEG segment length is cut short";
      return;
    }
    // The length includes its own two bytes, so less than 2 is invalid, and adding it to the
    // position lands just past the segment.
    const std::size_t length = static_cast<std::size_t>(be16(b, at));
    if (length < 2 || b.size() - at < length) {
      s.fault = "a JPEG segment runs past the end of the data";
      return;
    }
    if (isStartOfFrame(marker) && !s.size) {
      // Eight bytes hold the length (2), precision (1), height (2), width (2) and component count
      // (1); height comes before width.
      if (length < 8) {
        s.fault = "the JPEG frame header is cut short";
        return;
      }
      s.size = Size{be16(b, at + 5), be16(b, at + 3)};
    }
    at += length;
    // A scan's header has a length but the coded data after it has none, so its end must be
    // searched for. The loop then goes on, as more scans may follow.
    if (marker == 0xDA) {
      if (!s.size) {
        s.fault = "a JPEG scan comes before its frame header";
        return;
      }
      scanned = true;
      at = skipScanData(b, at);
    }
  }
  // Data that stops after a scan without an end marker is still accepted; only a missing scan is a
  // fault here.
  if (!scanned) s.fault = "the JPEG data ends before its image data";
}

}  // namespace

Structure inspect(std::span<const std::uint8_t> bytes) {
  Structure s;
  if (bytes.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
    s.format = Format::Png;
    inspectPng(bytes, s);
  } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    s.format = Format::Jpeg;
    inspectJpeg(bytes, s);
  } else {
    s.fault = "not a PNG or JPEG picture";
  }
  return s;
}

}  // namespace engine::picture
