#include "net/data_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/resources.h"

namespace net {

DataReader::DataReader(DataReader&& other) noexcept { *this = std::move(other); }

DataReader& DataReader::operator=(DataReader&& other) noexcept {
  if (this == &other) return *this;
  const bool owning = !other.owned_.empty() && other.data_ == other.owned_.data();
  owned_ = std::move(other.owned_);
  data_ = owning ? owned_.data() : other.data_;
  size_ = other.size_;
  pos_ = other.pos_;
  mark_ = other.mark_;
  other.owned_.clear();
  other.data_ = nullptr;
  other.size_ = other.pos_ = other.mark_ = 0;
  return *this;
}

std::optional<DataReader> DataReader::fromResource(std::string_view path) {
  std::optional<engine::resources::Bytes> bytes = engine::resources::read(path);
  if (!bytes) return std::nullopt;
  return DataReader(toSigned(*bytes));
}

void DataReader::fail() {
  pos_ = size_;
  throw EndOfData();
}

void DataReader::close() {
  owned_ = Bytes();
  data_ = nullptr;
  size_ = pos_ = mark_ = 0;
}

std::string DataReader::readUTF() {
  const int16_t n = readShort();
  if (n < 0) throw ReadError("negative text length " + std::to_string(n));
  const uint8_t* p = take(static_cast<std::size_t>(n));
  // Well-formed text (nearly all of it) is taken whole; only broken text is rebuilt.
  if (isValidUtf8({p, static_cast<std::size_t>(n)}))
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
  std::string out;
  appendUtf8Lossy(out, {p, static_cast<std::size_t>(n)});
  return out;
}

Bytes DataReader::readBytes(std::size_t n) {
  const auto* p = reinterpret_cast<const int8_t*>(take(n));
  return Bytes(p, p + n);
}

void DataReader::read(std::span<int8_t> buffer, int offset, int count) {
  if (count <= 0) return;
  if (offset < 0 || static_cast<std::size_t>(offset) > buffer.size() ||
      static_cast<std::size_t>(count) > buffer.size() - static_cast<std::size_t>(offset)) {
    throw ReadError("read range outside the buffer");
  }
  read(buffer.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

int DataReader::readBytesInto(std::span<int8_t> buffer, int start, int n) {
  if (n <= 0 || buffer.empty()) return 0;
  if (start < 0 || static_cast<std::size_t>(start) > buffer.size()) {
    throw ReadError("read range outside the buffer");
  }
  std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n),
                                            buffer.size() - static_cast<std::size_t>(start));
  count = std::min(count, remaining());
  std::copy(data_ + pos_, data_ + pos_ + count, buffer.begin() + start);
  pos_ += count;
  return static_cast<int>(count);
}

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

namespace {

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

}  // namespace

bool isValidUtf8(std::span<const uint8_t> bytes) {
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
    const uint8_t b0 = *p;
    const std::size_t n = kLeads.length[b0];
    if (n == 0 || static_cast<std::size_t>(end - p) < n) return false;
    if (n >= 2 && (p[1] < kLeads.lo[b0] || p[1] > kLeads.hi[b0])) return false;
    for (std::size_t i = 2; i < n; ++i) {
      if (!isContinuation(p[i])) return false;
    }
    p += n;
  }
  return true;
}

void appendUtf8Lossy(std::string& out, std::span<const uint8_t> bytes) {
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
    std::size_t need = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      out += kReplacement;
      ++p;
      continue;
    }
    // Take the longest valid prefix; a broken sequence becomes one replacement and reading
    // resumes at the byte that broke it.
    std::size_t got = 1;
    while (got <= need && p + got < end) {
      const uint8_t b = p[got];
      const bool ok = got == 1 ? (b >= lo && b <= hi) : isContinuation(b);
      if (!ok) break;
      ++got;
    }
    if (got == need + 1) {
      out.append(reinterpret_cast<const char*>(p), got);
    } else {
      out += kReplacement;
    }
    p += got;
  }
}

}  // namespace net
