/*
 * Reads the body part table and holds the small calculations of a few plain records: display
 * texts, shortened names and a point that closes in on a target. The records share no state.
 */
#include "world/small_records.h"

#include "core/utf8.h"
#include "core/util.h"
#include "net/data_error.h"
#include "net/data_reader.h"

namespace game {

// The constructor sizes the pieces from this, and readTable reads as many as there are, so a
// changed count changes the stored format.
int PartTemplate::pieceCount(int kind) {
  switch (kind) {
    case 0:
      return 3;
    case 1:
      return 17;
    case 2:
      return 14;
    case 3:
      return 2;
    default:
      return 0;
  }
}

void PartTemplate::readTable(net::DataReader& r,
                             std::vector<std::shared_ptr<const PartTemplate>>& table) {
  const int count = r.readShort();
  // One byte, the kind, is the least a part can take; its pieces are not counted here.
  const int fit = r.fitCount(count, 1);
  table.assign(static_cast<std::size_t>(fit), nullptr);
  for (auto& entry : table) {
    const int kind = r.readByte();
    auto part = std::make_shared<PartTemplate>(kind);
    // Listed before its pieces are read; the table and part share one object.
    entry = part;
    if (kind < 0 || kind > 3) throw net::ReadError("part kind " + std::to_string(kind));
    for (PartPiece& p : part->pieces) {
      p.imageId = r.readShort();
      p.dx = r.readByte();
      p.dy = r.readByte();
    }
  }
  net::DataReader::failAfterFit(fit, count);
}

std::string CharacterSlot::slotText() const {
  return name + "\nĐiểm sức mạnh " + std::to_string(power);
}

void PlayerEntry::setName(std::string_view n) {
  name = std::string(n);
  const std::u32string chars = utf8::decode(n);
  // Counted in decoded characters, since cutting UTF-8 by bytes could split a letter. Nine
  // characters stay whole, ten are cut to eight.
  if (chars.size() > 9) {
    shortName.clear();
    for (std::size_t i = 0; i < 8; ++i) shortName += utf8::encode(chars[i]);
  } else {
    shortName = name;
  }
}

void PlayerEntry::setNumber(int32_t n) {
  number = n;
  numberText = dottedNumber(n);
}

std::string PlayerEntry::dottedNumber(int64_t n) {
  if (n < -999) return {};
  if (n < 1000) return std::to_string(n);
  std::string digits = std::to_string(n);
  std::string out;
  // The first group takes the odd digits: 1234567 has a head of 1, while 123456 has a full head of
  // 3.
  const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out = digits.substr(0, head);
  for (std::size_t i = head; i < digits.size(); i += 3) out += "." + digits.substr(i, 3);
  return out;
}

int Spot::approachTarget(int tx, int ty, int range) {
  if (x == tx && y == ty) return -1;
  const int hx = (tx - x) / 2;
  const int hy = (ty - y) / 2;
  // Differences up to 3 halve to at most 1 and snap; a difference of 1 would halve to 0 and never
  // close.
  if (Util::abs(hx) <= 1 && Util::abs(hy) <= 1) {
    x = tx;
    y = ty;
    return 0;
  }
  x += hx;
  y += hy;
  return Util::distance(x, y, tx, ty) > range / 5 ? 1 : 2;
}

}  // namespace game
