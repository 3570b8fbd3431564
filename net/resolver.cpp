/*
 * Resolves a host and port through getaddrinfo and hands the outcome to a waiting thread through a
 * shared NameLookup. The host is first tried as a numeric literal on the caller's thread, and a
 * detached thread is started only when that fails. Both paths end in succeed() or fail(), which
 * store the answer under the lookup's mutex and wake wait(). The detached thread holds its own
 * reference to the lookup, so it can finish after the waiter has left.
 */
#include "net/resolver.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netdb.h>

#include "engine/clock.h"
#include "engine/thread.h"

namespace net {

void NameLookup::succeed(std::vector<SocketAddress> addresses) {
  std::lock_guard lock(mutex_);
  if (answered_) return;
  answered_ = true;
  addresses_ = std::move(addresses);
  // wait() tells failure from success by failure_ alone, so an empty list needs a reason here or
  // it would be returned as a good answer.
  if (addresses_.empty()) failure_ = "no address";
  changed_.notify_all();
}

void NameLookup::fail(std::string reason) {
  std::lock_guard lock(mutex_);
  if (answered_) return;
  answered_ = true;
  failure_ = std::move(reason);
  changed_.notify_all();
}

void NameLookup::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  changed_.notify_all();
}

std::vector<SocketAddress> NameLookup::wait(int64_t deadlineTick) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Looked at before the answer, so a cancelled lookup throws even when its addresses are
    // already in.
    if (cancelled_) throw std::runtime_error("cancelled");
    if (answered_) {
      if (!failure_.empty()) throw std::runtime_error(failure_);
      return addresses_;
    }
    // Worked out again on each pass, so a spurious wakeup does not lengthen the wait: with a
    // deadline of 5000 and a tick of 4200, at most 800 ms remain. An answer already present is
    // returned even past the deadline.
    const int64_t left = deadlineTick - engine::tickMillis();
    if (left <= 0) throw std::runtime_error("name lookup timed out");
    changed_.wait_for(lock, std::chrono::milliseconds(left));
  }
}

namespace {

// getaddrinfo's answer: the addresses, or the reason it failed.
std::pair<std::vector<SocketAddress>, std::string> lookUp(const std::string& host, int port,
                                                          int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | flags;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    return {{}, "cannot resolve " + host + ": " + ::gai_strerror(rc)};
  }
  std::vector<SocketAddress> out;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SocketAddress s;
    s.family = a->ai_family;
    s.type = a->ai_socktype;
    s.protocol = a->ai_protocol;
    // Copied out because freeaddrinfo releases the whole list; the length check above keeps the
    // copy inside the storage.
    std::memcpy(&s.address, a->ai_addr, a->ai_addrlen);
    s.length = a->ai_addrlen;
    out.push_back(s);
  }
  ::freeaddrinfo(found);
  return {std::move(out), {}};
}

void deliver(NameLookup& lookup, std::pair<std::vector<SocketAddress>, std::string> result) {
  if (result.second.empty())
    lookup.succeed(std::move(result.first));
  else
    lookup.fail(std::move(result.second));
}

class SystemResolver : public Resolver {
 public:
  void start(const std::string& host, int port, std::shared_ptr<NameLookup> lookup) override {
    // A literal needs no lookup, and the system would answer it at once anyway.
    auto literal = lookUp(host, port, AI_NUMERICHOST);
    // The error of a failed literal attempt is dropped; the name lookup that follows gives its
    // own.
    if (literal.second.empty()) {
      lookup->succeed(std::move(literal.first));
      return;
    }
    try {
      // Everything is captured by value, since start() returns while the thread still runs. If no
      // thread can be started, the waiter is told at once instead of running into its deadline.
      std::thread([host, port, lookup] {
        engine::setCurrentThreadName("resolve");
        deliver(*lookup, lookUp(host, port, 0));
      }).detach();
    } catch (const std::system_error& e) {
      lookup->fail(std::string("cannot start a name lookup: ") + e.what());
    }
  }
};

}  // namespace

bool isHostNameOrAddress(std::string_view host) {
  constexpr std::size_t kMaxName = 253;
  if (host.empty() || host.size() > kMaxName) return false;
  auto isAlnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  for (char c : host) {
    if (!isAlnum(c) && c != '-' && c != '.' && c != ':') return false;
  }
  const std::string text(host);  // no NUL inside: every byte was checked
  if (host.find(':') != std::string_view::npos) {
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1;
  }
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return true;
  // A host name: labels of 1 to 63 letters, digits and inner hyphens, and a last label that is
  // not all digits (that would be a malformed address, which the system may read in an old
  // numeric form). One trailing dot names the root.
  std::string_view rest = host.ends_with('.') ? host.substr(0, host.size() - 1) : host;
  // Ends up as the rightmost label: "1.2.3" is no IPv4 literal and is refused for its last label
  // "3", "a.b1." passes with "b1", and "a..b" fails on the empty label.
  std::string_view last;
  for (;;) {
    const std::size_t dot = rest.find('.');
    const std::string_view label = rest.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    last = label;
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return !std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Resolver& systemResolver() {
  static SystemResolver resolver;
  return resolver;
}

}  // namespace net
