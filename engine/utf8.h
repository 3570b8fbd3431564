#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The one UTF-8 character rule of the client, for the engine's own text (the keyboard line)
// and under the game's checks and repair of text from the network and stored records.
namespace engine::utf8 {

// Per lead byte: the length of the sequence it starts (0: it never leads one) and the range
// its second byte must lie in, which rules out overlong forms, surrogates and values above
// U+10FFFF.
struct Lead {
  std::uint8_t length;
  std::uint8_t lo;
  std::uint8_t hi;
};

inline constexpr std::array<Lead, 256> kLeads = [] {
  std::array<Lead, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const int n = b < 0x80                 ? 1
                  : b >= 0xC2 && b <= 0xDF ? 2
                  : b >= 0xE0 && b <= 0xEF ? 3
                  : b >= 0xF0 && b <= 0xF4 ? 4
                                           : 0;
    const int lo = n == 1 ? 0x00 : b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const int hi = n == 1 ? 0xFF : b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    t[static_cast<std::size_t>(b)] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(lo),
                                      static_cast<std::uint8_t>(hi)};
  }
  return t;
}();

constexpr bool isContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the valid sequence that starts at s[i], or 0 when none does.
std::size_t sequenceLength(std::string_view s, std::size_t i);
// The index after the character at s[i]: a malformed byte counts as one character of its own.
std::size_t nextChar(std::string_view s, std::size_t i);
// Characters in s, counted as nextChar steps.
std::size_t length(std::string_view s);
// The index of character n of s, or s.size() when s has no more than n characters.
std::size_t offsetOf(std::string_view s, std::size_t n);
// The code point of the n-byte valid sequence at s[i] (n from sequenceLength, above 0).
char32_t codePointAt(std::string_view s, std::size_t i, std::size_t n);

// Characters that no text the player enters, and no address the client shows, may carry: the
// C0 controls, DEL, the C1 controls, and the bidirectional marks, embeddings, overrides and
// isolates, which make a text read otherwise than it is stored.
constexpr bool isHiddenControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace engine::utf8
