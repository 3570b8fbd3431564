// The item cells' marks and the item pages: the bag, the pet's equipment, the box, the
// combine list and the flag list.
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
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace game {
namespace {

constexpr int kLevelOption = 72;
constexpr int kNameStyleOption = 41;
constexpr int kStarOption = 102;
constexpr int kUnlistedOption = 107;
// Stars above the information box's own star marks light the cell.
constexpr int kPlainStars = TalkBox::kStarLimit;

// The carried items of the bag list stand apart from the worn ones.
constexpr int32_t kBagRowNormal = 0xEFECE7;
constexpr int32_t kBagCellNormal = 0xB49F84;
constexpr int32_t kCombineCellSelected = 0x6B6F0B;
constexpr int32_t kCombineCellNormal = 0x5C482D;
constexpr int32_t kPageButton = 0xEFECE7;
constexpr int32_t kPageMark = 0xCE5E0C;

constexpr int kCellWidth = 34;
constexpr int kTextX = 41;

constexpr std::array<const char*, 4> kMarkPaths{"/mainImage/o_0.png", "/mainImage/o_1.png",
                                                "/mainImage/o_2.png", "/mainImage/o_3.png"};

int optionIdOf(const ItemOption& o) { return o.optionTemplate ? o.optionTemplate->id : -1; }

bool unlisted(int id) { return id == kStarOption || id == kUnlistedOption; }

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int frameCounter() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

// The ways the item pages build the line under the name.
enum class OptionLine {
  kFirstTwo,        // the first two options, the unlisted ones left out
  kAllFirstAlways,  // the first option whatever it is, then every listed one
  kAll,             // every listed option
};

// One item row's look: where it stands and the colours it starts from.
struct RowLook {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;  // drawn height: the row height less the gap
  bool selected = false;
  int32_t rowColour = Panel::kRowNormal;
  int32_t cellColour = Panel::kCellNormal;
  bool autoItemColours = false;
  // The bag and the pet's list mark what lies on the combine page; that page itself and the
  // box show the upgrade tint instead.
  bool combineMark = false;
  OptionLine optionLine = OptionLine::kAll;
};

std::string optionLineOf(const std::vector<ItemOption>& options, OptionLine rule) {
  std::string line;
  const std::size_t n =
      rule == OptionLine::kFirstTwo ? std::min<std::size_t>(options.size(), 2) : options.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ItemOption& o = options[i];
    const bool shown = (i == 0 && rule == OptionLine::kAllFirstAlways) || !unlisted(optionIdOf(o));
    if (i > 0 && shown) line += ",";
    if (shown) line += o.text();
  }
  return line;
}

}  // namespace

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
    if (!im.optionMarksTried[k]) {
      // The first frame after the panel is made loads rather than draws; a picture that
      // fails to load is not asked for again every frame.
      im.optionMarksTried[k] = true;
      im.optionMarks[k] = Canvas::loadImageX4(kMarkPaths[k]);
      continue;
    }
    const ImagePtr& image = im.optionMarks[k];
    if (!image) continue;
    g.drawImage(image, x, y + h - DrawContext::imageHeight(image), 0);
  }
}

void Panel::paintStarLights(DrawContext& g, int optionId, int value, int x, int y, int w, int h) {
  if (optionId != kStarOption || value <= kPlainStars) return;
  paintDotBorder(x, y, w, h, value - kPlainStars, levelColourClass(value), g);
}

void Panel::paintDotBorder(int x, int y, int w, int h, int chains, int colourSet, DrawContext& g) {
  State& s = state();
  s.dotsPerChain = chains > 4 ? 2 : static_cast<int>(s.dotSizes.size());
  const int outline = 2 * (w + h);
  if (chains <= 0 || outline <= 0) return;
  const auto& colours = dotColours()[static_cast<std::size_t>(std::clamp(colourSet, 0, 6))];
  const int spacing = outline / chains;
  // More chains than outline pixels all start at 0: one of them draws the same picture.
  const int drawn = spacing == 0 ? 1 : chains;
  const int now = frameCounter();
  for (int j = 0; j < drawn; ++j) {
    const int start = j * spacing;
    for (int k = 0; k < s.dotsPerChain; ++k) {
      const int size = s.dotSizes[static_cast<std::size_t>(k)];
      const int m = size > 1 ? size / 2 + 1 : 1;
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
  const int64_t p = (static_cast<int64_t>(start) + pos) % outline;
  return static_cast<int>(p < 0 ? p + outline : p);
}

}  // namespace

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
  return selectedItem && selectedItem->itemTemplate && entry.id == selectedItem->itemTemplate->id;
}

namespace {

// The row shared by the item pages: background, the tinted icon cell, the name with its
// level, the option line, the icon, the marks and lights, the quantity.
void paintItemRow(Panel& p, DrawContext& g, const Item* item, const RowLook& look) {
  g.setColor(look.selected ? Panel::kRowSelected : look.rowColour);
  g.fillRect(look.x + 36, look.y, look.w - 36, look.h);

  int32_t cell = look.selected ? Panel::kCellSelected : look.cellColour;
  const ItemTemplate* tpl = item ? item->itemTemplate.get() : nullptr;
  if (item && item->options) {
    for (const ItemOption& o : *item->options) {
      if (optionIdOf(o) != kLevelOption || o.param <= 0) continue;
      const int32_t tint = Panel::colourOfClass(Panel::levelColourClass(clampToInt(o.param)));
      if (tint != -1) cell = tint;
    }
  }
  if (item && tpl && look.autoItemColours) {
    for (const ItemAuto& a : AutomationHooks::get().autoItems()) {
      if (a.id == tpl->id && a.iconID == tpl->iconId) {
        cell = look.selected ? Panel::kAutoItemSelectedColours[1] : Panel::kAutoItemColours[1];
      }
    }
  }
  g.setColor(cell);
  g.fillRect(look.x, look.y, kCellWidth, look.h);
  if (!item || !tpl) return;

  const Panel* mainPanel = nullptr;
  if (const Canvas* c = Canvas::instanceOrNull()) mainPanel = dynamic_cast<Panel*>(c->panel.get());
  if (look.combineMark && item->inCombine && mainPanel && mainPanel->type == Panel::TYPE_COMBINE) {
    g.setColor(look.selected ? kCombineCellSelected : kCombineCellNormal);
    g.fillRect(look.x, look.y, kCellWidth, look.h);
  }

  const TextFont* nameFont = &TextFont::font(12);
  std::string suffix;
  if (item->options) {
    for (const ItemOption& o : *item->options) {
      const int id = optionIdOf(o);
      if (id == kLevelOption) suffix = " [+" + std::to_string(o.param) + "]";
      if (id == kNameStyleOption && o.param >= 1 && o.param <= 4) {
        static constexpr std::array<int, 4> kClasses{0, 2, 8, 7};
        nameFont = &Panel::fontOfClass(kClasses[static_cast<std::size_t>(o.param - 1)]);
      }
    }
  }
  std::string name = tpl->name + suffix;
  if (Tab::current().isSecond()) name = "[" + std::to_string(tpl->id) + "] " + name;
  nameFont->drawString(g, name, look.x + kTextX, look.y + 1, 0);

  if (item->options) {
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
  g.setClip(p.listX(), p.listY() + clipTopSkip, p.listW(), p.listH() - clipTopSkip);
  g.translate(0, -p.scrollOffset);
}

// The page count and page of an item list of that many slots, the rows of its page and the
// width of one page button.
void keepPages(Panel& p, int slots) {
  p.setItemPages(slots);
  p.rowCount = Panel::rowsOnPage(slots, p.itemPage);
  p.pageButtonWidth = p.itemPageCount > 0 ? p.listW() / p.itemPageCount : 0;
}

bool pageButtonRaised(const Panel& p, int page) {
  return page == p.itemPage && p.selectedRow == 0 && frameCounter() % 10 < 7;
}

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT32_MAX)); }

}  // namespace

void Panel::paintBag(DrawContext& g) {
  const Char& player = Char::player();
  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  const int worn = sizeOf(player.bodyItems.size());
  const int total = sizeOf(player.bodyItems.size() + bag.size());
  keepPages(*this, total);

  for (int d = 0; d < itemPageCount; ++d) {
    const int lift = pageButtonRaised(*this, d) ? 1 : 0;
    const int x = listX() + d * pageButtonWidth;
    const bool current = d == itemPage;
    g.setColor(current ? Panel::kRowSelected : kPageButton);
    g.fillRect(x, 79 - lift, pageButtonWidth - 1, 21);
    if (current) {
      g.setColor(kPageMark);
      g.fillRect(x, 97 - lift, pageButtonWidth - 1, 3);
    }
    TextFont::font(14).drawString(g, std::to_string(d + 1), x + pageButtonWidth / 2, 81 - lift, 2);
  }

  enterList(*this, g, 21);
  for (int j = 1; j < rowCount; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    const int index = itemPage * kItemsPerPage + j - 1;
    RowLook look{listX(), y, listW(), rowHeight - 1, j == selectedRow};
    look.autoItemColours = true;
    look.combineMark = true;
    look.optionLine = OptionLine::kFirstTwo;
    const Item* item = nullptr;
    if (itemPage == 0 && index < worn) {
      item = player.bodyItems[static_cast<std::size_t>(index)].get();
    } else {
      const int k = index - worn;
      if (k < 0 || k >= sizeOf(bag.size())) continue;
      item = bag[static_cast<std::size_t>(k)].get();
      look.rowColour = kBagRowNormal;
      look.cellColour = kBagCellNormal;
    }
    paintItemRow(*this, g, item, look);
  }
  paintScrollArrows(g);
}

void Panel::paintPetEquipment(DrawContext& g) {
  const Char& pet = type == TYPE_PET2 ? Char::secondDisciple() : Char::disciple();
  enterList(*this, g, 0);
  const int slots = sizeOf(pet.bodyItems.size());
  for (int j = 0; j < slots; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    RowLook look{listX(), y, listW(), rowHeight - 1, j == selectedRow};
    look.combineMark = true;
    look.optionLine = OptionLine::kFirstTwo;
    paintItemRow(*this, g, pet.bodyItems[static_cast<std::size_t>(j)].get(), look);
  }
  paintScrollArrows(g);
}

void Panel::paintBoxPage(DrawContext& g) {
  const PlayerLists& own = World::instance().playerLists();
  enterList(*this, g, 0);
  const int slots = sizeOf(own.box.size());
  keepPages(*this, slots);
  for (int j = 0; j < rowCount; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    if (j == 0) {
      for (int page = 0; page < itemPageCount; ++page) {
        const int lift = pageButtonRaised(*this, page) ? 1 : 0;
        g.setColor(page == itemPage ? Panel::kRowSelected : kPageButton);
        g.fillRect(listX() + page * pageButtonWidth, y + 9 - lift, pageButtonWidth - 1, 14);
        TextFont::font(14).drawString(g, std::to_string(page),
                                      listX() + pageButtonWidth / 2 + page * pageButtonWidth,
                                      listY() + 11 - lift, 2);
      }
      continue;
    }
    const int slot = j - 1 + itemPage * kItemsPerPage;
    if (slot < 0 || slot >= slots) continue;
    RowLook look{listX(), y, listW(), rowHeight - 1, j == selectedRow};
    look.optionLine = OptionLine::kAllFirstAlways;
    paintItemRow(*this, g, own.box[static_cast<std::size_t>(slot)].get(), look);
  }
  paintScrollArrows(g);
}

void Panel::paintCombineList(DrawContext& g) {
  enterList(*this, g, 0);
  const int n = combineList.count();
  const int x0 = listX();
  const int w = listW();
  if (n == 0) {
    const int lines = sizeOf(combineHints.size());
    const int top = listY() + listH() / 2 - lines * 14 / 2 + 5;
    for (int j = 0; j < lines; ++j) {
      TextFont::font(5).drawString(g, combineHints[static_cast<std::size_t>(j)], x0 + w / 2,
                                   top + 14 * j, 2);
    }
    return;
  }
  for (int j = 0; j <= n; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    const bool selected = j == selectedRow;
    if (j < n) {
      RowLook look{x0, y, w, rowHeight - 1, selected};
      paintItemRow(*this, g, combineList.get(j).get(), look);
      continue;
    }
    const bool touch = touchScreen();
    if (!touch && selected) {
      g.setColor(Panel::kRowSelected);
      g.fillRect(x0, y, w, 25);
    }
    const bool focused = (selected && upgradePressed) || (!touch && selected);
    const auto& images = GameScreen::state().images;
    const int middle = y + (rowHeight - 1) / 2;
    g.drawImage(focused ? images.buttonFocused : images.button, x0 + w / 2, middle + 1,
                DrawContext::HCENTER | DrawContext::VCENTER);
    TextFont::font(focused ? 6 : 5).drawString(g, "Nâng cấp", x0 + w / 2, middle - 4, 2);
  }
  paintScrollArrows(g);
}

void Panel::paintFlagList(DrawContext& g) {
  enterList(*this, g, 0);
  const int x0 = listX();
  for (int j = 0; j < rowCount; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    const bool selected = j == selectedRow;
    const int h = rowHeight - 1;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(x0 + 26, y, listW() - 26, h);
    g.setColor(selected ? Panel::kCellSelected : Panel::kCellNormal);
    g.fillRect(x0, y, 24, h);
    const std::shared_ptr<Item> item = itemList.get(j);
    if (!item || !item->itemTemplate) continue;
    TextFont::font(12).drawString(g, item->itemTemplate->name, x0 + 31, y + 1, 0);
    if (!item->options || item->options->empty()) continue;
    const ItemOption& first = item->options->front();
    TextFont::font(16).drawString(g, unlisted(optionIdOf(first)) ? std::string() : first.text(),
                                  x0 + 31, y + 11, 0);
    ImageStore::drawImageById(g, item->itemTemplate->iconId, x0 + 12, y + 11, 0,
                              DrawContext::HCENTER | DrawContext::VCENTER);
  }
  paintScrollArrows(g);
}

}  // namespace game
