#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "net/resolver.h"

namespace net {

// A connected TCP stream socket. shutdown() may be called from any thread and wakes a read
// or write blocked on another one; the descriptor itself is closed only by the destructor,
// once no thread can still be using it.
class TcpSocket {
 public:
  TcpSocket() = default;
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Resolves host through the resolver and connects, giving up after timeoutMs, at once when
  // shut down, and when cancelled turns true (looked at every 50 ms while connecting). Throws
  // std::runtime_error with the reason on failure. A lookup given up on is left to answer
  // into nothing.
  void connect(const std::string& host, int port, Resolver& resolver,
               const std::atomic<bool>& cancelled, int timeoutMs);

  bool isOpen() const {
    return fd_.load(std::memory_order_acquire) >= 0 && !shut_.load(std::memory_order_acquire);
  }
  // Some bytes into buffer (blocking); 0 when the stream ended or was shut down. Throws on an
  // error.
  std::size_t readSome(std::span<uint8_t> buffer);
  // All of the bytes (blocking); throws when they cannot all be written.
  void writeAll(std::span<const uint8_t> bytes);
  void shutdown();

 private:
  std::atomic<int> fd_{-1};
  std::atomic<bool> shut_{false};
  std::mutex lookupMutex_;  // orders shutdown() against the start of a lookup
  std::shared_ptr<NameLookup> lookup_;
};

}  // namespace net
