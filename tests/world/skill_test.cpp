// Skill levels: their texts, the cooldown shade of the icon and the table by skill number.
#include "world/skill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/world/tab_test.h"

namespace {

using game::Skill;
using Kind = fixtures::RecordingRenderer::Kind;
using SkillTest = worldtest::TabTest;

// The percent is held in tenths: 999 reads 99.9% and 7 reads 0.7%. A whole value drops its
// decimal, and 1000 becomes a word.
TEST_F(SkillTest, PercentAndCooldownTexts) {
  const struct {
    int16_t percent;
    const char* text;
  } percents[] = {{1000, "MAX"}, {999, "99.9%"}, {50, "5%"}, {0, "0%"}, {7, "0.7%"}};
  for (const auto& c : percents) {
    Skill s;
    s.percent = c.percent;
    EXPECT_EQ(s.percentText(), c.text) << c.percent;
  }
  // Milliseconds shown as seconds. Trailing zeros go, but zeros before a later digit stay: 1005
  // must give 1.005, not 1.5.
  const struct {
    int32_t cooldown;
    const char* text;
  } cooldowns[] = {{1500, "1.5"}, {1250, "1.25"}, {2000, "2"},     {500, "0.5"},
                   {0, "0"},      {1050, "1.05"}, {1005, "1.005"}, {999, "0.999"}};
  for (const auto& c : cooldowns) {
    Skill s;
    s.cooldown = c.cooldown;
    EXPECT_EQ(s.cooldownText(), c.text) << c.cooldown;
  }
}

TEST_F(SkillTest, TheShadeShrinksWithTheCooldownAndBlinksOpaque) {
  fixtures::RecordingRenderer rec;
  game::DrawContext g(rec);
  Skill s;
  s.cooldown = 1000;
  s.lastUse = 10'000;
  // A fill is a solid texture of its colour: the texture tells the colours apart.
  s.paintIcon(g, 100, 50, 10'250, 0);
  // 250 of 1000 ms have passed, so three quarters of the 20-pixel icon stay covered, 15 rows.
  // Centred on y 50, the icon spans 40 to 60; the shade starts at 45 and shrinks towards the
  // bottom.
  auto fills = rec.callsOf(Kind::Texture);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.x, 90);
  EXPECT_EQ(fills[0].rect.y, 45);
  EXPECT_EQ(fills[0].rect.w, 20);
  EXPECT_EQ(fills[0].rect.h, 15);
  const engine::Texture* shade = fills[0].texture;

  s.blinking = true;
  // Frames 0 to 2 keep the plain shade; 3 to 5 share a second fill, remembered from the first of
  // them.
  const engine::Texture* blink = nullptr;
  for (int frame = 0; frame < 6; ++frame) {
    rec.clear();
    s.paintIcon(g, 100, 50, 10'250, frame);
    fills = rec.callsOf(Kind::Texture);
    ASSERT_EQ(fills.size(), 1u);
    if (frame < 3) {
      EXPECT_EQ(fills[0].texture, shade) << frame;
    } else {
      if (!blink) blink = fills[0].texture;
      EXPECT_EQ(fills[0].texture, blink) << frame;
      EXPECT_NE(blink, shade);
    }
  }

  // 11'000 is exactly lastUse plus cooldown and already counts as ready: nothing is drawn, and
  // painting itself clears the flag.
  rec.clear();
  s.paintIcon(g, 100, 50, 11'000, 4);
  EXPECT_TRUE(rec.calls().empty());
  EXPECT_FALSE(s.blinking);
}

TEST_F(SkillTest, TheTableKeepsTheLaterSkillOfANumber) {
  auto first = std::make_shared<Skill>();
  first->skillId = 7;
  auto second = std::make_shared<Skill>();
  second->skillId = 7;
  Skill::putSkill(first);
  Skill::putSkill(second);
  EXPECT_EQ(Skill::getSkill(7), second);
  EXPECT_EQ(Skill::getSkill(8), nullptr);
}

TEST_F(SkillTest, ALevelLosesItsTemplateWithTheClassTable) {
  // The template owns its levels, but a level's link back does not keep the template alive, so it
  // ends with cls and t.
  auto skill = std::make_shared<Skill>();
  {
    game::CharClass cls;
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = 3;
    t->kind = 4;
    t->levels.push_back(skill);
    skill->skillTemplate = t;
    cls.skills.push_back(t);
    EXPECT_EQ(skill->templateId(), 3);
    EXPECT_TRUE(skill->templ()->isKind4());
    EXPECT_EQ(cls.findTemplate(3), t);
    EXPECT_EQ(cls.findTemplate(4), nullptr);
  }
  EXPECT_EQ(skill->templ(), nullptr);
  EXPECT_EQ(skill->templateId(), -1);
}

}  // namespace
