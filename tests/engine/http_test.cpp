/*
 * Runs the HTTP client against a small server on the loopback, so the tests need no outside
 * network. The server's thread takes one connection at a time, reads the request, answers by path
 * and closes, while the test uses either the blocking get() or a background Request. An atomic
 * flag tells that thread to end.
 */
#include "engine/http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/clock.h"

namespace {

// Answers one request per connection on 127.0.0.1, by path.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one. getsockname() then reads it back for
    // url().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "cannot listen on the loopback";
    }
    port_ = ntohs(addr.sin_port);
    // Started last, because run() uses the descriptor set up above.
    thread_ = std::thread([this] { run(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    // The thread must end before the descriptor is closed, or it would go on polling a number that
    // may already belong to another file.
    thread_.join();
    ::close(fd_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The wait ends after 20 ms even without a client, so that the stop flag is noticed.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // Later clients wait in the listen queue meanwhile. That is why "/slow" comes last in the
      // table of cases: a request after it could time out as well.
      serve(client);
      ::close(client);
    }
  }

  void serve(int client) {
    std::string request;
    char buf[1024];
    // TCP may deliver the request in pieces, so reading goes on until the blank line that ends the
    // headers. A client that leaves earlier gets no answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    // Skips the 4 characters of "GET ". In "GET /hello HTTP/1.1" the next space is at 10, so 10 -
    // 4 = 6 characters are taken: "/hello".
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    if (path == "/hello") {
      send(client, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    } else if (path == "/redirect") {
      send(client, "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/to-file") {
      send(client,
           "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/big") {
      // No length up front: only the running count can stop it.
      send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'b'));
    } else if (path == "/slow") {
      // Waits up to 300 times 10 ms, about 3 seconds and well past the client's 300 ms. The flag
      // is checked at each step so that the destructor need not wait for the rest.
      for (int i = 0; i < 300 && !stop_; ++i) engine::sleepMillis(10);
      send(client, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlate");
    } else {
      send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    }
  }

  // The client may have given up by now. MSG_NOSIGNAL turns the SIGPIPE that would end the test
  // program into a plain error, which is ignored.
  static void send(int client, const std::string& text) {
    (void)::send(client, text.data(), text.size(), MSG_NOSIGNAL);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string text(const engine::http::Response& r) {
  return std::string(r.body.begin(), r.body.end());
}

TEST(HttpTest, GetAnswersStatusBodyAndErrors) {
  LoopbackServer server;
  engine::http::Options small;
  small.maxBytes = 1000;
  small.timeoutMillis = 300;
  const struct {
    const char* path;
    bool ok;
    long status;
    const char* body;
    bool transferred;
  } cases[] = {
      {"/hello", true, 200, "hello", true},
      {"/redirect", true, 200, "hello", true},
      {"/nothing", false, 404, "nope", true},
      {"/to-file", false, 302, "", false},  // redirects never leave http
      {"/big", false, 200, "", false},      // over the bound: no partial body
      {"/slow", false, 0, "", false},       // timed out
  };
  for (const auto& c : cases) {
    const engine::http::Response r = engine::http::get(server.url(c.path), small);
    // A 404 is not ok, yet it was transferred: it keeps its body and has no error text.
    EXPECT_EQ(r.ok(), c.ok) << c.path << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(text(r), c.body) << c.path;
    EXPECT_EQ(r.error.empty(), c.transferred) << c.path << ": " << r.error;
  }
}

TEST(HttpTest, OnlyHttpAddressesAreFetched) {
  for (const char* url :
       {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://x", "/etc/hostname", ""}) {
    const engine::http::Response r = engine::http::get(url);
    EXPECT_FALSE(r.ok()) << url;
    EXPECT_FALSE(r.error.empty()) << url;
    EXPECT_TRUE(r.body.empty()) << url;
  }
}

TEST(HttpTest, BackgroundRequestIsPolledAndCancelledOnDestruction) {
  LoopbackServer server;
  engine::http::Request request(server.url("/hello"));
  while (!request.done()) engine::sleepMillis(5);
  std::optional<engine::http::Response> r = request.poll();
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(text(*r), "hello");
  EXPECT_FALSE(request.poll().has_value());  // given out once

  // Dropping a request that is still waiting for its answer must not hang or crash.
  auto slow = std::make_unique<engine::http::Request>(server.url("/slow"));
  EXPECT_FALSE(slow->poll().has_value());
  // The server is still in its wait here. It was declared first and so is destroyed last, after
  // the request has gone.
  slow.reset();
}

}  // namespace
