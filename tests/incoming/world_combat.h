#pragma once

// The meadow's fighting aids (invented), added to the world scenario: a bean and a tonic in the
// bag beside the scenario's own goods, and the player arriving worn down, below the automatic
// bean's threshold. The two monsters of the meadow stand close enough to fight.
#include <cstdint>
#include <vector>

#include "net/data_writer.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

// The item templates after the letter (template 2): the bean is of the bean type (6).
constexpr int kCombatBean = 3;
constexpr int kCombatTonic = 4;
constexpr int kCombatBeanType = 6;
constexpr int kCombatTonicType = 29;
// Bag slots of the two; the slots before them hold worldBag's goods.
constexpr int kCombatBeanSlot = 2;
constexpr int kCombatTonicSlot = 3;
// 40 of 500 hit points: 8 %, below the default 20 % even after a few regenerations.
constexpr int64_t kCombatHp = 40;
constexpr int64_t kCombatMaxHp = 500;
constexpr int64_t kCombatKi = 300;

// Item part 2 with the letter, then the bean and the tonic.
inline net::Bytes combatItemTail(int version) {
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(version);
    w.writeByte(2);
    w.writeShort(2);
    w.writeShort(5);
    writeItemTemplate(w, 8, kLetterKind);
    writeItemTemplate(w, kCombatBeanType, kBeanKind);
    writeItemTemplate(w, kCombatTonicType, kTonicKind);
  });
}

inline std::vector<WorldBagSlot> combatBag() {
  std::vector<WorldBagSlot> bag = worldBag();
  bag[kCombatBeanSlot] = {kCombatBean, 5};
  bag[kCombatTonicSlot] = {kCombatTonic, 3};
  return bag;
}

// The session's item data and the player's arrival with the combat's goods and hit points: the
// same replies, the item part 2, the full load and the points replaced.
inline void addCombat(std::vector<ScriptedReply>& replies) {
  WorldCharacter hero;
  hero.skillId = kWorldSkillId;
  for (ScriptedReply& reply : replies) {
    if (reply.command == -28 && reply.subCommand == 8) {
      for (auto& frame : reply.frames) {
        if (frame.payload.size() > 2 && frame.payload[2] == 2)
          frame = asFrame(gameData(8, combatItemTail(4)));
      }
    } else if (reply.command == -38 && reply.subCommand == 0) {
      for (auto& frame : reply.frames) {
        if (frame.command == -30 && !frame.payload.empty() && frame.payload[0] == 0)
          frame = asFrame(playerLoadAll(hero, combatBag()));
        else if (frame.command == -42)
          frame = asFrame(playerPoints(kCombatHp, kCombatKi, kCombatMaxHp));
      }
    }
  }
}

}  // namespace incomingtest
