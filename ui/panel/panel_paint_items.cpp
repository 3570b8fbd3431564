// The item cells' marks and the item pages: the pet's equipment and the combine list.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/account_chooser.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/input_state.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace game {
namespace {

using itemrow::enterList;
using itemrow::OptionLine;
using itemrow::RowLook;

// Draws the decoration of item cells and the combine page. An item's level or star count becomes a
// colour class, which selects a text colour, a font or the colours of the dots that run around a
// cell. The dots have no stored position: each frame works it out from the canvas's frame counter,
// and dotOffsetX and dotOffsetY turn it into a point on the border. Option marks are loaded once
// into the panel's shared state and reused. The combine list is painted as its items followed by
// one extra row for the upgrade button.
constexpr int kStarOption = 102;
// Stars above the information box's own star marks light the cell.
constexpr int kPlainStars = TalkBox::kStarLimit;

constexpr std::array<const char*, 4> kMarkPaths{"/mainImage/o_0.png", "/mainImage/o_1.png",
                                                "/mainImage/o_2.png", "/mainImage/o_3.png"};

// Without a canvas the count is 0, so the dots stand still.
int frameCounter() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

}  // namespace

// Levels below 9 have class 0, no colour; from 14 up all share class 6. The classes do not rise
// with the level: 9 gives 4 and 10 gives 1.
int Panel::levelColourClass(int level) {
  if (level < 9) return 0;
  switch (level) {
    case 9:
      return 4;
    case 10:
      return 1;
    case 11:
      return 5;
    case 12:
      return 3;
    case 13:
      return 2;
    default:
      return 6;
  }
}

int32_t Panel::colourOfClass(int colourClass) {
  static constexpr std::array<int32_t, 6> kColours{0x2A8600, 0x6C0099, 0xBF4E02,
                                                   0x135D9A, 0xCAA200, 0xB10000};
  // Class 0 and anything outside 1 to 6 gives -1, meaning no colour. Class 4, from level 9, reads
  // entry 3, 0x135D9A.
  if (colourClass < 1 || colourClass > 6) return -1;
  return kColours[static_cast<std::size_t>(colourClass - 1)];
}

const TextFont& Panel::fontOfClass(int colourClass) {
  return TextFont::font(fontForCode(colourClass));
}

void Panel::paintOptionMark(DrawContext& g, int optionId, int x, int y, int h) {
  if (optionId < 34 || optionId > 36) return;
  State::Images& im = state().images;
  // 34, 35 and 36 carry marks 1, 2 and 3; each stands on the frame, mark 0.
  for (const int mark : {0, optionId - 33}) {
    const auto k = static_cast<std::size_t>(mark);
    // The flag, not the picture, records the attempt, so it is set before loading; a null picture
    // with the flag set means the load failed.
    if (!im.optionMarksTried[k]) {
      // The first frame after the panel is made loads rather than draws; a picture that
      // fails to load is not asked for again every frame.
      im.optionMarksTried[k] = true;
      im.optionMarks[k] = Canvas::loadImageX4(kMarkPaths[k]);
      continue;
    }
    const ImagePtr& image = im.optionMarks[k];
    if (!image) continue;
    // Pictures are aligned to the bottom left of the cell, whatever their height.
    g.drawImage(image, x, y + h - DrawContext::imageHeight(image), 0);
  }
}

void Panel::paintStarLights(DrawContext& g, int optionId, int value, int x, int y, int w, int h) {
  if (optionId != kStarOption || value <= kPlainStars) return;
  // The stars above the limit set the number of chains, while the colour comes from the full
  // count: two stars over the limit make two chains.
  paintDotBorder(x, y, w, h, value - kPlainStars, levelColourClass(value), g);
}

void Panel::paintDotBorder(int x, int y, int w, int h, int chains, int colourSet, DrawContext& g) {
  State& s = state();
  // With more than 4 chains each is cut to two dots, which keeps the border from crowding. The
  // value is written to shared state on every call.
  s.dotsPerChain = chains > 4 ? 2 : static_cast<int>(s.dotSizes.size());
  const int outline = 2 * (w + h);
  // Leaves before the division by chains below, and before a cell without an outline.
  if (chains <= 0 || outline <= 0) return;
  const auto& colours = dotColours()[static_cast<std::size_t>(std::clamp(colourSet, 0, 6))];
  // A cell of 30 by 20 has an outline of 100, so 4 chains start at 0, 25, 50 and 75.
  const int spacing = outline / chains;
  // More chains than outline pixels all start at 0: one of them draws the same picture.
  const int drawn = spacing == 0 ? 1 : chains;
  const int now = frameCounter();
  for (int j = 0; j < drawn; ++j) {
    const int start = j * spacing;
    for (int k = 0; k < s.dotsPerChain; ++k) {
      const int size = s.dotSizes[static_cast<std::size_t>(k)];
      // The inset for the right and bottom edges, where a dot's corner must be pulled back into
      // the cell: size 1 gives 1, sizes 2 and 3 give 2.
      const int m = size > 1 ? size / 2 + 1 : 1;
      // The chain moves one pixel a frame, and each further dot trails 4 pixels behind the one
      // before.
      const int pos = now - 4 * k;
      g.setColor(colours[static_cast<std::size_t>(k)]);
      g.fillRect(x + dotOffsetX(start, pos, w, h, m), y + dotOffsetY(start, pos, w, h, m), size,
                 size);
    }
  }
}

namespace {

int outlinePosition(int start, int pos, int w, int h) {
  const int64_t outline = 2 * (static_cast<int64_t>(w) + h);
  if (outline <= 0) return 0;
  // The remainder keeps the sign of the dividend, so a trailing dot can come out negative: -4 on
  // an outline of 100 becomes 96. The 64-bit sum cannot overflow.
  const int64_t p = (static_cast<int64_t>(start) + pos) % outline;
  return static_cast<int>(p < 0 ? p + outline : p);
}

}  // namespace

// Walks clockwise from the top left: top, right side, bottom, left side. dotOffsetY splits the
// outline at the same points and must stay in step. For 30 by 20, position 40 is on the right side
// at x 30 - m, y 10.
int Panel::dotOffsetX(int start, int pos, int w, int h, int m) {
  const int p = outlinePosition(start, pos, w, h);
  if (p < w) return p;
  if (p < w + h) return w - m;
  if (p < 2 * w + h) return w - m - (p - h - w);
  return 0;
}

int Panel::dotOffsetY(int start, int pos, int w, int h, int m) {
  const int p = outlinePosition(start, pos, w, h);
  if (p < w) return 0;
  if (p < w + h) return p - w;
  if (p < 2 * w + h) return h - m;
  return h - m - (p - 2 * w - h);
}

bool Panel::isSelectedItemEntry(const ItemAuto& entry) const {
  // Compares template ids, so an entry matches any item of that kind, not one particular copy.
  return selectedItem && selectedItem->itemTemplate && entry.id == selectedItem->itemTemplate->id;
}

namespace {

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT32_MAX)); }

// Room left at each side of the list for the combine's hint.
constexpr int kHintMargin = 12;

}  // namespace

void Panel::paintCombineList(DrawContext& g) {
  enterList(*this, g, 0);
  const int n = combineList.count();
  const int x0 = listX();
  const int w = listW();
  if (n == 0) {
    // The hint came split for another font and width: wrapped again for the list it is read in.
    const TextFont& font = TextFont::font(5);
    const std::vector<std::string> hint = pagekit::rewrapped(combineHints, font, w - kHintMargin);
    const int lines = sizeOf(hint.size());
    // Centres the block in the list at 14 pixels a line: three lines start 21 above the middle,
    // plus 5.
    const int top = listY() + listH() / 2 - lines * 14 / 2 + 5;
    for (int j = 0; j < lines; ++j) {
      font.drawString(g, hint[static_cast<std::size_t>(j)], x0 + w / 2, top + 14 * j, 2);
    }
    return;
  }
  // Runs one step past the items: row n is the upgrade button, so selectedRow equal to n means the
  // button is selected.
  for (int j = 0; j <= n; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    const bool selected = j == selectedRow;
    if (j < n) {
      RowLook look{x0, y, w, rowHeight - 1, selected};
      itemrow::paintListRow(*this, g, combineList.get(j).get(), look);
      continue;
    }
    const bool touch = touchScreen();
    if (!touch && selected) {
      g.setColor(Panel::kRowSelected);
      g.fillRect(x0, y, w, 25);
    }
    // On a touch screen the button lights up only while it is pressed; otherwise being selected is
    // enough.
    const bool focused = (selected && upgradePressed) || (!touch && selected);
    const auto& images = GameScreen::state().images;
    const int middle = y + (rowHeight - 1) / 2;
    g.drawImage(focused ? images.buttonFocused : images.button, x0 + w / 2, middle + 1,
                DrawContext::HCENTER | DrawContext::VCENTER);
    TextFont::font(focused ? 6 : 5).drawString(g, "Nâng cấp", x0 + w / 2, middle - 4, 2);
  }
  // Painted last so that the arrows lie over the rows.
  paintScrollArrows(g);
}

}  // namespace game
