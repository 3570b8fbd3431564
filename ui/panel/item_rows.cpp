/*
 * Reads an item's options for names, tints and option lines, and paints whole list rows.
 * paintListRow works from back to front: the row and cell backgrounds, the name and option line,
 * the icon, the option marks and last the quantity. A row without an item gets only its
 * backgrounds. For a paged list, keepPages sets the row count and button width, while enterList
 * sets a clip and a translation that stay in force for the rows painted after it.
 */
#include "ui/panel/item_rows.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace game::itemrow {

// An option without a template reads as -1, so callers can compare ids without a null check.
int optionIdOf(const ItemOption& o) { return o.optionTemplate ? o.optionTemplate->id : -1; }

int32_t optionValueOf(const ItemOption& o) { return int32::saturate32(o.param); }

// The result is a reference, so the empty list is static to outlive the call. For an item with
// options it points into the item and must not be kept longer than that.
const std::vector<ItemOption>& optionsOf(const Item& item) {
  static const std::vector<ItemOption> none;
  return item.options ? *item.options : none;
}

// The second tab shows each item's template id before its name.
NameLine nameLineOf(const Item& item) {
  NameLine line;
  std::string suffix;
  for (const ItemOption& o : optionsOf(item)) {
    const int id = optionIdOf(o);
    const int32_t value = optionValueOf(o);
    if (id == kOptionUpgrade) suffix = " [+" + std::to_string(o.param) + "]";
    // Values 1 to 4 become choices 0 to 3; any other value leaves the choice unchanged. If the
    // option occurs twice, the later one wins.
    if (id == kOptionNameStyle && value >= 1 && value <= 4) line.choice = value - 1;
  }
  std::string prefix;
  if (Tab::current().isSecond()) prefix = "[" + std::to_string(item.templateId()) + "] ";
  line.text = prefix + (item.itemTemplate ? item.itemTemplate->name : std::string()) + suffix;
  return line;
}

void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

void drawQuantity(DrawContext& g, const Item& item, int rightX, int bottomY, int minimum) {
  // With a minimum of 2, for example, a single item shows no number.
  if (item.quantity < minimum) return;
  const TextFont& font = TextFont::font(13);
  font.drawString(g, std::to_string(item.quantity), rightX, bottomY - font.getHeight(),
                  TextFont::RIGHT);
}

std::optional<int32_t> upgradeTint(const Item& item) {
  for (const ItemOption& o : optionsOf(item)) {
    if (optionIdOf(o) != kOptionUpgrade || optionValueOf(o) <= 0) continue;
    const int colourClass = Panel::levelColourClass(optionValueOf(o));
    // A class outside 1 to 6 does not end the search; a later upgrade option may still give the
    // tint.
    if (colourClass >= 1 && colourClass <= 6) return Panel::colourOfClass(colourClass);
  }
  return std::nullopt;
}

// --- The bag, the box and the flags.

namespace {

constexpr int32_t kCombineCellSelected = 0x6B6F0B;
constexpr int32_t kCombineCellNormal = 0x5C482D;
constexpr int kCellWidth = 34;
constexpr int kTextX = 41;

// Clamping keeps the sign of an oversized value: 3000000000 becomes 2147483647, where a plain cast
// would make it negative.
int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int frameCounter() {
  const Canvas* c = Canvas::instanceOrNull();
  // Without a canvas the count stays 0, so the blink in pageButtonRaised rests in its raised
  // phase.
  return c ? c->frameCount : 0;
}

std::string optionLineOf(const std::vector<ItemOption>& options, OptionLine rule) {
  std::string line;
  // kFirstTwo cuts by position before unlisted options are skipped, so a third option never moves
  // up to replace a skipped one.
  const std::size_t n =
      rule == OptionLine::kFirstTwo ? std::min<std::size_t>(options.size(), 2) : options.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ItemOption& o = options[i];
    const bool shown =
        (i == 0 && rule == OptionLine::kAllFirstAlways) || !unlistedOption(optionIdOf(o));
    if (i > 0 && shown) line += ",";
    if (shown) line += o.text();
  }
  return line;
}

}  // namespace

bool unlistedOption(int id) { return id == kOptionStars || id == kOptionHidden; }

void paintListRow(Panel& p, DrawContext& g, const Item* item, const RowLook& look) {
  g.setColor(look.selected ? Panel::kRowSelected : look.rowColour);
  // The row's fill starts 36 pixels in and the icon cell is 34 wide, which leaves a gap of two
  // pixels between them.
  g.fillRect(look.x + 36, look.y, look.w - 36, look.h);

  int32_t cell = look.selected ? Panel::kCellSelected : look.cellColour;
  const ItemTemplate* tpl = item ? item->itemTemplate.get() : nullptr;
  if (item && item->options) {
    for (const ItemOption& o : *item->options) {
      if (optionIdOf(o) != kOptionUpgrade || o.param <= 0) continue;
      const int32_t tint = Panel::colourOfClass(Panel::levelColourClass(clampToInt(o.param)));
      // The tint replaces the selected cell colour too; on such a row the selection shows in the
      // row's own fill. A colour of -1 means no tint.
      if (tint != -1) cell = tint;
    }
  }
  if (item && tpl && look.autoItemColours) {
    for (const ItemAuto& a : AutomationHooks::get().autoItems()) {
      // Both the template id and the icon must match. This runs after the upgrade tint and so
      // overrides it.
      if (a.id == tpl->id && a.iconID == tpl->iconId) {
        cell = look.selected ? Panel::kAutoItemSelectedColours[1] : Panel::kAutoItemColours[1];
      }
    }
  }
  g.setColor(cell);
  g.fillRect(look.x, look.y, kCellWidth, look.h);
  if (!item || !tpl) return;

  const Panel* mainPanel = nullptr;
  // The mark depends on the canvas's main panel, which need not be the panel p being painted. With
  // no canvas, or a panel of another class, the pointer stays null and no mark is drawn.
  if (const Canvas* c = Canvas::instanceOrNull()) mainPanel = dynamic_cast<Panel*>(c->panel.get());
  if (look.combineMark && item->inCombine && mainPanel && mainPanel->type == Panel::TYPE_COMBINE) {
    g.setColor(look.selected ? kCombineCellSelected : kCombineCellNormal);
    // Paints over the cell colour chosen above, so it has to come before the icon.
    g.fillRect(look.x, look.y, kCellWidth, look.h);
  }

  const TextFont* nameFont = &TextFont::font(12);
  std::string suffix;
  if (item->options) {
    for (const ItemOption& o : *item->options) {
      const int id = optionIdOf(o);
      if (id == kOptionUpgrade)
        suffix = " [+" + (look.upgradeAsText ? o.text() : std::to_string(o.param)) + "]";
      if (id == kOptionNameStyle && o.param >= 1 && o.param <= 4) {
        static constexpr std::array<int, 4> kClasses{0, 2, 8, 7};
        // Values 1, 2, 3 and 4 pick the classes 0, 2, 8 and 7; the range check above keeps the
        // index inside the array.
        nameFont = &Panel::fontOfClass(kClasses[static_cast<std::size_t>(o.param - 1)]);
      }
    }
  }
  std::string name = tpl->name + suffix;
  if (Tab::current().isSecond()) name = "[" + std::to_string(tpl->id) + "] " + name;
  nameFont->drawString(g, name, look.x + kTextX, look.y + 1, 0);

  if (item->options) {
    // Items of type 5 keep font 16 even when their compareValue is negative.
    const bool weaker = item->compareValue < 0 && tpl->type != 5;
    TextFont::font(weaker ? 15 : 16)
        .drawString(g, optionLineOf(*item->options, look.optionLine), look.x + kTextX, look.y + 11,
                    0);
  }

  ImageStore::drawImageById(g, tpl->iconId, look.x + 17, look.y + look.h / 2, 0,
                            DrawContext::HCENTER | DrawContext::VCENTER);

  if (item->options) {
    for (const ItemOption& o : *item->options)
      p.paintOptionMark(g, optionIdOf(o), look.x, look.y, look.h);
    // A second pass over the options, so that the star lights are drawn after all the marks.
    for (const ItemOption& o : *item->options) {
      Panel::paintStarLights(g, optionIdOf(o), clampToInt(o.param), look.x, look.y, kCellWidth,
                             look.h);
    }
  }

  if (item->quantity > 1) {
    const TextFont& f = TextFont::font(13);
    f.drawString(g, std::to_string(item->quantity), look.x + kCellWidth,
                 look.y + look.h - f.getHeight(), 1);
  }
}

void enterList(const Panel& p, DrawContext& g, int clipTopSkip) {
  // The skip moves the top edge down and shortens the height by the same amount, so the bottom
  // edge stays where it was.
  g.setClip(p.listX(), p.listY() + clipTopSkip, p.listW(), p.listH() - clipTopSkip);
  g.translate(0, -p.scrollOffset);
}

void keepPages(Panel& p, int slots) {
  p.setItemPages(slots);
  p.rowCount = Panel::rowsOnPage(slots, p.itemPage);
  // Whole pixels only: a list 176 wide with 3 pages gives buttons of 58 and leaves 2 over. Without
  // pages the width is 0, which avoids dividing by zero.
  p.pageButtonWidth = p.itemPageCount > 0 ? p.listW() / p.itemPageCount : 0;
}

bool pageButtonRaised(const Panel& p, int page) {
  // While row 0 is selected, the current page's button is raised for seven frames out of ten and
  // flat for three, which makes it blink.
  return page == p.itemPage && p.selectedRow == 0 && frameCounter() % 10 < 7;
}

}  // namespace game::itemrow
