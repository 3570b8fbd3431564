// The fake game server's own command line, run as a person runs it: its help and how it stops
// when it cannot serve.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  // A value that is no number, or out of range, is a usage error, never a server on port 0.
  for (const char* bad : {"--port 14x45", "--port 70000", "--close-after -3", "--data :14446",
                          "--scenario town", "--port"}) {
    const Ended run = runFakeServer(bad);
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.output.find("usage: fake-server"), std::string::npos) << bad;
  }
}

}  // namespace
