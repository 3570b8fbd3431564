#pragma once

// The world scenario's look out of the picture generator's server set (the fake server's), at
// each zoom a client may ask for: figures with a head, a body and legs of their own, a monster
// and a big monster on one sheet, the item's icon and the ground tile.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/texture.h"
#include "tests/incoming/world_session.h"
#include "tools/pictures/catalog.h"
#include "tools/pictures/server_set.h"
#include "tools/pictures/tiles.h"

namespace incomingtest {

// Template 0's frame data for the generator's monster and big monster on one sheet: frames 0
// to 15 (a monster's steps) are the monster's, those from 16 on the big monster's.
inline constexpr int kDrawnBigFirstFrame = 16;

inline net::Bytes drawnMonsterFrames(const pictures::Animation& small,
                                     const pictures::Animation& big) {
  return bytesOf([&](net::DataWriter& w) {
    w.writeByte(static_cast<int>(small.regions.size() + big.regions.size()));
    int id = 0;
    for (const auto& r : small.regions) {
      w.writeByte(id++);
      w.writeByte(r.x);
      w.writeByte(r.y);
      w.writeByte(r.w);
      w.writeByte(r.h);
    }
    for (const auto& r : big.regions) {
      w.writeByte(id++);
      w.writeByte(small.sheet.width + r.x);
      w.writeByte(r.y);
      w.writeByte(r.w);
      w.writeByte(r.h);
    }
    const auto frame = [&](const std::vector<pictures::Animation::Part>& parts, int firstRegion) {
      w.writeByte(static_cast<int>(parts.size()));
      for (const auto& part : parts) {
        w.writeShort(part.dx);
        w.writeShort(part.dy);
        w.writeByte(firstRegion + part.regionId);
      }
    };
    w.writeShort(kDrawnBigFirstFrame + static_cast<int>(big.frames.size()));
    // The steps stand, walk, are hurt and die: the two poses by turns.
    for (int f = 0; f < kDrawnBigFirstFrame; ++f)
      frame(small.frames[static_cast<std::size_t>(f / 2) % small.frames.size()], 0);
    for (const auto& parts : big.frames) frame(parts, static_cast<int>(small.regions.size()));
    w.writeShort(static_cast<int>(small.sequence.size()));
    for (const int s : small.sequence) w.writeShort(s);
  });
}

// The two sheets side by side.
inline std::vector<uint8_t> drawnMonsterSheet(const pictures::Animation& small,
                                              const pictures::Animation& big) {
  const auto a = engine::Texture::decode(small.sheet.png);
  const auto b = engine::Texture::decode(big.sheet.png);
  if (!a || !b) return {};
  auto sheet = engine::Texture::create(a->width() + b->width(), std::max(a->height(), b->height()));
  const auto copy = [&](const engine::Texture& from, int x0) {
    const auto pixels = from.pixels();
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x)
        sheet->setPixel(x0 + x, y, pixels[static_cast<std::size_t>(y * from.width() + x)]);
  };
  copy(*a, 0);
  copy(*b, a->width());
  return sheet->encodePng();
}

// The small images the skill list shows beside the base points (HP, KI, damage, armour and
// critical), as the client names them.
inline constexpr std::pair<int, const char*> kStatIcons[] = {
    {567, "hp"}, {569, "ki"}, {568, "damage"}, {721, "armor"}, {719, "critical"}};

// The world scenario's pictures drawn by the generator at a zoom, in place of its flat colours:
// the player, the keeper and every other person (the visitor and the boss among them) each a
// figure, each kind of item its own icon, the skill and the base points their icons, the focus
// marks their rings of arrows, the ground the bundled tile.
inline WorldLook drawnLook(int zoom) {
  const pictures::ServerSet set = pictures::makeServerSet(zoom);
  WorldLook look;
  look.zoom = set.zoom;
  // The client sizes its small-image cache by the count, so the ids stay small; the icons the
  // game data names keep theirs.
  int next = 20;
  std::map<int, int> ids;
  const auto imageId = [&](int setId) {
    if (next == kWorldSkillIcon) ++next;
    const auto [it, added] = ids.try_emplace(setId, next);
    if (added) {
      ++next;
      look.smallImages.emplace_back(it->second, set.smallImages.at(setId).png);
    }
    return it->second;
  };
  const auto parts = worldParts();
  const auto figure = [&](std::array<int, 3> partIds, const pictures::Figure& f) {
    const std::vector<pictures::Figure::Piece>* pieces[] = {&f.head, &f.body, &f.legs};
    for (std::size_t k = 0; k < 3; ++k) {
      WorldLook::Part out{partIds[k], static_cast<int>(k), {}, 0};
      for (const auto& piece : *pieces[k]) {
        const pictures::SentPicture& picture = set.smallImages.at(piece.smallImageId);
        out.pieces.push_back({imageId(piece.smallImageId), piece.dx - picture.width / 2, piece.dy});
        out.height = std::max(out.height, picture.height);
      }
      look.parts.push_back(std::move(out));
    }
  };
  figure({parts[0].partId, parts[1].partId, parts[2].partId}, set.player);
  figure({parts[3].partId, parts[4].partId, parts[5].partId}, set.npc);
  for (const WorldPerson& person : worldPeople())
    figure({person.head, person.body, person.legs}, set.people.at(person.figure));
  const std::pair<int, const char*> icons[] = {{kShirtIcon, "shirt"},
                                               {kTrousersIcon, "trousers"},
                                               {kLetterIcon, "letter"},
                                               {kBeanIcon, "bean"},
                                               {kTonicIcon, "tonic"}};
  for (const auto& [id, kind] : icons)
    look.smallImages.emplace_back(id, set.smallImages.at(set.itemIcons.at(kind)).png);
  look.smallImages.emplace_back(kWorldSkillIcon, set.smallImages.at(set.skillIcons.at("wave")).png);
  for (std::size_t k = 0; k < 3; ++k) {
    look.smallImages.emplace_back(kWorldFoeMarkImages[k],
                                  set.smallImages.at(set.focusMarks.at("foe").at(k)).png);
    look.smallImages.emplace_back(kWorldOtherMarkImages[k],
                                  set.smallImages.at(set.focusMarks.at("other").at(k)).png);
  }
  int highest = std::max(next - 1, kWorldSkillIcon);
  for (const auto& [id, stat] : kStatIcons) {
    look.smallImages.emplace_back(id, set.smallImages.at(set.statIcons.at(stat)).png);
    highest = std::max(highest, id);
  }
  look.smallImageCount = highest + 1;
  look.monsterFrames = drawnMonsterFrames(set.monster, set.bigMonster);
  look.monsterSheet = drawnMonsterSheet(set.monster, set.bigMonster);
  // Standing, walking and striking, on the big monster's two poses. The last two rows are no
  // frames: the attack's index that lands the blow (the sixth, as the flat look's) and the
  // animation played on the struck (none).
  const int a = kDrawnBigFirstFrame;
  const int b = kDrawnBigFirstFrame + 1;
  look.bigMonsterRows = std::vector<std::vector<int>>(17, std::vector<int>{a});
  look.bigMonsterRows[0] = look.bigMonsterRows[1] = {a, a, b, b};
  look.bigMonsterRows[2] = {a, a, b, b, a, a, b, b, a, a};
  look.bigMonsterRows[15] = flatBigMonsterRows()[15];
  look.bigMonsterRows[16] = flatBigMonsterRows()[16];
  look.groundTile = pictures::encode(pictures::tiles::tile(1, 1, set.zoom));
  return look;
}

}  // namespace incomingtest
