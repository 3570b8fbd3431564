/*
 * Turns the received byte stream into messages and builds outgoing frames. Bytes are appended by
 * feed as they arrive, in pieces of any size; next then deciphers as far as it needs and returns
 * one message, or nothing until more bytes come. The decoder's state is the buffer and two
 * offsets: pos_, where the next frame starts, and clear_, the end of the deciphered part.
 */
#include "net/frame_decoder.h"

#include <algorithm>
#include <string>

namespace net {

// Picks the header form: true means a three-byte length, false a two-byte one. A wrong answer
// would misplace the end of the frame and every frame after it.
bool isLargeCommand(int8_t command, bool command66IsLarge) {
  switch (command) {
    case -102:
    case -87:
    case -74:
    case -67:
    case -66:
    case -32:
    case 11:
      return true;
    case 66:
      return command66IsLarge;
    default:
      return false;
  }
}

void FrameDecoder::feed(std::span<const uint8_t> bytes) {
  // Drop what earlier messages used once it is the larger part of the buffer.
  if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
    // Both offsets count from the buffer's start, so they shift together. A frame is deciphered
    // before it is consumed, so clear_ is never below pos_.
    clear_ -= pos_;
    pos_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

bool FrameDecoder::ensure(std::size_t n) {
  if (buffer_.size() - pos_ < n) return false;
  const std::size_t end = pos_ + n;
  // Each byte goes through the key stream once and in order. When next is called again for an
  // incomplete frame, the part already deciphered is skipped.
  if (clear_ < end) {
    keys_.apply(std::span<uint8_t>(buffer_.data() + clear_, end - clear_));
    clear_ = end;
  }
  return true;
}

std::optional<Message> FrameDecoder::next() {
  if (!ensure(1)) return std::nullopt;
  const auto command = static_cast<int8_t>(buffer_[pos_]);
  std::size_t header;
  std::size_t length;
  if (isLargeCommand(command, command66IsLarge_)) {
    header = 4;
    if (!ensure(header)) return std::nullopt;
    const uint8_t* d = buffer_.data() + pos_ + 1;
    // Low byte first, each with its top bit flipped: 0x85, 0x81, 0x80 gives 5 + 256 + 0 = 261.
    length = std::size_t{static_cast<uint8_t>(d[0] ^ 0x80)} |
             (std::size_t{static_cast<uint8_t>(d[1] ^ 0x80)} << 8) |
             (std::size_t{static_cast<uint8_t>(d[2] ^ 0x80)} << 16);
  } else {
    header = 3;
    if (!ensure(header)) return std::nullopt;
    const uint8_t* d = buffer_.data() + pos_ + 1;
    // High byte first and unaltered: 0x01, 0x05 gives 261.
    length = (std::size_t{d[0]} << 8) | d[1];
  }
  // Tested before waiting for the payload, so an oversized announcement fails at once instead of
  // letting the buffer fill.
  if (length > maxFrame_) {
    throw FrameError("frame of command " + std::to_string(command) + " announces " +
                     std::to_string(length) + " bytes, over the limit of " +
                     std::to_string(maxFrame_));
  }
  if (!ensure(header + length)) return std::nullopt;
  const auto* payload = reinterpret_cast<const int8_t*>(buffer_.data() + pos_ + header);
  // The payload is copied, since later feeds may move or erase the buffer.
  Message message(command, Bytes(payload, payload + length));
  pos_ += header + length;
  if (pos_ == buffer_.size()) {
    buffer_.clear();
    pos_ = clear_ = 0;
  }
  return message;
}

std::vector<uint8_t> encodeFrame(int8_t command, std::span<const int8_t> payload, KeyStream& keys) {
  // 65535 is the most the two length bytes can hold; the casts below would silently cut a larger
  // size.
  if (payload.size() > 0xFFFF) {
    throw FrameError("message " + std::to_string(command) + " of " +
                     std::to_string(payload.size()) + " bytes is too long for a frame");
  }
  std::vector<uint8_t> frame;
  frame.reserve(3 + payload.size());
  frame.push_back(static_cast<uint8_t>(command));
  frame.push_back(static_cast<uint8_t>(payload.size() >> 8));
  frame.push_back(static_cast<uint8_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  // The header is enciphered along with the payload, matching ensure on the receiving side.
  keys.apply(frame);
  return frame;
}

}  // namespace net
