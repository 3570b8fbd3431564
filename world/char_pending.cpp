// Steps the update calls that belong to the skill, target, focus, mount and chat work of the
// character; each does nothing until that work lands in its own file.
#include "world/char.h"

namespace game {

void Char::skillPaintStep() {}
void Char::useSkill(const std::shared_ptr<const SkillAnimation>&, bool) {}
void Char::startSkillPaint(const std::shared_ptr<const SkillAnimation>&, bool) {}
std::shared_ptr<const SkillAnimation> Char::currentSkillAnimation() const { return nullptr; }
void Char::updateFocus() {}
void Char::updateNameVisible() {}
void Char::updateEffects() {}
void Char::blinkStep() {}
void Char::headAnimStep() {}
void Char::showHit() {}
void Char::findMount() {}
void Char::showChat(const std::string&) {}

}  // namespace game
