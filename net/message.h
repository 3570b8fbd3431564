#pragma once

#include <cstdint>
#include <optional>

#include "net/bytes.h"
#include "net/data_reader.h"
#include "net/data_writer.h"

namespace net {

// One message of the game protocol: a signed command byte and a payload. A message being
// built carries a DataWriter; a received one a DataReader over its own payload. Messages move;
// they are not copied.
class Message {
 public:
  // Command 0, ready to be written.
  Message() : Message(0) {}
  // Keeps the low 8 bits taken as signed: 200 becomes -56.
  explicit Message(int command) : command_(static_cast<int8_t>(command)), writer_(std::in_place) {}
  // A received message over its payload.
  Message(int command, Bytes payload)
      : command_(static_cast<int8_t>(command)), reader_(std::in_place, std::move(payload)) {}

  Message(Message&&) noexcept = default;
  Message& operator=(Message&&) noexcept = default;

  int8_t command() const { return command_; }

  bool isReceived() const { return reader_.has_value(); }
  // A received message has only a reader, one being built only a writer; asking for the
  // missing side is a programming error and throws std::logic_error.
  DataReader& reader();
  DataWriter& writer();
  const DataWriter& writer() const;

  // The payload written so far (empty when nothing was written).
  Bytes getData() const { return writer_ ? writer_->toArray() : Bytes(); }

  int32_t readInt() { return reader().readInt(); }
  // The protocol's large number: a long, or an int widened to 64 bits while the 32-bit-number
  // setting is on. The setting is asked on every read.
  int64_t readNum();
  int64_t readLongOrInt() { return readNum(); }

  // Request operations end with it; nothing needs releasing.
  void cleanup() {}

  // The automation's 32-bit-number setting, on until the stored setting turns it off. Only the
  // first tab's automation keeps it: the second tab's stored settings end before it and its
  // chat has no word that flips it, so both tabs' messages read the first tab's value. Hence
  // one value for the process rather than tab state, atomic so that any thread may read it.
  static void setLongAsInt(bool on);
  static bool longAsInt();

 private:
  int8_t command_ = 0;
  std::optional<DataReader> reader_;
  std::optional<DataWriter> writer_;
};

}  // namespace net
