#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A small set of the pictures a game server sends (tiles, the pieces of a character and of an
// NPC, a monster, items, effects), drawn in the style of the bundled ones, for a scripted
// session to send as the protocol sends them. Each picture comes with the geometry the protocol
// carries beside it; the script encodes both.
namespace pictures {

struct SentPicture {
  int width = 0;  // logical size
  int height = 0;
  int zoom = 1;  // the PNG is width × zoom by height × zoom
  std::vector<std::uint8_t> png;
};

// The effect data layout: a sheet cut into regions, frames that place regions at offsets from
// the effect's point, and the sequence of frames played.
struct Animation {
  struct Region {
    int id, x, y, w, h;  // logical pixels of the sheet
  };
  struct Part {
    int dx, dy, regionId;
  };
  SentPicture sheet;
  std::vector<Region> regions;
  std::vector<std::vector<Part>> frames;
  std::vector<int> sequence;
};

// A character's (or an NPC's) three part templates; each frame of a part names a small image.
struct Figure {
  struct Piece {
    int smallImageId, dx, dy;
  };
  std::vector<Piece> head;  // 3 frames
  std::vector<Piece> body;  // 17 frames
  std::vector<Piece> legs;  // 14 frames
};

struct ServerSet {
  int zoom = 1;
  SentPicture tiles;  // tiles of 24 x 24, one below the other
  int tileCount = 0;
  std::map<int, SentPicture> smallImages;  // by small-image id
  Figure player;
  Figure npc;  // the village keeper
  // The other people a world shows, each dressed and shaped as no one else: "draper", "smith",
  // "wheelKeeper", "crystalSmith", "visitor", "boss".
  std::map<std::string, Figure> people;
  // Small-image ids of the items' icons, one picture per kind of item: "shirt", "trousers",
  // "letter", "bean", "tonic", "gem", "key".
  std::map<std::string, int> itemIcons;
  // Small-image ids of the skills' icons: "wave".
  std::map<std::string, int> skillIcons;
  // Small-image ids of the icons beside the base points a player raises: "hp", "ki", "damage",
  // "armor", "critical".
  std::map<std::string, int> statIcons;
  // Small-image ids of the marks on what the player acts on: a ring of arrows closing in on it,
  // its pictures from the widest to the narrowest. "foe" (red-orange) marks a monster or a
  // character to fight, "other" (yellow-green) anyone or anything else.
  std::map<std::string, std::vector<int>> focusMarks;
  Animation monster;
  // A big monster, several times the monster's size: horned head, body and two legs.
  Animation bigMonster;
  std::vector<Animation> effects;
};

// The set at a zoom of 1 to 4 (others count as the nearest).
ServerSet makeServerSet(int zoom);

}  // namespace pictures
