#pragma once

// How the handlers of the characters' and fights' messages find what a message names.
#include <cstdint>
#include <memory>

namespace game {
class Char;
class Monster;
struct SkillAnimation;
}  // namespace game

namespace game::incoming {

// The entry of the skill animations; an index outside the table ends the message.
std::shared_ptr<const SkillAnimation> skillAnimationAt(int index);
// The effect that goes with the attachment (aura level, partId4 201 to 254) a character
// carries, drawn with the character's poses; any other number only takes the attachment
// effects away.
void applyAttachmentEffect(const std::shared_ptr<Char>& c);

}  // namespace game::incoming
