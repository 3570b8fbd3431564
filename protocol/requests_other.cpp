// Requests the server understands but that no screen of the client sends. They complete the
// vocabulary, so a tool or a later screen can use them without touching the wire format.
#include <stdexcept>

#include "core/debug_log.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::sendSingleByte(int value) {
  F::run(*this, "sendSingleByte", Request::SINGLE_BYTE, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendGuiTest() {
  // Written before the request is attempted, so the line does not prove that anything went out.
  DebugLog::logInfo("test request sent");
  F::runEmpty(*this, "sendGuiTest", Request::GUI_TEST, Fail::Silent);
}

void Requests::sendShortValue(int value) {
  F::run(*this, "sendShortValue", Request::SHORT_VALUE, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::sendTwoOrThreeBytes(int32_t first, int32_t second, int32_t third) {
  F::run(*this, "sendTwoOrThreeBytes", Request::TWO_OR_THREE_BYTES, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeByte(first);
           w.writeByte(second);
           // A negative third is left out, while 0 counts as a value: 1, 2, -1 writes two bytes
           // and 1, 2, 0 writes three.
           if (third >= 0) w.writeByte(third);
         });
}

void Requests::sendGameDataText1(std::string_view text) {
  // Like createCharacter, this goes through runSendingAfterCatch, which is given no failure mode.
  F::runSendingAfterCatch(*this, "sendGameDataText1", GameDataRequest::TEXT_1,
                          [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendNoopByte(int32_t value) {
  F::run(*this, "sendNoopByte", GameDataRequest::NOOP_BYTE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendNoopShort(int32_t value) {
  // Differs from sendNoopByte in command and width: the value goes as a short, so 300 fits here
  // but not in a byte.
  F::run(*this, "sendNoopShort", GameDataRequest::NOOP_SHORT, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::sendBytePair(int32_t first, int32_t second) {
  F::run(*this, "sendBytePair", Request::BYTE_PAIR, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(first);
    w.writeByte(second);
  });
}

void Requests::sendIntAndByte(int32_t first, int32_t second) {
  // Int first, then byte; sendGameDataByteAndInt uses the reverse order, so the two writers are
  // not interchangeable.
  F::run(*this, "sendIntAndByte", Request::INT_AND_BYTE, Fail::Log, [&](net::DataWriter& w) {
    w.writeInt(first);
    w.writeByte(second);
  });
}

void Requests::sendPlayerShortAndByte(int32_t first, int32_t second) {
  F::run(*this, "sendPlayerShortAndByte", PlayerRequest::SHORT_AND_BYTE, Fail::Log,
         [&](net::DataWriter& w) {
           // The ranges follow the widths: first has to fit a short and second a byte, though both
           // arrive as int32_t.
           w.writeShort(first);
           w.writeByte(second);
         });
}

void Requests::sendPlayerByte(int32_t value) {
  F::run(*this, "sendPlayerByte", PlayerRequest::PLAYER_BYTE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::requestSortBox() {
  F::runEmpty(*this, "requestSortBox", PlayerRequest::ME_SORT_BOX, Fail::Log);
}

void Requests::sendGoldChange(int32_t value) {
  // Written as an int, so the whole int32_t range, negative values included, survives.
  F::run(*this, "sendGoldChange", PlayerRequest::ME_GOLD_CHANGE, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendSignal39() { F::runEmpty(*this, "sendSignal39", Request::SIGNAL_39, Fail::Log); }

void Requests::sendCharacterIds(std::span<const int32_t> charIds) {
  // Shares Request::TELEPORT with teleportToCharacter but not its body. One id, 77, writes 1, 77
  // here and 77 alone there, so neither can stand in for the other.
  F::run(*this, "sendCharacterIds", Request::TELEPORT, Fail::Log, [&](net::DataWriter& w) {
    // Tells the reader how many ints follow; an empty span sends a lone 0. The number of ids must
    // fit a byte.
    w.writeByte(static_cast<int>(charIds.size()));
    for (int32_t id : charIds) w.writeInt(id);
  });
}

void Requests::sendText16(std::string_view text) {
  F::run(*this, "sendText16", Request::TEXT_16, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendDecorationFlag(int action, int32_t decorationId) {
  F::run(*this, "sendDecorationFlag", Request::DECORATION_FLAG, Fail::Silent,
         [&](net::DataWriter& w) {
           // Action 1 would carry a data block that the client has no source for.
           if (action == 1) throw std::invalid_argument("no data block for action 1");
           // Writes a flag, not the id or the action: an id of 42 gives -1 and an id of -1 gives
           // 0. As a byte, -1 is 0xFF.
           w.writeByte(decorationId != -1 ? -1 : 0);
         });
}

void Requests::sendInt36(int32_t value) {
  // sendInt59 and sendInt62 write this same body, so the command alone separates the three.
  F::run(*this, "sendInt36", Request::INT_36, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendInt59(int32_t value) {
  F::run(*this, "sendInt59", Request::INT_59, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendInt62(int32_t value) {
  F::run(*this, "sendInt62", Request::INT_62, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendText75(std::string_view text) {
  F::run(*this, "sendText75", Request::TEXT_75, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendSignal79() { F::runEmpty(*this, "sendSignal79", Request::SIGNAL_79, Fail::Log); }

void Requests::sendTextPair(std::string_view first, std::string_view second) {
  F::run(*this, "sendTextPair", Request::TEXT_PAIR, Fail::Log, [&](net::DataWriter& w) {
    // Both strings are written, even if empty, so the second is found by reading past the first.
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

void Requests::sendGameDataThreeBytes(int32_t first, int32_t second, int32_t third) {
  F::run(*this, "sendGameDataThreeBytes", GameDataRequest::THREE_BYTES, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeByte(first);
           w.writeByte(second);
           // third goes out whatever its value, unlike in sendTwoOrThreeBytes: a -1 here is
           // written as a byte.
           w.writeByte(third);
         });
}

void Requests::sendGameDataText34(std::string_view text) {
  F::run(*this, "sendGameDataText34", GameDataRequest::TEXT_34, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendGameDataIntPair(int32_t first, int32_t second) {
  F::run(*this, "sendGameDataIntPair", GameDataRequest::INT_PAIR, Fail::Log,
         [&](net::DataWriter& w) {
           // Two ints without tags: swapped arguments would give a body of the same shape with
           // another meaning.
           w.writeInt(first);
           w.writeInt(second);
         });
}

void Requests::sendGameDataByteAndInt(int32_t first, int32_t second) {
  F::run(*this, "sendGameDataByteAndInt", GameDataRequest::BYTE_AND_INT, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeByte(first);
           w.writeInt(second);
         });
}

void Requests::sendNamedBlock(std::string_view text, std::span<const int8_t> data) {
  F::run(*this, "sendNamedBlock", PlayerRequest::NAMED_BLOCK, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(text);
    // The length goes before the data so that the reader knows where the block ends, and as an int
    // rather than the short of answerServerData. An empty block sends 0 and no bytes.
    w.writeInt(static_cast<int32_t>(data.size()));
    w.write(data);
  });
}

void Requests::requestRms(std::string_view name) {
  // Logs the name ahead of the request. The view is copied into a string for the concatenation,
  // while the request body is written from the view itself.
  DebugLog::logMarked("stored record requested: " + std::string(name));
  F::run(*this, "requestRms", PlayerRequest::REQUEST_RMS, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(name); });
}

}  // namespace game
