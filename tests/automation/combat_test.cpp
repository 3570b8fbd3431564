/*
 * Checks the automatic combat behaviours one step at a time: attacking the focused target, picking
 * a boss, reviving, and eating beans for the player or the disciple, along with some ModController
 * helpers. A test sets up the player, the world and the settings, calls a step function, then
 * compares the captured requests and the behaviour's own state. The steps pace themselves by
 * timestamps kept in that state, so tests advance the fake clock to open or hold those gates.
 * Reading the requests empties them, which lets one test follow several steps in turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/behaviours/auto_attack.h"
#include "automation/behaviours/beans.h"
#include "automation/behaviours/focus_boss.h"
#include "automation/behaviours/revive.h"
#include "automation/mod_controller.h"
#include "net/bytes.h"
#include "tests/automation/combat_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/skill.h"
#include "world/world.h"

namespace hubtest {
namespace {

using game::Char;
using game::ModController;
using game::World;

class AttackTest : public CombatTest {
 protected:
  // Sets up a fight in which nothing holds the attack back. The monster stands 79 away, one less
  // than twice the skill's range of 40, and a cooldown of zero leaves the attack's own 501 ms gate
  // as the one limit on pace.
  void SetUp() override {
    CombatTest::SetUp();
    templ->templateId = 1;
    templ->kind = 1;
    skill->skillTemplate = templ;
    skill->rangeX = 40;
    skill->cooldown = 0;
    skill->kiCost = 10;
    Char::player().currentSkill = skill;
    monster->id = 7;
    monster->x = 300 + 79;
    monster->status = game::Monster::kStanding;
    monster->hp = 100;
    game::World::instance().monsters.push_back(monster);
    Char::player().targetMonster = monster;
  }
  // The frames of the automatic attack that sent a request.
  bool attacked() {
    // Besides telling whether something went out, this fails the test on a request of another
    // kind, and it uses up the captured requests.
    const auto requests = sent();
    for (const auto& m : requests) EXPECT_EQ(m.command, cmd(game::Request::PLAYER_ATTACK_MONSTER));
    return !requests.empty();
  }

  std::shared_ptr<game::SkillTemplate> templ = std::make_shared<game::SkillTemplate>();
  std::shared_ptr<game::Skill> skill = std::make_shared<game::Skill>();
  std::shared_ptr<game::Monster> monster = std::make_shared<game::Monster>();
};

TEST_F(AttackTest, AttacksTheFocusedMonsterAtMostOncePer501Ms) {
  Char::player().direction = -1;
  game::autoattack::step();
  const auto first = sent();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].command, cmd(game::Request::PLAYER_ATTACK_MONSTER));
  // The monster's id comes first; the -1 is the direction the player was given above.
  EXPECT_EQ(first[0].payload, (net::Bytes{7, -1}));
  EXPECT_TRUE(skill->used);
  EXPECT_EQ(skill->lastUse, clock.millis());
  EXPECT_EQ(game::autoattack::state().lastAttackTime, clock.millis());

  // Frames of 20 ms: the next attack goes out on the first frame 501 ms after the last.
  std::vector<int64_t> attacksAt;
  const int64_t start = clock.millis();
  // The 60 frames cover 1200 ms. At 500 ms the gate is still shut, so 520 is the first frame to
  // pass; from there it opens at 1021, which falls to the frame at 1040. A third attack would need
  // 1541.
  for (int frame = 0; frame < 60; ++frame) {
    clock.advanceMillis(20);
    game::autoattack::step();
    if (attacked()) attacksAt.push_back(clock.millis() - start);
  }
  EXPECT_EQ(attacksAt, (std::vector<int64_t>{520, 1040}));
}

TEST_F(AttackTest, AUsedSkillWaitsForItsCooldown) {
  skill->cooldown = 1000;
  game::autoattack::step();
  EXPECT_TRUE(attacked());
  // The 501 ms gate has long been open here, so the cooldown alone holds the attack, and it does
  // so a little past its 1000 ms. The refused step must not move the gate: had it been set to
  // 1025, the attack one millisecond later would have been refused as well.
  clock.advanceMillis(1025);
  game::autoattack::step();
  EXPECT_FALSE(attacked());
  clock.advanceMillis(1);
  game::autoattack::step();
  EXPECT_TRUE(attacked());
}

TEST_F(AttackTest, AMonsterOutOfReachIsNotAttackedButTheGateMoves) {
  monster->x = 300 + 3 * 40;
  clock.advanceMillis(5000);
  game::autoattack::step();
  EXPECT_FALSE(attacked());
  // Unlike a skill that is still cooling down, a target out of reach does use up the attack's
  // turn, though the skill is not marked as used.
  EXPECT_EQ(game::autoattack::state().lastAttackTime, clock.millis());
  EXPECT_FALSE(skill->used);
  // Exactly twice the range is already too far.
  monster->x = 300 - 80;
  // The step before moved the gate, so it has to be waited out; otherwise the gate and not the
  // distance would explain the missing attack.
  clock.advanceMillis(501);
  game::autoattack::step();
  EXPECT_FALSE(attacked());
}

TEST_F(AttackTest, NothingWhileThePlayerOrTheSkillCannotFight) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets what it
    // may spoil as arguments.
    void (*set)(Char&, game::Skill&, game::SkillTemplate&);
  };
  const Case cases[] = {
      {"map loading",
       [](Char&, game::Skill&, game::SkillTemplate&) { Char::state().mapLoading = true; }},
      {"stunned", [](Char& p, game::Skill&, game::SkillTemplate&) { p.stunned = true; }},
      {"paralysed", [](Char& p, game::Skill&, game::SkillTemplate&) { p.paralysed = true; }},
      {"dying", [](Char& p, game::Skill&, game::SkillTemplate&) { p.status = Char::kDying; }},
      {"dead", [](Char& p, game::Skill&, game::SkillTemplate&) { p.status = Char::kDead; }},
      {"buff skill", [](Char&, game::Skill&, game::SkillTemplate& t) { t.kind = 3; }},
      {"charge skill 10", [](Char&, game::Skill&, game::SkillTemplate& t) { t.templateId = 10; }},
      {"charge skill 11", [](Char&, game::Skill&, game::SkillTemplate& t) { t.templateId = 11; }},
      {"short of KI", [](Char& p, game::Skill&, game::SkillTemplate&) { p.currentKi = 9; }},
      {"short of KI in percent",
       [](Char& p, game::Skill&, game::SkillTemplate& t) {
         // 10 % of a 64-bit maximum.
         t.kiCostKind = 1;
         // A tenth of this maximum is 5,000,000,000, so the KI below is one short. Neither number
         // fits in 32 bits, so narrowing them would upset the comparison.
         p.maxKi = 50'000'000'000;
         p.currentKi = 4'999'999'999;
       }},
      {"no skill", [](Char& p, game::Skill&, game::SkillTemplate&) { p.currentSkill.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Char& p = Char::player();
    // The cases share one player, skill and template, so whatever an earlier case spoiled is put
    // right first. The template is replaced whole, which also clears the percent cost kind.
    p.stunned = p.paralysed = false;
    p.status = Char::kStand;
    p.currentKi = p.maxKi = 1000;
    p.currentSkill = skill;
    Char::state().mapLoading = false;
    *templ = game::SkillTemplate{};
    templ->templateId = 1;
    templ->kind = 1;
    game::autoattack::state().lastAttackTime = 0;
    c.set(p, *skill, *templ);
    game::autoattack::step();
    EXPECT_FALSE(attacked());
    // These refusals come before the gate is touched, so the attack can start as soon as the
    // obstacle is gone.
    EXPECT_EQ(game::autoattack::state().lastAttackTime, 0);
  }
}

TEST_F(AttackTest, AFocusedCharacterInReachIsAttackedWhenTheMonsterIsNot) {
  Char::player().targetMonster.reset();
  auto enemy = std::make_shared<Char>();
  // 4242 is 0x1092, which gives the four id bytes 0, 0, 0x10, 0x92 in the payload, highest byte
  // first. 0x92 is 146, beyond a signed byte, hence the cast there.
  enemy->charId = 4242;
  enemy->x = 300 + 30;
  enemy->status = Char::kStand;
  // Fights everybody.
  enemy->pkType = 5;
  game::World::instance().characters.push_back(enemy);
  Char::player().targetChar = enemy;
  game::autoattack::step();
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, cmd(game::Request::PLAYER_ATTACK_PLAYER));
  EXPECT_EQ(requests[0].payload, (net::Bytes{0, 0, 0x10, static_cast<int8_t>(0x92), 1}));

  // A character the fight rules spare is not attacked.
  enemy->pkType = 0;
  // Longer than the 501 ms gate, so the changed pkType is what stops the second attack.
  clock.advanceMillis(600);
  game::autoattack::step();
  EXPECT_TRUE(sent().empty());
}

TEST_F(CombatTest, FocusBossTakesTheFirstBossNotMarkedSpared) {
  auto boss = [](int32_t id, int8_t kind, std::string name) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    c->pkType = kind;
    c->name = std::move(name);
    return c;
  };
  const auto spared = boss(-3, 5, "Đá Tảng Xám");
  const auto player = boss(12, 5, "Tuấn");
  const auto notBoss = boss(-4, 0, "Kên");
  const auto wanted = boss(-5, 5, "Vua Sói Bạc");
  const auto later = boss(-6, 5, "Rồng Mây");
  // The order matters: each entry before the wanted one fails for a different reason. The first
  // has a spared name, the second is empty, the third has a positive id and the fourth is not of
  // kind 5. The last would qualify too, and shows that the search stops at the first match.
  game::World::instance().characters = {spared, nullptr, player, notBoss, wanted, later};
  game::focusboss::step();
  EXPECT_EQ(Char::player().targetChar.lock(), wanted);

  Char::player().targetChar.reset();
  game::World::instance().characters = {spared};
  game::focusboss::step();
  EXPECT_EQ(Char::player().targetChar.lock(), nullptr);
}

TEST_F(CombatTest, ReviveWhenDeadOrHelpless) {
  struct Case {
    int64_t hp;
    int32_t status;
    bool paralysed;
    bool revives;
  };
  // Each of three things is enough alone: hit points at zero or below, the dead status, or being
  // paralysed even at 100 hit points. The dying status does not count yet, and one hit point still
  // counts as alive.
  const Case cases[] = {
      {0, Char::kStand, false, true},  {-5, Char::kStand, false, true},
      {100, Char::kDead, false, true}, {100, Char::kStand, true, true},
      {1, Char::kStand, false, false}, {100, Char::kDying, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " hp, status " << c.status);
    Char& p = Char::player();
    p.hp = c.hp;
    p.status = c.status;
    p.paralysed = c.paralysed;
    game::revive::step();
    EXPECT_EQ(commandsSent(),
              c.revives ? std::vector<int>{cmd(game::Request::REVIVE)} : std::vector<int>{});
  }
}

class BeanStepTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Gives the steps a bean to eat: template 13, type 6, in bag slot 0.
    World::instance().playerLists().bag = {item(13, 9, 0, 6)};
  }
  // One step, the game screen's own ten-second gate out of the way.
  bool eats(void (*step)()) {
    clock.advanceMillis(10000);
    step();
    int beans = 0;
    // Only item uses are counted, because the disciple's step may also ask for information in the
    // same call.
    for (int command : commandsSent()) beans += command == cmd(game::Request::USE_ITEM);
    if (beans > 0) {
      EXPECT_EQ(game::beans::state().lastBeanTime, clock.millis());
    }
    return beans > 0;
  }
};

TEST_F(BeanStepTest, PlayerEatsBelowItsPercentagesOn64Bits) {
  constexpr int64_t kBig = 5'000'000'000'000;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t hp, maxHp, ki, maxKi;
    int32_t hpPercent, kiPercent;
    bool eats;
  };
  // Eating needs a value strictly below the percentage: with 20 % of 1000, 190 eats and 200 does
  // not. KI is judged by its own percentage, so low KI is enough when the hit points are full.
  // With a maximum of zero the limit is zero as well, and nothing is eaten.
  const Case cases[] = {
      {190, 1000, 1000, 1000, 20, 20, true},
      {200, 1000, 1000, 1000, 20, 20, false},
      {1000, 1000, 199, 1000, 20, 20, true},
      {1000, 1000, 200, 1000, 20, 20, false},
      // 19 % and 20 % of maxima past 32 bits.
      {kBig / 100 * 19, kBig, kBig, kBig, 20, 20, true},
      {kBig / 100 * 20, kBig, kBig, kBig, 20, 20, false},
      {kBig, kBig, kBig / 100 * 35 - 1, kBig, 20, 35, true},
      // A maximum that would overflow when multiplied is held, not wrapped below zero.
      {kMax - 1, kMax, kMax, kMax, 100, 100, true},
      {0, 0, 0, 0, 20, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.hp << "/" << c.maxHp << " hp, " << c.ki << "/" << c.maxKi << " ki");
    Char& p = Char::player();
    p.hp = c.hp;
    p.maxHp = c.maxHp;
    p.currentKi = c.ki;
    p.maxKi = c.maxKi;
    hub().beanHpPercent = c.hpPercent;
    hub().beanMpPercent = c.kiPercent;
    game::beans::state().lastBeanTime = 0;
    EXPECT_EQ(eats(&game::beans::playerStep), c.eats);
  }

  // The dead flag of the hit-point message holds every bean back.
  Char::player().hp = 1;
  Char::player().deathPending = true;
  EXPECT_FALSE(eats(&game::beans::playerStep));
}

TEST_F(BeanStepTest, TheGameScreensGateKeepsLastBeanTime) {
  Char::player().hp = 1;
  eats(&game::beans::playerStep);
  const int64_t ate = game::beans::state().lastBeanTime;
  clock.advanceMillis(1000);
  game::beans::playerStep();
  EXPECT_TRUE(commandsSent().empty());
  // The refused call must leave the time of the last bean alone. If it were renewed at each call,
  // a step called every frame would keep pushing the next bean away.
  EXPECT_EQ(game::beans::state().lastBeanTime, ate);
}

TEST_F(BeanStepTest, DiscipleEatsBelowThirtyPercentAndIsAskedAbout) {
  Char& p = Char::player();
  p.hasDisciple = true;
  Char& d = Char::disciple();
  d.maxStamina = 1000;
  // One above 30 % of the maximum of 1000, with hit points and KI full, so no bean is due yet.
  d.stamina = 301;
  d.hp = d.maxHp = 6'000'000'000;
  d.currentKi = d.maxKi = 6'000'000'000;
  game::beans::state().beanForDisciple = true;

  clock.advanceMillis(10000);
  game::beans::discipleStep();
  // Well: only the disciple's information is asked for.
  EXPECT_EQ(commandsSent(), (std::vector<int>{cmd(game::Request::DISCIPLE_INFO)}));

  // For stamina the limit itself is low enough: exactly 300 of 1000 already brings a bean.
  d.stamina = 300;
  EXPECT_TRUE(eats(&game::beans::discipleStep));
  d.stamina = 1000;
  // 30 % of 6,000,000,000 is 1,800,000,000, so this is one below the limit and again too wide for
  // 32 bits. Stamina goes back to full first, so the hit points alone ask for the bean; KI gets
  // the same test below.
  d.hp = 1'799'999'999;
  EXPECT_TRUE(eats(&game::beans::discipleStep));
  d.hp = d.maxHp;
  d.currentKi = 1'799'999'999;
  // The overlay already shows the disciple: no request for it.
  hub().showDiscipleInfo = true;
  clock.advanceMillis(10000);
  game::beans::discipleStep();
  EXPECT_EQ(commandsSent(), (std::vector<int>{cmd(game::Request::USE_ITEM)}));

  // KI is still one below its limit, so without this flag a bean would be eaten.
  d.deathPending = true;
  EXPECT_FALSE(eats(&game::beans::discipleStep));
}

TEST_F(BeanStepTest, WithoutADiscipleTheSwitchGoesOff) {
  game::beans::state().beanForDisciple = true;
  // Stamina of zero would call for a bean, but without a disciple the step switches itself off and
  // does not even ask for information.
  Char::disciple().stamina = 0;
  game::beans::discipleStep();
  EXPECT_FALSE(game::beans::state().beanForDisciple);
  EXPECT_TRUE(commandsSent().empty());
}

TEST_F(CombatTest, CharacterTags) {
  struct Case {
    int8_t kind;
    int32_t race;
    const char* tag;
  };
  // Kind 5 wins over the race, so races 0 and 2 both give BOSS. For the other kinds here, races 0
  // to 2 have a tag and a race outside that range gives an empty one.
  const Case cases[] = {{5, 0, "BOSS"}, {5, 2, "BOSS"}, {0, 0, "TĐ"}, {3, 1, "VL"},
                        {0, 2, "KR"},   {0, 3, ""},     {0, -1, ""}};
  for (const Case& c : cases) {
    Char character;
    character.pkType = c.kind;
    character.race = c.race;
    EXPECT_EQ(ModController::characterTag(character), c.tag) << int{c.kind} << "/" << c.race;
  }
}

TEST_F(CombatTest, ApproachNpcStepsOntoAFarNpcOnly) {
  auto templ = std::make_shared<game::NpcTemplate>();
  templ->templateId = 21;
  auto npc = [&](int x) {
    auto n = std::make_shared<game::Npc>(-1, 1, x, 240, 21, 0);
    n->npcTemplate = templ;
    return n;
  };
  // The two share a template and differ only in distance: 40 away counts as already there, 50 does
  // not.
  const auto near = npc(300 + 40);
  const auto far = npc(300 + 50);
  game::World::instance().npcs = {near};
  ModController::approachNpc(21);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(Char::player().targetNpc.lock(), nullptr);

  game::World::instance().npcs = {near, far};
  ModController::approachNpc(21);
  // The nearer one is passed over although it comes first in the list. The player ends at the far
  // one's x of 350 and one above its y of 240, with that npc as the target.
  EXPECT_EQ(commandsSent().size(), 3u);
  EXPECT_EQ(Char::player().x, 350);
  EXPECT_EQ(Char::player().y, 239);
  EXPECT_EQ(Char::player().targetNpc.lock(), far);
}

TEST_F(CombatTest, FindMapByNameWithoutATableFindsNothing) {
  EXPECT_EQ(ModController::findMapByName(""), -1);
  EXPECT_EQ(ModController::findMapByName("  Làng Gió  "), -1);
}

}  // namespace
}  // namespace hubtest
