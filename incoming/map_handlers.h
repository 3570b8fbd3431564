#pragma once

#include <cstdint>
#include <string_view>

namespace net {
class Message;
}

namespace game {
class World;
}

namespace game::incoming {

// Entering a map and the map's own state. MAP_INFO reads the map header and loads the map's
// layout; a layout the client does not have is asked of the server and the rest of the message
// waits, as an owned copy, until it comes (REQUEST_MAPTEMPLATE) or the wait runs out.

// -24: the map header, the layout, the contents and an optional special-map byte.
void mapInfo(World& world, net::Message& message);
// The map contents from the message's read position: the player's place, exits, monsters,
// NPCs, ground items, decorations and map effects, then the arrival. Every failure inside ends
// in recoverMapArrival; nothing escapes.
void readMapContents(net::Message& message);
// The arrival once the contents are read: per-map resets, tiles and background, the arrival
// effect and the map's name. The screen's update is always resumed, even when a step fails.
void finishMapArrival(int8_t arrivalKind);
// The contents did not read: a plain arrival, the map-loaded report, and loading ends.
void recoverMapArrival();
// -28 sub-command 10: the layout of the waiting map; the waiting contents are read then. A
// layout that does not read leaves the contents unread and ends in recoverMapArrival.
void requestMapTemplate(net::Message& message);
// A map whose loading has not ended by its deadline (its layout never came, or a step failed
// before the arrival) is given up with the recovery, so the player is never left on a frozen,
// half-built map. Called every frame.
void expireMapLoad(int64_t nowMs);
// One effect entry of the map contents ("eff": an animation, "beff": a background effect).
void applyMapEffect(std::string_view key, std::string_view value);

// -22: every target of the player is dropped before the next map.
void mapClear(World& world, net::Message& message);
// 39: the second loading step.
void loadStep(World& world, net::Message& message);
// 47: the world screen's selection state starts again.
void resetSelection(World& world, net::Message& message);
// 29: the map's zones.
void zoneList(World& world, net::Message& message);
// -23: aura numbers of the map's NPCs by template.
void npcAuras(World& world, net::Message& message);
void readNpcAuras(net::Message& message);
// -21: one ground item leaves the map.
void groundItemRemove(World& world, net::Message& message);
// -91: the destinations the player may travel to.
void mapChoiceList(World& world, net::Message& message);
// -83: a summoned dragon arrives or leaves.
void dragonSummon(World& world, net::Message& message);
// 46: the server puts the player back at a position.
void resetPoint(World& world, net::Message& message);

}  // namespace game::incoming
