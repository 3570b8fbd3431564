// Answers to dialogs and inputs that the server opened, and the typed code characters.
#include <string>

#include "core/debug_log.h"
#include "core/utf8.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::sendCaptchaChar(char32_t ch) {
  DebugLog::logInfo("captcha character " + utf8::encode(ch & 0xFFFF));
  F::run(*this, "sendCaptchaChar", Request::CAPTCHA_CHAR, Fail::Silent,
         [&](net::DataWriter& w) { w.writeChar(ch); });
}

void Requests::sendInputTexts(std::span<const std::string> fields) {
  DebugLog::logInfo("input dialog answered with " + std::to_string(fields.size()) + " fields");
  F::run(*this, "sendInputTexts", Request::INPUT_DIALOG, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int>(fields.size()));
    for (const std::string& field : fields) w.writeUTF(field);
  });
}

void Requests::requestIntrinsic(int value) {
  F::run(*this, "requestIntrinsic", Request::INTRINSIC, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::sendDialogShort27(int value) {
  F::run(*this, "sendDialogShort27", Request::DIALOG_SHORT_27, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::sendDialogText88(int value, std::string_view text) {
  F::run(*this, "sendDialogText88", Request::DIALOG_TEXT_88, Fail::Log, [&](net::DataWriter& w) {
    w.writeShort(value);
    w.writeUTF(text);
  });
}

void Requests::sendDialogNumber37(int32_t value) {
  F::run(*this, "sendDialogNumber37", Request::DIALOG_NUMBER_37, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::sendDialogCommand50() {
  F::runEmpty(*this, "sendDialogCommand50", Request::DIALOG_COMMAND_50, Fail::Log);
}

void Requests::sendDialogText53(std::string_view text) {
  F::run(*this, "sendDialogText53", Request::DIALOG_TEXT_53, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::sendDialogNumber76(int32_t number) {
  F::run(*this, "sendDialogNumber76", Request::DIALOG_NUMBER_76, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(number); });
}

void Requests::sendDialogNumber77(int32_t number) {
  F::run(*this, "sendDialogNumber77", Request::DIALOG_NUMBER_77, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(number); });
}

void Requests::sendDialogText17(std::string_view text) {
  F::run(*this, "sendDialogText17", Request::DIALOG_TEXT_17, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}
}  // namespace game
