#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// HTTP GET over http or https, with the system's certificate validation, a time-out and a
// bound on the body size. Redirects are followed only to http or https.
namespace engine::http {

using Bytes = std::vector<uint8_t>;

struct Options {
  int64_t timeoutMillis = 15000;  // the whole transfer
  int64_t connectTimeoutMillis = 10000;
  std::size_t maxBytes = std::size_t{16} << 20;
};

struct Response {
  long status = 0;  // the HTTP status, 0 when no answer came
  Bytes body;
  std::string error;  // empty when the transfer itself worked

  // The transfer worked and the server answered 2xx.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Blocks until done; call it off the main thread, or use Request there.
Response get(const std::string& url, const Options& options = {});

// A GET on a thread of its own, polled from the main thread. Destroying the request cancels
// the transfer and waits for the thread.
class Request {
 public:
  Request(std::string url, Options options = {});
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  bool done() const;
  // The response once done (given out once), else nothing.
  std::optional<Response> poll();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace engine::http
