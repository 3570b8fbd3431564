// Movement, maps, zones, NPCs and the map's monster and effect data.
#include <string>

#include "core/debug_log.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

// Builds and sends the message itself, so that it can return a result. True means that send() came
// back without throwing, which includes a message dropped for want of a connection.
bool Requests::sendMove(bool inAir, int32_t charX, std::optional<int32_t> charY) {
  try {
    net::Message message(static_cast<int>(Request::PLAYER_MOVE));
    net::DataWriter& w = message.writer();
    w.writeByte(inAir ? 1 : 0);
    w.writeShort(charX);
    // Without charY the body ends after x, and the shorter length is the reader's sign of it: on
    // the ground at 120 this writes 0, 120.
    if (charY) w.writeShort(*charY);
    send(message, Route::Main);
    // send() takes the message by reference, so the cleanup may not come first.
    message.cleanup();
    return true;
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("move not sent: ") + e.what());
    return false;
  }
}

void Requests::reportMoveTime(int32_t seconds) {
  F::run(*this, "reportMoveTime", Request::MOVE_TIME, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(seconds); });
}

void Requests::enterWaypoint() {
  F::runEmpty(*this, "enterWaypoint", Request::WAYPOINT_ENTER, Fail::Silent);
}

// The second argument is ignored, and the zone goes as one byte.
void Requests::changeZone(int32_t zone, int32_t /*unused*/) {
  F::run(*this, "changeZone", Request::ZONE_CHANGE, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(zone); });
}

void Requests::requestZoneList() {
  F::runEmpty(*this, "requestZoneList", Request::ZONE_LIST, Fail::Log);
}

void Requests::teleportToCharacter(int32_t charId) {
  F::run(*this, "teleportToCharacter", Request::TELEPORT, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(charId); });
}

void Requests::menu(int32_t npcId, int32_t menuId, int32_t optionId) {
  DebugLog::logMarked("npc menu " + std::to_string(menuId) + " chosen");
  F::run(*this, "menu", Request::NPC_MENU_CHOICE, Fail::Log, [&](net::DataWriter& w) {
    // The NPC id is a byte here but a short in openNpcMenu and chooseNpcOption, so the three
    // bodies cannot share one writer.
    w.writeByte(npcId);
    w.writeByte(menuId);
    w.writeByte(optionId);
  });
}

void Requests::openNpcMenu(int32_t npcId) {
  F::run(*this, "openNpcMenu", Request::OPEN_NPC_MENU, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(npcId); });
}

void Requests::chooseNpcOption(int npcId, int option) {
  F::run(*this, "chooseNpcOption", Request::NPC_OPTION, Fail::Log, [&](net::DataWriter& w) {
    w.writeShort(npcId);
    w.writeByte(option);
  });
}

void Requests::magicTreeRequest(int action) {
  // Sends the same command and body as magicTreeAction; the two differ in the failure mode, silent
  // here and logged there.
  F::run(*this, "magicTreeRequest", Request::MAGIC_TREE, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(action); });
}

void Requests::magicTreeAction(int action) {
  F::run(*this, "magicTreeAction", Request::MAGIC_TREE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(action); });
}

void Requests::requestMonsterTemplate(int32_t templateId) {
  // One byte for the id, against a short in requestEffectData.
  F::run(*this, "requestMonsterTemplate", Request::MONSTER_TEMPLATE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(templateId); });
}

void Requests::requestEffectData(int effectId) {
  F::run(*this, "requestEffectData", Request::EFFECT_DATA, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(effectId); });
}

void Requests::createCharacter(std::string_view name, int32_t classIndex, int32_t headPart) {
  F::runSendingAfterCatch(*this, "createCharacter", GameDataRequest::NEW_CHARACTER,
                          [&](net::DataWriter& w) {
                            // The three fields carry no tags, so their order is what tells the
                            // class from the head.
                            w.writeUTF(name);
                            w.writeByte(classIndex);
                            w.writeByte(headPart);
                          });
}

void Requests::requestChangeMap() {
  F::runEmpty(*this, "requestChangeMap", Request::CHANGE_MAP, Fail::Log);
}

void Requests::sendMapLoaded() {
  F::runEmpty(*this, "sendMapLoaded", Request::MAP_LOADED, Fail::Log);
}

void Requests::returnTownAfterDeath() {
  F::runEmpty(*this, "returnTownAfterDeath", Request::RETURN_TOWN, Fail::Log);
}

void Requests::reviveInPlace() { F::runEmpty(*this, "reviveInPlace", Request::REVIVE, Fail::Log); }

void Requests::selectTransportMap(int32_t listIndex) {
  // Fail::Silent makes report() log nothing, so this line is the trace that a choice was made,
  // whether or not the sending works.
  DebugLog::logInfo("transport map " + std::to_string(listIndex) + " chosen");
  F::run(*this, "selectTransportMap", Request::MAP_TRANSPORT, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(listIndex); });
}

void Requests::transportNow() {
  // Logged up front for the same reason as in selectTransportMap; the request has no body.
  DebugLog::logInfo("spaceship travel requested");
  F::runEmpty(*this, "transportNow", Request::SPACESHIP_TRAVEL, Fail::Silent);
}

}  // namespace game
