#pragma once

namespace net {
class Message;
}

namespace game {
class Char;
class World;
}  // namespace game

namespace game::incoming {

// -30: a sub-command byte about the player or another character of the map, then its payload.
// A failure ends the sub-command with its log line; the message's clean-up still runs.
void characterSubCommand(World& world, net::Message& message);
// The common record of a character of the map. False when it ended early; what was read stays.
bool readCharInfo(Char& character, net::Message& message);

// -42: the player's points; the extra stats an older server leaves out read as none.
void playerPoints(World& world, net::Message& message);
// -69 and -68: the stamina bar's maximum and value.
void playerMaxStamina(World& world, net::Message& message);
void playerStamina(World& world, net::Message& message);
// 6: the three currencies.
void money(World& world, net::Message& message);
// -41: the captions of the level ranks.
void levelCaptions(World& world, net::Message& message);
// 40: the player's task; the map and the non-player character of each step go to their tables.
void taskGet(World& world, net::Message& message);

}  // namespace game::incoming
