#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "net/stream_session.h"

namespace net {

// Where the game server sends the tab's data connection.
struct DataServerAddress {
  std::string host;
  int port = 0;
  bool enabled = false;
};

// The tab's connection to the game server.
class Session : public StreamSession {
 public:
  Session();

  // The tab's game connection, made on first use.
  static Session& instance();

  // The data server announced by the last key message, when its address was usable.
  std::optional<DataServerAddress> dataServer() const;

 protected:
  void afterKey(DataReader& rest) override;

 private:
  mutable std::mutex mutex_;
  std::optional<DataServerAddress> dataServer_;
};

}  // namespace net
