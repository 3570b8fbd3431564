/*
 * Turns numbers from messages into a bounds-checked skill animation, or into the one attachment
 * effect a character shows.
 */
#include "incoming/char_lookup.h"

#include <string>

#include "net/data_error.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/game_data.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game::incoming {
namespace {

constexpr int kFirstAttachment = 201;
constexpr int kLastAttachment = 254;
constexpr int kAttachmentLayer = 2;
constexpr int kAttachmentLoopFrame = 10;

}  // namespace

std::shared_ptr<const SkillAnimation> skillAnimationAt(int index) {
  const auto& table = GameData::state().skillPaints;
  // With 5 entries, 0 to 4 pass while -1 and 5 throw; an empty table throws for any index.
  if (index < 0 || static_cast<std::size_t>(index) >= table.size())
    throw net::ReadError("no skill animation " + std::to_string(index));
  return table[static_cast<std::size_t>(index)];
}

void applyAttachmentEffect(const std::shared_ptr<Char>& c) {
  // partId4 already holds the new number, so the old id is unknown here and the whole range is
  // cleared; repeated calls then don't stack effects.
  for (int id = kFirstAttachment; id <= kLastAttachment; ++id) c->removeEffect(0, id);
  if (c->partId4 < kFirstAttachment || c->partId4 > kLastAttachment) return;
  auto effect =
      std::make_shared<Effect>(c->partId4, c, kAttachmentLayer, -1, kAttachmentLoopFrame, true);
  // Set before the move below, after which this pointer may be empty.
  effect->mode = Effect::MODE_FOLLOW_FACING;
  c->addEffect(std::move(effect));
}

}  // namespace game::incoming
