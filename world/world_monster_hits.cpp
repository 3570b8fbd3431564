// The monsters' hit points as the server sends them: a blow, a dodge, a death with its drops,
// and what rises over the monster with each.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/text_table.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// Drops this close to the player in both directions (exclusive) end his aim at a character.
constexpr int kDropNearness = 24;

void rise(const std::string& text, int x, int y, int style) {
  World::instance().events().flyingText(text, x, y, 0, -1, style);
}
void riseOver(const Monster& m, const std::string& text, int style) {
  rise(text, m.x, m.y - m.height, style);
}
std::string lossText(int64_t damage) { return "-" + std::to_string(damage); }
const std::string& missText() { return TextTable::instance().missLabel; }

}  // namespace

void World::monsterHpChanges(Monster& m, const MonsterHpChange& change) {
  m.hp = change.hp;
  m.updateHpPercent();
  if (!change.damage || *change.damage == 1) return;
  const int64_t damage = *change.damage;
  if (damage >= 2) m.startInjured();
  if (!change.effect) return;
  if (*change.effect != -1)
    EffectList::add(std::make_shared<Effect>(*change.effect, m.x, m.y, 3, 1, -1));
  if (change.critical) {
    riseOver(m, lossText(damage), FlyingTextStyle::kCritical);
  } else if (damage == 0) {
    m.x = m.homeX;
    m.y = m.homeY;
    riseOver(m, missText(), FlyingTextStyle::kMiss);
  } else if (damage >= 2) {
    riseOver(m, lossText(damage), FlyingTextStyle::kHit);
  }
}

void World::monsterDies(Monster& m, const MonsterDeath& death) {
  if (m.status == Monster::kGone) return;
  m.die();
  if (!death.damage) return;
  riseOver(m, lossText(*death.damage),
           death.critical ? FlyingTextStyle::kCritical : FlyingTextStyle::kHit);
  for (const MonsterDrop& drop : death.drops) monsterDrops(m, drop);
}

void World::monsterDrops(const Monster& m, const MonsterDrop& drop) {
  auto item = MapItem::dropped(drop.itemId, drop.templateId, m.x, m.y, drop.endX, drop.endY);
  item->ownerId = drop.ownerId;
  MapItem::addToMap(std::move(item));
  // So that the next tap picks the item up.
  Char& player = Char::player();
  if (std::abs(int64_t{m.y} - player.y) < kDropNearness &&
      std::abs(int64_t{drop.endX} - player.x) < kDropNearness) {
    player.targetChar.reset();
  }
}

void World::monsterDodges(Monster& m, int32_t hp) {
  m.hp = hp;
  m.updateHpPercent();
  riseOver(m, missText(), FlyingTextStyle::kMiss);
}

void World::monsterTakesHit(Monster& m, int64_t hp, int64_t damage) {
  m.hp = hp;
  m.updateHpPercent();
  if (damage != 0) {
    riseOver(m, lossText(damage), FlyingTextStyle::kHit);
    return;
  }
  m.x = m.homeX;
  m.y = m.homeY;
  rise(missText(), m.homeX, m.homeY - m.height, FlyingTextStyle::kMiss);
}

}  // namespace game
