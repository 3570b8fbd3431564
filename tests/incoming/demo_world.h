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

// Each zoom its own pictures, as the client's information names its zoom; a client that names
// none gets those of zoom 2.
inline void serveDemoWorld(fixtures::FakeGameServer& server) {
  std::map<int, std::vector<ScriptedReply>> session, life, training;
  for (const int zoom : {1, 2}) {
    const WorldLook look = drawnLook(zoom);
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
  serveOnce(server, atZooms(training, 2));
  serveOnce(server, atZooms(life, 2));
  serveKeeperTalk(server);
  serveMarket(server);
  serveOverlayNotices(server);
  serveTravel(server);
  serveWheel(server);
  // Answers that follow what the player did in its own session come before the scripts.
  auto state = std::make_shared<DemoWorldState>();
  // The fights answer a step only when a monster stands again: after the zones' rules.
  state->addRule(demoMarket);
  state->addRule(DemoFights());
  DemoWorldState::serve(server, std::move(state));
}

}  // namespace incomingtest
