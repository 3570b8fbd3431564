#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The parameter a command carries to its listener: a text, an integer, a list of texts, a
// list of item positions, or anything a listener of its own defines. Empty for none.
using ActionParam = std::any;

// Every owner of commands (the canvas, the screens, the panels, the automation) performs its
// actions through this one operation and switches on the action id.
class ActionListener {
 public:
  virtual ~ActionListener() = default;
  virtual void perform(int action, const ActionParam& param) = 0;
};

// Typed reads of a parameter; a parameter of another kind reads as nothing.
inline std::optional<int32_t> paramInt(const ActionParam& p) {
  if (const auto* v = std::any_cast<int32_t>(&p)) return *v;
  if (const auto* v = std::any_cast<int16_t>(&p)) return *v;
  if (const auto* v = std::any_cast<int8_t>(&p)) return *v;
  return std::nullopt;
}

inline std::optional<std::string> paramText(const ActionParam& p) {
  if (const auto* v = std::any_cast<std::string>(&p)) return *v;
  if (const auto* v = std::any_cast<const char*>(&p)) return std::string(*v);
  return std::nullopt;
}

inline const std::vector<std::string>* paramTexts(const ActionParam& p) {
  return std::any_cast<std::vector<std::string>>(&p);
}

// Item positions in the bag; an empty entry is a slot without an item.
inline const std::vector<std::optional<int32_t>>* paramItems(const ActionParam& p) {
  return std::any_cast<std::vector<std::optional<int32_t>>>(&p);
}

}  // namespace game
