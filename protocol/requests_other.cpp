// Requests the server understands but that no screen of the client sends. They complete the
// vocabulary, so a tool or a later screen can use them without touching the wire format.
#include <stdexcept>

#include "core/debug_log.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::sendCommandMinus44(int value) {
  F::run(*this, "sendCommandMinus44", Request::CMD_MINUS_44, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendTest1() {
  DebugLog::logInfo("test request sent");
  F::runEmpty(*this, "sendTest1", Request::CMD_1, Fail::Silent);
}

void Requests::sendCommandMinus53(int value) {
  F::run(*this, "sendCommandMinus53", Request::CMD_MINUS_53, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::sendCommand40(int32_t first, int32_t second, int32_t third) {
  F::run(*this, "sendCommand40", Request::CMD_40, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(first);
    w.writeByte(second);
    if (third >= 0) w.writeByte(third);
  });
}

void Requests::sendSub1(std::string_view text) {
  F::runSendingAfterCatch(*this, "sendSub1", GameDataRequest::SUB_1,
                          [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendSub12(int32_t value) {
  F::run(*this, "sendSub12", GameDataRequest::NOOP_12, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendSub9(int32_t value) {
  F::run(*this, "sendSub9", GameDataRequest::NOOP_9, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::sendCommand35(int32_t first, int32_t second) {
  F::run(*this, "sendCommand35", Request::CMD_35, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(first);
    w.writeByte(second);
  });
}

void Requests::sendCommand90(int32_t first, int32_t second) {
  F::run(*this, "sendCommand90", Request::CMD_90, Fail::Log, [&](net::DataWriter& w) {
    w.writeInt(first);
    w.writeByte(second);
  });
}

void Requests::sendPlayerSub17(int32_t first, int32_t second) {
  F::run(*this, "sendPlayerSub17", PlayerRequest::PLAYER_SUB_17, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeShort(first);
           w.writeByte(second);
         });
}

void Requests::sendPlayerSub22(int32_t value) {
  F::run(*this, "sendPlayerSub22", PlayerRequest::PLAYER_SUB_22, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendPlayerSub19() {
  F::runEmpty(*this, "sendPlayerSub19", PlayerRequest::ME_SORT_BOX, Fail::Log);
}

void Requests::sendPlayerSub21(int32_t value) {
  F::run(*this, "sendPlayerSub21", PlayerRequest::ME_GOLD_CHANGE, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendCommand39() { F::runEmpty(*this, "sendCommand39", Request::CMD_39, Fail::Log); }

void Requests::sendCharacterList18(std::span<const int32_t> charIds) {
  F::run(*this, "sendCharacterList18", Request::CMD_18, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int>(charIds.size()));
    for (int32_t id : charIds) w.writeInt(id);
  });
}

void Requests::sendCommand16(std::string_view text) {
  F::run(*this, "sendCommand16", Request::CMD_16, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendCommand24(int action, int32_t decorationId) {
  F::run(*this, "sendCommand24", Request::CMD_24, Fail::Silent, [&](net::DataWriter& w) {
    // Action 1 would carry a data block that the client has no source for.
    if (action == 1) throw std::invalid_argument("no data block for action 1");
    w.writeByte(decorationId != -1 ? -1 : 0);
  });
}

void Requests::sendCommand36(int32_t value) {
  F::run(*this, "sendCommand36", Request::CMD_36, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendCommand59(int32_t value) {
  F::run(*this, "sendCommand59", Request::CMD_59, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendCommand62(int32_t value) {
  F::run(*this, "sendCommand62", Request::CMD_62, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendCommand75(std::string_view text) {
  F::run(*this, "sendCommand75", Request::CMD_75, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendCommand79() { F::runEmpty(*this, "sendCommand79", Request::CMD_79, Fail::Log); }

void Requests::sendCommand91(std::string_view first, std::string_view second) {
  F::run(*this, "sendCommand91", Request::CMD_91, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(first);
    w.writeUTF(second);
  });
}

void Requests::requestNumberSpin() {
  F::runEmpty(*this, "requestNumberSpin", Request::NUMBER_SPIN, Fail::Silent);
}

void Requests::requestClearTask() {
  F::runEmpty(*this, "requestClearTask", GameDataRequest::CLEAR_TASK, Fail::Log);
}

void Requests::sendSub33(int32_t first, int32_t second, int32_t third) {
  F::run(*this, "sendSub33", GameDataRequest::SUB_33, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(first);
    w.writeByte(second);
    w.writeByte(third);
  });
}

void Requests::sendSub34(std::string_view text) {
  F::run(*this, "sendSub34", GameDataRequest::SUB_34, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendSub38(int32_t first, int32_t second) {
  F::run(*this, "sendSub38", GameDataRequest::SUB_38, Fail::Log, [&](net::DataWriter& w) {
    w.writeInt(first);
    w.writeInt(second);
  });
}

void Requests::sendSub40(int32_t first, int32_t second) {
  F::run(*this, "sendSub40", GameDataRequest::SUB_40, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(first);
    w.writeInt(second);
  });
}

void Requests::sendBlock60(std::string_view text, std::span<const int8_t> data) {
  F::run(*this, "sendBlock60", PlayerRequest::BLOCK_60, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(text);
    w.writeInt(static_cast<int32_t>(data.size()));
    w.write(data);
  });
}

void Requests::requestRms(std::string_view name) {
  DebugLog::logMarked("stored record requested: " + std::string(name));
  F::run(*this, "requestRms", PlayerRequest::REQUEST_RMS, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(name); });
}

}  // namespace game
