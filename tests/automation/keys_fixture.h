#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/mod_controller.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/automation/notice_reading.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"

namespace keystest {

// A position report as the server reads it.
struct Move {
  int x;
  std::optional<int> y;
  bool operator==(const Move&) const = default;
};

// The hub of tab 1 over a canvas, its requests recorded, the player placed on an empty map.
class KeysTest : public uitest::PregameTest, public hubtest::NoticeReading {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    useMap(1, 960);
    place(480, 300);
  }

  // A map of the width whose tiles carry no flag, without waypoints.
  static void useMap(int mapId, int width) {
    game::TileMap::State& m = game::TileMap::state();
    m.mapId = mapId;
    m.pixelWidth = width;
    m.pixelHeight = 34 * game::TileMap::kTileSize;
    m.widthInTiles = width / game::TileMap::kTileSize;
    m.heightInTiles = 34;
    m.cells.assign(static_cast<std::size_t>(m.widthInTiles * m.heightInTiles), 1);
    m.flags.assign(m.cells.size(), 0);
    m.waypoints.clear();
  }
  static std::shared_ptr<game::MapWaypoint> addWaypoint(int left, int top, int right, int bottom,
                                                        bool entrance = false, bool alt = false) {
    auto w = std::make_shared<game::MapWaypoint>();
    w->areaLeft = static_cast<int16_t>(left);
    w->areaTop = static_cast<int16_t>(top);
    w->areaRight = static_cast<int16_t>(right);
    w->areaBottom = static_cast<int16_t>(bottom);
    w->isEntrance = entrance;
    w->isAltEntrance = alt;
    game::TileMap::state().waypoints.push_back(w);
    return w;
  }

  // The player stands there, and the server already knows it.
  static void place(int x, int y) {
    game::Char& p = game::Char::player();
    p.x = p.lastSentX = x;
    p.y = p.lastSentY = y;
  }
  static void addBagItem(int templateId, int index) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = std::make_shared<game::ItemTemplate>(
        static_cast<int16_t>(templateId), 0, 3, "Vòng thử", "", 1, 0, 1, -1, false);
    item->index = index;
    game::World::instance().playerLists().bag.push_back(item);
  }

  // Everything sent since the last call: commands, and the position reports apart.
  std::vector<int> commands() {
    std::vector<int> out;
    moves.clear();
    for (const auto& m : sent.take()) {
      out.push_back(m.command);
      if (m.command != uitest::code(game::Request::PLAYER_MOVE)) {
        payloads.push_back(m.payload);
        continue;
      }
      const auto u = [&](std::size_t i) { return static_cast<uint8_t>(m.payload.at(i)); };
      Move move{static_cast<int16_t>(u(1) << 8 | u(2)), std::nullopt};
      if (m.payload.size() >= 5) move.y = static_cast<int16_t>(u(3) << 8 | u(4));
      moves.push_back(move);
    }
    return out;
  }

  std::vector<Move> moves;
  std::vector<net::Bytes> payloads;
  // A focused character outlives the case that focuses it.
  std::shared_ptr<game::Char> keep;
};

inline constexpr int kMove = static_cast<int>(game::Request::PLAYER_MOVE);

}  // namespace keystest
