#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// The places the travel page offers, one line a place with a note under it: the server's
// list, or the map travel's own (without notes) while it walks.
class TravelNames {
 public:
  const std::vector<std::string>& names() const { return names_; }
  // A place's note; fewer notes than names leave the last places without one.
  const std::vector<std::string>& notes() const { return notes_; }
  void replace(std::vector<std::string> names, std::vector<std::string> notes = {}) {
    names_ = std::move(names);
    notes_ = std::move(notes);
  }
  void clear() {
    names_.clear();
    notes_.clear();
  }
  void add(std::string name) {
    names_.push_back(std::move(name));
    notes_.emplace_back();
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> notes_;
};

}  // namespace game
