/*
 * Checks, repairs and converts UTF-8 by the engine's kLeads table, which gives for a first byte
 * the sequence length (0 if it cannot start one) and the range allowed for the second byte.
 * isValid only answers yes or no, while appendLossy repairs. sanitize, decode and toLower all
 * build on appendLossy, so malformed input reaches their results as U+FFFD and never as an error.
 */
#include "core/utf8.h"

#include <cstring>

namespace game::utf8 {

namespace {

// U+FFFD as three bytes, so one bad byte can make the output longer than the input.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

using engine::utf8::isContinuation;
using engine::utf8::kLeads;
using engine::utf8::Lead;

}  // namespace

// Empty input is valid. The main loop needs eight bytes left for its wide reads; the shorter tail
// is checked sequence by sequence.
bool isValid(std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  // Bytes 1..n-1 of a sequence of length n must be continuation bytes (10xxxxxx).
  static constexpr uint32_t kMask[5] = {0, 0, 0xC000, 0xC0C000, 0xC0C0C000};
  // For C3 A9 the low half of w is A9C3, and A9C3 & C000 = 8000, as wanted. Lengths 0 and 1 have
  // zero masks, so an ASCII byte passes whatever follows it.
  static constexpr uint32_t kWant[5] = {0, 0, 0x8000, 0x808000, 0x80808000};
  while (end - p >= 8) {
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      // No top bit set means eight ASCII characters, skipped at once. Otherwise just the sequence
      // at p is checked, even when it is a single ASCII byte.
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const Lead& lead = kLeads[b0];
    const uint32_t n = lead.length;
    // Built by shifts so that p[0] is the lowest byte on any machine, as the masks expect.
    const uint32_t w =
        uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    // The mask alone would let the overlong E0 80 80 pass; the lead's range narrows the second
    // byte. That range is tested for length 1 too, where p[1] is already the next character, so
    // the table's ASCII entries have to admit any byte.
    if (n == 0 || (w & kMask[n]) != kWant[n] || p[1] < lead.lo || p[1] > lead.hi) return false;
    p += n;
  }
  const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
  for (std::size_t i = 0; i < rest.size();) {
    const std::size_t n = sequenceLength(rest, i);
    if (n == 0) return false;
    i += n;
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

    const Lead& lead = kLeads[*p];
    const std::size_t n = lead.length;
    if (n == 0) {
      out += kReplacement;
      ++p;
      continue;
    }
    // Take the longest valid prefix; a broken sequence becomes one replacement and reading
    // resumes at the byte that broke it.
    std::size_t got = 1;
    // Only the second byte has a range of its own. E2 82 41 stops with got = 2, gives one U+FFFD,
    // and reading goes on at 41, which is kept as "A".
    while (got < n && p + got < end) {
      const uint8_t b = p[got];
      const bool ok = got == 1 ? (b >= lead.lo && b <= lead.hi) : isContinuation(b);
      if (!ok) break;
      ++got;
    }
    if (got == n) {
      out.append(reinterpret_cast<const char*>(p), got);
    } else {
      out += kReplacement;
    }
    // got is at least 1, so the loop always moves forward.
    p += got;
  }
}

std::string sanitize(std::string_view bytes) {
  std::string out;
  appendLossy(out, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  return out;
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
    // U+1EA1 becomes E1 BA A1: the top four bits, then two groups of six.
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
  // Repairing first guarantees whole sequences below. On a stray byte n would be 0 and the loop
  // would never advance, and a cut sequence would be read past its end.
  const std::string valid = sanitize(text);
  std::u32string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const auto b0 = static_cast<uint8_t>(valid[i]);
    const std::size_t n = kLeads[b0].length;
    // Strips the length bits from the first byte; each following byte then adds six bits.
    char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<uint8_t>(valid[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

namespace {

char32_t lowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // U+00D7 is the multiplication sign, which the same step would turn into the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // Latin Extended-A pairs capital and small letters as even and odd code points, except for
  // the stretch U+0139..U+0148 and U+0179..U+017E, where the capital is odd.
  if (c >= 0x100 && c <= 0x137) return c | 1;
  // Here U+0139 becomes U+013A, while the even small letters stay as they are.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  // U+01AF is odd, so the c | 1 rule would leave it a capital.
  if (c == 0x1A0 || c == 0x1AF) return c + 1;
  if (c >= 0x1EA0 && c <= 0x1EF9) return c | 1;
  return c;
}

}  // namespace

std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : decode(text)) out += encode(lowerOf(c));
  return out;
}

}  // namespace game::utf8
