#include "core/utf8.h"

#include <cstring>

namespace game::utf8 {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Per lead byte: the sequence length (0: never a lead) and the allowed range of the second
// byte, which rules out overlong forms, surrogates and values above U+10FFFF.
struct LeadTable {
  uint8_t length[256];
  uint8_t lo[256];
  uint8_t hi[256];
};

constexpr LeadTable makeLeadTable() {
  LeadTable t{};
  for (int b = 0; b < 256; ++b) {
    t.length[b] = b < 0x80                 ? 1
                  : b >= 0xC2 && b <= 0xDF ? 2
                  : b >= 0xE0 && b <= 0xEF ? 3
                  : b >= 0xF0 && b <= 0xF4 ? 4
                                           : 0;
    t.lo[b] = t.length[b] == 1 ? 0x00 : b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    t.hi[b] = t.length[b] == 1 ? 0xFF : b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
  }
  return t;
}

constexpr LeadTable kLeads = makeLeadTable();

// Length of the valid sequence at p (avail bytes readable), or 0 when none starts there.
std::size_t validLength(const uint8_t* p, std::size_t avail) {
  const uint8_t b0 = p[0];
  const std::size_t n = kLeads.length[b0];
  if (n == 0 || avail < n) return 0;
  if (n >= 2 && (p[1] < kLeads.lo[b0] || p[1] > kLeads.hi[b0])) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (!isContinuation(p[i])) return 0;
  }
  return n;
}

}  // namespace

bool isValid(std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  // Bytes 1..n-1 of a sequence of length n must be continuation bytes (10xxxxxx).
  static constexpr uint32_t kMask[5] = {0, 0, 0xC000, 0xC0C000, 0xC0C0C000};
  static constexpr uint32_t kWant[5] = {0, 0, 0x8000, 0x808000, 0x80808000};
  while (end - p >= 8) {
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const uint32_t n = kLeads.length[b0];
    const uint32_t w =
        uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    if (n == 0 || (w & kMask[n]) != kWant[n] || p[1] < kLeads.lo[b0] || p[1] > kLeads.hi[b0])
      return false;
    p += n;
  }
  while (p < end) {
    const std::size_t n = validLength(p, static_cast<std::size_t>(end - p));
    if (n == 0) return false;
    p += n;
  }
  return true;
}

void appendLossy(std::string& out, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  out.reserve(out.size() + bytes.size());
  while (p < end) {
    // Runs of ASCII are the common case.
    const uint8_t* run = p;
    while (run < end && *run < 0x80) ++run;
    out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
    p = run;
    if (p == end) break;

    const uint8_t b0 = *p;
    const std::size_t n = kLeads.length[b0];
    if (n == 0) {
      out += kReplacement;
      ++p;
      continue;
    }
    // Take the longest valid prefix; a broken sequence becomes one replacement and reading
    // resumes at the byte that broke it.
    std::size_t got = 1;
    while (got < n && p + got < end) {
      const uint8_t b = p[got];
      const bool ok = got == 1 ? (b >= kLeads.lo[b0] && b <= kLeads.hi[b0]) : isContinuation(b);
      if (!ok) break;
      ++got;
    }
    if (got == n) {
      out.append(reinterpret_cast<const char*>(p), got);
    } else {
      out += kReplacement;
    }
    p += got;
  }
}

std::string sanitize(std::string_view bytes) {
  std::string out;
  appendLossy(out, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  return out;
}

std::size_t sequenceLength(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  return validLength(reinterpret_cast<const uint8_t*>(s.data()) + i, s.size() - i);
}

std::size_t nextChar(std::string_view s, std::size_t i) {
  const std::size_t n = sequenceLength(s, i);
  return i + (n == 0 ? 1 : n);
}

std::string encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return out;
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::u32string decode(std::string_view text) {
  const std::string valid = sanitize(text);
  std::u32string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const auto b0 = static_cast<uint8_t>(valid[i]);
    const std::size_t n = kLeads.length[b0];
    char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<uint8_t>(valid[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace game::utf8
