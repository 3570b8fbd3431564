#pragma once

#include "net/stream_session.h"

namespace net {

// The tab's connection to the data server named by the game server; resource and image
// requests go over it while it is up. It reads command 66 with the ordinary length.
class DataSession : public StreamSession {
 public:
  DataSession();

  // The tab's data connection, made on first use.
  static DataSession& instance();
};

}  // namespace net
