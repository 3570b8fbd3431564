// The receive path as the world will use it: one second of a crowded map for each of two tabs,
// 1,500 messages each (moves, HP, chat), scrambled as the server sends them and arriving in
// reads of a few hundred bytes to a few kilobytes, cut into messages by the frame decoder and
// read field by field with DataReader into a small game state. Prints what a second of it
// costs as a share of one core, and how much of that is the framing alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/frame_decoder.h"
#include "net/key_stream.h"
#include "protocol/commands.h"

namespace {

using game::Command;

constexpr int kTabs = 2;
constexpr int kMessagesPerTab = 1500;  // a second of each tab
constexpr int kActors = 400;

const std::vector<std::string> kNames = {"Trần Khải", "Bảo Ngọc", "quai_vat_12", "Lam Vũ",
                                         "Đông Kha"};
const std::vector<std::string> kLines = {"đi săn không?", "Cần tổ đội ở rừng trúc", "ok",
                                         "bán kiếm cấp 40, ai mua nhắn", "haha"};

struct Traffic {
  net::Bytes key;
  std::vector<std::vector<uint8_t>> reads;  // as the socket hands them over
  std::size_t bytes = 0;
};

// One tab's second: six moves in ten messages, three HP changes, one chat line.
Traffic makeTraffic(uint32_t seed) {
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  Traffic t;
  for (int i = 0; i < 12; ++i) t.key.push_back(static_cast<int8_t>(next() >> 24));
  net::KeyStream keys(t.key);
  std::vector<uint8_t> stream;
  for (int i = 0; i < kMessagesPerTab; ++i) {
    net::DataWriter w(64);
    Command command;
    const int kind = static_cast<int>(next() % 10);
    if (kind < 6) {
      command = Command::PLAYER_MOVE;
      w.writeInt(static_cast<int32_t>(next() % kActors));
      w.writeShort(static_cast<int>(next() % 2000));
      w.writeShort(static_cast<int>(next() % 1000));
    } else if (kind < 9) {
      command = Command::MONSTER_HP;
      w.writeByte(static_cast<int>(next() % 100));
      w.writeLong(static_cast<int64_t>(next() % 5000000));
      w.writeBool(next() & 1);
      w.writeLong(static_cast<int64_t>(next() % 100000));
    } else {
      command = Command::CHARACTER_CHAT;
      w.writeInt(static_cast<int32_t>(next() % kActors));
      w.writeUTF(kNames[next() % kNames.size()]);
      w.writeUTF(kLines[next() % kLines.size()]);
    }
    const net::Bytes payload = w.toArray();
    const auto frame = net::encodeFrame(static_cast<int8_t>(command), payload, keys);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  t.bytes = stream.size();
  for (std::size_t at = 0; at < stream.size();) {
    const std::size_t n = std::min<std::size_t>(200 + next() % 2800, stream.size() - at);
    t.reads.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                         stream.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return t;
}

// What the handlers keep of it, per tab.
struct World {
  struct Actor {
    int x = 0, y = 0;
  };
  std::vector<Actor> actors = std::vector<Actor>(kActors);
  int64_t monsterHp[100] = {};
  std::string lastChat;
  int64_t messages = 0;

  void apply(net::Message& m) {
    net::DataReader& r = m.reader();
    ++messages;
    switch (static_cast<Command>(m.command())) {
      case Command::PLAYER_MOVE: {
        const int32_t id = r.readInt();
        const int x = r.readShort(), y = r.readShort();
        if (id >= 0 && id < kActors) actors[static_cast<std::size_t>(id)] = {x, y};
        break;
      }
      case Command::MONSTER_HP: {
        const int id = r.readUnsignedByte();
        const int64_t hp = r.readLong();
        r.readBool();
        r.readLong();
        if (id < 100) monsterHp[id] = hp;
        break;
      }
      case Command::CHARACTER_CHAT: {
        r.readInt();
        const std::string name = r.readUTF();
        lastChat = name + ": " + r.readUTF();
        break;
      }
      default:
        break;
    }
  }
};

// Microseconds for the whole second of both tabs; `read` false stops at the framing.
double runSecond(const std::vector<Traffic>& tabs, bool read, int64_t& messages) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const Traffic& t : tabs) {
    net::FrameDecoder decoder(true);
    decoder.setKey(t.key);
    World world;
    for (const auto& chunk : t.reads) {
      decoder.feed(chunk);
      while (std::optional<net::Message> m = decoder.next()) {
        if (read) {
          world.apply(*m);
        } else {
          ++world.messages;
        }
      }
    }
    messages += world.messages;
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::vector<Traffic> tabs;
  std::size_t bytes = 0;
  for (int tab = 0; tab < kTabs; ++tab) {
    tabs.push_back(makeTraffic(1234u + static_cast<uint32_t>(tab)));
    bytes += tabs.back().bytes;
  }
  // The two runs take turns, so that neither gets a warmer machine.
  std::vector<double> whole, framing;
  int64_t messages = 0;
  for (int i = 0; i < 301; ++i) {
    whole.push_back(runSecond(tabs, true, messages));
    framing.push_back(runSecond(tabs, false, messages));
  }
  const double us = median(whole), frameUs = median(framing);
  std::printf(
      "receive path, %d messages a second of %d tabs (%zu bytes): %.1f us a second = %.3f %% of "
      "a core (goal <= 1 %%); framing %.1f us (%.0f %%, %.0f ns a message), reading %.1f us\n",
      kTabs * kMessagesPerTab, kTabs, bytes, us, us / 1e4, frameUs, 100.0 * frameUs / us,
      1000.0 * frameUs / (kTabs * kMessagesPerTab), us - frameUs);
  return messages > 0 ? 0 : 1;
}
