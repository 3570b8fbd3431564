// The line above a character's head: its name in a colour that tells its kind, fight mode or
// clan, the tick badge after the name, and the small hit-point bar.
#include <algorithm>
#include <cstdint>
#include <string>

#include "world/tick_badge.h"
#include "core/draw_context.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"

namespace game {

namespace {

constexpr int kBorderFont = 14;
constexpr int kLineHeightFont = 3;

// Finds the head piece for one layout row. An index outside its table or an empty template slot
// gives null, so the caller must handle a missing piece.
const PartPiece* headPieceOf(const Char& c, const Char::PartFrame& row) {
  const auto& table = GameData::state().partTemplates;
  const int id = c.animatedHeadPart(c.head);
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return nullptr;
  const auto& part = table[static_cast<std::size_t>(id)];
  if (!part || row.frame < 0 || static_cast<std::size_t>(row.frame) >= part->pieces.size()) {
    return nullptr;
  }
  return &part->pieces[static_cast<std::size_t>(row.frame)];
}

}  // namespace

int64_t Char::hpPercent() const { return int32::scaleSaturated64(hp, 100, maxHp); }

// The first match wins: name marks outrank pkType, and pkType outranks the clan, so a clan mate
// with pkType 4 gets font 4 and not 7.
int Char::nameFont() const {
  if (nameMarkedDollar) return 11;
  if (nameMarkedHash) return 24;
  if (pkType == 3 || pkType == 5) return 1;
  if (pkType == 4) return 4;
  if (isSameClan()) return 7;
  return 3;
}

// Compares with the player's clan, so it is false for everyone while the player has none.
bool Char::isSameClan() const {
  const Char& p = player();
  return p.clan && clanId == p.clan->id;
}

// The distance subtracted from y to place things over the head, taken from the first layout row of
// the current frame. A frame without a layout gives 0, and a missing piece counts as dy 0.
int Char::headLift() const {
  if (frame < 0 || static_cast<std::size_t>(frame) >= frameLayouts.size()) return 0;
  const PartFrame& row = frameLayouts[static_cast<std::size_t>(frame)][0];
  const PartPiece* piece = headPieceOf(*this, row);
  return row.dy - (piece ? piece->dy : 0);
}

void Char::paintNameLine(DrawContext& g) {
  const int lift = headLift();
  if (isPlayer) {
    paintHpBar(g, x, y - lift - 7);
    return;
  }
  if (invisible) return;
  if (TileMap::isNamelessMap(TileMap::state().mapId) && y > 359) return;
  const Char& p = player();
  const bool sameClan = isSameClan();
  // The mark is cut out of the stored name and kept as a flag, so later frames find the name
  // without it; "$#Bob" loses both marks in one call, and nameFont then picks 11.
  if (!name.empty() && name.front() == '$') {
    name.erase(0, 1);
    nameMarkedDollar = true;
  }
  if (!name.empty() && name.front() == '#') {
    name.erase(0, 1);
    nameMarkedHash = true;
  }
  const bool targeted = p.targetChar.lock().get() == this;
  // b is the name's distance above y. With a lift of 20 and a line height of 12 it ends at 37, or
  // 42 for the target, which leaves room for the bar.
  int b = lift + 5;
  if (targeted) {
    paintHpBar(g, x, y - lift - 7);
    b = lift + 10;
  }
  const TextFont& font = TextFont::font(nameFont());
  const TextFont& border = TextFont::font(kBorderFont);
  const int w = font.getWidth(name) / 2;
  b += TextFont::font(kLineHeightFont).getHeight();
  // The name stands on a plate: it reads over whatever part of the world is behind it.
  const auto named = [&](int nx, int ny, int align) {
    font.drawPlate(g, name, nx, ny, align, font.plateOpacity());
    font.drawStringOutlined(g, name, nx, ny, align, border);
  };
  const auto badge = [&](int bx, int by) {
    if (redTick) {
      TickBadge::draw(g, true, bx + 1, by);
    } else if (blueTick) {
      TickBadge::draw(g, false, bx, by);
    }
  };
  if (!sameClan) {
    if (nameVisible || pkType == 3 || pkType == 4 || pkType == 5) {
      named(x, y - b, TextFont::CENTER);
      badge(x + w, y - b);
    }
    return;
  }
  if (targeted) {
    named(x, y - b, TextFont::CENTER);
    badge(x + w, y - b);
    return;
  }
  // A clan mate that has a live target of its own goes unnamed unless the player targets it.
  if (!targetChar.expired()) return;
  named(x - 10, y - b + 3, TextFont::LEFT);
  // A clan member's badge sits beside its left-aligned name: red and blue at the same place.
  if (redTick) {
    TickBadge::draw(g, true, x + w + 4, y - b + 3);
  } else if (blueTick) {
    TickBadge::draw(g, false, x + w + 4, y - b + 3);
  }
}

void Char::paintHpBar(DrawContext& g, int bx, int by) {
  const int64_t p = hpPercent();
  if (!isPlayer) {
    // Hit points past the maximum or below 0 stay on the sheet's ten marks.
    const int k = p < 10 ? 0 : static_cast<int>(std::min<int64_t>(p / 10 - 1, 9));
    const int top = k >= 9 ? 0 : 54 - 6 * k;
    g.drawRegion(Monster::arrowSheet(), 0, top, 9, 6, DrawContext::TRANS_NONE, bx, by,
                 DrawContext::HCENTER | DrawContext::VCENTER);
  }
  if (pkType == 0) {
    const int own = player().teamFlag;
    // Two different non-zero flags are opponents, and flag 8 opposes every non-zero flag, another
    // 8 included.
    const bool teamFight =
        own != 0 && teamFlag != 0 && (own != teamFlag || own == 8 || teamFlag == 8);
    if (!teamFight) return;
  }
  const Images& im = images();
  // In this method hpBarFill only decides the blinking; the drawn width is worked out separately
  // from the image's width.
  hpBarFill = int32::saturate32(int32::scaleSaturated64(hpBarWidth, p, 100));
  hpBarImage = p < 30 ? im.hpBarRed : p < 60 ? im.hpBarYellow : im.hpBarGreen;
  const int w = DrawContext::imageWidth(im.hpBarRed);
  const int h = DrawContext::imageHeight(im.hpBarRed);
  const int left = bx - w / 2;
  g.drawImage(im.hpBarBack, left, by - 1, DrawContext::LEFT | DrawContext::TOP);
  // A nearly empty bar blinks, three frames on and three off.
  if (hpBarFill > 4 || canvasView::frameCounter() % 6 <= 2) {
    const int fill = int32::percentOf(hp, maxHp) * w / 100;
    g.drawRegion(hpBarImage, 0, 0, fill, h, DrawContext::TRANS_NONE, left, by - 1,
                 DrawContext::TOP | DrawContext::LEFT);
  }
}

}  // namespace game
