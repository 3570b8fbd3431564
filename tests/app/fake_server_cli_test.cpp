// The fake game server's own command line, run as a person runs it: its help and how it stops
// when it cannot serve.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"

namespace {

struct Ended {
  std::string output;  // stdout and stderr together
  int exitCode = -1;
};

// Runs the built fake server with these arguments; it must stop by itself.
Ended runFakeServer(const std::string& arguments) {
  const char* build = std::getenv("CLIENT_BUILD_DIR");
  const std::string command =
      std::string(build ? build : ".") + "/fake-server " + arguments + " 2>&1";
  Ended run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk{};
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
    run.output.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

TEST(FakeServerCommandLine, ATakenPortIsOneLineAndExitOne) {
  fixtures::FakeGameServer holder;
  const std::string port = std::to_string(holder.port());
  const Ended run = runFakeServer("--port " + port + " --scenario world");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "fake-server: cannot listen on 127.0.0.1:" + port + ": Address already in use\n");
}

TEST(FakeServerCommandLine, HelpExplainsEveryOptionAndBadValuesAreRefused) {
  const Ended help = runFakeServer("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--port N", "--key HEX", "--data HOST:PORT", "--script FILE",
                             "--scenario world", "--close-after MS", "--silent", "--help"})
    EXPECT_NE(help.output.find(std::string("\n  ") + option), std::string::npos) << option;
  EXPECT_NE(help.output.find("\nkill -USR1 PID hangs up on every client"), std::string::npos);
  // What the world scenario does (both tabs at once, the four NPCs of the README's visit); a
  // client replacing the old one is said of the server without a scenario only.
  for (const char* said : {"the world scenario keeps every client's\nsession open side by side",
                           "four NPCs", "Without a scenario it serves one\nclient at a time"})
    EXPECT_NE(help.output.find(said), std::string::npos) << said;
  EXPECT_EQ(help.output.find("three NPCs"), std::string::npos);
  // A value that is no number, or out of range, is a usage error, never a server on port 0.
  for (const char* bad : {"--port 14x45", "--port 70000", "--close-after -3", "--data :14446",
                          "--scenario town", "--port"}) {
    const Ended run = runFakeServer(bad);
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.output.find("usage: fake-server"), std::string::npos) << bad;
  }
}

// A fake server of its own, its output read line by line; killed and reaped at the end.
class RunningServer {
 public:
  explicit RunningServer(std::vector<std::string> arguments) {
    int out[2];
    if (::pipe(out) != 0) return;
    const char* build = std::getenv("CLIENT_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/fake-server";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~RunningServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  pid_t pid() const { return pid_; }
  // Waits for a line of output that holds text; false when it does not come in time.
  bool waitForLine(const std::string& text) {
    for (int waited = 0; waited < fixtures::kPatienceMs; waited += 50) {
      for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.find(text) != std::string::npos) {
          last_ = line;
          return true;
        }
      }
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char chunk[512];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    return false;
  }
  const std::string& lastLine() const { return last_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::string last_;
};

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The first byte the server sends, or -1 once it hangs up (-2: nothing in time).
int firstByte(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, fixtures::kPatienceMs) <= 0) return -2;
  uint8_t b = 0;
  return ::recv(fd, &b, 1, 0) == 1 ? b : -1;
}

TEST(FakeServerCommandLine, UsrOneHangsUpOnEveryClientOnceAndTheNextIsServed) {
  RunningServer server({"--scenario", "world"});
  ASSERT_TRUE(server.waitForLine("listening on 127.0.0.1:"));
  const int port = std::atoi(server.lastLine().substr(server.lastLine().rfind(':') + 1).c_str());
  const int first = connectTo(port);
  const int second = connectTo(port);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_TRUE(server.waitForLine("client 2 connected"));

  ::kill(server.pid(), SIGUSR1);
  ASSERT_TRUE(server.waitForLine("dropped"));
  EXPECT_EQ(server.lastLine(), "dropped 2 connections");
  EXPECT_EQ(firstByte(first), -1);
  EXPECT_EQ(firstByte(second), -1);

  // Still listening, and a new client is not hung up on: its key request is answered.
  const int third = connectTo(port);
  ASSERT_GE(third, 0);
  ASSERT_TRUE(server.waitForLine("client 3 connected"));
  const uint8_t keyRequest[] = {static_cast<uint8_t>(-27), 0, 0};
  ASSERT_EQ(::send(third, keyRequest, sizeof keyRequest, MSG_NOSIGNAL), 3);
  EXPECT_EQ(firstByte(third), static_cast<uint8_t>(-27));
  for (const int fd : {first, second, third}) ::close(fd);
}

}  // namespace
