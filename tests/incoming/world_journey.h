#pragma once

// One player's journey through the meadow's market world, answered once each (so that each
// tab queues its own journey before it sets off): the first position report brings the
// visitor to trade with, the player's first blow fells the first monster and drops a bead by
// it, the pick-up hands the bead over, and the two map changes lead on to the temple and the
// bell tower. The shop and the trade are the market's, and the maps' exits the travel's.
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/world_keys.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel.h"

namespace incomingtest {

constexpr int kJourneyMonster = 0;
constexpr int kJourneyBead = 91;

inline WorldGroundItem journeyBead() {
  const WorldMonster m = marketMeadowMap().monsters[kJourneyMonster];
  return {kJourneyBead, kMarketLetter, m.x + 12, m.y, WorldCharacter{}.id};
}

// The session of the journey: the world scenario with the market's people and the meadow's
// exits, answered for as long as the server runs.
inline std::vector<ScriptedReply> journeySession() {
  return withExits(withMarket(worldScenario()));
}

inline std::vector<ScriptedReply> journeyOnce() {
  OtherCharacter visitor;
  visitor.id = kMarketVisitorId;
  visitor.name = "Mộc Lan";
  visitor.head = 11;  // the NPC's head of the scenario: it has a picture
  visitor.x = 300;
  visitor.y = 360;
  const WorldMonster m = marketMeadowMap().monsters[kJourneyMonster];
  std::vector<ScriptedReply> replies;
  replies.push_back({-7, -1, {asFrame(characterArrives(visitor))}});
  replies.push_back(
      {54, kJourneyMonster, {asFrame(monsterDie(kJourneyMonster, m.hp, {journeyBead()}))}});
  replies.push_back({-20, -1, {asFrame(pickItem(kJourneyBead, 1))}});
  return replies;
}

inline void serveJourney(fixtures::FakeGameServer& server) {
  serveOnce(server, journeyOnce());
  serveTravel(server);
}

}  // namespace incomingtest
