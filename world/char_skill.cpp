// The character's skill operations: the animation of a use and its playback, the player's
// checks and costs, the charges, who a skill may aim at and what it leaves on its targets.
#include "world/char.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "core/int32.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_anim.h"
#include "world/effects/effect_hit.h"
#include "world/effects/effect_list.h"
#include "world/effects/skill_effect.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/skill_orb.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

// An entry of the game screen's skill animations, or none for an id outside the table.
std::shared_ptr<const SkillAnimation> skillAnimation(int id) {
  const auto& table = GameData::state().skillPaints;
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(id)];
}

// A 1-based effect template id of the game screen's table, or 0 for one outside it.
int effectTemplateId(int id) {
  const std::size_t size = GameData::state().effectTemplates.size();
  return id >= 1 && static_cast<std::size_t>(id) <= size ? id : 0;
}

bool hasGround(int px, int py) { return TileMap::hasFlags(px, py, TileMap::TILE_GROUND); }

// The first of the focused monster and the focused character.
std::shared_ptr<Targetable> aimOf(const Char& c) {
  if (auto m = c.targetMonster.lock()) return m;
  return c.targetChar.lock();
}

// With lastUse 1000 and cooldown 500 the skill is still cooling at 1499 and ready at 1500.
bool coolingDown(const Skill& skill, int64_t now) { return now - skill.lastUse < skill.cooldown; }

void notice(int code) { Requests::instance().skillChargeEvent(code); }

// A use's KI by the template's cost kind (a percentage of the maximum, down to 1, or the cost
// itself) and one point of stamina; the caller raises KI back to 0.
void spendKi(Char& c, const Skill& skill) {
  const std::shared_ptr<SkillTemplate> tmpl = skill.templ();
  const int costKind = tmpl ? tmpl->kiCostKind : 0;
  if (costKind == 2) {
    c.currentKi = 1;
  } else if (costKind == 1) {
    // For a maximum of 2000 and a cost of 5 this takes 100.
    c.currentKi =
        int32::subSaturated64(c.currentKi, int32::scaleSaturated64(c.maxKi, skill.kiCost, 100));
  } else {
    c.currentKi = int32::subSaturated64(c.currentKi, skill.kiCost);
  }
  c.stamina -= 1;
}

// The body frames of the cast pose by kind (1 to 4) and variant (strong first).
struct CastFrames {
  std::vector<int8_t> a, b, c;
};
// Rows are indexed by kind minus 1, then 0 for strong and 1 for the other. The table is built on
// first use, and startCast copies the lists out.
const std::array<std::array<CastFrames, 2>, 4>& castFrameTable() {
  static const std::array<std::array<CastFrames, 2>, 4> table{{
      {{{{31, 31, 31, 31, 31, 31, 30}, {31}, {12}}, {{20, 20, 20, 20, 20, 20, 19}, {20}, {0}}}},
      {{{{31}, {26, 26, 26, 27, 27, 27}, {12}}, {{20}, {13, 13, 13, 14, 14, 14}, {0}}}},
      {{{{23, 23, 23, 7, 7, 7, 12, 12, 12, 12}, {31}, {12}},
        {{24, 24, 24, 17, 17, 17, 18, 18, 18}, {20}, {0}}}},
      {{{{7, 7, 7, 12, 12, 12, 12}, {12}, {12}}, {{17, 17, 17, 18, 18, 18}, {18}, {0}}}},
  }};
  return table;
}

// The effect template a skill animation leaves on its targets; an id outside the game data's
// table leaves one that shows nothing.
SmallAnimation hitAnimation(const SkillAnimation& animation) {
  const std::vector<SmallAnimation>& table = GameData::state().effectTemplates;
  const int index = animation.effectKind - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
  return table[static_cast<std::size_t>(index)];
}

std::shared_ptr<EffectHit> hitOn(const SmallAnimation& animation,
                                 const std::shared_ptr<Monster>& monster,
                                 const std::shared_ptr<Char>& character) {
  auto hit = std::make_shared<EffectHit>();
  hit->animation = animation;
  hit->monster = monster;
  hit->character = character;
  return hit;
}

}  // namespace

// Whether the player may aim the current skill at the target. It takes a skill that is not kind 2,
// then an open fight, a duel or opposing teams, and a target neither dying nor dead. The answer is
// the player's even when another character's code asks.
bool Char::canTarget(const Char* target) {
  if (!target) return false;
  const Char& p = player();
  const Char& a = *target;
  const std::shared_ptr<SkillTemplate> kind = p.currentSkill ? p.currentSkill->templ() : nullptr;
  if (!p.currentSkill || (kind && kind->isKind2())) return false;
  const bool openFight = (p.pkType == 3 && a.pkType == 3) || p.pkType == 5 || a.pkType == 5 ||
                         (p.pkType == 1 && a.pkType == 1);
  if (!openFight) {
    // On these maps only the duelPartnerId2 pairings lose effect; a shared pkType 4, duelPartnerId
    // and the team flags still count.
    const bool spared = TileMap::isDuelFreeMap(TileMap::state().mapId);
    const bool duel = (p.pkType == 4 && a.pkType == 4) ||
                      (p.duelPartnerId >= 0 && p.duelPartnerId == a.charId) ||
                      (!spared && p.duelPartnerId2 >= 0 && p.duelPartnerId2 == a.charId) ||
                      (!spared && a.duelPartnerId2 >= 0 && a.duelPartnerId2 == p.charId);
    const bool teams = (p.teamFlag == 8 && a.teamFlag != 0) ||
                       (a.teamFlag == 8 && p.teamFlag != 0) ||
                       (p.teamFlag != 0 && a.teamFlag != 0 && p.teamFlag != a.teamFlag);
    if (!duel && !teams) return false;
  }
  return a.status != kDying && a.status != kDead;
}

bool Char::isSelfSkill() const {
  const std::shared_ptr<SkillTemplate> kind = currentSkill ? currentSkill->templ() : nullptr;
  return kind && kind->isKind2();
}

// Turns the current targets into skillTargets, each with the animation to show. For another
// character it uses up the targets the server named; for the player it takes the focused target
// and also sends the attack.
void Char::applySkillHits() {
  // A pending projectile's own animation is used first, because stopSkillPaint may have cleared
  // skillPaint by the time the hit is applied.
  const std::shared_ptr<const SkillAnimation> frames =
      pendingSkill ? pendingSkill->skillPaint : skillPaint;
  if (!frames) return;
  const SmallAnimation animation = hitAnimation(*frames);
  std::vector<std::shared_ptr<EffectHit>> hits;
  if (!isPlayer) {
    // Another character's skill hits the targets the server named, monsters first.
    if (!targetMonsters.empty()) {
      for (const std::weak_ptr<Monster>& m : targetMonsters) {
        if (auto monster = m.lock()) hits.push_back(hitOn(animation, monster, nullptr));
      }
      // Cleared so that a later call does not hit the same monsters again; named characters, if
      // there are some, wait for that call.
      targetMonsters.clear();
    } else if (!targetChars.empty()) {
      for (const std::weak_ptr<Char>& c : targetChars) {
        if (auto character = c.lock()) hits.push_back(hitOn(animation, nullptr, character));
      }
      targetChars.clear();
    } else {
      return;
    }
    skillTargets = std::move(hits);
    return;
  }
  const std::shared_ptr<Monster> monster = targetMonster.lock();
  const std::shared_ptr<Char> character = targetChar.lock();
  const std::shared_ptr<SkillTemplate> kind = currentSkill ? currentSkill->templ() : nullptr;
  const bool kind3 = kind && kind->isKind3();
  std::vector<std::optional<AttackMonster>> monsters;
  std::vector<std::optional<int32_t>> characters;
  if (character) {
    hits.push_back(hitOn(animation, nullptr, character));
    characters.emplace_back(character->charId);
  } else if (monster) {
    // A kind-3 skill's hit is shown on no monster.
    hits.push_back(hitOn(animation, kind3 ? nullptr : monster, nullptr));
    monsters.emplace_back(AttackMonster{monster->id, monster->isPet});
  }
  skillTargets = std::move(hits);
  const int aimKind = monster ? 1 : character ? 2 : 0;
  // With nobody to hit, a charge still in progress is ended so that the player can move again.
  if (monsters.empty() && characters.empty()) endCharge();
  // useSkill clears targetListSent, so one use sends at most one attack from here however often
  // this runs. Kind-3 skills send none here.
  if (!kind3 && !targetListSent) {
    Requests::instance().sendAttack(monsters, characters, aimKind, direction);
    targetListSent = true;
  }
}

// Undoes what startCharge set, including the movement block, though a dying or dead player stays
// blocked. Clearing chargeReleased is also what lets startCharge begin again.
void Char::endCharge() {
  chargingInPlace = false;
  aloftReleased = false;
  chargingAloft = false;
  chargeReleased = false;
  if (isPlayer && status != kDying && status != kDead) moveBlocked = false;
  World::instance().fight.autoFireTicks = 0;
}

// The number of draws startSkillPaint picks from: 4 plus the place of k in its group, so 16 in the
// group 14 to 20 gives 6. The lone 164 gives 140, and 0 means the animation has no variants.
int Char::variantDraws(int k) {
  if (k >= 0 && k <= 6) return k + 4;
  if (k >= 14 && k <= 20) return k - 10;
  if ((k >= 28 && k <= 34) || k == 164) return k - 24;
  if (k >= 63 && k <= 69) return k - 59;
  if (k >= 107 && k <= 109) return k - 103;
  return 0;
}

// Maps a draw to an animation counted from the group's first number, at most six past it. Draws 0
// and 1 both give the first, so with k 16 a draw of 1 gives 14 and a draw of 4 gives 17.
int Char::variantOf(int k, int draw, bool monkeyForm) {
  const bool monkeyRange = (k >= 28 && k <= 34) || k == 164;
  if (monkeyRange && monkeyForm) return 105;
  const int c = std::max(0, draw - 1);
  if (k >= 0 && k <= 6) return std::min(c, 6);
  if (k >= 14 && k <= 20) return 14 + std::min(c, 6);
  if (monkeyRange) return 28 + std::min(c, 6);
  if (k >= 63 && k <= 69) return 63 + std::min(c, 6);
  if (k >= 107 && k <= 109) return 107 + std::min(c, 6);
  return k;
}

// Starts playback from the first frame. skillPaintAlt keeps the animation asked for and marks that
// one is playing, while skillPaint holds the one shown, perhaps a variant. A null animation leaves
// both empty, so skillPaintStep does nothing.
void Char::startSkillPaint(const std::shared_ptr<const SkillAnimation>& a, bool airborne) {
  skillPaintAlt = a;
  std::shared_ptr<const SkillAnimation> played = a;
  if (a) {
    const int k = a->animId;
    const bool monkey = transform == 1 && ((k >= 28 && k <= 34) || k == 164);
    const int draws = monkey ? 0 : variantDraws(k);
    const int draw = draws > 0 ? PlatformServices::randomBelow(draws) : 0;
    const int v = variantOf(k, draw, transform == 1);
    // A variant the game data lacks plays the animation asked for.
    if (v != k) {
      if (auto variant = skillAnimation(v)) played = variant;
    }
  }
  skillPaint = played;
  skillPaintVariant = airborne ? 1 : 0;
  skillFrame = 0;
  skillLayer1 = skillLayer2 = skillLayer3 = 0;
  skillLayer1Frame = skillLayer2Frame = skillLayer3Frame = 0;
  skillLayer1X = skillLayer2X = skillLayer3X = 0;
  skillLayer1Y = skillLayer2Y = skillLayer3Y = 0;
  vy = 0;
}

// Runs a use from checks to playback. The refusals here come before payForSkill, so a use they
// stop costs no KI and starts no cooldown; only after payment is the animation replaced and
// started. Other characters skip both the player's checks and the payment.
void Char::useSkill(const std::shared_ptr<const SkillAnimation>& asked, bool airborne) {
  std::shared_ptr<const SkillAnimation> a = asked;
  targetListSent = false;
  if (paralysed) return;
  const int templateId = templateIdOf(currentSkill);
  if (isPlayer && !playerMayUseSkill(templateId)) return;
  if (TileMap::isNoSkillMap()) return;
  if (isPlayer && !payForSkill(templateId)) return;
  if (a) replaceSkillAnimation(a);
  startSkillPaint(a, airborne);
}

bool Char::playerMayUseSkill(int templateId) {
  // Template 9 needs more than a tenth of the hit points: with a maximum of 1000, 100 is refused
  // and 101 passes.
  if (templateId == 9 && hp <= maxHp / 10) return false;
  const std::shared_ptr<Monster> monster = targetMonster.lock();
  const std::shared_ptr<Char> character = targetChar.lock();
  // A missing or dying target ends the charge but does not by itself refuse the use.
  if ((monster && monster->status <= 1) || (!monster && !character) ||
      (character && (character->status == kDying || character->status == kDead))) {
    endCharge();
  }
  // Template 23 needs both sides free: it is refused while the target or the user is already held.
  if (templateId == 23 && ((character && character->bound != 0) ||
                           (monster && monster->holdSkillId != 0) || bound != 0)) {
    return false;
  }
  if (hypnotized || stunned || pendingSkill) return false;
  return true;
}

// Charges the player for a use and tells useSkill whether an animation should follow. A false from
// the cooldown test costs nothing, but a false from startSkillTemplate comes after the KI and
// stamina are spent and the cooldown has started.
bool Char::payForSkill(int templateId) {
  if (isSelfSkill() && !targetChar.lock()) return false;
  if (!currentSkill) return false;
  const int64_t now = PlatformServices::nowMillis();
  if (coolingDown(*currentSkill, now)) {
    currentSkill->blinking = true;
    return false;
  }
  currentSkill->lastUse = now;
  spendKi(*this, *currentSkill);
  World::instance().events().holdHpMpBars();
  if (currentKi < 0) currentKi = 0;
  return startSkillTemplate(templateId, now);
}

// Announces the use by sound, by a code to the server, or both, depending on the template. True
// lets the normal animation play; false holds it back, as for the templates that start channelling
// instead.
bool Char::startSkillTemplate(int templateId, int64_t now) {
  GameSound& sound = GameSound::instance();
  switch (templateId) {
    case 7:
      sound.playRevive();
      break;
    case 6:
      notice(0);
      World::instance().fight.whiteOutOwn = true;
      sound.playVexa();
      break;
    case 8:
      // The same skill switches recovery on and off; each switch sends its own code, 1 for on and
      // 3 for off, and skillTickTime is stamped only when it starts.
      if (isRecovering) {
        notice(3);
        isRecovering = false;
        sound.playRecover();
      } else {
        sound.playRecover();
        notice(1);
        isRecovering = true;
        skillTickTime = now;
      }
      break;
    case 14:
      sound.playGong();
      notice(7);
      startCharge(true);
      break;
    case 13:
      if (transform != 0) {
        World::instance().fight.autoFireTicks = 0;
      } else if (!chargeReleased) {
        sound.playGong();
        notice(6);
        chargeTick = 0;
        channelling = true;
      }
      return false;
    case 12:
      notice(8);
      break;
    case 21:
      notice(10);
      return false;
    case 19:
      notice(9);
      return false;
    case 27:
    case 28:
    case 29:
    case 30:
      // The second tab's client lets templates 29 and 30 play like any other.
      if (templateId >= 29 && Tab::current().isSecond()) break;
      sound.playGong();
      notice(6);
      chargeTick = 0;
      channelling = true;
      return false;
    default:
      break;
  }
  return true;
}

// Swaps the caller's animation in place and applies the side effects tied to the number asked for.
// Those happen even when the replacement is absent from the table, in which case the animation
// stays as it was. It must not be given null, since the number is read through the pointer.
void Char::replaceSkillAnimation(std::shared_ptr<const SkillAnimation>& a) {
  const int id = a->animId;
  if ((transform == 1 && id >= 35 && id <= 41) || id == 165) {
    if (auto r = skillAnimation(106)) a = r;
  } else if (id >= 128 && id <= 134) {
    // So 128 to 134 play as 63 to 69, and 107 to 113 in the last branch map to the same seven.
    if (auto r = skillAnimation(id - 65)) a = r;
    // Skills that strike at the target's place put the character there; the monster wins.
    if (auto character = targetChar.lock()) {
      x = character->x;
      y = character->y;
      currentMove.reset();
    }
    if (auto monster = targetMonster.lock()) {
      x = monster->getX();
      y = monster->getY();
      currentMove.reset();
    }
    EffectAnim::placeAt(60, x, y, 1);
    // sendCharMove sends nothing while this is set, so the jump to the target is not reported as a
    // move.
    moveReportsHeld = true;
  } else if (id >= 107 && id <= 113) {
    if (auto r = skillAnimation(id - 44)) a = r;
    EffectList::add(std::make_shared<Effect>(23, x, y + bodyHeight / 2, 3, 2, 1));
  }
}

// The player's status is left alone; other characters fall back to standing or waiting by the
// ground under them. Clearing skillPaintAlt is what makes skillPaintStep idle.
void Char::stopSkillPaint() {
  if (!isPlayer) {
    destY = 0;
    status = hasGround(x, y) ? kStand : kWait;
  }
  skillFrame = 0;
  skillPaintAlt = nullptr;
  skillPaint = nullptr;
  skillLayer1 = skillLayer2 = skillLayer3 = 0;
  skillLayer1Frame = skillLayer2Frame = skillLayer3Frame = 0;
}

// One step of the playback: ends it when the frames have run out, starts the frame's layers and
// projectile, and applies the hits on the last frame. It reads skillFrame but does not advance it.
void Char::skillPaintStep() {
  if (status == kDying || status == kDead || !skillPaintAlt) return;
  const std::shared_ptr<Char> character = targetChar.lock();
  const std::shared_ptr<Monster> monster = targetMonster.lock();
  if ((character && canTarget(character.get()) && character->status == kDead) ||
      (monster && monster->status == 0)) {
    stopSkillPaint();
    targetMonster.reset();
    targetChar.reset();
    skillTargets.clear();
    currentMove.reset();
    arrow = nullptr;
    if (!hasGround(x, y)) hoverTicks = 5;
    return;
  }
  const std::vector<SkillFrame>* frames = currentSkillFrames();
  // An arrow still in flight keeps a finished animation open; the range test below then ends the
  // step early instead.
  if (!arrow && frames && skillFrame >= static_cast<int>(frames->size())) {
    stopSkillPaint();
    arrow = nullptr;
    if (!hasGround(x, y)) hoverTicks = 5;
    return;
  }
  if (!frames || skillFrame < 0 || skillFrame >= static_cast<int>(frames->size())) return;
  const SkillFrame& f = (*frames)[static_cast<std::size_t>(skillFrame)];
  const std::array<int32_t*, 3> layers{&skillLayer1, &skillLayer2, &skillLayer3};
  const std::array<int32_t*, 3> layerFrames{&skillLayer1Frame, &skillLayer2Frame,
                                            &skillLayer3Frame};
  const std::array<int32_t*, 3> layerXs{&skillLayer1X, &skillLayer2X, &skillLayer3X};
  const std::array<int32_t*, 3> layerYs{&skillLayer1Y, &skillLayer2Y, &skillLayer3Y};
  for (std::size_t i = 0; i < 3; ++i) {
    // Effect 0 leaves a layer running as it is; another id restarts that layer at frame 0 with no
    // offset.
    if (f.layers[i].effectId == 0) continue;
    *layers[i] = effectTemplateId(f.layers[i].effectId);
    *layerFrames[i] = *layerXs[i] = *layerYs[i] = 0;
  }
  const int p = f.projectileId;
  // 100 and up launch a dart of kind p - 100, so 103 is kind 3; 1 to 99 launch an orb, 1 being the
  // first template; 0 launches nothing.
  if (p >= 100) {
    if (const std::shared_ptr<Targetable> aim = aimOf(*this)) {
      const int64_t dx = std::abs(int64_t{aim->getX()} - x);
      int lift = 0;
      // The launch point shifts only for a target that is steep enough: at 100 pixels across, 25
      // up or down shifts it by 3 and 24 does not. The 64-bit difference keeps far-apart positions
      // from overflowing.
      if (std::abs(int64_t{aim->getY()} - y) * 4 >= dx) {
        lift = aim->getY() < y ? -3 : 3;
        const auto* boss = dynamic_cast<const BigBoss*>(aim.get());
        if (boss && boss->secondForm) lift = -20;
      }
      pendingSkill = std::make_shared<DartProjectile>(
          std::static_pointer_cast<Char>(shared_from_this()), p - 100, skillPaint,
          x + direction * (f.projectileDx - 10), y + lift + f.projectileDy);
      GameSound& sound = GameSound::instance();
      switch (templateIdOf(currentSkill)) {
        case 1:
          sound.playTraiDatRuvo();
          break;
        case 3:
          sound.playVelaniRuvo();
          break;
        case 5:
          sound.playKorruRuvo();
          break;
        case 11:
          sound.playVelaniLazer();
          break;
        default:
          break;
      }
    } else if (chargingAloft || aloftReleased) {
      endCharge();
    }
  } else if (p >= 1) {
    const auto& orbs = GameData::state().arrowTemplates;
    // An orb kind the game data lacks launches nothing.
    if (static_cast<std::size_t>(p) <= orbs.size()) {
      auto orb =
          std::make_shared<SkillOrb>(weak_from_this(), orbs[static_cast<std::size_t>(p - 1)]);
      orb->lifeLeft = 10;
      orb->x = x + f.projectileDx;
      orb->y = y + f.projectileDy;
      arrow = std::move(orb);
    }
  }
  // Hits are applied only on the last frame. For the player, a focused character counts here only
  // when no arrow or dart is under way, while a focused monster is enough by itself.
  if (skillFrame == static_cast<int>(frames->size()) - 1) {
    const bool hits = targetMonster.lock() != nullptr ||
                      (isPlayer && character && (canTarget(character.get()) || isSelfSkill()) &&
                       !arrow && !pendingSkill) ||
                      (!isPlayer && character);
    if (hits) applySkillHits();
  }
  if (!isPlayer) {
    if (const std::shared_ptr<Targetable> aim = aimOf(*this)) {
      // Other characters keep off their target: at x 100 with the target at 105 this moves back to
      // 90. At the same x it moves right by 10 and then faces left.
      if (std::abs(int64_t{aim->getX()} - x) <= 9) x += aim->getX() > x ? -10 : 10;
      direction = aim->getX() > x ? 1 : -1;
    }
  }
}

std::shared_ptr<const SkillAnimation> Char::currentSkillAnimation() const {
  // The skill animations are numbered as the skills are.
  return currentSkill ? skillAnimation(currentSkill->skillId) : nullptr;
}

void Char::playCurrentSkill() {
  World::instance().fight.autoFireTicks = 0;
  if (!currentSkill) return;
  useSkill(currentSkillAnimation(), !hasGround(x, y));
}

bool Char::hasKind3Skill() const {
  const auto t = templateOf(currentSkill);
  return t && t->isKind3();
}

bool Char::hasKind4Skill() const {
  const auto t = templateOf(currentSkill);
  return t && t->isKind4();
}

bool Char::hasChargeSkill() const {
  const int id = templateIdOf(currentSkill);
  return !aloftReleased && (id == 10 || id == 11);
}

// A charge already running in the asked form is left alone, so repeated calls do not reset its
// ticks. The player's moves are blocked until endCharge. In place, only race 1 plays the sound and
// sends the code; aloft, the player sends it whatever the race.
void Char::startCharge(bool inPlace) {
  if (chargeReleased) return;
  World::instance().fight.autoFireTicks = 0;
  const int64_t now = PlatformServices::nowMillis();
  if (inPlace) {
    if (chargingInPlace) return;
    skillDuration = 50000;
    riseTick = 0;
    chargeTick = 0;
    skillTickTime = now;
    if (isPlayer) {
      moveBlocked = true;
      if (race == 1) notice(4);
    }
    if (race == 1) GameSound::instance().playCharge();
    chargingInPlace = true;
    return;
  }
  if (chargingAloft) return;
  if (isPlayer) {
    World::instance().fight.autoFireTicks = 0;
    moveBlocked = true;
    notice(4);
  }
  aloftReleased = false;
  chargingAloft = true;
  riseTick = 0;
  chargeTick = 0;
  skillDuration = 50000;
}

// A player under freezeHit or boardingShip, or with the skill on cooldown, starts nothing. The
// cooldown is only tested here: neither lastUse nor KI changes.
void Char::useChargeSkill() {
  if (isPlayer && (freezeHit || boardingShip)) {
    World::instance().fight.autoFireTicks = 0;
    return;
  }
  if (isPlayer && currentSkill && coolingDown(*currentSkill, PlatformServices::nowMillis())) {
    currentSkill->blinking = true;
    return;
  }
  const int id = templateIdOf(currentSkill);
  if (id == 10) startCharge(false);
  if (id == 11) startCharge(true);
}

// Sends -1, -1 when there is no aim, which includes a character with either name mark;
// paintNameLine sets those marks. A focused monster comes first.
void Char::sendSkillTowardsTarget(int skillId) {
  int aimX = -1;
  int aimY = -1;
  if (auto monster = targetMonster.lock()) {
    aimX = monster->getX();
    aimY = monster->getY();
  } else if (auto character = targetChar.lock()) {
    if (!character->nameMarkedDollar && !character->nameMarkedHash) {
      aimX = character->x;
      aimY = character->y;
    }
  }
  Requests::instance().useSkillAtPoint(skillId, direction, aimX, aimY, x, y);
}

// Begins a cast with its end time 10 seconds ahead. The player pays here, cooldown included,
// because this path does not pass through payForSkill. The given direction replaces the current
// facing.
void Char::startCast(int skillId, bool strong, int kind, int level, int dir, int delay, int extra,
                     int param) {
  castActive = true;
  castSkillId = static_cast<int16_t>(skillId);
  castStrong = strong;
  castKind = static_cast<int8_t>(kind);
  castLevel = static_cast<int8_t>(level);
  castExtra = static_cast<int8_t>(extra);
  direction = dir;
  castEndTime = PlatformServices::nowMillis() + 10000;
  castTick = 0;
  castPhase = 0;
  if (isPlayer && currentSkill) {
    currentSkill->lastUse = PlatformServices::nowMillis();
    spendKi(*this, *currentSkill);
    World::instance().events().holdKiBar();
    if (currentKi < 0) currentKi = 0;
  }
  if (skillId >= 24 && skillId <= 26) {
    // Skill 25 gives n 1 and so effects 19 and 22, both started on the caster.
    const int n = skillId - 24;
    SkillEffect::start(18 + n, 0, level, *this, nullptr, 3, delay, param, extra);
    SkillEffect::start(21 + n, 0, level, *this, nullptr, 1, delay, param, extra);
  }
  // Another kind keeps the pose frames of the previous cast.
  if (kind >= 1 && kind <= 4) {
    const CastFrames& frames = castFrameTable()[static_cast<std::size_t>(kind - 1)][strong ? 0 : 1];
    castFramesA = frames.a;
    castFramesB = frames.b;
    castFramesC = frames.c;
  }
}

// Moves a cast to the given phase and records its target and timing. Phase 1 alone starts effects.
// The pose frames, kind and strength are not touched, so they stay as startCast set them.
void Char::startCastAt(int phase, int16_t skillId, std::weak_ptr<Targetable> target, int16_t delay,
                       int16_t param, int8_t level, std::vector<std::weak_ptr<Targetable>> targets,
                       int8_t extra, int8_t param2) {
  castPhase = phase;
  castSkillId = skillId;
  castTick = 0;
  castTarget = target;
  const std::shared_ptr<Targetable> aim = target.lock();
  castLevel = level;
  castStartTime = PlatformServices::nowMillis() + delay;
  castParam = param;
  castExtra = extra;
  if (phase != 1) return;
  if (skillId == 24 || skillId == 25) {
    const int n = skillId - 24;
    const int flag = skillId == 24 ? 1 : 0;
    SkillEffect::start(18 + n, flag, level, *this, nullptr, 3, delay, param, extra);
    SkillEffect::start(24 + n, flag, level, *this, aim, 1, delay, param, extra);
  } else if (skillId == 26) {
    SkillEffect::start(20, 0, level, *this, nullptr, 3, delay, param, extra);
    // This effect is placed where the target stands now, so without a live target it is left out;
    // the one on the caster still starts.
    if (aim) {
      SkillEffect::startAt(26, extra, level, aim->getX(), aim->getY(), 1, 0, delay, targets,
                           param2);
    }
  }
}

}  // namespace game
