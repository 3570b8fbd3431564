#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/object_table.h"

namespace game {

// What all items of one kind share. Immutable once made: a reload makes new templates, and
// items made before keep the one they point to.
struct ItemTemplate {
  ItemTemplate(int16_t id, int8_t type, int8_t race, std::string name, std::string description,
               int8_t level, int32_t requiredPower, int16_t iconId, int16_t part, bool isStackable);

  const int16_t id;
  // Type 0 items carry a character's body part, type 1 its leg part.
  const int8_t type;
  // 0, 1 or 2; any other value lets every race use the item.
  const int8_t race;
  const std::string name;
  const std::string description;
  const int8_t level;
  const int16_t iconId;
  // Negative for none.
  const int16_t part;
  const bool isStackable;
  const int32_t requiredPower;
};

// The text pattern ("#" for the value; a leading "$" marks a text-only line) and the activation
// class of one kind of item option.
struct ItemOptionTemplate {
  int32_t id = 0;
  std::string name;
  int32_t type = 0;
};

// The tab's item templates by id and option templates by option id.
class ItemTemplates {
 public:
  struct State {
    ObjectTable<int16_t, std::shared_ptr<const ItemTemplate>> templates;
    // Entry i has id i; its length is the count the server sent.
    std::vector<std::shared_ptr<const ItemOptionTemplate>> optionTemplates;
  };
  static State& state();

  // Replaces a template of the same id.
  static void add(std::shared_ptr<const ItemTemplate> itemTemplate);
  static std::shared_ptr<const ItemTemplate> get(int16_t id);
  static void clear();

  // The option template of an option id; an id outside the table fails with net::ReadError,
  // which ends the record that named it.
  static std::shared_ptr<const ItemOptionTemplate> optionTemplate(int id);
};

}  // namespace game
