#pragma once

// The item option templates the panel's tests read: ids 0 to 109 with one text, and the ids a
// test names apart.
#include <cstddef>
#include <memory>
#include <string>

#include "world/items/item_template.h"

namespace paneltest {

inline void fillOptionTemplates(const std::string& text) {
  auto& options = game::ItemTemplates::state().optionTemplates;
  options.clear();
  for (int i = 0; i < 110; ++i) {
    options.push_back(
        std::make_shared<const game::ItemOptionTemplate>(game::ItemOptionTemplate{i, text, 0}));
  }
}

inline void setOption(int id, const std::string& name) {
  game::ItemTemplates::state().optionTemplates[static_cast<std::size_t>(id)] =
      std::make_shared<const game::ItemOptionTemplate>(game::ItemOptionTemplate{id, name, 0});
}

}  // namespace paneltest
