#pragma once

#include <memory>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/game_data.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace worldtest {

// The world's frame scripts for monsters: a flat map with its ground at y 96 (row 4 of 24-pixel
// tiles), monster templates whose data has a frame per number, and the map's monster list.
class MonsterWorld : public WorldTest {
 protected:
  static constexpr int kGroundY = 96;

  void SetUp() override {
    WorldTest::SetUp();
    const fixtures::AsciiTileMap map{
        "............................",  //
        "............................",  //
        "............................",  //
        "............................",  //
        "1111111111111111111111111111",  //
        "1111111111111111111111111111",  //
    };
    loadMap(map, 9, {{game::TileMap::TILE_GROUND, {1}}});
    // The player stands far from everything, so that no walker meets it.
    player().x = 600;
    player().y = kGroundY;
  }

  static game::Char& player() { return game::Char::player(); }

  // Data whose frame n is one w x h region of a sheet of 16 frames side by side, drawn with
  // its bottom centre at the monster's feet.
  static std::shared_ptr<game::EffectData> frameData(int w, int h, game::ImagePtr sheet = nullptr) {
    auto data = std::make_shared<game::EffectData>();
    data->image = sheet ? sheet : game::Image::createOfSize(16 * w, h);
    for (int n = 0; n < 16; ++n) {
      data->regions.push_back({n, n * w, 0, w, h});
      data->frames.push_back(
          {{static_cast<int16_t>(-w / 2)}, {static_cast<int16_t>(-h)}, {static_cast<int8_t>(n)}});
    }
    data->width = w;
    data->height = h;
    return data;
  }

  // A template in the game data, with its data present.
  static std::shared_ptr<game::MonsterTemplate> addTemplate(int id, int moveType, int range = 50,
                                                            int speed = 2, int w = 20, int h = 20) {
    auto& templates = game::GameData::state().monsterTemplates;
    if (templates.size() <= static_cast<std::size_t>(id)) templates.resize(id + 1);
    auto t = std::make_shared<game::MonsterTemplate>();
    t->id = static_cast<int8_t>(id);
    t->moveType = static_cast<int8_t>(moveType);
    t->range = static_cast<int8_t>(range);
    t->speed = static_cast<int8_t>(speed);
    t->baseHp = 500;
    t->data = frameData(w, h);
    templates[static_cast<std::size_t>(id)] = t;
    return t;
  }

  // A monster of the map list at its index, as the map record builds it.
  std::shared_ptr<game::Monster> spawn(int index, int templateId, int x, int y = kGroundY,
                                       int status = game::Monster::kWalking, int64_t hp = 100) {
    game::MonsterRecord r;
    r.templateId = templateId;
    r.hp = hp;
    r.maxHp = 100;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.status = static_cast<int8_t>(status);
    auto m = std::make_shared<game::Monster>(index, r);
    place(index, m);
    return m;
  }

  static void place(int index, const std::shared_ptr<game::Monster>& m) {
    auto& list = game::World::instance().monsters;
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(index + 1);
    list[static_cast<std::size_t>(index)] = m;
  }

  // A character of the map at (x, y) with hit points to lose.
  static std::shared_ptr<game::Char> character(int charId, int x, int y = kGroundY) {
    auto c = std::make_shared<game::Char>();
    c->charId = charId;
    c->x = x;
    c->y = y;
    c->hp = c->maxHp = 1000;
    game::World::instance().characters.push_back(c);
    return c;
  }

  // One world tick of a monster: the view's counter moves on, then the monster's update.
  void step(game::Monster& m, int n = 1) {
    for (int i = 0; i < n; ++i) {
      tick();
      m.update();
    }
  }
};

}  // namespace worldtest
