// A monster of the map as frame scripts: built from its map record, walking, attacking with
// its hit on the right frame, hurt, dying with its bounce and reset; its template cache and
// its health bar.
#include "world/monsters/monster.h"
#include "world/game_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "net/data_reader.h"
#include "net/data_writer.h"
#include "protocol/commands.h"
#include "tests/world/monster_fixture.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/short_effect.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Monster;

class MonsterTest : public MonsterWorld {
 protected:
  // Taking the sent messages also empties them, so each count covers only what was sent since the
  // last call, and messages of other kinds are dropped with it. The cache test calls it once just
  // to start from nothing.
  int templateRequests() {
    int n = 0;
    for (const auto& m : sent.take())
      n += m.command == static_cast<int>(game::Request::MONSTER_TEMPLATE) ? 1 : 0;
    return n;
  }
};

TEST_F(MonsterTest, AsATargetItIsItsPositionAndFrameAndStopsWalking) {
  Monster m;
  m.x = 120;
  m.y = 96;
  m.width = 30;
  m.height = 44;
  const game::Targetable& t = m;
  EXPECT_EQ(t.getX(), 120);
  EXPECT_EQ(t.getY(), 96);
  EXPECT_EQ(t.getWidth(), 30);
  EXPECT_EQ(t.getHeight(), 44);
  // Death is read from the status alone: 0 and 1 count as dead, 2 and 5 do not, whatever the hit
  // points.
  for (const auto& [status, dead] :
       {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}, std::pair{5, false}}) {
    m.status = status;
    EXPECT_EQ(t.isDead(), dead) << status;
  }

  m.status = 3;  // attacking: approached, it carries on
  // The leftover 7 shows which path ran: an attacker keeps it, while a walker made to stand has it
  // set back to 0, so its 50 ticks of standing start afresh.
  m.aux1 = 7;
  m.onTargeted();
  EXPECT_EQ(m.status, 3);
  EXPECT_EQ(m.aux1, 7);
  m.status = Monster::kWalking;
  m.onTargeted();
  EXPECT_EQ(m.status, Monster::kStanding);
  EXPECT_EQ(m.standTicks, 50);
  EXPECT_EQ(m.aux1, 0);
}

TEST_F(MonsterTest, MapRecordsBuildTheirKindsWithTheEntrysSpreadAndFacing) {
  addTemplate(3, 1);
  addTemplate(6, 0);
  for (int t : {70, 71, 72}) addTemplate(t, 0);
  // The writes follow the order in which readRecord reads, so a field added there has to be added
  // here too. Nothing left in available() shows that the record is taken whole; a byte left over
  // would shift whatever is read next.
  const auto recordOf = [](int templateId, bool big) {
    net::DataWriter w;
    for (int f = 0; f < 5; ++f) w.writeBool(f == 3);  // frozen only
    w.writeByte(templateId);
    w.writeByte(2);
    w.writeInt(80);
    w.writeByte(1);
    w.writeInt(100);
    w.writeShort(200);
    w.writeShort(96);
    w.writeByte(5);
    w.writeByte(0);
    w.writeBool(big);
    const std::vector<int8_t> bytes = w.toArray();
    net::DataReader r{std::span<const int8_t>(bytes)};
    const game::MonsterRecord m = Monster::readRecord(r, false);
    EXPECT_EQ(r.available(), 0);
    return m;
  };

  const auto walker = recordOf(3, false);
  EXPECT_TRUE(walker.frozen && !walker.held);
  EXPECT_EQ(walker.hp, 80);
  // The entry's number spreads x: 200 - 4 + 10 = 206 for entry 4 and 200 - 3 + 10 = 207 for entry
  // 3. Entry 4 faces right and entry 3 left, while homeX keeps the record's own 200.
  const auto m4 = Monster::fromMapRecord(4, walker);
  EXPECT_EQ(m4->dir, 1);
  EXPECT_EQ(m4->x, 200 - 4 + 10);
  EXPECT_EQ(m4->homeX, 200);
  EXPECT_EQ(m4->width, 20);  // from its template's data
  const auto m3 = Monster::fromMapRecord(3, walker);
  EXPECT_EQ(m3->dir, -1);
  EXPECT_EQ(m3->x, 207);
  // Template 6 was added with a 0 where template 3 has a 1, and its monster is not spread: entry 4
  // stays at 200. The record's 80 of 100 hit points give the 80 percent.
  const auto standing = Monster::fromMapRecord(4, recordOf(6, false));
  EXPECT_EQ(standing->x, 200);
  EXPECT_EQ(standing->hpPercent, 80);
  EXPECT_FALSE(Monster::isSpecialKind(standing.get()));
  EXPECT_TRUE(Monster::isTemplateSeen("3") && Monster::isTemplateSeen("6"));

  // With the record's last flag off, the template id picks the class: 70, 71 and 72 each give
  // their own boss.
  EXPECT_TRUE(std::dynamic_pointer_cast<game::BigBoss>(Monster::fromMapRecord(1, recordOf(70, 0))));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<game::WalkerBoss>(Monster::fromMapRecord(1, recordOf(71, 0))));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<game::ShooterBoss>(Monster::fromMapRecord(1, recordOf(72, 0))));
  // Template 71 again, but with the last flag on it has to come out as a LargeMonster, and the
  // record's x of 200 becomes 220.
  const auto big = Monster::fromMapRecord(1, recordOf(71, true));
  EXPECT_TRUE(std::dynamic_pointer_cast<game::LargeMonster>(big));
  EXPECT_TRUE(Monster::isSpecialKind(big.get()));
  EXPECT_EQ(big->x, 220);
  EXPECT_FALSE(Monster::isSpecialKind(nullptr));
}

TEST_F(MonsterTest, AWalkersStepFollowsItsSpeedAndTurnsAtTheEdgeOfItsRange) {
  struct Case {
    int speed;
    int xAfterFourTicks;
    int framesAdvanced;
  };
  // Speed 1 moves on even ticks only; 0 moves back on odd ticks; 2 alternates 1 and 2.
  for (const Case c : {Case{1, 202, 2}, Case{0, 198, 4}, Case{2, 206, 4}, Case{3, 212, 4}}) {
    // Adding template 5 again changes the speed for the monster spawned next. The range of 50
    // keeps the turn out of these cases, as the farthest ends 12 pixels from home.
    addTemplate(5, 1, 50, c.speed);
    view->frame = 0;
    auto m = spawn(2, 5, 200);
    step(*m, 4);
    EXPECT_EQ(m->x, c.xAfterFourTicks) << c.speed;
    // Speed 1 holds its walking frame on the ticks it skips, hence 2, while speed 0 advances the
    // frame on all four ticks though it moves on two.
    EXPECT_EQ(m->frameIndex, c.framesAdvanced) << c.speed;
  }
  addTemplate(5, 1, 10, 3);
  auto m = spawn(2, 5, 200);
  // The step is not cut short at the edge: 212 lies past 200 + 10 and stays, and only the
  // direction flips on that tick. The next tick makes the first step back, 212 - 3 = 209.
  step(*m, 4);  // 203, 206, 209, 212: past 210 it turns
  EXPECT_EQ(m->dir, -1);
  step(*m);
  EXPECT_EQ(m->x, 209);
}

TEST_F(MonsterTest, AWalkerMeetingThePlayerFacesItStepsBackAndStands) {
  addTemplate(5, 1, 50, 2);
  auto m = spawn(2, 5, 200);
  player().x = 210;  // within 19 pixels
  // At speed 2 a tick moves 1 or 2 pixels, and starting from frame 1 picks the 2. At 202 the
  // player is 8 pixels away, so the monster steps back 10, to 192, still facing the player.
  view->frame = 1;
  step(*m);  // 202, then the meeting
  EXPECT_EQ(m->status, Monster::kStanding);
  EXPECT_EQ(m->standTicks, 20);
  EXPECT_EQ(m->dir, 1);
  EXPECT_EQ(m->x, 192);
}

TEST_F(MonsterTest, ANearAttackHitsOnItsLastFrameAndStandsOnTheNextTick) {
  addTemplate(5, 1);
  auto m = spawn(2, 5, 200, kGroundY, Monster::kStanding);
  auto c = character(77, 210);
  m->damage = 30;
  m->attackCharacter(c);
  // During an attack aux3 holds its reach, 0 for near and 1 for far. The dying test finds the
  // landing in the same field, so its meaning depends on the status.
  EXPECT_EQ(m->aux3, 0);  // near
  std::vector<int> frames;
  std::vector<int64_t> hps;
  // Values are read after each tick. The hit lands in the tick that shows frame 6, the third, and
  // 1000 - 30 = 970. The fourth still shows frame 6 but has gone back to standing, and must not
  // hit again.
  for (int i = 0; i < 4; ++i) {
    step(*m);
    frames.push_back(m->frame);
    hps.push_back(c->hp);
  }
  EXPECT_EQ(frames, (std::vector<int>{4, 5, 6, 6}));
  EXPECT_EQ(hps, (std::vector<int64_t>{1000, 1000, 970, 970}));
  EXPECT_EQ(m->status, Monster::kStanding);
}

TEST_F(MonsterTest, AnAttackCutShortStillLandsItsHitOnTheNextTick) {
  addTemplate(5, 1);
  auto m = spawn(2, 5, 200, kGroundY, Monster::kStanding);
  auto c = character(77, 210);
  m->damage = 30;
  m->attackCharacter(c);
  step(*m);
  // Dying one tick into the attack takes away the frame that would carry the hit, yet the damage
  // is still owed: die() itself deals nothing, the next tick takes the 30, and three more ticks
  // take nothing.
  m->die();
  EXPECT_EQ(c->hp, 1000);
  step(*m);
  EXPECT_EQ(c->hp, 970);
  step(*m, 3);
  EXPECT_EQ(c->hp, 970);  // once
}

TEST_F(MonsterTest, AFarAttackOnAMonsterFiresADartAndHurtsNobody) {
  game::GameData::state().dartTemplates.resize(1);
  addTemplate(5, 1);
  auto m = spawn(2, 5, 200, kGroundY, Monster::kStanding);
  auto other = spawn(3, 5, 300, kGroundY, Monster::kStanding);
  // At 100 pixels the target is out of near reach, where 10 was within it. Three ticks bring the
  // attack to the point where a near one would hit.
  m->attackMonster(other);
  EXPECT_EQ(m->aux3, 1);
  EXPECT_EQ(m->x, 200);  // only a near attack moves beside its target
  step(*m, 3);
  const auto& shots = game::ShortEffect::state().generalEffects.items();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<game::DartProjectile>(shots.front()));
  EXPECT_EQ(other->status, Monster::kStanding);
}

TEST_F(MonsterTest, AHurtMonsterDriftsWithTheHitThenTurnsAgainstItsHitter) {
  addTemplate(5, 1);
  view->frame = 0;
  auto m = spawn(2, 5, 200);
  m->status = Monster::kAttacking;
  m->startInjured();
  EXPECT_EQ(m->status, Monster::kAttacking);  // an attacker is not hurt
  m->status = Monster::kWalking;
  m->startInjured();
  EXPECT_EQ(m->status, Monster::kInjured);
  EXPECT_EQ(m->x, 190);  // knocked back against its facing
  auto hitter = character(9, 260);
  m->hitBy = hitter;
  // The drift goes back over the knock-back: 190 + 7 * 2 = 204. The eighth tick then ends the hurt
  // state.
  step(*m, 7);  // hurt frames 10 then 11 on every fourth tick; drifting 2 a tick meanwhile
  EXPECT_EQ(m->status, Monster::kInjured);
  EXPECT_EQ(m->x, 204);
  step(*m);
  EXPECT_EQ(m->frame, 11);
  EXPECT_EQ(m->status, Monster::kWalking);
  // The hitter stands at 260, to the right, yet the monster ends up facing left: it turns against
  // the hitter's facing, not towards its position.
  EXPECT_EQ(m->dir, -1);
  // The local pointer still holds the hitter, so an expired hitBy can only mean that the monster
  // let go of it. That is why it is set again for the second hit.
  EXPECT_TRUE(m->hitBy.expired());

  // Hurt to death: thrown along the hitter's facing.
  m->hp = 1;
  m->startInjured();
  // The hit points fall to 0 after the hurt state has begun, so it is the end of the hurt ticks
  // that has to choose dying over walking on.
  m->hp = 0;
  m->hitBy = hitter;
  step(*m, 8);
  EXPECT_EQ(m->status, Monster::kDying);
  EXPECT_EQ(m->aux2, 2);
}

TEST_F(MonsterTest, ADyingMonsterBouncesAndIsResetSixteenTicksAfterItLands) {
  addTemplate(5, 1);
  view->frame = 0;
  auto m = spawn(2, 5, 200);
  m->die();
  EXPECT_EQ(m->hp, 0);
  std::vector<int> ys;
  int landed = 0;
  int gone = 0;
  // The vertical speed starts at -3 and grows by 1 a tick, so y comes back to 96 on tick 7 and the
  // bounce starts at -3 again. The reset is counted from that landing, 7 + 16 = 23, well within
  // the loop's 30.
  for (int t = 1; t <= 30 && gone == 0; ++t) {
    step(*m);
    if (t <= 8) ys.push_back(m->y);
    if (landed == 0 && m->aux3 == 15) landed = t;
    if (m->status == Monster::kGone) gone = t;
  }
  // Thrown up at 3 a tick, gaining 1 in the air, bouncing off the ground at y 96.
  EXPECT_EQ(ys, (std::vector<int>{93, 91, 90, 90, 91, 93, 96, 93}));
  EXPECT_EQ(landed, 7);
  EXPECT_EQ(gone, landed + 16);
  // The reset also refills the hit points that die() had set to 0, so a monster that is gone is
  // known by its status and not by them.
  EXPECT_EQ(m->x, 0);
  EXPECT_EQ(m->y, 0);
  EXPECT_EQ(m->hp, 500);

  // A pet's fall ends with it leaving the list.
  auto pet = spawn(3, 5, 100);
  pet->isPet = true;
  pet->die();
  // Thirty ticks reach past the 23 that a fall takes. The local pointer keeps the pet alive once
  // the list has dropped it, so it can still be stepped.
  step(*pet, 30);
  const auto& list = game::World::instance().monsters;
  EXPECT_TRUE(
      std::none_of(list.begin(), list.end(), [](const auto& e) { return e && e->id == 3; }));
}

TEST_F(MonsterTest, AStunOfThreeSecondsEndsAfterFourCountdownSteps) {
  addTemplate(5, 1);
  auto m = spawn(2, 5, 200, kGroundY, Monster::kStanding);
  m->isStunned = true;
  m->stunSeconds = 3;
  // Both times start at the present, so each second added below makes one countdown step.
  m->stunTickTime = m->stunStartTime = clock.millis();
  // The 3 is not the length of the stun: after three steps of a second it still holds, and the
  // fourth ends it.
  for (int s = 0; s < 3; ++s) {
    clock.advanceMillis(1000);
    step(*m);
    EXPECT_TRUE(m->isStunned) << s;
    EXPECT_EQ(m->aux1, 0);  // no standing step while stunned
  }
  clock.advanceMillis(1000);
  step(*m);
  EXPECT_FALSE(m->isStunned);
  EXPECT_EQ(m->stunSeconds, 0);
}

TEST_F(MonsterTest, ALandingFlyerRestsOnlyWhenItTouchesGroundLateInTheTenTicks) {
  addTemplate(5, 5, 100, 2);
  // Both flyers sink from 94 to 97, just into the ground at 96, and turn upwards. From frame 6 the
  // monster rests and is set back on 96; from frame 2 it flies on from 97.
  for (const auto& [tickBefore, rests] : {std::pair{6, true}, std::pair{2, false}}) {
    auto m = spawn(0, 5, 200, 94);
    view->frame = tickBefore;
    step(*m);  // down by 3 into the ground tile
    EXPECT_EQ(m->vDir, -1);
    EXPECT_EQ(m->status, rests ? Monster::kResting : Monster::kWalking);
    EXPECT_EQ(m->y, rests ? 96 : 97);
  }
}

TEST_F(MonsterTest, TheShadowStaysAtTheFeetOrFindsTheGroundBelowAFlyer) {
  addTemplate(5, 4);
  auto standing = spawn(0, 5, 100, kGroundY, Monster::kStanding);
  // At y 20 the flyer's own height is no use for the shadow, so one update has to find the ground
  // below it.
  auto flyer = spawn(1, 5, 200, 20, Monster::kStanding);
  standing->update();
  flyer->update();
  EXPECT_EQ(standing->shadowY, kGroundY);
  EXPECT_EQ(flyer->shadowY, kGroundY);
  EXPECT_EQ(flyer->shadowX, flyer->x);
}

TEST_F(MonsterTest, TheTemplateCacheDropsAllAtTenPresentAndTheOldestAfterSixteenLoads) {
  auto& templates = game::GameData::state().monsterTemplates;
  templates.resize(20);
  for (int id = 1; id < 20; ++id) templates[id] = std::make_shared<game::MonsterTemplate>();
  for (int id = 1; id <= 10; ++id) spawn(0, id, 100);
  EXPECT_EQ(templateRequests(), 10);  // none is packaged: each is asked for
  // The eleventh load finds ten templates with data and drops the data of all ten before it gets
  // its own. The templates stay in the table and the list of loaded ids is not cut, as it reaches
  // 16 below.
  spawn(0, 11, 100);
  for (int id = 1; id <= 10; ++id) EXPECT_FALSE(templates[id]->data) << id;
  EXPECT_TRUE(templates[11]->data);

  for (int id = 12; id <= 16; ++id) spawn(0, id, 100);
  auto& loaded = Monster::state().loadedTemplateIds;
  ASSERT_EQ(loaded.size(), 16u);
  // Template 1 lost its data in the full drop, so it gets some by hand to make the second rule
  // visible. Seven templates then have data, 1 and 11 to 16, which is under ten, so loading 17
  // pushes out only the oldest id.
  templates[1]->data = std::make_shared<game::EffectData>();
  spawn(0, 17, 100);
  EXPECT_EQ(loaded.size(), 16u);
  EXPECT_EQ(loaded.front(), "2");
  EXPECT_EQ(loaded.back(), "17");
  EXPECT_FALSE(templates[1]->data);

  // A template the game data does not hold is asked for once and draws nothing.
  templateRequests();
  // Id 60 lies past the table's 20 entries, so update and paint have to get by without a template.
  auto lost = spawn(0, 60, 100);
  EXPECT_EQ(templateRequests(), 1);
  EXPECT_FALSE(lost->isActive());
  lost->update();
  game::DrawContext g(renderer);
  lost->paint(g);
  EXPECT_TRUE(renderer.callsOf(Kind::Texture).empty());
}

// Each bar picture has one plain colour, so a single pixel tells which of them a monster's bar has
// taken.
class MonsterBarTest : public MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    addPicture("mainImage/tm-do.png", 100, 4, {255, 0, 0, 255});
    addPicture("mainImage/tm-vang.png", 100, 4, {255, 255, 0, 255});
    addPicture("mainImage/tm-xanh.png", 100, 4, {0, 255, 0, 255});
    addPicture("mainImage/tm-xam.png", 100, 4, {90, 90, 90, 255});
    addTemplate(5, 1);
  }
};

TEST_F(MonsterBarTest, TheBarsColourFollowsThePercent) {
  auto m = spawn(0, 5, 100);
  struct Case {
    int64_t hp, maxHp;
    int percent;
    char colour;
  };
  // The edges are 30 and 60. A maximum of 0 must give 0 rather than divide, and INT64_MAX * 100
  // does not fit in 64 bits, so a plain hp * 100 / maxHp would fail on that case.
  for (const Case c : {Case{29, 100, 29, 'r'}, Case{30, 100, 30, 'y'}, Case{59, 100, 59, 'y'},
                       Case{60, 100, 60, 'g'}, Case{5, 0, 0, 'r'}, Case{100, 100, 100, 'g'},
                       // A server's hit points beyond the maximum fill the bar and no more.
                       Case{INT64_MAX, 7, 100, 'g'}, Case{-5, 100, 0, 'r'}}) {
    m->hp = c.hp;
    m->maxHp = c.maxHp;
    m->updateHpPercent();
    EXPECT_EQ(m->hpPercent, c.percent);
    // The fill is in whole pixels of 24, rounded down: 29 percent gives 696 / 100 = 6, while 59
    // and 60 both give 14.
    EXPECT_EQ(m->hpBarFill, 24 * c.percent / 100);
    ASSERT_TRUE(m->hpBarImage);
    const int32_t centre = m->hpBarImage->pixelRgb(50, 2);
    const char colour = centre == 0xFF0000 ? 'r' : centre == 0xFFFF00 ? 'y' : 'g';
    EXPECT_EQ(colour, c.colour) << c.hp;
  }
}

TEST_F(MonsterBarTest, TheWhiteTrailFallsFasterFrameByFrameToTheNewPercent) {
  auto m = spawn(0, 5, 100);
  player().targetMonster = m;
  m->hp = 40;
  m->updateHpPercent();
  EXPECT_EQ(m->hpTrailPercent, 100);
  view->frame = 4;
  std::vector<int> trail;
  for (int i = 0; i < 40; ++i) {
    renderer.clear();
    game::DrawContext g(renderer);
    m->paint(g);
    // The trail is the only thing two pixels high.
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      // At this picture's width of 100 the drawn width reads directly as the percent.
      if (std::lround(c.rect.h) == 2) trail.push_back(static_cast<int>(std::lround(c.rect.w)));
    }
    tick();
  }
  // The comparison below reads nine entries, so a shorter trail has to stop the test here.
  ASSERT_GE(trail.size(), 10u);
  EXPECT_EQ(std::vector<int>(trail.begin(), trail.begin() + 9),
            (std::vector<int>{100, 99, 97, 95, 93, 91, 89, 86, 83}));
  EXPECT_EQ(m->hpTrailPercent, 40);

  // Only the focused monster shows its bar.
  player().targetMonster.reset();
  renderer.clear();
  game::DrawContext g(renderer);
  m->paint(g);
  for (const Call& c : renderer.callsOf(Kind::Texture)) EXPECT_NE(std::lround(c.rect.h), 2);
}

}  // namespace
}  // namespace worldtest
