#pragma once

#include <atomic>

namespace net {

// Connection events crossing from the network threads to the main thread: each is one flag,
// set by a network thread and taken (read and cleared) at the next frame. An event signalled
// twice before it is taken counts once. One per tab, as tab state.
class ConnectionEvents {
 public:
  void signalConnected() { connected_.store(true, std::memory_order_release); }
  void signalConnectFailed() { connectFailed_.store(true, std::memory_order_release); }
  void signalDisconnected() { disconnected_.store(true, std::memory_order_release); }

  bool takeConnected() { return connected_.exchange(false, std::memory_order_acq_rel); }
  bool takeConnectFailed() { return connectFailed_.exchange(false, std::memory_order_acq_rel); }
  bool takeDisconnected() { return disconnected_.exchange(false, std::memory_order_acq_rel); }

 private:
  std::atomic<bool> connected_{false};
  std::atomic<bool> connectFailed_{false};
  std::atomic<bool> disconnected_{false};
};

}  // namespace net
