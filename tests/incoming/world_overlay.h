#pragma once

// What the automation's overlay shows of the meadow, served on top of the world scenario: the
// first line the player says in the map is answered by a boss walking in (an invented one),
// a notice for the automation's ticker and the server's line that the boss has appeared.
#include <cstdint>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

constexpr int32_t kOverlayBossId = -7;
constexpr int kOverlayBossKind = 5;
constexpr const char* kOverlayBossName = "Vua Đá Xám";
constexpr const char* kOverlayTickerText = "Chào mừng đến Đồng Cỏ Gió: sự kiện hái nấm bắt đầu!";

inline std::vector<fixtures::FakeGameServer::Frame> overlayChatAnswer() {
  OtherCharacter boss;
  boss.id = kOverlayBossId;
  boss.name = kOverlayBossName;
  boss.race = 2;
  const WorldPerson& king = worldPerson("boss");
  boss.head = king.head;
  boss.body = king.body;
  boss.legs = king.legs;
  boss.x = 520;
  boss.y = 360;
  boss.hp = 250000;
  std::vector<fixtures::FakeGameServer::Frame> frames;
  frames.push_back(asFrame(characterArrives(boss)));
  frames.push_back(asFrame(messageOf(-30, [](net::DataWriter& w) {
    w.writeByte(35);
    w.writeInt(kOverlayBossId);
    w.writeByte(kOverlayBossKind);
  })));
  frames.push_back(
      asFrame(messageOf(98, [](net::DataWriter& w) { w.writeUTF(kOverlayTickerText); })));
  frames.push_back(asFrame(messageOf(93, [](net::DataWriter& w) {
    w.writeUTF(std::string("BOSS ") + kOverlayBossName + " vừa xuất hiện tại Đồng Cỏ khu vực 0");
  })));
  return frames;
}

// The first chat line (44) only.
inline void serveOverlayNotices(fixtures::FakeGameServer& server) {
  server.scriptOnce(44, -1, overlayChatAnswer());
}

}  // namespace incomingtest
