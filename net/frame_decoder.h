#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "net/key_stream.h"
#include "net/message.h"

namespace net {

// The key request and the key message share this command.
inline constexpr int8_t kKeyCommand = -27;

// Commands whose frames carry a 3-byte length. The data connection reads 66 with the
// ordinary 2-byte length.
bool isLargeCommand(int8_t command, bool command66IsLarge);

// A frame the client will not read: its length is over the limit.
class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cuts the received byte stream into Messages, unscrambling as it goes. It is a pure state
// machine over the bytes it is fed, so it runs the same with or without a socket. Bytes are
// unscrambled only as a frame consumes them: a key that arrives in one frame applies from the
// next frame's first byte even when those bytes were already buffered.
class FrameDecoder {
 public:
  // Far above the largest game-data block; the 3-byte length could announce 16 MiB.
  static constexpr std::size_t kDefaultMaxFrame = std::size_t{8} << 20;

  explicit FrameDecoder(bool command66IsLarge, std::size_t maxFrame = kDefaultMaxFrame)
      : command66IsLarge_(command66IsLarge), maxFrame_(maxFrame) {}

  void feed(std::span<const uint8_t> bytes);
  // The next whole message, or nothing until more bytes arrive. Throws FrameError for a
  // frame over the limit; the stream cannot be resynchronised after that.
  std::optional<Message> next();
  // Scrambling is on from the next unread byte.
  void setKey(Bytes key) { keys_ = KeyStream(std::move(key)); }
  bool scrambling() const { return keys_.active(); }
  const KeyStream& keyStream() const { return keys_; }
  // Bytes fed but not yet part of a returned message.
  std::size_t buffered() const { return buffer_.size() - pos_; }

 private:
  // Makes the next n unread bytes readable (unscrambled); false if fewer are buffered.
  bool ensure(std::size_t n);

  bool command66IsLarge_;
  std::size_t maxFrame_;
  KeyStream keys_;
  std::vector<uint8_t> buffer_;
  std::size_t pos_ = 0;    // start of the frame being read
  std::size_t clear_ = 0;  // buffer_[pos_, clear_) is already unscrambled
};

// The bytes of one outgoing frame: command, 2-byte big-endian length, payload, all passed
// through keys (which may be inactive: the key request goes out in the clear). A payload over
// 65535 bytes cannot be framed and throws FrameError without touching the key stream.
std::vector<uint8_t> encodeFrame(int8_t command, std::span<const int8_t> payload, KeyStream& keys);

}  // namespace net
