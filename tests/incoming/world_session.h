#pragma once

// A game session from the login to standing in a map, written as the server sends it: one
// function per message, named after its command. The messages are plain net::Message values;
// asFrame turns one into what the fake game server sends. The world scenario (worldScenario)
// is the whole session as scripted replies, served by the tests and by `fake-server --scenario
// world` alike.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/texture.h"
#include "net/data_writer.h"
#include "net/frame_decoder.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/game_data_blocks.h"

namespace incomingtest {

// ---- Values of the world scenario (invented).
struct WorldCharacter {
  int32_t id = 5101;
  std::string name = "Thảo Nguyên";
  int race = 0;
  int head = 6;
  int64_t power = 2400;
  // A level of the game data's one skill (see skillBlock).
  int16_t skillId = 501;
};

struct WorldMonster {
  int templateId = 0;
  int x = 0;
  int y = 0;
  bool big = false;
  int64_t hp = 900;
};

struct WorldNpc {
  int templateId = 0;
  int x = 0;
  int y = 0;
  int status = 0;
  int avatar = 0;
};

struct WorldGroundItem {
  int id = 0;
  int templateId = 0;
  int x = 0;
  int y = 0;
  int32_t owner = -1;
  int extra = 0;
};

// A labelled waypoint: its area, its two entrance flags and its label.
struct WorldWaypoint {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool entrance = false;
  bool alt = false;
  std::string name;
};

// The map's layout: width and height in tiles, one tile number per cell (row by row).
struct WorldLayout {
  int width = 50;
  int height = 20;
  std::vector<uint8_t> cells;
};

struct WorldMap {
  int mapId = 1;
  int planet = 0;
  int tileSet = 1;
  int background = 0;
  int kind = 0;
  std::string name = "Đồi Gió";
  int zone = 0;
  int playerX = 120;
  int playerY = 360;
  std::vector<WorldMonster> monsters;
  std::vector<WorldNpc> npcs;
  std::vector<WorldGroundItem> groundItems;
  int arrivalKind = 0;
  std::vector<WorldWaypoint> waypoints;
  // The contents' key-value entries ("eff", "beff").
  std::vector<std::pair<std::string, std::string>> entries;
};

// The wall tiles of tile set 1: a wall's face to the left (met walking right) and to the right.
constexpr int kWorldWallLeftFace = 2;
constexpr int kWorldWallRightFace = 3;

// Ground from row 15 down (tile 1, the ground tile of tile set 1), air above: the ground line
// is y = 360, more than 100 pixels above the map's bottom. The map is wider than any view, so
// the camera follows the player, and walls above the ground in its edge columns, which the
// camera never shows, keep the player in sight.
inline WorldLayout groundLayout() {
  WorldLayout layout;
  layout.cells.assign(static_cast<std::size_t>(layout.width * layout.height), 0);
  const auto cell = [&](int row, int col) -> uint8_t& {
    return layout.cells[static_cast<std::size_t>(row * layout.width + col)];
  };
  for (int row = 15; row < layout.height; ++row)
    for (int col = 0; col < layout.width; ++col) cell(row, col) = 1;
  for (int row = 0; row < 15; ++row) {
    cell(row, 0) = kWorldWallRightFace;
    cell(row, layout.width - 1) = kWorldWallLeftFace;
  }
  return layout;
}

// The map of the scenario: the player, an NPC and two monsters standing on the ground.
inline WorldMap meadowMap() {
  WorldMap map;
  map.monsters = {{0, 240, 360, false, 900}, {0, 330, 360, false, 900}};
  map.npcs = {{0, 60, 357, 0, 0}};
  return map;
}

// ---- Messages, named after their commands.

// 0: the account's characters.
inline net::Message characterList(const std::vector<WorldCharacter>& characters) {
  return messageOf(0, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int>(characters.size()));
    for (const WorldCharacter& c : characters) {
      w.writeInt(c.id);
      w.writeUTF(c.name);
      w.writeShort(c.head);
      w.writeShort(57);
      w.writeShort(58);
      w.writeLong(c.power);
    }
  });
}

// One worn item or bag slot: template id (-1 empty), quantity, two texts, options.
inline void writeItem(net::DataWriter& w, int templateId, int quantity = 1,
                      const std::vector<std::pair<int, int>>& options = {}) {
  w.writeShort(templateId);
  if (templateId == -1) return;
  w.writeInt(quantity);
  w.writeUTF("");
  w.writeUTF("");
  w.writeByte(static_cast<int>(options.size()));
  for (const auto& [id, param] : options) {
    w.writeByte(id);
    w.writeShort(param);
  }
}

// A bag slot: template id (-1 empty) and quantity.
struct WorldBagSlot {
  int templateId = -1;
  int32_t quantity = 1;
};

// -30 sub-command 0: the player's full load, with the trailing parts of newer servers. The bag
// holds one shirt and two empty slots unless the slots are given.
inline net::Message playerLoadAll(const WorldCharacter& c,
                                  const std::vector<WorldBagSlot>& bag = {}) {
  return messageOf(-30, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(c.id);
    w.writeByte(3);  // progress stage
    w.writeByte(c.race);
    w.writeShort(c.head);
    w.writeUTF(c.name);
    w.writeByte(0);  // hostility points
    w.writeByte(0);  // pk type
    w.writeLong(c.power);
    w.writeShort(5);  // HP regeneration
    w.writeShort(3);  // KI regeneration
    w.writeByte(0);   // class index
    w.writeByte(1);   // skills
    w.writeShort(c.skillId);
    w.writeLong(125000);  // money
    w.writeInt(40);       // locked diamonds
    w.writeInt(12);       // diamonds
    w.writeByte(2);       // worn: a shirt and a pair of trousers
    writeItem(w, 0);
    writeItem(w, 1);
    if (bag.empty()) {
      w.writeByte(3);  // bag: one item, two empty slots
      writeItem(w, 0, 1, {{0, 7}});
      writeItem(w, -1);
      writeItem(w, -1);
    } else {
      w.writeByte(static_cast<int>(bag.size()));
      for (const WorldBagSlot& slot : bag) writeItem(w, slot.templateId, slot.quantity);
    }
    w.writeByte(1);  // box: empty
    writeItem(w, -1);
    w.writeShort(0);  // part map pairs
    for (int i = 0; i < 3; ++i) w.writeShort(0);
    w.writeByte(0);    // mark
    w.writeInt(3600);  // server seconds
    w.writeByte(0);    // mode
    w.writeShort(-1);  // aura
    w.writeByte(-1);   // set effect
    w.writeShort(-1);  // hat
    w.writeByte(0);    // option flag B
  });
}

// -42: the player's points, the extra stats included; full unless a maximum is given.
inline net::Message playerPoints(int64_t hp, int64_t ki, std::optional<int64_t> maxHp = {}) {
  return messageOf(-42, [&](net::DataWriter& w) {
    for (int64_t v : {int64_t{100}, int64_t{100}, int64_t{10}, maxHp.value_or(hp), ki, hp, ki})
      w.writeNum(v);
    w.writeByte(5);  // speed
    w.writeByte(20);
    w.writeByte(20);
    w.writeByte(1);
    w.writeNum(12);  // damage
    w.writeInt(2);   // armor
    w.writeByte(1);  // critical
    w.writeLong(5000);
    w.writeShort(100);
    w.writeShort(1);
    w.writeByte(1);
    for (int i = 0; i < 7; ++i) w.writeInt(0);
    for (int i = 0; i < 4; ++i) w.writeBool(false);
  });
}

// -82: one tile set whose tile 1 is ground and tiles 2 and 3 walls (see groundLayout).
inline net::Message tileTypes() {
  return messageOf(-82, [](net::DataWriter& w) {
    w.writeByte(1);
    const std::pair<int, int> types[] = {
        {0x2, 1}, {0x4, kWorldWallLeftFace}, {0x8, kWorldWallRightFace}};
    w.writeByte(static_cast<int>(std::size(types)));
    for (const auto& [flag, tile] : types) {
      w.writeInt(flag);
      w.writeByte(1);
      w.writeByte(tile);
    }
  });
}

// The map contents as MAP_INFO and the parked message carry them.
inline void writeMapContents(net::DataWriter& w, const WorldMap& map) {
  w.writeShort(map.playerX);
  w.writeShort(map.playerY);
  w.writeByte(static_cast<int>(map.waypoints.size()));
  for (const WorldWaypoint& p : map.waypoints) {
    w.writeShort(p.left);
    w.writeShort(p.top);
    w.writeShort(p.right);
    w.writeShort(p.bottom);
    w.writeBool(p.entrance);
    w.writeBool(p.alt);
    w.writeUTF(p.name);
  }
  w.writeByte(static_cast<int>(map.monsters.size()));
  for (const WorldMonster& m : map.monsters) {
    for (int flag = 0; flag < 5; ++flag) w.writeBool(false);
    w.writeByte(m.templateId);
    w.writeByte(0);  // kind byte
    w.writeNum(m.hp);
    w.writeByte(1);  // level
    w.writeNum(m.hp);
    w.writeShort(m.x);
    w.writeShort(m.y);
    w.writeByte(5);  // status: alive
    w.writeByte(0);  // boss level
    w.writeBool(m.big);
  }
  w.writeByte(0);  // read and ignored
  w.writeByte(static_cast<int>(map.npcs.size()));
  for (const WorldNpc& n : map.npcs) {
    w.writeByte(n.status);
    w.writeShort(n.x);
    w.writeShort(n.y);
    w.writeByte(n.templateId);
    w.writeShort(n.avatar);
  }
  w.writeByte(static_cast<int>(map.groundItems.size()));
  for (const WorldGroundItem& g : map.groundItems) {
    w.writeShort(g.id);
    w.writeShort(g.templateId);
    w.writeShort(g.x);
    w.writeShort(g.y);
    w.writeInt(g.owner);
    if (g.owner == -2) w.writeShort(g.extra);
  }
  w.writeShort(0);  // placed decorations
  w.writeShort(static_cast<int>(map.entries.size()));
  for (const auto& [key, value] : map.entries) {
    w.writeUTF(key);
    w.writeUTF(value);
  }
  w.writeByte(0);  // background variant
  w.writeByte(map.arrivalKind);
}

// -24: the map header, the contents, the special-map byte.
inline net::Message mapInfo(const WorldMap& map, bool special = false) {
  return messageOf(-24, [&](net::DataWriter& w) {
    w.writeByte(map.mapId);
    w.writeByte(map.planet);
    w.writeByte(map.tileSet);
    w.writeByte(map.background);
    w.writeByte(map.kind);
    w.writeUTF(map.name);
    w.writeByte(map.zone);
    writeMapContents(w, map);
    w.writeByte(special ? 1 : 0);
  });
}

// -28 sub-command 10: the layout of the map that waits for it.
inline net::Message requestMapTemplate(const WorldLayout& layout) {
  return messageOf(-28, [&](net::DataWriter& w) {
    w.writeByte(10);
    w.writeByte(layout.width);
    w.writeByte(layout.height);
    for (uint8_t cell : layout.cells) w.writeByte(cell);
  });
}

// ---- Pictures the session sends (generated, one colour each).

// The body parts of the scenario: part id, kind (0 head, 1 body, 2 legs), its small image.
struct WorldPart {
  int partId;
  int kind;
  int imageId;
  int width;
  int height;
  engine::Rgba colour;
};

inline std::vector<WorldPart> worldParts() {
  return {
      // The player: a skin head, a blue shirt, dark trousers.
      {6, 0, 1, 12, 12, {238, 196, 160, 255}},
      {57, 1, 2, 14, 14, {40, 90, 200, 255}},
      {58, 2, 3, 12, 10, {50, 50, 60, 255}},
      // The NPC of template 0: a paler head, a green robe, brown legs.
      {11, 0, 4, 12, 12, {246, 214, 186, 255}},
      {12, 1, 5, 14, 14, {40, 150, 70, 255}},
      {13, 2, 6, 12, 10, {110, 70, 40, 255}},
  };
}

// The other people of the world, each in a head, a body and legs of their own (part ids after
// the player's trousers), named as the picture generator names their figures. The flat look
// dresses each in the pictures of the parts it lists, as the scenario's own.
struct WorldPerson {
  const char* figure;
  int head, body, legs;
  int flatHead, flatBody, flatLegs;
};
inline const std::vector<WorldPerson>& worldPeople() {
  static const std::vector<WorldPerson> people{
      {"draper", 60, 61, 62, 11, 57, 13},      {"smith", 63, 64, 65, 6, 12, 58},
      {"wheelKeeper", 66, 67, 68, 11, 57, 13}, {"crystalSmith", 69, 70, 71, 6, 12, 58},
      {"boss", 72, 73, 74, 11, 57, 58},        {"visitor", 75, 76, 77, 11, 57, 58},
  };
  return people;
}
inline const WorldPerson& worldPerson(std::string_view figure) {
  for (const WorldPerson& p : worldPeople())
    if (figure == p.figure) return p;
  throw std::logic_error("no such person");
}

inline int pieceCountOfKind(int kind) {
  return kind == 0 ? 3 : kind == 1 ? 17 : kind == 2 ? 14 : kind == 3 ? 2 : 0;
}

// The pictures the scenario sends: flat colours by default, which the tests look for, or
// figures a script draws (the fake server's, for a player to tell apart).
struct WorldLook {
  struct Piece {
    int imageId, dx, dy;
  };
  struct Part {
    int partId, kind;
    std::vector<Piece> pieces;  // one per frame of the kind, placed as the standing frame has it
    int height;                 // of its pictures, in logical pixels
  };
  std::vector<Part> parts;
  // The zoom its pictures are drawn at: a server sends each zoom its own.
  int zoom = 2;
  // Small images by id, each a PNG at the look's zoom, and the size of the id range.
  std::vector<std::pair<int, std::vector<uint8_t>>> smallImages;
  int smallImageCount = 20;
  // Monster template 0: its frame data (as monsterTemplate writes it) and sheet, and the frame
  // rows the big monster plays.
  net::Bytes monsterFrames;
  std::vector<uint8_t> monsterSheet;
  std::vector<std::vector<int>> bigMonsterRows;
  // The ground tile the resource download brings.
  std::vector<uint8_t> groundTile;
};

// A body frame places each part by its row (dx, dy) and the piece the row names; a piece is
// drawn for its pose, so its own offsets undo its row's. Here each piece is drawn for the first
// body frame that shows it: these are those frames' rows, by piece, of a head, of legs and of a
// body (the game's layouts; pieces of one part differ only in where they sit).
inline constexpr int8_t kHeadPoses[3][2] = {{-13, 34}, {-10, 33}, {-9, 36}};
inline constexpr int8_t kLegPoses[14][2] = {{-18, 22}, {-8, 10},  {-10, 11}, {-12, 10}, {-8, 11},
                                            {-12, 11}, {-10, 10}, {-5, 17},  {-5, 14},  {-12, 9},
                                            {-3, 25},  {-3, 25},  {-8, 21},  {-5, 17}};
inline constexpr int8_t kBodyPoses[17][2] = {
    {-5, 25}, {-9, 16}, {-8, 16},  {-11, 15}, {-7, 17},  {-9, 17}, {-8, 16}, {-11, 25}, {-15, 29},
    {-7, 31}, {-7, 19}, {-10, 19}, {-10, 26}, {-12, 16}, {-8, 18}, {-6, 19}, {-11, 25}};

// How far above the feet a part of this kind ends when the figure stands: the legs on the
// feet, the body over the top of the legs, the head over the top of the body (each 3 pixels
// into the part below, so that a frame's small shifts leave no gap).
inline int standingBottomOfKind(int kind, const WorldLook& look) {
  constexpr int kOverlap = 3;
  const auto heightOf = [&](int k) {
    for (const WorldLook::Part& p : look.parts)
      if (p.kind == k) return p.height;
    return 0;
  };
  if (kind == 2) return 0;
  if (kind == 1) return heightOf(2) - kOverlap;
  return heightOf(2) + heightOf(1) - 2 * kOverlap;
}

// The general data's part table ("QZ_part"): an entry per part id up to the highest one,
// every piece centred on the character's x (its own dx) and standing on its feet in the frames
// that show it.
inline net::Bytes partTable(const WorldLook& look) {
  int highest = 0;
  for (const WorldLook::Part& p : look.parts) highest = std::max(highest, p.partId);
  return bytesOf([&](net::DataWriter& w) {
    w.writeShort(highest + 1);
    for (int id = 0; id <= highest; ++id) {
      const WorldLook::Part* part = nullptr;
      for (const WorldLook::Part& p : look.parts)
        if (p.partId == id) part = &p;
      // A part the scenario does not draw is of the two-piece kind and shows no picture.
      const int kind = part ? part->kind : 3;
      w.writeByte(kind);
      const int8_t(*poses)[2] = kind == 0 ? kHeadPoses : kind == 1 ? kBodyPoses : kLegPoses;
      for (int piece = 0; piece < pieceCountOfKind(kind); ++piece) {
        const std::size_t k = static_cast<std::size_t>(piece);
        const bool drawn = part && k < part->pieces.size();
        w.writeShort(drawn ? part->pieces[k].imageId : -1);
        if (!drawn) {
          w.writeByte(0);
          w.writeByte(0);
          continue;
        }
        // Drawn at x + dx + row dx and y + dy - row dy, the top-left corner of the picture.
        const int top = -standingBottomOfKind(kind, look) - part->height;
        w.writeByte(part->pieces[k].dx - poses[piece][0]);
        w.writeByte(part->pieces[k].dy + top + poses[piece][1]);
      }
    }
  });
}

// -87: the general data with the effect and part tables among its six blocks, the skill
// animations, and an image table without
// entries: once the resource download has brought its (here missing) picture sheets, the world
// draws a small image only when the table does not place it on a sheet.
// The world's skills are numbered from 0, as their animations are.
constexpr int kWorldSkillId = 0;

// The general data's effect animations ("QZ_effect"), numbered from 1: the swing's slash in
// front of the player and the burst on the monster it hits, each a few frames of one picture
// that moves by its offsets; the slots up to the focus marks empty, as a server sends the ones
// it has nothing for; and the two focus marks, a ring of arrows closing in on what the player
// acts on (135 on a foe, 136 on anyone or anything else).
constexpr int kWorldSlashEffect = 1;
constexpr int kWorldBurstEffect = 2;
constexpr int kWorldSlashImage = 10;
constexpr int kWorldBurstImage = 11;
constexpr int kWorldFoeMarkEffect = 135;
constexpr int kWorldOtherMarkEffect = 136;
// The marks' pictures, widest first: the foe's, then the other's.
constexpr int kWorldFoeMarkImages[] = {14, 15, 16};
constexpr int kWorldOtherMarkImages[] = {17, 18, 19};
// Each picture of a mark held for a few frames, the narrowest longest.
constexpr int kWorldMarkHolds[] = {3, 3, 5};
inline net::Bytes effectAnimations() {
  return bytesOf([](net::DataWriter& w) {
    w.writeShort(kWorldOtherMarkEffect);
    w.writeShort(kWorldSlashEffect);
    w.writeByte(6);
    for (int f = 0; f < 6; ++f) {
      w.writeShort(kWorldSlashImage);
      w.writeByte(2 * f);  // the slash sweeps forward
      w.writeByte(-f);
    }
    w.writeShort(kWorldBurstEffect);
    w.writeByte(8);
    for (int f = 0; f < 8; ++f) {
      w.writeShort(kWorldBurstImage);
      w.writeByte(0);
      w.writeByte(-10 - f);  // the burst rises off the monster
    }
    for (int id = kWorldBurstEffect + 1; id < kWorldFoeMarkEffect; ++id) {
      w.writeShort(id);
      w.writeByte(0);
    }
    for (const auto& [id, images] : {std::pair{kWorldFoeMarkEffect, kWorldFoeMarkImages},
                                     std::pair{kWorldOtherMarkEffect, kWorldOtherMarkImages}}) {
      w.writeShort(id);
      w.writeByte(kWorldMarkHolds[0] + kWorldMarkHolds[1] + kWorldMarkHolds[2]);
      for (std::size_t k = 0; k < 3; ++k)
        for (int f = 0; f < kWorldMarkHolds[k]; ++f) {
          w.writeShort(images[k]);
          w.writeByte(0);
          w.writeByte(0);
        }
    }
  });
}

// The general data's skill animations ("QZ_skill"): the world's skill is a swing of eight
// frames, the same on the ground and in the air: the body winds up (frames 13, 14), strikes
// (20) with the slash starting in front of it on the third frame, and holds. Its hit lands on
// the last frame, shows the burst on the target, and the client tells the server its target.
// (The drawing advances a frame before the update plays it, so an animation needs more than
// one frame to reach its last.)
inline net::Bytes skillAnimations() {
  return bytesOf([](net::DataWriter& w) {
    w.writeShort(1);
    w.writeShort(kWorldSkillId);
    w.writeShort(kWorldBurstEffect);  // hit effect
    w.writeByte(0);
    constexpr int kBody[] = {13, 13, 14, 14, 20, 20, 20, 20};
    for (int pose = 0; pose < 2; ++pose) {
      w.writeByte(8);  // frames
      for (int frame = 0; frame < 8; ++frame) {
        w.writeByte(kBody[frame]);
        const bool slash = frame == 2;
        w.writeShort(slash ? kWorldSlashEffect : 0);  // layer 1 and its offsets
        w.writeShort(slash ? 14 : 0);
        w.writeShort(slash ? -16 : 0);
        for (int k = 0; k < 9; ++k) w.writeShort(0);  // two empty layers, no projectile
      }
    }
  });
}

inline net::Message generalData(int version, const WorldLook& look) {
  const net::Bytes parts = partTable(look);
  const net::Bytes noSheetEntries = bytesOf([](net::DataWriter& w) { w.writeShort(0); });
  const net::Bytes skills = skillAnimations();
  const net::Bytes effects = effectAnimations();
  return messageOf(-87, [&](net::DataWriter& w) {
    w.writeByte(version);
    for (int block = 0; block < 6; ++block) {
      const net::Bytes* bytes = block == 2   ? &effects
                                : block == 3 ? &noSheetEntries
                                : block == 4 ? &parts
                                : block == 5 ? &skills
                                             : nullptr;
      if (!bytes) {
        w.writeInt(0);
        continue;
      }
      w.writeInt(static_cast<int32_t>(bytes->size()));
      w.write(std::span<const int8_t>(*bytes));
    }
  });
}

// -77: the check bytes of the small images, which also sizes the small-image cache.
inline net::Message smallImageSizes(int count) {
  return messageOf(-77, [&](net::DataWriter& w) {
    w.writeShort(count);
    for (int i = 0; i < count; ++i) w.writeByte(0);
  });
}

// One colour at zoom 2, the flat look's: the server sends each zoom its own size.
inline std::vector<uint8_t> smallImagePng(int width, int height, engine::Rgba colour) {
  return engine::Texture::create(width * 2, height * 2, colour)->encodePng();
}

// -67: one small image, a PNG at the zoom of the look that sends it.
inline net::Message smallImage(int id, const std::vector<uint8_t>& png) {
  return messageOf(-67, [&](net::DataWriter& w) {
    w.writeInt(id);
    w.writeInt(static_cast<int32_t>(png.size()));
    w.write(std::span<const uint8_t>(png));
  });
}
inline net::Message smallImage(int id, const engine::Texture& picture) {
  return smallImage(id, picture.encodePng());
}
inline net::Message smallImage(int id, int width, int height, engine::Rgba colour) {
  return smallImage(id, smallImagePng(width, height, colour));
}

// The swing's slash: a pale yellow crescent, open towards the player (who faces right), 16 x 20,
// at a zoom (its shape is laid out in pixels of zoom 2).
inline std::shared_ptr<engine::Texture> slashPicture(int zoom = 2) {
  constexpr int kW = 32;
  constexpr int kH = 40;
  auto t = engine::Texture::create(kW * zoom / 2, kH * zoom / 2, {0, 0, 0, 0});
  for (int ty = 0; ty < t->height(); ++ty)
    for (int tx = 0; tx < t->width(); ++tx) {
      const int x = tx * 2 / zoom;
      const int y = ty * 2 / zoom;
      const int dx = x - 4;
      const int dy = y - kH / 2;
      const int outer = dx * dx + dy * dy;
      const int ix = x + 6;
      const int inner = (ix - 4) * (ix - 4) + dy * dy;
      if (outer <= 26 * 26 && dx >= 0 && inner > 24 * 24)
        t->setPixel(
            tx, ty,
            outer > 22 * 22 ? engine::Rgba{255, 255, 255, 255} : engine::Rgba{255, 236, 120, 255});
    }
  return t;
}

// The hit's burst: a white-centred orange star of eight rays, 12 x 12, at a zoom.
inline std::shared_ptr<engine::Texture> burstPicture(int zoom = 2) {
  constexpr int kS = 24;
  auto t = engine::Texture::create(kS * zoom / 2, kS * zoom / 2, {0, 0, 0, 0});
  for (int ty = 0; ty < t->height(); ++ty)
    for (int tx = 0; tx < t->width(); ++tx) {
      const int x = tx * 2 / zoom;
      const int y = ty * 2 / zoom;
      const int dx = x - kS / 2;
      const int dy = y - kS / 2;
      const int ax = dx < 0 ? -dx : dx;
      const int ay = dy < 0 ? -dy : dy;
      const bool ray = ax <= 1 || ay <= 1 || (ax - ay <= 1 && ay - ax <= 1);
      const int r2 = dx * dx + dy * dy;
      if (r2 <= 16)
        t->setPixel(tx, ty, {255, 255, 230, 255});
      else if (ray && r2 <= 11 * 11)
        t->setPixel(tx, ty, {255, 150, 40, 255});
    }
  return t;
}

constexpr engine::Rgba kMonsterColour{230, 120, 30, 255};
// The shirt's picture (see writeItemTemplate); in the flat look every item's is a yellow
// bundle.
constexpr int kWorldItemIcon = kShirtIcon;
constexpr int kWorldItemIcons[] = {kShirtIcon, kTrousersIcon, kLetterIcon, kBeanIcon, kTonicIcon};
constexpr engine::Rgba kWorldItemColour{240, 210, 40, 255};
// The focus marks' colours, as the picture generator draws them.
constexpr engine::Rgba kWorldFoeMarkColour{255, 90, 31, 255};
constexpr engine::Rgba kWorldOtherMarkColour{198, 240, 58, 255};

// 11: a monster template's frames and sheet: one region of the whole sheet, every frame standing
// on its feet, and a short loop of the first; an orange body with a dark band on top.
inline net::Bytes flatMonsterFrames() {
  constexpr int kWidth = 20;
  constexpr int kHeight = 16;
  constexpr int kFrames = 16;
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(0);
    w.writeByte(0);
    w.writeByte(kWidth);
    w.writeByte(kHeight);
    // A monster's steps show frames 0 to 15 (standing, walking, hurt, dying): all this one.
    w.writeShort(kFrames);
    for (int f = 0; f < kFrames; ++f) {
      w.writeByte(1);
      w.writeShort(-kWidth / 2);
      w.writeShort(-kHeight);
      w.writeByte(0);
    }
    w.writeShort(4);
    for (int i = 0; i < 4; ++i) w.writeShort(0);
  });
}
inline std::vector<uint8_t> flatMonsterSheet() {
  constexpr int kWidth = 20;
  constexpr int kHeight = 16;
  auto sheet = engine::Texture::create(kWidth * 2, kHeight * 2, kMonsterColour);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < kWidth * 2; ++x) sheet->setPixel(x, y, {90, 40, 10, 255});
  return sheet->encodePng();
}

inline net::Message monsterTemplate(int templateId, const WorldLook& look) {
  return messageOf(11, [&](net::DataWriter& w) {
    w.writeByte(templateId);
    w.writeByte(0);
    w.writeInt(static_cast<int32_t>(look.monsterFrames.size()));
    w.write(std::span<const int8_t>(look.monsterFrames));
    w.writeInt(static_cast<int32_t>(look.monsterSheet.size()));
    w.write(std::span<const uint8_t>(look.monsterSheet));
    w.writeByte(0);
  });
}

// The session from the player's load to standing in the meadow map (its layout sent on
// request), for a client that already has the stored game data.
inline std::vector<net::Message> enterMeadowMap() {
  std::vector<net::Message> m;
  m.push_back(tileTypes());
  m.push_back(playerLoadAll(WorldCharacter{}));
  m.push_back(playerPoints(500, 300));
  m.push_back(mapInfo(meadowMap()));
  m.push_back(requestMapTemplate(groundLayout()));
  return m;
}

// -74: the resource download, in its four steps: the server's resource version (sub-command 0),
// the file count (1), one file (2), the end with the version to keep (3).
inline net::Message resourceVersion(int32_t version) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(version);
  });
}
inline net::Message resourceCount(int count) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(count);
  });
}
inline net::Message resourceFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeUTF(name);
    w.writeInt(static_cast<int32_t>(bytes.size()));
    w.write(std::span<const uint8_t>(bytes));
  });
}
inline net::Message resourceDone(int32_t version) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(3);
    w.writeInt(version);
  });
}

// -101: the account the server made for a new player, who logs in with it.
constexpr const char* kWorldNewPlayerAccount = "khach.3071";
inline net::Message newPlayerAccount(const std::string& name) {
  return messageOf(-101, [&](net::DataWriter& w) { w.writeUTF(name); });
}

// The ground tile of tile set 1 at a zoom, as the resource download names it; the flat one is
// a strip of grass over brown earth with a darker speck pattern, at zoom 2.
inline std::string groundTileName(int zoom = 2) { return "x" + std::to_string(zoom) + "/t/1$1"; }
constexpr engine::Rgba kGroundTileGrass{70, 170, 60, 255};
inline std::vector<uint8_t> groundTilePicture() {
  constexpr int kSize = 48;
  auto tile = engine::Texture::create(kSize, kSize, {140, 90, 50, 255});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (y < 10)
        tile->setPixel(x, y, kGroundTileGrass);
      else if ((x * 7 + y * 3) % 11 == 0)
        tile->setPixel(x, y, {110, 70, 40, 255});
    }
  return tile->encodePng();
}

// The big monster's frame rows: standing, walking, the first attack striking on its sixth frame.
// An attack goes on from the standing row's index, so it is longer than that row and strikes
// after that row's last index: it lands whenever it comes.
inline std::vector<std::vector<int>> flatBigMonsterRows() {
  std::vector<std::vector<int>> rows(17, std::vector<int>{0});
  rows[0] = rows[1] = {0, 0, 0, 0};
  rows[2] = std::vector<int>(10, 0);
  rows[15] = std::vector<int>(10, 5);
  rows[16] = std::vector<int>(10, 0);
  return rows;
}

// The flat look: each part one picture of one colour, the monster an orange block.
inline WorldLook flatLook() {
  WorldLook look;
  for (const WorldPart& part : worldParts()) {
    look.parts.push_back(
        {part.partId, part.kind,
         std::vector<WorldLook::Piece>(static_cast<std::size_t>(pieceCountOfKind(part.kind)),
                                       {part.imageId, -part.width / 2, 0}),
         part.height});
    look.smallImages.emplace_back(part.imageId,
                                  smallImagePng(part.width, part.height, part.colour));
  }
  const std::vector<WorldLook::Part> own = look.parts;
  for (const WorldPerson& person : worldPeople()) {
    const std::pair<int, int> dressed[] = {{person.head, person.flatHead},
                                           {person.body, person.flatBody},
                                           {person.legs, person.flatLegs}};
    for (const auto& [partId, wears] : dressed)
      for (WorldLook::Part part : own)
        if (part.partId == wears) {
          part.partId = partId;
          look.parts.push_back(std::move(part));
        }
  }
  for (const int icon : kWorldItemIcons)
    look.smallImages.emplace_back(icon, smallImagePng(10, 10, kWorldItemColour));
  // The focus marks a flat band of their colour each, narrowing.
  for (std::size_t k = 0; k < 3; ++k) {
    const int width = 28 - 8 * static_cast<int>(k);
    look.smallImages.emplace_back(kWorldFoeMarkImages[k],
                                  smallImagePng(width, 4, kWorldFoeMarkColour));
    look.smallImages.emplace_back(kWorldOtherMarkImages[k],
                                  smallImagePng(width, 4, kWorldOtherMarkColour));
  }
  look.monsterFrames = flatMonsterFrames();
  look.monsterSheet = flatMonsterSheet();
  look.bigMonsterRows = flatBigMonsterRows();
  look.groundTile = groundTilePicture();
  return look;
}

// ---- The scenario as the fake server's replies.

inline fixtures::FakeGameServer::Frame asFrame(net::Message message) {
  const auto rest = message.reader().rest();
  return {message.command(), fixtures::FakeGameServer::Bytes(rest.begin(), rest.end()),
          net::isLargeCommand(message.command(), false)};
}

// What the server answers to which request: the login with the version handshake, a new
// player's request with an account, each game
// data request with its block, the request for the characters with the list, the choice of a
// character with the load and the map (whose layout the client does not have), the layout
// request with the layout.
struct ScriptedReply {
  int8_t command;
  int subCommand;  // -1: any
  std::vector<fixtures::FakeGameServer::Frame> frames;
  // When not empty, only a request whose payload starts with these bytes (served by
  // serveReplies; the longest such start wins).
  fixtures::FakeGameServer::Bytes request = {};
};

constexpr int32_t kWorldResourceVersion = 3;

// -35: the storage box. Action 0 fills it (an unsigned byte count, then the slots), action 1
// opens it (a byte 1 for the clan's box, 0 for the player's own).
inline net::Message boxContents(const std::vector<WorldBagSlot>& slots) {
  return messageOf(-35, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(slots.size()));
    for (const WorldBagSlot& slot : slots) writeItem(w, slot.templateId, slot.quantity);
  });
}
inline net::Message boxOpen(bool clanBox = false) {
  return messageOf(-35, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(clanBox ? 1 : 0);
  });
}

// The scenario's bag: a shirt to wear, two letters to read and room for ten more, so that its
// list is longer than the panel.
inline std::vector<WorldBagSlot> worldBag() {
  std::vector<WorldBagSlot> bag{{0, 1}, {2, 2}};
  bag.resize(12);
  return bag;
}

// 40: the player's task, one step at the village keeper of the meadow. Its id lies past the
// tutorial's tasks, so the game screen offers the main panel's menu.
inline net::Message taskOfTheVillageKeeper() {
  return messageOf(40, [](net::DataWriter& w) {
    w.writeShort(20);
    w.writeByte(0);
    w.writeUTF("Thư của bà Tư Lúa");
    w.writeUTF("Bà Tư Lúa gửi một lá thư cho người ở làng bên.");
    w.writeByte(1);
    w.writeUTF("Mang thư đến làng bên");
    w.writeByte(0);
    w.writeShort(meadowMap().mapId);
    w.writeUTF("Đi về phía tây");
    w.writeShort(0);
    w.writeShort(1);
  });
}

inline std::vector<ScriptedReply> worldScenario(const WorldLook& look = flatLook()) {
  WorldCharacter hero;
  hero.skillId = kWorldSkillId;
  std::vector<ScriptedReply> replies;
  replies.push_back({-29, 0, {asFrame(versionMessage(1, 2, 3, 4))}});
  // A new player ("Chơi mới") asks for an account of its own; its login, with that account,
  // goes on as any other.
  replies.push_back({-101, -1, {asFrame(newPlayerAccount(kWorldNewPlayerAccount))}});
  // A fresh install has no resources: the client info is answered with the resource version,
  // and the download brings the ground tile.
  replies.push_back({-29, 2, {asFrame(resourceVersion(kWorldResourceVersion))}});
  replies.push_back({-74, 1, {asFrame(resourceCount(1))}});
  replies.push_back({-74,
                     2,
                     {asFrame(resourceFile(groundTileName(look.zoom), look.groundTile)),
                      asFrame(resourceDone(kWorldResourceVersion))}});
  replies.push_back(
      {-87, -1, {asFrame(generalData(1, look)), asFrame(smallImageSizes(look.smallImageCount))}});
  // A small image asked for: the client asks for one id at a time; every picture is sent.
  std::vector<fixtures::FakeGameServer::Frame> pictures;
  for (const auto& [id, png] : look.smallImages) pictures.push_back(asFrame(smallImage(id, png)));
  pictures.push_back(asFrame(smallImage(kWorldSlashImage, *slashPicture(look.zoom))));
  pictures.push_back(asFrame(smallImage(kWorldBurstImage, *burstPicture(look.zoom))));
  replies.push_back({-67, -1, std::move(pictures)});
  replies.push_back({11, -1, {asFrame(monsterTemplate(0, look))}});
  replies.push_back({-28, 6, {asFrame(gameData(6, mapBlock(2)))}});
  replies.push_back({-28, 7, {asFrame(gameData(7, skillBlock(3, kWorldSkillId)))}});
  std::vector<fixtures::FakeGameServer::Frame> items;
  for (int kind : kItemKinds) items.push_back(asFrame(gameData(8, itemPart(4, kind))));
  replies.push_back({-28, 8, std::move(items)});
  // The client asks for its characters with an empty -38 and chooses one with its id (whose
  // first byte is 0 for the ids of this scenario). The task comes with the player.
  replies.push_back({-38, -1, {asFrame(characterList({hero}))}});
  replies.push_back(
      {-38,
       0,
       {asFrame(playerLoadAll(hero, worldBag())), asFrame(taskOfTheVillageKeeper()),
        asFrame(playerPoints(500, 300)), asFrame(tileTypes()), asFrame(mapInfo(meadowMap()))}});
  replies.push_back({-28, 10, {asFrame(requestMapTemplate(groundLayout()))}});
  // The village keeper looks after the player's chest: talking to her opens the storage box.
  replies.push_back(
      {33, -1, {asFrame(boxContents({{0, 1}, {1, 3}, {-1, 1}, {0, 2}})), asFrame(boxOpen())}});
  return replies;
}

// The replies of one scenario drawn at several zooms (the same replies but for their pictures),
// as the replies of the fallback zoom whose frames carry each zoom's payload.
inline std::vector<ScriptedReply> atZooms(const std::map<int, std::vector<ScriptedReply>>& byZoom,
                                          int fallback) {
  std::vector<ScriptedReply> out = byZoom.at(fallback);
  for (const auto& [zoom, replies] : byZoom) {
    if (replies.size() != out.size()) throw std::logic_error("the zooms' replies differ");
    for (std::size_t r = 0; r < out.size(); ++r) {
      auto& frames = out[r].frames;
      if (replies[r].frames.size() != frames.size())
        throw std::logic_error("the zooms' replies differ");
      for (std::size_t f = 0; f < frames.size(); ++f)
        frames[f].payloadAtZoom[zoom] = replies[r].frames[f].payload;
    }
  }
  return out;
}

inline void serveReplies(fixtures::FakeGameServer& server, std::vector<ScriptedReply> replies) {
  for (ScriptedReply& reply : replies) {
    if (!reply.request.empty())
      server.scriptPrefix(reply.command, std::move(reply.request), std::move(reply.frames));
    else if (reply.subCommand < 0)
      server.script(reply.command, std::move(reply.frames));
    else
      server.scriptSub(reply.command, static_cast<int8_t>(reply.subCommand),
                       std::move(reply.frames));
  }
}

inline void serveWorldScenario(fixtures::FakeGameServer& server,
                               const WorldLook& look = flatLook()) {
  serveReplies(server, worldScenario(look));
}

// ---- Life in the meadow after the arrival (invented), served on top of the world scenario:
// when the player first reports its position, a visitor walks up to the first monster and
// fights it; the monster dies and drops a shirt next to the player. The player's pick-up is
// answered, and the player is taken to the meadow's second zone, where a big monster strikes
// it as soon as the zone's layout has come.

// The drop of the first monster and the big monster's blow.
constexpr int kWorldDropId = 77;
constexpr int kWorldDropX = 150;
constexpr int kWorldBigMonsterIndex = 2;
constexpr int kWorldBlow = 120;

// -9: a monster's hit points after a hit, the damage, the critical flag and no effect.
inline net::Message monsterHp(int index, int64_t hp, int64_t damage) {
  return messageOf(-9, [&](net::DataWriter& w) {
    w.writeByte(index);
    w.writeNum(hp);
    w.writeNum(damage);
    w.writeBool(false);
    w.writeByte(-1);
  });
}

// -12: a monster dies from a hit and drops items.
inline net::Message monsterDie(int index, int64_t damage,
                               const std::vector<WorldGroundItem>& drops) {
  return messageOf(-12, [&](net::DataWriter& w) {
    w.writeByte(index);
    w.writeNum(damage);
    w.writeBool(true);
    w.writeByte(static_cast<int>(drops.size()));
    for (const WorldGroundItem& d : drops) {
      w.writeShort(d.id);
      w.writeShort(d.templateId);
      w.writeShort(d.x);
      w.writeShort(d.y);
      w.writeInt(d.owner);
    }
  });
}

// -20: the player's pick-up, without a text of the server's: the amount it brings.
inline net::Message pickItem(int id, int amount) {
  return messageOf(-20, [&](net::DataWriter& w) {
    w.writeShort(id);
    w.writeUTF("");
    w.writeShort(amount);
  });
}

// -22: the map is left.
inline net::Message mapClear() {
  return messageOf(-22, [](net::DataWriter&) {});
}

// 11 for a big monster: the template's sheet as monsterTemplate sends it, with the frame rows
// a big monster plays.
inline net::Message bigMonsterTemplate(int templateId, const WorldLook& look) {
  net::Message plain = monsterTemplate(templateId, look);
  const auto rest = plain.reader().rest();
  net::Bytes bytes(rest.begin(), rest.end() - 1);
  return messageOf(11, [&](net::DataWriter& w) {
    w.write(std::span<const int8_t>(bytes));
    w.writeByte(1);
    w.writeByte(static_cast<int>(look.bigMonsterRows.size()));
    for (const auto& row : look.bigMonsterRows) {
      w.writeByte(static_cast<int>(row.size()));
      for (int v : row) w.writeByte(v);
    }
  });
}

// 102 sub-commands 11 to 20: the big monster at a list position strikes characters (id and
// damage each), facing the way given.
inline net::Message bigMonsterAttack(int index, int kind,
                                     const std::vector<std::pair<int32_t, int32_t>>& victims,
                                     int direction) {
  return messageOf(102, [&](net::DataWriter& w) {
    w.writeByte(10 + kind);
    w.writeByte(index);
    w.writeByte(static_cast<int>(victims.size()));
    for (const auto& [id, damage] : victims) {
      w.writeInt(id);
      w.writeInt(damage);
    }
    w.writeByte(direction);
  });
}

// The meadow's second zone: the two monsters again and a big one on the right.
inline WorldMap meadowSecondZone() {
  WorldMap map = meadowMap();
  map.zone = 1;
  map.monsters.push_back({0, 260, 360, true, 5000});
  return map;
}

// The visitor of the meadow's life, where she comes in; she fights from kWorldVisitorFightX.
constexpr int kWorldVisitorFightX = 270;
inline OtherCharacter meadowVisitor() {
  OtherCharacter visitor;
  visitor.id = 6207;
  visitor.name = "Mộc Lan";
  const WorldPerson& traveller = worldPerson("visitor");
  visitor.head = traveller.head;
  visitor.body = traveller.body;
  visitor.legs = traveller.legs;
  visitor.x = 300;
  visitor.y = 360;
  return visitor;
}

// The scripted life of the meadow: answers given once each, in order, to the player's first
// position report, to its pick-up, to the layout requests (the first is the arrival's own) and
// to the player's first attacks.
inline std::vector<ScriptedReply> meadowLife(const WorldLook& look = flatLook()) {
  const OtherCharacter visitor = meadowVisitor();
  const int32_t hero = WorldCharacter{}.id;
  const WorldGroundItem drop{kWorldDropId, 0, kWorldDropX, meadowMap().playerY, hero};
  std::vector<ScriptedReply> replies;
  replies.push_back({-7,
                     -1,
                     {asFrame(characterArrives(visitor)),
                      asFrame(characterWalks(visitor.id, kWorldVisitorFightX, 360)),
                      asFrame(characterSkillOnMonsters(visitor.id, 0, {0})),
                      asFrame(monsterHp(0, 300, 600)), asFrame(monsterDie(0, 300, {drop}))}});
  replies.push_back({-20,
                     -1,
                     {asFrame(pickItem(kWorldDropId, 1)), asFrame(bigMonsterTemplate(0, look)),
                      asFrame(mapClear()), asFrame(mapInfo(meadowSecondZone()))}});
  replies.push_back({-28, 10, {asFrame(requestMapTemplate(groundLayout()))}});
  replies.push_back(
      {-28,
       10,
       {asFrame(requestMapTemplate(groundLayout())),
        asFrame(bigMonsterAttack(kWorldBigMonsterIndex, 1, {{hero, kWorldBlow}}, -1))}});
  // The player's attacks on the two small monsters (54, whose first byte names the monster):
  // each is answered with a hit, a miss, a hit, and the blow that fells it.
  for (int index = 0; index < 2; ++index) {
    replies.push_back({54, index, {asFrame(monsterHp(index, 600, 300))}});
    replies.push_back({54, index, {asFrame(monsterHp(index, 600, 0))}});
    replies.push_back({54, index, {asFrame(monsterHp(index, 300, 300))}});
    replies.push_back({54, index, {asFrame(monsterDie(index, 300, {}))}});
  }
  return replies;
}

inline void serveOnce(fixtures::FakeGameServer& server, std::vector<ScriptedReply> replies) {
  for (ScriptedReply& reply : replies)
    server.scriptOnce(reply.command, reply.subCommand, std::move(reply.frames));
}

inline void serveMeadowLife(fixtures::FakeGameServer& server, const WorldLook& look = flatLook()) {
  serveOnce(server, meadowLife(look));
}

}  // namespace incomingtest
