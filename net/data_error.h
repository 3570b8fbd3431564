#pragma once

#include <stdexcept>
#include <string>

namespace net {

// Ends the handling of one message or data block: a read past the end, a negative length,
// or an index or count out of range. The dispatcher and the data loaders catch it.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data ran out before the value did.
class EndOfData : public ReadError {
 public:
  static constexpr const char* kText = " loi doc sbyte eof ";
  EndOfData() : ReadError(kText) {}
};

// Writing to a writer after close, or a value its field cannot hold.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace net
