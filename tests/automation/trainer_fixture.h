/*
 * Sets up a map, a player and registered item templates for tests of the trainer's choices, on top
 * of the fight fixture. Tests change the settings, the hub and the effect list through references
 * to static state, place items and skills with the helpers, and then ask AutoTrainer what it would
 * do.
 */
#pragma once

#include <memory>
#include <vector>

#include "automation/auto_trainer.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "world/game_data.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/timed_effect.h"

namespace trainertest {

using fighttest::cmd;
using game::AutoTrainer;
using game::PickKind;

// The fight fixture's map and player, with the training's settings at hand and helpers for
// items, skills in the slots and the far-reach effect.
class TrainerTest : public fighttest::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    for (int16_t id : {int16_t{1}, int16_t{225}})
      game::ItemTemplates::add(
          std::make_shared<game::ItemTemplate>(id, 1, 3, "Hạt ngọc", "", 1, 0, 0, -1, true));
  }
  // The effect list is static, so an effect added by farReach is dropped here, before the base
  // fixture is taken down.
  void TearDown() override {
    game::TimedEffect::buffs().clear();
    FightTest::TearDown();
  }

  static game::TrainingSettings::State& settings() { return game::TrainingSettings::state(); }
  static game::ModController::State& hub() { return game::ModController::state(); }
  static AutoTrainer::State& trainer() { return AutoTrainer::state(); }

  // Items default to owner -1, which the pick tests treat as nobody's.
  std::shared_ptr<game::MapItem> addItem(int16_t id, int x, int y, int32_t owner = -1,
                                         int16_t templateId = 1) {
    auto item = game::MapItem::lying(owner, id, templateId, x, y, 0);
    game::World::instance().mapItems.push_back(item);
    return item;
  }

  // A ready skill in the next key and screen slot.
  std::shared_ptr<game::Skill> slotSkill(int templateId, int kind, int cooldown = 500,
                                         int kiCost = 10) {
    auto s = makeSkill(templateId, kind, 40, 40, cooldown, kiCost);
    game::GameScreen::State& g = game::GameScreen::state();
    // The same skill object goes into both slot arrays at one index, so a later change to its ki
    // cost or use time shows in both. Slots follow call order from 0, and a test that empties slot
    // 5 removes its sixth skill.
    g.keySkillSlots[nextSlot_] = s;
    g.screenSkillSlots[nextSlot_] = s;
    ++nextSlot_;
    return s;
  }

  static void farReach() {
    game::TimedEffect::buffs().push_back(
        std::make_shared<game::TimedEffect>(int16_t{AutoTrainer::kFarReachEffect}, 600));
  }

 private:
  std::size_t nextSlot_ = 0;
};

}  // namespace trainertest
