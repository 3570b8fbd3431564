#include "automation/auto_trainer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kColumnStep = 24;

bool isDead(const Char& p) { return p.status == Char::kDead || p.hp <= 0; }

bool hasFarReach() { return TimedEffect::hasTimedEffect(AutoTrainer::kFarReachEffect); }

// A new target further than this on either axis is jumped to before anything else.
bool farFrom(const Char& p, int x, int y, int yLimit) {
  return std::abs(x - p.x) > 19 || std::abs(y - p.y) >= yLimit;
}

// A new target: with the teleport on, the player jumps onto it when it is far and the step
// ends there (true); else the player stands on it at once and the step goes on.
bool reachNewTarget(Char& p, const TrainingSettings::State& t, int x, int y) {
  if (t.teleportToTarget) {
    if (farFrom(p, x, y, 20)) ModController::stepMoveTo(x, y);
    return true;
  }
  p.x = x;
  p.y = y;
  p.sendCharMove();
  return false;
}

bool lyingOnMap(const MapItem* item) {
  for (const std::shared_ptr<MapItem>& it : World::instance().mapItems)
    if (it.get() == item) return true;
  return false;
}

// --- The phases of a frame of the training; step() and the two fights list them in order.

// A phase either ends the frame (Spent) or hands it on to the next one.
enum class Frame { GoesOn, Spent };

// A dead player still in a channel's timed pose is left alone.
bool isHeldDead(const Char& p) { return isDead(p) && p.channelling; }

// While the recovery skill runs the player must stand still: any move of the training ends it.
bool isRecovering(const Char& p) { return p.isRecovering; }

// Asks for the next item of the queue, one each half second; a spent queue ends with a pause.
void pickNextQueuedItem(AutoTrainer::State& s) {
  if (s.pickIndex < 0 || static_cast<std::size_t>(s.pickIndex) >= s.pickQueue.size()) {
    s.picking = false;
    AutoTrainer::waitFor(100);
    return;
  }
  const std::shared_ptr<MapItem>& item = s.pickQueue[static_cast<std::size_t>(s.pickIndex)];
  if (item && lyingOnMap(item.get())) {
    Requests::instance().pickItem(item->mapItemId);
    if (item->pickAttempts < INT32_MAX) ++item->pickAttempts;
  }
  AutoTrainer::waitFor(500);
  ++s.pickIndex;
}

// Queues every item on the map that qualifies, in map order; true when there is one.
bool queueItemsToPick(AutoTrainer::State& s) {
  s.pickQueue.clear();
  s.pickIndex = 0;
  for (const std::shared_ptr<MapItem>& item : World::instance().mapItems)
    if (item && AutoTrainer::pickKindOf(*item) != PickKind::CanNotPickItem)
      s.pickQueue.push_back(item);
  return !s.pickQueue.empty();
}

// Works through the queue, or builds a new one; the frame that builds a queue picks nothing.
Frame pickUpItems() {
  AutoTrainer::State& s = AutoTrainer::state();
  if (s.picking) {
    pickNextQueuedItem(s);
    return Frame::Spent;
  }
  if (!queueItemsToPick(s)) return Frame::GoesOn;
  s.picking = true;
  return Frame::Spent;
}

// The best skill when it is ready; else a pause and nothing.
std::shared_ptr<Skill> readySkill() {
  std::shared_ptr<Skill> skill = AutoTrainer::bestSkill();
  if (skill && AutoTrainer::isTrainingSkillReady(*skill)) return skill;
  AutoTrainer::waitFor(100);
  return nullptr;
}

void takeUpSkill(const Char& p, const std::shared_ptr<Skill>& skill) {
  if (skill != p.currentSkill) GameScreen::selectSkill(skill, true);
}

// A target out of strike distance: with the teleport on, a jump when it is far and no pause
// (the next frame strikes); else a walk towards it and a pause.
void approachTarget(int x, int y) {
  if (TrainingSettings::state().teleportToTarget) {
    if (farFrom(Char::player(), x, y, 20)) ModController::stepMoveTo(x, y);
    return;
  }
  AutoTrainer::moveToward(x, y);
  AutoTrainer::waitFor(100);
}

// Keeps the focused character while it can be attacked, else focuses the last one that can;
// nothing when the frame ends here.
std::shared_ptr<Char> chooseCharacter(Char& p) {
  std::shared_ptr<Char> target = p.targetChar.lock();
  if (target && !AutoTrainer::canAttackCharacter(*target)) p.targetChar.reset();
  if (p.targetChar.expired()) {
    target = AutoTrainer::characterTarget();
    p.targetChar = target;
    if (!target) {
      AutoTrainer::waitFor(100);
      return nullptr;
    }
    if (reachNewTarget(p, TrainingSettings::state(), target->x, target->y)) return nullptr;
  }
  return p.targetChar.lock();
}

// The monster the fight is on: the focused or a newly chosen one, or a fallback that is only
// walked to while nothing can be fought.
struct MonsterChoice {
  std::shared_ptr<Monster> monster;
  bool fallback = false;
};

// Nothing when the frame ends here.
std::optional<MonsterChoice> chooseMonster(Char& p) {
  std::shared_ptr<Monster> m = p.targetMonster.lock();
  if (m && !AutoTrainer::isValidMonster(*m)) {
    p.targetMonster.reset();
    m.reset();
  }
  if (m) return MonsterChoice{m};
  m = AutoTrainer::nearestMonster();
  p.targetMonster = m;
  if (hasFarReach()) {
    if (!m) {
      AutoTrainer::waitFor(100);
      return std::nullopt;
    }
    if (reachNewTarget(p, TrainingSettings::state(), m->x, m->y)) return std::nullopt;
    return MonsterChoice{m};
  }
  if (m) return MonsterChoice{m};
  m = AutoTrainer::fallbackMonster();
  if (!m) {
    AutoTrainer::waitFor(100);
    return std::nullopt;
  }
  p.setFocus(m);
  return MonsterChoice{m, true};
}

// Takes up a ready skill against the focused monster, which stops moving on this client while
// it is fought; nothing when the frame ends here with a pause.
std::shared_ptr<Monster> aimAtFocusedMonster(Char& p) {
  // The second tab lets a skill animation finish before choosing the next skill.
  if (Tab::current().isSecond() && p.currentSkillFrames()) {
    AutoTrainer::waitFor(100);
    return nullptr;
  }
  const std::shared_ptr<Skill> skill = readySkill();
  if (!skill) return nullptr;
  std::shared_ptr<Monster> m = p.targetMonster.lock();
  if (!m) {
    AutoTrainer::waitFor(100);
    return nullptr;
  }
  m->xTo = m->x;
  m->yTo = m->y;
  takeUpSkill(p, skill);
  return m;
}

// The selected skill's kind decides: 1 attacks, 3 walks to the monster, others do nothing.
void strikeMonster(const Char& p, const std::shared_ptr<Monster>& m) {
  const std::shared_ptr<Monster> focused = p.targetMonster.lock();
  const std::shared_ptr<MonsterTemplate> kind = focused ? focused->monsterTemplate() : nullptr;
  // Monsters of move kind 4 are stepped onto again every 50 frames.
  if (canvasView::frameCounter() % 50 == 0 && kind && kind->moveType == 4)
    ModController::stepMoveTo(m->x, m->y + 1);
  const std::shared_ptr<Skill> selected = p.currentSkill;
  const std::shared_ptr<SkillTemplate> skillKind = selected ? selected->templ() : nullptr;
  if (skillKind && skillKind->kind == 1) {
    ModController::attackMonster(*m);
    ModController::markSkillUsed(*selected);
  } else if (skillKind && skillKind->kind == 3) {
    ModController::walkToTarget(m);
  }
  AutoTrainer::waitFor(100);
}

void fightCharacter() {
  Char& p = Char::player();
  if (isRecovering(p)) {
    AutoTrainer::waitFor(100);
    return;
  }
  const std::shared_ptr<Char> target = chooseCharacter(p);
  if (!target) return;
  if (p.currentSkillFrames()) {
    AutoTrainer::waitFor(100);
    return;
  }
  const std::shared_ptr<Skill> skill = readySkill();
  if (!skill) return;
  takeUpSkill(p, skill);
  if (Util::distance(target->x, target->y, p.x, p.y) > AutoTrainer::kStrikeDistance) {
    approachTarget(target->x, target->y);
    return;
  }
  ModController::walkToTarget(target);
  AutoTrainer::waitFor(100);
}

void fightMonster() {
  Char& p = Char::player();
  if (isRecovering(p)) {
    AutoTrainer::waitFor(100);
    return;
  }
  const std::optional<MonsterChoice> choice = chooseMonster(p);
  if (!choice) return;
  // A fallback is only waited at: no skill is taken up against it.
  if (choice->fallback) {
    approachTarget(choice->monster->x, choice->monster->y);
    return;
  }
  const std::shared_ptr<Monster> m = aimAtFocusedMonster(p);
  if (!m) return;
  if (Util::distance(m->x, m->y, p.x, p.y) > AutoTrainer::kStrikeDistance) {
    approachTarget(m->x, m->y);
    return;
  }
  strikeMonster(p, m);
}

}  // namespace

AutoTrainer::State& AutoTrainer::state() { return Tab::current().get<State>(); }

bool AutoTrainer::isWaiting() {
  State& s = state();
  if (!s.waitActive) return false;
  if (PlatformServices::nowMillis() - s.waitStart < s.waitMillis) return true;
  s.waitActive = false;
  return false;
}

void AutoTrainer::waitFor(int64_t millis) {
  State& s = state();
  s.waitActive = true;
  s.waitStart = PlatformServices::nowMillis();
  s.waitMillis = millis;
}

void AutoTrainer::step() {
  if (isWaiting() || isHeldDead(Char::player())) return;
  // While items qualify the fight does not run: the pick-up keeps the frame.
  if (TrainingSettings::state().autoPick && pickUpItems() == Frame::Spent) return;
  if (ModController::state().slaughterMonsters) {
    fightMonster();
  } else if (TrainingSettings::state().slaughterCharacters) {
    fightCharacter();
  }
}

void AutoTrainer::moveToward(int x, int y) {
  Char& p = Char::player();
  if (TrainingSettings::state().crossTerrain) {
    auto [c, h] = highestGroundBetween(p.x, x);
    const bool standing = p.status == Char::kStand || p.status == Char::kRun;
    if (h >= y || (h >= p.y && standing)) {
      c = x;
      h = y;
    }
    x = c;
    y = h;
  }
  p.currentMove = MoveStep(x, y);
}

std::pair<int, int> AutoTrainer::highestGroundBetween(int fromX, int toX) {
  int c = -1;
  int h = TileMap::state().pixelHeight;
  if (toX == fromX) return {c, h};
  const int stepX = toX < fromX ? kColumnStep : -kColumnStep;
  for (int x = toX; toX < fromX ? x < fromX : x > fromX; x += stepX) {
    const int g = groundNear(x);
    if (g < h) {
      c = x;
      h = g;
    }
  }
  return {c, h};
}

int AutoTrainer::groundNear(int x) {
  const int py = Char::player().y;
  const int height = TileMap::state().pixelHeight;
  int best = -1;
  for (int y = kColumnStep; y < height; y += kColumnStep) {
    if (!TileMap::hasFlags(x, y, 2)) continue;
    // Rows come in rising y, so a tie keeps the smaller one.
    if (best == -1 || std::abs(y - py) < std::abs(best - py)) best = y;
  }
  return best;
}

// --- The choices.

PickKind AutoTrainer::pickKindOf(const MapItem& item) {
  const TrainingSettings::State& t = TrainingSettings::state();
  const Char& p = Char::player();
  if (item.ownerId != -1 && item.ownerId != p.charId && !t.pickAll) return PickKind::CanNotPickItem;
  if ((t.limitPickAttempts && item.pickAttempts > t.maxPickAttempts) || !passesItemFilter(item))
    return PickKind::CanNotPickItem;
  if (t.pickFar ||
      (std::abs(p.x - item.targetX) <= kNearItem && std::abs(p.y - item.targetY) <= kNearItem))
    return PickKind::PickItemNormal;
  if (hasFarReach()) return PickKind::PickItemTDLT;
  if (ModController::state().slaughterMonsters) return PickKind::PickItemTanSat;
  return PickKind::CanNotPickItem;
}

bool AutoTrainer::passesItemFilter(const MapItem& item) {
  // An item without a template cannot be named by the list: nothing excludes it.
  if (!item.itemTemplate) return true;
  const std::vector<int16_t>& excluded = TrainingSettings::state().excludedItemTemplates;
  return std::find(excluded.begin(), excluded.end(), item.itemTemplate->id) == excluded.end();
}

bool AutoTrainer::isValidMonster(const Monster& m) {
  if (m.status == Monster::kGone || m.status == Monster::kDying || m.hp < 1 || m.isPet)
    return false;
  if (TrainingSettings::state().avoidSuperMonsters && !hasFarReach() && m.eliteLevel != 0)
    return false;
  return passesMonsterLists(m);
}

bool AutoTrainer::passesMonsterLists(const Monster& m) {
  const std::vector<int>& list = ModController::state().slaughterList;
  if (!list.empty() && std::find(list.begin(), list.end(), m.templateId) == list.end())
    return false;
  return !m.isPet;
}

std::shared_ptr<Monster> AutoTrainer::nearestMonster() {
  const Char& p = Char::player();
  std::shared_ptr<Monster> best;
  int64_t bestDistance = 0;
  for (const std::shared_ptr<Monster>& m : World::instance().monsters) {
    if (!m || !isValidMonster(*m)) continue;
    // Squared in 64 bits: map coordinates are 32-bit and their squares would overflow.
    const int64_t dx = static_cast<int64_t>(m->x) - p.x;
    const int64_t dy = static_cast<int64_t>(m->y) - p.y;
    const int64_t d = dx * dx + dy * dy;
    if (!best || d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  return best;
}

bool AutoTrainer::isFallbackCandidate(const Monster& m) {
  if (m.isPet || !passesMonsterLists(m)) return false;
  if (!TrainingSettings::state().avoidSuperMonsters || hasFarReach() || m.eliteLevel == 0)
    return true;
  const std::shared_ptr<MonsterTemplate> kind = m.monsterTemplate();
  return kind && kind->baseHp <= 2999;
}

std::shared_ptr<Monster> AutoTrainer::fallbackMonster() {
  for (const std::shared_ptr<Monster>& m : World::instance().monsters)
    if (m && isFallbackCandidate(*m)) return m;
  return nullptr;
}

bool AutoTrainer::canAttackCharacter(const Char& c) { return Char::canTarget(&c); }

std::shared_ptr<Char> AutoTrainer::characterTarget() {
  std::shared_ptr<Char> found;
  for (const std::shared_ptr<Char>& c : World::instance().characters)
    if (c && canAttackCharacter(*c)) found = c;
  return found;
}

std::shared_ptr<Skill> AutoTrainer::bestSkill() {
  const GameScreen::State& g = GameScreen::state();
  const GameScreen::SkillSlots& slots =
      canvasView::touchScreen() ? g.screenSkillSlots : g.keySkillSlots;
  std::shared_ptr<Skill> best;
  for (const std::weak_ptr<Skill>& slot : slots) {
    const std::shared_ptr<Skill> s = slot.lock();
    if (!s) continue;
    const std::shared_ptr<SkillTemplate> kind = s->templ();
    const int id = s->templateId();
    if (id == 10 || id == 11 || id == 14 || id == 23) continue;
    if (kind && (kind->isKind2() || kind->isKind4())) continue;
    if (isBetterSkill(s, best)) best = s;
  }
  return best;
}

bool AutoTrainer::isBetterSkill(const std::shared_ptr<Skill>& a, const std::shared_ptr<Skill>& b) {
  if (!a) return false;
  if (!b) return true;
  if (!isTrainingSkillReady(*a)) return false;
  if (!isTrainingSkillReady(*b)) return true;
  const int ai = a->templateId();
  const int bi = b->templateId();
  if ((ai == 9 && bi == 0) || (ai == 17 && bi == 2)) return true;
  return a->cooldown > b->cooldown;
}

// The cooldown is counted a little long: the server's clock of the last use may lag ours.
bool AutoTrainer::isTrainingSkillReady(Skill& s) {
  const int64_t sinceUse = int32::subSaturated64(PlatformServices::nowMillis(), s.lastUse);
  if (int64_t{s.cooldown} + 25 < sinceUse) {
    s.used = false;
  } else if (s.used) {
    return false;
  }
  return Char::player().currentKi >= manaCost(s);
}

int64_t AutoTrainer::manaCost(const Skill& s) {
  const std::shared_ptr<SkillTemplate> kind = s.templ();
  const int32_t costKind = kind ? kind->kiCostKind : 0;
  if (costKind == 2) return 1;
  // A share of the maximum KI, the division last; a huge server value saturates.
  if (costKind == 1) return int32::scaleSaturated64(Char::player().maxKi, s.kiCost, 100);
  return s.kiCost;
}

}  // namespace game
