#pragma once

// The lucky wheel's island and the crystal works of the world scenario (invented), reached on
// from the bell tower of the travel's maps: the tower's right edge leads to the island (map 45),
// where the wheel's keeper (NPC 19) stands and the player's gold is a fortune, and the island's
// right edge to the works (map 5) with their crystal smith (NPC 21). The keeper's menu opens the
// wheel; the smith opens the upgrade page. Past those first steps the server says nothing: a
// spin and a crystallizing combine are never answered, as a server that has stopped does.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel.h"
#include "tests/incoming/world_travel_names.h"

namespace incomingtest {

constexpr int kWheelIslandMap = 45;
constexpr int kCrystalWorksMap = 5;
constexpr const char* kCrystalWorksName = "Xưởng Pha Lê";
// The game data's NPC templates of the wheel's keeper and the crystal smith, and where they
// stand: the keeper where the automation stops the player (x 450).
constexpr int kWheelKeeper = 19;
constexpr int kCrystalSmith = 21;
constexpr int kWheelKeeperX = 450;
constexpr int kCrystalSmithX = 300;
constexpr int kWheelKeeperFace = 11;
// Enough gold for both: the wheel wants more than 200,000,000, the crystallization more than
// 1,000,000,000.
constexpr int64_t kWheelIslandGold = 1'500'000'000;
// What the wheel shows and costs.
constexpr int kWheelPrizeCount = 7;
constexpr int32_t kWheelSpinPrice = 25'000'000;

inline const std::vector<std::string>& wheelKeeperOptions() {
  static const std::vector<std::string> options{"Xem giải thưởng", "Vòng quay may mắn"};
  return options;
}
inline const std::vector<std::string>& wheelSpinOptions() {
  static const std::vector<std::string> options{"Quay bằng vàng", "Để sau"};
  return options;
}

// The market's NPC templates, then townsfolk up to the keeper and the smith, so that both have
// the template numbers the automation asks for.
inline std::vector<NpcTemplateRow> wheelNpcTemplates() {
  std::vector<NpcTemplateRow> rows = marketNpcTemplates();
  // The keeper (0) comes before the market's rows in the block.
  while (static_cast<int>(rows.size()) + 1 < kCrystalSmith) {
    const int id = static_cast<int>(rows.size()) + 1;
    if (id == kWheelKeeper)
      rows.push_back({"Cô Xoay Tròn",
                      worldPerson("wheelKeeper").head,
                      worldPerson("wheelKeeper").body,
                      worldPerson("wheelKeeper").legs,
                      {"Vòng", "quay"}});
    else
      rows.push_back({"Dân làng " + std::to_string(id), 6, 12, 13, {"Trò", "chuyện"}});
  }
  const WorldPerson& crystal = worldPerson("crystalSmith");
  rows.push_back({"Thợ Pha Lê", crystal.head, crystal.body, crystal.legs, {"Pha lê", "hoá"}});
  return rows;
}

// The session's game data with the wheel's keeper and the crystal smith among its NPCs.
inline void addWheelKeepers(std::vector<ScriptedReply>& replies) {
  for (ScriptedReply& reply : replies)
    if (reply.command == -28 && reply.subCommand == 6)
      reply.frames = {asFrame(gameData(6, mapBlock(2, wheelNpcTemplates())))};
}

inline WorldMap wheelIslandMap() {
  WorldMap map;
  map.mapId = kWheelIslandMap;
  map.name = kTravelWheelIslandName;
  map.npcs.push_back({kWheelKeeper, kWheelKeeperX, kMarketNpcY, 0, 0});
  // Walked into at the right edge, as the tower's way here is: on these maps a way out stands
  // high (its top above y 151) and reaches down by its top and bottom together, here to the
  // wheel's spot below the ground line (y 408).
  map.waypoints = {{1160, 100, 1200, 320, false, false, kCrystalWorksName}};
  return map;
}

inline WorldMap crystalWorksMap() {
  WorldMap map;
  map.mapId = kCrystalWorksMap;
  map.name = kCrystalWorksName;
  map.npcs.push_back({kCrystalSmith, kCrystalSmithX, kMarketNpcY, 0, 0});
  return map;
}

// 32: an NPC's speech and menu, for an NPC the player need not face: its face follows (the
// automation talks to the keeper without turning to her).
inline net::Message npcMenu(int npcTemplate, const std::string& speech,
                            const std::vector<std::string>& options) {
  return messageOf(32, [&](net::DataWriter& w) {
    w.writeShort(npcTemplate);
    w.writeUTF(speech);
    w.writeByte(static_cast<int>(options.size()));
    for (const std::string& option : options) w.writeUTF(option);
    w.writeShort(kWheelKeeperFace);
  });
}

// -127 action 0: the wheel opens with its prizes' icons (the world's goods in turn), the kind
// of spin, its price and the tickets the player holds.
inline net::Message wheelOpened() {
  return messageOf(-127, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(kWheelPrizeCount);
    for (int i = 0; i < kWheelPrizeCount; ++i)
      w.writeShort(kWorldItemIcons[static_cast<std::size_t>(i) % std::size(kWorldItemIcons)]);
    w.writeByte(2);
    w.writeInt(kWheelSpinPrice);
    w.writeShort(0);
  });
}

// -81 step 0: the smith's upgrade page.
inline net::Message crystalPageOpened() {
  return messageOf(-81, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeUTF("Pha lê hoá trang bị để thêm sao");
    w.writeUTF("Chọn một món đồ trong túi rồi chọn Pha lê hoá");
    w.writeShort(kCrystalSmith);
    w.writeShort(kCrystalSmithX);
    w.writeShort(kMarketNpcY);
  });
}

// The tower's right way (the third map change of the travel) and the island's (the fourth);
// the keeper's menus, where row 0 of either opens the wheel; the smith's page. Spins (-127)
// and combines of the works go unanswered.
inline void serveWheel(fixtures::FakeGameServer& server) {
  using Bytes = fixtures::FakeGameServer::Bytes;
  const WorldMap island = wheelIslandMap();
  const WorldMap works = crystalWorksMap();
  server.scriptOnce(
      -23, -1,
      {asFrame(mapInfo(island)), asFrame(travelArrival(island)), asFrame(money(kWheelIslandGold))});
  server.scriptOnce(-23, -1, {asFrame(mapInfo(works)), asFrame(travelArrival(works))});
  server.scriptPrefix(
      33, talkTo(kWheelKeeper),
      {asFrame(npcMenu(kWheelKeeper, "Thử vận may hôm nay chứ?", wheelKeeperOptions()))});
  server.scriptPrefix(32, Bytes{0, kWheelKeeper, 0}, {asFrame(wheelOpened())});
  server.scriptPrefix(
      32, Bytes{0, kWheelKeeper, 1},
      {asFrame(npcMenu(kWheelKeeper, "Mỗi lượt quay tốn vàng đấy.", wheelSpinOptions()))});
  server.scriptPrefix(33, talkTo(kCrystalSmith), {asFrame(crystalPageOpened())});
}

}  // namespace incomingtest
