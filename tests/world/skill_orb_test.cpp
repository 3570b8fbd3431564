// The skill orb's flight to its target and its end in the owner's skill hits, and the hits a
// skill leaves on its targets.
#include "world/skill_orb.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/record_store.h"
#include "engine/files.h"
#include "net/bytes.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect_hit.h"
#include "world/game_data.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::Char;
using game::SkillOrb;

// A monster standing at a point.
std::shared_ptr<game::Monster> standingMonster(int x, int y, int id) {
  auto m = std::make_shared<game::Monster>();
  m->x = x;
  m->y = y;
  m->width = m->height = 40;
  m->status = game::Monster::kStanding;
  m->id = id;
  return m;
}

class SkillOrbTest : public worldtest::TabTest {
 protected:
  SkillOrbTest() {
    game::Requests::instance().useConnections({&sent_, &sent_});
    auto attack = std::make_shared<game::SkillTemplate>();
    attack->kind = 1;
    skillTemplate_ = attack;
    auto skill = std::make_shared<game::Skill>();
    skill->skillTemplate = attack;
    owner_ = Char::playerPtr();
    owner_->currentSkill = skill;
    owner_->direction = 1;
    // The animation leaves effect 2 of the game screen's table on its targets.
    auto anim = std::make_shared<game::SkillAnimation>();
    anim->effectKind = 2;
    owner_->skillPaint = anim;
    game::GameData::state().effectTemplates = {game::SmallAnimation{11, {}},
                                               game::SmallAnimation{12, {{0, 0, 900}}}};
  }
  ~SkillOrbTest() override { game::Requests::instance().useConnections({}); }

  // An orb of the owner's at (x, y), in its orb slot.
  SkillOrb& launch(int x, int y) {
    owner_->arrow = std::make_shared<SkillOrb>(owner_, game::OrbTemplate{1, {30, 31, 32}});
    owner_->arrow->x = x;
    owner_->arrow->y = y;
    return *owner_->arrow;
  }
  std::shared_ptr<Char> standingChar(int x, int y, int id) {
    auto c = std::make_shared<Char>();
    c->x = x;
    c->y = y;
    c->charId = id;
    c->pkType = 5;
    return c;
  }

  fixtures::CapturingConnection sent_;
  std::shared_ptr<Char> owner_;
  std::shared_ptr<game::SkillTemplate> skillTemplate_;
};

TEST_F(SkillOrbTest, StepsTowardsTheAimCarryingSixteenths) {
  auto target = standingChar(200, 100, 20);  // aimed at y 100 - 32 / 4
  owner_->targetChar = target;
  SkillOrb& orb = launch(100, 92);
  orb.update();
  EXPECT_EQ(orb.x, 125);  // (0 + 400) >> 4
  EXPECT_EQ(orb.fracX, 0);
  EXPECT_EQ(orb.stepX, 400);
  EXPECT_EQ(orb.aimY, 92);
  EXPECT_EQ(orb.lifeLeft, 9);

  // Close by, and above the aim: eighths, with the carry kept between steps.
  orb.x = 190;
  orb.y = 50;
  orb.update();
  EXPECT_EQ(orb.x, 195);  // (0 + 40) >> 3
  EXPECT_EQ(orb.fracX, 8);
  EXPECT_EQ(orb.y, 71);  // (0 + 168) >> 3
  EXPECT_EQ(orb.fracY, 8);
  orb.x = 170;  // 30 away: (8 + 120) >> 3, carry 0
  orb.update();
  EXPECT_EQ(orb.x, 186);
  EXPECT_EQ(orb.fracX, 0);
  EXPECT_EQ(orb.y, 82);  // (8 + 84) >> 3, carry 12
  EXPECT_EQ(orb.fracY, 12);
  orb.x = 260;  // 60 the other way: (0 - 240) >> 3
  orb.update();
  EXPECT_EQ(orb.x, 230);
  EXPECT_EQ(orb.stepX, -240);
  EXPECT_EQ(orb.lifeLeft, 6);
  EXPECT_TRUE(owner_->arrow);
}

TEST_F(SkillOrbTest, ArrivingEndsInTheOwnersSkillHits) {
  auto target = standingChar(200, 100, 20);
  owner_->targetChar = target;
  SkillOrb& orb = launch(197, 80);
  const std::weak_ptr<SkillOrb> slot = owner_->arrow;
  orb.update();  // 3 pixels land on x; y moves into the box
  EXPECT_FALSE(owner_->arrow);
  EXPECT_TRUE(slot.expired());
  ASSERT_EQ(owner_->skillTargets.size(), 1u);
  EXPECT_EQ(owner_->skillTargets[0]->character.lock(), target);
  EXPECT_EQ(owner_->skillTargets[0]->animation.id, 12);
  const auto out = sent_.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, static_cast<int>(game::Request::PLAYER_ATTACK_PLAYER));
  EXPECT_EQ(out[0].payload, (net::Bytes{0, 0, 0, 20, 1}));
}

TEST_F(SkillOrbTest, ALostTargetOrARunOutLifeEndsTheFlight) {
  launch(20, 30).aimX = 50;
  const std::shared_ptr<SkillOrb> lost = owner_->arrow;
  lost->update();  // no target: ends at once, zeroed
  EXPECT_FALSE(owner_->arrow);
  EXPECT_EQ(lost->aimX, 0);
  EXPECT_EQ(lost->x, 0);

  auto far = standingChar(100000, 100, 20);
  owner_->targetChar = far;
  launch(0, 92);
  int updates = 0;
  while (owner_->arrow && updates < 20) {
    owner_->arrow->update();
    ++updates;
  }
  EXPECT_EQ(updates, SkillOrb::kLife);
}

TEST_F(SkillOrbTest, FlightAngleChoosesPictureAndTransform) {
  const struct {
    int angle, direction;
  } cases[] = {{10, 0}, {15, 0}, {16, 1}, {100, 4}, {200, 9}, {344, 15}, {350, 0}, {400, 0}};
  for (const auto& c : cases) EXPECT_EQ(SkillOrb::directionOf(c.angle), c.direction) << c.angle;
  // Up the screen is 90 degrees, down 270.
  SkillOrb orb({}, {});
  orb.aimX = 100;
  EXPECT_EQ(orb.direction(), 0);
  orb.aimX = 0;
  orb.aimY = -100;
  EXPECT_EQ(orb.direction(), 4);
  orb.aimY = 100;
  EXPECT_EQ(orb.direction(), 12);
  orb.aimX = -100;
  orb.aimY = 0;
  EXPECT_EQ(orb.direction(), 8);
  EXPECT_EQ(SkillOrb::frameByDirection[4], 0);
  EXPECT_EQ(SkillOrb::transformByDirection[4], 6);
  EXPECT_EQ(SkillOrb::frameByDirection[6], 2);
  EXPECT_EQ(SkillOrb::transformByDirection[15], 1);
}

TEST_F(SkillOrbTest, TheOrbTableFromItsStoredBytes) {
  net::DataWriter w;
  w.writeShort(2);
  for (int v : {4, 100, 101, -1, 5, 200, 201, 202}) w.writeShort(v);
  const net::Bytes bytes = w.toArray();
  net::DataReader r{std::span<const int8_t>(bytes)};
  std::vector<game::OrbTemplate> table;
  game::OrbTemplate::readTable(r, table);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].id, 4);
  EXPECT_EQ(table[0].orbImages, (std::array<int32_t, 3>{100, 101, -1}));
  EXPECT_EQ(table[1].orbImages[2], 202);
  EXPECT_EQ(r.available(), 0);

  // A count the bytes cannot hold fails before the table is sized.
  net::DataWriter big;
  big.writeShort(30000);
  big.writeShort(1);
  const net::Bytes cut = big.toArray();
  net::DataReader tooShort{std::span<const int8_t>(cut)};
  EXPECT_THROW(game::OrbTemplate::readTable(tooShort, table), net::ReadError);

  // The stored game data fills the game screen's table; a damaged record leaves it empty.
  fixtures::TempDir temp;
  engine::files::setDataFolder(temp.path() / "data");
  ASSERT_TRUE(game::RecordStore::saveData(game::OrbTemplate::kRecordName,
                                          game::RecordStore::Bytes(bytes.begin(), bytes.end())));
  game::GameData::loadCachedGeneralData();
  ASSERT_EQ(game::GameData::state().arrowTemplates.size(), 2u);
  EXPECT_EQ(game::GameData::state().arrowTemplates[1].id, 5);
  ASSERT_TRUE(game::RecordStore::saveData(game::OrbTemplate::kRecordName,
                                          game::RecordStore::Bytes(cut.begin(), cut.end())));
  game::GameData::loadCachedGeneralData();
  EXPECT_TRUE(game::GameData::state().arrowTemplates.empty());
}

TEST_F(SkillOrbTest, ThePlayersHitsAreReportedOncePerSkill) {
  auto monster = standingMonster(50, 50, 7);
  owner_->targetMonster = monster;
  owner_->applySkillHits();
  ASSERT_EQ(owner_->skillTargets.size(), 1u);
  EXPECT_EQ(owner_->skillTargets[0]->monster.lock(), monster);
  auto out = sent_.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, static_cast<int>(game::Request::PLAYER_ATTACK_MONSTER));
  EXPECT_EQ(out[0].payload, (net::Bytes{7, 1}));
  owner_->applySkillHits();
  EXPECT_TRUE(sent_.take().empty());

  // A character's monster goes by its owner's id; a kind-3 skill shows its hit on nobody and
  // reports nothing.
  owner_->targetListSent = false;
  monster->isPet = true;
  monster->id = 300;
  owner_->applySkillHits();
  out = sent_.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].payload, (net::Bytes{static_cast<int8_t>(-1), 0, 0, 1, 44, 1}));
  owner_->targetListSent = false;
  skillTemplate_->kind = 3;
  owner_->applySkillHits();
  ASSERT_EQ(owner_->skillTargets.size(), 1u);
  EXPECT_TRUE(owner_->skillTargets[0]->monster.expired());
  EXPECT_TRUE(sent_.take().empty());
  EXPECT_FALSE(owner_->targetListSent);

  // With neither focus the charge ends and nothing goes out, but the list counts as sent.
  skillTemplate_->kind = 1;
  owner_->targetMonster.reset();
  owner_->chargingAloft = true;
  owner_->moveBlocked = true;
  game::World::instance().fight.autoFireTicks = 10;
  owner_->applySkillHits();
  EXPECT_TRUE(owner_->skillTargets.empty());
  EXPECT_FALSE(owner_->chargingAloft);
  EXPECT_FALSE(owner_->moveBlocked);
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
  EXPECT_TRUE(owner_->targetListSent);
  EXPECT_TRUE(sent_.take().empty());
}

TEST_F(SkillOrbTest, AnotherCharactersHitsGoToTheTargetsTheServerNamed) {
  auto other = std::make_shared<Char>();
  auto ball = std::make_shared<game::DartProjectile>(other, 0, nullptr, 0, 0);
  other->pendingSkill = ball;
  other->skillPaint = owner_->skillPaint;
  auto monster = standingMonster(50, 50, 7);
  auto hit = standingChar(10, 10, 21);
  other->targetMonsters = {monster};
  other->targetChars = {hit};
  other->applySkillHits();  // the ball in flight has no frames: nothing yet
  EXPECT_TRUE(other->skillTargets.empty());

  ball->skillPaint = owner_->skillPaint;
  other->applySkillHits();
  ASSERT_EQ(other->skillTargets.size(), 1u);
  EXPECT_EQ(other->skillTargets[0]->monster.lock(), monster);
  EXPECT_TRUE(other->targetMonsters.empty());
  other->applySkillHits();
  ASSERT_EQ(other->skillTargets.size(), 1u);
  EXPECT_EQ(other->skillTargets[0]->character.lock(), hit);
  EXPECT_TRUE(other->targetChars.empty());
  EXPECT_TRUE(sent_.take().empty());

  // An effect number beyond the game data's table leaves a hit that shows nothing.
  auto unknown = std::make_shared<game::SkillAnimation>();
  unknown->effectKind = 80;
  ball->skillPaint = unknown;
  other->targetChars = {hit};
  other->applySkillHits();
  ASSERT_EQ(other->skillTargets.size(), 1u);
  EXPECT_TRUE(other->skillTargets[0]->animation.frames.empty());
}

}  // namespace
