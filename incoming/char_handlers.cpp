// The other characters of the map: they arrive (on foot, in a landing ship, or on the spot),
// move, talk, die, leave or travel away, jump to a point, revive, change clan, attachment and
// disguise; and the map's non-player characters are hidden or shown.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/debug_log.h"
#include "core/platform_services.h"
#include "incoming/char_lookup.h"
#include "incoming/controller.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "incoming/player_handlers.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/effects/effect_list.h"
#include "world/game_ui.h"
#include "world/landing_ship.h"
#include "world/monsters/grumo.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

using namespace incoming;

constexpr int kNoClanMark = -2;
constexpr int kLeaveEffect = 60;
constexpr int kDepartFrames = 500;
constexpr int kVanishFrames = 50;
constexpr int kLargeShip = 3;

// -5: a character enters the map. A record whose id the map already holds is read to its end
// and dropped (only the fighting flag of the character already there is looked at again).
void characterArrives(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t charId = r.readInt();
  const int32_t clanId = r.readInt();
  std::shared_ptr<Char> c =
      clanId == Grumo::kClanId ? std::make_shared<Grumo>() : std::make_shared<Char>();
  c->charId = charId;
  c->clanId = clanId;
  if (clanId == kNoClanMark) c->clanMarker = true;
  const bool duplicate = world.character(charId) != nullptr;

  if (readCharInfo(*c, message)) {
    const int arrival = r.readByte();
    if (!duplicate) world.characterArrives(c, arrival);
    c->transform = r.readByte();
    c->setMountFromServer(r.readShort());
  }
  c->teamFlag = r.readByte();
  c->hasGlow = r.readByte() == 1;
  try {
    c->auraId = r.readShort();
    c->setEffectId = r.readByte();
    c->hatId = r.readShort();
    applyAttachmentEffect(c);
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    if (DebugLog::enabled()) DebugLog::logInfo(std::string("character arrival: ") + e.what());
  }
  try {
    c->blueTick = r.readByte() == 1;
    c->redTick = r.readByte() == 1;
  } catch (const net::ReadError&) {
    // Older servers end the record before the badges.
  }
  world.applyFlag(charId, c->teamFlag);
}

// -6: a character leaves; one that departs in a ship is taken away by the ship.
void characterLeaves(World& world, net::Message& message) {
  const std::shared_ptr<Char> c = world.character(message.reader().readInt());
  if (!c || c->departing) return;
  if (!c->noVanishEffect) EffectList::playOnceAt(kLeaveEffect, c->x, c->y);
  world.characters.remove(c.get());
}

// -7: a character walks to a point.
void characterWalks(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (!c) return;
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  c->queueMoveTo(x, y, 0);
  c->lastMoveTime = PlatformServices::nowMillis();
}

// -8: a character dies: its glide to the point starts at its next update.
void characterDies(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (!c) return;
  c->hostilityPoints = r.readByte();
  const int16_t x = r.readShort();
  c->setPendingDeath(x, r.readShort());
}

// 18: new positions and hit points of several characters; each record is read whole.
void characterPositions(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    const int32_t charId = r.readInt();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int32_t hp = r.readInt();
    if (const std::shared_ptr<Char> c = world.character(charId)) {
      c->x = x;
      c->y = y;
      c->shownHp = c->hp = hp;
      c->lastMoveTime = PlatformServices::nowMillis();
    }
  }
}

// 44: a character (or the player) says something.
void characterChat(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t charId = r.readInt();
  const std::string text = r.readUTF();
  if (const std::shared_ptr<Char> c = world.characterOrPlayer(charId)) c->showChat(text);
}

// -73: the first non-player character of a template is hidden or shown.
void npcVisible(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int templateId = r.readByte();
  for (const auto& npc : world.npcs) {
    if (!npc || !npc->npcTemplate) throw net::ReadError("a map NPC without template");
    if (npc->templateId() != templateId) continue;
    npc->hidden = r.readByte() == 0;
    return;
  }
}

// -65: a character travels away: in a landing ship (kinds 1 and 3) or by vanishing (2). The
// player's own departure holds the received messages back until its ship has left, at most
// for the departure's frames.
void charTravelEffect(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  const int32_t charId = r.readInt();
  const int kind = r.readByte();
  if (kind == 0) return;
  Char& player = Char::player();
  const bool byShip = kind == 1 || kind == kLargeShip;
  if (charId == player.charId) {
    world.holdMessagesFor(kDepartFrames);
    world.gameUi().dropCentreKey();
    if (byShip) {
      LandingShip::addShip(std::make_shared<LandingShip>(player.x, player.y, player.head,
                                                         player.direction, 0, true,
                                                         kind == 1 ? player.race : kLargeShip));
    } else if (kind == 2) {
      world.holdMessagesFor(kVanishFrames);
      player.vanish();
    }
    return;
  }
  const std::shared_ptr<Char> c = world.character(charId);
  if (byShip) {
    if (!c) return;
    c->departing = true;
    auto ship = std::make_shared<LandingShip>(c->x, c->y, c->head, c->direction, 0, false,
                                              kind == 1 ? c->race : kLargeShip);
    ship->characterId = charId;
    LandingShip::addShip(std::move(ship));
  } else if (kind == 2) {
    if (!c) throw net::ReadError("no character " + std::to_string(charId));
    c->vanish();
  }
}

// 58: a character jumps to a point after its effect; a second one is put there at once.
void moveFast(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    const int32_t firstId = r.readInt();
    const std::shared_ptr<Char> first = world.characterOrPlayer(firstId);
    if (!first) throw net::ReadError("no character " + std::to_string(firstId));
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    first->pendingTeleport = std::array<int16_t, 3>{0, x, y};
    const int32_t placedId = r.readInt();
    const std::shared_ptr<Char> placed = world.characterOrPlayer(placedId);
    if (!placed) throw net::ReadError("no character " + std::to_string(placedId));
    placed->x = x;
    placed->y = y;
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    if (DebugLog::enabled()) DebugLog::logMarked(std::string("fast move: ") + e.what());
  }
}

// 84: a character revives at a point.
void characterRevive(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
  if (!c) return;
  c->hp = c->maxHp;
  c->currentKi = c->maxKi;
  c->x = r.readShort();
  c->y = r.readShort();
  c->revive();
}

// -61: the clan of a character; the player's own only while it has a clan.
void clanId(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t charId = r.readInt();
  Char& player = Char::player();
  if (charId == player.charId) {
    if (player.clan) player.clan->id = r.readInt();
    return;
  }
  const std::shared_ptr<Char> c = world.character(charId);
  if (!c) return;
  c->clanId = r.readInt();
  if (c->clanId == kNoClanMark) c->clanMarker = true;
}

// -64: the attachment a character carries, with its effect.
void charAttachment(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t charId = r.readInt();
  const int number = r.readUnsignedByte();
  const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
  if (!c) return;
  c->partId4 = number;
  applyAttachmentEffect(c);
}

// -90: a character's disguise (kind -1 ends it); parts sent as -1 stay.
void characterDisguise(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
  if (kind == -1) {
    if (c) {
      c->inTransform = false;
      c->transform = 0;
    }
    return;
  }
  const int16_t head = r.readShort();
  const int16_t body = r.readShort();
  const int16_t leg = r.readShort();
  const int8_t look = r.readByte();
  if (!c) return;
  c->inTransform = true;
  c->transform = look;
  c->freezeHit = false;
  c->playerHeldMark = false;
  if (head != -1) c->head = head;
  if (body != -1) c->body = body;
  if (leg != -1) c->leg = leg;
}

}  // namespace

std::span<const HandlerEntry> characterHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::PLAYER_ADD, Stage::Second, &characterArrives, "PLAYER_ADD"},
      {Command::PLAYER_REMOVE, Stage::Second, &characterLeaves, "PLAYER_REMOVE"},
      {Command::PLAYER_MOVE, Stage::Second, &characterWalks, "PLAYER_MOVE"},
      {Command::PLAYER_REVIVE_POINT, Stage::Second, &characterDies, "PLAYER_REVIVE_POINT"},
      {Command::CHARACTER_POSITIONS, Stage::Second, &characterPositions, "CHARACTER_POSITIONS"},
      {Command::CHARACTER_CHAT, Stage::Second, &characterChat, "CHARACTER_CHAT"},
      {Command::NPC_VISIBLE, Stage::Second, &npcVisible, "NPC_VISIBLE"},
      {Command::CHAR_TRAVEL_EFFECT, Stage::First, &charTravelEffect, "CHAR_TRAVEL_EFFECT"},
      {Command::MOVE_FAST, Stage::First, &moveFast, "MOVE_FAST"},
      {Command::CHARACTER_REVIVE, Stage::First, &characterRevive, "CHARACTER_REVIVE"},
      {Command::CLAN_ID, Stage::First, &clanId, "CLAN_ID"},
      {Command::CHAR_ATTACHMENT, Stage::First, &charAttachment, "CHAR_ATTACHMENT"},
      {Command::CHARACTER_DISGUISE, Stage::First, &characterDisguise, "CHARACTER_DISGUISE"},
  };
  return kEntries;
}

}  // namespace game
