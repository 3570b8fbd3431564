#pragma once

// What the demo world remembers of each session (each tab's connection): the player's bag and
// money, the zone it stands in, how far its opening has come. The world's own answers read and
// change it; each answer is a rule that takes a message of the session or leaves it to the next
// rule, and then to the scenario's scripts.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_market.h"

namespace incomingtest {

struct DemoSession {
  int number = 0;
  // The player's bag slot by slot (template id -1: empty) and money, as the world last told the
  // player; the market, the trade, the combine and the pick-ups change them.
  std::vector<MarketBagSlot> bag;
  int64_t gold = kMarketMoney;
  // The meadow's zone the player stands in, and how far the opening has come: 0 waits for the
  // player's first walk, 1 the visitor has felled the monster and its drop lies, 2 it was
  // picked up and the second zone entered, 3 the big monster has struck there.
  int zone = 0;
  int openingStep = 0;

  // ---- The opening and the zones (demo_zones.h).
  // The visitor, once come, stands in every zone: the next layout request, of the map just
  // entered, brings her too.
  bool visitorWithLayout = false;
  // The fighting flag the player raised (0: none).
  int flag = 0;

  // ---- The market's and the fights' own (tests/incoming/demo_market.h, demo_fights.h).
  // The bag and money are the player's load's once the character is chosen.
  bool loaded = false;
  // The trade with the visitor: open or not, the bag slots offered with their quantities, and
  // the gold.
  bool tradeOpen = false;
  std::vector<std::pair<int, int32_t>> tradeOffer;
  int64_t tradeGold = 0;
  // The storage box the village keeper looks after, slot by slot.
  std::vector<MarketBagSlot> box;
  // The monsters of the zone the fights last saw the player in, by their list index: hit
  // points, blows taken in this life, and when they fell (-1: standing), on the world's clock.
  struct FoughtMonster {
    int64_t hp = 0;
    int blows = 0;
    int64_t fellAt = -1;
  };
  int fightZone = -1;
  std::vector<FoughtMonster> monsters;
  // The opening's step the fights last saw: the visitor's blow fells the first monster.
  int openingStepSeen = 0;
  // The beads lying on the ground, by their ground item ids.
  std::vector<int> beadsOnGround;
  int nextBeadId = 0;
};

// An item put into the bag as a server does: onto a slot of the same template that stacks,
// else into the first empty slot. False when the bag is full.
inline bool addToBag(DemoSession& session, int templateId, int32_t quantity, bool stacks) {
  for (MarketBagSlot& slot : session.bag)
    if (stacks && slot.templateId == templateId) {
      slot.quantity += quantity;
      return true;
    }
  for (MarketBagSlot& slot : session.bag)
    if (slot.templateId < 0) {
      slot = {templateId, quantity};
      return true;
    }
  return false;
}

using DemoFrames = std::vector<fixtures::FakeGameServer::Frame>;
using DemoRule = std::function<std::optional<DemoFrames>(
    DemoSession&, const fixtures::FakeGameServer::Received&)>;

class DemoWorldState {
 public:
  void addRule(DemoRule rule) { rules_.push_back(std::move(rule)); }
  // Frames of every kind the rules answer with, for the seeds of the dispatcher's fuzz runs
  // (the scripts' frames are recorded from the server).
  void addAnswerSamples(const DemoFrames& frames) {
    answerSamples_.insert(answerSamples_.end(), frames.begin(), frames.end());
  }
  const DemoFrames& answerSamples() const { return answerSamples_; }

  // The first rule that answers a message answers it. The server calls it under its lock, one
  // message at a time.
  std::optional<DemoFrames> answer(const fixtures::FakeGameServer::Received& message) {
    DemoSession& session = sessions_[message.session];
    session.number = message.session;
    for (const DemoRule& rule : rules_)
      if (std::optional<DemoFrames> frames = rule(session, message)) return frames;
    return std::nullopt;
  }

  // The world answers the server's sessions for as long as the server holds the responder.
  static void serve(fixtures::FakeGameServer& server, std::shared_ptr<DemoWorldState> state) {
    server.setResponder([state = std::move(state)](const fixtures::FakeGameServer::Received& m) {
      return state->answer(m);
    });
  }

 private:
  std::vector<DemoRule> rules_;
  DemoFrames answerSamples_;
  std::map<int, DemoSession> sessions_;
};

}  // namespace incomingtest
