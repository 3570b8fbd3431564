// Skill use and its animation, the charges, the cast pose, damage and revival, the changes the
// server orders and the character's small operations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_world_events.h"
#include "tests/fixtures/settable_world_view.h"
#include "tests/world/world_fixture.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_hit.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::Char;

// A live monster standing at a point.
class PlacedMonster : public game::Monster {
 public:
  // The monster starts out standing, so it is a valid aim; tests that need a dying or dead one
  // change status afterwards (1 in UseSkillRefusals, 0 in the playback test).
  PlacedMonster(int px, int py, int monsterId) {
    x = px;
    y = py;
    id = monsterId;
    status = kStanding;
  }
};

// An animation of the id whose frames (ground and air alike) have the given projectiles.
std::shared_ptr<game::SkillAnimation> animation(int id, std::vector<int> projectiles = {0, 0}) {
  // One frame is built per entry of projectiles, so the default gives two frames and {103, 1, 0}
  // gives three.
  auto a = std::make_shared<game::SkillAnimation>();
  a->animId = id;
  for (int p : projectiles) {
    game::SkillFrame f;
    f.bodyFrame = 5;
    f.projectileId = p;
    a->groundFrames.push_back(f);
  }
  // The air frames are a copy, so a later edit of groundFrames, such as the layer the playback
  // test sets, does not reach them.
  a->airFrames = a->groundFrames;
  return a;
}

// The world's calls, with the way each flying text moves (the recording keeps only where it
// starts).
class FightEvents : public fixtures::RecordingWorldEvents {
 public:
  void flyingText(const std::string& text, int x, int y, int dx, int dySign, int color) override {
    // Both lists grow in the same call, so flyDySign[i] belongs to the i-th flying text. A test
    // that clears calls between checks has to clear flyDySign too, or the indexes drift apart.
    flyDySign.push_back(dySign);
    RecordingWorldEvents::flyingText(text, x, y, dx, dySign, color);
  }
  // The flying texts asked for, in order.
  std::vector<std::string> flyingTexts() const {
    std::vector<std::string> texts;
    for (const std::string& c : calls) {
      // The space after the name keeps out any other event whose name merely begins with the same
      // letters.
      if (c.starts_with("flyingText ")) texts.push_back(c);
    }
    return texts;
  }
  std::vector<int> flyDySign;
};

// Tab state of one tab: its player with a current skill, a fake clock, the animation table
// filled up to 170, the requests and the world's events recorded.
class Fight {
 public:
  // Members are built in declaration order, so tab_ exists before scope_ takes it, and both exist
  // before the body fills the tab's state through the instance() and state() calls.
  explicit Fight(int tabNumber) : tab_(tabNumber), scope_(tab_) {
    // Both connections are the same recorder, so a request lands in one list, in sending order,
    // whichever connection carries it.
    game::Requests::instance().useConnections({&sent, &sent});
    auto v = std::make_unique<fixtures::SettableWorldView>();
    // The pointer is taken before the move below, after which v is empty. The tests use it to
    // reach the view that the link then holds.
    view = v.get();
    game::TabLink<game::WorldView>::set(std::move(v));
    // The skill effects that a cast starts look their pictures up in the image cache.
    game::TabLink<game::PictureScreen>::set(std::make_unique<worldtest::ViewPictureScreen>(*view));
    game::TabLink<game::PictureRequests>::set(std::make_unique<worldtest::SentPictureRequests>());
    game::TabLink<game::RequestScreens>::set(std::make_unique<worldtest::NoRequestScreens>());
    game::World::instance().setEvents(&events);
    // The start-up screen loads the texts; the miss line is among them.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    auto& table = game::GameData::state().skillPaints;
    // Pushed in id order, so skillPaints[n] is the animation with animId n. The range has to cover
    // the replacements too (65, 66, 105 and 106), not only the animations the tests ask for.
    for (int id = 0; id <= 170; ++id) table.push_back(animation(id));
    // Blank entries are enough for most tests; they make indexes up to 119 valid, and
    // AnimationReplacements fills in index 59.
    game::GameData::state().effectTemplates.resize(120);
    player = Char::playerPtr();
    // Round maxima make the percentage costs easy to follow: 5 per cent of 2000 ki is 100.
    player->maxKi = 2000;
    player->currentKi = 2000;
    player->stamina = 50;
    player->maxHp = 1000;
    player->hp = 1000;
    templ = std::make_shared<game::SkillTemplate>();
    templ->kind = 1;
    skill = std::make_shared<game::Skill>();
    skill->skillTemplate = templ;
    skill->cooldown = 500;
    // With no recent use the skill is ready at once, which the tests that cast without first
    // advancing the clock rely on.
    skill->lastUse = 0;
    player->currentSkill = skill;
  }
  // The requests hold plain pointers to sent, which dies with this object, so they are dropped
  // first. The destructor body runs while the members, the tab scope among them, still exist.
  ~Fight() { game::Requests::instance().useConnections({}); }

  // The sub-commands of the skill notices sent since the last look.
  std::vector<int> notices() {
    // Taking the messages empties the recorder, so two calls in a row never report the same
    // notice, and requests of other kinds captured meanwhile are discarded. A test that needs
    // whole payloads calls sent.take() itself.
    std::vector<int> codes;
    for (const auto& m : sent.take()) {
      if (m.command == static_cast<int>(game::Request::SKILL_CHARGE) && !m.payload.empty()) {
        codes.push_back(m.payload[0]);
      }
    }
    return codes;
  }
  std::shared_ptr<PlacedMonster> focusMonster(int x, int y) {
    auto m = std::make_shared<PlacedMonster>(x, y, 4);
    // The player's targetMonster is a weak reference, so this list is what keeps the monster alive
    // for the rest of the test.
    monsters.push_back(m);
    player->targetMonster = m;
    return m;
  }

  // Before the tab, whose world reports to it to the end.
  FightEvents events;
  game::Tab tab_;
  game::TabScope scope_;
  // The tab owns it.
  fixtures::SettableWorldView* view = nullptr;
  fixtures::FakeClock clock;
  fixtures::CapturingConnection sent;
  std::shared_ptr<Char> player;
  // The skill refers to its template weakly (users call lock() on it), so this member has to
  // outlive the casts. Tests also change it in place to turn the same skill into another template.
  std::shared_ptr<game::SkillTemplate> templ;
  std::shared_ptr<game::Skill> skill;
  std::vector<std::shared_ptr<PlacedMonster>> monsters;
};

class CharFightTest : public ::testing::Test {
 protected:
  Fight f{1};
  // Bound to the player that f holds, so f has to be declared first; f's shared pointer keeps the
  // reference valid through the test.
  Char& p = *f.player;
};

TEST(CharSkillVariant, EachDrawGivesItsVariant) {
  // Ranges of 7 take c = max(0, draw - 1): two draws give the first variant.
  struct Case {
    int id;
    int draws;
    std::vector<int> variants;
  };
  const std::vector<Case> cases = {
      {0, 4, {0, 0, 1, 2}},      {6, 10, {0, 0, 1, 2, 3, 4, 5, 6, 6, 6}}, {14, 4, {14, 14, 15, 16}},
      {63, 4, {63, 63, 64, 65}}, {107, 4, {107, 107, 108, 109}},          {28, 4, {28, 28, 29, 30}},
  };
  // For id 6 the ten draws give 0, 0, 1, 2, 3, 4, 5, 6, 6, 6: draw 7 already reaches the last
  // variant and draws 8 and 9 are held there. Each variants list needs exactly as many entries as
  // draws.
  for (const Case& c : cases) {
    ASSERT_EQ(Char::variantDraws(c.id), c.draws) << c.id;
    for (int draw = 0; draw < c.draws; ++draw) {
      EXPECT_EQ(Char::variantOf(c.id, draw, false), c.variants[static_cast<std::size_t>(draw)])
          << c.id << " draw " << draw;
    }
  }
  // 164 plays one of 28 to 34; the monkey form turns the whole range into 105.
  EXPECT_EQ(Char::variantOf(164, 0, false), 28);
  EXPECT_EQ(Char::variantOf(164, 139, false), 34);
  EXPECT_EQ(Char::variantOf(31, 2, true), 105);
  EXPECT_EQ(Char::variantOf(164, 2, true), 105);
  // Outside the ranges the animation plays as asked, with no draw.
  for (int id : {-3, 7, 21, 40, 110, 200}) {
    EXPECT_EQ(Char::variantDraws(id), 0);
    EXPECT_EQ(Char::variantOf(id, 0, false), id);
  }
}

TEST_F(CharFightTest, StartSkillPaintPlaysARandomVariantFromTheStart) {
  std::map<int, int> seen;
  for (int i = 0; i < 400; ++i) {
    // Both counters are dirtied before each start, so the zeros checked below can only come from
    // startSkillPaint.
    p.skillFrame = 3;
    p.skillLayer2 = 7;
    p.startSkillPaint(game::GameData::state().skillPaints[14], 1);
    ++seen[p.skillPaint->animId];
    // Two animations are kept: skillPaint is the drawn variant that plays, skillPaintAlt the one
    // that was asked for. The latter stays 14 whatever the draw, which lets other tests compare it
    // with what they passed in.
    EXPECT_EQ(p.skillPaintAlt->animId, 14);
    EXPECT_EQ(p.skillPaintVariant, 1);
    EXPECT_EQ(p.skillFrame, 0);
    EXPECT_EQ(p.skillLayer2, 0);
  }
  // Half of the uses play 14, a quarter each 15 and 16.
  ASSERT_EQ(seen.size(), 3u);
  // The draw is random, so the bounds are loose: 400 uses should give about 200 of 14 and 100 each
  // of 15 and 16, and 50 leaves wide room for chance.
  EXPECT_GT(seen[14], seen[15]);
  EXPECT_GT(seen[15], 50);
  EXPECT_GT(seen[16], 50);
  p.transform = 1;
  p.startSkillPaint(game::GameData::state().skillPaints[30], 0);
  EXPECT_EQ(p.skillPaint->animId, 105);
}

TEST_F(CharFightTest, UseSkillPaysKiAndStaminaAfterItsCoolDown) {
  f.focusMonster(100, 24);
  f.templ->kiCostKind = 1;
  f.skill->kiCost = 5;
  // 499 of the 500 ms have passed, one short of the cool-down. The use is refused: the skill
  // blinks, nothing is paid and no animation starts.
  f.skill->lastUse = f.clock.millis() - 499;
  const auto a = game::GameData::state().skillPaints[50];
  p.useSkill(a, 0);
  EXPECT_TRUE(f.skill->blinking);
  EXPECT_EQ(p.currentKi, 2000);
  EXPECT_EQ(p.stamina, 50);
  EXPECT_EQ(p.skillPaintAlt, nullptr);

  // One more millisecond makes exactly 500, which is enough. Kind 1 is a percentage of the
  // maximum, so 5 takes 2000 * 5 / 100 = 100 ki and leaves 1900.
  f.clock.advanceMillis(1);
  f.events.calls.clear();
  p.useSkill(a, 0);
  EXPECT_EQ(p.currentKi, 1900);
  EXPECT_EQ(p.stamina, 49);
  EXPECT_EQ(f.skill->lastUse, f.clock.millis());
  EXPECT_TRUE(f.events.saw("holdHpMpBars"));
  EXPECT_EQ(p.skillPaintAlt, a);

  struct Cost {
    int kind;
    int cost;
    int64_t ki;
    int64_t expected;
  };
  // Kind 0 is a flat cost: 1000 - 300 = 700, while 200 - 300 stops at 0. Kind 2 leaves 1 ki
  // whatever the cost says. Kind 1 at 50 asks for 1000 of the 2000 maximum, more than the 500
  // left, so it ends at 0. Too little ki does not refuse the use here.
  for (const Cost& c :
       std::vector<Cost>{{0, 300, 1000, 700}, {0, 300, 200, 0}, {2, 999, 5, 1}, {1, 50, 500, 0}}) {
    // Longer than the 500 ms cool-down, so each row's use is accepted after the one before.
    f.clock.advanceMillis(1000);
    f.templ->kiCostKind = c.kind;
    f.skill->kiCost = c.cost;
    p.currentKi = c.ki;
    p.useSkill(a, 0);
    EXPECT_EQ(p.currentKi, c.expected) << c.kind << " " << c.cost;
  }
}

TEST_F(CharFightTest, UseSkillRefusals) {
  const auto a = game::GameData::state().skillPaints[50];
  auto m = f.focusMonster(100, 24);
  struct Refusal {
    const char* what;
    void (*set)(Char&);
  };
  const std::vector<Refusal> refusals = {
      {"paralysed", [](Char& c) { c.paralysed = true; }},
      {"stunned", [](Char& c) { c.stunned = true; }},
      {"hypnotized", [](Char& c) { c.hypnotized = true; }},
      {"skill in flight",
       [](Char& c) {
         // The projectile's own values don't matter; a pendingSkill that is not null is enough to
         // refuse the next use.
         c.pendingSkill =
             std::make_shared<game::DartProjectile>(c.shared_from_this(), 0, nullptr, 0, 0);
       }},
      {"template 9 at a tenth of its hp",
       [](Char& c) {
         c.currentSkill->skillTemplate.lock()->templateId = 9;
         // 100 of 1000 is exactly a tenth, so the limit itself already refuses.
         c.hp = 100;
       }},
      {"template 23 while bound",
       [](Char& c) {
         c.currentSkill->skillTemplate.lock()->templateId = 23;
         c.bound = 32;
       }},
  };
  for (const Refusal& r : refusals) {
    // Each refusal gets a fresh player, so one condition can't hide behind a flag left by the
    // previous row. Ki and animation are both checked, since a refusal has to come before either
    // is touched.
    Fight fresh{1};
    fresh.focusMonster(100, 24);
    r.set(*fresh.player);
    fresh.player->useSkill(game::GameData::state().skillPaints[50], 0);
    EXPECT_EQ(fresh.player->skillPaintAlt, nullptr) << r.what;
    EXPECT_EQ(fresh.player->currentKi, 2000) << r.what;
  }
  // A monster held by another skill refuses template 23; a dying focus only ends the charge.
  f.templ->templateId = 23;
  // Template 23 is refused from both sides: when the player is bound (the row above) and when the
  // aim is already held.
  m->holdSkillId = 32;
  p.useSkill(a, 0);
  EXPECT_EQ(p.skillPaintAlt, nullptr);
  f.templ->templateId = 1;
  m->holdSkillId = 0;
  m->status = 1;
  p.chargingInPlace = true;
  // The clock has not moved since the refused use, so this one being accepted also shows that a
  // refusal leaves the cool-down unstarted.
  p.useSkill(a, 0);
  EXPECT_FALSE(p.chargingInPlace);
  EXPECT_EQ(p.skillPaintAlt, a);
}

TEST_F(CharFightTest, SpecialTemplatesSendTheirNoticesAndCues) {
  f.focusMonster(100, 24);
  const auto a = game::GameData::state().skillPaints[50];
  // Each use waits out the cool-down and clears skillPaintAlt first, so a pointer found afterwards
  // was set by that very use. Notices are not cleared here; they pile up until notices() is
  // called.
  auto use = [&](int templateId) {
    f.clock.advanceMillis(1000);
    f.templ->templateId = static_cast<int8_t>(templateId);
    p.skillPaintAlt = nullptr;
    p.useSkill(a, 0);
  };
  // Template 8 is a toggle: the first use sends 1 and the second sends 3 and leaves the player no
  // longer recovering.
  use(8);
  use(8);
  EXPECT_EQ(f.notices(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(p.isRecovering);
  // Template 6 sends its notice and whites out the screen, yet still plays its animation, unlike
  // 19 below, which sends its notice and plays none.
  use(6);
  EXPECT_EQ(f.notices(), (std::vector<int>{0}));
  EXPECT_TRUE(game::World::instance().fight.whiteOutOwn);
  EXPECT_NE(p.skillPaintAlt, nullptr);
  use(21);
  use(19);
  EXPECT_EQ(f.notices(), (std::vector<int>{10, 9}));
  EXPECT_EQ(p.skillPaintAlt, nullptr);
  use(12);
  EXPECT_EQ(f.notices(), (std::vector<int>{8}));
  EXPECT_NE(p.skillPaintAlt, nullptr);

  // Template 13: the monkey form only stops the automatic attack; else it channels.
  p.transform = 1;
  // Set above zero so that the 0 checked below shows the use stopped the automatic attack.
  game::World::instance().fight.autoFireTicks = 7;
  use(13);
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
  EXPECT_FALSE(p.channelling);
  EXPECT_TRUE(f.notices().empty());
  p.transform = 0;
  use(13);
  EXPECT_TRUE(p.channelling);
  EXPECT_EQ(f.notices(), (std::vector<int>{6}));
  EXPECT_EQ(p.skillPaintAlt, nullptr);
  // Reset by hand so that the flag found after template 29 comes from that use and not from
  // template 13.
  p.channelling = false;
  use(29);
  EXPECT_TRUE(p.channelling);
  EXPECT_EQ(p.skillPaintAlt, nullptr);
}

TEST(CharFightTab2, TemplatesTwentyNineAndThirtyPlayTheirAnimationOnTabTwo) {
  for (int tabNumber : {1, 2}) {
    Fight f{tabNumber};
    f.focusMonster(100, 24);
    for (int templateId : {28, 29, 30}) {
      f.clock.advanceMillis(1000);
      f.templ->templateId = static_cast<int8_t>(templateId);
      f.player->channelling = false;
      f.player->skillPaintAlt = nullptr;
      f.player->useSkill(game::GameData::state().skillPaints[50], 0);
      // Template 28 channels on either tab; 29 and 30 channel on tab 1 only. Channelling and
      // playing the animation exclude each other, so the second check is the reverse of the first.
      const bool channels = templateId == 28 || tabNumber == 1;
      EXPECT_EQ(f.player->channelling, channels) << tabNumber << " " << templateId;
      EXPECT_EQ(f.player->skillPaintAlt != nullptr, !channels) << tabNumber << " " << templateId;
    }
  }
}

TEST_F(CharFightTest, AnimationReplacements) {
  auto m = f.focusMonster(300, 48);
  auto& table = game::GameData::state().effectTemplates;
  // Animation 60 sits at index 59, so position and id differ by one; the strike checked below has
  // to carry id 60, not 59.
  table[59].id = 60;
  table[59].frames = {{0, 0, 1}};
  // Emptied first so that the single entry expected below is the strike itself.
  game::ShortEffect::state().generalEffects.clear();
  game::EffectList::clear();
  p.x = 24;
  // Animation 130 is swapped for 65 before it starts, so even skillPaintAlt shows 65; a random
  // variant would have left the asked id there. The player also jumps from x 24 onto the monster
  // at 300, 48 and holds back its move reports.
  p.useSkill(animation(130), 0);
  EXPECT_EQ(p.skillPaintAlt->animId, 65);
  EXPECT_EQ(p.x, 300);
  EXPECT_EQ(p.y, 48);
  EXPECT_TRUE(p.moveReportsHeld);
  // The strike lands with animation 60 of the effect table where the player now stands, in the
  // world's list; no effect-data set is started for it.
  const auto& shown = game::ShortEffect::state().generalEffects.items();
  ASSERT_EQ(shown.size(), 1u);
  const auto* strike = dynamic_cast<const game::AnimatedEffect*>(shown[0].get());
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ((std::vector<int>{strike->animation.id, strike->x, strike->y, strike->loops}),
            (std::vector<int>{60, 300, 48, 1}));
  EXPECT_EQ(game::EffectList::find(60), nullptr);
  f.clock.advanceMillis(1000);
  // The monkey form turns 38 into 106; further down, 110 becomes 66 in the normal form.
  p.transform = 1;
  p.useSkill(animation(38), 0);
  EXPECT_EQ(p.skillPaintAlt->animId, 106);
  f.clock.advanceMillis(1000);
  p.transform = 0;
  p.useSkill(animation(110), 0);
  EXPECT_EQ(p.skillPaintAlt->animId, 66);
}

TEST_F(CharFightTest, PlaybackLaunchesHitsAndStopsWhenTheAimIsGone) {
  // A single orb template with id 1, the id that frame 1 below launches.
  game::GameData::state().arrowTemplates = {game::OrbTemplate{1, {30, 31, 32}}};
  auto other = std::make_shared<Char>();
  other->x = 60;
  other->y = 24;
  auto m = std::make_shared<PlacedMonster>(64, 24, 9);
  other->targetMonster = m;
  other->targetMonsters = {m};
  // Frame 0 sends a skill object (kind 3), frame 1 an orb, frame 2 is the last.
  auto a = animation(80, {103, 1, 0});
  // Only the ground frames carry this effect; it has to show up in skillLayer2 once frame 0 has
  // played.
  a->groundFrames[0].layers[1].effectId = 12;
  other->startSkillPaint(a, 0);
  other->skillPaintStep();
  ASSERT_NE(other->pendingSkill, nullptr);
  // Projectile id 103 arrives as skill object 3, whereas id 1 becomes an orb held in arrow.
  EXPECT_EQ(other->pendingSkill->templateIndex, 3);
  EXPECT_EQ(other->skillLayer2, 12);
  // Another character steps back from an aim that close and faces it.
  EXPECT_EQ(other->x, 50);
  EXPECT_EQ(other->direction, 1);
  // The frame is set by hand, so each check concerns one known frame and does not depend on how
  // far a step advances the animation.
  other->skillFrame = 1;
  other->skillPaintStep();
  ASSERT_NE(other->arrow, nullptr);
  EXPECT_EQ(other->arrow->lifeLeft, 10);
  other->arrow = nullptr;
  other->skillFrame = 2;
  other->skillPaintStep();
  // On the last frame the aimed monsters move from targetMonsters into skillTargets, so one hit is
  // never handed over twice.
  ASSERT_EQ(other->skillTargets.size(), 1u);
  EXPECT_TRUE(other->targetMonsters.empty());
  // The focused monster dies: the animation stops and the character stands again.
  m->status = 0;
  other->skillPaintStep();
  EXPECT_EQ(other->skillPaintAlt, nullptr);
  // The test still holds m, so an expired reference means that the character let go of its aim,
  // not that the monster was destroyed.
  EXPECT_TRUE(other->targetMonster.expired());
  EXPECT_EQ(other->status, Char::kWait);
}

TEST_F(CharFightTest, ChargesStartOnceAndRespectTheCoolDown) {
  p.race = 1;
  game::World::instance().fight.autoFireTicks = 5;
  // The second call finds the charge running and sends nothing, so the server gets one notice 4.
  // The charge in place also blocks movement and ends the automatic attack.
  p.startCharge(true);
  p.startCharge(true);
  EXPECT_EQ(f.notices(), (std::vector<int>{4}));
  EXPECT_TRUE(p.chargingInPlace && p.moveBlocked);
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);

  Fight earth{1};
  earth.player->race = 0;
  // Race 0 can't charge in place, so this call is ignored without a notice; the aloft charge below
  // works for it and sends the same 4.
  earth.player->startCharge(true);
  EXPECT_TRUE(earth.notices().empty());
  earth.player->startCharge(false);
  EXPECT_EQ(earth.notices(), (std::vector<int>{4}));
  EXPECT_TRUE(earth.player->chargingAloft);

  Fight cooling{1};
  cooling.templ->templateId = 10;
  // 100 of 500 ms have passed, so the charge only makes the skill blink. Advancing by 400 reaches
  // 500 exactly, and the same call then starts it.
  cooling.skill->lastUse = cooling.clock.millis() - 100;
  EXPECT_TRUE(cooling.player->hasChargeSkill());
  cooling.player->useChargeSkill();
  EXPECT_TRUE(cooling.skill->blinking);
  EXPECT_FALSE(cooling.player->chargingAloft);
  cooling.clock.advanceMillis(400);
  cooling.player->useChargeSkill();
  EXPECT_TRUE(cooling.player->chargingAloft);
  // Once released, the charge no longer counts as available although the current skill is still
  // template 10.
  cooling.player->aloftReleased = true;
  EXPECT_FALSE(cooling.player->hasChargeSkill());
}

TEST_F(CharFightTest, CastFrameListsAndTheirCost) {
  using Frames = std::vector<int8_t>;
  // The third argument picks the frame lists and the fifth sets the direction. The end time is
  // 10000 ms after the start.
  p.startCast(1, false, 2, 1, -1, 0, 0, 0);
  EXPECT_EQ(p.castFramesA, (Frames{20}));
  EXPECT_EQ(p.castFramesB, (Frames{13, 13, 13, 14, 14, 14}));
  EXPECT_EQ(p.castFramesC, (Frames{0}));
  EXPECT_EQ(p.direction, -1);
  EXPECT_TRUE(p.castActive);
  EXPECT_EQ(p.castEndTime, f.clock.millis() + 10000);
  p.startCast(1, true, 5, 1, 1, 0, 0, 0);
  EXPECT_EQ(p.castFramesB, (Frames{13, 13, 13, 14, 14, 14}));
  p.startCast(1, true, 3, 1, 1, 0, 0, 0);
  EXPECT_EQ(p.castFramesA, (Frames{23, 23, 23, 7, 7, 7, 12, 12, 12, 12}));
  EXPECT_EQ(p.castFramesC, (Frames{12}));
  f.templ->kiCostKind = 2;
  f.skill->kiCost = 5000;
  // A cast pays like a used skill: kind 2 leaves 1 ki and ignores the 5000.
  p.startCast(1, false, 4, 1, 1, 0, 0, 0);
  EXPECT_EQ(p.currentKi, 1);
  EXPECT_EQ(p.castFramesA, (Frames{17, 17, 17, 18, 18, 18}));

  auto m = std::make_shared<PlacedMonster>(40, 40, 1);
  // The fourth argument delays the start, so castStartTime lies 300 ms ahead while phase 1 is
  // already set. castTarget is weak, which is why the test keeps m.
  p.startCastAt(1, 25, m, 300, 2, 3, {}, 4, 5);
  EXPECT_EQ(p.castPhase, 1);
  EXPECT_EQ(p.castTarget.lock(), m);
  EXPECT_EQ(p.castStartTime, f.clock.millis() + 300);
}

TEST_F(CharFightTest, SkillTowardsTheFocus) {
  p.x = 30;
  p.y = 72;
  p.sendSkillTowardsTarget(7);
  auto out = f.sent.take();
  ASSERT_EQ(out.size(), 1u);
  // After 20 and the skill argument 7 come x 30 and y 72, two bytes each with the high byte first.
  // The last four bytes are the aim's x and y; without an aim both are -1, hence four bytes of -1.
  EXPECT_EQ(out[0].payload, (net::Bytes{20, 7, 0, 30, 0, 72, 1, -1, -1, -1, -1}));
  auto marked = std::make_shared<Char>();
  marked->x = 90;
  // A character marked this way is passed over as an aim, so the message stays the same as with no
  // focus at all.
  marked->nameMarkedHash = true;
  p.targetChar = marked;
  p.sendSkillTowardsTarget(7);
  EXPECT_EQ(f.sent.take()[0].payload, (net::Bytes{20, 7, 0, 30, 0, 72, 1, -1, -1, -1, -1}));
  f.focusMonster(100, 48);
  p.sendSkillTowardsTarget(7);
  EXPECT_EQ(f.sent.take()[0].payload, (net::Bytes{20, 7, 0, 30, 0, 72, 1, 0, 100, 0, 48}));
}

TEST_F(CharFightTest, DamageTextsClampsAndTheAnnouncedDeath) {
  auto other = std::make_shared<Char>();
  other->x = 80;
  other->y = 60;
  other->bodyHeight = 30;
  other->hp = 200;
  other->maxHp = 1000;
  other->currentKi = 10;
  // One takeDamage call and its expected result. An absent text means that no flying text may
  // appear, style is the colour number in the recorded line, and hurt is the hurtFrames value
  // after the hit.
  struct Hit {
    int64_t hp;
    bool critical;
    int8_t pkType;
    bool showAlways;
    std::optional<std::string> text;
    int style;
    int hurt;
  };
  // Zero damage shows the miss text and causes no hurt frames. With pkType 4 the number is hidden
  // unless showAlways is set, but the hit still hurts. The last row does not fit in 32 bits and
  // has to be printed whole.
  const std::vector<Hit> hits = {
      {0, false, 0, false, "Hụt", 4, 0},    {250, true, 0, false, "-250", 3, 6},
      {250, false, 0, false, "-250", 0, 6}, {40, false, 4, false, std::nullopt, 0, 6},
      {40, false, 4, true, "-40", 0, 6},    {5'000'000'000, false, 0, false, "-5000000000", 0, 6},
  };
  for (const Hit& h : hits) {
    f.events.calls.clear();
    f.events.flyDySign.clear();
    // Cleared for each hit so that 6 proves this hit started the hurt pose. Hp and ki are left to
    // run on: 200 hp and 10 ki fall below the first real hit of 250 and 25, so both must stop at
    // 0.
    other->hurtFrames = 0;
    other->pkType = h.pkType;
    other->takeDamage(h.hp, 25, h.critical, h.showAlways);
    const std::vector<std::string> texts = f.events.flyingTexts();
    ASSERT_EQ(texts.size(), h.text ? 1u : 0u) << h.hp;
    if (h.text) {
      // The text starts at the top of the body: y 60 less the body height 30 gives 30.
      EXPECT_EQ(texts[0], "flyingText " + *h.text + " 80,30 colour " + std::to_string(h.style));
      EXPECT_LT(f.events.flyDySign[0], 0);  // rises
    }
    EXPECT_EQ(other->hurtFrames, h.hurt) << h.hp;
    EXPECT_GE(other->hp, 0);
    EXPECT_GE(other->currentKi, 0);
  }
  EXPECT_EQ(other->hp, 0);
  EXPECT_EQ(other->currentKi, 0);
  // The player's miss has its own style; a hit below 0 heals no higher than the maximum.
  f.events.calls.clear();
  // Damage of -3 would raise hp from 1000 to 1003; it is held at the maximum of 1000.
  p.takeDamage(-3, 0, false, false);
  const std::vector<std::string> miss = f.events.flyingTexts();
  ASSERT_EQ(miss.size(), 1u);
  EXPECT_TRUE(miss[0].ends_with(" colour 7")) << miss[0];
  EXPECT_EQ(p.hp, 1000);

  // The announced death strikes with the next hit, whatever it takes.
  p.deathPending = true;
  Char::state().inputLocked = true;
  p.groundX = 120;
  p.groundY = 96;
  // Zero damage kills here because deathPending is set. The same call releases the input lock and
  // sends the body to groundX, groundY, so both have to be set beforehand.
  p.takeDamage(0, 0, false, false);
  EXPECT_FALSE(p.deathPending);
  EXPECT_FALSE(Char::state().inputLocked);
  EXPECT_EQ(p.status, Char::kDying);
  EXPECT_EQ(p.destX, 120);
  EXPECT_EQ(p.destY, 96);
  EXPECT_EQ(p.hp, 0);

  f.events.calls.clear();
  p.revive();
  EXPECT_EQ(p.hp, 1000);
  EXPECT_EQ(p.currentKi, 2000);
  EXPECT_EQ(p.status, Char::kStand);
  EXPECT_TRUE(f.events.saw("playerRevived"));
}

TEST_F(CharFightTest, PartPreviewSavesAndRestores) {
  p.head = 1;
  p.body = 2;
  p.leg = 3;
  p.bag = 4;
  // Nothing has been saved yet (the saved parts are -1), so restoring must leave the current parts
  // alone.
  p.restoreParts();
  EXPECT_EQ(p.head, 1);
  p.savePartsForRestore();
  // A part given as -1 keeps its present value; only the body changes, to 12.
  p.setParts(-1, 12, -1, -1);
  EXPECT_EQ(p.head, 1);
  EXPECT_EQ(p.body, 12);
  EXPECT_EQ(p.leg, 3);
  p.setParts(9, 9, 9, 9);
  p.restoreParts();
  EXPECT_EQ((std::vector<int>{p.head, p.body, p.leg, p.bag}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ((std::vector<int>{p.savedHead, p.savedBody, p.savedLeg, p.savedBag}),
            (std::vector<int>{-1, -1, -1, -1}));
  // The restore above reset the saved parts to -1, so the preview is over and a second restore
  // must not undo this new head.
  p.setParts(7, -1, -1, -1);
  p.restoreParts();
  EXPECT_EQ(p.head, 7);
}

TEST_F(CharFightTest, HeldSkillsStartAndEnd) {
  auto held = std::make_shared<Char>();
  auto holder = std::make_shared<Char>();
  holder->x = 200;
  held->x = 100;
  // Mark 1 starts a held skill, 0 ends it and 2 clears everything. Skill 32 ties two characters:
  // the target gets bound and the holder gets holdingTarget, heldChar and a turn towards the
  // target, left from 200 to 100.
  held->applyHeldSkill(1, 32, holder);
  EXPECT_EQ(held->bound, 32);
  EXPECT_TRUE(holder->holdingTarget);
  EXPECT_EQ(holder->heldChar.lock(), held);
  EXPECT_EQ(holder->direction, -1);
  // Each side is ended by its own call: this one frees only the holder, and the target stays bound
  // until the call on held below.
  holder->applyHeldSkill(0, 32, nullptr);
  EXPECT_FALSE(holder->holdingTarget);
  EXPECT_TRUE(holder->heldChar.expired());
  held->applyHeldSkill(0, 32, nullptr);
  EXPECT_EQ(held->bound, 0);

  struct Status {
    int skillId;
    // A pointer to member lets one loop check a different flag for each skill.
    bool Char::*flag;
  };
  for (const Status& s : std::vector<Status>{{33, &Char::energyShield},
                                             {39, &Char::hitFlashPending},
                                             {40, &Char::stunned},
                                             {41, &Char::hypnotized},
                                             {42, &Char::paralysed}}) {
    held->applyHeldSkill(1, s.skillId, nullptr);
    // The other character takes on each status except 42, which sets paralysed on the player
    // alone.
    EXPECT_EQ((*held).*s.flag, s.skillId != 42) << "only the player is paralysed: " << s.skillId;
    p.applyHeldSkill(1, s.skillId, nullptr);
    EXPECT_TRUE(p.*s.flag) << s.skillId;
    p.applyHeldSkill(0, s.skillId, nullptr);
    EXPECT_FALSE(p.*s.flag) << s.skillId;
  }
  // Mark 2 clears every status first.
  p.energyShield = p.stunned = p.hypnotized = true;
  p.bound = 32;
  // Skill 35 is none of the statuses set above, so their clearing comes from mark 2 and not from
  // the skill id.
  p.applyHeldSkill(2, 35, nullptr);
  EXPECT_FALSE(p.energyShield || p.stunned || p.hypnotized);
  EXPECT_EQ(p.bound, 0);
}

TEST_F(CharFightTest, AttachedEffectsKeepOnePerId) {
  auto first = std::make_shared<game::Effect>(201, 0, 0, 2, 1, -1);
  auto second = std::make_shared<game::Effect>(202, 0, 0, 2, 1, -1);
  auto again = std::make_shared<game::Effect>(201, 0, 0, 2, 1, -1);
  p.addEffect(first);
  p.addEffect(second);
  // An effect with an id already present replaces the old one and goes to the end, so the list
  // becomes 202, 201 and findEffect returns the new object.
  p.addEffect(again);
  ASSERT_EQ(p.effects.size(), 2u);
  EXPECT_EQ(p.effects.back(), again);
  EXPECT_EQ(p.findEffect(201), again);
  EXPECT_EQ(p.findEffect(5), nullptr);
  // The id -1 stands for all effects.
  p.removeEffect(-1, 0);
  EXPECT_TRUE(p.effects.empty());
}

TEST_F(CharFightTest, TaskStepTextsAndGates) {
  game::GameData::state().guideTable = {{0, 0, 11}, {0, 0, 12}, {0, 0, 13}};
  p.race = 1;
  std::vector<std::optional<std::string>> infos = {"first", "#Ta #phải đi", std::nullopt};
  // The record starts at step 7 with only three texts, so updateTaskStep has to pull the index
  // back to 2, the last one.
  game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      int16_t{1}, 7, "name", "detail", std::vector<std::optional<std::string>>(3, "s"),
      std::vector<int16_t>{0, 0, 0}, int16_t{0}, infos, 200);
  // A sub-step beyond the texts takes the last one; an absent text shows nothing. What the
  // step opens on the screen is the screen's (its own tests).
  Char::updateTaskStep(true);
  EXPECT_EQ(game::World::instance().playerLists().task->stepIndex, 2);
  EXPECT_EQ(f.events.calls, std::vector<std::string>{"taskStepEntered 1 2"});
  EXPECT_FALSE(p.skillsUnlocked);

  f.events.calls.clear();
  game::World::instance().playerLists().task->stepIndex = 1;
  game::World::instance().playerLists().task->taskId = 0;
  Char::updateTaskStep(true);
  EXPECT_TRUE(f.events.saw("taskStepEntered 0 1"));
  // The bean tree's box waits for the first task's fourth step.
  const bool& boxAllowed = game::BeanTree::state().boxAllowed;
  EXPECT_FALSE(boxAllowed);
  game::World::instance().playerLists().task->stepIndex = 4;
  // Six texts make index 4 valid; with the original three it would be pulled back to 2 and the
  // gate would not be reached.
  game::World::instance().playerLists().task->stepInfos.resize(6);
  Char::updateTaskStep(false);
  EXPECT_EQ(f.events.calls.back(), "taskStepEntered 0 4");
  EXPECT_TRUE(boxAllowed);
  // Going back to step 3 shuts the box again: the gate is worked out afresh on each call and does
  // not stay open once reached.
  game::World::instance().playerLists().task->stepIndex = 3;
  Char::updateTaskStep(false);
  EXPECT_FALSE(boxAllowed);
  // A later task opens the box at any step, here still 3, and task 12 also unlocks the skills,
  // which task 1 did not.
  game::World::instance().playerLists().task->taskId = 12;
  Char::updateTaskStep(false);
  EXPECT_TRUE(p.skillsUnlocked);
  EXPECT_EQ(f.events.calls.back(), "taskStepEntered 12 3");
  EXPECT_TRUE(boxAllowed);
}

TEST_F(CharFightTest, SmallOperations) {
  // Race 3 has no default body here, so the -1 has to survive the call.
  p.race = 3;
  p.body = -1;
  p.defaultBody();
  EXPECT_EQ(p.body, -1);
  p.race = 1;
  p.setRaceDefaultParts();
  EXPECT_EQ(p.body, 59);
  EXPECT_EQ(p.leg, 60);

  auto& cam = game::Camera::instance();
  cam.cameraX = 0;
  cam.cameraY = 0;
  cam.viewWidth = 240;
  cam.viewHeight = 144;
  p.x = 100;
  // The view is 144 high with the camera at 0, and the check allows 30 more below it: 174 is still
  // in view and 175 is not. Sideways, 241 is past the width of 240.
  p.y = 174;
  EXPECT_TRUE(p.isInView());
  p.y = 175;
  EXPECT_FALSE(p.isInView());
  p.x = 241;
  EXPECT_TRUE(p.isOutsideViewX());

  auto bean = std::make_shared<game::ItemTemplate>(int16_t{77}, int8_t{6}, int8_t{0}, "bean", "",
                                                   int8_t{0}, 0, int16_t{0}, int16_t{-1}, false);
  auto taskItem =
      std::make_shared<game::ItemTemplate>(int16_t{78}, int8_t{8}, int8_t{0}, "letter", "",
                                           int8_t{0}, 0, int16_t{0}, int16_t{-1}, false);
  auto itemOf = [](std::shared_ptr<game::ItemTemplate> t) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = std::move(t);
    return item;
  };
  EXPECT_FALSE(p.useBean());
  EXPECT_TRUE(f.sent.take().empty());
  // The bag has empty slots and a task item ahead of the first bean, so the search has to step
  // over both.
  game::World::instance().playerLists().bag = {nullptr, itemOf(taskItem), itemOf(bean),
                                               nullptr, itemOf(bean),     itemOf(taskItem)};
  const auto keep = game::World::instance().playerLists().bag[2];
  EXPECT_TRUE(p.useBean());
  auto out = f.sent.take();
  ASSERT_EQ(out.size(), 1u);
  // The bean goes out by its template id, 77 in the last two bytes, in a single request although
  // the bag holds two.
  EXPECT_EQ(out[0].payload, (net::Bytes{0, 1, -1, 0, 77}));
  game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      int16_t{1}, 0, "n", "d", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{},
      int16_t{0}, std::vector<std::optional<std::string>>{}, 200);
  // Dropping the task empties the slots of its type 8 items instead of erasing them, so the bag
  // keeps its six slots and the others keep their positions. The bean is still in slot 2, so
  // useBean did not remove it locally either.
  game::World::instance().playerLists().dropTask();
  EXPECT_EQ(game::World::instance().playerLists().task, nullptr);
  EXPECT_EQ(game::World::instance().playerLists().bag[1], nullptr);
  EXPECT_EQ(game::World::instance().playerLists().bag[5], nullptr);
  EXPECT_EQ(game::World::instance().playerLists().bag[2], keep);
  EXPECT_EQ(game::World::instance().playerLists().bag.size(), 6u);
}

TEST_F(CharFightTest, NamesHideBesideOthers) {
  auto near = std::make_shared<Char>();
  near->charId = 3;
  near->x = 120;
  near->y = 48;
  auto other = std::make_shared<Char>();
  other->charId = 4;
  other->x = 100;
  other->y = 48;
  // The empty entry checks that gathering names skips a null character.
  game::World::instance().characters = {near, other, nullptr};
  // The names have to be gathered before visibility is updated, and again after any move, as the
  // second half does. At 20 pixels apart the other's name hides; at 35 it shows.
  Char::gatherNames();
  other->updateNameVisible();
  EXPECT_FALSE(other->nameVisible);
  near->x = 135;
  Char::gatherNames();
  other->updateNameVisible();
  EXPECT_TRUE(other->nameVisible);
}

}  // namespace
