#include "ui/panel/item_rows.h"

#include <memory>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/panel/panel.h"
#include "world/items/item.h"

namespace game::itemrow {

int optionIdOf(const ItemOption& o) { return o.optionTemplate ? o.optionTemplate->id : -1; }

int32_t optionValueOf(const ItemOption& o) { return int32::saturate32(o.param); }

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
  if (item.quantity < minimum) return;
  const TextFont& font = TextFont::font(13);
  font.drawString(g, std::to_string(item.quantity), rightX, bottomY - font.getHeight(),
                  TextFont::RIGHT);
}

std::optional<int32_t> upgradeTint(const Item& item) {
  for (const ItemOption& o : optionsOf(item)) {
    if (optionIdOf(o) != kOptionUpgrade || optionValueOf(o) <= 0) continue;
    const int colourClass = Panel::levelColourClass(optionValueOf(o));
    if (colourClass >= 1 && colourClass <= 6) return Panel::colourOfClass(colourClass);
  }
  return std::nullopt;
}

}  // namespace game::itemrow
