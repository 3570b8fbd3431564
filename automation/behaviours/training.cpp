// The training's switches (the trainer itself is stepped by the game screen): the slaughter
// of chosen monsters or of players, the avoided monsters, the terrain and the teleport.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/training_settings.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game::behaviours {
namespace {

using hubmenu::entry;
using hubmenu::flip;
using hubmenu::onOff;
using hubmenu::say;

// A monster without a template gets an empty name, so the callers can build their captions without
// a null check.
std::string monsterName(const Monster& m) {
  const std::shared_ptr<MonsterTemplate> t = m.monsterTemplate();
  return t ? t->name : std::string();
}

// A monster entry carries the monster weakly: the map may change while the menu is open.
std::shared_ptr<Monster> monsterParam(const ActionParam& param) {
  // The pointer form of any_cast yields null on another type instead of throwing, so both kinds of
  // pointer can be tried in turn. A monster that is gone makes lock() return null, the same result
  // as a parameter of another type.
  if (const auto* weak = std::any_cast<std::weak_ptr<Monster>>(&param)) return weak->lock();
  if (const auto* shared = std::any_cast<std::shared_ptr<Monster>>(&param)) return *shared;
  return nullptr;
}

// Massacre of monsters and of players exclude each other: turning to one clears the other.
void setSlaughter(const ActionParam& param) {
  ModController::State& s = ModController::state();
  // Cleared whichever way the switch below goes, so even turning the monster slaughter off ends
  // the slaughter of players.
  TrainingSettings::state().slaughterCharacters = false;
  // A flag in the parameter sets the state outright; without one the switch is reversed.
  s.slaughterMonsters = hubmenu::flagParam(param).value_or(!s.slaughterMonsters);
  say(std::string("Tàn sát ") + onOff(s.slaughterMonsters));
}

void setSlaughterCharacters(const ActionParam& param) {
  TrainingSettings::State& t = TrainingSettings::state();
  // The mirror of setSlaughter(): both functions have to clear the other's flag, or the two modes
  // could be on together.
  ModController::state().slaughterMonsters = false;
  t.slaughterCharacters = hubmenu::flagParam(param).value_or(!t.slaughterCharacters);
  say(std::string("Tàn sát người ") + onOff(t.slaughterCharacters));
}

void slaughterMonster(const ActionParam& param) {
  const std::shared_ptr<Monster> m = monsterParam(param);
  if (!m) return;
  // The list holds template ids, not monsters, so one choice covers the whole kind and outlives
  // the monster it was made on. The search keeps an id from being entered twice.
  std::vector<int>& list = ModController::state().slaughterList;
  if (std::find(list.begin(), list.end(), m->templateId) == list.end())
    list.push_back(m->templateId);
  say("Tàn sát " + monsterName(*m));
  // An explicit true, because a reversal would switch the slaughter off when a second kind is
  // added while it is running.
  setSlaughter(true);
}

// One entry per kind of attackable monster in the map that is not listed yet.
void addMonsterRows(std::vector<HubMenuRow>& rows) {
  // With monsters of the ids 5, 5 and 7 in the map and 7 already chosen, the result is a single
  // row for 5, tied to the first monster of that id.
  const std::vector<int>& slaughtered = ModController::state().slaughterList;
  std::vector<int> listed;
  for (const std::shared_ptr<Monster>& m : World::instance().monsters) {
    // The null test must come first, as the templateId is read right after this line.
    if (!m || !Char::canAttackMonster(m.get())) continue;
    const int id = m->templateId;
    if (std::find(listed.begin(), listed.end(), id) != listed.end() ||
        std::find(slaughtered.begin(), slaughtered.end(), id) != slaughtered.end())
      continue;
    listed.push_back(id);
    rows.push_back({10, entry("Tàn sát " + monsterName(*m), ModController::kSlaughterMonster,
                              std::weak_ptr<Monster>(m))});
  }
}

class Training final : public TrainingSwitchesBehaviour {
 public:
  // The numbers 3 to 5 follow the 0 to 2 that pick_up.cpp binds to the same settings.
  Training()
      : TrainingSwitchesBehaviour({{3, &TrainingSettings::State::avoidSuperMonsters},
                                   {4, &TrainingSettings::State::crossTerrain},
                                   {5, &TrainingSettings::State::teleportToTarget}}) {}

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Training) return;
    const ModController::State& s = ModController::state();
    const TrainingSettings::State& t = TrainingSettings::state();
    addMonsterRows(rows);
    rows.push_back({20, entry(std::string("Tàn sát ") + onOff(s.slaughterMonsters),
                              ModController::kSlaughter)});
    // The row appears on the second tab only; perform() repeats the test, since an action need not
    // come from this row.
    if (Tab::current().isSecond())
      rows.push_back({30, entry(std::string("Tàn sát\nngười ") + onOff(t.slaughterCharacters),
                                ModController::kSlaughterCharacters)});
    rows.push_back({50, entry(std::string("Né siêu quái ") + onOff(t.avoidSuperMonsters),
                              ModController::kAvoidSuperMonsters)});
    rows.push_back({60, entry(std::string("Vượt địa hình ") + onOff(t.crossTerrain),
                              ModController::kCrossTerrain)});
    rows.push_back({70, entry(std::string("Dịch chuyển\n") + onOff(t.teleportToTarget),
                              ModController::kTeleportToTarget)});
    rows.push_back({90, entry("Xoá danh sách tàn sát", ModController::kClearSlaughterList)});
  }

  bool perform(int action, const ActionParam& param) override {
    TrainingSettings::State& t = TrainingSettings::state();
    switch (action) {
      case ModController::kAvoidSuperMonsters:
        flip(t.avoidSuperMonsters, "Né siêu quái ");
        return true;
      case ModController::kSlaughter:
        setSlaughter(param);
        return true;
      case ModController::kSlaughterCharacters:
        // On the first tab nothing changes, yet the action still counts as handled.
        if (Tab::current().isSecond()) setSlaughterCharacters(param);
        return true;
      case ModController::kSlaughterMonster:
        slaughterMonster(param);
        return true;
      case ModController::kClearSlaughterList:
        // Empties only the choice of kinds; slaughterMonsters stays as it is. The kinds cleared
        // here can be offered again by addMonsterRows().
        ModController::state().slaughterList.clear();
        say("Đã xoá danh sách quái tàn sát!");
        return true;
      case ModController::kCrossTerrain:
        flip(t.crossTerrain, "Vượt địa hình ");
        return true;
      case ModController::kTeleportToTarget:
        flip(t.teleportToTarget, "Dịch chuyển đến quái\n");
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

AutomationBehaviour& training() {
  static Training behaviour;
  return behaviour;
}

}  // namespace game::behaviours
