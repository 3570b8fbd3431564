/*
 * Keeps the current tab's templates, so tabs do not share tables, and hands them out as shared
 * pointers to constant data.
 */
#include "world/items/item_template.h"

#include <utility>

#include "net/data_error.h"
#include "tab/tab.h"

namespace game {

ItemTemplate::ItemTemplate(int16_t id, int8_t type, int8_t race, std::string name,
                           std::string description, int8_t level, int32_t requiredPower,
                           int16_t iconId, int16_t part, bool isStackable)
    : id(id),
      type(type),
      race(race),
      name(std::move(name)),
      description(std::move(description)),
      level(level),
      iconId(iconId),
      part(part),
      isStackable(isStackable),
      requiredPower(requiredPower) {}

ItemTemplates::State& ItemTemplates::state() { return Tab::current().get<State>(); }

void ItemTemplates::add(std::shared_ptr<const ItemTemplate> itemTemplate) {
  if (!itemTemplate) return;
  // The id is copied out first because the next call moves the pointer away, and the order in
  // which arguments are evaluated is not fixed.
  const int16_t id = itemTemplate->id;
  state().templates.put(id, std::move(itemTemplate));
}

std::shared_ptr<const ItemTemplate> ItemTemplates::get(int16_t id) {
  return state().templates.get(id);
}

void ItemTemplates::clear() { state().templates.clear(); }

std::shared_ptr<const ItemOptionTemplate> ItemTemplates::optionTemplate(int id) {
  const auto& table = state().optionTemplates;
  // A gap in the table counts as out of range too, so a caller that gets a result never has to
  // test it for null.
  if (id < 0 || static_cast<std::size_t>(id) >= table.size() || !table[id]) {
    throw net::ReadError("option template out of range: " + std::to_string(id));
  }
  return table[static_cast<std::size_t>(id)];
}

}  // namespace game
