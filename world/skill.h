#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/object_table.h"

namespace game {

class DrawContext;
struct Skill;

// One skill of a character class with all its levels.
struct SkillTemplate {
  int8_t templateId = 0;
  std::string name;
  int32_t maxLevel = 0;
  // 1: kiCost is a percentage of the maximum KI; 2: a use leaves 1 KI; else a fixed amount.
  int32_t kiCostKind = 0;
  // 1 attack, 2 menu entry once learnt, 3 pauses the automatic attack, 4 ultimate.
  int32_t kind = 0;
  int32_t iconId = 0;
  std::vector<std::string> descriptionLines;
  // Lowest level first; the template owns them, a level points back weakly.
  std::vector<std::shared_ptr<Skill>> levels;
  // "#" stands for a level's effectValue.
  std::string effectText;

  bool isKind1() const { return kind == 1; }
  bool isKind2() const { return kind == 2; }
  bool isKind3() const { return kind == 3; }
  bool isKind4() const { return kind == 4; }
};

// One level of a skill template, as a character's skill list holds it.
struct Skill {
  // None for a caption-only entry (a locked disciple slot, an unknown skill number).
  std::weak_ptr<SkillTemplate> skillTemplate;
  // Also the number of the skill animation a use plays.
  int16_t skillId = 0;
  int32_t level = 0;
  int64_t potentialNeeded = 0;
  int32_t cooldown = 0;
  int64_t lastUse = 0;
  // Set by an automatic use; the readiness test clears it once the cooldown is over.
  bool used = false;
  int32_t rangeX = 0;
  int32_t rangeY = 0;
  int32_t extraByte = 0;
  int32_t kiCost = 0;
  // A use, or a use tried while cooling down, makes the shade blink until the cooldown ends.
  bool blinking = false;
  int16_t effectValue = 0;
  std::string caption;
  int16_t extraShort = 0;
  // Mastery of a kind-4 skill in tenths of a percent.
  int16_t percent = 0;

  std::shared_ptr<SkillTemplate> templ() const { return skillTemplate.lock(); }
  // The template's id, or -1 for an entry without one.
  int templateId() const;

  // "MAX" above 999, else the mastery with one decimal where it has one ("99.9%", "5%").
  std::string percentText() const;
  // The cooldown in seconds with its exact decimals: "1.5", "1.25", "2", "1.05".
  std::string cooldownText() const;

  // The icon at (x, y), centred, under a shade that shrinks from the top while the skill cools
  // down; once the cooldown is over the blinking ends.
  void paintIcon(DrawContext& g, int x, int y);
  void paintIcon(DrawContext& g, int x, int y, int64_t nowMs, int frameCounter);

  // The tab's skill levels by skill number.
  struct State {
    ObjectTable<int16_t, std::shared_ptr<Skill>> skillsById;
  };
  static State& state();
  // Replaces an earlier skill of the same number.
  static void putSkill(const std::shared_ptr<Skill>& skill);
  static std::shared_ptr<Skill> getSkill(int16_t skillId);
};

// The template of a skill that may be none, and its id: nothing and -1 for none.
inline std::shared_ptr<SkillTemplate> templateOf(const std::shared_ptr<Skill>& skill) {
  return skill ? skill->templ() : nullptr;
}
inline int templateIdOf(const std::shared_ptr<Skill>& skill) {
  return skill ? skill->templateId() : -1;
}

// An option name that comes with the skill data.
struct SkillOptionTemplate {
  int32_t optionTemplateId = 0;
  std::string optionTemplateText;
};

// One step of a skill animation: the body frame, up to three effect layers (1-based effect ids,
// 0 none) with their offsets, and a projectile (0 none, 1..99 an arrow, 100 on a skill effect).
struct SkillFrame {
  struct Layer {
    int32_t effectId = 0;
    int32_t dx = 0;
    int32_t dy = 0;
  };
  int32_t bodyFrame = 0;
  std::array<Layer, 3> layers{};
  int32_t projectileId = 0;
  int32_t projectileDx = 0;
  int32_t projectileDy = 0;
};

// An animation of a skill use, an entry of the game screen's table by animation id.
struct SkillAnimation {
  int32_t animId = 0;
  // 1-based number of the game screen's effect-kind table; data below 1 reads as 80.
  int32_t effectKind = 80;
  int32_t animationFlag = 0;
  std::vector<SkillFrame> groundFrames;
  std::vector<SkillFrame> airFrames;

  // The air frames for variant 1, the ground frames otherwise.
  const std::vector<SkillFrame>& framesOf(int variant) const {
    return variant == 1 ? airFrames : groundFrames;
  }
};

// A character class with the skill templates it can learn.
struct CharClass {
  int32_t id = 0;
  std::string name;
  std::vector<std::shared_ptr<SkillTemplate>> skills;

  // The template of that id, or none.
  std::shared_ptr<SkillTemplate> findTemplate(int templateId) const;
};

}  // namespace game
