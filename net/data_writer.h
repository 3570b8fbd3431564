#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "net/bytes.h"
#include "net/data_error.h"

namespace net {

// Builds a byte array of the game's big-endian field words. It never fails for lack of room:
// when a value does not fit, the buffer grows by the value's size plus 1 KiB. Writing after
// close throws WriteError.
class DataWriter {
 public:
  static constexpr std::size_t kDefaultCapacity = 2048;
  static constexpr std::size_t kGrowthSlack = 1024;
  // The longest text a utf field can carry back to a reader (its length is read signed).
  static constexpr std::size_t kMaxUtfBytes = 32767;

  explicit DataWriter(std::size_t capacity = kDefaultCapacity) : buffer_(capacity) {}

  void writeByte(int v) { *room(1) = static_cast<int8_t>(v); }
  void writeBool(bool v) { writeByte(v ? 1 : 0); }
  void writeBoolean(bool v) { writeBool(v); }
  // A zero byte, then the character's low 8 bits.
  void writeChar(char32_t ch) {
    int8_t* p = room(2);
    p[0] = 0;
    p[1] = static_cast<int8_t>(ch & 0xFF);
  }
  void writeShort(int v) {
    int8_t* p = room(2);
    p[0] = static_cast<int8_t>(v >> 8);
    p[1] = static_cast<int8_t>(v);
  }
  void writeUnsignedShort(int v) { writeShort(v); }
  void writeInt(int32_t v) {
    int8_t* p = room(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<int8_t>(v >> (24 - 8 * i));
  }
  void writeLong(int64_t v) {
    int8_t* p = room(8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<int8_t>(v >> (56 - 8 * i));
  }
  // The protocol's large number as Message::readNum reads it back: an int while the 32-bit
  // number setting is on (the value cut to its low 32 bits), a long otherwise.
  void writeNum(int64_t v);
  // The text must be UTF-8 already (the program's texts are); its byte count goes first as a
  // short. A text too long for its length field throws WriteError and writes nothing.
  void writeUTF(std::string_view text);

  void write(std::span<const int8_t> bytes);
  void write(std::span<const uint8_t> bytes);
  // count bytes from bytes[offset..]; count <= 0 writes nothing. The range must lie within
  // the array.
  void write(std::span<const int8_t> bytes, int offset, int count);
  void writeBytes(std::span<const int8_t> bytes) { write(bytes); }

  // A copy of the bytes written so far (empty when nothing was written).
  Bytes toArray() const {
    return Bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size_));
  }
  Bytes toByteArray() const { return toArray(); }
  // The bytes written so far, without copying; valid until the next write.
  std::span<const int8_t> view() const { return {buffer_.data(), size_}; }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return buffer_.size(); }
  bool closed() const { return closed_; }
  void close();

 private:
  int8_t* room(std::size_t n) {
    if (closed_) throwClosed();
    if (buffer_.size() - size_ < n) grow(n);
    int8_t* p = buffer_.data() + size_;
    size_ += n;
    return p;
  }
  void grow(std::size_t n);
  [[noreturn]] static void throwClosed();

  Bytes buffer_;  // its size is the capacity
  std::size_t size_ = 0;
  bool closed_ = false;
};

}  // namespace net
