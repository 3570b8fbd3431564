#pragma once

namespace game::hex {

inline constexpr char kDigits[] = "0123456789ABCDEF";

// The value of one hexadecimal digit of either case, or -1.
constexpr int value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace game::hex
