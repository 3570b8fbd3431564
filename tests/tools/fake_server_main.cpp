// Serves a game session on 127.0.0.1 for trying the client by hand; `fake-server --help` lists
// the options. In the world scenario its people and monsters are the picture generator's
// figures, each with a head, a body and legs of its own, and the big monster big. Every frame
// the client sends is printed. Ctrl-C stops it.
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/record_store.h"
#include "engine/texture.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/demo_world.h"

namespace {

// The signal handlers only set these flags, and the loop in main acts on them. volatile
// sig_atomic_t is the plain type that a handler may portably write.
volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gDrop = 0;

// Leaves out untouched when the text is not valid hex.
bool parseHex(const std::string& hex, fixtures::FakeGameServer::Bytes& out) {
  std::optional<game::RecordStore::Bytes> bytes = game::RecordStore::fromHex(hex);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

constexpr const char* kSynopsis =
    "usage: fake-server [--port N] [--key HEX] [--data HOST:PORT] [--script FILE] "
    "[--scenario world] [--close-after MS] [--silent]\n";

// Status 2 marks a bad command line; an unreadable or malformed script file and a failure to
// listen end with 1 instead.
int usage() {
  std::fputs(kSynopsis, stderr);
  std::fputs("fake-server --help explains the options\n", stderr);
  return 2;
}

int help() {
  std::fputs(kSynopsis, stdout);
  std::fputs(
      "\n"
      "A game server on 127.0.0.1 for trying the client by hand. It answers the key request,\n"
      "prints every frame a client sends, with the number of the client that sent it, and\n"
      "runs in the foreground of its terminal until Ctrl-C. Without a scenario it serves one\n"
      "client at a time (a new one replaces the old); the world scenario keeps every client's\n"
      "session open side by side, so that both tabs of the client play at once.\n"
      "\n"
      "  --port N          listen on port N (default 0: any free port, printed at the start);\n"
      "                    the client's built-in server is port 14445\n"
      "  --key HEX         the key material of the key message, 1 to 127 bytes in hex\n"
      "                    (default 112233)\n"
      "  --data HOST:PORT  name a data server in the key message; the client opens a second\n"
      "                    connection to it\n"
      "  --script FILE     answer the client's messages from FILE: a line \"WHEN REPLY HEX\n"
      "                    [large]\" answers every message of command WHEN by a frame of\n"
      "                    command REPLY with the payload HEX (- for none; large: a 3-byte\n"
      "                    length); WHEN/SUB answers only the messages of command WHEN whose\n"
      "                    first payload byte is SUB; commands in decimal; # starts a comment\n"
      "  --scenario world  serve a whole session: the resource download of a fresh install,\n"
      "                    the login of any account or of a new player, the game data, one\n"
      "                    character and a meadow with four NPCs (the village keeper, a\n"
      "                    draper, a smith and a visitor) and two monsters, where the\n"
      "                    player's first walk brings the visitor, who fights a monster;\n"
      "                    its drop can be picked up, which leads to the meadow's second\n"
      "                    zone, where the NPCs stand too and a big monster strikes; each\n"
      "                    connection plays this once; the zone list, the zone changes and\n"
      "                    the flags are answered; in the meadow a draper's shop sells\n"
      "                    trousers and buys letters, the visitor trades her letter for the\n"
      "                    trousers and a smith combines the shirt and the letter, in that\n"
      "                    order\n"
      "  --close-after MS  hang up on each client MS milliseconds after accepting it (0: at\n"
      "                    once), as a failing server does\n"
      "  --silent          accept each client and never answer, not even its key request,\n"
      "                    as a data server that hangs does\n"
      "  --help            show this text and exit\n"
      "\n"
      "kill -USR1 PID hangs up on every client connected at that moment, once, as a server\n"
      "that loses its network does; it keeps listening and serves the next logins as before.\n",
      stdout);
  return 0;
}

// A whole decimal number in [low, high], or nothing.
std::optional<int> parseNumber(const std::string& text, int low, int high) {
  // from_chars stops at the first character that does not fit, so "80x" leaves ptr short of end
  // and is refused. It accepts no leading space or plus sign, and a number too big for int comes
  // back as an error in ec.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return {};
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  // Stays negative unless --close-after is given, since 0 is a real setting: hang up at once.
  int closeAfter = -1;
  bool worldScenario = false;
  bool silent = false;
  fixtures::FakeGameServer::Bytes key{0x11, 0x22, 0x33};
  std::string dataHost;
  int dataPort = 0;
  // Replies gather here while the options are read and are handed over once the server exists.
  // Several lines for one command append to the same list in file order, and a second --script
  // adds to the first.
  std::map<int8_t, std::vector<fixtures::FakeGameServer::Frame>> scripts;
  std::map<std::pair<int8_t, int8_t>, std::vector<fixtures::FakeGameServer::Frame>> subScripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return help();
    if (arg == "--silent") {
      silent = true;
      continue;
    }
    // Every option from here on takes a value, so the two that stand alone are handled above. The
    // value is taken as it comes: in "--port --help" the second word is read as a port and
    // refused.
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      const std::optional<int> number = parseNumber(value, 0, 65535);
      if (!number) return usage();
      port = *number;
    } else if (arg == "--key") {
      if (!parseHex(value, key) || key.empty() || key.size() > 127) return usage();
    } else if (arg == "--data") {
      // Splits at the last colon, so a host may contain colons itself: "::1:14445" gives host
      // "::1" and port 14445. Port 0 is refused here, unlike for --port, where it asks for any
      // free port.
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) return usage();
      const std::optional<int> number = parseNumber(value.substr(colon + 1), 1, 65535);
      if (colon == 0 || !number) return usage();
      dataHost = value.substr(0, colon);
      dataPort = *number;
    } else if (arg == "--script") {
      std::ifstream in(value);
      if (!in) {
        std::fprintf(stderr, "fake-server: cannot read %s\n", value.c_str());
        return 1;
      }
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        // Counts skipped lines too, so the number in an error message matches the one an editor
        // shows.
        ++number;
        // The comment is cut before parsing, so a line holding nothing else has no number to read
        // and is passed over like a blank one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        int when = 0, reply = 0, subCommand = 0;
        std::string hex, flag;
        if (!(words >> when)) continue;
        // Reading a number stops right after its last digit. For "5/3 7 0A" the next character is
        // the slash, which is dropped before 3 is read as the sub-command; for "5 7 0A" it is a
        // space and the line covers the whole command.
        const bool bySub = words.peek() == '/';
        if (bySub && !(words.ignore() >> subCommand)) {
          std::fprintf(stderr, "fake-server: %s:%d: expected WHEN/SUB\n", value.c_str(), number);
          return 1;
        }
        fixtures::FakeGameServer::Frame frame;
        // An empty payload needs the "-" sign because >> cannot read an empty word.
        if (!(words >> reply) || !(words >> hex) ||
            !parseHex(hex == "-" ? "" : hex, frame.payload)) {
          std::fprintf(stderr, "fake-server: %s:%d: expected WHEN REPLY HEX [large]\n",
                       value.c_str(), number);
          return 1;
        }
        // The flag is optional: when the line ends before it, the read fails, flag stays empty and
        // the frame is not large.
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
      // The upper limit is one day, 86400000 ms, which fits an int.
      const std::optional<int> number = parseNumber(value, 0, 24 * 3600 * 1000);
      if (!number) return usage();
      closeAfter = *number;
    } else {
      return usage();
    }
  }

  // Declared outside the try block so that the server outlives it; the constructor throws when it
  // cannot listen.
  std::unique_ptr<fixtures::FakeGameServer> listening;
  try {
    listening = std::make_unique<fixtures::FakeGameServer>(port);
  } catch (const std::exception& e) {
    // One line a person can act on (the port is taken, most often), not an abort.
    std::fprintf(stderr, "fake-server: cannot listen on 127.0.0.1:%d: %s\n", port, e.what());
    return 1;
  }
  fixtures::FakeGameServer& server = *listening;
  server.setKeyMaterial(key);
  server.setCloseAfter(closeAfter);
  server.setAutoKey(!silent);
  // An empty host means --data was not given, as the parser refuses a value that starts with the
  // colon.
  if (!dataHost.empty()) server.setDataServer(dataHost, dataPort, 1);
  if (worldScenario) {
    // Both tabs of one client play side by side, each on its own session.
    server.setKeepSessions(true);
    incomingtest::serveDemoWorld(server);
  }
  for (auto& [when, frames] : scripts) server.script(when, frames);
  for (auto& [when, frames] : subScripts) server.scriptSub(when.first, when.second, frames);
  // Printing and closing connections are not safe inside a signal handler, so the handlers leave
  // both to the loop below.
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  std::signal(SIGUSR1, [](int) { gDrop = 1; });
  // Asks the server for its port, because with --port 0 the local variable still holds 0. The
  // flush matters when stdout is a pipe or a file, where the line would otherwise sit in the
  // buffer.
  std::printf("fake-server: listening on %s:%d\n", server.host().c_str(), server.port());
  std::fflush(stdout);

  // shown is the number of received frames already printed, and clients the number of connections
  // already announced. Both only grow, so each pass prints just what is new.
  std::size_t shown = 0;
  int clients = 0;
  while (!gStop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (gDrop) {
      // Cleared before the drop, so a signal that arrives during it sets the flag again and is
      // served on the next pass. Several signals within one pass lead to a single drop.
      gDrop = 0;
      std::printf("dropped %d connections\n", server.dropClients());
    }
    // Catches up one line at a time: if the count went from 1 to 3 since the last pass, clients 2
    // and 3 are both announced. This comes before the frames, so a client is normally named before
    // its first command.
    for (const int now = server.clientCount(); clients < now;)
      std::printf("client %d connected\n", ++clients);
    const auto got = server.received();
    for (; shown < got.size(); ++shown) {
      std::printf("client %d sent command %d, %zu payload bytes\n", got[shown].session,
                  got[shown].command, got[shown].payload.size());
    }
    std::fflush(stdout);
  }
  return 0;
}
