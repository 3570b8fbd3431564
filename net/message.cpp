#include "net/message.h"

#include <atomic>
#include <stdexcept>

namespace net {

namespace {
// On from the start; the stored setting may turn it off once it is read.
std::atomic<bool> gLongAsInt{true};
}  // namespace

DataReader& Message::reader() {
  if (!reader_) throw std::logic_error("message being built has no reader");
  return *reader_;
}

DataWriter& Message::writer() {
  if (!writer_) throw std::logic_error("received message has no writer");
  return *writer_;
}

const DataWriter& Message::writer() const {
  if (!writer_) throw std::logic_error("received message has no writer");
  return *writer_;
}

int64_t Message::readNum() {
  DataReader& r = reader();
  return longAsInt() ? int64_t{r.readInt()} : r.readLong();
}

void Message::setLongAsInt(bool on) { gLongAsInt.store(on, std::memory_order_relaxed); }
bool Message::longAsInt() { return gLongAsInt.load(std::memory_order_relaxed); }

}  // namespace net
