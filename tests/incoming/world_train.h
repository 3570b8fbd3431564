#pragma once

// The meadow's training ground (invented), served before the meadow's life: in the second zone
// the two small monsters fall to the player's first blow and each drops a bead of its own by
// it, the beads are handed over when picked up, the big monster's answer to the first blow it
// takes fells the player, and the server's return after death brings the player to life in its
// home. From there an exit leads to the village and the village's exit to the meadow, whose
// zone change brings the training ground back.
#include <cstdint>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel.h"

namespace incomingtest {

// The beads the two small monsters drop (the game data's letter template), where they fall.
constexpr int kTrainBeadTemplate = 2;
constexpr int kTrainFirstBead = 81;
constexpr int kTrainSecondBead = 82;
// The template of the game data's one skill (skillBlock).
constexpr int kTrainSkillTemplate = 5;

// -113: the skill keys, the on-screen bar and the current skill: the scenario's one skill first.
inline net::Message skillKeys() {
  return messageOf(-113, [](net::DataWriter& w) {
    w.writeByte(kTrainSkillTemplate);
    for (int k = 1; k < 10; ++k) w.writeByte(-1);
  });
}

// The home of the scenario's race and the village beside it, with the names the map travel
// knows them by: each has one way on at its right edge, an entrance the player goes through
// as it stands in it (the map change, -33), so the travel's exits (-23) keep their own answers.
constexpr int kTrainHomeMap = 21;
constexpr int kTrainVillageMap = 0;
constexpr const char* kTrainHomeName = "Nhà Mái Rạ";
constexpr const char* kTrainVillageName = "Làng Cỏ Lau";

inline WorldWaypoint trainWayOn(const std::string& to) {
  return {1160, 312, 1200, 360, true, true, to};
}

inline WorldMap trainHomeMap() {
  WorldMap map;
  map.mapId = kTrainHomeMap;
  map.name = kTrainHomeName;
  map.waypoints = {trainWayOn(kTrainVillageName)};
  return map;
}

inline WorldMap trainVillageMap() {
  WorldMap map;
  map.mapId = kTrainVillageMap;
  map.name = kTrainVillageName;
  map.waypoints = {trainWayOn(kTravelMeadowName)};
  return map;
}

// The meadow's first zone as the village's exit reaches it: no monsters, so the return's
// zone change comes before any fight.
inline WorldMap trainMeadowArrival() {
  WorldMap map = travelMeadowMap();
  map.monsters.clear();
  return map;
}

// The training ground again, brought by the zone change (21, first byte the zone).
inline WorldMap trainGroundAgain() {
  WorldMap map = meadowSecondZone();
  map.waypoints = meadowExits();
  return map;
}

// Answers given once each, ahead of the meadow's life: the first attack on each small monster
// (54, first byte the monster's index) kills it with its bead, the pick-ups bring the shirt
// (and the second zone, as the meadow's life does, with the skill keys) and then the beads, the big
// monster's first hit ends in the player's fall, the return after death (-15) revives the
// player with full points at home, the two map changes (-33) lead through the village to the
// meadow, and the change to the second zone brings the training ground back.
inline std::vector<ScriptedReply> trainingGround(const WorldLook& look = flatLook()) {
  const WorldMap zone = meadowSecondZone();
  const int32_t hero = WorldCharacter{}.id;
  std::vector<ScriptedReply> replies;
  const int beads[] = {kTrainFirstBead, kTrainSecondBead};
  for (int index = 0; index < 2; ++index) {
    const WorldMonster& m = zone.monsters[static_cast<std::size_t>(index)];
    const WorldGroundItem bead{beads[index], kTrainBeadTemplate, m.x + 12, m.y, -1};
    replies.push_back({54, index, {asFrame(monsterDie(index, m.hp, {bead}))}});
  }
  // The first pick-up (the meadow's shirt) is answered as the meadow's life answers it, with the
  // second zone: these answers come first.
  replies.push_back({-20,
                     -1,
                     {asFrame(pickItem(kWorldDropId, 1)), asFrame(bigMonsterTemplate(0, look)),
                      asFrame(mapClear()), asFrame(mapInfo(zone)), asFrame(skillKeys())}});
  for (int bead : beads) replies.push_back({-20, -1, {asFrame(pickItem(bead, 1))}});
  const WorldMonster& big = zone.monsters[static_cast<std::size_t>(kWorldBigMonsterIndex)];
  replies.push_back({54,
                     kWorldBigMonsterIndex,
                     {asFrame(monsterHp(kWorldBigMonsterIndex, big.hp - 300, 300)),
                      asFrame(bigMonsterAttack(kWorldBigMonsterIndex, 1, {{hero, 900}}, -1)),
                      asFrame(playerDies(big.x, big.y))}});
  // The return after death: alive again, at home.
  replies.push_back({-15,
                     -1,
                     {asFrame(revive()), asFrame(playerPoints(900, 900)), asFrame(mapClear()),
                      asFrame(mapInfo(trainHomeMap()))}});
  for (const WorldMap& map : {trainVillageMap(), trainMeadowArrival()})
    replies.push_back(
        {-33, -1, {asFrame(mapClear()), asFrame(mapInfo(map)), asFrame(travelArrival(map))}});
  const WorldMap ground = trainGroundAgain();
  replies.push_back({21, ground.zone, {asFrame(mapClear()), asFrame(mapInfo(ground))}});
  return replies;
}

}  // namespace incomingtest
