/*
 * Checks the decisions the trainer makes before it acts: which item to pick, which monster or
 * character to go for, and which skill to use. The tests put objects around the player, adjust the
 * static settings, and compare the answer of a single AutoTrainer query. Most distances are
 * measured from the player's x of 500. The clock matters only for skill cooldowns, and it is moved
 * by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/automation/trainer_fixture.h"

namespace trainertest {
namespace {

class TrainingChoiceTest : public TrainerTest {};

// The player stands at (500, 192) with id 1.
TEST_F(TrainingChoiceTest, PickKindFollowsOwnerAttemptsFilterAndReach) {
  // The rows pin the edges of the rules. An item 99 away still counts as near, while one 100 away
  // needs pickFar or slaughter mode. 20 attempts pass and 21 fail, even with the four switches on.
  struct Case {
    const char* what;
    int dx;
    int32_t owner;
    int16_t templateId;
    int32_t attempts;
    bool pickAll, pickFar, slaughter, effect;
    PickKind want;
  };
  const Case cases[] = {
      {"own item at the feet", 0, 1, 1, 0, false, false, false, false, PickKind::PickItemNormal},
      {"another's, pickAll off, at the feet", 0, 7, 1, 0, false, false, false, false,
       PickKind::CanNotPickItem},
      {"another's, pickAll on", 0, 7, 1, 0, true, false, false, false, PickKind::PickItemNormal},
      {"nobody's at 99", 99, -1, 1, 0, false, false, false, false, PickKind::PickItemNormal},
      {"100 away, slaughter on", 100, -1, 1, 0, true, false, true, false, PickKind::PickItemTanSat},
      {"100 away, slaughter off", 100, -1, 1, 0, true, false, false, false,
       PickKind::CanNotPickItem},
      {"100 away with the effect", 100, -1, 1, 0, true, false, true, true, PickKind::PickItemTDLT},
      {"100 away, pickFar", 100, -1, 1, 0, true, true, false, false, PickKind::PickItemNormal},
      {"20 attempts", 0, -1, 1, 20, true, false, false, false, PickKind::PickItemNormal},
      {"21 attempts", 0, -1, 1, 21, true, true, true, true, PickKind::CanNotPickItem},
      {"excluded template 225", 0, -1, 225, 0, true, true, true, true, PickKind::CanNotPickItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings are static and keep the previous row's values, so a row has to write every
    // switch it depends on.
    settings().pickAll = c.pickAll;
    settings().pickFar = c.pickFar;
    hub().slaughterMonsters = c.slaughter;
    // farReach appends to the list, so without this an effect from an earlier row would still
    // apply.
    game::TimedEffect::buffs().clear();
    if (c.effect) farReach();
    auto item = game::MapItem::lying(c.owner, 3, c.templateId, 500 + c.dx, 192, 0);
    item->pickAttempts = c.attempts;
    EXPECT_EQ(AutoTrainer::pickKindOf(*item), c.want);
  }
  // Without the limit the attempts do not count.
  settings().limitPickAttempts = false;
  auto tried = game::MapItem::lying(-1, 4, 1, 500, 192, 0);
  // The last row left pickAll, pickFar, slaughter and the effect on. An item at the feet is still
  // a normal pick under them, with 500 attempts against the 20 allowed before.
  tried->pickAttempts = 500;
  EXPECT_EQ(AutoTrainer::pickKindOf(*tried), PickKind::PickItemNormal);
}

TEST_F(TrainingChoiceTest, NearestMonsterSkipsTheInvalidAndKeepsTheEarlierOnATie) {
  // The three monsters to be skipped stand 5, 6 and 7 away, closer than the valid ones. Left and
  // right are both 30 away, so left wins by having been added first.
  auto dead = addMonster(505, 192);
  dead->status = game::Monster::kDying;
  auto pet = addMonster(506, 192);
  pet->isPet = true;
  auto drained = addMonster(507, 192);
  drained->hp = 0;
  auto left = addMonster(470, 192);
  auto right = addMonster(530, 192);
  EXPECT_EQ(AutoTrainer::nearestMonster(), left);
  left->status = game::Monster::kGone;
  EXPECT_EQ(AutoTrainer::nearestMonster(), right);
  // A dead monster is still a place to wait at.
  EXPECT_EQ(AutoTrainer::fallbackMonster(), dead);
  pet->isPet = false;
  // Zero hit points are enough to rule a monster out, without any change to its status.
  EXPECT_FALSE(AutoTrainer::isValidMonster(*drained));
}

TEST_F(TrainingChoiceTest, SlaughterListLimitsTargetsAndFallbacks) {
  hub().slaughterList = {5};
  // This monster is 10 away and the listed one 400 away, so a list that merely ranked targets
  // would give the wrong answer.
  auto other = addMonster(510, 192, 6);
  EXPECT_EQ(AutoTrainer::nearestMonster(), nullptr);
  EXPECT_EQ(AutoTrainer::fallbackMonster(), nullptr);
  auto listed = addMonster(900, 192, 5);
  EXPECT_EQ(AutoTrainer::nearestMonster(), listed);
  EXPECT_TRUE(AutoTrainer::passesMonsterLists(*listed));
  EXPECT_FALSE(AutoTrainer::passesMonsterLists(*other));
}

TEST_F(TrainingChoiceTest, SuperMonstersToAvoidByTheirTemplatesHitPoints) {
  settings().avoidSuperMonsters = true;
  auto strong = addMonster(510, 192, 7, 1);
  strong->eliteLevel = 1;
  // The limit is read from the template and not from the monster's own hit points. At 3000 the
  // elite is refused even as a place to wait, and at 2999 it is refused only as a target.
  game::GameData::monsterTemplate(7)->baseHp = 3000;
  EXPECT_FALSE(AutoTrainer::isValidMonster(*strong));
  EXPECT_FALSE(AutoTrainer::isFallbackCandidate(*strong));
  game::GameData::monsterTemplate(7)->baseHp = 2999;
  EXPECT_FALSE(AutoTrainer::isValidMonster(*strong));
  EXPECT_TRUE(AutoTrainer::isFallbackCandidate(*strong));
  // The far-reach effect lifts the rule.
  game::GameData::monsterTemplate(7)->baseHp = 3000;
  farReach();
  EXPECT_TRUE(AutoTrainer::isValidMonster(*strong));
}

TEST_F(TrainingChoiceTest, CharacterTargetIsTheLastAttackable) {
  player->pkType = 5;
  auto first = addCharacter(11, 900, 192);
  auto second = addCharacter(12, 2000, 192);
  // Added last and standing nearest, so it would win if dead characters were not left out. Of the
  // two living ones the later addition wins, though it is 1500 away against 400.
  auto dead = addCharacter(13, 510, 192);
  dead->status = game::Char::kDead;
  EXPECT_EQ(AutoTrainer::characterTarget(), second);
  player->pkType = 0;
  EXPECT_EQ(AutoTrainer::characterTarget(), nullptr);
  (void)first;
}

TEST_F(TrainingChoiceTest, BestSkillPrefersLongCooldownsAndThePairedTemplates) {
  // Template 9 is chosen over template 0 although its cooldown is 500 against 2000, so the pairing
  // outranks the cooldown.
  auto punch = slotSkill(0, 1, 2000);
  auto strike = slotSkill(9, 1, 500);
  EXPECT_EQ(AutoTrainer::bestSkill(), strike);

  strike->used = true;
  // No time has passed since this use, so strike is still cooling down and punch takes its place.
  strike->lastUse = clock.millis();
  EXPECT_EQ(AutoTrainer::bestSkill(), punch);
}

TEST_F(TrainingChoiceTest, BestSkillSkipsExcludedTemplatesAndKinds) {
  EXPECT_EQ(AutoTrainer::bestSkill(), nullptr);
  // These four have the longest cooldowns, so any one that slipped through would be chosen.
  // Templates 10 and 23 are refused although their kind is the accepted 1, the other two by their
  // kinds, 2 and 4.
  slotSkill(10, 1, 9000);
  slotSkill(23, 1, 9000);
  slotSkill(30, 2, 9000);
  slotSkill(31, 4, 9000);
  EXPECT_EQ(AutoTrainer::bestSkill(), nullptr);
  auto slow = slotSkill(3, 1, 1500);
  // Ties with slow at 1500; the skill in the earlier slot is kept.
  slotSkill(4, 1, 1500);
  auto fast = slotSkill(5, 1, 800);
  EXPECT_EQ(AutoTrainer::bestSkill(), slow);
  // A skill the player lacks the ki for loses to any ready one.
  slow->kiCost = 5000;
  // Slot 5 holds the tying skill of template 4. It has to go from both arrays, or it would be
  // ready and beat fast with 1500 against 800.
  game::GameScreen::state().keySkillSlots[5].reset();
  game::GameScreen::state().screenSkillSlots[5].reset();
  EXPECT_EQ(AutoTrainer::bestSkill(), fast);
}

TEST_F(TrainingChoiceTest, ManaCostByKiKind) {
  player->maxKi = 1234;
  struct Case {
    int kiKind;
    int value;
    int64_t cost;
  };
  // Kind 1 takes a percentage of the maximum ki, 1234 * 10 / 100 = 123.4, cut to 123. Kind 2 costs
  // 1 whatever the value says, and kind 0 costs the value itself.
  for (const Case& c : {Case{1, 10, 123}, Case{2, 400, 1}, Case{0, 77, 77}}) {
    auto s = makeSkill(40, 1, 40, 40, 500, c.value);
    // makeSkill has just added this skill's template at the end, so back() is the one to change.
    templates.back()->kiCostKind = c.kiKind;
    EXPECT_EQ(AutoTrainer::manaCost(*s), c.cost) << "ki kind " << c.kiKind;
  }
}

TEST_F(TrainingChoiceTest, UsedSkillIsReadyAfterItsCooldownAnd25Ms) {
  auto s = makeSkill(1, 1, 40, 40, 975, 10);
  s->used = true;
  s->lastUse = clock.millis();
  // 975 + 25 is exactly 1000 and is not yet enough; the wait has to be exceeded.
  clock.advanceMillis(1000);
  EXPECT_FALSE(AutoTrainer::isTrainingSkillReady(*s));
  EXPECT_TRUE(s->used);
  clock.advanceMillis(1);
  EXPECT_TRUE(AutoTrainer::isTrainingSkillReady(*s));
  // The query is not a pure read: once the wait is over it clears the used flag.
  EXPECT_FALSE(s->used);
  // One ki below the cost of 10, so the skill is refused although its cooldown is over.
  player->currentKi = 9;
  EXPECT_FALSE(AutoTrainer::isTrainingSkillReady(*s));
}

}  // namespace
}  // namespace trainertest
