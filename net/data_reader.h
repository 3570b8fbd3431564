#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/bytes.h"
#include "net/data_error.h"

namespace net {

// Big-endian reader of the game's field words over a byte array: message payloads, packaged
// resources and stored game data alike. Every read that runs past the end throws EndOfData
// and leaves the position at the end; lengths read from the data are checked against what is
// left before anything is allocated.
class DataReader {
 public:
  // No data: every read fails.
  DataReader() = default;
  // Reads the caller's bytes in place; they must outlive the reader.
  explicit DataReader(std::span<const int8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}
  explicit DataReader(std::span<const uint8_t> bytes)
      : data_(reinterpret_cast<const int8_t*>(bytes.data())), size_(bytes.size()) {}
  // Owns the bytes.
  explicit DataReader(Bytes&& bytes)
      : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}

  // The packaged resource at a game path ("/Mob/1", "res/info"), or nothing when it is
  // missing, unreadable or the path would leave the resource folder.
  static std::optional<DataReader> fromResource(std::string_view path);

  // The owned buffer moves with the reader, so the view stays valid; copies would not.
  DataReader(DataReader&& other) noexcept;
  DataReader& operator=(DataReader&& other) noexcept;
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  int8_t readByte() {
    if (pos_ >= size_) fail();
    return data_[pos_++];
  }
  int8_t readSignedByte() { return readByte(); }
  uint8_t readUnsignedByte() { return static_cast<uint8_t>(readByte()); }
  // True only for 1..127: the byte taken as signed is above 0.
  bool readBool() { return readByte() > 0; }
  bool readBoolean() { return readBool(); }

  int16_t readShort() { return static_cast<int16_t>(readUnsignedShort()); }
  uint16_t readUnsignedShort() {
    const uint8_t* p = take(2);
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
  }
  int32_t readInt() {
    const uint8_t* p = take(4);
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                                (uint32_t{p[2]} << 8) | uint32_t{p[3]});
  }
  int64_t readLong() {
    const uint8_t* p = take(8);
    return static_cast<int64_t>((uint64_t{p[0]} << 56) | (uint64_t{p[1]} << 48) |
                                (uint64_t{p[2]} << 40) | (uint64_t{p[3]} << 32) |
                                (uint64_t{p[4]} << 24) | (uint64_t{p[5]} << 16) |
                                (uint64_t{p[6]} << 8) | uint64_t{p[7]});
  }

  // A short length n, then n bytes of UTF-8; malformed sequences become U+FFFD. A negative
  // length fails with ReadError, a text cut short with EndOfData.
  std::string readUTF();

  // Exactly n bytes (a length field's worth); n beyond what is left fails before allocating.
  Bytes readBytes(std::size_t n);
  // Fills the whole buffer and returns its size; fails when fewer bytes are left. An empty
  // buffer reads nothing. A short read leaves the buffer as it was rather than half filled,
  // so a caller that catches the failure never works on part of a record.
  int read(std::span<int8_t> buffer) {
    if (buffer.empty()) return 0;
    std::memcpy(buffer.data(), take(buffer.size()), buffer.size());
    return static_cast<int>(buffer.size());
  }
  // count bytes into buffer[offset..]; count <= 0 reads nothing. The range must lie within the
  // buffer and count bytes must be left.
  void read(std::span<int8_t> buffer, int offset, int count);
  // Fills the whole buffer only when that many bytes are left; otherwise it reads nothing and
  // does not fail, and the caller works on its buffer as it was.
  void readFully(std::span<int8_t> buffer) {
    if (buffer.size() <= remaining()) read(buffer);
  }
  // Up to n bytes into buffer[start..], stopping early at the end of the data; returns the
  // count read. A range outside the buffer fails with ReadError.
  int readBytesInto(std::span<int8_t> buffer, int start, int n);
  void skip(std::size_t n) { take(n); }
  // A count read from the data, checked before anything is sized by it: a negative count, or
  // more items than the bytes left can hold at minBytesEach bytes apiece, fails with ReadError.
  int checkCount(int count, std::size_t minBytesEach) const {
    if (count < 0 ||
        (minBytesEach > 0 && static_cast<std::size_t>(count) > remaining() / minBytesEach)) {
      throw ReadError("count " + std::to_string(count) + " beyond the data");
    }
    return count;
  }

  // How many of count items the bytes left can hold at minBytesEach bytes apiece, for a table
  // that keeps what it read: a negative count fails with ReadError; a reader that sized its
  // table by a smaller fit fails once it has read that many (failAfterFit).
  int fitCount(int count, std::size_t minBytesEach) const {
    if (count < 0) throw ReadError("count " + std::to_string(count) + " below zero");
    if (minBytesEach == 0) return count;
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(count), remaining() / minBytesEach));
  }
  static void failAfterFit(int fit, int count) {
    if (fit < count) throw ReadError("count " + std::to_string(count) + " beyond the data");
  }

  // Bytes not yet read.
  int available() const { return static_cast<int>(size_ - pos_); }
  std::size_t remaining() const { return size_ - pos_; }
  std::size_t position() const { return pos_; }
  std::size_t size() const { return size_; }
  // The unread bytes, without consuming them.
  std::span<const int8_t> rest() const { return {data_ + pos_, size_ - pos_}; }

  void mark(int /*readLimit*/ = 0) { mark_ = pos_; }
  void reset() { pos_ = mark_; }
  // Drops the data: every later read fails.
  void close();

  // The names some callers know this reader by.
  int8_t nextByte() { return readByte(); }
  int16_t nextShort() { return readShort(); }
  int32_t nextInt() { return readInt(); }
  int64_t nextLong() { return readLong(); }
  bool nextBool() { return readBool(); }
  std::string nextUtf() { return readUTF(); }

 private:
  const uint8_t* take(std::size_t n) {
    if (n > size_ - pos_) fail();
    const auto* p = reinterpret_cast<const uint8_t*>(data_ + pos_);
    pos_ += n;
    return p;
  }
  [[noreturn]] void fail();

  Bytes owned_;
  const int8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  std::size_t mark_ = 0;
};

}  // namespace net
