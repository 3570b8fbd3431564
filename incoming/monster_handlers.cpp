// The monsters of the map as the server keeps them: hit points, deaths with their drops,
// revivals, attacks on the player and on others, the elite mark, the small picture, the five
// server flags, a character's own monster from its summoning to its leaving, and the captcha
// creature. A monster is named by its position in the monster list; an owner's monster by the
// owner's character id.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/image/image.h"
#include "core/int32.h"
#include "core/utf8.h"
#include "core/util.h"
#include "incoming/char_lookup.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_sound.h"
#include "world/game_ui.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {
namespace {

// The monster's appearance puff: revived, or turned into an item.
constexpr int kAppearAnimation = 60;
constexpr int kUnfreezeAnimation = 77;
constexpr int kSummonEffect = 18;
constexpr int kCompanionOffset = 40;
constexpr int kCompanionDelay = 30;
constexpr int kUnplacedCompanion = -100;

// The monster at the index read next; the lookups that end their message quietly when the
// index is missing or names no monster.
std::shared_ptr<Monster> guardedMonster(net::DataReader& r) {
  if (r.remaining() < 1) return nullptr;
  return World::instance().monster(r.readUnsignedByte());
}

// A trailing int the server may leave out.
int32_t optionalInt(net::DataReader& r, int32_t absent) {
  return r.remaining() >= 4 ? r.readInt() : absent;
}

int eliteAuraKind() { return Util::random(3); }

// An item falling from a monster: its id, template and landing point, then its owner where
// the message carries one.
World::MonsterDrop readDrop(net::DataReader& r, bool withOwner) {
  World::MonsterDrop drop;
  drop.itemId = r.readShort();
  drop.templateId = r.readShort();
  drop.endX = r.readShort();
  drop.endY = r.readShort();
  if (withOwner) drop.ownerId = r.readInt();
  return drop;
}

// ---- Second stage.

void monsterRevive(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int index = r.readUnsignedByte();
  if (static_cast<std::size_t>(index) >= world.monsters.size()) return;
  const std::shared_ptr<Monster> m = world.monster(index);
  if (!m) throw net::ReadError("no monster at " + std::to_string(index));
  // Only a gone or dying monster comes back.
  if (m->status != Monster::kGone && m->status != Monster::kDying) return;
  m->serverTagA = r.readByte();
  m->eliteLevel = r.readByte();
  if (m->eliteLevel != 0) m->auraKind = eliteAuraKind();
  m->x = m->homeX;
  m->y = m->homeY;
  m->status = Monster::kWalking;
  m->killed = false;
  m->hp = m->maxHp = message.readNum();
  m->updateHpPercent();
  AnimatedEffect::playAt(kAppearAnimation, m->x, m->y, 1);
}

void monsterDie(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  // The monster dies whether or not the rest arrives; a cut rest keeps the drops read so far.
  World::MonsterDeath death;
  try {
    const int64_t damage = message.readNum();
    death.critical = r.readBool();
    death.damage = damage;
    const int count = r.readByte();
    for (int k = 0; k < count; ++k) death.drops.push_back(readDrop(r, true));
  } catch (const net::ReadError&) {
  }
  world.monsterDies(*m, death);
}

void monsterDeadDrop(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m || m->status == Monster::kGone) return;
  m->status = Monster::kGone;
  AnimatedEffect::playAt(kAppearAnimation, m->x, m->y, 1);
  world.monsterDrops(*m, readDrop(r, false));
}

void monsterHp(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  World::MonsterHpChange change;
  change.hp = message.readNum();
  // The bar moves even when the rest breaks off; the message still ends there.
  std::optional<net::ReadError> brokeOff;
  try {
    change.damage = message.readNum();
    // A hit of 1 carries nothing more.
    if (*change.damage != 1) {
      change.critical = r.remaining() > 0 && r.readBool();
      change.effect = r.readByte();
    }
  } catch (const net::ReadError& e) {
    brokeOff = e;
  }
  world.monsterHpChanges(*m, change);
  if (brokeOff) throw *brokeOff;
}

void monsterDodge(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  world.monsterDodges(*m, r.readInt());
}

void monsterAttackMe(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  Char& player = Char::player();
  player.deathPending = false;
  Char::state().suppressTargeting = false;
  const int64_t damage = message.readNum();
  const int32_t kiLoss = optionalInt(r, 0);
  // An attack still under way takes the new hit at once; otherwise the hit waits for the blow.
  if (m->hitPending) {
    player.takeDamage(damage, kiLoss, false, true);
    return;
  }
  m->damage = damage;
  m->damage2 = kiLoss;
  m->attackCharacter(Char::playerPtr());
}

void monsterAttackOther(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (!c) return;
  const int64_t hpAfter = message.readNum();
  m->damage = int32::subSaturated64(c->hp, hpAfter);
  m->damage2 = 0;
  c->hpAfterHit = hpAfter;
  if (r.remaining() >= 4) c->currentKi = r.readInt();
  if (m->hitPending) {
    c->takeDamage(m->damage, 0, false, true);
  } else {
    m->attackCharacter(c);
  }
}

void monsterSpecial(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = guardedMonster(r);
  if (!m) return;
  m->eliteLevel = r.readByte();
  if (m->eliteLevel >= 1) m->auraKind = eliteAuraKind();
}

// ---- First stage.

void monsterImage(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  if (kind != 0 && kind != 1) return;
  const int index = r.readByte();
  const int16_t imageId = kind == 1 ? r.readShort() : int16_t{0};
  const std::shared_ptr<Monster> m = world.monster(index);
  if (!m) return;
  if (kind == 1) {
    m->setSmallImage(imageId);
  } else {
    m->clearSmallImage();
  }
}

void monsterMaxHp(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Monster> m = world.monster(r.readUnsignedByte());
  // The bar follows at the next change of the hit points.
  if (m) m->maxHp = r.readInt();
}

// The five flags of the map record, one command each; the value is read before the lookup.
template <bool Monster::*Flag>
void monsterFlag(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int index = r.readUnsignedByte();
  const bool on = r.readBool();
  const std::shared_ptr<Monster> m = world.monster(index);
  if (!m) return;
  (*m).*Flag = on;
  if constexpr (Flag == &Monster::frozen) {
    if (!on) AnimatedEffect::playAt(kUnfreezeAnimation, m->x, m->y - 9, 1);
  }
}

// A character's own monster: an ordinary monster with the owner's id and the summoned record's
// values.
std::shared_ptr<Monster> makeCompanion(int32_t ownerId, int16_t templateId, int64_t hp, int x,
                                       int y) {
  auto m = std::make_shared<Monster>(ownerId, false, false, false, false, false, templateId, 1, hp,
                                     0, hp, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                     Monster::kResting, 0);
  m->isPet = true;
  return m;
}

void playCompanionSound() { GameSound::instance().playBigExplode(); }

void summonEffectAt(int x, int y) {
  EffectList::add(std::make_shared<Effect>(kSummonEffect, x, y, 2, 10, -1));
}

void summonArrives(net::Message& message, int32_t ownerId) {
  net::DataReader& r = message.reader();
  const int16_t templateId = r.readShort();
  const int64_t hp = message.readNum();
  playCompanionSound();
  auto& monsters = World::instance().monsters;
  Char& player = Char::player();
  if (ownerId == player.charId) {
    const int x = player.direction == 1 ? player.x + kCompanionOffset : player.x - kCompanionOffset;
    auto m = makeCompanion(ownerId, templateId, hp, x, player.y);
    player.ownMonster = m;
    summonEffectAt(m->x, m->y);
    player.ownMonsterDelay = kCompanionDelay;
    monsters.push_back(std::move(m));
  } else if (const std::shared_ptr<Char> owner = World::instance().character(ownerId)) {
    auto m = makeCompanion(ownerId, templateId, hp, owner->x, owner->y);
    owner->ownMonster = m;
    monsters.push_back(std::move(m));
  } else if (!World::instance().monsterById(ownerId)) {
    // The owner is not in the map: the monster waits off the map, once.
    monsters.push_back(
        makeCompanion(ownerId, templateId, hp, kUnplacedCompanion, kUnplacedCompanion));
  }
}

void summonHitsCharacter(World& world, net::Message& message, int32_t ownerId) {
  Char& player = Char::player();
  const bool ownSummon = ownerId == player.charId;
  if (!ownSummon && !world.character(ownerId)) return;
  net::DataReader& r = message.reader();
  const int32_t targetId = r.readInt();
  const int64_t damage = message.readNum();
  const int64_t hpAfter = message.readNum();
  const std::shared_ptr<Monster> attacker =
      ownSummon ? player.ownMonster.lock() : world.monsterById(ownerId);
  if (!attacker) return;
  const std::shared_ptr<Char> target = world.characterOrPlayer(targetId);
  if (!target) return;
  // Between two other characters the HP after the hit is theirs to show, not this client's.
  if (ownSummon || targetId == player.charId) target->hpAfterHit = hpAfter;
  if (attacker->hitPending) {
    target->takeDamage(damage, 0, false, true);
    return;
  }
  attacker->damage = damage;
  attacker->damage2 = 0;
  attacker->attackCharacter(target);
}

void summonedMonster(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int step = r.readUnsignedByte();
  if (step > 7) return;
  const int32_t ownerId = r.readInt();
  if (step == 0) {
    summonArrives(message, ownerId);
    return;
  }
  if (step == 2) {
    summonHitsCharacter(world, message, ownerId);
    return;
  }
  const std::shared_ptr<Char> owner = world.characterOrPlayer(ownerId);
  if (step == 7) {
    // The owner's monster leaves even when the owner is not in the map.
    if (owner) owner->ownMonster.reset();
    std::erase_if(world.monsters, [&](const auto& m) { return m && m->id == ownerId; });
    return;
  }
  if (!owner) return;
  const std::shared_ptr<Monster> own = owner->ownMonster.lock();
  switch (step) {
    case 1: {
      const std::shared_ptr<Monster> target = world.monsterById(r.readByte());
      if (target && own) own->attackMonster(target);
      break;
    }
    case 3: {
      const int32_t targetId = r.readInt();
      const int64_t hp = message.readNum();
      const int64_t damage = message.readNum();
      const std::shared_ptr<Monster> target = world.monsterById(targetId);
      if (own) own->attackMonster(target);
      if (target) world.monsterTakesHit(*target, hp, damage);
      break;
    }
    case 4:
      summonEffectAt(owner->x, owner->y);
      playCompanionSound();
      break;
    case 5: {
      const int skill = r.readByte();
      const int32_t targetId = r.readInt();
      const int32_t damage = r.readInt();
      const int32_t hp = r.readInt();
      if (const auto animation = incoming::skillAnimationAt(skill))
        owner->useSkill(animation, owner->standsInAir());
      const std::shared_ptr<Monster> target = world.monsterById(targetId);
      if (!target) return;
      owner->targetMonster = target;
      owner->faceTowards(target->x);
      world.monsterTakesHit(*target, hp, damage);
      break;
    }
    case 6:
      if (own) own->die();
      break;
    default:
      break;
  }
}

void monsterCaptcha(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  CaptchaCompanion::State& s = CaptchaCompanion::state();
  switch (r.readByte()) {
    case 0: {
      const std::size_t length = r.readUnsignedShort();
      // An image cut short keeps the bytes that came (the rest stays zero); the key's read
      // then ends the message.
      net::Bytes png = r.readBytes(std::min(length, r.remaining()));
      png.resize(length);
      s.challengeImage = Image::fromSignedBytes(png, 0, static_cast<int64_t>(png.size()));
      s.typedLetters = "-----";
      s.challengeKeys = r.readUTF();
      s.challengePressed.assign(utf8::length(s.challengeKeys), 0);
      s.letterChallenge = std::make_shared<Monster>();
      // The right soft key opens nothing while the creature asks.
      world.gameUi().setFocusKey(false);
      break;
    }
    case 1:
      s.coming = true;
      break;
    case 2:
      s.leaving = true;
      world.gameUi().setFocusKey(true);
      break;
    default:
      break;
  }
}

}  // namespace

std::span<const HandlerEntry> monsterHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::MONSTER_REVIVE, Stage::Second, &monsterRevive, "MONSTER_REVIVE"},
      {Command::MONSTER_DIE, Stage::Second, &monsterDie, "MONSTER_DIE"},
      {Command::MONSTER_ATTACK_ME, Stage::Second, &monsterAttackMe, "MONSTER_ATTACK_ME"},
      {Command::MONSTER_ATTACK_OTHER, Stage::Second, &monsterAttackOther, "MONSTER_ATTACK_OTHER"},
      {Command::MONSTER_HP, Stage::Second, &monsterHp, "MONSTER_HP"},
      {Command::MONSTER_SPECIAL, Stage::Second, &monsterSpecial, "MONSTER_SPECIAL"},
      {Command::MONSTER_DODGE, Stage::Second, &monsterDodge, "MONSTER_DODGE"},
      {Command::MONSTER_DEAD_DROP, Stage::Second, &monsterDeadDrop, "MONSTER_DEAD_DROP"},
      {Command::MONSTER_IMAGE, Stage::First, &monsterImage, "MONSTER_IMAGE"},
      {Command::MONSTER_MAX_HP, Stage::First, &monsterMaxHp, "MONSTER_MAX_HP"},
      {Command::MONSTER_MARK_A, Stage::First, &monsterFlag<&Monster::serverFlag1>,
       "MONSTER_MARK_A"},
      {Command::MONSTER_IMMOBILE_A, Stage::First, &monsterFlag<&Monster::rooted>,
       "MONSTER_IMMOBILE_A"},
      {Command::MONSTER_MARK_C, Stage::First, &monsterFlag<&Monster::serverFlag3>,
       "MONSTER_MARK_C"},
      {Command::MONSTER_FROZEN, Stage::First, &monsterFlag<&Monster::frozen>, "MONSTER_FROZEN"},
      {Command::MONSTER_IMMOBILE_B, Stage::First, &monsterFlag<&Monster::held>,
       "MONSTER_IMMOBILE_B"},
      {Command::SUMMONED_MONSTER, Stage::First, &summonedMonster, "SUMMONED_MONSTER"},
      {Command::MONSTER_CAPTCHA, Stage::First, &monsterCaptcha, "MONSTER_CAPTCHA"},
  };
  return kEntries;
}

}  // namespace game
