#pragma once

#include <cstddef>
#include <vector>

namespace game {

// The pages of the open consignment shop, per shop tab: how many the server has and which one
// it sent last.
class ShopPages {
 public:
  // The kind the shop message gives a consignment shop, the one shop with pages.
  static constexpr int kConsignmentKind = 2;

  // A new shop of the tabs: no pages, each at its first.
  void reset(int tabs) {
    const auto n = static_cast<std::size_t>(tabs < 0 ? 0 : tabs);
    counts_.assign(n, 0);
    indexes_.assign(n, 0);
  }
  bool hasTab(int tab) const { return tab >= 0 && static_cast<std::size_t>(tab) < counts_.size(); }
  // A tab the shop does not have is left alone.
  void setCount(int tab, int count) {
    if (hasTab(tab)) counts_[static_cast<std::size_t>(tab)] = count;
  }
  void setPage(int tab, int count, int index) {
    if (!hasTab(tab)) return;
    counts_[static_cast<std::size_t>(tab)] = count;
    indexes_[static_cast<std::size_t>(tab)] = index;
  }
  // 0 for a tab the shop does not have.
  int count(int tab) const { return hasTab(tab) ? counts_[static_cast<std::size_t>(tab)] : 0; }
  int index(int tab) const { return hasTab(tab) ? indexes_[static_cast<std::size_t>(tab)] : 0; }
  const std::vector<int>& counts() const { return counts_; }
  const std::vector<int>& indexes() const { return indexes_; }

 private:
  std::vector<int> counts_;
  std::vector<int> indexes_;
};

}  // namespace game
