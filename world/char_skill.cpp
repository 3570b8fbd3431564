// The character's skill operations that decide who a skill may aim at and what it leaves on
// its targets.
#include "world/char.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect_hit.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"

namespace game {

namespace {

// Maps on which a duel partner the server names through the second duel field is spared.
bool sparesSecondDuelPartner(int mapId) {
  static constexpr int kMaps[] = {1, 10, 17, 22, 27, 32, 38, 43, 48, 72};
  return std::find(std::begin(kMaps), std::end(kMaps), mapId) != std::end(kMaps);
}

// The effect template a skill animation leaves on its targets; an id outside the game data's
// table leaves one that shows nothing.
SmallAnimation hitAnimation(const SkillAnimation& animation) {
  const std::vector<SmallAnimation>& table = GameScreen::state().effectTable;
  const int index = animation.effectKind - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
  return table[static_cast<std::size_t>(index)];
}

std::shared_ptr<EffectHit> hitOn(const SmallAnimation& animation,
                                 const std::shared_ptr<Monster>& monster,
                                 const std::shared_ptr<Char>& character) {
  auto hit = std::make_shared<EffectHit>();
  hit->animation = animation;
  hit->monster = monster;
  hit->character = character;
  return hit;
}

}  // namespace

bool Char::canTarget(const Char* target) {
  if (!target) return false;
  const Char& p = player();
  const Char& a = *target;
  const std::shared_ptr<SkillTemplate> kind = p.currentSkill ? p.currentSkill->templ() : nullptr;
  if (!p.currentSkill || (kind && kind->isKind2())) return false;
  const bool openFight = (p.pkType == 3 && a.pkType == 3) || p.pkType == 5 || a.pkType == 5 ||
                         (p.pkType == 1 && a.pkType == 1);
  if (!openFight) {
    const bool spared = sparesSecondDuelPartner(TileMap::state().mapId);
    const bool duel = (p.pkType == 4 && a.pkType == 4) ||
                      (p.duelPartnerId >= 0 && p.duelPartnerId == a.charId) ||
                      (!spared && p.duelPartnerId2 >= 0 && p.duelPartnerId2 == a.charId) ||
                      (!spared && a.duelPartnerId2 >= 0 && a.duelPartnerId2 == p.charId);
    const bool teams = (p.teamFlag == 8 && a.teamFlag != 0) ||
                       (a.teamFlag == 8 && p.teamFlag != 0) ||
                       (p.teamFlag != 0 && a.teamFlag != 0 && p.teamFlag != a.teamFlag);
    if (!duel && !teams) return false;
  }
  return a.status != kDying && a.status != kDead;
}

bool Char::isSelfSkill() const {
  const std::shared_ptr<SkillTemplate> kind = currentSkill ? currentSkill->templ() : nullptr;
  return kind && kind->isKind2();
}

void Char::applySkillHits() {
  const std::shared_ptr<const SkillAnimation> frames =
      pendingSkill ? pendingSkill->skillPaint : skillPaint;
  if (!frames) return;
  const SmallAnimation animation = hitAnimation(*frames);
  std::vector<std::shared_ptr<EffectHit>> hits;
  if (!isPlayer) {
    // Another character's skill hits the targets the server named, monsters first.
    if (!targetMonsters.empty()) {
      for (const std::weak_ptr<Monster>& m : targetMonsters) {
        if (auto monster = m.lock()) hits.push_back(hitOn(animation, monster, nullptr));
      }
      targetMonsters.clear();
    } else if (!targetChars.empty()) {
      for (const std::weak_ptr<Char>& c : targetChars) {
        if (auto character = c.lock()) hits.push_back(hitOn(animation, nullptr, character));
      }
      targetChars.clear();
    } else {
      return;
    }
    skillTargets = std::move(hits);
    return;
  }
  const std::shared_ptr<Monster> monster = targetMonster.lock();
  const std::shared_ptr<Char> character = targetChar.lock();
  const std::shared_ptr<SkillTemplate> kind = currentSkill ? currentSkill->templ() : nullptr;
  const bool kind3 = kind && kind->isKind3();
  std::vector<std::optional<AttackMonster>> monsters;
  std::vector<std::optional<int32_t>> characters;
  if (character) {
    hits.push_back(hitOn(animation, nullptr, character));
    characters.emplace_back(character->charId);
  } else if (monster) {
    // A kind-3 skill's hit is shown on no monster.
    hits.push_back(hitOn(animation, kind3 ? nullptr : monster, nullptr));
    monsters.emplace_back(AttackMonster{monster->id, monster->isPet});
  }
  skillTargets = std::move(hits);
  const int aimKind = monster ? 1 : character ? 2 : 0;
  if (monsters.empty() && characters.empty()) endCharge();
  if (!kind3 && !targetListSent) {
    Requests::instance().sendAttack(monsters, characters, aimKind, direction);
    targetListSent = true;
  }
}

void Char::endCharge() {
  chargingInPlace = false;
  aloftReleased = false;
  chargingAloft = false;
  chargeReleased = false;
  if (isPlayer && status != kDying && status != kDead) moveBlocked = false;
  GameScreen::state().autoFightTicks = 0;
}

}  // namespace game
