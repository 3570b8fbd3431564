#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace game {

// A list of world objects, in the order they were added, that one pass updates while the
// updates take objects out or add new ones. During a pass a removal only empties the object's
// place, which the pass skips; the places are closed when it ends, so a pass costs one step per
// object and a self-removal one more. An object added during a pass waits for the next one.
template <class T>
class UpdateList {
 public:
  using Items = std::vector<std::shared_ptr<T>>;

  // Null is never listed.
  void add(std::shared_ptr<T> object) {
    if (!object) return;
    items_.push_back(std::move(object));
    ++live_;
  }

  // Takes the first entry of the object out; nothing when it is not listed.
  void remove(const T* object) {
    if (!object) return;
    if (passes_ > 0 && cursor_ < items_.size() && items_[cursor_].get() == object) {
      vacate(cursor_);
      return;
    }
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [object](const auto& e) { return e.get() == object; });
    if (it != items_.end()) vacate(static_cast<std::size_t>(it - items_.begin()));
  }

  // Takes out every object the test holds for.
  template <class Pred>
  void removeIf(Pred pred) {
    for (auto& e : items_) {
      if (e && pred(*e)) {
        e.reset();
        --live_;
        holes_ = true;
      }
    }
    if (passes_ == 0) compact();
  }

  // Takes the oldest objects out until at most `limit` stay.
  void dropOldestBeyond(std::size_t limit) {
    for (std::size_t i = 0; live_ > limit && i < items_.size(); ++i) {
      if (items_[i]) {
        items_[i].reset();
        --live_;
        holes_ = true;
      }
    }
    if (passes_ == 0) compact();
  }

  void clear() {
    if (passes_ > 0) {
      for (auto& e : items_) e.reset();
      holes_ = true;
    } else {
      items_.clear();
    }
    live_ = 0;
  }

  bool contains(const T* object) const {
    return object && std::any_of(items_.begin(), items_.end(),
                                 [object](const auto& e) { return e.get() == object; });
  }

  // Calls f once for each object listed when the pass starts, in order, unless an earlier call
  // took it out. The object stays alive for its call even when it leaves the list.
  template <class F>
  void pass(F&& f) {
    const std::size_t end = items_.size();
    const std::size_t outer = cursor_;
    ++passes_;
    struct Close {
      UpdateList& list;
      std::size_t outer;
      ~Close() {
        list.cursor_ = outer;
        if (--list.passes_ == 0) list.compact();
      }
    } close{*this, outer};
    for (std::size_t i = 0; i < end && i < items_.size(); ++i) {
      cursor_ = i;
      if (const std::shared_ptr<T> object = items_[i]) f(*object);
    }
  }

  // The listed objects; empty places appear only while a pass runs.
  const Items& items() const { return items_; }
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  const std::shared_ptr<T>& operator[](std::size_t i) const { return items_[i]; }
  const std::shared_ptr<T>& front() const { return items_.front(); }
  const std::shared_ptr<T>& back() const { return items_.back(); }
  typename Items::const_iterator begin() const { return items_.begin(); }
  typename Items::const_iterator end() const { return items_.end(); }

 private:
  void vacate(std::size_t i) {
    if (!items_[i]) return;
    --live_;
    if (passes_ > 0) {
      items_[i].reset();
      holes_ = true;
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  void compact() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
  }

  Items items_;
  std::size_t live_ = 0;
  int passes_ = 0;
  std::size_t cursor_ = 0;
  bool holes_ = false;
};

}  // namespace game
