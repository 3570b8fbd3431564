#pragma once

// The meadow's training ground (invented), served before the meadow's life: in the second zone
// the two small monsters fall to the player's first blow and each drops a bead of its own by
// it, the beads are handed over when picked up, the big monster's answer to the first blow it
// takes fells the player, and the server's return after death brings the player to life where
// it fell (this server keeps its players on the meadow).
#include <cstdint>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/world_session.h"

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

// Answers given once each, ahead of the meadow's life: the first attack on each small monster
// (54, first byte the monster's index) kills it with its bead, the pick-ups bring the shirt
// (and the second zone, as the meadow's life does, with the skill keys) and then the beads, the big
// monster's first hit ends in the player's fall, and the return after death
// (-15) revives the player with full points.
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
                      asFrame(meDie(big.x, big.y))}});
  replies.push_back({-15, -1, {asFrame(revive()), asFrame(mePoints(900, 900))}});
  return replies;
}

}  // namespace incomingtest
