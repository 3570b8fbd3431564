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
// A skill starts in the air unless the character stands on ground.
bool isAirborne(const Char& c);
// Turns the character towards a point's x (right when level).
void faceTowards(Char& c, int targetX);
// A free effect played once at a map point.
void playEffectAt(int effectId, int x, int y);
// The effect that goes with the attachment (aura level, partId4 201 to 254) a character
// carries, drawn with the character's poses; any other number only takes the attachment
// effects away.
void applyAttachmentEffect(const std::shared_ptr<Char>& c);

}  // namespace game::incoming
