// The server-driven big monsters, driven by message 101 and 102 byte fixtures through the real
// dispatcher: the two bosses, the large monster and the big boss, through attack, move, jump
// and hide, with their hit frames and easing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "incoming/controller2.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/world/monster_fixture.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Monster;

// Sends hand-built messages through the dispatcher, then steps a monster one update at a time and
// compares its position, status, frames and its victims' hit points with exact values. Each test
// places its monsters in the world first, because an order acts on what is in the list when it is
// dispatched. The fixtures fill static game state (dart templates, frame tables, sheets) that all
// monsters of a class share, and effects are read back from global lists. The expected numbers are
// mostly integer easing: a quarter of the remaining distance, truncated.
struct Victim {
  int32_t id;
  int32_t damage;
};

// Base for the three monster families. It adds the message builders and the two smaller bosses to
// the shared monster world.
class BigMonsterTest : public MonsterWorld {
 protected:
  void SetUp() override {
    MonsterWorld::SetUp();
    game::GameData::state().dartTemplates.resize(30);
  }

  // Dispatches before it returns, so a test can check the effect of an order without stepping. The
  // writer callback runs inside the call, which lets callers capture locals by reference.
  static void send(int command, const std::function<void(net::DataWriter&)>& write) {
    net::DataWriter w;
    write(w);
    net::Message m(command, w.toArray());
    game::Controller2::dispatch(m);
  }
  // Writes a one-byte count, then an id and a damage for each victim. Keep lists short enough for
  // the count to fit a signed byte.
  static void victims(net::DataWriter& w, const std::vector<Victim>& list) {
    w.writeByte(static_cast<int>(list.size()));
    for (const Victim& v : list) {
      w.writeInt(v.id);
      w.writeInt(v.damage);
    }
  }

  // The x given here is the boss's x in the world: the constructor's argument is 20 less, and the
  // boss then stands at x. The frame data is static, so it also applies to walkers made earlier.
  std::shared_ptr<game::WalkerBoss> walker(int index, int x) {
    auto b = std::make_shared<game::WalkerBoss>(index, x - 20, kGroundY, 71, 1000, 1000, 0);
    game::WalkerBoss::state().kindData = frameData(40, 40);
    place(index, b);
    return b;
  }
  std::shared_ptr<game::ShooterBoss> shooter(int index, int x) {
    auto b = std::make_shared<game::ShooterBoss>(index, x - 20, kGroundY, 72, 1000, 1000, 3);
    game::ShooterBoss::state().kindData = frameData(50, 40);
    place(index, b);
    return b;
  }
  // Picks the darts out of the general effect list, in list order. The pointers are borrowed from
  // that list and last only as long as it keeps the effects.
  static std::vector<game::DartProjectile*> darts() {
    std::vector<game::DartProjectile*> out;
    for (const auto& e : game::ShortEffect::state().generalEffects.items()) {
      if (auto* d = dynamic_cast<game::DartProjectile*>(e.get())) out.push_back(d);
    }
    return out;
  }
};

TEST_F(BigMonsterTest, AWalkerBossChargeHitsOnItsEighthUpdateUnlessItStartedLate) {
  struct Case {
    // The frame index left over from earlier play. The charge goes on from it: from 8, the hit of
    // the eighth update is already past and the end comes after 12 - 8 = 4 updates.
    int startIndex;
    int hitAt;  // 0: never
    int endsAt;
  };
  for (const Case c : {Case{0, 8, 12}, Case{8, 0, 4}}) {
    auto boss = walker(0, 100);
    auto target = character(55, 200);
    boss->kindFrameIndex = c.startIndex;
    send(102, [](net::DataWriter& w) {
      w.writeByte(3);
      victims(w, {{55, 40}, {999, 70}});  // the second is not on the map
    });
    ASSERT_EQ(boss->status, Monster::kAttacking);
    // The unknown id keeps its entry in the list, so the charge has to cope with a target that has
    // no character.
    ASSERT_EQ(boss->targets.size(), 2u);
    std::vector<int> xs;
    int hitAt = 0;
    int endsAt = 0;
    // The bound of 14 turns a charge that does not end into a failed comparison instead of a hang.
    for (int u = 1; u <= 14 && endsAt == 0; ++u) {
      step(*boss);
      xs.push_back(boss->x);
      if (hitAt == 0 && target->hp < 1000) hitAt = u;
      if (boss->status == Monster::kStanding) endsAt = u;
    }
    EXPECT_EQ(hitAt, c.hitAt) << c.startIndex;
    EXPECT_EQ(endsAt, c.endsAt) << c.startIndex;
    EXPECT_EQ(boss->kindFrameIndex, 0);
    if (c.startIndex == 0) {
      // The charge goes from 100 towards the target at 200: 100 + 100/4 = 125, 125 + 75/4 = 143,
      // 143 + 57/4 = 157.
      EXPECT_EQ(target->hp, 960);
      // A quarter of the remaining way each update, truncated.
      EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 3), (std::vector<int>{125, 143, 157}));
      // The stand point follows the charge. Otherwise the idle easing would pull the boss back to
      // where it started.
      EXPECT_EQ(boss->standX, boss->x);
    }
    // The world outlives the loop turn, and the next case adds its own character 55 with full hit
    // points.
    game::World::instance().characters.clear();
  }
}

TEST_F(BigMonsterTest, AWalkerBossWalksToItsStandPointAndEasesBackOnlyFromFourPixels) {
  auto boss = walker(0, 100);
  send(102, [](net::DataWriter& w) {
    w.writeByte(5);
    w.writeShort(100);  // where it already stands
  });
  // An order to walk to the present place is still a walk: it takes one step off to 98 and one
  // back before the boss stands again.
  EXPECT_EQ(boss->status, Monster::kWalking);
  step(*boss);
  EXPECT_EQ(boss->x, 98);
  step(*boss);
  EXPECT_EQ(boss->x, 100);
  EXPECT_EQ(boss->status, Monster::kStanding);

  // The idle step is a quarter of the distance, truncated: 3/4 = 0 leaves the boss where it is,
  // 7/4 = 1 moves it by one pixel.
  for (const auto& [offset, moved] : {std::pair{3, 0}, std::pair{7, 1}}) {
    boss->x = boss->standX - offset;
    step(*boss);
    EXPECT_EQ(boss->x, boss->standX - offset + moved) << offset;
  }
}

TEST_F(BigMonsterTest, AShooterBossVolleyFacingLeftFiresFromFortyFivePixelsLeft) {
  auto boss = shooter(1, 300);
  character(55, 100);
  character(56, 120);
  boss->kindFrameIndex = 9;  // its attacks always start from the first frame
  send(102, [](net::DataWriter& w) {
    w.writeByte(1);
    victims(w, {{55, 10}, {56, 20}});
  });
  // Had the volley gone on from index 9, the darts would not come on the eighth update as they do
  // from index 0.
  step(*boss, 7);
  EXPECT_TRUE(darts().empty());
  step(*boss);
  const auto shots = darts();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(boss->dir, -1);
  EXPECT_EQ(shots[0]->x, 255);
  EXPECT_EQ(shots[0]->y, kGroundY - 25);
  // Darts come in the order of the victims, each with its own damage, so the second one carries
  // 20.
  EXPECT_EQ(shots[1]->hitPoints, 20);
  EXPECT_EQ(boss->x, 300);  // a volley does not move it
}

TEST_F(BigMonsterTest, EmptyOrMissingTargetsAndAbsentBossesNeverFailATick) {
  auto shooting = shooter(0, 300);
  auto walking = walker(1, 100);
  // Each action gets an empty victim list and enough updates to play to its end.
  for (int action : {0, 1, 2}) {
    send(102, [action](net::DataWriter& w) {
      w.writeByte(action);
      victims(w, {});
    });
    step(*shooting, 25);
    EXPECT_EQ(shooting->x, 300) << action;  // no first target to approach
  }
  // Here the list is not empty, but its one id belongs to nobody on the map.
  send(102, [](net::DataWriter& w) {
    w.writeByte(4);
    victims(w, {{999, 5}});
  });
  step(*walking, 20);
  // An ordinary attack order on a boss leaves it nothing to play.
  walking->attackCharacter(character(9, 150));
  step(*walking, 5);
  // A count beyond the bytes ends the message, changing nothing.
  walking->status = Monster::kStanding;
  // The count promises 100 victims and no bytes follow. The status, set to standing just before,
  // shows that the order takes effect after its list has been read.
  send(102, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeByte(100);
  });
  EXPECT_EQ(walking->status, Monster::kStanding);

  // Hidden, the bosses stay in the list at (-1000, -1000) and go on being updated and drawn.
  send(102, [](net::DataWriter& w) { w.writeByte(6); });
  send(102, [](net::DataWriter& w) { w.writeByte(7); });
  EXPECT_EQ(shooting->x, -1000);
  EXPECT_EQ(shooting->standY, -1000);
  EXPECT_EQ(walking->homeX, -1000);
  // Idle easing pulls towards the stand point, so hiding has to move that point too. With both at
  // -1000 the updates have no distance to close.
  step(*walking, 3);
  EXPECT_EQ(walking->x, -1000);

  // With the list empty, orders of both messages arrive for bosses that are not there.
  game::World::instance().monsters.clear();
  send(102, [](net::DataWriter& w) {
    w.writeByte(3);
    victims(w, {{55, 40}});
  });
  send(101, [](net::DataWriter& w) { w.writeByte(7); });
}

// Adds a large monster at list index 4, standing at x 500, with a small frame table whose rows
// have different frame numbers, so a recorded frame tells which row was played.
class LargeMonsterTest : public BigMonsterTest {
 protected:
  void SetUp() override {
    BigMonsterTest::SetUp();
    addTemplate(30, 1, 50, 3, 40, 30);
    std::vector<std::vector<int8_t>> rows(17, std::vector<int8_t>{0});
    rows[0] = {0, 1};
    rows[1] = {2, 3};
    rows[2] = {4, 5, 6, 7, 8};  // attack 1
    rows[3] = {4, 5, 6};        // attack 2
    rows[13] = {9, 10, 11};
    // These are positions within an attack's row, not frame numbers: attack 1 hits at index 3 of
    // {4, 5, 6, 7, 8}, which is frame 7.
    rows[15] = {3, 1};  // hit indices of attacks 1 and 2
    rows[16] = {102, 0};
    // The key is the template id written as text and must match the template added above and the
    // id given to the constructor.
    game::GameData::state().monsterFrameTable["30"] = rows;
    big = std::make_shared<game::LargeMonster>(4, 480, kGroundY, 30, 100, 100, 0);
    place(4, big);
  }
  // Orders to a large monster carry its list index after the action byte, unlike the orders to the
  // bosses.
  void indexed(int action, const std::function<void(net::DataWriter&)>& rest) {
    send(102, [&](net::DataWriter& w) {
      w.writeByte(action);
      w.writeByte(4);
      rest(w);
    });
  }
  std::shared_ptr<game::LargeMonster> big;
};

TEST_F(LargeMonsterTest, AFarMoveIsAJumpAndANearOneAWalkAtTheTemplatesSpeed) {
  // The frame table must be there after one update, and the rest of the test relies on it.
  step(*big);
  ASSERT_TRUE(big->frameTable);
  big->standX = 350;  // 150 pixels from where it stands
  indexed(10, [](net::DataWriter& w) {
    w.writeShort(500);
    w.writeShort(300);
  });
  EXPECT_EQ(big->status, Monster::kStanding);
  EXPECT_EQ(big->x, 500);
  step(*big);
  // The order put the body at the sent point and left the stand point alone, so easing leads back
  // to it: x 500 - 37 = 463, y 300 - 51 = 249.
  EXPECT_EQ(big->x, 500 + (350 - 500) / 4);
  EXPECT_EQ(big->y, 300 + (96 - 300) / 4);

  big->x = 350;
  big->y = 96;
  indexed(10, [](net::DataWriter& w) {
    w.writeShort(358);
    w.writeShort(-1);  // only the stand x
  });
  EXPECT_EQ(big->status, Monster::kWalking);
  std::vector<int> xs;
  for (int u = 0; u < 4; ++u) {
    step(*big);
    xs.push_back(big->x);
  }
  // Steps of 3 from 350, with the last one cut short so that the walk ends on 358 and does not
  // pass it.
  EXPECT_EQ(xs, (std::vector<int>{353, 356, 358, 358}));
  EXPECT_EQ(big->status, Monster::kStanding);
  EXPECT_EQ(big->dir, 1);

  indexed(21, [](net::DataWriter& w) {
    w.writeShort(400);
    w.writeShort(90);
  });
  EXPECT_EQ(big->status, Monster::kResting);
  EXPECT_EQ(big->standX, 400);
  indexed(23, [](net::DataWriter&) {});
  EXPECT_EQ(big->status, Monster::kGone);
  // Another index, or no large monster there: nothing.
  send(102, [](net::DataWriter& w) {
    w.writeByte(23);
    w.writeByte(40);
  });
}

TEST_F(LargeMonsterTest, AnAttackHitsOnItsTablesFrameWithItsAnimationAndDyingHoldsTheLastFrame) {
  auto target = character(55, 470);
  step(*big);
  indexed(11, [](net::DataWriter& w) {
    victims(w, {{55, 25}, {998, 5}});
    w.writeByte(-1);
  });
  // The target at 470 is to the left of the monster at 500.
  EXPECT_EQ(big->dir, -1);
  EXPECT_EQ(big->attackKind, 1);
  std::vector<int> frames;
  int hitAt = 0;
  for (int u = 1; u <= 5; ++u) {
    step(*big);
    frames.push_back(big->kindFrame);
    if (hitAt == 0 && target->hp < 1000) hitAt = u;
  }
  // The idle step left the index at 1; the attack goes on from there.
  EXPECT_EQ(frames, (std::vector<int>{6, 7, 8, 4, 1}));
  EXPECT_EQ(hitAt, 2);
  EXPECT_EQ(target->hp, 975);
  EXPECT_EQ(big->status, Monster::kStanding);
  EXPECT_EQ(big->x, 500);  // no turn, no move

  big->die();
  step(*big, 6);
  // Six updates are twice the length of the dying row, so a looping animation would not be resting
  // on its last index here.
  EXPECT_EQ(big->kindFrame, 11);
  EXPECT_EQ(big->kindFrameIndex, 2);
}

TEST_F(LargeMonsterTest, ItsBodyStopsAtAWallAndLeansWithItsRiseAndFall) {
  step(*big);
  game::TileMap::setFlagsAtPixel(250, kGroundY, game::TileMap::TILE_WALL_LEFT_FACE);
  game::DrawContext g(renderer);
  for (const auto& [x, after] : {std::pair{220, 207}, std::pair{200, 200}}) {
    big->x = x;
    // Painting changes x, and part of the change comes from the height difference since the last
    // paint. Equal heights leave the wall as the one influence.
    big->lastPaintY = big->y;
    big->paint(g);
    EXPECT_EQ(big->x, after) << x;
  }
  big->x = 400;
  big->y = 106;
  big->paint(g);
  // Ten pixels down since the last paint shift the body 33 to the left; the same ten pixels up
  // shift it back to 400.
  EXPECT_EQ(big->x, 367);
  big->y = 96;
  big->paint(g);
  EXPECT_EQ(big->x, 400);
}

class BigBossTest : public BigMonsterTest {
 protected:
  // Variant 1 is the first form and variant 2 starts in the second. The sheet is static and shared
  // by every big boss.
  std::shared_ptr<game::BigBoss> boss(int x, int variant = 1) {
    auto b = std::make_shared<game::BigBoss>(0, x - 20, kGroundY, 70, 1000, 1000, variant);
    game::BigBoss::state().effectFrames = frameData(60, 60);
    place(0, b);
    return b;
  }
};

TEST_F(BigBossTest, AShotFacingLeftLastsTwelveUpdatesAndFiresOnTheEighth) {
  auto b = boss(300);
  EXPECT_EQ(b->x, 300);
  EXPECT_EQ(b->getY(), kGroundY - 60);
  character(55, 100);
  send(101, [](net::DataWriter& w) {
    w.writeByte(0);
    victims(w, {{55, 30}});
  });
  int firedAt = 0;
  int endsAt = 0;
  for (int u = 1; u <= 13 && endsAt == 0; ++u) {
    step(*b);
    if (firedAt == 0 && !darts().empty()) firedAt = u;
    if (b->status == Monster::kStanding) endsAt = u;
  }
  EXPECT_EQ(firedAt, 8);
  EXPECT_EQ(endsAt, 12);
  EXPECT_EQ(b->frameIndex, 0);
  ASSERT_EQ(darts().size(), 1u);
  // The dart starts 45 pixels to the left of the boss: 300 - 45 = 255.
  EXPECT_EQ(darts()[0]->x, 255);
}

TEST_F(BigBossTest, TheJumpRisesSpeedingUpAndLandsOnItsLineWithShakeAndCracks) {
  auto b = boss(300);
  send(101, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeShort(150);
    w.writeShort(90);
  });
  EXPECT_EQ(b->status, Monster::kResting);
  std::vector<int> ys;
  while (b->rising) {
    step(*b);
    ys.push_back(b->y);
  }
  // The rise gains one pixel of speed per update: 1, 2, 3 pixels give heights 1, 3 and 6 above the
  // start.
  EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 3),
            (std::vector<int>{kGroundY - 1, kGroundY - 3, kGroundY - 6}));
  EXPECT_LE(b->y, -500 + 2);  // the turn's first drop
  EXPECT_EQ(b->x, 150);
  int previous = b->y;
  int fall = 0;
  while (b->status == Monster::kResting) {
    step(*b);
    // The landing update is left out, because it stops at the line and its drop can be shorter.
    // Before it, each drop is 2 more than the last: 2 at the turn, then 4, 6 and so on.
    if (b->status == Monster::kResting) {
      EXPECT_EQ(b->y - previous, fall + 2 + 2);
      fall += 2;
      previous = b->y;
    }
  }
  EXPECT_EQ(b->y, 90);
  EXPECT_EQ(b->status, Monster::kStanding);
  std::string lastShake;  // the view shakes for the frames the last request asked
  for (const std::string& call : events.calls) {
    if (call.rfind("shake ", 0) == 0) lastShake = call;
  }
  EXPECT_EQ(lastShake, "shake 10");
  EXPECT_TRUE(b->cracking);

  // Each drawn frame sends one pair of cracks, of kind 22 after a landing.
  game::DrawContext g(renderer);
  b->paint(g);
  // A reference, so it sees the list grow with the later paints.
  const auto& effects = game::EffectList::state().effects;
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->id, 22);
  EXPECT_EQ(effects[0]->x, 150 + 50);
  EXPECT_EQ(effects[1]->x, 150 - 50);
  for (int k = 1; k < 50; ++k) b->paint(g);
  EXPECT_FALSE(b->cracking);
  // Fifty paints with two cracks each. No update of the list runs in between, so none of them has
  // expired.
  EXPECT_EQ(effects.size(), 100u);
}

TEST_F(BigBossTest, TheSlamShakesAndCracksWithItsOwnKindAndTheSecondFormIdlesApart) {
  auto b = boss(300, 2);
  EXPECT_TRUE(b->secondForm);
  EXPECT_EQ(b->getY(), kGroundY - 20);
  step(*b);
  EXPECT_GE(b->frame, 37);
  auto target = character(55, 320);
  send(101, [](net::DataWriter& w) {
    w.writeByte(2);
    victims(w, {{55, 50}});
  });
  step(*b, 13);
  EXPECT_EQ(target->hp, 950);
  EXPECT_TRUE(b->cracking);
  game::DrawContext g(renderer);
  b->paint(g);
  EXPECT_EQ(game::EffectList::state().effects.front()->id, 19);

  // The glide stops short of its goal: 0 towards 10 goes 2, 4, 5, 6, 7 and stays.
  b->status = Monster::kStanding;
  b->x = 0;
  b->xTo = 10;
  // Leaves the glide no vertical distance, so the loop measures x alone.
  b->y = b->yTo;
  std::vector<int> xs;
  for (int u = 0; u < 6; ++u) {
    step(*b);
    xs.push_back(b->x);
  }
  // From 7 the remaining 3 pixels give 3/4 = 0, which is why the glide ends there.
  EXPECT_EQ(xs, (std::vector<int>{2, 4, 5, 6, 7, 7}));
}

TEST_F(BigBossTest, TheWideBarFillsItsLeftHalfFirst) {
  addPicture("mainImage/tm-xanh.png", 30, 4, {0, 255, 0, 255});
  addPicture("mainImage/tm-do.png", 30, 4, {255, 0, 0, 255});
  addPicture("mainImage/tm-vang.png", 30, 4, {255, 255, 0, 255});
  auto b = boss(300);
  for (const auto& [hp, left, right] : {std::tuple{1000, 30, 30}, std::tuple{500, 30, 0}}) {
    b->hp = hp;
    // The bar is drawn from a stored percentage, which setting hp by hand does not change.
    b->updateHpPercent();
    renderer.clear();
    game::DrawContext g(renderer);
    b->paint(g);
    std::vector<int> widths;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      // Asks the boss for its present bar picture, since three colours are loaded and the choice
      // can change with the hit points.
      if (c.texture == b->hpBarImage->texture().get()) widths.push_back(sourceOf(c).w);
    }
    // An empty half may not be drawn at all; it then counts as width 0.
    widths.resize(2, 0);
    EXPECT_EQ(widths[0], left) << hp;
    EXPECT_EQ(widths[1], right) << hp;
  }
}

TEST_F(BigBossTest, ItsOtherOrdersSetTheLandingPointTheSecondFormTheSheetAndHiding) {
  auto b = boss(300);
  send(101, [](net::DataWriter& w) {
    w.writeByte(8);
    w.writeShort(260);
    w.writeShort(80);
  });
  EXPECT_EQ(b->landingX, 260);
  EXPECT_EQ(b->yTo, 80);
  EXPECT_EQ(b->status, Monster::kStanding);
  send(101, [](net::DataWriter& w) { w.writeByte(5); });
  EXPECT_TRUE(b->secondForm);
  // Kept from before the reload, to be compared with the sheet in use afterwards.
  const auto sheet = game::BigBoss::state().effectFrames;
  send(101, [](net::DataWriter& w) {
    w.writeByte(6);
    w.writeShort(40);
    w.writeShort(50);
  });
  EXPECT_NE(game::BigBoss::state().effectFrames, sheet);  // loaded again for every boss
  EXPECT_EQ(b->x, 40);
  EXPECT_EQ(b->y, 50);
  send(101, [](net::DataWriter& w) { w.writeByte(9); });
  EXPECT_EQ(b->x, -1000);
  EXPECT_EQ(b->xTo, -1000);
  // Hiding moves the glide goal and the landing point along with the position, so neither leads
  // the boss back into view.
  EXPECT_EQ(b->landingX, -1000);
  EXPECT_EQ(b->status, Monster::kStanding);  // hiding keeps the status
}

TEST_F(BigBossTest, WithoutABossMessage101ReadsNothing) {
  net::DataWriter w;
  w.writeByte(0);
  victims(w, {{55, 30}});
  // Built by hand because the reader's position has to be checked after the dispatch. Position 0
  // means that not even the action byte was read.
  net::Message m(101, w.toArray());
  game::Controller2::dispatch(m);
  EXPECT_EQ(m.reader().position(), 0u);
}

}  // namespace
}  // namespace worldtest
