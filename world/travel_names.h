#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// The places the travel page offers, one line a place: the server's list, or the map travel's
// own while it walks.
class TravelNames {
 public:
  const std::vector<std::string>& names() const { return names_; }
  void replace(std::vector<std::string> names) { names_ = std::move(names); }
  void clear() { names_.clear(); }
  void add(std::string name) { names_.push_back(std::move(name)); }

 private:
  std::vector<std::string> names_;
};

}  // namespace game
