/*
 * Flies homing darts from their start to a target and delivers the hit. A dart in a character's
 * slot takes its aim from the owner's current focus and ends in hitOwned, while a launched one
 * sits in the general effect list, aims at its own stored target and ends in finishLaunched. Both
 * flights run several small steps per update: each step records a tail particle, works out aimX
 * and aimY, tests for arrival and only then calls steer, which relies on that aim. Painting reads
 * the resulting position, heading and tail.
 */
#include "world/effects/dart_projectile.h"

#include <algorithm>
#include <cstdlib>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill_orb.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

// Speeds are in 1/1024 pixel per step, so this is 8 pixels, and kAcceleration adds 1 pixel each
// step. The test in steer comes before the addition, so a speed of 7680 becomes 8704 and then
// stays there.
constexpr int kMaxSpeed = 8192;
constexpr int kAcceleration = 1024;

// Whether a world x lies across the camera's view, where a shot's sounds are heard.
bool heardAt(int x) {
  const int left = Camera::instance().cameraX;
  return x >= left && x <= left + canvasView::screenWidth();
}

void drawImage(DrawContext& g, const std::vector<int16_t>& ids, int index, int x, int y,
               int transform) {
  // The outline and spark lists can be shorter than the trail list whose length sets a particle's
  // life, so an age past their end simply draws nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) return;
  ImageStore::drawImageById(g, ids[static_cast<std::size_t>(index)], x, y, transform,
                            DrawContext::HCENTER | DrawContext::VCENTER);
}

void drawHead(DrawContext& g, const std::vector<std::vector<int16_t>>& rows, int row, int column,
              int x, int y, int transform) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  drawImage(g, rows[static_cast<std::size_t>(row)], column, x, y, transform);
}

const DartTemplate* templateAt(int index) {
  const auto& table = GameData::state().dartTemplates;
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

}  // namespace

DartProjectile::State& DartProjectile::state() { return Tab::current().get<State>(); }

DartProjectile::DartProjectile(int index, int startX, int startY)
    : templateIndex(index), x(startX), y(startY) {
  if (const DartTemplate* t = templateAt(index)) {
    dartTemplate = *t;
    hasTemplate = true;
  }
  speed = dartTemplate.startSpeed;
}

DartProjectile::DartProjectile(const std::shared_ptr<Char>& o, int templateIndex,
                               std::shared_ptr<const SkillAnimation> paint, int startX, int startY)
    : DartProjectile(templateIndex, startX, startY) {
  owner = o;
  skillPaint = std::move(paint);
  std::shared_ptr<Targetable> target = o ? o->targetMonster.lock() : nullptr;
  if (!target && o) target = o->targetChar.lock();
  // The delegated constructor has already set speed, which setHeading multiplies by. Without a
  // focus the heading and velocity stay 0.
  if (target) setHeading(Util::angleOf(target->getX() - x, target->getY() - y));
}

void DartProjectile::launch(std::shared_ptr<DartProjectile> shot, int tx, int ty,
                            int templateIndex) {
  shot->launched = true;
  shot->setHeading(Util::angleOf(tx - shot->x, ty - shot->y));
  if (heardAt(shot->x)) GameSound::instance().playEffect16or14(templateIndex);
  ShortEffect::state().generalEffects.add(std::move(shot));
}

void DartProjectile::launchAtCharacter(int x, int y, int, int hitPoints, int hitMana,
                                       const std::shared_ptr<Char>& character, int templateIndex) {
  if (!character || !templateAt(templateIndex)) return;
  std::shared_ptr<DartProjectile> shot(new DartProjectile(templateIndex, x, y));
  shot->hitPoints = hitPoints;
  shot->hitMana = hitMana;
  shot->targetCharacter = character;
  shot->targetX = character->x;
  shot->targetY = character->y;
  launch(std::move(shot), character->x, character->y, templateIndex);
}

void DartProjectile::launchAtPoint(int x, int y, int, int hitPoints, int hitMana, int targetX,
                                   int targetY, int templateIndex) {
  if (!templateAt(templateIndex)) return;
  std::shared_ptr<DartProjectile> shot(new DartProjectile(templateIndex, x, y));
  shot->hitPoints = hitPoints;
  shot->hitMana = hitMana;
  shot->targetX = targetX;
  shot->targetY = targetY;
  launch(std::move(shot), targetX, targetY, templateIndex);
}

void DartProjectile::launchAtMonster(int x, int y, int flag, int hitPoints, int hitMana,
                                     const Monster& monster, int templateIndex) {
  // Only the monster's position at this moment is passed on: the shot does not follow it and,
  // having no target character, deals no damage on arrival.
  launchAtPoint(x, y, flag, hitPoints, hitMana, monster.getX(), monster.getY(), templateIndex);
}

void DartProjectile::setHeading(int degrees) {
  heading = Util::normalizeAngle(degrees);
  // The product is taken in 64 bits so that it cannot overflow. A cosine value of 512 turns a
  // speed of 4096 into a vx of 2048, two pixels a step.
  vx = static_cast<int32_t>(int64_t{speed} * Util::cos1024(heading) >> 10);
  vy = static_cast<int32_t>(int64_t{speed} * Util::sin1024(heading) >> 10);
}

void DartProjectile::steer() {
  const int a = Util::angleOf(aimX, aimY);
  const int turn = a - heading;
  const int64_t distance2 = int64_t{aimX} * aimX + int64_t{aimY} * aimY;
  // Close by and behind: fly on straight until the aim is farther or ahead again.
  if (std::abs(turn) < 90 || distance2 > 64 * 64) {
    if (std::abs(turn) >= 15) {
      // Picks the shorter way round across the 0/360 seam. For a target over 64 pixels away,
      // heading 350 and aim 10 give a turn of -340, so 15 is added and 365 normalizes to 5; the
      // next step is within 15 degrees and takes the aim angle itself.
      const bool clockwise = (turn >= 0 && turn < 180) || turn < -180;
      heading = Util::normalizeAngle(heading + (clockwise ? 15 : -15));
    } else {
      heading = a;
    }
  }
  if (speed < kMaxSpeed) speed += kAcceleration;
  setHeading(heading);
  // The aim offset is added in 1/1024 pixel, a slight pull towards the target: vx 2048 and aimX
  // 100 make 2148, which moves 2 pixels. The shift rounds down, so even a sum of -1 moves one
  // pixel back.
  x = static_cast<int32_t>(x + ((int64_t{vx} + aimX) >> 10));
  y = static_cast<int32_t>(y + ((int64_t{vy} + aimY) >> 10));
}

void DartProjectile::ageTail() {
  const auto life = static_cast<int32_t>(dartTemplate.trailImages.size());
  // The particle that moves into a removed one's place waits for the next pass.
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // With 4 trail images a particle is dropped when its age reaches 4, so the ages that remain
    // are valid indexes into trailImages.
    if (++tail[i].age >= life) tail.erase(tail.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DartProjectile::update() {
  if (launched) {
    updateLaunched();
  } else {
    updateOwned();
  }
}

void DartProjectile::updateOwned() {
  const std::shared_ptr<Char> o = owner.lock();
  if (!o) return;
  // The focus is looked up afresh in each update, so the dart swings round when the owner changes
  // target and hits at once when there is none left.
  std::shared_ptr<Targetable> target = o->targetMonster.lock();
  if (!target) target = o->targetChar.lock();
  if (!target || !hasTemplate) {
    hitOwned(*o);
    return;
  }
  // At least one step a frame: a template without steps would never arrive.
  const int steps = std::max<int>(1, dartTemplate.stepsPerTick);
  for (int i = 0; i < steps; ++i) {
    if (!dartTemplate.trailImages.empty()) tail.push_back({0, x, y});
    const int tx = target->getX();
    // Aims 10 pixels short of the target, on the owner's side, and at half its height: an owner at
    // 100 and a target at 200 give an aim point of 190.
    aimX = tx + (tx < o->x ? 10 : -10) - x;
    aimY = target->getY() - target->getHeight() / 2 - y;
    if (std::abs(aimX) <= 19 && std::abs(aimY) < 20) {
      // Nothing of the dart may be touched after this call, as it can release the last reference;
      // hence the return that skips ageTail.
      hitOwned(*o);
      return;
    }
    steer();
  }
  ageTail();
}

void DartProjectile::hitOwned(Char& o) {
  // The slot may hold the last reference to this dart: keep it until the hit is over.
  std::shared_ptr<DartProjectile> self;
  if (o.pendingSkill.get() == this) self = o.pendingSkill;
  if (const std::shared_ptr<Char> focus = o.targetChar.lock(); focus && focus->isPlayer) {
    focus->takeDamage(focus->pendingDamage, 0, focus->lastHitCritical, focus->lastHitShowAlways);
  }
  if (!o.powerHit && heardAt(x)) GameSound::instance().playExplode();
  // This has to run before the slot and the paints are cleared below, because the skill hits read
  // the dart's animation.
  o.applySkillHits();
  if (o.powerHit) {
    o.powerHit = false;
    if (o.isPlayer && o.chargingInPlace && o.status != Char::kDying && o.status != Char::kDead) {
      o.chargingInPlace = false;
    }
    World::instance().events().powerWave(x, y);
  }
  // Compared again so that a different dart placed in the slot during the hit is not thrown away.
  if (o.pendingSkill.get() == this) o.pendingSkill = nullptr;
  o.skillPaintAlt = nullptr;
  o.skillPaint = nullptr;
}

void DartProjectile::updateLaunched() {
  const int steps = std::max<int>(1, dartTemplate.stepsPerTick);
  // The limit counts steps, not frames: at 3 steps a frame, a limit of 60 is passed on step 61, in
  // the 21st frame.
  const int limit = TileMap::isLongDartMap(TileMap::state().mapId) ? kStepLimitMap0 : kStepLimit;
  for (int i = 0; i < steps; ++i) {
    if (!dartTemplate.trailImages.empty()) tail.push_back({0, x, y});
    const std::shared_ptr<Char> ch = targetCharacter.lock();
    if (ch) {
      targetX = ch->x;
      targetY = ch->y;
    }
    aimX = targetX - x;
    aimY = targetY - y - 10;
    ++stepCount;
    // A point, or a character that is dying or dead, is closed in on by halves.
    if (!ch || ch->status == Char::kDying || ch->status == Char::kDead) {
      // The aim above was taken before this move, so arrival is noticed one step later. Leaving
      // out what steer adds, a level distance of 100 shrinks to 50, 25 and 12, and the fourth step
      // finds it within 15.
      x += (targetX - x) / 2;
      y += (targetY - y) / 2;
    }
    if ((std::abs(aimX) <= 15 && std::abs(aimY) <= 15) || stepCount > limit) {
      finishLaunched();
      return;
    }
    steer();
  }
  ageTail();
}

void DartProjectile::finishLaunched() {
  ShortEffectList& list = ShortEffect::state().generalEffects;
  // Keeps the shot alive past list.remove(this), since hitMana and x are still read afterwards. A
  // shot that has used up its steps ends here too, and hits its character from wherever it is.
  std::shared_ptr<ShortEffect> self;
  for (const auto& e : list.items()) {
    if (e.get() == this) self = e;
  }
  const std::shared_ptr<Char> ch = targetCharacter.lock();
  if (ch && ch->charId >= 0) {
    if (hitMana == kHitManaMarkOnly) {
      AnimatedEffect::playOnCharacter(kMarkAnimation, ch, 1);
    } else if (hitMana != kHitManaNoHit) {
      ch->takeDamage(hitPoints, hitMana, false, true);
    }
  }
  list.remove(this);
  if (hitMana == kHitManaMarkOnly) return;
  // A point target has no character to show the arrival on.
  if (ch) AnimatedEffect::playOnCharacter(kArrivalAnimation, ch, 1);
  if (heardAt(x)) GameSound::instance().playExplode();
}

void DartProjectile::paint(DrawContext& g) {
  if (!hasTemplate) return;
  const DartTemplate& t = dartTemplate;
  const auto sector = static_cast<std::size_t>(SkillOrb::directionOf(360 - heading));
  const int column = SkillOrb::frameByDirection[sector];
  const int transform = SkillOrb::transformByDirection[sector];
  const int frameCount = canvasView::frameCounter();
  const int rows = static_cast<int>(t.headGlowImages.size());
  const int row = rows > 0 ? frameCount % rows : 0;
  // New particles are appended, so starting at the middle gives an outline to the newer half only.
  // The drawing order puts the glow over the outline, then the trail, the head and the sparks on
  // top.
  for (std::size_t i = tail.size() / 2; i < tail.size(); ++i) {
    drawImage(g, t.trailOutlineImages, tail[i].age, tail[i].x, tail[i].y, 0);
  }
  drawHead(g, t.headGlowImages, row, column, x, y, transform);
  for (const TailParticle& p : tail) drawImage(g, t.trailImages, p.age, p.x, p.y, 0);
  drawHead(g, t.headImages, row, column, x, y, transform);
  const auto& sparks = frameCount % 2 != 0 ? t.sparkImagesOdd : t.sparkImagesEven;
  RandomSource& random = state().random;
  for (const TailParticle& p : tail) {
    // The draw is repeated for each particle in each paint, so sparks flicker. A sparkChance of 30
    // passes for the values 0 to 29.
    if (random.nextInt(100) < t.sparkChance) drawImage(g, sparks, p.age, p.x, p.y, 0);
  }
}

}  // namespace game
