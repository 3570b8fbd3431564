#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace itemrow
}  // namespace game
