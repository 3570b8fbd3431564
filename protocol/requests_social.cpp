// Chat, friends and enemies, invitations, flags, challenges, other players' views, the card
// collection and server-offered lists.
#include <string>

#include "core/debug_log.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

// The callback holds its parameters by reference, so it can be used only until this method
// returns. The same goes for the other requests below.
void Requests::chat(std::string_view text) {
  F::run(*this, "chat", Request::CHAT, Fail::Log, [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::chatPlayer(std::string_view text, int32_t charId) {
  // The view is copied into a string first, because operator+ does not join a string literal and a
  // string_view.
  DebugLog::logInfo("chat to a player: " + std::string(text));
  F::run(*this, "chatPlayer", Request::CHAT_PLAYER, Fail::Log, [&](net::DataWriter& w) {
    // The id goes before the text; the order of the writes is the order of the payload's fields.
    w.writeInt(charId);
    w.writeUTF(text);
  });
}

void Requests::chatWorld(std::string_view text) {
  F::run(*this, "chatWorld", Request::CHAT_WORLD, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(text); });
}

void Requests::addEnemy(int action, int32_t charId) {
  DebugLog::logInfo("enemy action " + std::to_string(action));
  F::run(*this, "addEnemy", Request::ENEMY, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    // The id follows only for actions 1 and 2. With any other action the payload ends after its
    // first byte and charId is ignored: addEnemy(0, 77) writes just the 0.
    if (action == 1 || action == 2) w.writeInt(charId);
  });
}

void Requests::playerInvite(int action, int kind, int32_t charId) {
  F::run(*this, "playerInvite", Request::PLAYER_INVITE, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(action);
    w.writeByte(kind);
    w.writeInt(charId);
  });
}

void Requests::requestFlagImage(int action, int value) {
  F::run(*this, "requestFlagImage", Request::CHAR_FLAG, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    // Logged from inside the callback, so the line appears when the payload is being written. It
    // shows value even for action 0, which does not send it.
    DebugLog::logInfo("flag image action " + std::to_string(action) + ", value " +
                      std::to_string(value));
    if (action != 0) w.writeByte(value);
  });
}

void Requests::sendChallenge(int32_t value) {
  DebugLog::logInfo("challenge sent");
  F::run(*this, "sendChallenge", Request::CHALLENGE, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(value); });
}

void Requests::requestPlayerView(int32_t charId) {
  F::run(*this, "requestPlayerView", PlayerRequest::PLAYER_VIEW, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(charId); });
}

void Requests::playerViewAction(int32_t charId, int value) {
  F::run(*this, "playerViewAction", PlayerRequest::PLAYER_VIEW_ACTION, Fail::Silent,
         [&](net::DataWriter& w) {
           w.writeInt(charId);
           w.writeShort(value);
         });
}

void Requests::requestCardCollection(int32_t action, int32_t cardId) {
  F::run(*this, "requestCardCollection", Request::CARD_COLLECTION, Fail::Silent,
         [&](net::DataWriter& w) {
           w.writeByte(action);
           // A cardId of -1 stands for no card, and the payload is then the action byte alone. Any
           // other id, 0 included, follows as a short.
           if (cardId != -1) w.writeShort(cardId);
         });
}

void Requests::sendListChoice(std::string_view listKey, int index) {
  F::run(*this, "sendListChoice", Request::LIST_CHOICE, Fail::Silent, [&](net::DataWriter& w) {
    w.writeUTF(listKey);
    w.writeByte(index);
  });
}

}  // namespace game
