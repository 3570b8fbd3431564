/*
 * Builds option lines from numeric ids and derives from them their text, the comparison with worn
 * gear and the active detail lines. Ids are resolved to shared templates when a line is built, and
 * the later methods read that pointer, treating a null one as empty text or no match. The first
 * option line alone decides a comparison, so the order of options matters.
 */
#include "world/items/item.h"

#include <limits>

#include "core/util.h"

namespace game {

ItemOption::ItemOption(int optionId, int32_t value) {
  // Option 22 with value 5 becomes option 6 with param 5000. The value is widened before the
  // multiplication, so 3000000 does not overflow, and the id is rewritten before the lookup below.
  if (optionId == 22 || optionId == 23) {
    param = int64_t{value} * 1000;
    optionId = optionId == 22 ? 6 : 7;
  } else {
    param = value;
  }
  optionTemplate = ItemTemplates::optionTemplate(optionId);
}

std::string ItemOption::text() const {
  if (!optionTemplate) return {};
  return Util::replace(optionTemplate->name, "#", std::to_string(param));
}

std::string ItemOption::plainText() const {
  if (!optionTemplate) return {};
  return Util::replace(optionTemplate->name, "$", "");
}

std::shared_ptr<Item> Item::clone() const {
  auto copy = std::make_shared<Item>();
  copy->itemTemplate = itemTemplate;
  if (detailOptions) {
    copy->detailOptions.emplace();
    copy->detailOptions->reserve(detailOptions->size());
    for (const ItemOption& o : *detailOptions) {
      // Building each line afresh leaves active and level at their defaults; the copy shows active
      // lines only after its own activateDetailOptions call.
      ItemOption c;
      c.optionTemplate = o.optionTemplate;
      c.param = o.param;
      copy->detailOptions->push_back(std::move(c));
    }
  }
  copy->itemId = itemId;
  copy->index = index;
  copy->quantity = quantity;
  copy->isLocked = isLocked;
  copy->detailFlag = detailFlag;
  copy->upgradeLevel = upgradeLevel;
  copy->goldPrice = goldPrice;
  copy->gemPrice = gemPrice;
  copy->detailValue = detailValue;
  copy->keepApart = keepApart;
  return copy;
}

bool Item::hasOption(int optionTemplateId) const {
  if (!options) return false;
  for (const ItemOption& o : *options) {
    if (o.optionTemplate && o.optionTemplate->id == optionTemplateId) return true;
  }
  return false;
}

// An item without a template has type -1 and lands in the default case.
bool Item::isComparable() const {
  switch (type()) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 11:
    case 23:
    case 32:
    case 35:
      return true;
    default:
      return false;
  }
}

void Item::setPreview(int head, int body, int leg, int bag) {
  previewHead = head;
  previewBody = body;
  previewLeg = leg;
  previewBag = bag;
}

int64_t Item::compare(const Item* item, const std::vector<std::shared_ptr<Item>>& worn) {
  if (!item) return -1;
  if (!item->isComparable()) return 0;
  if (!item->options || item->options->empty()) return -1;
  const int64_t own = item->options->front().param;
  // The first usable match decides: 120 against a worn 100 gives 20, and without a match the full
  // 120 is returned.
  for (const std::shared_ptr<Item>& w : worn) {
    // A worn item without options gives nothing to compare with.
    if (!w || !w->itemTemplate || w->type() != item->type() || !w->options || w->options->empty())
      continue;
    return own - w->options->front().param;
  }
  return own;
}

void Item::updateCompareValue(const std::vector<std::shared_ptr<Item>>& worn) {
  const int64_t v = compare(this, worn);
  // The tint only needs the sign; a difference beyond 32 bits keeps it.
  compareValue = v > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                 : v < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                           : static_cast<int32_t>(v);
}

void Item::activateDetailOptions(int classTwoCount) {
  if (!detailOptions) return;
  int classTwoSeen = 0;
  for (ItemOption& o : *detailOptions) {
    o.active = false;
    const int cls = o.optionTemplate ? o.optionTemplate->type : -1;
    switch (cls) {
      case 2:
        // Counts in list order: with a count of 2, the first two class 2 lines become active and a
        // third stays off.
        o.active = classTwoSeen++ < classTwoCount;
        break;
      case 3:
        // The thresholds add up: level 12 activates classes 3, 4 and 5 but not 6 and 7.
        o.active = upgradeLevel >= 4;
        break;
      case 4:
        o.active = upgradeLevel >= 8;
        break;
      case 5:
        o.active = upgradeLevel >= 12;
        break;
      case 6:
        o.active = upgradeLevel >= 14;
        break;
      case 7:
        o.active = upgradeLevel >= 16;
        break;
      default:
        break;
    }
  }
}

}  // namespace game
