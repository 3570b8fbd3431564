#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "net/bytes.h"

namespace net {

// One direction of the stream scrambling: each byte is XORed with the next key byte, and the
// key repeats for the whole life of the connection, across messages.
class KeyStream {
 public:
  KeyStream() = default;
  explicit KeyStream(Bytes key) : key_(std::move(key)) {}

  bool active() const { return !key_.empty(); }
  const Bytes& key() const { return key_; }
  std::size_t index() const { return index_; }

  uint8_t apply(uint8_t b) {
    if (key_.empty()) return b;
    const uint8_t out = b ^ static_cast<uint8_t>(key_[index_]);
    if (++index_ == key_.size()) index_ = 0;
    return out;
  }
  // In runs up to the key's end, so that the XOR of a run needs no branch a byte.
  void apply(std::span<uint8_t> bytes) {
    const std::size_t n = key_.size();
    if (n == 0) return;
    const auto* key = reinterpret_cast<const uint8_t*>(key_.data());
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t run = std::min(bytes.size() - at, n - index_);
      uint8_t* out = bytes.data() + at;
      const uint8_t* k = key + index_;
      for (std::size_t i = 0; i < run; ++i) out[i] ^= k[i];
      at += run;
      index_ += run;
      if (index_ == n) index_ = 0;
    }
  }

  // The key from the server's key material: each byte becomes the XOR of all bytes up to it.
  // Empty material has no key; the caller refuses it.
  static Bytes deriveKey(std::span<const int8_t> material) {
    Bytes key(material.begin(), material.end());
    for (std::size_t j = 1; j < key.size(); ++j) key[j] = static_cast<int8_t>(key[j] ^ key[j - 1]);
    return key;
  }

 private:
  Bytes key_;
  std::size_t index_ = 0;
};

}  // namespace net
