// Serves a scripted game session on 127.0.0.1 for trying the client by hand.
//
//   fake-server [--port N] [--key HEX] [--data HOST:PORT] [--script FILE] [--scenario world]
//               [--close-after MS] [--silent]
//
// The key message carries the key material (default 112233) and, with --data, a data server
// address with its flag on. A script line "WHEN REPLY HEX [large]" answers every message with
// command WHEN by a frame of command REPLY and the payload HEX (commands in decimal; # starts a
// comment); WHEN/SUB answers only the messages of command WHEN whose first payload byte is SUB.
// With --close-after, each client is hung up on MS milliseconds after it was accepted (0: at once),
// as a failing server does; with --silent, each client is accepted and never answered, not even
// its key request, as a data server that hangs does. --scenario world serves the world session
// of the tests: the login answered with the game data handshake and downloads, a character, its
// load and a map whose layout is sent on request, so that a person can walk into the map; there
// a visitor fights a monster that drops a shirt, and picking it up leads to a zone where a big
// monster strikes.
// Every frame the client sends is printed. Ctrl-C stops it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/record_store.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_session.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

bool parseHex(const std::string& hex, fixtures::FakeGameServer::Bytes& out) {
  std::optional<game::RecordStore::Bytes> bytes = game::RecordStore::fromHex(hex);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: fake-server [--port N] [--key HEX] [--data HOST:PORT] [--script FILE] "
               "[--scenario world] [--close-after MS] [--silent]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  int closeAfter = -1;
  bool worldScenario = false;
  bool silent = false;
  fixtures::FakeGameServer::Bytes key{0x11, 0x22, 0x33};
  std::string dataHost;
  int dataPort = 0;
  std::map<int8_t, std::vector<fixtures::FakeGameServer::Frame>> scripts;
  std::map<std::pair<int8_t, int8_t>, std::vector<fixtures::FakeGameServer::Frame>> subScripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--silent") {
      silent = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      port = std::atoi(value.c_str());
    } else if (arg == "--key") {
      if (!parseHex(value, key) || key.empty() || key.size() > 127) return usage();
    } else if (arg == "--data") {
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) return usage();
      dataHost = value.substr(0, colon);
      dataPort = std::atoi(value.c_str() + colon + 1);
    } else if (arg == "--script") {
      std::ifstream in(value);
      if (!in) {
        std::fprintf(stderr, "fake-server: cannot read %s\n", value.c_str());
        return 1;
      }
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        int when = 0, reply = 0, subCommand = 0;
        std::string hex, flag;
        if (!(words >> when)) continue;
        const bool bySub = words.peek() == '/';
        if (bySub && !(words.ignore() >> subCommand)) {
          std::fprintf(stderr, "fake-server: %s:%d: expected WHEN/SUB\n", value.c_str(), number);
          return 1;
        }
        fixtures::FakeGameServer::Frame frame;
        if (!(words >> reply) || !(words >> hex) ||
            !parseHex(hex == "-" ? "" : hex, frame.payload)) {
          std::fprintf(stderr, "fake-server: %s:%d: expected WHEN REPLY HEX [large]\n",
                       value.c_str(), number);
          return 1;
        }
        words >> flag;
        frame.command = static_cast<int8_t>(reply);
        frame.large = flag == "large";
        if (bySub)
          subScripts[{static_cast<int8_t>(when), static_cast<int8_t>(subCommand)}].push_back(frame);
        else
          scripts[static_cast<int8_t>(when)].push_back(frame);
      }
    } else if (arg == "--scenario") {
      if (value != "world") return usage();
      worldScenario = true;
    } else if (arg == "--close-after") {
      closeAfter = std::atoi(value.c_str());
      if (closeAfter < 0) return usage();
    } else {
      return usage();
    }
  }

  fixtures::FakeGameServer server(port);
  server.setKeyMaterial(key);
  server.setCloseAfter(closeAfter);
  server.setAutoKey(!silent);
  if (!dataHost.empty()) server.setDataServer(dataHost, dataPort, 1);
  if (worldScenario) {
    incomingtest::serveWorldScenario(server);
    incomingtest::serveMeadowLife(server);
  }
  for (auto& [when, frames] : scripts) server.script(when, frames);
  for (auto& [when, frames] : subScripts) server.scriptSub(when.first, when.second, frames);
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  std::printf("fake-server: listening on %s:%d\n", server.host().c_str(), server.port());
  std::fflush(stdout);

  std::size_t shown = 0;
  int clients = 0;
  while (!gStop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const int now = server.clientCount(); clients < now;)
      std::printf("client %d connected\n", ++clients);
    const auto got = server.received();
    for (; shown < got.size(); ++shown) {
      std::printf("client sent command %d, %zu payload bytes\n", got[shown].command,
                  got[shown].payload.size());
    }
    std::fflush(stdout);
  }
  return 0;
}
