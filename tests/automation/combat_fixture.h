/*
 * Gives combat tests a player with known position and round hit points and KI, and a way to read
 * back what a step sends. Both connections of the request sender lead into one capturing
 * connection during a test. Reading it through sent() or commandsSent() also empties it, so each
 * read reports what went out since the one before.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/mod_controller.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace hubtest {

// Tab 1 bound on a fake clock, its requests recorded, the player standing in the map.
class CombatTest : public HubTest {
 protected:
  void SetUp() override {
    game::Requests::instance().useConnections({&connection, &connection});
    game::Char& p = game::Char::player();
    p.charId = 1;
    p.x = 300;
    p.y = 192;
    p.status = game::Char::kStand;
    p.hp = p.maxHp = 1000;
    p.currentKi = p.maxKi = 1000;
  }
  // The request sender outlives the test while the capturing connection is a member of it, so the
  // pointers must be taken back before the fixture is destroyed.
  void TearDown() override { game::Requests::instance().useConnections({}); }

  static game::ModController::State& hub() { return game::ModController::state(); }
  static int cmd(game::Request r) { return static_cast<int>(r); }

  std::vector<fixtures::CapturingConnection::Sent> sent() { return connection.take(); }
  // Use this or sent() for a given step, not both: whichever comes second finds nothing.
  std::vector<int> commandsSent() {
    std::vector<int> out;
    for (const auto& m : connection.take()) out.push_back(m.command);
    return out;
  }

  // A bag item of a template of its own; the templates live as long as the item.
  static std::shared_ptr<game::Item> item(int templateId, int iconId, int index, int type = 11) {
    auto it = std::make_shared<game::Item>();
    it->itemTemplate = std::make_shared<const game::ItemTemplate>(
        static_cast<int16_t>(templateId), static_cast<int8_t>(type), int8_t{3}, "Hộp gỗ", "",
        int8_t{1}, 0, static_cast<int16_t>(iconId), int16_t{-1}, true);
    it->index = index;
    it->quantity = 1;
    return it;
  }

  // Declared first, so the tab is bound before the clock and the connection are built and stays
  // bound until both are gone.
  game::TabScope scope{one};
  fixtures::FakeClock clock;
  fixtures::CapturingConnection connection;
};

}  // namespace hubtest
