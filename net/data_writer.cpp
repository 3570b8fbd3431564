/*
 * The growing, closing and bulk writes behind the inline field writers. Bytes enter the buffer
 * through room, which refuses a closed writer, grows the buffer when needed and advances the size.
 */
#include "net/data_writer.h"

#include <algorithm>
#include <string>

#include "net/message.h"

namespace net {

// The vector's size is the capacity, so a full buffer of 2048 bytes that needs 4 more becomes
// 3076. Resizing may move the storage, which ends earlier views.
void DataWriter::grow(std::size_t n) { buffer_.resize(buffer_.size() + n + kGrowthSlack); }

void DataWriter::throwClosed() { throw WriteError("write after close"); }

void DataWriter::writeNum(int64_t v) {
  if (Message::longAsInt()) {
    writeInt(static_cast<int32_t>(v));
  } else {
    writeLong(v);
  }
}

void DataWriter::close() {
  buffer_ = Bytes();
  size_ = 0;
  closed_ = true;
}

void DataWriter::writeUTF(std::string_view text) {
  // Checked before the length goes out, so a refused text leaves no stray prefix. A length of
  // 32768 would be read back as -32768, which readUTF rejects.
  if (text.size() > kMaxUtfBytes) {
    throw WriteError("text of " + std::to_string(text.size()) +
                     " bytes is too long for a utf field");
  }
  writeShort(static_cast<int>(text.size()));
  write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void DataWriter::write(std::span<const int8_t> bytes) {
  // An empty write never reaches room, so the closed check is repeated here.
  if (bytes.empty()) {
    if (closed_) throwClosed();
    return;
  }
  std::copy(bytes.begin(), bytes.end(), room(bytes.size()));
}

void DataWriter::write(std::span<const uint8_t> bytes) {
  write(std::span<const int8_t>(reinterpret_cast<const int8_t*>(bytes.data()), bytes.size()));
}

void DataWriter::write(std::span<const int8_t> bytes, int offset, int count) {
  if (count <= 0) return;
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size() ||
      static_cast<std::size_t>(count) > bytes.size() - static_cast<std::size_t>(offset)) {
    throw WriteError("write range outside the array");
  }
  write(bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

}  // namespace net
