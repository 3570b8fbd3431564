#pragma once

#include "net/message.h"

namespace nettest {

// While it lives the protocol's large numbers travel as 64-bit longs, for the tests whose
// subject is the whole range; the setting then goes back to what it was.
class LongNumbers {
 public:
  LongNumbers() : was_(net::Message::longAsInt()) { net::Message::setLongAsInt(false); }
  ~LongNumbers() { net::Message::setLongAsInt(was_); }
  LongNumbers(const LongNumbers&) = delete;
  LongNumbers& operator=(const LongNumbers&) = delete;

 private:
  bool was_;
};

}  // namespace nettest
