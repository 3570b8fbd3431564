// The disciple: its information, base stats, activity points and skill cooldowns.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/platform_services.h"
#include "incoming/disciple_handlers.h"
#include "incoming/handler_families.h"
#include "incoming/item_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// -107: whether the player has a disciple, or the disciple's description; the description
// opens the disciple page only when the player asked for it.
void discipleInfo(World& world, net::Message& message) {
  const int8_t kind = message.reader().readByte();
  Char& player = Char::player();
  if (kind == 0) player.hasDisciple = false;
  if (kind == 1) player.hasDisciple = true;
  if (kind != 2) return;
  // The answer ends the wait its request started (the disciple page's and a stat raise's).
  world.events().hideWaitNotice();
  GameUi& ui = world.gameUi();
  ui.endWaiting();
  incoming::readDiscipleDescription(message, Char::disciple());
  if (ui.takeDisciplePageRequest()) ui.openDisciplePage();
}

// -109: the five base stats the player can raise; the disciple page paints them as they are.
void discipleBaseStats(World&, net::Message& message) {
  incoming::readDiscipleBaseStats(message, Char::disciple());
}

// -97
void activityPoints(World&, net::Message& message) {
  Char::player().activityPoints = message.reader().readInt();
}

// -94: pairs of a skill id and the milliseconds left of its cooldown, to the end of the
// message. A skill whose cooldown is no longer than what is left keeps its own timing.
void skillCooldown(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  while (r.available() > 0) {
    const int16_t skillId = r.readShort();
    const int32_t remaining = r.readInt();
    const int64_t now = PlatformServices::nowMillis();
    for (const std::shared_ptr<Skill>& skill : Char::player().skills) {
      if (!skill || skill->skillId != skillId || skill->cooldown <= remaining) continue;
      skill->lastUse = now - (int64_t{skill->cooldown} - remaining);
    }
  }
}

}  // namespace

void incoming::readDiscipleBaseStats(net::Message& message, Char& d) {
  d.baseHp = message.readLongOrInt();
  d.baseKi = message.readLongOrInt();
  d.baseDamage = message.readLongOrInt();
  d.baseArmor = message.reader().readInt();
  d.baseCritical = message.reader().readInt();
}

void incoming::readDiscipleDescription(net::Message& message, Char& d) {
  net::DataReader& r = message.reader();
  readWornItems(r, d);
  d.hp = message.readLongOrInt();
  d.maxHp = message.readLongOrInt();
  d.currentKi = message.readLongOrInt();
  d.maxKi = message.readLongOrInt();
  d.damage = message.readLongOrInt();
  d.name = r.readUTF();
  d.levelCaption = r.readUTF();
  d.power = r.readLong();
  d.potential = r.readLong();
  d.discipleStatus = r.readByte();
  d.stamina = r.readShort();
  d.maxStamina = r.readShort();
  d.critical = r.readByte();
  d.armor = r.readShort();
  // A slot is at least its two-byte id.
  const int skills = r.checkCount(r.readByte(), 2);
  d.skillSlots.assign(static_cast<std::size_t>(skills), nullptr);
  for (std::shared_ptr<Skill>& slot : d.skillSlots) {
    const int16_t skillId = r.readShort();
    if (skillId == -1) {
      // A locked slot: no skill, only the text of what opens it.
      slot = std::make_shared<Skill>();
      slot->caption = r.readUTF();
    } else {
      // An id the skill table lacks leaves the slot empty.
      slot = Skill::state().skillsById.get(skillId);
    }
  }
}

std::span<const HandlerEntry> discipleHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::DISCIPLE_BASE_STATS, Stage::First, &discipleBaseStats, "DISCIPLE_BASE_STATS"},
      {Command::DISCIPLE_INFO, Stage::First, &discipleInfo, "DISCIPLE_INFO"},
      {Command::ACTIVITY_POINTS, Stage::First, &activityPoints, "ACTIVITY_POINTS"},
      {Command::SKILL_COOLDOWN, Stage::First, &skillCooldown, "SKILL_COOLDOWN"},
  };
  return kEntries;
}

}  // namespace game
