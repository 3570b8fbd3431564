// The character record: construction, the player's accessors and the record's own operations.
#include "world/char.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/world/tab_test.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"
#include "world/player_lists.h"
#include "world/skill.h"
#include "world/small_records.h"

namespace {

using game::Char;
using game::Item;
using game::ItemTemplate;
using CharTest = worldtest::TabTest;

TEST_F(CharTest, ANewCharacterHasTheRecordsDefaults) {
  const Char c;
  EXPECT_EQ(c.x, 24);
  EXPECT_EQ(c.y, 24);
  EXPECT_EQ(c.direction, 1);
  EXPECT_EQ(c.status, Char::kWait);
  EXPECT_EQ(c.speed, 4);
  EXPECT_EQ(c.hatId, -1);
  EXPECT_EQ(c.auraId, -1);
  EXPECT_EQ(c.setEffectId, -1);
  for (int part : {c.savedHead, c.savedBody, c.savedLeg, c.savedBag, c.listAvatar}) {
    EXPECT_EQ(part, -1);
  }
  // The value for no duel partner, used the same way by the cases in TargetRules.
  EXPECT_EQ(c.duelPartnerId, -9999);
  EXPECT_EQ(c.duelPartnerId2, -9999);
  EXPECT_EQ(c.hpBarScale, 100);
  EXPECT_EQ(c.headTopY, 32);
  EXPECT_EQ(c.hpBarWidth, 24);
  EXPECT_EQ(c.bodyWidth, 22);
  EXPECT_EQ(c.armorPerPoint, 1);
  EXPECT_EQ(c.criticalPerPoint, 1);
  EXPECT_EQ(c.skillDuration, 50000);
  EXPECT_TRUE(c.hasShadow);
  EXPECT_TRUE(c.skillsUnlocked);
  EXPECT_TRUE(c.nameVisible);
  EXPECT_FALSE(c.isPlayer);
  EXPECT_EQ(c.getWidth(), 24);
  EXPECT_EQ(c.getHeight(), 32);
  EXPECT_FALSE(c.isDead());
}

// player() creates the record on first use and then keeps returning it. After clearPlayer() the
// next call builds a new one, with the player flags set again and the gold gone.
TEST_F(CharTest, ThePlayerIsMadeOnceUntilItIsCleared) {
  Char::clearPlayer();
  Char& first = Char::player();
  EXPECT_EQ(&first, &Char::player());
  EXPECT_TRUE(first.isPlayer);
  EXPECT_TRUE(first.cameraFollows);
  first.gold = 7;
  // A weak pointer does not keep the record alive, so its expiry shows that clearPlayer() released
  // the last owner. The reference first dangles from then on and must not be used.
  std::weak_ptr<Char> old = Char::playerPtr();
  Char::clearPlayer();
  EXPECT_TRUE(old.expired());
  Char& fresh = Char::player();
  EXPECT_TRUE(fresh.isPlayer);
  EXPECT_TRUE(fresh.cameraFollows);
  EXPECT_EQ(fresh.gold, 0);
  EXPECT_FALSE(Char::disciple().isPlayer);
  EXPECT_NE(&Char::disciple(), &Char::secondDisciple());
}

// The player's own lists live in the World beside his record and go with it.
TEST_F(CharTest, ANewPlayerRecordStartsWithEmptyLists) {
  // The reference is taken once and read again after the clear, so the lists are emptied in place.
  // No new player is requested in between: clearing alone does it.
  game::PlayerLists& own = game::World::instance().playerLists();
  own.bag = {std::make_shared<Item>(), nullptr};
  own.box = {std::make_shared<Item>()};
  own.shop = {{std::make_shared<Item>()}};
  own.task = std::make_shared<game::TaskRecord>(
      int16_t{3}, 1, "Tìm đá", "", std::vector<std::optional<std::string>>{},
      std::vector<int16_t>{}, int16_t{0}, std::vector<std::optional<std::string>>{}, 200);
  own.huntTasks.push_back(game::HuntTask{});
  own.taskX = 40;
  own.taskY = 50;
  own.achievements.push_back(game::AchievementEntry{});

  Char::clearPlayer();
  EXPECT_TRUE(own.bag.empty());
  EXPECT_TRUE(own.box.empty());
  EXPECT_TRUE(own.shop.empty());
  EXPECT_EQ(own.task, nullptr);
  EXPECT_TRUE(own.huntTasks.empty());
  EXPECT_EQ(own.taskX, 0);
  EXPECT_EQ(own.taskY, 0);
  EXPECT_TRUE(own.achievements.empty());
}

TEST_F(CharTest, LevelFromPowerAndItsText) {
  // A level is the last threshold reached, and the percent is in hundredths, measured towards the
  // next one. Power 2099 is 999 into the 2000 between 1100 and 3100: 999 * 10000 / 2000 = 4995.
  // Power below the first threshold gives level 0 and 0, not a negative share. The last level has
  // no next threshold: exactly on it reads 0, and the powers above it read 10000.
  const std::vector<int64_t> thresholds{100, 1100, 3100};
  const struct {
    int64_t power;
    int level;
    int64_t percent;
  } cases[] = {{0, 0, 0},       {100, 0, 0},  {600, 0, 5000},   {1100, 1, 0},
               {2099, 1, 4995}, {3100, 2, 0}, {5000, 2, 10000}, {INT64_MAX, 2, 10000}};
  for (const auto& c : cases) {
    Char ch;
    ch.power = c.power;
    ch.updateLevel(thresholds);
    EXPECT_EQ(ch.levelIndex, c.level) << c.power;
    EXPECT_EQ(ch.levelPercent, c.percent) << c.power;
  }
  Char far;
  far.power = INT64_MAX;
  // These thresholds lie further apart than int64_t can hold, so a plain signed difference would
  // overflow. The power is one above the last threshold and must still read as full.
  far.updateLevel({INT64_MIN, INT64_MAX - 1});
  EXPECT_EQ(far.levelPercent, 10000);
  // Halfway through a span whose offset times 10000 passes 64 bits.
  Char wide;
  wide.power = 4'000'000'000'000'000'000;
  wide.updateLevel({0, 8'000'000'000'000'000'000});
  EXPECT_EQ(wide.levelPercent, 5000);

  Char ch;
  EXPECT_EQ(ch.levelText(), "");  // no names yet
  ch.levelNames = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"Tân binh", "Chiến binh", "Anh hùng cấp cao nhất cấp "});
  // The text joins the quotient and the remainder of a division by 100 with a dot and does not pad
  // the remainder: 1205 gives 12 and 5, 1250 gives 12 and 50.
  ch.levelPercent = 1205;
  EXPECT_EQ(ch.levelText(), "Tân binh+12.5%");
  ch.levelPercent = 1250;
  EXPECT_EQ(ch.levelText(), "Tân binh+12.50%");
  ch.levelPercent = 0;
  // An index past the three names is pulled back to the last one, and the corrected value 2 is
  // written to the record. The name also shows the shortening: each "cấp " comes out as "c", its
  // space included.
  ch.levelIndex = 7;
  EXPECT_EQ(ch.levelText(), "Anh hùng ccao nhất c+0.0%");
  EXPECT_EQ(ch.levelIndex, 2);
}

// The HP percent of the name line holds whatever HP the server sends: the product with 100
// once overflowed past 9.2×10^16 every frame the line was drawn.
TEST_F(CharTest, HpPercentHoldsAnyServerHp) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t hp, maxHp, percent;
  };
  // The division truncates, so half of the maximum gives 49, and a maxHp of 0 gives 0 instead of
  // dividing by zero. A result outside 64 bits stops at the nearest limit, by sign: kMax of 1
  // stays kMax, kMax of -1 becomes kMin. In the last case only the product with 100 is too large;
  // the result, 100, is exact.
  for (const Case& c : {Case{50, 200, 25}, Case{7, 0, 0}, Case{kMax / 2, kMax, 49},
                        Case{kMax, 1, kMax}, Case{kMin, 1, kMin}, Case{kMax, -1, kMin},
                        Case{7888429017105462642, 7888429017105462642, 100}}) {
    Char ch;
    ch.hp = c.hp;
    ch.maxHp = c.maxHp;
    EXPECT_EQ(ch.hpPercent(), c.percent) << c.hp << " of " << c.maxHp;
  }
}

TEST_F(CharTest, AvatarFlagAndSkillLookups) {
  Char::State& s = Char::state();
  // The two lists are matched by position: head 31 is second in this one, so its avatar is the
  // second of avatarIds, 901. A head that is not listed gives -1.
  s.avatarHeadIds = {30, 31};
  s.avatarIds = {900, 901};
  Char c;
  c.head = 31;
  EXPECT_EQ(c.headAvatar(), 901);
  EXPECT_EQ(Char::avatarForHead(32), -1);

  // An empty list counts as having every flag; only a filled list can say no.
  EXPECT_TRUE(Char::hasFlagImage(3, {}));
  const std::vector<game::FlagImage> flags{{1, 70}, {3, 72}};
  EXPECT_TRUE(Char::hasFlagImage(3, flags));
  EXPECT_FALSE(Char::hasFlagImage(2, flags));

  auto t = std::make_shared<game::SkillTemplate>();
  t->templateId = 5;
  // This skill has no template. findSkill has to step over it to reach the learned one, and must
  // not return it for -1 either.
  auto caption = std::make_shared<game::Skill>();
  auto learned = std::make_shared<game::Skill>();
  learned->skillTemplate = t;
  c.skills = {caption, learned};
  EXPECT_EQ(c.findSkill(5), learned);
  EXPECT_EQ(c.findSkill(-1), nullptr);
  EXPECT_EQ(c.findSkill(6), nullptr);
  c.gems = 2'000'000'000;
  c.rubies = 2'000'000'000;
  // The sum passes the 32-bit limit of 2147483647, so it has to be taken in 64 bits.
  EXPECT_EQ(c.totalGems(), 4'000'000'000LL);
}

TEST_F(CharTest, SkillFramesAndStrikeSounds) {
  Char c;
  EXPECT_EQ(c.currentSkillFrames(), nullptr);
  EXPECT_FALSE(c.hasStrikeSound());
  auto anim = std::make_shared<game::SkillAnimation>();
  anim->groundFrames.resize(2);
  anim->airFrames.resize(5);
  // Frames need both skillPaint and skillPaintAlt; with either one missing the result is null.
  // skillPaintVariant then picks the list: 0 the ground frames, 1 the air frames.
  c.skillPaint = anim;
  EXPECT_EQ(c.currentSkillFrames(), nullptr);  // nothing asked for
  c.skillPaintAlt = anim;
  EXPECT_EQ(c.currentSkillFrames()->size(), 2u);
  c.skillPaintVariant = 1;
  EXPECT_EQ(c.currentSkillFrames()->size(), 5u);
  // The id is read from skillPaintAlt; skillPaint stays the same through the loop. The pairs 6 and
  // 7, and 164 and 165, each sit on either side of a change in the answer.
  for (const auto& [id, strikes] : std::vector<std::pair<int, bool>>{{0, true},
                                                                     {6, true},
                                                                     {7, false},
                                                                     {20, true},
                                                                     {64, true},
                                                                     {164, true},
                                                                     {165, false},
                                                                     {192, true}}) {
    auto a = std::make_shared<game::SkillAnimation>();
    a->animId = id;
    c.skillPaintAlt = a;
    EXPECT_EQ(c.hasStrikeSound(), strikes) << id;
  }
}

class CharItemsTest : public worldtest::TabTest {
 protected:
  // index is the slot the item believes it is in. The sort tests set it by hand, as it has to
  // agree with the place in the box.
  std::shared_ptr<Item> item(const std::shared_ptr<const ItemTemplate>& t, int quantity,
                             int index) {
    auto i = std::make_shared<Item>();
    i->itemTemplate = t;
    i->quantity = quantity;
    i->index = index;
    return i;
  }
  std::shared_ptr<const ItemTemplate> stackable =
      std::make_shared<const ItemTemplate>(1, 6, 3, "Đậu thần", "", 1, 0, 1, -1, true);
  std::shared_ptr<const ItemTemplate> plain =
      std::make_shared<const ItemTemplate>(2, 0, 3, "Áo", "", 1, 0, 2, -1, false);
};

TEST_F(CharItemsTest, BoxSortMergesStacksAndCompacts) {
  game::PlayerLists lists;
  auto a = item(stackable, 3, 0);
  auto b = item(plain, 1, 2);
  auto a2 = item(stackable, 2, 3);
  auto locked = item(stackable, 4, 4);
  locked->isLocked = true;
  auto apart = item(stackable, 5, 5);
  apart->keepApart = true;
  // Only a2 may merge: 3 + 2 = 5 goes to a, the first stack of that template. The locked and the
  // kept-apart stacks share the template but stay separate. The rest move up in their old order,
  // each index following its item, and the freed slots become null at the end, so the box keeps
  // its size of 6.
  lists.box = {a, nullptr, b, a2, locked, apart};
  lists.sortBox();
  ASSERT_EQ(lists.box.size(), 6u);
  EXPECT_EQ(lists.box[0], a);
  EXPECT_EQ(a->quantity, 5);
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(lists.box[1], b);
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(lists.box[2], locked);
  EXPECT_EQ(lists.box[3], apart);
  EXPECT_EQ(apart->quantity, 5);
  EXPECT_EQ(lists.box[4], nullptr);
  EXPECT_EQ(lists.box[5], nullptr);
}

TEST_F(CharItemsTest, AFailedBoxSortLeavesTheBoxAsItWas) {
  game::PlayerLists lists;
  auto a = item(stackable, 3, 0);
  // b would otherwise merge into a, but slot 9 does not exist in a box of four. The sort then
  // gives up as a whole: even the gap in slot 1 stays.
  auto b = item(stackable, 2, 9);  // its index names no slot of the box
  auto other = item(plain, 1, 3);
  lists.box = {a, nullptr, b, other};
  // This copies the pointers, not the items, so a changed quantity would not show in the
  // comparison and is checked separately.
  const auto before = lists.box;
  lists.sortBox();
  EXPECT_EQ(lists.box, before);
  EXPECT_EQ(a->quantity, 3);
  EXPECT_EQ(b->quantity, 2);

  // Together these make 4'000'000'000, more than a 32-bit int holds, so the two stacks stay as
  // they are.
  auto big = item(stackable, 2'000'000'000, 0);
  auto big2 = item(stackable, 2'000'000'000, 1);
  lists.box = {big, big2};
  lists.sortBox();
  EXPECT_EQ(big->quantity, 2'000'000'000);
  EXPECT_EQ(lists.box[1], big2);
}

TEST_F(CharItemsTest, DisguiseAndDisplayClone) {
  Char c;
  c.x = 300;
  c.y = 120;
  c.direction = -1;
  c.charId = 42;
  c.hp = 99;
  EXPECT_FALSE(c.hasDisguise(2));
  auto worn = item(plain, 1, 0);
  // An empty list is still a value, so the clone's missing options show that they were not carried
  // over.
  worn->options = std::vector<game::ItemOption>{};
  // The empty slot comes first: hasDisguise has to pass over it, and the clone has to keep it so
  // that the worn item stays in slot 1.
  c.bodyItems = {nullptr, worn};
  EXPECT_TRUE(c.hasDisguise(2));
  EXPECT_FALSE(c.hasDisguise(1));
  const auto clone = c.displayClone();
  EXPECT_EQ(clone->x, 300);
  EXPECT_EQ(clone->y, 120);
  EXPECT_EQ(clone->direction, -1);
  EXPECT_EQ(clone->charId, 42);
  EXPECT_EQ(clone->hp, 0);
  ASSERT_EQ(clone->bodyItems.size(), 2u);
  EXPECT_EQ(clone->bodyItems[0], nullptr);
  ASSERT_NE(clone->bodyItems[1], nullptr);
  // The clone gets an item of its own with the same template, so changing it leaves the worn one
  // alone. Position, direction and charId are copied, while hp stays at 0.
  EXPECT_NE(clone->bodyItems[1], worn);
  EXPECT_EQ(clone->bodyItems[1]->templateId(), 2);
  EXPECT_FALSE(clone->bodyItems[1]->options.has_value());
}

// Who the player's current skill may aim at: open fights, duels, team flags, and never a
// character that is dying or dead.
TEST_F(CharTest, TargetRules) {
  Char& p = Char::player();
  p.charId = 10;
  // Kind 1 is a skill aimed at others. Without such a current skill every row below would be
  // false.
  auto attack = std::make_shared<game::SkillTemplate>();
  attack->kind = 1;
  auto skill = std::make_shared<game::Skill>();
  skill->skillTemplate = attack;
  p.currentSkill = skill;
  // The player has charId 10 and the target 20, which is what the duel columns refer to. The dying
  // and dead rows carry modes that would allow the attack, so only the status can refuse it.
  const struct {
    const char* name;
    // Mode 5 on either side is enough. The other modes here need both sides to match: 1 with 1 is
    // a fight, 1 with 2 is not.
    int8_t pkP, pkA;
    // duel names the target and holds even on map 1. duel2 does not hold on map 1 but does on map
    // 2. duel2OfA is the target naming the player, refused on map 72 and allowed on 73.
    int duel, duel2, duel2OfA;
    // Different teams fight and equal ones do not, except that 8 fights everyone with a team, 8
    // included. Team 0 takes no part, whatever the other side has.
    int8_t teamP, teamA;
    int mapId;
    int status;
    bool target;
  } cases[] = {
      {"both in mode 3", 3, 3, -9999, -9999, -9999, 0, 0, 5, Char::kStand, true},
      {"player in mode 5", 5, 0, -9999, -9999, -9999, 0, 0, 5, Char::kStand, true},
      {"target in mode 5", 0, 5, -9999, -9999, -9999, 0, 0, 5, Char::kStand, true},
      {"both in mode 1", 1, 1, -9999, -9999, -9999, 0, 0, 5, Char::kStand, true},
      {"both in mode 4", 4, 4, -9999, -9999, -9999, 0, 0, 5, Char::kStand, true},
      {"modes 1 and 2", 1, 2, -9999, -9999, -9999, 0, 0, 5, Char::kStand, false},
      {"peaceful", 0, 0, -9999, -9999, -9999, 0, 0, 5, Char::kStand, false},
      {"duel partner, spared map", 0, 0, 20, -9999, -9999, 0, 0, 1, Char::kStand, true},
      {"second partner, spared map", 0, 0, -9999, 20, -9999, 0, 0, 1, Char::kStand, false},
      {"second partner elsewhere", 0, 0, -9999, 20, -9999, 0, 0, 2, Char::kStand, true},
      {"named by the target, map 72", 0, 0, -9999, -9999, 10, 0, 0, 72, Char::kStand, false},
      {"named by the target, map 73", 0, 0, -9999, -9999, 10, 0, 0, 73, Char::kStand, true},
      {"teams 1 and 2", 0, 0, -9999, -9999, -9999, 1, 2, 5, Char::kStand, true},
      {"teams 1 and 1", 0, 0, -9999, -9999, -9999, 1, 1, 5, Char::kStand, false},
      {"teams 8 and 8", 0, 0, -9999, -9999, -9999, 8, 8, 5, Char::kStand, true},
      {"team 1 against everyone", 0, 0, -9999, -9999, -9999, 1, 8, 5, Char::kStand, true},
      {"no team against everyone", 0, 0, -9999, -9999, -9999, 0, 8, 5, Char::kStand, false},
      {"no team and team 3", 0, 0, -9999, -9999, -9999, 0, 3, 5, Char::kStand, false},
      {"dying", 5, 5, -9999, -9999, -9999, 0, 0, 5, Char::kDying, false},
      {"dead", 3, 3, -9999, -9999, -9999, 1, 2, 5, Char::kDead, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = std::make_shared<Char>();
    a->charId = 20;
    // Every field the rule depends on is written in each round, so the order of the cases does not
    // matter.
    p.pkType = c.pkP;
    a->pkType = c.pkA;
    p.duelPartnerId = c.duel;
    p.duelPartnerId2 = c.duel2;
    a->duelPartnerId2 = c.duel2OfA;
    p.teamFlag = c.teamP;
    a->teamFlag = c.teamA;
    game::TileMap::state().mapId = c.mapId;
    a->status = c.status;
    EXPECT_EQ(Char::canTarget(a.get()), c.target);
    p.targetChar = a;
    // The same rule reached through the stored target; both ways must agree.
    EXPECT_EQ(p.hasAttackTarget(), c.target);
  }

  // The rule reads the player's skill whoever asks; a self skill or none aims at nobody.
  auto open = std::make_shared<Char>();
  open->pkType = 5;
  Char other;
  other.targetChar = open;
  EXPECT_TRUE(other.hasAttackTarget());
  EXPECT_FALSE(Char::canTarget(nullptr));
  // The player's skill shares this template, so the change takes effect at once without setting
  // the skill again.
  attack->kind = 2;
  EXPECT_TRUE(p.isSelfSkill());
  EXPECT_FALSE(Char::canTarget(open.get()));
  p.currentSkill.reset();
  EXPECT_FALSE(p.isSelfSkill());
  EXPECT_FALSE(Char::canTarget(open.get()));
  other.targetChar.reset();
  EXPECT_FALSE(other.hasAttackTarget());
}

TEST_F(CharTest, FrameTablesHaveTheirShape) {
  // Entries deep in the tables are sampled, so a lost or shifted row shows up here.
  EXPECT_EQ(Char::frameLayouts[8][1].dx, -18);
  EXPECT_EQ(Char::frameLayouts[32][2].dy, 29);
  EXPECT_EQ(Char::hatOffsets[31][1], -3);
  EXPECT_EQ(Char::blinkFramesA.size(), 34u);
  EXPECT_EQ(Char::blinkFramesB.size(), 23u);
  EXPECT_EQ(Char::blinkFramesStart.size(), 30u);
  // The addresses are compared: a new record points at the shared table and holds no copy.
  EXPECT_EQ(Char().blinkFrames, &Char::blinkFramesStart);
  EXPECT_EQ(Char::defaultBody(1), 59);
  EXPECT_EQ(Char::defaultLeg(2), 58);
}

}  // namespace
