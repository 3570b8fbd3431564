#pragma once

namespace net {
class Message;
}

namespace game {
class World;
}

namespace game::incoming {

// Handlers of the downloaded game data and the tables the client looks things up in. Each
// reads its payload in order; a read past the end or a count the bytes left cannot hold throws
// net::ReadError, which ends the message in the dispatcher with what was written kept.

// -87: the general data with its version; completes the handshake when all versions match.
void generalData(World& world, net::Message& message);
// -28: the game-data channel; a sub-command byte, then its payload. Contains its own failures.
void messageNotMap(World& world, net::Message& message);
// -82: which tiles of each tile set carry which type bits.
void tileTypes(World& world, net::Message& message);
// -77: the check bytes of the stored small images; the small-image cache starts afresh.
void smallImageSizes(World& world, net::Message& message);
// -93: the check bytes of the stored background-item pictures.
void backgroundImageSizes(World& world, net::Message& message);
// -31: the background-item templates.
void backgroundTemplates(World& world, net::Message& message);
// -32: one background-item picture.
void backgroundImage(World& world, net::Message& message);

// The sub-commands of -28 (the sub-command byte already read).
void updateVersion(net::Message& message);
void updateMap(net::Message& message);
void updateSkill(net::Message& message);
void updateItem(net::Message& message);
void openCardTopup(net::Message& message);
void clearTask(net::Message& message);
void renameRequired(net::Message& message);
void pkPoints(net::Message& message);
void serverNotice(net::Message& message);
void unusedServerByte(net::Message& message);

}  // namespace game::incoming
