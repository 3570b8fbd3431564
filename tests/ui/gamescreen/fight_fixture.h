#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace fighttest {

using Bytes = std::vector<std::uint8_t>;

// A request as the server reads it: the command byte and the payload.
struct Sent {
  int command;
  Bytes payload;
  friend bool operator==(const Sent&, const Sent&) = default;
  friend void PrintTo(const Sent& s, std::ostream* os) {
    *os << "{" << s.command << ":";
    for (uint8_t b : s.payload) *os << " " << static_cast<int>(b);
    *os << "}";
  }
};

inline int cmd(game::Request r) { return static_cast<int>(r); }

// The big-endian bytes of a 32-bit value.
inline Bytes int32Bytes(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A tab with its canvas and a menu and notice box that keep what they are given, the requests
// recorded, a fake clock, and a map of 40 x 10 tiles whose row 8 (y 192 to 215) is ground.
// The player stands on it at (500, 192), past the tutorial, with a skill of the given range.
class FightTest : public uitest::CanvasTest {
 protected:
  static constexpr int kGroundY = 192;

  void SetUp() override {
    CanvasTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    game::Requests::instance().useConnections({&connection, &connection});
    menu = std::make_shared<uitest::CountingMenu>();
    canvas->menu = menu;
    game::TileMap::State& map = game::TileMap::state();
    map.widthInTiles = 40;
    map.heightInTiles = 10;
    map.pixelWidth = 40 * game::TileMap::kTileSize;
    map.pixelHeight = 10 * game::TileMap::kTileSize;
    map.cells.assign(400, 0);
    map.flags.assign(400, 0);
    for (int col = 0; col < 40; ++col) {
      map.cells[static_cast<std::size_t>(col + 8 * 40)] = 1;
      map.flags[static_cast<std::size_t>(col + 8 * 40)] = game::TileMap::TILE_GROUND;
    }
    game::Camera::instance().cameraX = 200;
    player = game::Char::playerPtr();
    player->charId = 1;
    player->name = "Lam";
    player->x = 500;
    player->y = kGroundY;
    player->status = game::Char::kStand;
    player->maxKi = 1000;
    player->currentKi = 1000;
    player->maxHp = 1000;
    player->hp = 1000;
    setTask(20, 0);
    player->currentSkill = makeSkill(1, 1, 40, 40);
  }
  void TearDown() override { game::Requests::instance().useConnections({}); }

  void setTask(int16_t taskId, int step) {
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        taskId, step, "", "", std::vector<std::optional<std::string>>(5, ""),
        std::vector<int16_t>(5, 0), int16_t{0}, std::vector<std::optional<std::string>>(5, ""),
        200);
  }

  // A learnt skill of a new template; the templates stay alive with the fixture.
  std::shared_ptr<game::Skill> makeSkill(int templateId, int kind, int rangeX, int rangeY,
                                         int cooldown = 500, int kiCost = 10) {
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = static_cast<int8_t>(templateId);
    t->kind = kind;
    templates.push_back(t);
    auto s = std::make_shared<game::Skill>();
    s->skillTemplate = t;
    s->level = 1;
    s->rangeX = rangeX;
    s->rangeY = rangeY;
    s->cooldown = cooldown;
    s->kiCost = kiCost;
    player->skills.push_back(s);
    return s;
  }

  // A living monster of the map; a monster type of 4 gets a template of its own.
  std::shared_ptr<game::Monster> addMonster(int x, int y, int templateId = 1, int type = 0) {
    auto m = std::make_shared<game::Monster>();
    m->x = x;
    m->y = y;
    m->id = static_cast<int32_t>(game::World::instance().monsters.size());
    m->templateId = templateId;
    m->status = game::Monster::kStanding;
    m->hp = 100;
    m->maxHp = 100;
    if (type != 0) {
      auto& table = game::GameData::state().monsterTemplates;
      if (static_cast<int>(table.size()) <= templateId) table.resize(templateId + 1);
      auto t = std::make_shared<game::MonsterTemplate>();
      t->id = static_cast<int8_t>(templateId);
      t->moveType = static_cast<int8_t>(type);
      table[static_cast<std::size_t>(templateId)] = t;
    }
    game::World::instance().monsters.push_back(m);
    return m;
  }

  std::shared_ptr<game::Char> addCharacter(int id, int x, int y) {
    auto c = std::make_shared<game::Char>();
    c->charId = id;
    c->name = "Vinh" + std::to_string(id);
    c->x = x;
    c->y = y;
    c->status = game::Char::kStand;
    c->clanId = -1;
    game::World::instance().characters.push_back(c);
    return c;
  }

  // The newest message of the bubble next to the player.
  static std::string lastNotice() {
    const auto& queue = game::GameScreen::state().noticeBubble.bubble.queue;
    return queue.empty() ? std::string() : queue.back()->text;
  }

  // The requests sent since the last look, in order.
  std::vector<Sent> sent() {
    std::vector<Sent> out;
    for (auto& s : connection.take())
      out.push_back({s.command, Bytes(s.payload.begin(), s.payload.end())});
    return out;
  }
  // Those of one command.
  std::vector<Bytes> sentOf(game::Request r) {
    std::vector<Bytes> out;
    for (auto& s : sent())
      if (s.command == cmd(r)) out.push_back(s.payload);
    return out;
  }

  fixtures::FakeClock clock;
  fixtures::CapturingConnection connection;
  std::shared_ptr<uitest::CountingMenu> menu;
  std::shared_ptr<game::Char> player;
  std::vector<std::shared_ptr<game::SkillTemplate>> templates;
};

}  // namespace fighttest
