// Answers to dialogs and inputs that the server opened, and the typed code characters.
#include <string>

#include "core/debug_log.h"
#include "core/utf8.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::sendCaptchaChar(char32_t ch) {
  // The mask keeps the low 16 bits for the log line: 0x41 stays 0x41, while 0x1F600 is logged as
  // 0xF600. The request below gets ch unmasked.
  DebugLog::logInfo("captcha character " + utf8::encode(ch & 0xFFFF));
  F::run(*this, "sendCaptchaChar", Request::CAPTCHA_CHAR, Fail::Silent,
         [&](net::DataWriter& w) { w.writeChar(ch); });
}

void Requests::sendInputTexts(std::span<const std::string> fields) {
  // Logs the number of fields but not their text. It runs before the request, so the line is there
  // even when sending fails, and report() adds nothing for Fail::Silent.
  DebugLog::logInfo("input dialog answered with " + std::to_string(fields.size()) + " fields");
  F::run(*this, "sendInputTexts", Request::INPUT_DIALOG, Fail::Silent, [&](net::DataWriter& w) {
    // The count comes first so that the reader knows how many strings follow; an empty span sends
    // a lone 0. It takes one byte, so callers must stay within what a byte can hold.
    w.writeByte(static_cast<int>(fields.size()));
    for (const std::string& field : fields) w.writeUTF(field);
  });
}

void Requests::requestIntrinsic(int value) {
  F::run(*this, "requestIntrinsic", Request::INTRINSIC, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::answerServerMenu(int value) {
  F::run(*this, "answerServerMenu", Request::SERVER_MENU_ANSWER, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(value); });
}

void Requests::answerServerInput(int value, std::string_view text) {
  F::run(*this, "answerServerInput", Request::SERVER_INPUT_ANSWER, Fail::Log,
         [&](net::DataWriter& w) {
           // The number precedes the text, and both are written even when the text is empty.
           w.writeShort(value);
           w.writeUTF(text);
         });
}

void Requests::answerServerDialogNumber(int32_t value) {
  F::run(*this, "answerServerDialogNumber", Request::SERVER_DIALOG_NUMBER, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::confirmServerDialog() {
  F::runEmpty(*this, "confirmServerDialog", Request::SERVER_DIALOG_CONFIRM, Fail::Log);
}

void Requests::answerMenuText53(std::string_view text) {
  F::run(*this, "answerMenuText53", Request::MENU_TEXT_53, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::answerMenuNumberAfterClosing(int32_t number) {
  // Writes the same body as answerMenuNumberBeforeClosing, so the command alone tells the two
  // apart; a mix-up of the constants would still compile.
  F::run(*this, "answerMenuNumberAfterClosing", Request::MENU_NUMBER_AFTER_CLOSING, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(number); });
}

void Requests::answerMenuNumberBeforeClosing(int32_t number) {
  F::run(*this, "answerMenuNumberBeforeClosing", Request::MENU_NUMBER_BEFORE_CLOSING, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(number); });
}

void Requests::answerMenuText17(std::string_view text) {
  F::run(*this, "answerMenuText17", Request::MENU_TEXT_17, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}
}  // namespace game
