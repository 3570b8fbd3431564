#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// One picture of a body part, with its offset from the part's anchor.
struct PartPiece {
  int16_t imageId = 0;
  int8_t dx = 0;
  int8_t dy = 0;
};

// One body part of the character graphics: its kind fixes the number of pieces.
struct PartTemplate {
  // 3 pieces for kind 0, 17 for kind 1, 14 for kind 2, 2 for kind 3, none for other kinds.
  static int pieceCount(int kind);
  explicit PartTemplate(int kind)
      : kind(kind), pieces(static_cast<std::size_t>(pieceCount(kind))) {}

  int kind = 0;
  std::vector<PartPiece> pieces;

  // The stored table "QZ_part": a short count, then per part its kind byte and, per piece, the
  // image id (short), dx and dy (bytes). The table is sized at the count and filled as it is
  // read; a count beyond the bytes left, a record cut short or a kind outside 0..3 (that part
  // stays, without pieces) fails with net::ReadError, keeping what was read.
  static void readTable(net::DataReader& r,
                        std::vector<std::shared_ptr<const PartTemplate>>& table);
};

// The picture of one fighting flag kind.
struct FlagImage {
  int8_t cflag = 0;
  int32_t IDimageFlag = 0;
};

// One character of the account on the character selection screen.
struct CharacterSlot {
  CharacterSlot(int32_t id, std::string name, int16_t headPart, int16_t secondPart,
                int16_t thirdPart, int64_t power)
      : id(id),
        name(std::move(name)),
        headPart(headPart),
        secondPart(secondPart),
        thirdPart(thirdPart),
        power(power) {}
  int32_t id = 0;
  std::string name;
  int16_t headPart = 0;
  // Drawn as layer 2.
  int16_t secondPart = 0;
  // Drawn as layer 1.
  int16_t thirdPart = 0;
  int64_t power = 0;

  // The name and, below it, "Điểm sức mạnh" and the power.
  std::string slotText() const;
};

// A name with a short form and a number with its dotted text.
struct PlayerEntry {
  std::string name;
  std::string shortName;
  int32_t number = 0;
  std::string numberText;
  int32_t value = 0;

  // The short form is the first 8 characters of a name longer than 9.
  void setName(std::string_view name);
  void setNumber(int32_t n);
  const std::string& getName() const { return name; }
  int32_t getValue() const { return value; }
  // Groups of three digits with a point before each: 1234567 -> "1.234.567"; below -999 empty.
  static std::string dottedNumber(int64_t n);
};

// A point with the counters of a sparkle.
struct Spot {
  Spot() = default;
  Spot(int x, int y) : x(x), y(y) {}
  Spot(int x, int y, int frame) : x(x), y(y), frame(frame) {}
  int x = 0;
  int y = 0;
  int frame = -1;
  int delay = 0;
  int counter = 0;

  // Halfway towards (tx, ty): -1 already there, 0 snapped onto it, 1 still farther than
  // range / 5, else 2.
  int approachTarget(int tx, int ty, int range);
};

}  // namespace game
