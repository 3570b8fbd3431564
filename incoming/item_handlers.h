#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace net {
class DataReader;
class Message;
}  // namespace net

namespace game {
class Char;
class World;
struct Item;
}  // namespace game

namespace game::incoming {

// How a list carries an item's option count: the worn items and the item lists send it as an
// unsigned byte, the bag and box of the full load as a signed one (a negative count is refused).
enum class OptionCount : uint8_t { Unsigned, Signed };

// One item slot: the template id (-1: an empty slot, nothing more), the quantity, the two texts
// and the options (id byte, unsigned short value). A template id the table does not hold, or an
// option the option table does not hold, fails with net::ReadError.
std::shared_ptr<Item> readItemRecord(net::DataReader& r, OptionCount countKind);
// The end of a shop's item: a byte (1: the look it gives when worn follows, four part ids:
// head, body, legs, bag), then the seller's name where the shop's items carry one.
void readShopItemTail(net::DataReader& r, Item& item, bool withSeller);
// count slots into list, in place; a count the bytes left cannot hold fails before anything
// is made. When the player's race is given, worn type-0 and type-1 items set the body and leg.
void readItemSlots(net::DataReader& r, int count, OptionCount countKind,
                   std::vector<std::shared_ptr<Item>>& list);

// A character's head, then its worn items (an unsigned byte count and the slots): the race's
// default body and legs, replaced by worn type-0 and type-1 items, also when the list ends short.
void readWornItems(net::DataReader& r, Char& c);

// -37: the worn items (action 0; other actions read nothing).
void bodyItems(World& world, net::Message& message);
// -36: the bag (0 the whole list, 2 one slot's quantity).
void bagItems(World& world, net::Message& message);
// -35: the box (0 the whole list, 1 the own or the clan's box, 2 one slot's quantity).
void boxItems(World& world, net::Message& message);

}  // namespace game::incoming
