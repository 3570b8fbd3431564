#pragma once

// The demo world: the whole world scenario as `fake-server --scenario world` serves it, and as
// the dispatcher fuzz target's seeds record it.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/demo_fights.h"
#include "tests/incoming/demo_market.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/demo_zones.h"
#include "tests/incoming/drawn_look.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_combat.h"
#include "tests/incoming/world_dialog.h"
#include "tests/incoming/world_keys.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_overlay.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_task.h"
#include "tests/incoming/world_train.h"
#include "tests/incoming/world_travel.h"
#include "tests/incoming/world_wheel.h"

namespace incomingtest {

// The rules of the sessions' own state, in their order: the market's answers first (none of
// them is the opening's or the zones'); the fights see the map changes before the zones answer
// them, and answer a step only when a monster stands again, after the opening's.
inline void addDemoRules(DemoWorldState& state, const std::map<int, WorldLook>& looks,
                         DemoClock now = demoSteadyMs) {
  addMarket(state);
  DemoFights::watchMapChanges(state);
  addOpeningAndZones(state, looks);
  addFights(state, std::move(now));
}

// Each zoom its own pictures, as the client's information names its zoom; a client that names
// none gets those of zoom 2. The world's state answers for as long as the server runs.
inline std::shared_ptr<DemoWorldState> serveDemoWorld(fixtures::FakeGameServer& server) {
  std::map<int, std::vector<ScriptedReply>> session, life, training;
  std::map<int, WorldLook> looks;
  for (const int zoom : {1, 2}) {
    const WorldLook& look = looks[zoom] = drawnLook(zoom);
    session[zoom] = withExits(withMarket(worldScenario(look)));
    addClanAndFriends(session[zoom]);
    addCombat(session[zoom]);
    addWheelKeepers(session[zoom]);
    life[zoom] = withExitsInSecondZone(meadowLife(look));
    training[zoom] = withExitsInSecondZone(trainingGround(look));
  }
  serveReplies(server, atZooms(session, 2));
  // The task's character choice takes the place of the session's: it brings the market's
  // meadow and the clan too.
  std::vector<ScriptedReply> task = withExits(withMarket(worldTask()));
  addClanAndFriends(task);
  addCombat(task);
  addWheelKeepers(task);
  serveReplies(server, std::move(task));
  // The opening and the zone changes are the session's own (demo_zones.h): of the scripted
  // life only the answers to the player's attacks stay, and of the training those but its
  // first pick-up and its zone change.
  const auto without = [](std::vector<ScriptedReply> replies, auto&& leaveOut) {
    std::erase_if(replies, leaveOut);
    return replies;
  };
  const fixtures::FakeGameServer::Bytes pickPayload = asFrame(pickItem(kWorldDropId, 1)).payload;
  serveOnce(server, without(atZooms(training, 2), [&](const ScriptedReply& r) {
              return r.command == 21 || (r.command == -20 && !r.frames.empty() &&
                                         r.frames.front().payload == pickPayload);
            }));
  serveOnce(server,
            without(atZooms(life, 2), [](const ScriptedReply& r) { return r.command != 54; }));
  serveKeeperTalk(server);
  serveMarket(server);
  serveOverlayNotices(server);
  serveTravel(server);
  serveWheel(server);
  // Answers that follow what the player did in its own session come before the scripts.
  auto state = std::make_shared<DemoWorldState>();
  addDemoRules(*state, looks);
  DemoWorldState::serve(server, state);
  return state;
}

}  // namespace incomingtest
