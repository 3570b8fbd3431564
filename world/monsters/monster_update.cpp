// The world tick of an ordinary monster: holds and stuns, the pending hit, the aura, and the
// step of each of its eight states.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int kStunAnimation = 113;
constexpr int kVolleyDart = 25;
constexpr int kVolleyBodyFrame = 32;

int tick() { return canvasView::frameCounter(); }
// A period from the server's numbers follows the game's 32-bit rules (it may be any value).
bool every(int n) { return n != 0 && int32::rem(tick(), n) == 0; }

// Steps are the template's signed bytes.
int asByte(int v) { return static_cast<int8_t>(v); }

}  // namespace

// After the last entry frameIndex equals the sequence's size until the next call wraps it;
// updateAttack reads that value as the end of the swing. An empty sequence leaves both frame and
// frameIndex as they were.
void Monster::advanceFrame(const std::vector<int>& sequence) {
  if (sequence.empty()) return;
  if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= sequence.size()) frameIndex = 0;
  frame = sequence[static_cast<std::size_t>(frameIndex)];
  ++frameIndex;
}

// With three entries, tick 7 shows entry 1, so monsters sharing a sequence move in step.
void Monster::frameByTick(const std::vector<int>& sequence) {
  if (sequence.empty()) return;
  frame = sequence[static_cast<std::size_t>(tick()) % sequence.size()];
}

// Runs every tick but does its work once: sequencesPending is cleared only after the rows have
// been taken.
void Monster::loadOwnSequences() {
  const auto t = monsterTemplate();
  if (!sequencesPending || !t || !t->hasOwnSequences()) return;
  const auto& table = GameData::state().monsterFrameTable;
  const auto found = table.find(std::to_string(templateId));
  // Without its entry the monster keeps the default sequences and looks again next tick.
  if (found == table.end()) return;
  std::vector<std::vector<int>> rows;
  for (const auto& r : found->second) rows.emplace_back(r.begin(), r.end());
  // Rows 0 to 5 are read by index below, so a short table is padded to six. Missing and empty rows
  // become a single frame 0, because advanceFrame would ignore an empty one and leave a stale
  // frame showing.
  rows.resize(std::max<std::size_t>(rows.size(), 6), std::vector<int>{0});
  for (auto& r : rows) {
    if (r.empty()) r = {0};
  }
  ownSequences = rows;
  standFrames = rows[0];
  walkFrames = rows[1];
  walkFramesSmall = rows[2];
  attackFramesNear = rows[3];
  attackFramesFar = rows[4];
  specialFrames = rows[5];
  sequencesPending = false;
}

// Returns true when it has set the frame itself; callers fall back to their fixed frame numbers
// otherwise.
bool Monster::hurtFrameBySequence() {
  const auto t = monsterTemplate();
  if (t && t->hasOwnSequences()) {
    frameByTick(specialFrames);
  } else if (templateId == 76) {
    frameByTick(attackFramesNear);
  } else {
    return false;
  }
  return true;
}

void Monster::showHurtFrame() {
  if (hurtFrameBySequence()) return;
  if (isGroupB()) {
    frame = tick() % 20 < 6 ? 15 : 1;
  } else {
    frame = tick() % 20 < 6 ? 10 : 11;
  }
}

// Any frame outside the pair leads to its first one: a monster hurt on frame 3 shows 10, then 11,
// then 10 again.
void Monster::nextHurtFrame() {
  if (hurtFrameBySequence()) return;
  if (isGroupB()) {
    frame = frame == 1 ? 15 : 1;
  } else {
    frame = frame == 10 ? 11 : 10;
  }
}

// updateInjured lets a monster leave the hurt state only while this holds. For those that play a
// sequence it is true at once, so injuredTicks alone times them.
bool Monster::onClosingHurtFrame() const {
  const auto t = monsterTemplate();
  if ((t && t->hasOwnSequences()) || templateId == 76) return true;
  if (isGroupB()) return frame == 15;
  if (templateId < 58 || templateId >= 73) return frame == 11;
  // Templates 66 and 69 to 72 have no closing frame: they stay hurt until told otherwise.
  return false;
}

// A character target wins over a monster target. With neither alive tx and ty stay untouched, so
// the caller must preset them.
bool Monster::targetPoint(int& tx, int& ty) const {
  if (const auto c = targetChar.lock()) {
    tx = c->x;
    ty = c->y;
    return true;
  }
  if (const auto m = targetMob.lock()) {
    tx = m->x;
    ty = m->y;
    return true;
  }
  return false;
}

// Hold effects and the stun countdown come before the isActive test, so they go on while the
// template's data is absent. Holds and stuns then block standing, attacking and resting here;
// walking makes its own test, and dying, falling and hurt monsters carry on regardless.
void Monster::update() {
  if (isHeldInEffect) return;
  loadOwnSequences();
  if (skillStunned && every(5)) AnimatedEffect::playAt(kStunAnimation, x, y, 1);
  if (skillHypnotized && every(10)) EffectList::add(std::make_shared<Effect>(41, x, y, 3, 1, 1));
  chargeVolley();
  if (holdSkillId != 0 && every(5)) {
    EffectList::add(std::make_shared<Effect>(holdSkillId, x, y + 24, 3, 5, 1));
  }
  if (isStunned) stunStep();
  if (!isActive()) return;
  if (hasShadow) updateShadow();
  // Delivers a hit whose attack was cut short before its release, such as by a knock-back. The
  // flag defaults to true, so without a target this merely clears it.
  if (status != kAttacking && hitPending) landPendingHit();
  if (eliteLevel > 0) updateAura();
  switch (status) {
    case kDying:
      updateDying();
      break;
    case kStanding:
      if (holdActive() || isStunned) break;
      injuredTicks = 0;
      updateStanding();
      break;
    case kAttacking:
      if (holdActive() || isStunned) break;
      updateAttack();
      break;
    case kResting:
      if (holdActive() || isStunned) break;
      updateResting();
      break;
    case kWalking:
      updateWalkingStatus();
      break;
    case kFalling:
      updateFalling();
      break;
    case kInjured:
      updateInjured();
      break;
    default:
      break;
  }
}

void Monster::chargeVolley() {
  if (canvasView::lowGraphics() || status < kStanding) return;
  // The period depends on the id, which spreads the monsters' shots: id 4 fires on every 23rd tick
  // (2 * 4 + 15).
  if (!every(int32::add(int32::mul(id, 2), 15))) return;
  const bool elite = isBig || eliteLevel > 0;
  const auto fireAt = [&](const Char& c) {
    if (!c.chargingInPlace || c.frame != kVolleyBodyFrame || c.race != 0) return;
    // The dart starts one width ahead of the monster on the side it faces and aims at the top of
    // the character's body.
    DartProjectile::launchAtPoint(
        x + dir * width, y, elite ? 1 : 0, DartProjectile::kHitManaMarkOnly,
        DartProjectile::kHitManaMarkOnly, c.x, c.y - c.bodyHeight, kVolleyDart);
  };
  for (const auto& c : World::instance().characters) {
    if (c) fireAt(*c);
  }
  fireAt(Char::player());
}

void Monster::stunStep() {
  if (every(5)) AnimatedEffect::playAt(kStunAnimation, x, y, 1);
  const int64_t now = PlatformServices::nowMillis();
  // Counts by the clock, not by ticks. A long pause still costs one second, as stunTickTime jumps
  // to now. The stun ends below zero, so a value of 2 takes three countdowns.
  if (now - stunTickTime > 999) {
    stunTickTime = now;
    if (--stunSeconds < 0) {
      isStunned = false;
      stunSeconds = 0;
    }
  }
  showHurtFrame();
}

// The flag is cleared even when both targets have gone, so the hit is dropped and not retried.
void Monster::landPendingHit() {
  if (const auto c = targetChar.lock()) {
    c->takeDamage(damage, damage2, false, true);
  } else if (const auto m = targetMob.lock()) {
    m->startInjured();
  }
  hitPending = false;
}

void Monster::updateAura() {
  // The effect needs an owning pointer; a monster that no shared_ptr holds gets no aura.
  const std::shared_ptr<Monster> self = weak_from_this().lock();
  if (!self) return;
  if (auraKind == 0 && every(25)) {
    AnimatedEffect::playOnMonster(114, self, 1);
  } else if (auraKind == 1 && every(4)) {
    AnimatedEffect::playOnMonster(132, self, 1);
  } else if (auraKind == 2 && every(7)) {
    AnimatedEffect::playOnMonster(131, self, 1);
  }
}

void Monster::updateShadow() {
  shadowX = x;
  shadowSteps = 0;
  // shadowY is kept between ticks, so while the ground under the new x is at the same height no
  // search is needed.
  if (shadowY < 1 || TileMap::hasFlags(x, shadowY, TileMap::TILE_GROUND)) return;
  // Over an empty cell the shadow searches downwards from where it was; over any other non-ground
  // cell it returns to the monster's own y.
  if (TileMap::flagsAtPixel(shadowX, shadowY) == 0) {
    shadowFalling = true;
  } else {
    shadowFalling = false;
    shadowX = x;
    shadowY = y;
  }
  // At most ten tiles per tick. If no ground turns up, shadowY keeps the depth reached and the
  // next tick continues from there.
  while (shadowFalling && shadowSteps < 10) {
    ++shadowSteps;
    shadowY += TileMap::kTileSize;
    if (TileMap::hasFlags(shadowX, shadowY, TileMap::TILE_GROUND)) {
      shadowY = TileMap::snapToTile(shadowY);
      break;
    }
  }
}

void Monster::finishDyingFall() {
  if (isPet) {
    auto& monsters = World::instance().monsters;
    const int32_t petId = id;
    // This monster may be the list's last owner; keep it alive to the end of its update.
    const std::shared_ptr<Monster> self = weak_from_this().lock();
    std::erase_if(monsters, [petId](const auto& m) { return m && m->id == petId; });
  }
  aux1 = aux2 = 0;
  x = y = 0;
  if (const auto t = monsterTemplate()) hp = t->baseHp;
  status = kGone;
  injuredTicks = 0;
}

// While dying, aux1 is the vertical speed, aux2 the sideways speed and aux3 the countdown begun at
// the first landing. Whoever sets kDying must set all three, with aux3 at 0.
void Monster::updateDying() {
  y += aux1;
  serverFlag1 = rooted = serverFlag3 = frozen = held = false;
  // Sideways speed fades by one every second tick down to 1, so a throw of 8 takes 14 ticks to
  // slow fully.
  if (tick() % 2 == 0) {
    if (aux2 > 1) {
      --aux2;
    } else if (aux2 < -1) {
      ++aux2;
    }
  }
  x += aux2;
  if (!hurtFrameBySequence()) frame = isGroupB() ? 15 : 11;
  if (fallFinished) {
    fallFinished = false;
    finishDyingFall();
    return;
  }
  if (TileMap::hasFlags(x, y, TileMap::TILE_GROUND)) {
    // A landing at speed 3 rebounds at 3, while 5 or more rebounds at 4, which keeps the bounces
    // low after a long fall.
    aux1 = aux1 < 5 ? -aux1 : -4;
    if (aux3 == 0) {
      aux3 = 15;
      return;
    }
  } else {
    ++aux1;
  }
  // The 15th tick after the first landing sets fallFinished, and the tick after that ends the
  // fall.
  if (aux3 >= 1) {
    if (aux3-- == 1) fallFinished = true;
  }
}

void Monster::updateStanding() {
  advanceFrame(standFrames);
  const auto t = monsterTemplate();
  const int moveType = t ? t->moveType : 0;
  ++aux1;
  // Walkers with id 7 wait until aux1 passes 17; fliers, of move type 4 and up, wait two ticks at
  // most. A target within 80 pixels sideways keeps the monster standing beyond that.
  const int limit = moveType < 4 ? id % 10 + 10 : id % 3;
  if (aux1 > limit) {
    const auto near = [this](int tx) { return std::abs(int64_t{tx} - x) <= 80; };
    const auto c = targetChar.lock();
    const auto m = targetMob.lock();
    if (!(c && near(c->x)) && !(m && near(m->x))) status = kWalking;
  }
  // The period itself shifts with aux1 between 10 and 29 ticks, so the turns towards the target
  // come irregularly.
  if (every(aux1 % 20 + 10)) {
    if (const auto c = targetChar.lock()) {
      dir = x < c->x ? 1 : -1;
    } else if (const auto m = targetMob.lock()) {
      dir = x < m->x ? 1 : -1;
    }
  }
  // Must follow the check above: it puts back the standing status that the check may just have
  // changed, so a forced stand lasts its full time.
  if (standTicks > 0) {
    --standTicks;
    status = kStanding;
  }
}

// aux3 picks the far or near swing, aux2 counts ticks to the release, and aux1 turns 1 once the
// hit is out. With six frames and counters from 0, the hit goes out on the sixth tick and the
// seventh returns the monster to standing.
void Monster::updateAttack() {
  const bool far = aux3 == 1;
  const std::vector<int>& sequence = far ? attackFramesFar : attackFramesNear;
  const int length = static_cast<int>(sequence.size());
  if (frameIndex < length) {
    advanceFrame(sequence);
    const Camera& cam = Camera::instance();
    if (!far && tick() % 2 == 0 && x >= cam.cameraX &&
        x <= cam.cameraX + canvasView::screenWidth()) {
      GameSound::instance().playMoveSound(false);
    }
  }
  if (aux1 == 1) {
    if (frameIndex == length) {
      aux2 = 0;
      frameIndex = 0;
      status = kStanding;
      aux1 = 0;
    }
    return;
  }
  int tx = x;
  int ty = y;
  const bool hasTarget = targetPoint(tx, ty);
  const auto t = monsterTemplate();
  bool release = false;
  // Outside its home range the monster releases the hit at once instead of finishing the swing
  // first.
  if ((templateId < 73 || templateId == 76) && t &&
      (x < homeX - t->range || x > homeX + t->range)) {
    aux1 = 1;
    release = true;
  }
  // Fliers close a twentieth of the height difference each tick; integer division means a gap
  // under 20 pixels is left as it is.
  if (t && (t->moveType == 4 || t->moveType == 5) && !rooted) y += (ty - y) / 20;
  ++aux2;
  if (aux2 >= length || release) {
    const bool elite = isBig || eliteLevel > 0;
    const auto c = targetChar.lock();
    const auto m = targetMob.lock();
    if (far) {
      const int fromX = x + dir * width;
      const int kind = t ? t->dartKind : 0;
      if (c) {
        DartProjectile::launchAtCharacter(fromX, y, elite ? 1 : 0, static_cast<int>(damage),
                                          damage2, c, kind);
      } else if (m) {
        DartProjectile::launchAtMonster(fromX, y, elite ? 1 : 0, static_cast<int>(damage), damage2,
                                        *m, kind);
      }
    } else if (c) {
      c->takeDamage(damage, damage2, false, true);
    } else if (m) {
      m->startInjured();
    }
    // Without this, update() would land the same hit a second time on the first tick after the
    // attack state.
    hitPending = false;
    aux1 = 1;
  }
  if (hasTarget) dir = x < tx ? 1 : -1;
  if (frameIndex == 5 && targetsPlayer() && (templateId == 89 || (templateId == 88 && far))) {
    World::instance().events().shake(2);
  }
}

void Monster::updateResting() {
  injuredTicks = 0;
  // With id 3 the rest ends on the 44th tick. The two-pixel lift starts the climb, and
  // landingFlyStep has already left vDir pointing up.
  if (++aux1 > id % 5 + 40) {
    y -= 2;
    status = kWalking;
    aux1 = 0;
  }
}

void Monster::updateWalkingStatus() {
  if (holdActive()) return;
  if (isStunned) {
    const auto t = monsterTemplate();
    // A stunned flier still bobs in place: hoverOffset moves one pixel a tick and reverses after
    // every ten.
    if (t && t->moveType == 4) {
      const int was = hoverStep++;
      hoverOffset += hoverUp ? -1 : 1;
      if (was == 9) {
        hoverStep = 0;
        hoverUp = !hoverUp;
      }
    }
    return;
  }
  injuredTicks = 0;
  updateWalk();
}

void Monster::updateWalk() {
  int branch = 1;
  try {
    if (killed) {
      status = kDying;
      aux3 = 0;
      aux1 = -5;
      const auto by = hitBy.lock();
      // Thrown along the hitter's facing, or backwards when the hitter is unknown.
      aux2 = 8 * (by ? by->direction : -dir);
    }
    // Frozen keeps the current frame, while rooted or held monsters play their standing animation
    // on the spot.
    if (frozen) return;
    if (rooted || held) {
      advanceFrame(standFrames);
      return;
    }
    const auto t = monsterTemplate();
    if (!t) return;
    switch (t->moveType) {
      case 0:
        if (templateId == 76) {
          frameByTick(standFrames);
        } else {
          frame = 0;
        }
        break;
      case 1:
      case 2:
      case 3:
        branch = 3;
        walkStep(*t);
        break;
      case 4:
        branch = 4;
        flyStep(*t);
        break;
      case 5:
        branch = 5;
        landingFlyStep(*t);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // An exception costs this monster one step and not the whole tick. The number tells the step:
    // 3 walking, 4 flying, 5 flying with landings, 1 anything else.
    DebugLog::logInfo("monster update stopped in branch " + std::to_string(branch));
  }
}

void Monster::walkStep(const MonsterTemplate& t) {
  int step = 0;
  // Speed 1 moves on even ticks only, and the odd ones skip the animation too. Speed 2 alternates
  // 2 and 1 pixels, and speed 3 with an odd id makes 4.
  if (t.speed == 1) {
    if (tick() % 2 != 0) return;
    step = 1;
  } else if (t.speed > 2) {
    step = t.speed + id % 2;
  } else {
    step = tick() % 2 != 0 ? t.speed - 1 : t.speed;
  }
  x += dir * asByte(step);
  if (x > homeX + t.range) {
    dir = -1;
  } else if (x < homeX - t.range) {
    dir = 1;
  }
  const Char& player = Char::player();
  // Near the player, and inside its range, the monster turns to face them and stands for 20 ticks.
  // Within 19 pixels it also backs off by ten: at x 90 with the player at 100, it moves to 80.
  if (std::abs(int64_t{player.x} - x) <= 39 && std::abs(int64_t{x} - homeX) < t.range) {
    dir = x < player.x ? 1 : -1;
    if (std::abs(int64_t{player.x} - x) <= 19) x -= dir * 10;
    status = kStanding;
    standTicks = 20;
  }
  advanceFrame(width < 31 ? walkFramesSmall : walkFrames);
}

void Monster::flyStep(const MonsterTemplate& t) {
  const int step = asByte(t.speed + id % 2);
  x += dir * step;
  // Height changes on seven ticks of ten, so the flight is flatter than the sideways step
  // suggests.
  if (tick() % 10 > 2) y += step * vDir;
  flightBounds(t);
  advanceFrame(walkFrames);
}

void Monster::landingFlyStep(const MonsterTemplate& t) {
  const int step = asByte(t.speed + id % 2);
  x += dir * step;
  if (tick() % 10 > 2) y += vDir * asByte(step + (tick() + id) % 2);
  flightBounds(t);
  // On touching ground, six ticks of ten send it straight up again and the other four let it
  // settle. Coming after flightBounds, the rest replaces a stand chosen there.
  if (TileMap::hasFlags(x, y, TileMap::TILE_GROUND)) {
    if (tick() % 10 < 6) {
      vDir = -1;
    } else {
      y = TileMap::snapToTile(y);
      aux1 = 0;
      vDir = -1;
      status = kResting;
    }
  }
}

void Monster::flightBounds(const MonsterTemplate& t) {
  const auto turnAndStand = [this](int newDir) {
    dir = newDir;
    status = kStanding;
    aux1 = 0;
    // Between 20 and 39 ticks, which updateStanding counts down before the monster flies on.
    standTicks = tick() % 20 + 20;
  };
  if (x > homeX + t.range) {
    turnAndStand(-1);
  } else if (x < homeX - t.range) {
    turnAndStand(1);
  }
  // Only the direction flips; y is not clamped. The ceiling wavers between 20 and 29 pixels above
  // home with the tick.
  if (y > homeY + 24) {
    vDir = -1;
  } else if (y < homeY - tick() % 10 - 20) {
    vDir = 1;
  }
}

// The fall gains one pixel per tick: from aux1 0 it covers 1 + 2 + 3 + 4 = 10 pixels in four
// ticks, and is stopped exactly on the home line.
void Monster::updateFalling() {
  injuredTicks = 0;
  ++aux1;
  y += aux1;
  if (y >= homeY) {
    y = homeY;
    status = kWalking;
    aux1 = 0;
  }
}

void Monster::updateInjured() {
  if (tick() % 4 == 0 && !hitPending) nextHurtFrame();
  --injuredTicks;
  const auto t = monsterTemplate();
  const auto by = hitBy.lock();
  // Both the time and the closing frame are needed to leave. Until then the monster slides two
  // pixels a tick along the hitter's facing, as long as it is inside its home range.
  if (injuredTicks > 0 || !onClosingHurtFrame()) {
    if (t && t->moveType != 0 && by && homeX - t->range < x && x < homeX + t->range) {
      x += 2 * by->direction;
    }
    return;
  }
  if (by && (killed || hp == 0)) {
    aux2 = 2 * by->direction;
    status = kDying;
    aux1 = -3;
    aux3 = 0;
  } else if (by) {
    // A hitter within 23 pixels is met standing; otherwise the monster walks. It faces against the
    // hitter's own facing.
    status = std::abs(int64_t{x} - by->x) <= 23 ? kStanding : kWalking;
    dir = -by->direction;
    aux1 = aux2 = aux3 = 0;
    // A set killed flag is not lost here, since updateWalk turns it into dying on the next walking
    // step.
    injuredTicks = 0;
  } else if (hp != 0) {
    status = kWalking;
    aux1 = aux2 = aux3 = 0;
    injuredTicks = 0;
  } else {
    // Dead with no hitter known: it falls where it stands, thrown backwards as by die.
    status = kDying;
    aux1 = -3;
    aux2 = -dir;
    aux3 = 0;
  }
  hitBy.reset();
}

}  // namespace game
