// Clans: search, members, joining, icons, chat, beans and roles.
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::clanIconAction(int action, int iconId, std::string_view text) {
  F::run(*this, "clanIconAction", Request::CLAN_ICON_ACTION, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(action);
    // Actions 2 and 4 carry the icon id and the text; another action ends after its own byte.
    // Action 3 with iconId 7 writes 3 alone, and the 7 is dropped without a word. The receiver has
    // to read on by the action, as no length is written here.
    if (action == 2 || action == 4) {
      w.writeByte(iconId);
      w.writeUTF(text);
    }
  });
}

void Requests::searchClan(std::string_view name) {
  // The lambda borrows name by reference, so the body has to be written before searchClan returns;
  // a deferred call would read a dead parameter.
  F::run(*this, "searchClan", Request::CLAN_SEARCH, Fail::Log,
         [&](net::DataWriter& w) { w.writeUTF(name); });
}

void Requests::answerClanJoin(int32_t messageId, int answer) {
  F::run(*this, "answerClanJoin", Request::CLAN_JOIN_ANSWER, Fail::Log, [&](net::DataWriter& w) {
    w.writeInt(messageId);
    w.writeByte(answer);
  });
}

void Requests::requestClanMembers(int32_t clanId) {
  F::run(*this, "requestClanMembers", Request::CLAN_MEMBERS, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(clanId); });
}

void Requests::sendClanMessage(int32_t kind, std::string_view text, int32_t clanId) {
  F::run(*this, "sendClanMessage", Request::CLAN_MESSAGE, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(kind);
    // The kind picks the field that follows: 0 the text, 2 the clan id. Kind 1 sends its byte
    // alone, and an argument that the kind does not use is ignored.
    if (kind == 0) {
      w.writeUTF(text);
    } else if (kind == 2) {
      w.writeInt(clanId);
    }
  });
}

void Requests::giveClanBeans(int32_t messageId) {
  F::run(*this, "giveClanBeans", Request::CLAN_GIVE_BEANS, Fail::Log,
         [&](net::DataWriter& w) { w.writeInt(messageId); });
}

void Requests::leaveClan() { F::runEmpty(*this, "leaveClan", Request::CLAN_LEAVE, Fail::Log); }

void Requests::setMemberRole(int32_t memberId, int roleAction) {
  F::run(*this, "setMemberRole", Request::CLAN_ROLE, Fail::Log, [&](net::DataWriter& w) {
    w.writeInt(memberId);
    w.writeByte(roleAction);
  });
}

void Requests::clanInvite(int action, int32_t charId, int32_t firstValue, int32_t secondValue) {
  F::run(*this, "clanInvite", Request::CLAN_INVITE, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(action);
    // Actions 1 and 2 need both values in this order and ignore charId; action 0 needs charId and
    // ignores the values. Action 3 writes nothing but its byte.
    if (action == 1 || action == 2) {
      w.writeInt(firstValue);
      w.writeInt(secondValue);
    } else if (action == 0) {
      w.writeInt(charId);
    }
  });
}

void Requests::requestClanIcon(int iconId) {
  F::run(*this, "requestClanIcon", Request::CLAN_ICON, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(iconId); });
}

}  // namespace game
