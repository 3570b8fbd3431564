#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace net {

// The game's byte arrays are signed; the engine's are unsigned. Both hold the same bits.
using Bytes = std::vector<int8_t>;

inline Bytes toSigned(std::span<const uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

}  // namespace net
