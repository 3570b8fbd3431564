#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace net {

// One address a host resolved to, ready for socket() and connect().
struct SocketAddress {
  int family = 0;
  int type = 0;
  int protocol = 0;
  sockaddr_storage address{};
  socklen_t length = 0;
};

// One lookup, shared by the thread that waits for it and whoever answers it. The waiter may
// give up first; an answer that comes later lands here and goes no further.
class NameLookup {
 public:
  // The first answer counts; later ones are ignored.
  void succeed(std::vector<SocketAddress> addresses);
  void fail(std::string reason);
  // Makes the waiter give up at once.
  void cancel();
  // The addresses, once answered; throws std::runtime_error when the lookup failed, was
  // cancelled or is still unanswered at the deadline (engine::tickMillis()).
  std::vector<SocketAddress> wait(int64_t deadlineTick);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool answered_ = false;
  bool cancelled_ = false;
  std::vector<SocketAddress> addresses_;
  std::string failure_;
};

// Turns a host into addresses. start() returns at once; the answer may come later, on any
// thread, and must touch nothing but the lookup it was given.
class Resolver {
 public:
  virtual ~Resolver() = default;
  virtual void start(const std::string& host, int port, std::shared_ptr<NameLookup> lookup) = 0;
};

// A host name (letters, digits and hyphens in dot-separated labels) or an IPv4 or IPv6
// literal, and nothing else: no blank, control character or NUL, which would make the system
// look up something other than what the log shows.
bool isHostNameOrAddress(std::string_view host);

// The system's resolver. An IP literal is answered at once; a name is looked up on a thread of
// its own that nobody joins, since the system lookup cannot be cancelled and a close must not
// wait for it.
Resolver& systemResolver();

}  // namespace net
