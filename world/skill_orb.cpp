/*
 * Flies a skill's orb to its owner's current target and sets off the owner's skill hits when the
 * flight ends. update() takes the aim afresh from the target, moves both axes with stepAxis, then
 * tests life and the target box. finish() empties the owner's slot before the hits run. paint()
 * changes nothing: the line from position to aim gives a direction, which picks frame and
 * transform.
 */
#include "world/skill_orb.h"

#include "core/draw_anchors.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/util.h"
#include "net/data_reader.h"
#include "world/char.h"
#include "world/monsters/monster.h"

namespace game {

namespace {

// One axis of a step: a short distance lands on the aim, a longer one moves a sixteenth-based
// fraction of it and carries the remainder to the next step.
void stepAxis(int32_t& pos, int32_t aim, int32_t& carry, int32_t& step, int shift) {
  const int64_t distance = int64_t{aim} - pos;
  if (distance == 0) return;
  // Landing exactly within 4 pixels ends the approach; the carry is left as it was.
  if (distance >= -4 && distance <= 4) {
    pos = aim;
    return;
  }
  // With shift 4 and no carry, 75 pixels give 300: 18 pixels now and 12 carried. The next 57 give
  // 12 + 228 = 240, exactly 15 pixels.
  const int64_t moved = carry + distance * 4;
  step = static_cast<int32_t>(distance * 4);
  pos = static_cast<int32_t>(pos + (moved >> shift));
  carry = static_cast<int32_t>(moved & 15);
}

}  // namespace

void OrbTemplate::readTable(net::DataReader& r, std::vector<OrbTemplate>& table) {
  const int count = r.readShort();
  // A stored record takes 8 bytes: four shorts.
  const int fit = r.fitCount(count, 8);
  table.assign(static_cast<std::size_t>(fit), {});
  for (OrbTemplate& t : table) {
    t.id = r.readShort();
    for (int32_t& image : t.orbImages) image = r.readShort();
  }
  // Checked after the loop, so the records already read stay in the table when this fails.
  net::DataReader::failAfterFit(fit, count);
}

const std::array<int16_t, 18> SkillOrb::angleBounds = {0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                       195, 217, 232, 255, 285, 307, 322, 345, 370};
// Three pictures serve sixteen directions: direction 4 draws frame 0 with transform 6. Both tables
// are indexed by the result of directionOf and must keep 16 entries.
const std::array<int8_t, 16> SkillOrb::frameByDirection = {0, 1, 2, 1, 0, 1, 2, 1,
                                                           0, 1, 2, 1, 0, 1, 2, 1};
const std::array<int8_t, 16> SkillOrb::transformByDirection = {0, 0, 0, 7, 6, 6, 6, 2,
                                                               2, 3, 3, 4, 5, 5, 5, 1};

void SkillOrb::update() {
  // Held until the end of the step, so the reference passed to finish() stays valid. Without an
  // owner the orb does nothing.
  const std::shared_ptr<Char> o = owner.lock();
  if (!o) return;
  std::shared_ptr<Targetable> target = o->targetMonster.lock();
  if (!target) target = o->targetChar.lock();
  if (!target) {
    // A lost target still ends in the owner's hits.
    finish(*o);
    return;
  }
  aimX = target->getX();
  // Screen y grows downwards, so this aims a quarter of the height above the target's own y.
  aimY = target->getY() - target->getHeight() / 4;
  const int64_t dx = int64_t{aimX} - x;
  const int64_t dy = int64_t{aimY} - y;
  const int shift = dx + dy < 60 ? 3 : 4;
  stepAxis(x, aimX, fracX, stepX, shift);
  stepAxis(y, aimY, fracY, stepY, shift);
  // The target is held for the whole step, so its box is always its own.
  const int halfWidth = target->getWidth() / 4;
  const int halfHeight = target->getHeight() / 4;
  // The box spans half the target's size around the aim: a width of 40 accepts 10 pixels to either
  // side.
  const bool inside =
      int64_t{x} >= int64_t{aimX} - halfWidth && int64_t{x} <= int64_t{aimX} + halfWidth &&
      int64_t{y} >= int64_t{aimY} - halfHeight && int64_t{y} <= int64_t{aimY} + halfHeight;
  // The tenth step ends the flight at the latest, even short of the target.
  if (lifeLeft > 0) --lifeLeft;
  if (lifeLeft == 0 || inside) finish(*o);
}

void SkillOrb::finish(Char& o) {
  // The slot may hold the last reference to this orb: keep it until the step is over.
  std::shared_ptr<SkillOrb> self;
  // Only a slot that still holds this orb is emptied; another orb in it stays.
  if (o.arrow.get() == this) self = std::move(o.arrow);
  x = y = aimX = aimY = fracX = fracY = stepX = stepY = 0;
  o.applySkillHits();
  if (o.isPlayer) o.afterSkillHit();
}

int SkillOrb::directionOf(int angle) {
  for (int j = 0; j + 1 < static_cast<int>(angleBounds.size()); ++j) {
    // Both ends count and the first match wins, so 15 gives direction 0 and 16 gives 1.
    if (angleBounds[static_cast<std::size_t>(j)] <= angle &&
        angle <= angleBounds[static_cast<std::size_t>(j) + 1]) {
      return j == 16 ? 0 : j;
    }
  }
  return 0;
}

int SkillOrb::direction() const {
  // The y difference is reversed because screen y grows downwards while the angle counts upwards.
  return directionOf(Util::angleOf(int32::sub(aimX, x), int32::sub(y, aimY)));
}

void SkillOrb::paint(DrawContext& g) const {
  const auto direction = static_cast<std::size_t>(this->direction());
  const auto frame = static_cast<std::size_t>(frameByDirection[direction]);
  ImageStore::drawImageById(g, orbTemplate.orbImages[frame], x, y, transformByDirection[direction],
                            DrawAnchors::anchorCenter);
}

}  // namespace game
