#pragma once

#include <cstdint>
#include <memory>

#include "core/image/image.h"
#include "world/monster_template.h"

namespace game {

// A monster of the current map. So far the template and the class-wide pictures that the
// items, the cards and the focus marks use; its state machine and drawing land with the
// monsters' own work.
class Monster {
 public:
  static constexpr const char* kArrowSheetPath = "/mainImage/myTexture2dmobHP.png";

  struct State {
    // The hit-point bar sheet; other classes cut their 9 x 6 marks from it.
    ImagePtr arrowSheet;
    bool arrowSheetLoaded = false;
  };
  static State& state();
  // Loaded on first use; null when the picture is missing.
  static const ImagePtr& arrowSheet();

  // The template of the monster in the game data, or none for an id the table does not hold.
  std::shared_ptr<MonsterTemplate> monsterTemplate() const;
  // Asks the server for the template's data.
  void requestData() const;

  int32_t templateId = 0;
};

}  // namespace game
