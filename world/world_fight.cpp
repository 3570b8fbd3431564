// The fights the server decides, as the fight handlers hand them over part by part: a
// character's skill on others and the hits, the skill events (holds, charges, skills aimed at
// a point), the sworn hostility between two characters; and the player's revival and gains.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/format.h"
#include "core/int32.h"
#include "core/text_table.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/targetable.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// Writes fight results that arrive already decided onto characters and monsters, and shows them as
// animations, sounds and flying texts; no damage is worked out here. For an attack, skillReaches
// finds the victim and turns the attacker, characterAimsAt stores the victims, and hitMayKill and
// hitLands leave the outcome on the victim. Holds and charges are kept as a length plus a start
// time taken from the caller's clock, so nothing here counts down. Sworn hostility is a partner id
// on each character, changed one side at a time. The player's gains are booked first and shown
// afterwards.
constexpr int kFirstHoldSkill = 42;
constexpr int kLastHoldSkill = 48;
constexpr int kAfterImageFrames = 10;
constexpr int kHoverTicks = 20;
constexpr int kSkillChargeOffset = 1000;
constexpr int kSkillCharge = 4;

// A pkType: hitShown draws no damage or miss text over a character that has it.
constexpr int kFightFlagNoText = 4;
// Also a pkType: powerGained books the gain but shows nothing while the player has it.
constexpr int kCalmFlag = 3;
// Written to duelPartnerId to mean that there is no partner.
constexpr int kNoDuel = -9999;
constexpr int kPetGlowPicture = 5002;
constexpr int kGainEffect = 55;
constexpr const char* kDuelStartText = " bắt đầu cừu sát bạn";

// The focus lives in four separate fields, so the other three are emptied to leave one target. A
// null c leaves the player with no target at all.
void focusOnlyCharacter(Char& player, const std::shared_ptr<Char>& c) {
  player.targetNpc.reset();
  player.targetMonster.reset();
  player.targetItem.reset();
  player.targetChar = c;
  Char::state().focusManual = true;
}

// "+" before a gain, the bare number otherwise (a loss keeps its own "-").
std::string signedAmount(int64_t amount) {
  // 250 gives "+250", 0 gives "0" and -30 gives "-30".
  return amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount);
}

// Starts 10 above the height powerGained uses, so that gold and power texts shown together do not
// begin on the same spot.
void showGoldText(const Char& player, const std::string& text) {
  World::instance().events().flyingText(text, player.x, player.y - player.bodyHeight - 10, 0, -1,
                                        FlyingTextStyle::kGold);
}

}  // namespace

// Jumps the attacker to the end of the step being walked, or of the next queued step if none is
// under way. With neither, the attacker stays put. The step itself is not removed from the move or
// the queue.
void World::attackerHalts(Char& attacker) {
  const std::optional<MoveStep> step = attacker.currentMove ? attacker.currentMove
                                       : attacker.moveQueue.empty()
                                           ? std::nullopt
                                           : std::optional<MoveStep>(attacker.moveQueue.front());
  if (!step) return;
  // Must come before x and y change, as the after-image marks the place being left.
  attacker.setAfterImage(attacker.x, attacker.y, kAfterImageFrames);
  attacker.x = step->x;
  attacker.y = step->y;
}

void World::characterUsesSkill(Char& c, const std::shared_ptr<const SkillAnimation>& animation) {
  c.useSkill(animation, c.standsInAir());
}

// Returns the victim, or null for an unknown id; in that case the attacker is not turned either.
std::shared_ptr<Char> World::skillReaches(Char& attacker, int32_t victimId) {
  const std::shared_ptr<Char> victim = characterOrPlayer(victimId);
  if (!victim) return nullptr;
  // When the player is hit while auto fire runs, a zone change is requested once. hitReported then
  // blocks further requests for as long as it stays set.
  if (victim->isPlayer && fight.autoFireTicks != 0 && autoFunctionAllowed && !hitReported) {
    Requests::instance().changeZone(-1);
    hitReported = true;
  }
  attacker.faceTowards(victim->x);
  return victim;
}

// An empty list changes nothing, so the earlier aim survives.
void World::characterAimsAt(Char& attacker, std::vector<std::weak_ptr<Char>> victims) {
  if (victims.empty()) return;
  // Copied before the list is moved away on the next line; afterwards front() could no longer be
  // relied on.
  attacker.targetChar = victims.front();
  attacker.targetChars = std::move(victims);
  attacker.targetMonster.reset();
}

// deathPending follows the latest hit, so a later hit that does not kill clears it. The input lock
// is only set here, never released; arriveInMap is one place that lifts it.
void World::hitMayKill(Char& victim, bool dying) {
  victim.deathPending = dying;
  if (dying && victim.isPlayer) Char::state().inputLocked = true;
}

// The hit is recorded on the victim in either case; takeDamage runs only when it is to be shown.
void World::hitLands(Char& victim, int64_t damage, bool critical, bool shown) {
  victim.lastHitShowAlways = false;
  victim.lastHitCritical = critical;
  victim.lastDamage = damage;
  if (shown) victim.takeDamage(damage, 0, critical, false);
}

void World::characterUsesHoldingSkill(Char& c,
                                      const std::shared_ptr<const SkillAnimation>& animation) {
  // Read once before the skill starts, so the animation and the hovering rest on the same answer.
  const bool inAir = c.standsInAir();
  c.useSkill(animation, inAir);
  if (inAir) c.hoverTicks = kHoverTicks;
}

// Both ends count: 42 and 48 hold, 41 and 49 do not.
bool World::skillHolds(int skillId) {
  return skillId >= kFirstHoldSkill && skillId <= kLastHoldSkill;
}

// False means only that the monster was not found. A skill that does not hold returns true and
// leaves the monster untouched.
bool World::holdMonster(int skillId, int index, int seconds, int64_t now) {
  if (!skillHolds(skillId)) return true;
  const std::shared_ptr<Monster> m = monster(index);
  if (!m) return false;
  m->skillHeld = true;
  m->heldSeconds = seconds;
  m->holdStartA = m->holdStartB = now;
  return true;
}

void World::holdCharacter(int skillId, int32_t charId, int seconds, int64_t now) {
  if (!skillHolds(skillId)) return;
  const std::shared_ptr<Char> c = characterOrPlayer(charId);
  // A charging character is not held.
  if (!c || c->chargingAloft || c->chargingInPlace) return;
  c->skillHeld = true;
  c->heldSeconds = seconds;
  c->holdStartA = c->holdStartB = now;
  // The player gets the notice and the mark; for others the hold's length also overwrites
  // chargeSeconds, which the player keeps for the charge of his own.
  if (c->isPlayer) {
    playerHeldNotice = true;
    c->playerHeldMark = true;
  } else {
    c->chargeSeconds = seconds;
  }
}

bool World::markCharge(int32_t charId, bool marked) {
  // Marking the player is skipped yet counts as done. Removing the mark does go through, so it can
  // still be cleared on him.
  if (marked && charId == Char::player().charId) return true;
  const std::shared_ptr<Char> c = characterOrPlayer(charId);
  if (!c) return false;
  c->chargeMarked = marked;
  return true;
}

void World::ownChargeStarts(int subCommand, int16_t seconds, int64_t now) {
  Char& player = Char::player();
  if (subCommand == kSkillCharge) {
    // For this sub-command the length arrives with 1000 added: 1003 means a charge of 3.
    player.chargeSeconds = seconds - kSkillChargeOffset;
    player.chargeStartedAt = now;
    DebugLog::logInfo("charge of " + std::to_string(player.chargeSeconds) + " started at " +
                      std::to_string(player.chargeStartedAt));
  } else {
    player.chargeSeconds = seconds;
    DebugLog::logInfo("charge of " + std::to_string(player.chargeSeconds));
    player.chargeStartedAt = now;
  }
}

// Any other sub-command just starts the charge with true. For kSkillCharge the race decides, and
// the skill and busy mark are kept as well.
void World::chargeBegins(Char& c, int subCommand, int16_t skillId) {
  if (subCommand != kSkillCharge) {
    c.startCharge(true);
    return;
  }
  // Race 0 starts with false, race 1 with true; other races start no charge here but still get the
  // two fields below.
  if (c.race == 0 || c.race == 1) c.startCharge(c.race == 1);
  c.chargeSkillPaintId = skillId;
  c.chargeBusy = true;
}

// Unlike ownChargeStarts, it stores the seconds as given, with nothing subtracted.
void World::chargeLasts(Char& c, int subCommand, int16_t seconds, int64_t now) {
  c.chargeSeconds = seconds;
  c.chargeStartedAt = now;
  if (subCommand != kSkillCharge) GameSound::instance().playCharge();
}

// Clears chargeBusy whichever sub-command began the charge, so the caller need not remember it.
void World::chargeEnds(Char& c) {
  c.endCharge();
  c.chargeBusy = false;
}

// c may be null: the sound plays even when there is nobody to animate.
void World::chargedSkillShown(Char* c, const std::shared_ptr<const SkillAnimation>& animation) {
  if (c) c->startSkillPaint(animation, false);
  GameSound::instance().playCharge();
}

// The aim point is shared between the character and the cast. skill is taken by value so that its
// target list can be moved on.
void World::skillAimedAtPoint(Char& c, int16_t skillId, AimedSkill skill) {
  c.castAim = std::make_shared<TargetPoint>(skill.aimX, skill.aimY);
  c.startCastAt(1, skillId, c.castAim, skill.delay, skill.param, skill.level,
                std::move(skill.targets), skill.extra, skill.param2);
}

bool World::characterAimsAtMonsters(Char& attacker, std::vector<std::weak_ptr<Monster>> monsters) {
  // Locked before the list is moved. An empty list and a first monster that is already gone both
  // give null.
  const std::shared_ptr<Monster> first = monsters.empty() ? nullptr : monsters.front().lock();
  // Stored even when there is no first monster, so the old list never lingers.
  attacker.targetMonsters = std::move(monsters);
  // Without a monster there is nothing to face: the focus stays as it was.
  if (!first) return false;
  attacker.faceTowards(first->x);
  attacker.targetChar.reset();
  attacker.targetMonster = first;
  return true;
}

void World::characterTurnsOnCharacters(Char& attacker, std::vector<std::weak_ptr<Char>> victims) {
  if (victims.empty()) return;
  // If the first victim is gone the attacker does not turn, but the aim is still taken over below.
  if (const std::shared_ptr<Char> first = victims.front().lock()) attacker.faceTowards(first->x);
  characterAimsAt(attacker, std::move(victims));
}

void World::characterWounded(Char& c, int64_t damage) {
  if (damage != 0) c.showHit();
}

void World::hitShown(Char& c, int64_t damage, bool critical, int effect) {
  // Drawn before the pkType check, so the effect appears even where the text is suppressed; -1
  // means no effect.
  if (effect != -1) EffectList::add(std::make_shared<Effect>(effect, c.x, c.y, 3, 1, -1));
  if (c.pkType == kFightFlagNoText) return;
  const int y = c.y - c.bodyHeight;
  if (damage == 0) {
    events().flyingText(TextTable::instance().missLabel, c.x, y, 0, -1,
                        c.isPlayer ? FlyingTextStyle::kPlayerMiss : FlyingTextStyle::kMiss);
  } else {
    // Critical wins over whose loss it is: 120 on the player shows "-120" as kCritical if
    // critical, else as kLoss.
    events().flyingText("-" + std::to_string(damage), c.x, y, 0, -1,
                        critical     ? FlyingTextStyle::kCritical
                        : c.isPlayer ? FlyingTextStyle::kLoss
                                     : FlyingTextStyle::kHit);
  }
}

// Sets only c's side of the hostility; playerSwearsAgainst sets the player's. c must not be null.
void World::swornAgainstPlayer(const std::shared_ptr<Char>& c) {
  Char& player = Char::player();
  c->duelPartnerId = player.charId;
  focusOnlyCharacter(player, c);
  events().infoLine(c->name + kDuelStartText);
}

void World::playerSwearsAgainst(int32_t charId) {
  Char& player = Char::player();
  player.duelPartnerId = charId;
  // If the id is not found, the partner id stays set but the focus ends up empty.
  focusOnlyCharacter(player, character(charId));
}

void World::hostilityEnds(int32_t charId) {
  if (const std::shared_ptr<Char> c = character(charId)) {
    c->duelPartnerId = kNoDuel;
  } else if (DebugLog::enabled()) {
    DebugLog::logMarked("duel end: no character " + std::to_string(charId));
  }
}

void World::ownHostilityEnds() { Char::player().duelPartnerId = kNoDuel; }

void World::playerRevives() {
  Char& player = Char::player();
  // 0,0 stands for no pending place, so one coordinate other than 0 is enough. It is zeroed after
  // use, or the next revival would jump there again.
  if (player.pendingDeathX != 0 || player.pendingDeathY != 0) {
    player.x = player.pendingDeathX;
    player.y = player.pendingDeathY;
    player.pendingDeathX = player.pendingDeathY = 0;
  }
  player.revive();
  player.playerHeldMark = false;
  player.awaitingRevival = false;
}

void World::powerGained(int kind, int32_t amount) {
  Char& player = Char::player();
  // Kind 0 adds to power, 1 to potential, 2 to both. Sums stop at the 64-bit limits.
  if (kind == 0 || kind == 2) player.power = int32::addSaturated64(player.power, amount);
  if (kind == 1 || kind == 2) player.potential = int32::addSaturated64(player.potential, amount);
  player.updateLevel(GameData::state().levelThresholds);
  if (player.pkType == kCalmFlag) return;
  events().flyingText(signedAmount(amount), player.x, player.y - player.bodyHeight, 0, -1,
                      FlyingTextStyle::kGain);
  // Only a real gain sparkles, and only beside a companion with this picture; then both get the
  // effect.
  if (amount >= 1 && player.companion && player.companion->imageId == kPetGlowPicture) {
    EffectList::playOnceAt(kGainEffect, player.companion->x, player.companion->y);
    EffectList::playOnceAt(kGainEffect, player.x, player.y);
  }
}

void World::goldReserveGained(int32_t amount) {
  Char& player = Char::player();
  player.goldReserve = int32::add(player.goldReserve, amount);
  showGoldText(player, signedAmount(amount));
}

// Moves the amount between two purses: 500 raises gold by 500 and lowers the reserve by 500.
void World::goldFromReserve(int32_t amount) {
  Char& player = Char::player();
  player.gold = int32::addSaturated64(player.gold, amount);
  player.goldText = Format::formatMoneyShort(player.gold);
  player.goldReserve = int32::sub(player.goldReserve, amount);
  // The text always carries the plus.
  showGoldText(player, "+" + std::to_string(amount));
}

void World::goldChanged(int32_t amount) {
  Char& player = Char::player();
  player.gold = int32::addSaturated64(player.gold, amount);
  // goldText is a stored copy of the amount, so it must be rebuilt after each change of gold.
  player.goldText = Format::formatMoneyShort(player.gold);
  showGoldText(player, signedAmount(amount));
}

}  // namespace game
