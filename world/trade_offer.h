#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/object_list.h"

namespace game {

struct Item;

// The server's side of a trade and of the combine page: what the partner offers, and the
// combine page's heading lines.
class TradeOffer {
 public:
  const ObjectList<std::shared_ptr<Item>>& partnerItems() const { return partnerItems_; }
  void clearPartnerItems() { partnerItems_.clear(); }
  void addPartnerItem(std::shared_ptr<Item> item) { partnerItems_.add(std::move(item)); }

  const std::vector<std::string>& combineInfo() const { return combineInfo_; }
  void setCombineInfo(std::vector<std::string> lines) { combineInfo_ = std::move(lines); }

 private:
  ObjectList<std::shared_ptr<Item>> partnerItems_;
  std::vector<std::string> combineInfo_;
};

}  // namespace game
