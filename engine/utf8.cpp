/*
 * Walks UTF-8 text by checking each sequence against the lead table; counting and indexing both
 * step through nextChar, so they agree on malformed bytes.
 */
#include "engine/utf8.h"

namespace engine::utf8 {

std::size_t sequenceLength(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data()) + i;
  const Lead& lead = kLeads[p[0]];
  const std::size_t n = lead.length;
  // Comparing the remaining bytes with n first keeps the reads of p[1] to p[3] inside s.
  if (n == 0 || s.size() - i < n) return 0;
  if (n >= 2 && (p[1] < lead.lo || p[1] > lead.hi)) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (!isContinuation(p[k])) return 0;
  }
  return n;
}

std::size_t nextChar(std::string_view s, std::size_t i) {
  const std::size_t n = sequenceLength(s, i);
  // Stepping at least one byte makes the loops below end.
  return i + (n == 0 ? 1 : n);
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i = nextChar(s, i)) ++n;
  return n;
}

std::size_t offsetOf(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i = nextChar(s, i);
  return i;
}

char32_t codePointAt(std::string_view s, std::size_t i, std::size_t n) {
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  // E2 82 AC: 0x02 becomes 0x82, then 0x20AC.
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<std::uint8_t>(s[i + k]) & 0x3F);
  return c;
}

}  // namespace engine::utf8
