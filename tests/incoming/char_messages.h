#pragma once

// The messages about the other characters and the fights of a map, built as the server sends
// them (one function per message kind, named after its command), for the tests and the
// dispatcher's fuzz seeds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/game_data_blocks.h"

namespace incomingtest {

// Another player of the map (invented).
struct OtherCharacter {
  int32_t id = 6201;
  int32_t clanId = -1;
  std::string name = "Bạch Vân";
  int race = 1;
  int head = 6;
  int body = 57;
  int legs = 58;
  int classIndex = 0;
  int x = 200;
  int y = 360;
  int64_t hp = 800;
  int partId4 = 0;
  // The tail after the description.
  int arrival = 0;
  int skillVariant = 0;
  int mount = -1;
  int flag = 0;
  bool glow = false;
  int aura = -1;
  int setEffect = -1;
  int hat = -1;
  // Newer servers add the two badges.
  bool withBadges = true;
  bool badgeA = false;
  bool badgeB = false;
};

// The common description of a character.
inline void writeCharInfo(net::DataWriter& w, const OtherCharacter& c) {
  w.writeByte(2);  // level index
  w.writeBool(false);
  w.writeByte(0);  // pk type
  w.writeByte(c.classIndex);
  w.writeByte(c.race);
  w.writeShort(c.head);
  w.writeUTF(c.name);
  w.writeNum(c.hp);
  w.writeNum(c.hp);
  w.writeShort(c.body);
  w.writeShort(c.legs);
  w.writeByte(c.partId4);
  w.writeByte(0);  // read and dropped
  w.writeShort(c.x);
  w.writeShort(c.y);
  w.writeShort(5);  // HP regeneration
  w.writeShort(3);  // KI regeneration
  w.writeByte(0);   // statuses
}

// -5: a character enters the map.
inline net::Message characterArrives(const OtherCharacter& c) {
  return messageOf(-5, [&](net::DataWriter& w) {
    w.writeInt(c.id);
    w.writeInt(c.clanId);
    writeCharInfo(w, c);
    w.writeByte(c.arrival);
    w.writeByte(c.skillVariant);
    w.writeShort(c.mount);
    w.writeByte(c.flag);
    w.writeByte(c.glow ? 1 : 0);
    w.writeShort(c.aura);
    w.writeByte(c.setEffect);
    w.writeShort(c.hat);
    if (c.withBadges) {
      w.writeByte(c.badgeA ? 1 : 0);
      w.writeByte(c.badgeB ? 1 : 0);
    }
  });
}

// -7: a character walks to a point.
inline net::Message characterWalks(int32_t id, int x, int y) {
  return messageOf(-7, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeShort(x);
    w.writeShort(y);
  });
}

// -4: a character's skill on monsters (their list positions), then character ids.
inline net::Message characterSkillOnMonstersAndCharacters(int32_t attacker, int skill,
                                                          const std::vector<int>& monsters,
                                                          const std::vector<int32_t>& characters) {
  return messageOf(-4, [&](net::DataWriter& w) {
    w.writeInt(attacker);
    w.writeByte(skill);
    w.writeByte(static_cast<int>(monsters.size()));
    for (int m : monsters) w.writeByte(m);
    for (int32_t id : characters) w.writeInt(id);
  });
}

// -60: a character's skill on characters, and the hit of the last one.
inline net::Message characterSkillOnCharacters(int32_t attacker, int skill,
                                       const std::vector<int32_t>& victims, int64_t damage) {
  return messageOf(-60, [&](net::DataWriter& w) {
    w.writeInt(attacker);
    w.writeByte(skill);
    w.writeByte(static_cast<int>(victims.size()));
    for (int32_t id : victims) w.writeInt(id);
    w.writeByte(1);  // a hit
    w.writeByte(0);  // shown at once
    w.writeNum(damage);
    w.writeBool(false);
    w.writeBool(false);
  });
}

// 54: a character's skill on monsters.
inline net::Message characterSkillOnMonsters(int32_t id, int skill,
                                             const std::vector<int>& monsters) {
  return messageOf(54, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeByte(skill);
    for (int m : monsters) w.writeByte(m);
  });
}

// 56: a character's hit points after a hit.
inline net::Message characterHit(int32_t id, int64_t hp, int64_t damage, bool critical = false) {
  return messageOf(56, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeNum(hp);
    w.writeNum(damage);
    w.writeBool(critical);
    w.writeByte(-1);
  });
}

// -45 sub-command 0: a skill used, holding monsters and characters for their seconds.
inline net::Message skillUsedWithHolds(int32_t id, int skill,
                                       const std::vector<std::pair<int, int>>& monsters,
                                       const std::vector<std::pair<int32_t, int>>& characters) {
  return messageOf(-45, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(id);
    w.writeShort(skill);
    w.writeByte(static_cast<int>(monsters.size()));
    for (const auto& [index, seconds] : monsters) {
      w.writeByte(index);
      w.writeByte(seconds);
    }
    w.writeByte(static_cast<int>(characters.size()));
    for (const auto& [charId, seconds] : characters) {
      w.writeInt(charId);
      w.writeByte(seconds);
    }
  });
}

// -65: a character travels away (1 and 3 by ship, 2 vanishing).
inline net::Message charTravelEffect(int32_t id, int kind) {
  return messageOf(-65, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeByte(kind);
  });
}

// -8, -17, -16: deaths and the player's revival.
inline net::Message characterDies(int32_t id, int x, int y) {
  return messageOf(-8, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeByte(1);
    w.writeShort(x);
    w.writeShort(y);
  });
}
inline net::Message playerDies(int x, int y) {
  return messageOf(-17, [&](net::DataWriter& w) {
    w.writeByte(3);
    w.writeShort(x);
    w.writeShort(y);
  });
}
inline net::Message revive() { return net::Message(-16, {}); }

// -128, the second dispatcher's share: an effect on a character (without its offsets).
inline net::Message charEffectAdd(int32_t id, int effectId) {
  return messageOf(-128, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(id);
    w.writeShort(effectId);
    w.writeByte(1);   // in front
    w.writeByte(-1);  // loops
    w.writeShort(4);  // loop frame
    w.writeByte(1);   // every pose
  });
}

// 44: a character says something.
inline net::Message characterChat(int32_t id, const std::string& text) {
  return messageOf(44, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeUTF(text);
  });
}

// -6: a character leaves.
inline net::Message characterLeaves(int32_t id) {
  return messageOf(-6, [&](net::DataWriter& w) { w.writeInt(id); });
}

}  // namespace incomingtest
