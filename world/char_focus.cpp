// The player's one object in focus (a monster, a non-player character, another character or an
// item on the ground): the automatic search, the next-target cycle and the direct choice.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "world/canvas_view.h"
#include "world/char.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {

namespace {

// The values index FocusDistances as well as choosing a case in keepFocusOnly, so they must stay 0
// to 3. Their order also settles ties in focusNearest, where the lower kind wins.
enum Kind { kMonsterKind = 0, kNpcKind = 1, kCharKind = 2, kItemKind = 3 };

constexpr int kBottomBar = 39;
constexpr int kZoneSignTemplate = 6;
constexpr int kItemRadius = 48;
// Items the automatic attack still picks up with a full bag.
constexpr int kAlwaysPickedType = 9;
constexpr int kHiddenCharId = -114;
constexpr int kStairMap = 129;

// An inclusive box of world pixels.
struct Box {
  // Edges are 64-bit so that adding a margin to an int coordinate near its limit cannot overflow.
  int64_t left, right, top, bottom;
  bool holds(int64_t px, int64_t py) const {
    return px >= left && px <= right && py >= top && py <= bottom;
  }
};

// Template 6 has to be within 20 by 10 pixels; any other id, including the -1 that stands for no
// template, gets 80 by 30.
Box npcBox(const Char& p, int templateId) {
  const int hx = templateId == kZoneSignTemplate ? 20 : 80;
  const int hy = templateId == kZoneSignTemplate ? 10 : 30;
  return {int64_t{p.x} - hx, int64_t{p.x} + hx, int64_t{p.y} - hy, int64_t{p.y} + hy};
}

Box itemRadius(const Char& p) {
  return {int64_t{p.x} - kItemRadius, int64_t{p.x} + kItemRadius, int64_t{p.y} - kItemRadius,
          int64_t{p.y} + kItemRadius};
}

// Classes 2 and 4 reach 20 pixels above the feet, the others 60, plus the skill's reach.
Box attackBox(const Char& p) {
  const int rangeX = p.currentSkill ? p.currentSkill->rangeX : 0;
  const int rangeY = p.currentSkill ? p.currentSkill->rangeY : 0;
  // The value -20 also serves a character that has no class.
  int top = -20;
  if (p.charClass) {
    const int id = p.charClass->id;
    if (id == 0 || id == 1 || id == 3 || id == 5) top = -60;
  }
  // With class 0, a reach of 40 by 20 and the feet at (100, 200), the box runs from x 50 to 150
  // and y 120 to 230. The bottom would be 240, but it is capped at 30 pixels below the feet.
  return {int64_t{p.x} - rangeX - 10, int64_t{p.x} + rangeX + 10, int64_t{p.y} + top - rangeY,
          std::min(int64_t{p.y} + rangeY + 20, int64_t{p.y} + 30)};
}

// The screen with a 10 pixel margin at the sides and the bottom bar taken off. On a 320 pixel high
// screen the lower edge is cameraY + 291.
Box manualViewBox() {
  const Camera& cam = Camera::instance();
  return {int64_t{cam.cameraX} - 10, int64_t{cam.cameraX} + canvasView::screenWidth() + 10,
          cam.cameraY, int64_t{cam.cameraY} + canvasView::screenHeight() - kBottomBar + 10};
}

// Drawn in by 10 pixels at the left, right and top, so the cycle passes over objects right at
// those edges.
Box nextTargetBox() {
  const Camera& cam = Camera::instance();
  return {int64_t{cam.cameraX} + 10, int64_t{cam.cameraX} + canvasView::screenWidth() - 10,
          int64_t{cam.cameraY} + 10, int64_t{cam.cameraY} + cam.viewHeight};
}

// The larger of the two axis gaps, not the straight line: an object 30 across and 40 down is at
// 40.
int64_t distance(const Char& p, int64_t ox, int64_t oy) {
  return std::max(std::abs(int64_t{p.x} - ox), std::abs(int64_t{p.y} - oy));
}

bool isAlive(const Monster& m) { return m.status >= 2; }

int itemType(const MapItem& item) { return item.templateType(); }

bool pickable(const MapItem& item) {
  return World::instance().fight.autoFireTicks == 0 ||
         !World::instance().playerLists().isBagFull() || itemType(item) == kAlwaysPickedType;
}

// The empty flag lets the first candidate in. Best starts at -1, which no distance is below, so
// without the flag nothing would be taken.
bool takes(int64_t best, int64_t d, bool empty) { return empty || d < best; }

}  // namespace

// Does nothing for a character other than the player, whose targetNpc then stays as it is. The
// talk box goes with the focus unless a menu is open.
void Char::clearNpcFocus() {
  if (!isPlayer || targetNpc.expired()) return;
  if (!canvasView::menuShown()) state().activeTalkBox.reset();
  targetNpc.reset();
}

// Drops the targets of the other three kinds and releases the focus lock. A kind outside 0 to 3,
// such as the -1 from focusNearest, releases the lock and leaves the targets alone.
void Char::keepFocusOnly(int kind) {
  World::instance().fight.focusLocked = false;
  switch (kind) {
    case kMonsterKind:
      clearNpcFocus();
      targetChar.reset();
      targetItem.reset();
      break;
    case kNpcKind:
      targetMonster.reset();
      targetChar.reset();
      targetItem.reset();
      break;
    case kCharKind:
      targetMonster.reset();
      clearNpcFocus();
      targetItem.reset();
      break;
    case kItemKind:
      targetMonster.reset();
      clearNpcFocus();
      targetChar.reset();
      break;
    default:
      break;
  }
}

// Each keepOrFind step returns true when the old target of its kind is still in reach, which ends
// the pass. Otherwise it stores the nearest new one with its distance and lets the next step run.
// An old target is thus kept even when something else is nearer, and the order of the steps is the
// order of precedence.
void Char::updateFocus() {
  if (focusPaused()) return;
  State& s = state();
  if (s.focusManual) {
    if (manualFocusInView()) return;
    s.focusManual = false;
  }
  // -1 marks a kind for which nothing was found.
  FocusDistances best{-1, -1, -1, -1};
  int npcTemplate = -1;
  if (keepOrFindNpc(best, npcTemplate)) return;
  if (keepOrFindItem(best, npcTemplate)) return;
  if (keepOrFindMonster(best)) return;
  if (keepOrFindCharacter(best)) return;
  focusNearest(best);
}

// Not a plain query: it starts and counts down the hold and may drop a hidden target, so call it
// once per update.
bool Char::focusPaused() {
  if (World::instance().fight.focusLocked && !targetChar.expired()) return true;
  if (skillPaintAlt || arrow || pendingSkill) {
    // Renewed on every call while a skill is in progress, so the search stays off for 200 more
    // calls after the skill ends.
    focusHoldFrames = 200;
    return true;
  }
  // Counted before the frame test below, so the hold shrinks on each call and not on every second
  // one.
  if (focusHoldFrames >= 1) {
    --focusHoldFrames;
    return true;
  }
  if (state().focusManual) {
    // manualFocusInView checks only a character's position, so one that has become hidden or
    // invisible must be dropped here.
    if (const auto c = targetChar.lock(); c && (c->status == kHidden || c->invisible)) {
      targetChar.reset();
    }
  }
  // The search runs on odd frames only, which halves its cost.
  if (canvasView::frameCounter() % 2 == 0) return true;
  return canTarget(targetChar.lock().get());
}

// Position is enough for every kind but a monster, which must also be alive. On false the caller
// ends the manual mode but leaves the target for the keepOrFind steps to judge.
bool Char::manualFocusInView() const {
  const Box view = manualViewBox();
  if (const auto m = targetMonster.lock(); m && isAlive(*m) && view.holds(m->x, m->y)) return true;
  if (const auto n = targetNpc.lock(); n && view.holds(n->x, n->y)) return true;
  if (const auto c = targetChar.lock(); c && view.holds(c->x, c->y)) return true;
  if (const auto i = targetItem.lock(); i && view.holds(i->x, i->y)) return true;
  return false;
}

bool Char::keepOrFindNpc(FocusDistances& best, int& lastTemplate) {
  if (const auto n = targetNpc.lock()) {
    lastTemplate = n->templateId();
    if (npcBox(*this, lastTemplate).holds(n->x, n->y)) {
      keepFocusOnly(kNpcKind);
      return true;
    }
  }
  clearNpcFocus();
  for (const std::shared_ptr<Npc>& n : World::instance().npcs) {
    if (!n || n->status == kHidden) continue;
    lastTemplate = n->templateId();
    const int64_t d = distance(*this, n->x, n->y);
    if (npcBox(*this, lastTemplate).holds(n->x, n->y) &&
        takes(best[kNpcKind], d, targetNpc.expired())) {
      targetNpc = n;
      best[kNpcKind] = d;
    }
  }
  return false;
}

// Keeping and finding use different boxes. With the 80 by 30 box, a focused item 60 pixels to the
// side is kept, though a fresh search, limited to 48 pixels, would not find it.
bool Char::keepOrFindItem(FocusDistances& best, int npcTemplate) {
  const Box npcReach = npcBox(*this, npcTemplate);
  Box itemBox = itemRadius(*this);
  if (const auto i = targetItem.lock()) {
    if (npcReach.holds(i->x, i->y)) {
      keepFocusOnly(kItemKind);
      return true;
    }
    targetItem.reset();
    // After losing an item, this one pass searches the keeping box instead of the 48 pixel one.
    itemBox = npcReach;
  }
  for (const std::shared_ptr<MapItem>& i : World::instance().mapItems) {
    if (!i || !itemBox.holds(i->x, i->y)) continue;
    const int64_t d = distance(*this, i->x, i->y);
    if (takes(best[kItemKind], d, targetItem.expired()) && pickable(*i)) {
      targetItem = i;
      best[kItemKind] = d;
    }
  }
  return false;
}

bool Char::keepOrFindMonster(FocusDistances& best) {
  const Box reach = attackBox(*this);
  if (const auto m = targetMonster.lock()) {
    if (isAlive(*m) && reach.holds(m->x, m->y)) {
      keepFocusOnly(kMonsterKind);
      return true;
    }
    targetMonster.reset();
  }
  for (const std::shared_ptr<Monster>& m : World::instance().monsters) {
    if (!m || !reach.holds(m->x, m->y)) continue;
    const int64_t d = distance(*this, m->x, m->y);
    if (takes(best[kMonsterKind], d, targetMonster.expired())) {
      targetMonster = m;
      best[kMonsterKind] = d;
    }
  }
  return false;
}

// A character already in focus is tested before the pending death check, so a pending death blocks
// new targets but not the old one.
bool Char::keepOrFindCharacter(FocusDistances& best) {
  const Box reach = attackBox(*this);
  if (const auto c = targetChar.lock()) {
    if (reach.holds(c->x, c->y) && c->status != kHidden && !c->invisible) {
      keepFocusOnly(kCharKind);
      return true;
    }
    targetChar.reset();
  }
  // No new character while a death waits to be applied.
  if (pendingDeathX != 0 || pendingDeathY != 0) return false;
  for (const std::shared_ptr<Char>& c : World::instance().characters) {
    if (!c || c->status == kHidden || c->invisible || !reach.holds(c->x, c->y)) continue;
    const int64_t d = distance(*this, c->x, c->y);
    if (takes(best[kCharKind], d, targetChar.expired())) {
      targetChar = c;
      best[kCharKind] = d;
    }
  }
  return false;
}

// Up to four targets, one per kind, can be set by now; this leaves the nearest. With distances
// {70, 40, 40, -1} the NPC wins: 40 beats 70, the equal 40 of the character does not replace it,
// and -1 is skipped.
void Char::focusNearest(const FocusDistances& best) {
  int chosen = -1;
  for (int kind = 0; kind < 4; ++kind) {
    const int64_t d = best[static_cast<std::size_t>(kind)];
    if (d != -1 && (chosen == -1 || d < best[static_cast<std::size_t>(chosen)])) chosen = kind;
  }
  keepFocusOnly(chosen);

  // In fight mode only characters and pet monsters may stay in focus, so the other kinds go even
  // when they were nearest.
  if (isPlayer && isFightMode()) {
    if (const auto m = targetMonster.lock(); m && !m->isPet) targetMonster.reset();
    targetNpc.reset();
    targetItem.reset();
  }
}

// Rebuilds the candidate list on each call and picks the entry after the current target, so the
// order in which the lists are added is the order of the cycle.
void Char::focusNext() {
  if ((skillPaintAlt || arrow || pendingSkill) && focusCandidates.empty()) return;
  focusCandidates.clear();
  std::size_t next = 0;
  const World& world = World::instance();
  const Box box = nextTargetBox();
  const auto add = [&](const std::shared_ptr<Targetable>& t, bool current) {
    focusCandidates.push_back(t);
    // The size after the push is the index of the following entry. If the current target is third,
    // next is 3; if it is also the last, 3 equals the final size and the pick wraps to 0.
    if (current) next = focusCandidates.size();
  };
  const bool stairs = TileMap::state().mapId == kStairMap;
  for (const std::shared_ptr<Char>& c : world.characters) {
    if (!c || c->status == kHidden || c->invisible || !box.holds(c->x, c->y)) continue;
    // On map 129 no character is offered while this one is above y 265.
    if (c->charId == kHiddenCharId || (stairs && y < 265)) continue;
    add(c, c == targetChar.lock());
  }
  if (isPlayer && isFightMode()) {
    for (const std::shared_ptr<Monster>& m : world.monsters) {
      if (!m) continue;
      if (canAttackMonster(m.get())) {
        add(m, !targetMonster.expired());
      } else {
        targetMonster.reset();
      }
    }
    targetNpc.reset();
    targetItem.reset();
  } else {
    for (const std::shared_ptr<MapItem>& i : world.mapItems) {
      if (i && box.holds(i->x, i->y)) add(i, i == targetItem.lock());
    }
    for (const std::shared_ptr<Monster>& m : world.monsters) {
      if (m && isAlive(*m) && box.holds(m->x, m->y)) add(m, m == targetMonster.lock());
    }
    for (const std::shared_ptr<Npc>& n : world.npcs) {
      if (n && n->status != kHidden && box.holds(n->x, n->y)) add(n, n == targetNpc.lock());
    }
  }
  if (!focusCandidates.empty()) {
    const std::size_t pick = next < focusCandidates.size() ? next : 0;
    setFocus(focusCandidates[pick].lock());
    return;
  }
  // With nothing to choose, every target is cleared and the automatic search takes over again.
  targetMonster.reset();
  clearNpcFocus();
  targetChar.reset();
  targetItem.reset();
  state().focusManual = false;
}

// Leaves targets of other kinds in place, as it does not go through keepFocusOnly. An item already
// in focus is not replaced by a nearer one.
void Char::focusNearestItem() {
  if (!targetItem.expired()) return;
  const Box radius = itemRadius(*this);
  int64_t best = -1;
  for (const std::shared_ptr<MapItem>& i : World::instance().mapItems) {
    if (!i || !radius.holds(i->x, i->y)) continue;
    const int64_t d = distance(*this, i->x, i->y);
    if (takes(best, d, targetItem.expired()) && pickable(*i)) {
      targetItem = i;
      best = d;
    }
  }
}

void Char::setFocus(const std::shared_ptr<Targetable>& object) {
  // Set before the null check, so a null object keeps the present targets but marks them as chosen
  // by hand. updateFocus takes the mark back once none of them is in view.
  state().focusManual = true;
  if (!object) return;
  Char& p = player();
  if (auto m = std::dynamic_pointer_cast<Monster>(object)) {
    targetMonster = m;
    clearNpcFocus();
    targetChar.reset();
    targetItem.reset();
  } else if (auto n = std::dynamic_pointer_cast<Npc>(object)) {
    p.targetMonster.reset();
    p.clearNpcFocus();
    p.targetNpc = n;
    p.targetChar.reset();
    p.targetItem.reset();
  } else if (auto c = std::dynamic_pointer_cast<Char>(object)) {
    p.targetMonster.reset();
    p.clearNpcFocus();
    p.targetChar = c;
    p.targetItem.reset();
  } else if (auto i = std::dynamic_pointer_cast<MapItem>(object)) {
    p.targetMonster.reset();
    p.clearNpcFocus();
    p.targetChar.reset();
    p.targetItem = i;
  }
}

// The order of the tests matters: a player with pkType 5 passes before the fight mode and own
// monster tests are reached.
bool Char::canAttackMonster(const Monster* m) {
  if (!m) return false;
  const Char& p = player();
  if (p.pkType == 5) return true;
  if (p.isFightMode() && !m->isPet) return false;
  if (p.ownMonster.lock().get() == m) return false;
  if (m->isPet) {
    // A character's monster may be hit only where its owner may.
    const std::shared_ptr<Char> owner = World::instance().character(m->id);
    // An owner with pkType 5, or one that is not found, does not protect the pet, and the result
    // is true.
    if (owner && owner->pkType != 5) return canTarget(owner.get());
  }
  return true;
}

}  // namespace game
