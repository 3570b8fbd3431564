#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/panel/panel.h"

namespace game {

class DrawContext;
struct Item;
struct ItemOption;

// The pieces of an item's row that several pages draw alike: the shop, the trade offers and
// the lists of items.
namespace itemrow {

constexpr int kOptionUpgrade = 72;
constexpr int kOptionNameStyle = 41;
constexpr int kOptionStars = 102;
constexpr int kOptionHidden = 107;

int optionIdOf(const ItemOption& o);
// A server value past the 32-bit range is held at its end, never wrapped into a small level.
int32_t optionValueOf(const ItemOption& o);
const std::vector<ItemOption>& optionsOf(const Item& item);

// The name with the upgrade suffix, and which of the four name styles an option 41 picks
// (-1 none).
struct NameLine {
  std::string text;
  int choice = -1;
};
NameLine nameLineOf(const Item& item);
// The codes an option 41 of value 1 to 4 names.
constexpr std::array<int, 4> kNameCodes{0, 2, 8, 7};

void drawSmall(DrawContext& g, int id, int x, int y, int anchor);
// The count at the cell's bottom right, from minimum pieces on.
void drawQuantity(DrawContext& g, const Item& item, int rightX, int bottomY, int minimum);
// The tint of an upgraded item's cell, or none.
std::optional<int32_t> upgradeTint(const Item& item);

// --- The bag, the box and the flags: the list row of the bag, the pet's
// equipment, the box and the combine list, and the paging of the bag and the box.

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
  // The box names the upgrade by the option's text; the other pages by its bare value.
  bool upgradeAsText = false;
};

// The stars and the hidden option stay off the option line.
bool unlistedOption(int id);
// The row shared by the item pages: background, the tinted icon cell, the name with its
// level, the option line, the icon, the marks and lights, the quantity.
void paintListRow(Panel& p, DrawContext& g, const Item* item, const RowLook& look);
// The list's clip below that many pixels of its top, and its scroll.
void enterList(const Panel& p, DrawContext& g, int clipTopSkip);
// The page count and page of an item list of that many slots, the rows of its page and the
// width of one page button.
void keepPages(Panel& p, int slots);
// The current page's button blinks while the page row is selected.
bool pageButtonRaised(const Panel& p, int page);
constexpr int32_t kPageButton = 0xEFECE7;

}  // namespace itemrow
}  // namespace game
