/*
 * Opens one TCP connection and moves bytes over it with blocking reads and writes. connect() looks
 * the host up, tries the addresses in turn under a single deadline, and publishes the descriptor
 * in fd_ only once a connection stands. Reading, writing and shutdown() all start from that
 * atomic, so they find -1 until then. shut_ is set once and never cleared, which makes an object
 * good for one connection.
 */
#include "net/tcp_socket.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/clock.h"

namespace net {

namespace {

std::runtime_error systemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TcpSocket::~TcpSocket() {
  // Closing any earlier would let the system give the same number to another file while a thread
  // still reads or writes through it.
  if (const int fd = fd_.load(); fd >= 0) ::close(fd);
}

void TcpSocket::connect(const std::string& host, int port, Resolver& resolver,
                        const std::atomic<bool>& cancelled, int timeoutMs) {
  if (fd_.load() >= 0) throw std::runtime_error("socket already connected");
  if (!isHostNameOrAddress(host) || port < 1 || port > 65535)
    throw std::runtime_error("bad address " + host + ":" + std::to_string(port));

  const int64_t deadline = engine::tickMillis() + timeoutMs;
  auto lookup = std::make_shared<NameLookup>();
  {
    std::lock_guard lock(lookupMutex_);
    if (shut_.load()) throw std::runtime_error("cancelled");
    // Published under the same lock as the shut_ check, so a shutdown() either makes this call
    // throw or finds the lookup to cancel.
    lookup_ = lookup;
  }
  resolver.start(host, port, lookup);
  const std::vector<SocketAddress> addresses = lookup->wait(deadline);
  {
    std::lock_guard lock(lookupMutex_);
    lookup_.reset();
  }

  std::string lastError = "no address";
  for (const SocketAddress& a : addresses) {
    const int fd = ::socket(a.family, a.type | SOCK_CLOEXEC | SOCK_NONBLOCK, a.protocol);
    if (fd < 0) {
      lastError = std::strerror(errno);
      continue;
    }
    bool ok = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      // Wait in short slices so that a close can abandon the attempt.
      while (!cancelled.load(std::memory_order_acquire)) {
        const int64_t left = deadline - engine::tickMillis();
        if (left <= 0) {
          lastError = "timed out";
          break;
        }
        pollfd p{fd, POLLOUT, 0};
        // With 20 ms left it waits 20, with 900 ms left it waits 50 and then looks at cancelled
        // again.
        const int rc = ::poll(&p, 1, static_cast<int>(left < 50 ? left : 50));
        if (rc < 0 && errno != EINTR) {
          lastError = std::strerror(errno);
          break;
        }
        if (rc > 0) {
          // Writable only means that the attempt has finished; SO_ERROR tells whether it
          // succeeded.
          int err = 0;
          socklen_t len = sizeof err;
          ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
          if (err == 0)
            ok = true;
          else
            lastError = std::strerror(err);
          break;
        }
      }
      if (cancelled.load(std::memory_order_acquire)) lastError = "cancelled";
    } else {
      lastError = std::strerror(errno);
    }
    if (ok && !cancelled.load(std::memory_order_acquire)) {
      // Back to blocking: the reader and sender threads each block on their own direction.
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      // The store comes before the shut_ check, while shutdown() sets shut_ before it loads fd_,
      // so at least one side sees the other and shuts the socket down.
      fd_.store(fd);
      // A shutdown that came while connecting found no descriptor yet.
      if (shut_.load()) ::shutdown(fd, SHUT_RDWR);
      return;
    }
    ::close(fd);
    if (cancelled.load(std::memory_order_acquire)) break;
  }
  throw std::runtime_error("cannot connect to " + host + ":" + std::to_string(port) + ": " +
                           lastError);
}

std::size_t TcpSocket::readSome(std::span<uint8_t> buffer) {
  const int fd = fd_.load(std::memory_order_acquire);
  if (fd < 0) return 0;
  for (;;) {
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    // An error after our own shutdown counts as the end of the stream.
    if (shut_.load(std::memory_order_acquire)) return 0;
    throw systemError("read failed");
  }
}

void TcpSocket::writeAll(std::span<const uint8_t> bytes) {
  const int fd = fd_.load(std::memory_order_acquire);
  if (fd < 0 || shut_.load(std::memory_order_acquire))
    throw std::runtime_error("write on a closed socket");
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw systemError("write failed");
    }
    // send may take only part: of 1000 bytes it takes 600, and the next round offers the other
    // 400.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
}

void TcpSocket::shutdown() {
  {
    std::lock_guard lock(lookupMutex_);
    if (shut_.exchange(true)) return;
    if (lookup_) lookup_->cancel();
  }
  if (const int fd = fd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace net
