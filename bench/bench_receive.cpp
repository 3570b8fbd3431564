// The receive path of a crowded map (50 other players and 100 monsters: moves, HP changes and
// chat, in the formats the handlers read), scrambled as the server sends it.
//
// 1. Without a socket: the bytes in reads of a few hundred bytes to a few kilobytes, cut by
//    the frame decoder and run through the tab's real dispatcher and handlers, for a second of
//    two tabs at 1,500 messages each; beside a bare loop that decodes the same frames and reads
//    the same fields into plain records, the two taking turns.
// 2. Through a real Session on loopback (socket, reader thread, receive queue, a main thread
//    pumping once a frame at 60 frames a second): the connection's throughput, the latency of
//    the last message of a burst, and the share of a core the client spends on 1,500 messages a
//    second for each of two tabs, beside a bare reader thread on a socket fed the same bytes,
//    taking turns; and per message, the CPU of the connection path (socket, reader thread,
//    frame decoder, hand-over, pump) beside that of the handlers themselves.
//
// Every failure a handler meets is counted (the tabs' debug logs are on, so that the
// dispatcher reports each message that ended by an exception); the run fails unless there
// are none.
//
// `bench_receive flood` instead floods one Session with 20,000 messages a second for 20 s, then
// sends a probe; it fails unless the probe is handled within 1 s and frames kept running.
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/tab_links.h"
#include "core/debug_log.h"
#include "engine/log.h"
#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/frame_decoder.h"
#include "net/key_stream.h"
#include "net/message_handler.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "ui/app_object.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::Command;

constexpr int kTabs = 2;
constexpr int kMessagesPerTab = 1500;  // a second of each tab
constexpr int kPlayers = 50;
constexpr int kMonsters = 100;
constexpr int kFirstPlayerId = 100;
constexpr int kMapColumns = 30, kMapRows = 20, kGroundRow = 15;
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);
// How long a case waits for messages that do not come before it reports what it saw.
constexpr auto kGiveUp = std::chrono::seconds(10);

const std::vector<std::string> kLines = {"đi săn không?", "Cần tổ đội ở rừng trúc", "ok",
                                         "bán kiếm cấp 40, ai mua nhắn", "haha"};

double secondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double cpuSeconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What the handlers' failures leave in the log while it lives: the dispatcher's marked report
// of each message that ended by an exception, a handler's own marked notes of what it gave up
// on, and every error line (a handler's own fault, a dropped message). Other lines pass on to
// stderr.
class FailureCount {
 public:
  FailureCount() {
    previous_ = engine::log::setSink([this](engine::log::Level level, std::string_view text) {
      const bool marked = text.starts_with(">>>--- ") || text.starts_with("***--- ");
      if (marked || level == engine::log::Level::Error) {
        std::lock_guard lock(mutex_);
        ++count_;
        if (first_.size() < 3) first_.emplace_back(engine::log::lineForOutput(text));
        return;
      }
      const std::string line = engine::log::lineForOutput(text);
      using L = engine::log::Level;
      std::fprintf(stderr, "[%s] %s\n",
                   level == L::Warning ? "warning" : level == L::Debug ? "debug" : "info",
                   line.c_str());
    });
  }
  ~FailureCount() { engine::log::setSink(std::move(previous_)); }
  FailureCount(const FailureCount&) = delete;
  FailureCount& operator=(const FailureCount&) = delete;

  // Prints the count (and the first few); true when there were none.
  bool report() {
    std::lock_guard lock(mutex_);
    std::printf("handler failures met: %lld (goal 0)\n", static_cast<long long>(count_));
    for (const std::string& line : first_) std::printf("  %s\n", line.c_str());
    return count_ == 0;
  }

 private:
  engine::log::Sink previous_;
  std::mutex mutex_;
  int64_t count_ = 0;
  std::vector<std::string> first_;
};

// ---- Traffic: the server's byte stream, scrambled from its first byte after the key message.
struct Stream {
  std::vector<uint8_t> bytes;
  std::vector<std::size_t> ends;  // where each frame ends
};

// One message of a crowded map's mix: six moves in ten, three HP changes, one chat line.
struct Traffic {
  explicit Traffic(uint32_t seed) : seed_(seed) {}

  void append(Stream& s, net::KeyStream& keys) {
    net::DataWriter w(32);
    Command command;
    const int kind = static_cast<int>(next() % 10);
    const int groundY = kGroundRow * game::TileMap::kTileSize;
    if (kind < 6) {
      command = Command::PLAYER_MOVE;
      w.writeInt(kFirstPlayerId + static_cast<int32_t>(next() % kPlayers));
      w.writeShort(30 + static_cast<int>(next() % 600));
      w.writeShort(groundY);
    } else if (kind < 9) {
      command = Command::MONSTER_HP;
      w.writeByte(static_cast<int>(next() % kMonsters));
      w.writeNum(static_cast<int64_t>(next() % 5000000));
      // Half only move the bar; the rest are hits, one in four of them critical.
      const bool hit = next() & 1;
      w.writeNum(hit ? 2 + static_cast<int64_t>(next() % 3000) : 1);
      w.writeBool(next() % 4 == 0);
      w.writeByte(-1);  // no effect
    } else {
      command = Command::CHARACTER_CHAT;
      w.writeInt(kFirstPlayerId + static_cast<int32_t>(next() % kPlayers));
      w.writeUTF(kLines[next() % kLines.size()]);
    }
    const auto frame = net::encodeFrame(static_cast<int8_t>(command), w.toArray(), keys);
    s.bytes.insert(s.bytes.end(), frame.begin(), frame.end());
    s.ends.push_back(s.bytes.size());
  }

  Stream make(const net::Bytes& key, int messages) {
    net::KeyStream keys(key);
    Stream s;
    for (int i = 0; i < messages; ++i) append(s, keys);
    return s;
  }

  uint32_t next() { return seed_ = seed_ * 1664525u + 1013904223u; }

 private:
  uint32_t seed_;
};

const net::Bytes kMaterial = {19, -77, 5, 64, -3, 88, 27, -120, 41, 9, -54, 110};
net::Bytes derivedKey() { return net::KeyStream::deriveKey(kMaterial); }

// The root a tab's application object reports to; nothing in a benchmark quits or types.
class QuietRoot : public game::TabRoot {
 public:
  explicit QuietRoot(game::Tab& tab) : TabRoot(tab.number()), tab_(tab) {}
  game::Tab& tab() override { return tab_; }
  void applicationExit() override {}
  void exitGame() override {}
  void hideKeyboard() override {}
  void checkStoredVersion(bool) override {}

 private:
  game::Tab& tab_;
};

// ---- A tab standing in a map of 30 x 20 tiles with 50 other players and 100 monsters on it.
class MapTab {
 public:
  explicit MapTab(int number) : tab_(number), root_(tab_) {
    game::TabScope scope(tab_);
    game::DebugLog::setEnabled(true);
    // The tab's application object and its links, so that what the handlers tell the display
    // (flying texts, chat bubbles) reaches the game screen as in the client.
    game::installGameWiring();
    game::AppObject::Config config;
    config.pixelWidth = 1024;
    config.pixelHeight = 600;
    config.showStartupScreen = false;
    game::AppObject::create(std::move(config));
    auto& map = game::TileMap::state();
    map.mapId = 1;
    map.widthInTiles = kMapColumns;
    map.heightInTiles = kMapRows;
    map.cells.assign(kMapColumns * kMapRows, 0);
    map.flags.assign(kMapColumns * kMapRows, 0);
    for (int c = 0; c < kMapColumns; ++c) {
      map.cells[static_cast<std::size_t>(c + kGroundRow * kMapColumns)] = 1;
      map.flags[static_cast<std::size_t>(c + kGroundRow * kMapColumns)] =
          game::TileMap::TILE_GROUND;
    }
    const int groundY = kGroundRow * game::TileMap::kTileSize;
    game::Char::clearPlayer();
    game::Char& player = game::Char::player();
    player.x = 200;
    player.y = groundY;
    player.hp = player.maxHp = 1000;
    game::World& world = game::World::instance();
    for (int i = 0; i < kPlayers; ++i) {
      auto c = std::make_shared<game::Char>();
      c->charId = kFirstPlayerId + i;
      c->x = 30 + i * 13;
      c->y = groundY;
      c->status = game::Char::kStand;
      c->hp = c->maxHp = 500;
      world.characters.push_back(c);
    }
    for (int i = 0; i < kMonsters; ++i) {
      world.monsters.push_back(std::make_shared<game::Monster>(
          i, false, false, false, false, false, 0, 0, 100, 0, 100, static_cast<int16_t>(20 + i * 6),
          static_cast<int16_t>(groundY), int8_t{2}, int8_t{0}));
    }
  }
  game::Tab& tab() { return tab_; }

 private:
  game::Tab tab_;
  QuietRoot root_;
};

// ---- Case 1: the dispatcher and handlers, no socket.
std::vector<std::vector<uint8_t>> cutIntoReads(const Stream& s, Traffic& rng) {
  std::vector<std::vector<uint8_t>> reads;
  for (std::size_t at = 0; at < s.bytes.size();) {
    const std::size_t n = std::min<std::size_t>(200 + rng.next() % 2800, s.bytes.size() - at);
    reads.emplace_back(s.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       s.bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return reads;
}

// The yardstick's records: the same fields read into plain arrays.
struct BareWorld {
  struct Actor {
    int x = 0, y = 0;
  };
  std::vector<Actor> actors = std::vector<Actor>(kPlayers);
  int64_t monsterHp[kMonsters] = {};
  std::string lastChat;

  void apply(net::Message& m) {
    net::DataReader& r = m.reader();
    switch (static_cast<Command>(m.command())) {
      case Command::PLAYER_MOVE: {
        const int32_t id = r.readInt() - kFirstPlayerId;
        const int x = r.readShort(), y = r.readShort();
        if (id >= 0 && id < kPlayers) actors[static_cast<std::size_t>(id)] = {x, y};
        break;
      }
      case Command::MONSTER_HP: {
        const int id = r.readUnsignedByte();
        const int64_t hp = m.readNum();
        m.readNum();
        r.readBool();
        r.readByte();
        if (id < kMonsters) monsterHp[id] = hp;
        break;
      }
      case Command::CHARACTER_CHAT:
        r.readInt();
        lastChat = r.readUTF();
        break;
      default:
        break;
    }
  }
};

void measureDispatch() {
  std::vector<std::unique_ptr<MapTab>> tabs;
  std::vector<std::vector<std::vector<uint8_t>>> reads;
  std::size_t bytes = 0;
  for (int t = 0; t < kTabs; ++t) {
    tabs.push_back(std::make_unique<MapTab>(t + 1));
    Traffic rng(1234u + static_cast<uint32_t>(t));
    const Stream s = rng.make(derivedKey(), kMessagesPerTab);
    bytes += s.bytes.size();
    reads.push_back(cutIntoReads(s, rng));
  }
  int64_t handled = 0;
  auto ours = [&] {
    for (int t = 0; t < kTabs; ++t) {
      game::TabScope scope(tabs[static_cast<std::size_t>(t)]->tab());
      game::Controller& controller = game::Controller::instance();
      net::FrameDecoder decoder(true);
      decoder.setKey(derivedKey());
      for (const auto& chunk : reads[static_cast<std::size_t>(t)]) {
        decoder.feed(chunk);
        while (std::optional<net::Message> m = decoder.next()) {
          controller.onMessage(*m);
          ++handled;
        }
      }
    }
  };
  BareWorld bareWorld;
  auto bare = [&] {
    for (int t = 0; t < kTabs; ++t) {
      net::FrameDecoder decoder(true);
      decoder.setKey(derivedKey());
      for (const auto& chunk : reads[static_cast<std::size_t>(t)]) {
        decoder.feed(chunk);
        while (std::optional<net::Message> m = decoder.next()) bareWorld.apply(*m);
      }
    }
  };
  std::vector<double> oursUs, bareUs;
  for (int i = 0; i < 301; ++i) {
    for (int k = 0; k < 2; ++k) {
      const auto t0 = Clock::now();
      if ((i + k) % 2 == 0) {
        ours();
        oursUs.push_back(secondsSince(t0) * 1e6);
      } else {
        bare();
        bareUs.push_back(secondsSince(t0) * 1e6);
      }
    }
  }
  const double us = median(oursUs), bareMedian = median(bareUs);
  constexpr int kMessages = kTabs * kMessagesPerTab;
  std::printf(
      "dispatcher and handlers, a second of %d tabs at %d messages each (%zu bytes): %.1f us = "
      "%.3f %% of a core, %.3f us a message; bare decode-and-read loop %.1f us, %.3f us a "
      "message, ratio %.1f (%lld handled)\n",
      kTabs, kMessagesPerTab, bytes, us, us / 1e4, us / kMessages, bareMedian,
      bareMedian / kMessages, us / bareMedian, static_cast<long long>(handled));
}

// ---- The server side on loopback.
int listenLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("cannot listen on loopback");
  port = ntohs(a.sin_port);
  return fd;
}

bool writeAll(int fd, const uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// One accepted client. It answers the key request, after which everything written is
// scrambled; what the client sends is read and dropped on a thread of its own.
class ServerLink {
 public:
  // keyed: the client is a Session (key request and key message); otherwise a bare socket.
  ServerLink(int listenFd, bool keyed) {
    fd_ = ::accept(listenFd, nullptr, nullptr);
    if (fd_ < 0) throw std::runtime_error("accept failed");
    if (keyed) {
      uint8_t request[3];
      std::size_t got = 0;
      while (got < sizeof request) {
        const ssize_t k = ::recv(fd_, request + got, sizeof request - got, 0);
        if (k <= 0) throw std::runtime_error("no key request");
        got += static_cast<std::size_t>(k);
      }
      net::DataWriter w(32);
      w.writeByte(static_cast<int>(kMaterial.size()));
      w.writeBytes(kMaterial);
      w.writeUTF("");  // no data server
      w.writeInt(0);
      w.writeByte(0);
      net::KeyStream clear;
      const auto frame = net::encodeFrame(net::kKeyCommand, w.toArray(), clear);
      writeAll(fd_, frame.data(), frame.size());
    }
    drain_ = std::thread([fd = fd_] {
      uint8_t sink[4096];
      while (::recv(fd, sink, sizeof sink, 0) > 0) {
      }
    });
  }
  ~ServerLink() {
    ::shutdown(fd_, SHUT_RDWR);
    drain_.join();
    ::close(fd_);
  }
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Ends the stream, so that a write blocked on a client that stopped reading returns.
  void cut() { ::shutdown(fd_, SHUT_RDWR); }

  bool write(const Stream& s, std::size_t fromFrame, std::size_t toFrame) {
    const std::size_t from = fromFrame == 0 ? 0 : s.ends[fromFrame - 1];
    const std::size_t to = s.ends[toFrame - 1];
    return writeAll(fd_, s.bytes.data() + from, to - from);
  }

 private:
  int fd_ = -1;
  std::thread drain_;
};

// Writes the stream's frames at `rate` a second (whatever is due, every `tick`) on a thread of
// its own, for `frames` frames from `first`. Keeps the thread's own CPU time, so that the
// client's share can be told from the server's.
class Pacer {
 public:
  Pacer(ServerLink& link, const Stream& s, std::size_t first, std::size_t frames, double rate,
        std::chrono::milliseconds tick = std::chrono::milliseconds(1))
      : thread_([this, &link, &s, first, frames, rate, tick] {
          const auto t0 = Clock::now();
          std::size_t sent = 0;
          while (sent < frames) {
            const auto due = std::min(frames, static_cast<std::size_t>(secondsSince(t0) * rate));
            if (due > sent) {
              if (!link.write(s, first + sent, first + due)) break;
              sent = due;
            }
            std::this_thread::sleep_for(tick);
          }
          seconds_ = secondsSince(t0);
          sent_ = sent;
          cpu_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }) {}
  void join() { thread_.join(); }
  double cpu() const { return cpu_; }
  double seconds() const { return seconds_; }
  std::size_t sent() const { return sent_; }

 private:
  double cpu_ = 0, seconds_ = 0;
  std::size_t sent_ = 0;
  std::thread thread_;
};

// The tab's real dispatcher behind a count of what it was handed, when, and how long the
// dispatcher and handlers took.
struct CountingHandler : net::MessageHandler {
  std::atomic<bool> connected{false};
  int64_t handled = 0;
  double handlerSeconds = 0;
  Clock::time_point lastAt;

  void onMessage(net::Message& m) override {
    const auto t0 = Clock::now();
    game::Controller::instance().onMessage(m);
    ++handled;
    lastAt = Clock::now();
    handlerSeconds += std::chrono::duration<double>(lastAt - t0).count();
  }
  void onConnectionFail(bool isMain) override {
    game::Controller::instance().onConnectionFail(isMain);
  }
  void onDisconnected(bool isMain) override { game::Controller::instance().onDisconnected(isMain); }
  void onConnectOK(bool isMain) override {
    game::Controller::instance().onConnectOK(isMain);
    connected = true;
  }
  bool holdsMessages() const override { return game::Controller::instance().holdsMessages(); }
};

// A tab in its map whose Session is connected to a server link of its own.
struct Connected {
  MapTab map;
  CountingHandler handler;
  std::unique_ptr<ServerLink> server;

  Connected(int number, int listenFd, int port) : map(number) {
    game::TabScope scope(map.tab());
    net::Session& s = net::Session::instance();
    s.setHandler(&handler);
    s.connect("127.0.0.1", port);
    server = std::make_unique<ServerLink>(listenFd, true);
    while (!handler.connected) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Connected() {
    game::TabScope scope(map.tab());
    net::Session::instance().close();
    server.reset();
  }
  void pump() {
    game::TabScope scope(map.tab());
    const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto t0 = Clock::now();
    net::Session::instance().pumpMessages();
    pumpSeconds += secondsSince(t0);
    pumpCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
  }
  // The CPU the dispatcher and handlers took: the pumps' CPU in the share of the pumps' time
  // that the handlers took (a handler is too short to read a CPU clock around each).
  double handlerCpu() const {
    return pumpSeconds > 0 ? pumpCpu * handler.handlerSeconds / pumpSeconds : 0;
  }

  double pumpSeconds = 0, pumpCpu = 0;
};

// The main thread's frames: every tab pumps once a frame, 60 frames a second, until done()
// says so or the time runs out. Gives the frames run, the longest time between two of them,
// and whether done() came true.
struct FrameRun {
  int frames = 0;
  double longestMs = 0;
  bool done = false;
};
FrameRun runFrames(const std::vector<Connected*>& tabs, const std::function<bool()>& done,
                   Clock::duration limit) {
  FrameRun run;
  const auto start = Clock::now();
  auto next = start;
  auto last = start;
  while (!(run.done = done()) && Clock::now() - start < limit) {
    for (Connected* c : tabs) c->pump();
    ++run.frames;
    const auto now = Clock::now();
    run.longestMs =
        std::max(run.longestMs, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    next += kFrame;
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
  return run;
}

// A bare reader: a thread on a plain socket that only counts the bytes it reads.
struct BareReader {
  int fd = -1;
  std::atomic<std::size_t> bytes{0};
  std::thread thread;

  explicit BareReader(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("bare connect failed");
    thread = std::thread([this] {
      uint8_t buffer[16 * 1024];
      for (;;) {
        const ssize_t k = ::recv(fd, buffer, sizeof buffer, 0);
        if (k <= 0) return;
        bytes += static_cast<std::size_t>(k);
      }
    });
  }
  ~BareReader() {
    ::shutdown(fd, SHUT_RDWR);
    thread.join();
    ::close(fd);
  }
};

// The share of a core the client spends at 1,500 messages a second for each of two tabs,
// beside bare readers fed the same bytes at the same pace; two seconds each, taking turns.
void measureShare(int listenFd, int port, std::chrono::milliseconds tick) {
  constexpr double kSeconds = 2;
  constexpr int kRounds = 3;
  const std::size_t perRound = static_cast<std::size_t>(kMessagesPerTab * kSeconds);
  // Each round's connections are new, so each stream starts the key stream afresh.
  std::vector<Stream> streams;
  for (int t = 0; t < kTabs; ++t) {
    Traffic rng(500u + static_cast<uint32_t>(t));
    streams.push_back(rng.make(derivedKey(), static_cast<int>(perRound)));
  }
  const std::size_t bytesPerTab = streams[0].bytes.size();
  // Both sides' set-up and take-down stay outside the measured span; so does the server.
  struct Span {
    double share = 0;       // % of a core
    double cpuSeconds = 0;  // the client's, or the bare readers'
    double mainCpu = 0;     // of that, the main thread's frames
  };
  auto measured = [&](const std::vector<ServerLink*>& links, const std::function<void()>& wait) {
    const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto t0 = Clock::now();
    std::vector<std::unique_ptr<Pacer>> pacers;
    for (std::size_t t = 0; t < links.size(); ++t)
      pacers.push_back(
          std::make_unique<Pacer>(*links[t], streams[t], 0, perRound, kMessagesPerTab, tick));
    wait();
    const double mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
    double serverCpu = 0;
    for (auto& p : pacers) {
      p->join();
      serverCpu += p->cpu();
    }
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0 - serverCpu;
    return Span{100.0 * cpu / secondsSince(t0), cpu, mainCpu};
  };
  constexpr double kMessagesARound = static_cast<double>(kTabs) * perRound;
  std::vector<double> oursShare, bareShare, readerUs, pumpUs, handlersUs, bareUs;
  bool kept = true;  // every message of the Sessions' rounds was handled in time
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      if ((round + k) % 2 == 0) {
        Connected one(1, listenFd, port), two(2, listenFd, port);
        const std::vector<Connected*> tabs{&one, &two};
        const Span span = measured({one.server.get(), two.server.get()}, [&] {
          const FrameRun run = runFrames(
              tabs,
              [&] {
                return one.handler.handled >= static_cast<int64_t>(perRound) &&
                       two.handler.handled >= static_cast<int64_t>(perRound);
              },
              kGiveUp);
          if (!run.done) {
            kept = false;
            one.server->cut();
            two.server->cut();
          }
        });
        const double handlers = one.handlerCpu() + two.handlerCpu();
        oursShare.push_back(span.share);
        readerUs.push_back((span.cpuSeconds - span.mainCpu) * 1e6 / kMessagesARound);
        pumpUs.push_back((span.mainCpu - handlers) * 1e6 / kMessagesARound);
        handlersUs.push_back(handlers * 1e6 / kMessagesARound);
      } else {
        BareReader one(port);
        ServerLink oneLink(listenFd, false);
        BareReader two(port);
        ServerLink twoLink(listenFd, false);
        const Span span = measured({&oneLink, &twoLink}, [&] {
          runFrames(
              {}, [&] { return one.bytes >= bytesPerTab && two.bytes >= bytesPerTab; }, kGiveUp);
        });
        bareShare.push_back(span.share);
        bareUs.push_back(span.cpuSeconds * 1e6 / kMessagesARound);
      }
    }
  }
  std::printf(
      "%d tabs at %d messages a second each, written every %lld ms, through Sessions on loopback "
      "pumped once a frame: %.3f %% of a core (goal <= 1 %%); bare socket readers of the same "
      "bytes and an empty frame loop %.3f %%%s\n",
      kTabs, kMessagesPerTab, static_cast<long long>(tick.count()), median(oursShare),
      median(bareShare), kept ? "" : " (the Sessions did not keep up: given up after 10 s)");
  const double reader = median(readerUs), pump = median(pumpUs);
  std::printf(
      "  CPU a message, written every %lld ms: the connection path %.2f us (socket, reader thread "
      "and frame decoder %.2f us; hand-over and the frames' pump %.2f us), the dispatcher and "
      "handlers %.2f us; a bare socket reader %.2f us\n",
      static_cast<long long>(tick.count()), reader + pump, reader, pump, median(handlersUs),
      median(bareUs));
}

void measureSession() {
  int port = 0;
  const int listenFd = listenLoopback(port);

  // Throughput: the server writes as fast as the client takes them, 16 kB at a time.
  {
    constexpr int kMessages = 200000;
    constexpr int kBurst = 3000;
    constexpr std::size_t kBursts = 5;
    Traffic rng(77);
    const Stream s = rng.make(derivedKey(), kMessages + kBurst * static_cast<int>(kBursts));
    Connected c(1, listenFd, port);
    const auto t0 = Clock::now();
    std::thread writer([&] {
      constexpr std::size_t kEach = 16 * 1024;
      const auto last = static_cast<std::size_t>(kMessages);
      for (std::size_t from = 0; from < last;) {
        const std::size_t start = from == 0 ? 0 : s.ends[from - 1];
        std::size_t to = from + 1;
        while (to < last && s.ends[to] - start <= kEach) ++to;
        if (!c.server->write(s, from, to)) return;
        from = to;
      }
    });
    const bool all = runFrames(
                         {&c}, [&] { return c.handler.handled >= kMessages; }, kGiveUp)
                         .done;
    const double seconds = secondsSince(t0);
    const int64_t handled = c.handler.handled;
    if (!all) c.server->cut();
    writer.join();
    std::printf(
        "connection throughput: %.0f messages a second (goal >= 3,000; %lld of %d messages "
        "through a Session on loopback in %.1f s, pumped once a frame at 60 frames a second)\n",
        static_cast<double>(handled) / seconds, static_cast<long long>(handled), kMessages,
        seconds);
    if (all) {
      // Bursts in one write each, written while the frames run at phases a few milliseconds
      // apart; the last message's latency includes the wait for the next frame, as in the client.
      std::vector<double> latencies;
      int64_t expected = kMessages;
      for (int i = 0; i < static_cast<int>(kBursts); ++i) {
        const std::size_t first = static_cast<std::size_t>(kMessages + i * kBurst);
        Clock::time_point burstAt;
        std::thread burst([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100 + 3 * i));
          burstAt = Clock::now();
          c.server->write(s, first, first + kBurst);
        });
        expected += kBurst;
        const bool done = runFrames(
                              {&c}, [&] { return c.handler.handled >= expected; }, kGiveUp)
                              .done;
        if (!done) c.server->cut();
        burst.join();
        if (!done) break;
        latencies.push_back(
            std::chrono::duration<double, std::milli>(c.handler.lastAt - burstAt).count());
      }
      if (latencies.size() == kBursts) {
        std::printf(
            "bursts of %d messages in one write: the last of each handled %.1f ms after it was "
            "written (median of %zu; longest %.1f ms)\n",
            kBurst, median(latencies), kBursts,
            *std::max_element(latencies.begin(), latencies.end()));
      } else {
        std::printf("a burst of %d messages in one write: %lld handled in 10 s\n", kBurst,
                    static_cast<long long>(c.handler.handled - (expected - kBurst)));
      }
    }
  }

  // The server writing what is due every millisecond (most messages alone in a segment, the
  // reader woken for each), and every 20 ms (a server that flushes once a tick).
  for (int tickMs : {1, 20}) measureShare(listenFd, port, std::chrono::milliseconds(tickMs));
  ::close(listenFd);
}

// ---- The flood.
int flood() {
  constexpr double kRate = 20000;
  constexpr double kSeconds = 20;
  const auto messages = static_cast<std::size_t>(kRate * kSeconds);
  int port = 0;
  const int listenFd = listenLoopback(port);
  Traffic rng(9);
  const Stream s = rng.make(derivedKey(), static_cast<int>(messages) + 1);
  Connected c(1, listenFd, port);
  Pacer pacer(*c.server, s, 0, messages, kRate);
  std::atomic<bool> probeSent{false};
  Clock::time_point probeAt;
  std::thread probe([&] {
    pacer.join();
    probeAt = Clock::now();
    c.server->write(s, messages, messages + 1);
    probeSent = true;
  });
  const auto t0 = Clock::now();
  // The flood's time, and then as long again for the probe at most.
  const FrameRun run = runFrames(
      {&c}, [&] { return probeSent && c.handler.handled >= static_cast<int64_t>(messages) + 1; },
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(2 * kSeconds)));
  const double seconds = secondsSince(t0);
  if (!run.done) c.server->cut();
  probe.join();
  const double probeMs =
      run.done ? std::chrono::duration<double, std::milli>(c.handler.lastAt - probeAt).count() : -1;
  const double fps = run.frames / seconds;
  const bool ok = run.done && probeMs <= 1000 && fps >= 50;
  std::printf(
      "flood: %zu messages in %.1f s (%.0f a second) through a Session on loopback, then a probe: "
      "%s (goal <= 1000 ms); %.1f frames a second (goal >= 50), longest frame gap %.1f ms; %lld "
      "messages handled: %s\n",
      pacer.sent(), pacer.seconds(), static_cast<double>(pacer.sent()) / pacer.seconds(),
      run.done ? ("handled " + std::to_string(static_cast<int>(probeMs)) + " ms after it was sent")
                     .c_str()
               : "not handled",
      fps, run.longestMs, static_cast<long long>(c.handler.handled), ok ? "met" : "NOT MET");
  ::close(listenFd);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  FailureCount failures;
  try {
    if (argc > 1 && std::strcmp(argv[1], "flood") == 0) {
      const int result = flood();
      return failures.report() ? result : 1;
    }
    measureDispatch();
    measureSession();
  } catch (const std::exception& e) {
    std::printf("bench_receive: %s\n", e.what());
    return 1;
  }
  return failures.report() ? 0 : 1;
}
