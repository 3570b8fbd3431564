/*
 * The parts of the reader that are not inline: moving, opening a resource, text and bulk reads.
 * Reads of an exact size go through take, which checks the bytes left and moves the position;
 * readBytesInto instead shortens its count to fit. A failed take ends in fail, which uses up the
 * rest of the data before it throws.
 */
#include "net/data_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/utf8.h"
#include "engine/resources.h"

namespace net {

DataReader::DataReader(DataReader&& other) noexcept { *this = std::move(other); }

DataReader& DataReader::operator=(DataReader&& other) noexcept {
  if (this == &other) return *this;
  // Decided before the move below, because moving the vector out changes what other.owned_.data()
  // returns.
  const bool owning = !other.owned_.empty() && other.data_ == other.owned_.data();
  owned_ = std::move(other.owned_);
  // A reader over the caller's bytes keeps its pointer; an owning one must point into its own
  // vector.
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
  // With nothing remaining, a caller that catches the error cannot go on reading fields from the
  // middle of a value.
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
  if (game::utf8::isValid({p, static_cast<std::size_t>(n)}))
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
  std::string out;
  game::utf8::appendLossy(out, {p, static_cast<std::size_t>(n)});
  return out;
}

Bytes DataReader::readBytes(std::size_t n) {
  const auto* p = reinterpret_cast<const int8_t*>(take(n));
  return Bytes(p, p + n);
}

void DataReader::read(std::span<int8_t> buffer, int offset, int count) {
  if (count <= 0) return;
  // Compared by subtraction so that offset plus count cannot overflow. With a buffer of 10 and
  // offset 8, a count of 3 exceeds the 2 places left and throws.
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
  // The smallest of three limits wins: asking for 10 bytes at start 3 of an 8-byte buffer gives 5,
  // and with 4 bytes left to read it gives 4.
  std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n),
                                            buffer.size() - static_cast<std::size_t>(start));
  count = std::min(count, remaining());
  std::copy(data_ + pos_, data_ + pos_ + count, buffer.begin() + start);
  pos_ += count;
  return static_cast<int>(count);
}

}  // namespace net
