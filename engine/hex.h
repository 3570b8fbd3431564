#pragma once

#include <cstdint>
#include <string>

// Hexadecimal digits of bytes, for the engine's texts and the game's records alike.
namespace engine::hex {

inline constexpr char kDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerDigits[] = "0123456789abcdef";

// Appends the byte as two digits, upper-case unless the lower-case digits are given.
inline void appendByte(std::string& out, std::uint8_t b, const char* digits = kDigits) {
  out += digits[b >> 4];
  out += digits[b & 0xF];
}

// The value of one hexadecimal digit of either case, or -1.
constexpr int value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace engine::hex
