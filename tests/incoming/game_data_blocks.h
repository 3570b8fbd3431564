#pragma once

// Small game data blocks and messages of the game-data channel, built as the server sends them.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/bytes.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "incoming/game_data_readers.h"

namespace incomingtest {

using Writer = std::function<void(net::DataWriter&)>;

inline net::Bytes bytesOf(const Writer& write) {
  net::DataWriter w;
  write(w);
  return w.toArray();
}

inline net::Message messageOf(int command, const Writer& write) {
  return net::Message(command, bytesOf(write));
}

// A game-data channel message: the sub-command, then the block.
inline net::Message gameData(int sub, const net::Bytes& block) {
  return messageOf(-28, [&](net::DataWriter& w) {
    w.writeByte(sub);
    w.write(std::span<const int8_t>(block));
  });
}

// An NPC template as the map block carries it: its name, its figure's parts and one menu entry.
struct NpcTemplateRow {
  std::string name;
  int head, body, legs;
  std::vector<std::string> menuLines;
};

// Two maps, one NPC with a two-line menu entry (then the NPCs given, numbered after it), one
// monster.
inline net::Bytes mapBlock(int version, const std::vector<NpcTemplateRow>& moreNpcs = {}) {
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(version);
    w.writeByte(2);
    w.writeUTF("Làng Cỏ Mây");
    w.writeUTF("Đồi Gió");
    std::vector<NpcTemplateRow> npcs{{"Bà Tư Lúa", 11, 12, 13, {"Mua", "Bán"}}};
    npcs.insert(npcs.end(), moreNpcs.begin(), moreNpcs.end());
    w.writeByte(static_cast<int>(npcs.size()));
    for (const NpcTemplateRow& npc : npcs) {
      w.writeUTF(npc.name);
      w.writeShort(npc.head);
      w.writeShort(npc.body);
      w.writeShort(npc.legs);
      w.writeByte(1);
      w.writeByte(static_cast<int>(npc.menuLines.size()));
      for (const std::string& line : npc.menuLines) w.writeUTF(line);
    }
    w.writeByte(1);
    w.writeByte(1);  // walks on the ground
    w.writeUTF("Sên Đá");
    w.writeInt(900);
    w.writeByte(20);
    w.writeByte(3);
    w.writeByte(1);
  });
}

// The small image the skill shows in the skill list and on the hot bar.
constexpr int kWorldSkillIcon = 77;

// One option name and one class with one skill of two levels, numbered from firstId.
inline net::Bytes skillBlock(int version, int firstId = 501) {
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(version);
    w.writeByte(1);
    w.writeUTF("Tăng # sức đánh");
    w.writeByte(1);
    w.writeUTF("Thủy Tộc");
    w.writeByte(1);
    w.writeByte(5);
    w.writeUTF("Sóng Ngầm");
    w.writeByte(2);
    w.writeByte(0);
    w.writeByte(1);
    w.writeShort(kWorldSkillIcon);
    w.writeUTF("Sát thương #");
    w.writeUTF("Đánh một mục tiêu");
    w.writeByte(2);
    for (int level = 1; level <= 2; ++level) {
      w.writeShort(firstId + level - 1);
      w.writeByte(level);
      w.writeLong(1000LL * level);
      w.writeShort(10);
      w.writeInt(1500);
      w.writeShort(40);
      w.writeShort(30);
      w.writeByte(0);
      w.writeShort(120);
      w.writeShort(0);
      w.writeUTF("cấp " + std::to_string(level));
    }
  });
}

// The small images the world's item templates show, one per kind of item, so that a player
// tells a shirt from a letter at a glance.
constexpr int kShirtIcon = 9;
constexpr int kTrousersIcon = 7;
constexpr int kLetterIcon = 8;
constexpr int kBeanIcon = 12;
constexpr int kTonicIcon = 13;

// An item template of the world: its name, the picture it shows, the text its details give.
struct WorldItemKind {
  std::string name;
  int icon;
  std::string description;
};
inline const WorldItemKind kShirtKind{"Áo Vải", kShirtIcon, "Áo vải thô, nhẹ và bền, hợp đi đồng."};
inline const WorldItemKind kTrousersKind{"Quần Vải", kTrousersIcon,
                                         "Quần vải mềm, đi đường xa không mỏi chân."};
inline const WorldItemKind kLetterKind{"Thư Tay", kLetterIcon,
                                       "Lá thư gấp cẩn thận, niêm sáp đỏ, gửi người làng bên."};
inline const WorldItemKind kBeanKind{"Đậu Lam", kBeanIcon,
                                     "Hạt đậu xanh lam, ăn vào hồi lại máu và sức."};
inline const WorldItemKind kTonicKind{"Nước Mây Tím", kTonicIcon,
                                      "Nước sắc từ hoa mây tím, uống vào tỉnh táo hẳn."};

// part: the figure part a worn item shows (-1 none).
inline void writeItemTemplate(net::DataWriter& w, int type, const WorldItemKind& kind,
                              int part = -1) {
  w.writeByte(type);
  w.writeByte(3);
  w.writeUTF(kind.name);
  w.writeUTF(kind.description);
  w.writeByte(1);
  w.writeInt(0);
  w.writeShort(kind.icon);
  w.writeShort(part);
  w.writeByte(1);
}
// A template with only a name, the shirt's picture and a plain text.
inline void writeItemTemplate(net::DataWriter& w, int type, const std::string& name,
                              int part = -1) {
  writeItemTemplate(w, type, WorldItemKind{name, kShirtIcon, "Một món đồ thường."}, part);
}

inline net::Bytes itemPart(int version, int kind) {
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(version);
    w.writeByte(kind);
    switch (kind) {
      case 0:
        w.writeByte(1);
        w.writeUTF("Sức đánh +#");
        w.writeByte(2);
        break;
      case 1:
        w.writeShort(2);
        // The shirt and trousers show the world session's body and leg parts.
        writeItemTemplate(w, 0, kShirtKind, 57);
        writeItemTemplate(w, 1, kTrousersKind, 58);
        break;
      case 2:
        w.writeShort(2);
        w.writeShort(3);
        writeItemTemplate(w, 8, kLetterKind);
        break;
      case 100:
        w.writeShort(1);
        w.writeByte(3);
        w.writeShort(542);
        w.writeShort(543);
        w.writeShort(544);
        break;
    }
  });
}

constexpr int kItemKinds[] = {0, 1, 2, 100};

// The game data a client keeps from earlier sessions, read as the stored records are: the
// maps (version 2), the skills (3) and every item part (4).
inline void readStoredGameData() {
  auto map = net::DataReader(mapBlock(2));
  game::incoming::readMapData(map);
  auto skills = net::DataReader(skillBlock(3));
  game::incoming::readSkillData(skills);
  for (int kind : kItemKinds) {
    auto part = net::DataReader(itemPart(4, kind));
    game::incoming::readItemData(part, false);
  }
}

inline net::Message versionMessage(int data, int map, int skill, int item) {
  return messageOf(-28, [&](net::DataWriter& w) {
    w.writeByte(4);
    for (int v : {data, map, skill, item, 0}) w.writeByte(v);
    w.writeByte(2);
    w.writeLong(100);
    w.writeLong(2500);
  });
}

// The general data with six empty blocks.
inline net::Message generalDataMessage(int version) {
  return messageOf(-87, [&](net::DataWriter& w) {
    w.writeByte(version);
    for (int i = 0; i < 6; ++i) w.writeInt(0);
  });
}

}  // namespace incomingtest
