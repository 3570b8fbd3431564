// Login, registration, client information, pings and the account requests.
#include <string>

#include "core/debug_log.h"
#include "engine/clock.h"
#include "engine/resources.h"
#include "protocol/protocol_keys.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;
using Route = Requests::Route;

void Requests::login(std::string_view account, std::string_view password, std::string_view version,
                     int kind) {
  const bool withKey = !isSecondTab();
  F::run(*this, "login", AccountRequest::LOGIN, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(account);
    w.writeUTF(password);
    w.writeUTF(version);
    w.writeByte(kind);
    // Tab 2's message simply ends after the kind byte. The temporary shared pointer lives until
    // the end of this statement, so the key stays valid while it is written even if
    // setProtocolKeys replaces the set meanwhile.
    if (withKey) w.writeUTF(protocol::protocolKeys()->clientKey);
  });
}

void Requests::registerAccount(std::string_view account, std::string_view password,
                               std::string_view guestAccount, std::string_view /*guestPassword*/,
                               std::string_view /*version*/) {
  // Guest accounts all share the protocol's guest password, whatever the caller holds.
  F::run(*this, "registerAccount", AccountRequest::REGISTER, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(account);
    w.writeUTF(password);
    // The guest account and its password go out as a pair or not at all, so the message holds
    // either two texts or four.
    if (!guestAccount.empty()) {
      w.writeUTF(guestAccount);
      w.writeUTF(protocol::protocolKeys()->guestPassword);
    }
  });
}

void Requests::sendRegisterForm(std::string_view first, std::string_view second) {
  F::run(*this, "sendRegisterForm", Request::REGISTER_FORM, Fail::Silent, [&](net::DataWriter& w) {
    w.writeUTF(first);
    w.writeUTF(second);
  });
}

// No field count is written, so the span must hold exactly the fields the server reads, in their
// order.
void Requests::sendRegisterForm(std::span<const std::string> fields) {
  F::run(*this, "sendRegisterForm", Request::REGISTER_FORM, Fail::Silent, [&](net::DataWriter& w) {
    for (const std::string& field : fields) w.writeUTF(field);
  });
}

namespace {

// The packaged data the server expects after the platform text; forwarded as it is.
constexpr std::string_view kInfoResource = "res/info";
// Its length goes out as 16 bits: a larger file could not be described, so it is left out.
constexpr std::size_t kInfoResourceLimit = 0xFFFF;

// The fields both client-information requests share, up to the platform text.
void writeClientHead(net::DataWriter& w, const ClientInfo& info) {
  // The fields carry no tags: their order and widths are the format, and the third one is a
  // constant false whatever info holds.
  w.writeByte(info.clientType);
  w.writeByte(info.zoomLevel);
  w.writeBoolean(false);
  w.writeInt(info.screenWidth);
  w.writeInt(info.screenHeight);
  w.writeBoolean(info.hasFullKeyboard);
  w.writeBoolean(info.touchScreen);
}

void writeInfoResource(net::DataWriter& w, const ClientInfo& info) {
  const std::optional<engine::resources::Bytes> data =
      engine::resources::read(kInfoResource, kInfoResourceLimit);
  // Without the resource not even a zero length is written; the message then ends with the
  // platform text.
  if (!data) return;
  // The length uses the full unsigned 16-bit range: 40000 bytes go out as 0x9C40, which a signed
  // reader would see as negative.
  w.writeShort(static_cast<int>(data->size()));
  w.write(std::span<const uint8_t>(*data));
  DebugLog::logError("client info resource of " + std::to_string(data->size()) +
                     " bytes sent, version " + info.clientVersion);
}

}  // namespace

void Requests::sendClientInfo(const ClientInfo& info) {
  const bool withKey = !isSecondTab();
  F::run(*this, "sendClientInfo", AccountRequest::CLIENT_INFO, Fail::Log, [&](net::DataWriter& w) {
    writeClientHead(w, info);
    // With the default values this gives "Pc platform xxx|4.9.1"; outside tab 2 another "|" and
    // the key follow in the same text, not as a field of their own.
    std::string text = info.platformText + "|" + info.clientVersion;
    if (withKey) text += "|" + protocol::protocolKeys()->clientInfoKey;
    w.writeUTF(text);
    writeInfoResource(w, info);
  });
}

// Carries no key on either tab. Route::Second has no fallback to the main session, unlike
// sendSecondClientText, because this message introduces the second session itself.
void Requests::sendSecondClientInfo(const ClientInfo& info) {
  F::run(*this, "sendSecondClientInfo", AccountRequest::CLIENT_INFO, Fail::Silent, Route::Second,
         [&](net::DataWriter& w) {
           writeClientHead(w, info);
           DebugLog::logInfo("zoom level " + std::to_string(info.zoomLevel) + " sent");
           w.writeUTF(info.platformText + "|" + info.clientVersion);
           writeInfoResource(w, info);
         });
}

// No value means no message, but a text that is present and empty is still sent.
void Requests::sendClientText(const std::optional<std::string>& clientText) {
  if (!clientText) return;
  F::run(*this, "sendClientText", Request::CLIENT_TEXT, Fail::Silent,
         [&](net::DataWriter& w) { w.writeUTF(*clientText); });
}

// Same message as sendClientText, but over the second session when that is usable, else over the
// main one.
void Requests::sendSecondClientText(const std::optional<std::string>& clientText) {
  if (!clientText) return;
  F::run(*this, "sendSecondClientText", Request::CLIENT_TEXT, Fail::Silent, Route::SecondWhenUsable,
         [&](net::DataWriter& w) { w.writeUTF(*clientText); });
}

// The time is taken once the send attempt has returned. F::runEmpty contains a failure and returns
// nothing, so the time is also updated when no echo went out.
void Requests::echoFirstPing() {
  F::runEmpty(*this, "echoFirstPing", Request::PING_ECHO_1, Fail::Silent);
  pingSentAt1_.store(engine::wallClockMillis());
}

void Requests::echoSecondPing() {
  F::runEmpty(*this, "echoSecondPing", Request::PING_ECHO_2, Fail::Silent);
  pingSentAt2_.store(engine::wallClockMillis());
}

void Requests::requestGuestAccount(std::string_view text) {
  F::run(*this, "requestGuestAccount", Request::GUEST_ACCOUNT, Fail::Silent,
         [&](net::DataWriter& w) {
           w.writeUTF(text);
           w.writeByte(1);
         });
}

// Card numbers, passwords and codes are secrets: none of them reaches the log.
void Requests::topUpCard(std::string_view serial, std::string_view code) {
  // The GameDataRequest value becomes the sub-command of the head: the message is the GAME_DATA
  // command, the prefix if one is set, the sub-command byte, then the two texts.
  F::run(*this, "topUpCard", GameDataRequest::OPEN_CARD_TOPUP, Fail::Log, [&](net::DataWriter& w) {
    w.writeUTF(serial);
    w.writeUTF(code);
  });
}

// The wire order is the reverse of the parameters: the number first, then the name.
void Requests::renameCharacter(std::string_view newName, int32_t value) {
  F::run(*this, "renameCharacter", GameDataRequest::RENAME_REQUIRED, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeInt(value);
           w.writeUTF(newName);
         });
}

// This and the next two requests have the same layout, one int, and differ only in their
// sub-command. As a number the value has no leading zeros: a password typed as 000123 goes out as
// 123.
void Requests::sendProtectionPassword(int32_t password) {
  F::run(*this, "sendProtectionPassword", GameDataRequest::PROTECTION_PASSWORD, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(password); });
}

void Requests::sendProtectionCode(int32_t code) {
  F::run(*this, "sendProtectionCode", GameDataRequest::PROTECTION_CODE, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(code); });
}

void Requests::cancelProtection(int32_t password) {
  F::run(*this, "cancelProtection", GameDataRequest::PROTECTION_CANCEL, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(password); });
}

// The log line is written before the attempt and leaves the code out. With Fail::Silent a failed
// send adds nothing to the log, so the line does not prove that the request went out.
void Requests::setLockInventory(int32_t code) {
  DebugLog::logInfo("inventory lock set");
  F::run(*this, "setLockInventory", Request::LOCK_INVENTORY, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(code); });
}

// Sends at once and carries nothing that confirms the choice, so any question to the player has to
// come before this call.
void Requests::requestDeleteAccount() {
  F::runEmpty(*this, "requestDeleteAccount", Request::DELETE_ACCOUNT, Fail::Silent);
}

}  // namespace game
