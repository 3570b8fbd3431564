#pragma once

// The dispatcher fuzz target's input: a run of [command byte][length][payload], the length one
// byte, or for 255 the two bytes that follow (big-endian), so that a recorded session's map and
// its layout fit. A length past the end takes what is left.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/message.h"

namespace fuzzinput {

inline std::vector<net::Message> splitDispatchInput(std::span<const uint8_t> data) {
  std::vector<net::Message> messages;
  std::size_t at = 0;
  while (at + 2 <= data.size()) {
    const int command = static_cast<int8_t>(data[at]);
    std::size_t length = data[at + 1];
    at += 2;
    if (length == 255) {
      if (at + 2 > data.size()) break;
      length = static_cast<std::size_t>(data[at]) << 8 | data[at + 1];
      at += 2;
    }
    length = std::min(length, data.size() - at);
    messages.emplace_back(command,
                          net::Bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                                     data.begin() + static_cast<std::ptrdiff_t>(at + length)));
    at += length;
  }
  return messages;
}

// One message in that form (a payload longer than 65535 bytes is cut).
inline void appendDispatchInput(std::vector<uint8_t>& out, net::Message& message) {
  const auto payload = message.reader().rest();
  const std::size_t length = std::min<std::size_t>(payload.size(), 0xffff);
  out.push_back(static_cast<uint8_t>(message.command()));
  if (length < 255) {
    out.push_back(static_cast<uint8_t>(length));
  } else {
    out.push_back(255);
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(length & 0xff));
  }
  out.insert(out.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace fuzzinput
