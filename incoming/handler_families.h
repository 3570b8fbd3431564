#pragma once

// The command families of the incoming messages, each in its own file; handler_table.cpp
// lists them. A new family adds its line here and there.
#include <span>

#include "incoming/handler_table.h"

namespace game {

// Character list, login result, character creation, client extras and the session switches
// (login again, guest account, delayed login, registration form, server switch).
std::span<const HandlerEntry> accountHandlers();
// Server texts, the server list screen, the client type and the server-pushed settings.
std::span<const HandlerEntry> serverHandlers();
// Ping echoes, advert values, the canvas flag, server data blocks and image sources.
std::span<const HandlerEntry> clientDataHandlers();
// The downloaded game data: general data, the game-data channel, tile types, image checks and
// background items.
std::span<const HandlerEntry> gameDataHandlers();
// The resources and pictures the server pushes: the resource download, small images, effect,
// monster and part frames, pictures by name.
std::span<const HandlerEntry> resourceHandlers();
// Entering a map and the map's state: map information, clear, loading steps, NPC auras,
// ground-item removal, destinations, the dragon, the position reset.
std::span<const HandlerEntry> mapHandlers();
// The player's own load and numbers: the character sub-commands, points, stamina, money,
// level captions and the item lists.
std::span<const HandlerEntry> playerHandlers();
// The server-driven big monsters: the big boss, the bosses and large monsters of a map, and the
// boss character's attacks.
std::span<const HandlerEntry> bigMonsterHandlers();
// The map's monsters: hit points, deaths and drops, revivals, attacks, marks and flags, the
// characters' own monsters and the captcha creature.
std::span<const HandlerEntry> monsterHandlers();
// Items between the ground and the characters: drops, pick-ups and items put down.
std::span<const HandlerEntry> groundItemHandlers();
// What the second dispatcher shows in the map: effects at a point, the map event's progress,
// the NPCs' pictures, countdowns and words.
std::span<const HandlerEntry> worldDisplayHandlers();
// The screens of play beside the world: the trip, the lucky draw, the card collection and the
// bean tree.
std::span<const HandlerEntry> playScreenHandlers();

// The other characters of the map: arrivals, moves, talk, deaths, departures, clan, attachment
// and disguise; the map's NPCs shown and hidden.
std::span<const HandlerEntry> characterHandlers();
// The fights: attacks on characters and monsters, hits, skill events, sworn hostility, and the
// player's own death, revival and gains.
std::span<const HandlerEntry> combatHandlers();
// The second dispatcher's character commands: effects, holds, locks, teleports, fusion, the
// following picture and the target display's values.
std::span<const HandlerEntry> charEffectHandlers();

// The shops: a shop's contents, tabs and prices.
std::span<const HandlerEntry> shopHandlers();
// The trade, the combine page, the intrinsic ability, a worn item's extra values and the second
// disciple.
std::span<const HandlerEntry> tradeHandlers();
// The second dispatcher's item commands: consignment pages, item updates, the item list, timed
// items and the skill shortcuts.
std::span<const HandlerEntry> itemCommandHandlers();

// The clans: information, members, messages, search results and pictures.
std::span<const HandlerEntry> clanHandlers();
// Friends, enemies, top lists, achievements and a viewed character's power.
std::span<const HandlerEntry> listHandlers();
// NPC menus and conversations, the server's questions, dialogs and prompts, notices and chat.
std::span<const HandlerEntry> dialogHandlers();
// Tasks, missions, timed effects and the battlefield.
std::span<const HandlerEntry> taskHandlers();
// The disciple's information, base stats, activity points and skill cooldowns.
std::span<const HandlerEntry> discipleHandlers();

}  // namespace game
