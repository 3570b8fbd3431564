#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/items/item_template.h"

namespace game {

// One stat line of an item.
struct ItemOption {
  ItemOption() = default;
  // Options 22 and 23 carry large values of options 6 and 7 in thousands. An option id outside
  // the option-template table fails with net::ReadError.
  ItemOption(int optionId, int32_t value);

  // 64-bit: a value of option 22 or 23 times 1000 does not fit 32 bits.
  int64_t param = 0;
  // Set once the item's upgrade level reaches the option's class threshold.
  bool active = false;
  // The collection level from which the option applies.
  int8_t level = 0;
  std::shared_ptr<const ItemOptionTemplate> optionTemplate;

  // The template's name with every "#" replaced by the value.
  std::string text() const;
  // The template's name without its "$" marks.
  std::string plainText() const;
};

// One item in a container, a shop or trade list, or a collection entry.
struct Item {
  // The option lines in server order; none or empty for an item without options.
  std::optional<std::vector<ItemOption>> options;
  std::shared_ptr<const ItemTemplate> itemTemplate;
  // Those of the item's detail message, each with its activation class; none until it arrives.
  std::optional<std::vector<ItemOption>> detailOptions;
  int32_t itemId = 0;
  bool inTrade = false;
  int32_t index = 0;
  int32_t quantity = 0;
  int32_t chosenQuantity = 0;
  int64_t potentialCost = 0;
  bool isLocked = false;
  int32_t detailFlag = 0;
  int32_t upgradeLevel = 0;
  int32_t goldPrice = 0;
  int32_t gemPrice = 0;
  int32_t detailValue = 0;
  int32_t specialPrice = 0;
  int32_t typedPrice = 0;
  int16_t specialCurrencyIcon = -1;
  int8_t saleState = -1;
  // Kept out of merging when the storage box is sorted.
  bool keepApart = false;
  bool buyWithSpecial = false;
  // Two texts that come with every bag, body and box item: stored, never shown.
  std::string infoText;
  std::string contentText;
  // A shop item's note, shown under its description.
  std::string extraText;
  int32_t compareValue = 0;
  int8_t highlight = 0;
  bool blinkMarker = false;
  int32_t previewHead = -1;
  int32_t previewBody = -1;
  int32_t previewLeg = -1;
  int32_t previewBag = -1;
  std::string sellerName;

  // The template's type, or -1 without a template.
  int type() const { return itemTemplate ? itemTemplate->type : -1; }
  int templateId() const { return itemTemplate ? itemTemplate->id : -1; }

  // A copy for a preview: template, detail options (template and value only) and the counts,
  // prices and flags the preview shows; the options stay behind.
  std::shared_ptr<Item> clone() const;
  bool hasOption(int optionTemplateId) const;
  bool isComparable() const;
  void setPreview(int head, int body, int leg, int bag);

  // The first option's value against the first worn item of the same type that has options
  // (against nothing when none is worn): -1 without an item or without options, 0 when not
  // comparable. The panel's comparison with the worn item is this one.
  static int64_t compare(const Item* item, const std::vector<std::shared_ptr<Item>>& worn);
  void updateCompareValue(const std::vector<std::shared_ptr<Item>>& worn);

  // Clears every detail option's activation, then activates those of class 2 up to the count,
  // in order, and those of classes 3 to 7 from upgrade levels 4, 8, 12, 14 and 16.
  void activateDetailOptions(int classTwoCount);

  // The panel's combine list holds the item.
  bool inCombine = false;
  // A worn item's extra value, its kind and the options that came with them; none shown.
  int32_t optionValue = 0;
  int8_t optionKind = 0;
  std::vector<ItemOption> extraOptions;
};

}  // namespace game
