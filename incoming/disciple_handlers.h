#pragma once

namespace net {
class Message;
}  // namespace net

namespace game {
class Char;
}  // namespace game

namespace game::incoming {

// A disciple's five base stats: hit points, ki and damage (64-bit or 32-bit as the session
// reads them), armour and critical.
void readDiscipleBaseStats(net::Message& message, Char& d);
// A disciple's description as both disciples' records carry it: the head and worn items, the
// points, name, level text, power and potential, state, stamina, critical, armour and skill
// slots. What was read before a short end stays.
void readDiscipleDescription(net::Message& message, Char& d);

}  // namespace game::incoming
