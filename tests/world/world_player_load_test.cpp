// The player's full load on the world: what a whole record sets and sends, and what a record
// that broke off loads of itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/player_load.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::Char;
using game::PlayerLoad;
using Step = game::PlayerLoad::Step;

// Loads player records into World and checks the player, the item lists and the commands sent
// back. One builder makes a complete record; the tests pass it whole, drop its optional trailing
// values, or cut it at a given step. That step, endedIn, decides how far loading goes, even when
// the record still carries later data. The old player values differ from the record's wherever a
// check must tell kept from replaced. A last test teaches single skills and reads the recorded
// event lines.
constexpr int16_t kShirt = 301;
constexpr int16_t kTrousers = 302;
constexpr int16_t kBean = 303;
constexpr int kSelectSkill = 34;
constexpr int kClassInfo = -41;

class WorldPlayerLoadTest : public worldtest::TabTest {
 protected:
  WorldPlayerLoadTest() {
    // Both connections are the same recorder, so the commands come out in one sequence whichever
    // connection they were sent on.
    game::Requests::instance().useConnections({&sent_, &sent_});
    // The shirt's 41 and the trousers' 42 are what the player's body and leg must become once
    // these are worn.
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kShirt, 0, 1, "Áo Gió", "", 1, 0, 0, 41, false));
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kTrousers, 1, 1, "Quần Mây", "", 1, 0, 0, 42, false));
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kBean, 6, 3, "Hạt Mơ", "", 1, 0, 0, -1, true));
  }
  // Requests was given pointers to sent_, so they are withdrawn here, before that member is
  // destroyed.
  ~WorldPlayerLoadTest() override { game::Requests::instance().useConnections({}); }

  static std::shared_ptr<game::Item> item(int16_t templateId, int quantity = 1) {
    auto i = std::make_shared<game::Item>();
    i->itemTemplate = game::ItemTemplates::get(templateId);
    i->quantity = quantity;
    return i;
  }
  // An attack skill (a usable one) of the template.
  std::shared_ptr<game::Skill> skill(int8_t templateId, int16_t skillId) {
    // Skill and template refer to each other. The fixture also holds each template for the length
    // of the test, and its list lets a test reach the newest one through back().
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = templateId;
    t->kind = 1;
    auto level = std::make_shared<game::Skill>();
    level->skillTemplate = t;
    level->skillId = skillId;
    level->level = 1;
    t->levels.push_back(level);
    templates_.push_back(t);
    return level;
  }

  // A whole record: two skills out of template order, a worn shirt and trousers, a bag with a
  // gap, one box item, a part-map pair and every trailing value.
  PlayerLoad wholeLoad() {
    PlayerLoad load;
    load.endedIn = Step::Whole;
    load.charId = 4411;
    load.race = 1;
    load.name = "Sương Mai";
    load.power = 5000;
    load.charClass = std::make_shared<game::CharClass>();
    // Template 7 comes before template 2 on purpose: learnt order and template order then give
    // different first skills, 70 and 20.
    load.skills = {skill(7, 70), skill(2, 20)};
    load.gold = 125000;
    load.gems = 12;
    load.rubies = 40;
    load.worn.emplace(std::vector{item(kShirt), item(kTrousers)});
    // The empty middle slot makes the last item's slot number 2, where counting only the items
    // would give 1.
    load.bag.emplace(std::vector{item(kBean, 3), std::shared_ptr<game::Item>(), item(kBean, 4)});
    load.box.emplace(std::vector{item(kBean)});
    // Each pair maps a part to another: 57 ends up in partMapFrom and 99 in partMapTo.
    load.partMap.emplace(std::vector<std::pair<int16_t, int16_t>>{{57, 99}});
    load.markFlag = true;
    load.mode = 1;
    load.attachments = PlayerLoad::Attachments{203, 5, -1};
    load.redTick = true;
    return load;
  }

  std::vector<int> sentCommands() {
    std::vector<int> out;
    for (const auto& s : sent_.take()) out.push_back(s.command);
    return out;
  }

  fixtures::CapturingConnection sent_;
  std::vector<std::shared_ptr<game::SkillTemplate>> templates_;
};

TEST_F(WorldPlayerLoadTest, AWholeRecordReplacesTheMapsListsAndThePlayer) {
  game::World& world = game::World::instance();
  // An old character and an old ground item are put in first, so the empty lists below show that
  // loading clears them.
  world.characters.push_back(std::make_shared<Char>());
  world.mapItems.push_back(game::MapItem::lying(-1, 1, kBean, 10, 10, 0));
  Char& p = Char::player();
  // This matches the template of skill 20, so learning that skill is what sends the selection.
  p.selectedSkillTemplate = 2;

  world.loadPlayer(wholeLoad());

  EXPECT_TRUE(world.characters.empty());
  EXPECT_TRUE(world.mapItems.empty());
  EXPECT_EQ(p.charId, 4411);
  // The short text is made from the gold loaded: 125000 becomes "125k".
  EXPECT_EQ(p.goldText, "125k");
  // The current skill is the first learnt; the usable ones go in template order.
  ASSERT_EQ(p.usableSkills.size(), 2u);
  EXPECT_EQ(p.currentSkill->skillId, 70);
  EXPECT_EQ(p.usableSkills[0]->skillId, 20);
  // The worn items give the body and the leg.
  EXPECT_EQ(p.body, 41);
  EXPECT_EQ(p.leg, 42);
  EXPECT_EQ(game::World::instance().playerLists().bag[2]->index, 2);
  EXPECT_EQ(Char::state().partMapTo, (std::vector<int16_t>{99}));
  EXPECT_EQ(p.status, Char::kFall);
  EXPECT_TRUE(p.blueTick);
  EXPECT_EQ(p.auraId, 203);
  EXPECT_TRUE(p.redTick);
  // The selected skill's choice goes out as it is learnt, before the class (and no client text
  // while there is none).
  EXPECT_EQ(sentCommands(), (std::vector<int>{kSelectSkill, kClassInfo}));
}

TEST_F(WorldPlayerLoadTest, AnOlderServersRecordKeepsTheTrailingValues) {
  Char& p = Char::player();
  p.auraId = 33;
  p.redTick = true;
  PlayerLoad load = wholeLoad();
  // The record still counts as whole; only the optional values are absent, and absent means keep,
  // not reset. With them present the aura would turn from 33 to 203.
  load.attachments.reset();
  load.redTick.reset();
  game::World::instance().loadPlayer(load);
  EXPECT_EQ(p.auraId, 33);
  EXPECT_TRUE(p.redTick);
}

// A record that broke off loads the steps before it, and the list of its own step so far.
TEST_F(WorldPlayerLoadTest, ARecordThatBrokeOffLoadsWhatCameBefore) {
  // Each cut shortens a fresh whole record, and each check reads the player after it was loaded.
  struct Case {
    const char* name;
    std::function<void(PlayerLoad&)> cut;
    std::function<void(const Char&)> check;
  };
  const Case cases[] = {
      {"at a class the data does not hold: the identity, the old class and skills",
       [](PlayerLoad& l) {
         l.endedIn = Step::Class;
         // With no class to take, loading stops after the identity: the seeded class and skill 90
         // must both survive.
         l.charClass = nullptr;
       },
       [](const Char& p) {
         EXPECT_EQ(p.charId, 4411);
         EXPECT_TRUE(p.charClass);
         ASSERT_EQ(p.skills.size(), 1u);
         EXPECT_EQ(p.skills[0]->skillId, 90);
       }},
      {"in the skills: the first skill only, the money untouched",
       [](PlayerLoad& l) {
         l.endedIn = Step::Skills;
         // The skill list ends after its first entry, so skill 70 replaces the old 90, while the
         // gold keeps its seeded 7 because money comes later in the record.
         l.skills.resize(1);
       },
       [](const Char& p) {
         EXPECT_EQ(p.name, "Sương Mai");
         ASSERT_EQ(p.skills.size(), 1u);
         EXPECT_EQ(p.skills[0]->skillId, 70);
         EXPECT_EQ(p.gold, 7);
       }},
      {"at the worn count: the money, the old worn items and parts",
       [](PlayerLoad& l) { l.endedIn = Step::Worn; },
       [](const Char& p) {
         // Money precedes the worn items, so it is loaded. The record still holds two worn items,
         // but ending at that step leaves the old single shirt and the old body of 5.
         EXPECT_EQ(p.gold, 125000);
         EXPECT_EQ(p.bodyItems.size(), 1u);
         EXPECT_EQ(p.body, 5);
       }},
      {"a refused worn count keeps the worn items but not their parts",
       [](PlayerLoad& l) {
         // Unlike the case above, loading passes the worn step, only without a list. The old shirt
         // stays in bodyItems, yet the body is neither its 41 nor the old 5 but the default of
         // race 1, the record's own.
         l.worn.reset();
         l.endedIn = Step::Bag;
       },
       [](const Char& p) {
         EXPECT_EQ(p.bodyItems.size(), 1u);
         EXPECT_EQ(p.body, Char::defaultBody(1));
       }},
      {"in the bag: the worn items and the bag so far, not yet indexed",
       [](PlayerLoad& l) {
         l.endedIn = Step::Bag;
         // The last slot stands for one not read yet; the bag still keeps its full size of three.
         l.bag->back() = nullptr;
       },
       [](const Char& p) {
         EXPECT_EQ(p.bodyItems.size(), 2u);
         ASSERT_EQ(game::World::instance().playerLists().bag.size(), 3u);
         // Slot numbers are given out only after the complete bag, so the marker -7 set before
         // loading is still there.
         EXPECT_EQ(game::World::instance().playerLists().bag[0]->index, -7);
         EXPECT_TRUE(game::World::instance().playerLists().box.empty());
         EXPECT_NE(p.status, Char::kFall);
       }},
      {"in the marks: the part map, no marks", [](PlayerLoad& l) { l.endedIn = Step::Marks; },
       [](const Char& p) {
         // The fall status is set before the marks are read, so it holds here, while the mark flag
         // and the aura keep their seeded values.
         EXPECT_EQ(p.status, Char::kFall);
         EXPECT_EQ(Char::state().partMapFrom, (std::vector<int16_t>{57}));
         EXPECT_FALSE(p.markFlag);
         EXPECT_EQ(p.auraId, -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Char& p = Char::player();
    // The player is shared by all cases, so everything the checks read is seeded again with values
    // unlike the record's: gold 7 against 125000, body 5 against 41, skill 90 against 70 and 20.
    p.charClass = std::make_shared<game::CharClass>();
    p.skills = {skill(9, 90)};
    p.gold = 7;
    p.markFlag = false;
    p.auraId = -1;
    p.status = Char::kStand;
    p.body = 5;
    p.bodyItems = {item(kShirt)};
    game::World::instance().playerLists().box.clear();
    Char::state().partMapFrom.clear();
    PlayerLoad load = wholeLoad();
    // No slot has the number -7, so finding it later proves the item was not indexed.
    for (const auto& i : *load.bag)
      if (i) i->index = -7;
    c.cut(load);
    // The result is dropped on purpose: this empties the recorder, so the check at the end sees
    // only what this load sends.
    sentCommands();
    game::World::instance().loadPlayer(load);
    c.check(p);
    // Only a whole record sends the class back.
    for (int command : sentCommands()) EXPECT_NE(command, kClassInfo);
  }
}

}  // namespace

// A taught skill is learnt and announced, except the three every character starts with.
TEST_F(WorldPlayerLoadTest, ATaughtSkillIsAnnouncedUnlessEveryoneStartsWithIt) {
  // These three ids are learnt like any other, as the last entry of the skill list shows, but must
  // leave the event recording empty.
  for (int16_t id : {0, 14, 28}) {
    game::World::instance().skillTaught(skill(3, id));
    EXPECT_EQ(Char::player().skills.back()->skillId, id);
  }
  EXPECT_TRUE(events_.calls.empty());
  auto named = skill(5, 51);
  // The name belongs to the template made by the call just before, and must be set before teaching
  // because the announcement contains it.
  templates_.back()->name = "Gió Xoáy";
  game::World::instance().skillTaught(named);
  // The comparison is exact, including the two spaces before the skill's name.
  EXPECT_EQ(events_.calls, std::vector<std::string>{"infoLine Bạn học được  Gió Xoáy"});
}
