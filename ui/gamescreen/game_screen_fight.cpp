// What fire means for the player's focus, skill choice and use, beans and the automatic fight.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/int32.h"
#include "core/platform_services.h"
#include "core/text_table.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/popup_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kGroundFlag = TileMap::TILE_GROUND;
constexpr int kCeilingFlag = TileMap::TILE_HEAD_BLOCK;
constexpr int kBeanType = 6;
constexpr int kPickupQuestionTemplate = 673;

// A skill for which templateOf finds no template is of no kind, so callers need no separate test
// for it.
bool isKind(const std::shared_ptr<Skill>& skill, int kind) {
  const auto t = templateOf(skill);
  return t && t->kind == kind;
}

// One operand is widened before the subtraction, so far-apart values cannot overflow: 2000000000
// and -2000000000 give 4000000000.
int64_t distance(int a, int b) { return std::abs(int64_t{a} - b); }

void clearKeys() {
  if (Canvas* canvas = Canvas::instanceOrNull()) {
    canvas->clearKeyPressedStates();
    canvas->clearKeyDownStates();
  }
}

int64_t now() { return PlatformServices::nowMillis(); }

// The top notice holds the player's input while it waits for the server.
bool topNoticeBusy() {
  const Canvas* canvas = Canvas::instanceOrNull();
  return canvas && canvas->noticeBox && canvas->noticeBox->holdsInput();
}

// The skills 10 and 11 charge before they strike.
bool chargedSkillSelected(const Char& p) {
  const int id = templateIdOf(p.currentSkill);
  return (id == 10 || id == 11) && !p.aloftReleased;
}

// The skill's own lock: a paralysing hold keeps the player from any skill.
bool skillLocked(const Char& p) { return p.paralysed; }

// Paralysis is left out on purpose of the callers: useBean tests this alone, so a paralysed player
// may still eat a bean, while isPlayerDisabled adds paralysis and the casting states.
bool isHeld(const Char& p) { return p.bound != 0 || p.stunned || p.hypnotized; }

// A focused monster, or a focused character the player may attack.
bool hasAttackableFocus(const Char& p) { return p.hasAttackTarget(); }

// The direction from the player towards a point.
int facingTowards(const Char& p, int x) { return x < p.x ? -1 : 1; }

// The player's move target and, on arrival, fire again.
void walkThenFire(Char& p, int x, int y) {
  p.currentMove = MoveStep(x, y);
  // This takes the place of any arrival command set before, a waypoint's included, so the player
  // has one errand at a time.
  p.arrivalCommand =
      std::make_shared<UiCommand>("", &GameScreen::state().actions, GameScreen::kFireOnArrival);
  clearKeys();
}

// Stands the player at the preferred distance g from the target, unless he may strike from
// where he is; always ends in an attack from the new place.
bool keepPreferredDistance(Char& p, int targetX, int64_t dx, int g, int extra) {
  // Keeps the player on the side he is already on; standing exactly on the target counts as its
  // right side.
  const int side = p.x >= targetX ? 1 : -1;
  const bool groundHere = TileMap::hasFlags(p.x, p.y + 3, kGroundFlag);
  const bool groundThere = TileMap::hasFlags(targetX + g * side, p.y + 3, kGroundFlag);
  // He strikes from where he stands if moving would take him off the ground, or if he is already
  // farther away than g. With g 20, a distance of 50 is left alone while a distance of 10 is
  // widened.
  if ((groundHere && !groundThere) || g < dx) {
    clearKeys();
    return true;
  }
  // With the target at 200, the player at 210, g 20 and no extra, he lands at 220; an extra of 30
  // puts him at 250. The position is set directly, not walked, so the move is sent before the
  // strike.
  p.x = targetX + side * (g + extra);
  p.direction = facingTowards(p, targetX);
  Char::player().sendCharMove();
  clearKeys();
  return true;
}

// The preferred distance for an attack in range: 20, or 60 for a skill whose reach passes
// longRange; a close target then leaves the player's after-image.
int preferredDistance(Char& p, const Skill& skill, int64_t dx, int longRange) {
  // A reach equal to longRange still counts as short: with longRange 100, a rangeX of 100 gives 20
  // and 101 gives 60.
  if (skill.rangeX <= longRange) return 20;
  if (dx <= 19) p.setAfterImage(p.x, p.y, 10);
  return 60;
}

bool taskAllowsTalk(const Npc& npc) {
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // Only task 0 holds talk back. At step 2 both templates 3 and 4 are refused, at step 3 only
  // template 4, and from step 4 on neither. Without a task record every talk is allowed.
  if (!task || task->taskId != 0) return true;
  const int step = task->stepIndex;
  return !((step <= 3 && npc.templateId() == 4) || (step <= 2 && npc.templateId() == 3));
}

// Plays the selected skill's animation, in its air form when no ground lies at the feet.
void startSkillAnimation(Char& p) {
  if (!p.currentSkill) return;
  p.useSkill(p.currentSkillAnimation(), !TileMap::hasFlags(p.x, p.y, kGroundFlag));
}

// The three big kinds the server drives; the walker and the shooter stand farther off.
bool isBigMonster(const Monster& m) {
  return m.templateId == Monster::kBigBossTemplate ||
         m.templateId == Monster::kWalkerBossTemplate ||
         m.templateId == Monster::kShooterBossTemplate;
}

bool isLargeBigMonster(const Monster& m) {
  return m.templateId == Monster::kWalkerBossTemplate ||
         m.templateId == Monster::kShooterBossTemplate;
}

// The player's own face from the message bubble's table: the column of the row of his race.
int playerAvatar(int column) {
  const auto& table = GameData::state().guideTable;
  const int race = Char::player().race;
  // A race outside the table, or a row too short for the column, yields face 0 instead of a read
  // past the end.
  if (race < 0 || race >= static_cast<int>(table.size())) return 0;
  const auto& row = table[static_cast<std::size_t>(race)];
  return column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : 0;
}

// The KI a use needs: a percentage of the maximum for cost kind 1, else the cost itself.
bool isShortOfKi(const Char& p, const Skill& skill) {
  const auto t = skill.templ();
  // With a maximum of 2000 and a cost of 15, kind 1 needs 300 KI: 299 is short, 300 is enough.
  if (t && t->kiCostKind == 1)
    return p.currentKi < int32::scaleSaturated64(p.maxKi, skill.kiCost, 100);
  return p.currentKi < skill.kiCost;
}

// The template's upgrade requirement is its maximum level: a skill that can be raised is of
// no use before its first level.
bool isLearnt(const Skill& skill) {
  // With maxLevel 7, level 0 is not learnt and level 1 is; with maxLevel 0, level 0 already counts
  // as learnt. A skill without a template passes.
  const auto t = skill.templ();
  return !t || t->maxLevel < 1 || skill.level != 0;
}

bool isBean(const std::shared_ptr<Item>& item) {
  return item && item->itemTemplate && item->itemTemplate->type == kBeanType;
}

}  // namespace

// The silent counterpart of isSkillUsable: it applies the same two tests but shows nothing and
// changes nothing, so it can be asked at any time.
bool GameScreen::isSkillReady() {
  const Char& p = Char::player();
  return p.currentSkill && !isShortOfKi(p, *p.currentSkill) && isLearnt(*p.currentSkill);
}

// Besides answering, it tells the player why not: too little KI gives an info line and stops the
// automatic fire, a missing or unlearnt skill gives a message box. Asking twice can show the
// message twice, so call it only when a use is really meant.
bool GameScreen::isSkillUsable() {
  const Char& p = Char::player();
  const std::shared_ptr<Skill> skill = p.currentSkill;
  const TextTable& texts = TextTable::instance();
  if (skill) {
    if (isShortOfKi(p, *skill)) {
      addInfoLine(texts.notEnoughKi);
      World::instance().fight.autoFireTicks = 0;
      return false;
    }
    if (isLearnt(*skill)) return true;
  }
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->showMessage(texts.skillNotUpgraded);
  return false;
}

// Looks for a ceiling between the player and a target above him, along the player's own column. A
// hit also stops the automatic fire and cancels the current move; a target level with him or below
// is never blocked.
bool GameScreen::isBlockedAbove(const Targetable* target) {
  if (!target) return false;
  Char& p = Char::player();
  const int ty = target->getY();
  if (ty >= p.y) return false;
  // Steps of 5 may pass the target's height, and that last point is still tested: from 300 towards
  // 288 the points are 295, 290 and 285.
  for (int y = p.y - 5;; y -= 5) {
    if (TileMap::hasFlags(p.x, y, kCeilingFlag)) {
      World::instance().fight.autoFireTicks = 0;
      p.currentMove.reset();
      return true;
    }
    if (y <= ty) return false;
  }
}

// True tells fire to start the strike now. False means that nothing may happen or that something
// else was done instead, such as a walk, a talk or a pickup. The focus is locked once here, so the
// objects stay alive throughout, and a monster goes before a character.
bool GameScreen::decideFire() {
  Char& p = Char::player();
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  const std::shared_ptr<Char> character = p.targetChar.lock();
  const std::shared_ptr<Npc> npc = p.targetNpc.lock();
  const std::shared_ptr<MapItem> item = p.targetItem.lock();
  const std::shared_ptr<Skill> skill = p.currentSkill;
  const Canvas* canvas = Canvas::instanceOrNull();

  if (isBlockedAbove(character.get()) || isBlockedAbove(monster.get()) ||
      isBlockedAbove(npc.get())) {
    return false;
  }
  if (Screen::state().chatBoxOpen || topNoticeBusy() || (canvas && canvas->waiting) ||
      Char::state().moveLocked) {
    return false;
  }
  const int templateId = templateIdOf(skill);
  // Template 6 with a focused item goes for the item before any other focus is looked at.
  if (templateId == 6 && item) {
    approachFocusedItem();
    return false;
  }
  // Kind 2 needs no focus, so it is settled before the tests for a running animation and for an
  // empty focus.
  if (isKind(skill, 2) && !npc && templateId != 6) return isSkillUsable();
  if (p.skillAnimationRunning()) return false;
  if (!monster && !npc && !character && !item) return false;

  if (monster) return decideFireAtMonster(monster, character, skill, templateId);
  if (npc) return decideFireAtNpc(npc);
  if (!character) {
    if (!item) return true;
    approachFocusedItem();
    return false;
  }
  return decideFireAtCharacter(character, skill, templateId);
}

bool GameScreen::decideFireAtMonster(const std::shared_ptr<Monster>& monster,
                                     const std::shared_ptr<Char>& character,
                                     const std::shared_ptr<Skill>& skill, int templateId) {
  Char& p = Char::player();
  int walkX = 0;
  int walkY = 0;
  // A big monster in status 4 loses the focus and the walk towards it ends.
  if (isBigMonster(*monster) && monster->status == 4) {
    p.targetMonster.reset();
    p.currentMove.reset();
    return false;
  }
  // This is set before the refusals below, so an attempt that is turned down still arms the
  // automatic fight.
  World::instance().fight.autoFightArmed = true;
  if (!Char::canAttackMonster(monster.get()) || CaptchaCompanion::state().letterChallenge ||
      !skill || isKind(skill, 3)) {
    return false;
  }
  const int targetX = character ? character->x : monster->x;
  const int cameraX = Camera::instance().cameraX;
  // The strike is refused if the target is farther from the player than cameraX is: with the
  // player at 500 and cameraX at 300, a target at 750 is too far, since 200 is less than 250. A
  // focused character's x is measured in place of the monster's.
  if (monster->status == 0 || monster->status == 1 ||
      distance(p.x, cameraX) < distance(p.x, targetX) || isKind(skill, 4)) {
    if (!isKind(skill, 4)) return false;
    p.direction = facingTowards(p, monster->x);
    // Kind 4 is handed to selectSkill, which sends it towards the target if it was also the last
    // used skill; no strike follows from here.
    selectSkill(skill, true);
    return false;
  }
  if (!isSkillUsable()) return false;
  p.direction = facingTowards(p, monster->x);
  const int64_t dx = distance(p.x, monster->x);
  const int64_t dy = distance(p.y, monster->y);
  p.vx = 0;
  if (skill->rangeX < dx || skill->rangeY < dy) {
    const int standOff = isLargeBigMonster(*monster) ? 50 : 20;
    // The walk ends inside the reach, not at its edge. With rangeX 100 and the monster at 500, a
    // player at 300 walks to 420, or to 450 for the large kinds. If only the height is out of
    // reach, he walks to the monster's own x.
    const int reach = skill->rangeX - standOff;
    walkX = skill->rangeX < dx ? (monster->x < p.x ? monster->x + reach : monster->x - reach)
                               : monster->x;
    walkY = monster->y;
  } else {
    // Template 20 strikes from where the player stands, without the shift to a preferred distance.
    if (templateId == 20) return true;
    const auto kind = monster->monsterTemplate();
    const bool kind4 = kind && kind->moveType == 4;
    // A monster of moveType 4 that is more above or below than beside the player, by at least 31,
    // is met at its own height first: with dx 10 and dy 40 he moves one unit sideways and to the
    // monster's y, then fires again.
    if (dx >= dy || distance(p.y, monster->y) < 31 || !kind4) {
      const int g = preferredDistance(p, *skill, dx, 100);
      return keepPreferredDistance(p, monster->x, dx, g, isLargeBigMonster(*monster) ? 30 : 0);
    }
    walkX = p.x + p.direction;
    walkY = monster->y;
  }
  walkThenFire(p, walkX, walkY);
  return false;
}

bool GameScreen::decideFireAtNpc(const std::shared_ptr<Npc>& npc) {
  Char& p = Char::player();
  State& s = state();
  int walkX = 0;
  int walkY = 0;
  if (npc->hidden) return false;
  p.direction = facingTowards(p, npc->x);
  npc->direction = npc->x < p.x ? 1 : -1;
  // A height difference above 40 is closed at once by setting the player 40 above the character,
  // so only the sideways distance decides between talking and walking.
  if (distance(p.y, npc->y) > 40) p.y = npc->y - 40;
  if (distance(p.x, npc->x) < 60) {
    clearKeys();
    // While the cooldown runs, or the task forbids the talk, firing near the character only clears
    // the keys. The position goes out before the menu request, so the server has the new place
    // when it reads the request.
    if (s.npcTalkCooldown == 0 && taskAllowsTalk(*npc)) {
      s.npcTalkCooldown = 50;
      showWaitNotice();
      Char::player().sendCharMove();
      Requests::instance().openNpcMenu(npc->templateId());
    }
    return false;
  }
  // The random part spreads the stopping places over 20 to 39 from the character, on the player's
  // side. That is below the 60 tested above, so the fire on arrival opens the talk.
  const int r = PlatformServices::randomBelow(20);
  walkX = npc->x < p.x ? npc->x + r + 20 : npc->x - r - 20;
  walkY = p.y;
  walkThenFire(p, walkX, walkY);
  return false;
}

bool GameScreen::decideFireAtCharacter(const std::shared_ptr<Char>& character,
                                       const std::shared_ptr<Skill>& skill, int templateId) {
  Char& p = Char::player();
  State& s = state();
  int walkX = 0;
  int walkY = 0;
  if (CaptchaCompanion::state().letterChallenge) return false;
  p.direction = facingTowards(p, character->x);
  const int64_t dx = distance(p.x, character->x);
  const int64_t dy = distance(p.y, character->y);
  // Kind 2 passes even for a character the player cannot attack; any other skill needs a valid
  // target, or the code falls through to the character's actions.
  if (Char::canTarget(character.get()) || isKind(skill, 2)) {
    if (!skill || !isSkillUsable()) return false;
    p.direction = facingTowards(p, character->x);
    p.vx = 0;
    if (skill->rangeX >= dx && skill->rangeY >= dy) {
      if (templateId == 20) return true;
      // The limit is 60 here against 100 for monsters, so a rangeX of 80 keeps 60 from a character
      // but 20 from a monster.
      const int g = preferredDistance(p, *skill, dx, 60);
      return keepPreferredDistance(p, character->x, dx, g, 0);
    }
    const int reach = skill->rangeX - 20;
    walkX = skill->rangeX < dx ? (character->x < p.x ? character->x + reach : character->x - reach)
                               : character->x;
    walkY = character->y;
  } else if (dx <= 59 && dy <= 39) {
    // The actions are built before the tests below, so they are there even where the panel with
    // the character's menu is not opened.
    buildCharacterActions(character);
    const int mapId = TileMap::state().mapId;
    if (canvasView::touchScreen() || character->charId < 0 || TileMap::isMenuFreeMap(mapId) ||
        s.invitationBox) {
      return false;
    }
    Panel& panel = Panel::main();
    panel.showCharacterMenu(character);
    panel.show();
    Requests::instance().requestCharacterInfo(character->charId);
    Requests::instance().requestPlayerView(character->charId);
    return false;
  } else {
    // Stops 20 to 39 away at the character's height, within the 59 by 39 of the branch above, so
    // the fire on arrival reaches the actions.
    const int r = PlatformServices::randomBelow(20);
    walkX = character->x < p.x ? character->x + r + 20 : character->x - r - 20;
    walkY = character->y;
  }
  walkThenFire(p, walkX, walkY);
  return false;
}

void GameScreen::selectSkill(const std::shared_ptr<Skill>& skill, bool fireNow) {
  Char& p = Char::player();
  State& s = state();
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // Tasks 0 and 1 keep skills locked; without a task record they are open.
  if (skillLocked(p) || isPlayerDisabled() || (task && task->taskId < 2)) return;
  p.currentSkill = skill;
  // Choosing a skill other than the last used one only switches to it and tells the server;
  // choosing it again acts. The first choice of all has no predecessor and acts at once.
  const bool switched = s.lastUsedSkill && s.lastUsedSkill != skill;
  if (switched) {
    if (skill) Requests::instance().selectSkill(templateIdOf(skill), p.name);
  } else if (isKind(skill, 4)) {
    p.sendSkillTowardsTarget(templateIdOf(skill));
  } else if (isKind(skill, 3)) {
    useKind3Skill(skill);
    s.lastUsedSkill = skill;
    return;
  } else {
    s.selectedSlot = -1;
    if (!skill) return;
    if (skill != s.lastUsedSkill) Requests::instance().selectSkill(templateIdOf(skill), p.name);
    // Kind 2 stops here without a focused character and is not yet recorded as the last used
    // skill.
    if (!p.targetChar.lock() && isKind(skill, 2)) return;
    if (hasAttackableFocus(p)) {
      fire(fireNow);
      s.skipStandInputOnce = true;
    }
    s.lastUsedSkill = skill;
    return;
  }
  s.lastUsedSkill = skill;
  s.selectedSlot = -1;
  World::instance().fight.autoFireTicks = 0;
}

void GameScreen::approachFocusedItem() {
  Char& p = Char::player();
  const std::shared_ptr<MapItem> item = p.targetItem.lock();
  if (!item) return;
  p.direction = facingTowards(p, item->x);
  // Within 40 sideways and 39 in height the item is picked up; beyond either limit the player
  // walks to it, and the fire on arrival leads back here.
  if (distance(p.x, item->x) > 40 || distance(p.y, item->y) > 39) {
    walkThenFire(p, item->x, item->y);
    return;
  }
  clearKeys();
  if (item->itemTemplate && item->itemTemplate->id == kPickupQuestionTemplate) {
    askPickupConfirmation();
  } else {
    Requests::instance().pickItem(item->mapItemId);
  }
}

void GameScreen::askPickupConfirmation() {
  Char& p = Char::player();
  const std::shared_ptr<MapItem> item = p.targetItem.lock();
  if (!item) return;
  // The speaker stands off the map; it carries the item it asks about, so that "Có" picks up
  // that very item.
  auto speaker = std::make_shared<Npc>(-1, 0, -100, 100, kPickupQuestionTemplate, playerAvatar(2));
  speaker->confirmAction = item->mapItemId;
  state().pickupSpeaker = speaker;
  const TextTable& texts = TextTable::instance();
  showNpcMenu({texts.yesLabel, texts.noLabel}, speaker);
  TalkBox::openWithIcon(texts.confirmPickItem, TalkBox::kConversationDelay, speaker, 5820);
}

void GameScreen::fire(bool skipWaypoint) {
  Char& p = Char::player();
  State& s = state();
  ++s.attackCount;
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // At the first step of tasks 0 to 5, fire does not use waypoints, so the player stays on the
  // map.
  const bool taskHoldsOnMap = task && task->stepIndex == 0 && task->taskId <= 5;
  if (!skipWaypoint && !(monster && monster->templateId != 0) && !taskHoldsOnMap) {
    // A waypoint to enter is preferred to one that changes the map. A focused monster whose
    // template is not 0 keeps fire for the fight and skips this search.
    std::shared_ptr<MapWaypoint> waypoint = p.enterWaypointHere();
    if (!waypoint) waypoint = p.mapChangeWaypointHere();
    const std::shared_ptr<PopupBox> label = waypoint ? waypoint->label.lock() : nullptr;
    if (label && label->command) {
      // The local copy keeps the command alive while it runs, even if its action clears the
      // pop-ups or replaces the label's command.
      const UiCommandPtr command = label->command;
      command->performAction();
      return;
    }
  }
  if ((TileMap::isFocusedNpcWalkMap(TileMap::state().mapId) && p.targetNpc.lock()) ||
      p.status == Char::kDead)
    return;
  p.vx = 0;
  p.vy = 0;
  // Kind 3 with an attackable focus bypasses decideFire, so there is no walk or change of
  // distance.
  if (isKind(p.currentSkill, 3) && hasAttackableFocus(p)) {
    if (isSkillUsable()) {
      World::instance().fight.autoFireTicks = 0;
      startSkillAnimation(p);
    }
  } else if (decideFire()) {
    // The charged skills go through useChargeSkill instead of the plain animation; if the skill
    // cannot be used, a charge already begun is ended.
    if (chargedSkillSelected(p) && hasAttackableFocus(p)) {
      if (isSkillUsable()) {
        p.useChargeSkill();
      } else {
        p.endCharge();
      }
    } else {
      startSkillAnimation(p);
      if (TileMap::hasFlags(p.x, p.y, kGroundFlag)) p.hoverTicks = 20;
    }
  }
  // Kind 2 must not repeat by itself, so its ticks are cleared whatever was decided above.
  if (isKind(p.currentSkill, 2)) World::instance().fight.autoFireTicks = 0;
}

void GameScreen::focusAndAct(const std::shared_ptr<Targetable>& o, bool warnOutsideKillList) {
  if (!o) return;
  Char& p = Char::player();
  State& s = state();
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  // This only warns; the attack still goes on.
  if (warnOutsideKillList && monster && o == monster &&
      AutomationHooks::get().slaughterRejects(monster->templateId)) {
    addInfoLine("Quái đang đánh không có trong danh sách tàn sát");
  }
  const std::shared_ptr<Npc> npc = p.targetNpc.lock();
  // During the letter challenge only the focused non-player character can be acted on.
  if ((CaptchaCompanion::state().letterChallenge && o != npc) || isBlockedAbove(o.get())) return;
  showFocusMark(o.get(), false);
  p.currentMove.reset();
  p.vy = 0;
  p.vx = 0;
  o->onTargeted();
  // The ticks are set before firing because fire may clear them, for instance when KI is short;
  // set afterwards, they would undo that stop. Passing true keeps a tap on a target from
  // triggering a waypoint.
  World::instance().fight.autoFireTicks = 10;
  fire(true);
  s.tapX = o->getX();
  s.tapY = o->getY();
  s.tapPending = true;
}

void GameScreen::showFocusMark(const Targetable* o, bool anyObject) {
  State& s = state();
  if (!o || s.focusMarkCooldown >= 1) return;
  // The cooldown starts even if the object turns out to deserve no mark below.
  s.focusMarkCooldown = 10;
  const Char& p = Char::player();
  const int64_t d = distance(p.x, o->getX());
  // The size grows with distance, limits included: 80 gives 1, 81 gives 2, 400 gives 3 and 401
  // gives 4.
  const int size = d <= 80 ? 1 : d <= 200 ? 2 : d <= 400 ? 3 : 4;
  const std::shared_ptr<Char> character = p.targetChar.lock();
  int kind = 136;
  // Objects the player may attack get 135, other focused ones 136, and an object that is not
  // focused gets none. With anyObject the focus is not looked at and the mark is 136.
  if (!anyObject) {
    const bool isMonster = o == p.targetMonster.lock().get();
    const bool isCharacter = character && o == character.get();
    if (isMonster || (isCharacter && Char::canTarget(character.get()))) {
      kind = 135;
    } else if (!(isCharacter || o == p.targetNpc.lock().get() || o == p.targetItem.lock().get())) {
      return;
    }
  }
  AnimatedEffect::playAt(kind, o->getX(), o->getY(), size);
}

void GameScreen::useKind3Skill(const std::shared_ptr<Skill>& skill) {
  Char& p = Char::player();
  const int mapId = TileMap::state().mapId;
  if (TileMap::isFightModeMap(mapId) && p.pkType == 0) return;
  if (!isSkillUsable()) return;
  State& s = state();
  s.selectedSlot = -1;
  if (!skill) return;
  Requests::instance().selectSkill(templateIdOf(skill), p.name);
  resetForShow();
  // The skill has to be current before startSkillAnimation, which reads it from the player.
  p.currentSkill = skill;
  World::instance().fight.autoFireTicks = 0;
  startSkillAnimation(p);
}

void GameScreen::useChosenSkill(const std::shared_ptr<Skill>& skill) {
  Char& p = Char::player();
  const int mapId = TileMap::state().mapId;
  if (TileMap::isFightModeMap(mapId) && p.pkType == 0) return;
  if (isKind(p.currentSkill, 3)) {
    useKind3Skill(skill);
    return;
  }
  state().selectedSlot = -1;
  if (!skill) return;
  Requests::instance().selectSkill(templateIdOf(skill), p.name);
  resetForShow();
  // fire reads the current skill, so it is set first.
  p.currentSkill = skill;
  fire(true);
}

void GameScreen::sortSkills() {
  std::vector<std::shared_ptr<Skill>>& skills = Char::player().skills;
  // Sorts in place by rising template id. Writing i + 1 < size() instead of i < size() - 1 matters
  // for an empty list, where the unsigned subtraction would wrap round.
  for (std::size_t i = 0; i + 1 < skills.size(); ++i) {
    for (std::size_t k = i + 1; k < skills.size(); ++k) {
      if (templateIdOf(skills[k]) < templateIdOf(skills[i])) std::swap(skills[i], skills[k]);
    }
  }
}

void GameScreen::useBean() {
  Char& p = Char::player();
  State& s = state();
  if (isHeld(p)) return;
  const int64_t t = now();
  // At least 10000 milliseconds lie between two beans. The time is stored only after a bean was
  // used, so finding none in the bag does not start the wait.
  if (t - s.beanUseTime <= 9999) return;
  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  const auto bean = std::find_if(bag.begin(), bag.end(), isBean);
  if (bean == bag.end()) {
    addInfoLine(TextTable::instance().outOfBeans);
    return;
  }
  Requests::instance().useItem(0, 1, 255, (*bean)->templateId(), p.status);
  const std::shared_ptr<Char> self = Char::playerPtr();
  AnimatedEffect::playOnCharacter(11, self, 5);
  AnimatedEffect::playOnCharacter(104, self, 4);
  s.beanUseTime = t;
  GameSound::instance().playEatBean();
}

// One step of the automatic fight: check that the player can act, see to beans, settle on a
// monster, then choose a skill and strike.
void GameScreen::autoFightStep() {
  Char& p = Char::player();
  State& s = state();
  if (!World::instance().autoFunctionAllowed || s.autoFightSuspended) return;
  if (p.status == Char::kDead || p.status == Char::kDying || p.stunned || p.isRecovering ||
      p.chargingInPlace || p.chargingAloft || chargedSkillSelected(p)) {
    return;
  }
  const auto alive = [](const std::shared_ptr<Monster>& m) { return m && m->status > 1; };
  if (std::none_of(World::instance().monsters.begin(), World::instance().monsters.end(), alive))
    return;

  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  if (std::none_of(bag.begin(), bag.end(), isBean)) {
    const Canvas* canvas = Canvas::instanceOrNull();
    // Without beans the request goes out on every 150th frame, not on each step.
    if (canvas && canvas->frameCount % 150 == 0) Requests::instance().requestBeans();
  }
  // Exactly a fifth counts as low: with a maximum of 1000, 200 triggers a bean and 201 does not.
  // useBean's own wait limits the repeated calls.
  if (p.hp <= int32::scaleSaturated64(p.maxHp, 20, 100) ||
      p.currentKi <= int32::scaleSaturated64(p.maxKi, 20, 100)) {
    useBean();
  }

  std::shared_ptr<Monster> focused = p.targetMonster.lock();
  if (!focused || focused->isPet) {
    const auto first =
        std::find_if(World::instance().monsters.begin(), World::instance().monsters.end(),
                     [&](const auto& m) { return alive(m) && m->hp > 0 && !m->isPet; });
    if (first != World::instance().monsters.end()) {
      focused = *first;
      // The player is placed right on the first living monster of the list that is not a pet, and
      // the server is told at once.
      p.x = focused->x;
      p.y = focused->y;
      p.targetMonster = focused;
      Char::player().sendCharMove();
    } else {
      focused = nullptr;
    }
  } else if (focused->hp < 1 || focused->status == 0 || focused->status == 1) {
    // A dead monster is only let go here; the next step finds a new one.
    p.targetMonster.reset();
    focused = nullptr;
  }
  if (!focused || p.skillAnimationRunning()) return;

  const SkillSlots& slots = canvasView::touchScreen() ? s.screenSkillSlots : s.keySkillSlots;
  const int64_t t = now();
  std::shared_ptr<Skill> chosen;
  for (const std::weak_ptr<Skill>& slot : slots) {
    const std::shared_ptr<Skill> skill = slot.lock();
    const auto tmpl = templateOf(skill);
    if (!tmpl || t - skill->lastUse < skill->cooldown) continue;
    const int id = tmpl->templateId;
    if (id == 7 || id == 10 || id == 11 || id == 14 || id == 23) continue;
    if (canvasView::touchScreen() && tmpl->isKind4()) continue;
    // Cost kind 2 asks for just 1 KI, kind 1 for a percentage of the maximum, any other for the
    // plain cost.
    const int64_t cost = tmpl->kiCostKind == 2 ? 1
                         : tmpl->kiCostKind == 1
                             ? int32::scaleSaturated64(p.maxKi, skill->kiCost, 100)
                             : skill->kiCost;
    if (p.currentKi < cost) continue;
    // The longest cooldown wins and a tie keeps the earlier slot: of 500, 3000 and 3000 the second
    // is chosen.
    if (!chosen || skill->cooldown > chosen->cooldown) chosen = skill;
  }
  if (!chosen) return;
  // If the skill differs from the last used one, this call only switches, and focusAndAct brings
  // the strike.
  selectSkill(chosen, true);
  focusAndAct(p.targetMonster.lock());
}

bool GameScreen::isPlayerDisabled() {
  const Char& p = Char::player();
  return isHeld(p) || p.paralysed || p.freezeHit || p.chargingInPlace || p.chargingAloft ||
         p.castActive || state().powerWaveActive;
}

void GameScreen::buildCharacterActions(const std::shared_ptr<Char>& character) {
  World::instance().fight.autoFireTicks = 0;
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->clearKeyDownStates();
  const Char& p = Char::player();
  ObjectList<UiCommandPtr>& list = Panel::main().commandList;
  // The list is filled only when empty, so entries of an earlier character stay until something
  // else clears them.
  if (!character || character->charId < 0 || p.charId < 0 || list.count() != 0) return;
  const TextTable& texts = TextTable::instance();
  ActionListener* listener = &state().actions;
  const std::weak_ptr<Char> who = character;
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // Without a task the index is -1, which hides the entries tied to a task. Friend and trade come
  // with task 2, challenge and practice with task 14.
  const int taskIndex = task ? task->taskId : -1;
  if (taskIndex > 1) {
    list.add(std::make_shared<UiCommand>(texts.addFriend, listener, kAddFriend, who));
    list.add(std::make_shared<UiCommand>(texts.tradeLabel, listener, kOfferTrade, who));
  }
  const auto& actions = texts.playerActionNames;
  if (p.clan && p.roleInClan <= 1 && character->clanId == -1) {
    list.add(std::make_shared<UiCommand>(actions.at(4), listener, kInviteToClan));
  }
  if (character->status != Char::kDead && character->status != Char::kDying && taskIndex > 13) {
    list.add(std::make_shared<UiCommand>(actions.at(0), listener, kChallenge));
  }
  if (p.clanId == character->clanId && character->status != Char::kDead && taskIndex > 13) {
    list.add(std::make_shared<UiCommand>(actions.at(1), listener, kPractice));
  }
  if (!p.charClass) return;
  for (const std::shared_ptr<SkillTemplate>& tmpl : p.charClass->skills) {
    if (!tmpl || !tmpl->isKind2()) continue;
    // Only skills of kind 2 from the player's class that he has learnt to level 1 or higher are
    // offered for use on the character.
    const std::shared_ptr<Skill> learnt = p.findSkill(tmpl->templateId);
    if (learnt && learnt->level > 0) {
      list.add(std::make_shared<UiCommand>(tmpl->name, listener, kSkillOnCharacter, learnt));
    }
  }
}

}  // namespace game
