// The demo world's market and fights as the client meets them: requests as the client sends
// them go to the world's state, which answers each session from its own bag, money and
// monsters.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/incoming/demo_fights.h"
#include "tests/incoming/demo_market.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/demo_world.h"
#include "tests/incoming/world_market.h"

namespace incomingtest {
namespace {

using Bytes = fixtures::FakeGameServer::Bytes;

struct Step {
  int8_t command;
  Bytes payload;
};

// The character choice of the scenario's hero (the -38 the client sends with its id).
Step choose() { return {-38, {0, 0, 0x13, 0xED}}; }
Step buy(int templateId) { return {6, buyWithGold(templateId)}; }
Step buyMany(int templateId, int quantity) {
  Bytes b = buyWithGold(templateId);
  b.push_back(static_cast<uint8_t>(quantity >> 8));
  b.push_back(static_cast<uint8_t>(quantity));
  return {6, b};
}
Step sell(int slot) { return {7, sale(false, slot)}; }
Step trade(Bytes b) { return {-86, std::move(b)}; }
Step combine(std::vector<int> slots) { return {-81, combineRequest(slots)}; }
Step offer(int slot, int32_t quantity) {
  return trade({2, static_cast<uint8_t>(slot), 0, 0, static_cast<uint8_t>(quantity >> 8),
                static_cast<uint8_t>(quantity)});
}

const Step kOpenTrade = trade(tradeRequest(0, kMarketVisitorId));
const Step kLock = trade({5});
const Step kAccept = trade({7});
const Step kCancel = trade({3});

DemoFrames ask(DemoWorldState& world, int session, const Step& step) {
  fixtures::FakeGameServer::Received r{step.command, step.payload, {}, session};
  return world.answer(r).value_or(DemoFrames{});
}

std::shared_ptr<DemoWorldState> marketWorld() {
  auto world = std::make_shared<DemoWorldState>();
  world->addRule(demoMarket);
  return world;
}

Bytes payloadOf(net::Message m) { return asFrame(std::move(m)).payload; }

// The slots of the load: the shirt, two letters, five beans, three tonics.
std::vector<MarketBagSlot> loadWith(std::vector<std::pair<int, MarketBagSlot>> changes) {
  std::vector<MarketBagSlot> bag = demoLoadBag();
  for (auto& [slot, item] : changes) bag[static_cast<std::size_t>(slot)] = std::move(item);
  return bag;
}

constexpr int kTrousers0 = 4;  // the first free slot of the load
constexpr int64_t kMoney = kMarketMoney;
constexpr int32_t kPrice = kMarketTrousersPrice;

struct MarketCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<MarketBagSlot> bag;  // what the last bag answer holds
  int64_t gold;                    // what the last money answer holds
  const char* refusal = nullptr;   // the last answer's text, when it is a refusal
};

std::vector<MarketCase> marketCases() {
  std::vector<Step> fill{choose()};
  for (int i = 0; i < 8; ++i) fill.push_back(buy(kMarketTrousers));
  std::vector<MarketBagSlot> full = loadWith({});
  for (int slot = 4; slot < 12; ++slot) full[static_cast<std::size_t>(slot)] = {kMarketTrousers};
  std::vector<Step> overfull = fill;
  overfull.push_back(buy(kMarketShirt));
  return {
      {"the bought trousers join the beans and tonics",
       {choose(), buy(kMarketTrousers)},
       loadWith({{kTrousers0, {kMarketTrousers}}}),
       kMoney - kPrice},
      {"the letters sold pay for each",
       {choose(), buy(kMarketTrousers), sell(kMarketLetterSlot)},
       loadWith({{kMarketLetterSlot, {}}, {kTrousers0, {kMarketTrousers}}}),
       kMoney - kPrice + kMarketLettersSale},
      {"bought twice, the shirt sold",
       {choose(), buy(kMarketTrousers), buy(kMarketTrousers), sell(kMarketShirtSlot)},
       loadWith({{kMarketShirtSlot, {}},
                 {kTrousers0, {kMarketTrousers}},
                 {kTrousers0 + 1, {kMarketTrousers}}}),
       kMoney - 2 * kPrice + 100},
      {"letters bought stack on the letters",
       {choose(), buyMany(kMarketLetter, 3)},
       loadWith({{kMarketLetterSlot, {kMarketLetter, 5}}}),
       kMoney - 3 * 20},
      {"the trade swaps the offered trousers for the visitor's letter",
       {choose(), buy(kMarketTrousers), kOpenTrade, offer(kTrousers0, 1), kLock, kAccept},
       loadWith({{kMarketLetterSlot, {kMarketLetter, 3}}}),
       kMoney - kPrice},
      {"gold offered goes with the trade",
       {choose(), kOpenTrade, trade({2, 255, 0, 0, 0x01, 0xF4}), kLock, kAccept},
       loadWith({{kMarketLetterSlot, {kMarketLetter, 3}}}),
       kMoney - 500},
      {"an offer taken back stays in the bag",
       {choose(), buy(kMarketTrousers), kOpenTrade, offer(kTrousers0, 1), trade({4, kTrousers0}),
        kLock, kAccept},
       loadWith({{kMarketLetterSlot, {kMarketLetter, 3}}, {kTrousers0, {kMarketTrousers}}}),
       kMoney - kPrice},
      {"one of two letters offered",
       {choose(), kOpenTrade, offer(kMarketLetterSlot, 1), kAccept},
       loadWith({}),
       kMoney},
      {"the combine turns the shirt and a letter into a better shirt",
       {choose(), combine({kMarketShirtSlot, kMarketLetterSlot})},
       loadWith(
           {{kMarketShirtSlot, {kMarketShirt, 1, {{kMarketCombinedOption, kMarketCombinedParam}}}},
            {kMarketLetterSlot, {kMarketLetter, 1}}}),
       kMoney},
      {"a combined shirt combined again grows stronger",
       {choose(), combine({kMarketShirtSlot, kMarketLetterSlot}),
        combine({kMarketShirtSlot, kMarketLetterSlot})},
       loadWith({{kMarketShirtSlot,
                  {kMarketShirt, 1, {{kMarketCombinedOption, 2 * kMarketCombinedParam}}}},
                 {kMarketLetterSlot, {}}}),
       kMoney},
      {"the bag filled to its last slot", fill, full, kMoney - 8 * kPrice},
      {"a buy into a full bag is refused", overfull, full, kMoney - 8 * kPrice, kDemoBagFullText},
      {"a buy beyond the money is refused, nothing bought",
       {choose(), buy(kMarketTrousers), buyMany(kMarketTrousers, 1000)},
       loadWith({{kTrousers0, {kMarketTrousers}}}),
       kMoney - kPrice,
       kDemoNoMoneyText},
      {"the draper does not buy beans",
       {choose(), sell(kCombatBeanSlot)},
       loadWith({}),
       kMoney,
       kDemoNotBoughtText},
      {"an empty slot cannot be sold",
       {choose(), sell(kTrousers0)},
       loadWith({}),
       kMoney,
       kDemoNoItemText},
      {"a combine of one item is refused",
       {choose(), combine({kMarketShirtSlot})},
       loadWith({}),
       kMoney,
       kDemoCombineChoiceText},
      {"a cancelled trade changes nothing",
       {choose(), kOpenTrade, offer(kMarketShirtSlot, 1), kLock, kCancel, kAccept},
       loadWith({}),
       kMoney},
  };
}

TEST(DemoMarketTest, EachAnswerFollowsTheSessionsOwnBagAndMoney) {
  for (const MarketCase& c : marketCases()) {
    SCOPED_TRACE(c.name);
    auto world = marketWorld();
    std::optional<Bytes> lastBag, lastMoney, lastText;
    for (const Step& step : c.steps) {
      lastText.reset();
      for (const auto& frame : ask(*world, 1, step)) {
        if (frame.command == -36) lastBag = frame.payload;
        if (frame.command == 6) lastMoney = frame.payload;
        if (frame.command == -26) lastText = frame.payload;
      }
    }
    // Every answer that changed the bag sent it whole, with the money.
    if (lastBag)
      EXPECT_EQ(*lastBag, payloadOf(bagItems(c.bag)));
    else
      EXPECT_EQ(payloadOf(bagItems(c.bag)), payloadOf(bagItems(demoLoadBag())));
    if (lastMoney)
      EXPECT_EQ(*lastMoney, payloadOf(money(c.gold)));
    else
      EXPECT_EQ(c.gold, kMoney);
    if (c.refusal) {
      ASSERT_TRUE(lastText) << "no refusal";
      EXPECT_EQ(*lastText, payloadOf(serverText(c.refusal)));
    }
  }
}

TEST(DemoMarketTest, TheBoxAndTheBagTradePlacesAndTheBoxOpensAsTheyLeftIt) {
  auto world = marketWorld();
  ask(*world, 1, choose());
  const Step openBox{32, {0, 0, 0}};
  const auto move = [](int code, int slot) {
    return Step{-40, {static_cast<uint8_t>(code), static_cast<uint8_t>(slot)}};
  };
  std::vector<MarketBagSlot> box = demoLoadBox();
  std::vector<MarketBagSlot> bag = demoLoadBag();
  const auto expectBoth = [&](const DemoFrames& frames) {
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].payload, payloadOf(boxOf(box)));
    EXPECT_EQ(frames[1].payload, payloadOf(bagItems(bag)));
  };
  const DemoFrames opened = ask(*world, 1, openBox);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].payload, payloadOf(boxOf(box)));

  // The three trousers out, whole, into the bag's first free slot.
  bag[4] = {kMarketTrousers, 3};
  box[1] = {};
  expectBoth(ask(*world, 1, move(0, 1)));
  // The letters in, into the box's first free slot; the beans after them.
  box[1] = {kMarketLetter, 2};
  bag[kMarketLetterSlot] = {};
  expectBoth(ask(*world, 1, move(1, kMarketLetterSlot)));
  box[2] = {kCombatBean, 5};
  bag[kCombatBeanSlot] = {};
  expectBoth(ask(*world, 1, move(1, kCombatBeanSlot)));
  // The box is full: the tonics stay; an empty slot moves nothing.
  EXPECT_EQ(ask(*world, 1, move(1, kCombatTonicSlot))[0].payload,
            payloadOf(serverText(kDemoBoxFullText)));
  EXPECT_EQ(ask(*world, 1, move(0, 7))[0].payload, payloadOf(serverText(kDemoNoItemText)));
  // Opened again, the box is as the moves left it; the other tab's is as it was.
  EXPECT_EQ(ask(*world, 1, openBox)[0].payload, payloadOf(boxOf(box)));
  EXPECT_EQ(ask(*world, 2, openBox)[0].payload, payloadOf(boxOf(demoLoadBox())));
  // Wearing is not the box's.
  fixtures::FakeGameServer::Received wear{-40, {4, 0}, {}, 1};
  EXPECT_FALSE(world->answer(wear));
}

TEST(DemoMarketTest, TwoSessionsKeepTheirOwnBags) {
  auto world = marketWorld();
  ask(*world, 1, choose());
  ask(*world, 2, choose());
  ask(*world, 1, buy(kMarketTrousers));
  ask(*world, 1, buy(kMarketTrousers));
  // The second tab's buy starts from its own load.
  const DemoFrames second = ask(*world, 2, buy(kMarketTrousers));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].payload, payloadOf(bagItems(loadWith({{kTrousers0, {kMarketTrousers}}}))));
  EXPECT_EQ(second[1].payload, payloadOf(money(kMoney - kPrice)));
  // A new character choice loads the bag again.
  ask(*world, 1, choose());
  EXPECT_EQ(ask(*world, 1, sell(kMarketShirtSlot))[0].payload,
            payloadOf(bagItems(loadWith({{kMarketShirtSlot, {}}}))));
}

TEST(DemoMarketTest, TheCharacterChoiceAndOtherRequestsPassToTheScripts) {
  auto world = marketWorld();
  fixtures::FakeGameServer::Received r{-38, choose().payload, {}, 1};
  EXPECT_FALSE(world->answer(r));
  r = {33, talkTo(kMarketDraper), {}, 1};
  EXPECT_FALSE(world->answer(r));
  // A trade asked of someone else is not the visitor's.
  r = {-86, tradeRequest(0, 42), {}, 1};
  EXPECT_FALSE(world->answer(r));
}

// ---- The fights, on a clock of the test's.
class DemoFightsTest : public ::testing::Test {
 protected:
  DemoFightsTest() {
    world.addRule(demoMarket);
    world.addRule(DemoFights([this] { return now; }));
  }

  // The session's answer to an attack on a monster, facing right.
  DemoFrames hit(int index, int session = 1) {
    return ask(world, session, {54, {static_cast<uint8_t>(index), 1}});
  }
  std::optional<DemoFrames> step(int session = 1) {
    fixtures::FakeGameServer::Received r{-7, {0, 120, 1, 104}, {}, session};
    return world.answer(r);
  }
  void inZone(int zone, int session = 1) {
    // The zones' rule writes the zone; here a rule of the test's does.
    zones[session] = zone;
  }

  int64_t now = 1000;
  std::map<int, int> zones;
  DemoWorldState world = [this] {
    DemoWorldState w;
    w.addRule([this](DemoSession& s, const fixtures::FakeGameServer::Received&) {
      s.zone = zones[s.number];
      return std::optional<DemoFrames>{};
    });
    return w;
  }();
};

Bytes hpPayload(int index, int64_t hp, int64_t damage) {
  return payloadOf(monsterHp(index, hp, damage));
}

TEST_F(DemoFightsTest, EveryBlowIsAnsweredFromTheMonstersOwnHitPointsAndItStandsAgain) {
  // A hit, a miss, a hit, and the blow that fells it; the other monster is untouched.
  const std::vector<Bytes> expected{hpPayload(0, 600, 300), hpPayload(0, 600, 0),
                                    hpPayload(0, 300, 300), payloadOf(monsterDie(0, 300, {}))};
  for (const Bytes& answer : expected) {
    const DemoFrames frames = hit(0);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, answer);
  }
  EXPECT_EQ(hit(1)[0].payload, hpPayload(1, 600, 300));
  // Down, it takes no blows; a step before its time shows nothing.
  EXPECT_TRUE(hit(0).empty());
  now += kDemoReturnMs - 1;
  EXPECT_FALSE(step());
  // Its time come, the next step shows it standing, whole, and the blows start over.
  now += 1;
  const auto back = step();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].command, -13);
  EXPECT_EQ((*back)[0].payload, payloadOf(monsterReturns(0, 900)));
  EXPECT_FALSE(step());
  EXPECT_EQ(hit(0)[0].payload, hpPayload(0, 600, 300));
}

TEST_F(DemoFightsTest, AReturnDueOnAnotherMessageComesWithTheNextAttack) {
  for (int i = 0; i < 4; ++i) hit(0);
  now += kDemoReturnMs;
  // The draper's talk is the scripts'; the return waits for the attack on the other monster.
  fixtures::FakeGameServer::Received talk{33, talkTo(kMarketDraper), {}, 1};
  EXPECT_FALSE(world.answer(talk));
  const DemoFrames frames = hit(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].payload, payloadOf(monsterReturns(0, 900)));
  EXPECT_EQ(frames[1].payload, hpPayload(1, 600, 300));
}

TEST_F(DemoFightsTest, InTheSecondZoneFelledMonstersDropBeadsThatThePickUpBags) {
  ask(world, 1, choose());
  inZone(1);
  DemoFrames last;
  for (int i = 0; i < 4; ++i) last = hit(1);
  ASSERT_EQ(last.size(), 1u);
  const WorldMonster m = meadowSecondZone().monsters[1];
  const WorldGroundItem bead{kDemoFirstBead, kTrainBeadTemplate, m.x + 12, m.y, -1};
  EXPECT_EQ(last[0].payload, payloadOf(monsterDie(1, 300, {bead})));
  const Step pick{-20, {0, kDemoFirstBead}};
  const DemoFrames picked = ask(world, 1, pick);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0].payload, payloadOf(pickItem(kDemoFirstBead, 1)));
  EXPECT_EQ(picked[1].payload,
            payloadOf(bagItems(loadWith({{kMarketLetterSlot, {kMarketLetter, 3}}}))));
  // Picked once; the opening's drop and other items are not the fights'.
  fixtures::FakeGameServer::Received again{-20, pick.payload, {}, 1};
  EXPECT_FALSE(world.answer(again));
}

TEST_F(DemoFightsTest, TheBigMonstersFirstBlowIsTheScriptsThenItIsHurtLikeAnyOther) {
  inZone(1);
  const int big = kWorldBigMonsterIndex;
  fixtures::FakeGameServer::Received first{54, {big, 1}, {}, 1};
  EXPECT_FALSE(world.answer(first));
  // The second blow misses, the third hurts from what the first left.
  EXPECT_EQ(hit(big)[0].payload, hpPayload(big, 4700, 0));
  EXPECT_EQ(hit(big)[0].payload, hpPayload(big, 4400, 300));
  // Once for each run: the other tab's first blow is answered here.
  inZone(1, 2);
  EXPECT_EQ(hit(big, 2)[0].payload, hpPayload(big, 4700, 300));
}

TEST_F(DemoFightsTest, ZonesAndSessionsKeepTheirOwnMonsters) {
  for (int i = 0; i < 3; ++i) hit(0);
  // The other tab's monster 0 is whole.
  EXPECT_EQ(hit(0, 2)[0].payload, hpPayload(0, 600, 300));
  // A zone entered shows its monsters whole, and so does the first one again.
  inZone(1);
  EXPECT_EQ(hit(0)[0].payload, hpPayload(0, 600, 300));
  inZone(0);
  EXPECT_EQ(hit(0)[0].payload, hpPayload(0, 600, 300));
  // A monster the zone does not hold is no one's: the scripts may answer.
  fixtures::FakeGameServer::Received unknown{54, {7, 1}, {}, 1};
  EXPECT_FALSE(world.answer(unknown));
}

TEST_F(DemoFightsTest, TheMonsterTheOpeningFelledStandsAgainLater) {
  world.addRule([](DemoSession& s, const fixtures::FakeGameServer::Received& m) {
    if (m.command == 1) s.openingStep = 1;
    return std::optional<DemoFrames>{};
  });
  // The opening's step is seen with the next message after it.
  ask(world, 1, {1, {}});
  EXPECT_TRUE(hit(0).empty());
  now += kDemoReturnMs;
  const auto back = step();
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0].payload, payloadOf(monsterReturns(0, 900)));
}

// The whole demo world's rules in their order: the opening's visitor fells the first monster,
// which stands again later; its drop's pick-up leads to the second zone, whose monsters drop
// beads; choosing the character again shows the first zone's monsters standing.
TEST_F(DemoFightsTest, WithTheOpeningAndTheZones) {
  DemoWorldState demo;
  addDemoRules(demo, {{2, flatLook()}}, [this] { return now; });
  const auto send = [&](int8_t command, Bytes payload) {
    fixtures::FakeGameServer::Received r{command, std::move(payload), {}, 1};
    return demo.answer(r);
  };
  const auto attack = [&](int index) { return send(54, {static_cast<uint8_t>(index), 1}); };
  send(-38, choose().payload);
  const int x = meadowMap().playerX + 24;
  ASSERT_TRUE(send(-7, {0, static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x)}));
  // The visitor's monster is down; the other stands.
  const auto down = attack(0);
  ASSERT_TRUE(down);
  EXPECT_TRUE(down->empty());
  EXPECT_EQ((*attack(1))[0].payload, hpPayload(1, 600, 300));
  // The drop picked up: the second zone, whose monsters are whole and drop beads.
  const auto picked = send(-20, {0, kWorldDropId});
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->front().command, -20);
  DemoFrames last;
  for (int i = 0; i < 4; ++i) last = *attack(0);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].command, -12);
  const auto bead = send(-20, {0, kDemoFirstBead});
  ASSERT_TRUE(bead);
  // The opening's shirt and the bead are in the bag.
  EXPECT_EQ(bead->back().payload,
            payloadOf(bagItems(loadWith(
                {{kMarketLetterSlot, {kMarketLetter, 3}}, {kTrousers0, {kMarketShirt}}}))));
  // Back to the first zone by the zone change: its monsters whole again, the visitor's too.
  ASSERT_TRUE(send(21, {0}));
  EXPECT_EQ((*attack(0))[0].payload, hpPayload(0, 600, 300));
}

}  // namespace
}  // namespace incomingtest
