// The world's look-ups of monsters by id, NPCs by template and ground items by id, against a
// plain walk of a list kept beside them, through a seeded run of adds, removes and clears with
// repeated ids and empty places, as the server may send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "tests/world/tab_test.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace {

using game::MapItem;
using game::Monster;
using game::Npc;
using game::World;

// Few keys, so that ids repeat.
constexpr int kKeys = 5;

template <typename T, typename Key>
std::shared_ptr<T> firstOf(const std::vector<std::shared_ptr<T>>& list, Key key) {
  for (const auto& e : list)
    if (e && key(*e)) return e;
  return nullptr;
}

class WorldLookupTest : public worldtest::TabTest {
 protected:
  WorldLookupTest() {
    auto& templates = game::GameData::state().npcTemplates;
    for (int id = 0; id < kKeys; ++id) {
      auto t = std::make_shared<game::NpcTemplate>();
      t->templateId = id;
      templates.push_back(t);
    }
  }

  // What the world's lists should hold.
  std::vector<std::shared_ptr<Monster>> monsters;
  std::vector<std::shared_ptr<Npc>> npcs;
  std::vector<std::shared_ptr<MapItem>> items;

  void expectAgree(int step) {
    const World& w = World::instance();
    ASSERT_EQ(w.monsters, monsters) << step;
    ASSERT_EQ(w.npcs, npcs) << step;
    ASSERT_EQ(w.mapItems, items) << step;
    for (int k = -1; k <= kKeys; ++k) {
      EXPECT_EQ(w.monsterById(k), firstOf(monsters, [k](const Monster& m) { return m.id == k; }))
          << step << " monster " << k;
      EXPECT_EQ(w.npcByTemplate(k),
                firstOf(npcs, [k](const Npc& n) { return n.templateId() == k; }))
          << step << " npc " << k;
      std::vector<std::shared_ptr<Npc>> all;
      for (const auto& n : npcs)
        if (n && n->templateId() == k) all.push_back(n);
      EXPECT_EQ(w.npcsByTemplate(k), all) << step << " npcs " << k;
      const auto id = static_cast<int16_t>(k);
      EXPECT_EQ(w.groundItem(id),
                firstOf(items, [id](const MapItem& i) { return i.mapItemId == id; }))
          << step << " item " << k;
    }
  }
};

TEST_F(WorldLookupTest, LookUpsAgreeWithAPlainWalkThroughAnyRunOfChanges) {
  World& w = World::instance();
  std::mt19937 random(66);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto eraseAt = [](auto& world, auto& expected, std::size_t at) {
    world.erase(world.begin() + static_cast<std::ptrdiff_t>(at));
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (int step = 0; step < 600; ++step) {
    switch (pick(8)) {
      case 0: {
        // A map monster, a companion of a repeated id, or an empty place.
        std::shared_ptr<Monster> m;
        if (pick(6) != 0) {
          m = std::make_shared<Monster>();
          m->id = pick(kKeys);
        }
        w.monsters.push_back(m);
        monsters.push_back(m);
        break;
      }
      case 1:
        if (!monsters.empty())
          eraseAt(w.monsters, monsters, pick(static_cast<int>(monsters.size())));
        break;
      case 2:
        // Templates below the magic tree's (4), which asks the server for its state.
        w.addMapNpc(static_cast<int>(npcs.size()), 0, 10 * step, 40, pick(4), 0);
        npcs.push_back(w.npcs.back());
        break;
      case 3:
        if (!npcs.empty()) eraseAt(w.npcs, npcs, pick(static_cast<int>(npcs.size())));
        break;
      case 4: {
        // A dropped item may repeat an id the ground holds; the map's own list never does.
        auto item = MapItem::lying(-1, static_cast<int16_t>(pick(kKeys)), 1, 10, 20, 0);
        if (pick(2) == 0) {
          MapItem::addToMap(item);
          items.push_back(item);
        } else if (!w.groundItem(item->mapItemId)) {
          w.placeMapItem(item->mapItemId, 1, 10, 20, -1, 0);
          items.push_back(w.mapItems.back());
        } else {
          w.placeMapItem(item->mapItemId, 1, 10, 20, -1, 0);
        }
        break;
      }
      case 5: {
        const auto id = static_cast<int16_t>(pick(kKeys));
        w.removeGroundItem(id);
        const auto first = std::find_if(items.begin(), items.end(),
                                        [id](const auto& i) { return i && i->mapItemId == id; });
        if (first != items.end()) items.erase(first);
        break;
      }
      case 6:
        // The lists change order (a monster dies and is put back behind the others).
        if (monsters.size() > 1) {
          std::rotate(w.monsters.begin(), w.monsters.begin() + 1, w.monsters.end());
          std::rotate(monsters.begin(), monsters.begin() + 1, monsters.end());
        }
        break;
      default:
        if (pick(10) == 0) {
          w.clearMapLists();
          monsters.clear();
          npcs.clear();
          items.clear();
        }
        break;
    }
    expectAgree(step);
    if (HasFailure()) return;
  }
}

// The server's templates compare as 16-bit values: a template sent as a short that wraps finds
// the NPC, and the first of a repeated template is the one found.
TEST_F(WorldLookupTest, TemplatesCompareAsTheServersShortAndTheFirstRepeatWins) {
  World& w = World::instance();
  w.addMapNpc(0, 0, 10, 40, 2, 0);
  w.addMapNpc(1, 0, 20, 40, 2, 0);
  EXPECT_EQ(w.npcByTemplate(2 + 65536), w.npcs[0]);
  EXPECT_EQ(w.npcsByTemplate(2), (std::vector<std::shared_ptr<Npc>>{w.npcs[0], w.npcs[1]}));
  EXPECT_EQ(w.npcByTemplate(3), nullptr);
  EXPECT_TRUE(w.npcsByTemplate(3).empty());
}

}  // namespace
