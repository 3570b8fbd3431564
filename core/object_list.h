#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// An ordered list with forgiving index checks: get() of a bad index yields the empty value
// (null for pointers), removeAt() and set() of a bad index do nothing. insertAt() out of range
// and first()/last() of an empty list throw std::out_of_range. A list made over another shares
// its elements with it.
template <class T>
class ObjectList {
 public:
  ObjectList() : items_(std::make_shared<std::vector<T>>()) {}
  // The text names the list for its owner only; it is not kept.
  explicit ObjectList(std::string_view) : ObjectList() {}
  // Uses the other list's elements themselves: changes through either show in both.
  static ObjectList over(ObjectList& other) { return ObjectList(other.items_); }

  void add(T element) { items_->push_back(std::move(element)); }
  void remove(const T& element) {
    auto it = std::find(items_->begin(), items_->end(), element);
    if (it != items_->end()) items_->erase(it);
  }
  T get(int32_t index) const { return inRange(index) ? (*items_)[index] : T{}; }
  void removeAt(int32_t index) {
    if (inRange(index)) items_->erase(items_->begin() + index);
  }
  int32_t count() const { return static_cast<int32_t>(items_->size()); }
  bool contains(const T& element) const { return indexOf(element) >= 0; }
  void set(int32_t index, T element) {
    if (inRange(index)) (*items_)[index] = std::move(element);
  }
  // The same with the arguments the other way round (not offered where T is itself a number).
  void set(T element, int32_t index) requires(!std::is_convertible_v<T, int32_t>) {
    set(index, std::move(element));
  }
  int32_t indexOf(const T& element) const {
    auto it = std::find(items_->begin(), items_->end(), element);
    return it == items_->end() ? -1 : static_cast<int32_t>(it - items_->begin());
  }
  void clear() { items_->clear(); }
  void insertAt(T element, int32_t index) {
    if (index < 0 || index > count()) throw std::out_of_range("ObjectList::insertAt");
    items_->insert(items_->begin() + index, std::move(element));
  }
  const T& first() const {
    if (items_->empty()) throw std::out_of_range("ObjectList::first");
    return items_->front();
  }
  const T& last() const {
    if (items_->empty()) throw std::out_of_range("ObjectList::last");
    return items_->back();
  }

  auto begin() { return items_->begin(); }
  auto end() { return items_->end(); }
  auto begin() const { return items_->cbegin(); }
  auto end() const { return items_->cend(); }
  std::vector<T>& items() { return *items_; }
  const std::vector<T>& items() const { return *items_; }

 private:
  explicit ObjectList(std::shared_ptr<std::vector<T>> items) : items_(std::move(items)) {}
  bool inRange(int32_t index) const { return index >= 0 && index < count(); }

  std::shared_ptr<std::vector<T>> items_;
};

}  // namespace game
