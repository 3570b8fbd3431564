// The world's look-ups by id on the fullest map the server can send: 127 monsters (a byte
// count) and 30 companions, 127 NPCs, and the ground's cap of MapItem::kMaxOnMap items; each
// looks for the last entry of its list, or for an id that is not there (the whole walk).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "tab/tab.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace {

constexpr int kMapMonsters = 127;
constexpr int kCompanions = 30;
constexpr int kNpcs = 127;
constexpr int kTemplates = 200;

struct FullMap {
  game::Tab tab{1};

  FullMap() {
    game::TabScope scope(tab);
    game::World& w = game::World::instance();
    for (int i = 0; i < kMapMonsters + kCompanions; ++i) {
      auto m = std::make_shared<game::Monster>();
      m->id = i < kMapMonsters ? i : 100000 + i;
      w.monsters.push_back(std::move(m));
    }
    for (int t = 0; t < kTemplates; ++t) {
      auto tpl = std::make_shared<game::NpcTemplate>();
      tpl->templateId = t;
      game::GameData::state().npcTemplates.push_back(std::move(tpl));
    }
    // Templates past those a map hides or that ask the server for their state.
    for (int i = 0; i < kNpcs; ++i)
      w.npcs.push_back(std::make_shared<game::Npc>(i, 0, 10 * i, 40, 20 + i, 0));
    for (std::size_t i = 0; i < game::MapItem::kMaxOnMap; ++i)
      w.mapItems.push_back(
          game::MapItem::lying(-1, static_cast<int16_t>(i), 1, 10, 20, 0));
  }
};

FullMap& fullMap() {
  static FullMap map;
  return map;
}

void BM_MonsterById(benchmark::State& state) {
  game::TabScope scope(fullMap().tab);
  const game::World& w = game::World::instance();
  const int32_t id = state.range(0) ? 100000 + kMapMonsters + kCompanions - 1 : -5;
  for (auto _ : state) benchmark::DoNotOptimize(w.monsterById(id));
}
BENCHMARK(BM_MonsterById)->Arg(1)->Arg(0);

void BM_NpcByTemplate(benchmark::State& state) {
  game::TabScope scope(fullMap().tab);
  const game::World& w = game::World::instance();
  const int templateId = state.range(0) ? 20 + kNpcs - 1 : 5;
  for (auto _ : state) benchmark::DoNotOptimize(w.npcByTemplate(templateId));
}
BENCHMARK(BM_NpcByTemplate)->Arg(1)->Arg(0);

void BM_NpcsByTemplate(benchmark::State& state) {
  game::TabScope scope(fullMap().tab);
  const game::World& w = game::World::instance();
  for (auto _ : state) benchmark::DoNotOptimize(w.npcsByTemplate(20 + kNpcs - 1));
}
BENCHMARK(BM_NpcsByTemplate);

void BM_GroundItem(benchmark::State& state) {
  game::TabScope scope(fullMap().tab);
  const game::World& w = game::World::instance();
  const auto id = static_cast<int16_t>(state.range(0) ? game::MapItem::kMaxOnMap - 1 : -5);
  for (auto _ : state) benchmark::DoNotOptimize(w.groundItem(id));
}
BENCHMARK(BM_GroundItem)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
