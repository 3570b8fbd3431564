/*
 * Looks up a tab's skills by number and draws a skill's icon with its cooldown shade. Skills reach
 * their template through a weak pointer, so each use locks it first and copes with none. Painting
 * also changes state, since it is what ends the blinking.
 */
#include "world/skill.h"

#include "core/draw_anchors.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {

int Skill::templateId() const {
  const std::shared_ptr<SkillTemplate> t = templ();
  return t ? t->templateId : -1;
}

std::string Skill::percentText() const {
  if (percent > 999) return "MAX";
  std::string text = std::to_string(percent / 10);
  if (percent % 10 != 0) text += "." + std::to_string(percent % 10);
  return text + "%";
}

std::string Skill::cooldownText() const { return Format::cooldownText(cooldown); }

void Skill::paintIcon(DrawContext& g, int x, int y) {
  paintIcon(g, x, y, PlatformServices::nowMillis(), canvasView::frameCounter());
}

void Skill::paintIcon(DrawContext& g, int x, int y, int64_t nowMs, int frameCounter) {
  if (const std::shared_ptr<SkillTemplate> t = templ()) {
    ImageStore::drawImageById(g, t->iconId, x, y, 0, DrawAnchors::anchorCenter);
  }
  const int64_t elapsed = nowMs - lastUse;
  // Both times are in milliseconds.
  if (elapsed >= cooldown) {
    blinking = false;
    return;
  }
  // Blinking swaps in the solid colour for three frames of six.
  if (blinking && frameCounter % 6 > 2) {
    g.setColor(0x0D613E);
  } else {
    g.setColorAlpha(0x298861, 0.7f);
  }
  // The shade loses a twentieth of its height per twentieth of the cooldown: 250 of 1000 ms gives
  // 5, leaving 15 pixels. The zero test prevents a division by zero when lastUse lies ahead of the
  // clock.
  const int s = cooldown == 0 ? 0 : static_cast<int>(elapsed * 20 / cooldown);
  g.fillRect(x - 10, y + s - 10, 20, 20 - s);
}

Skill::State& Skill::state() { return Tab::current().get<State>(); }

void Skill::putSkill(const std::shared_ptr<Skill>& skill) {
  if (skill) state().skillsById.put(skill->skillId, skill);
}

std::shared_ptr<Skill> Skill::getSkill(int16_t skillId) { return state().skillsById.get(skillId); }

std::shared_ptr<SkillTemplate> CharClass::findTemplate(int templateId) const {
  for (const std::shared_ptr<SkillTemplate>& t : skills) {
    if (t && t->templateId == templateId) return t;
  }
  return nullptr;
}

}  // namespace game
