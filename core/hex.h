#pragma once

#include <cstdint>
#include <string>

namespace game::hex {

inline constexpr char kDigits[] = "0123456789ABCDEF";

// Appends the byte as two upper-case digits.
inline void appendByte(std::string& out, std::uint8_t b) {
  out += kDigits[b >> 4];
  out += kDigits[b & 0xF];
}

// The value of one hexadecimal digit of either case, or -1.
constexpr int value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace game::hex
