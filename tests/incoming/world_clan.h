#pragma once

// The clan and friend messages of the world scenario, and their builders: the player belongs
// to a small clan of the meadow whose information (three members, two messages) comes with
// the player's arrival; the friend list is answered to the panel's request, and the add-friend
// request with the list that holds the new friend. The people are invented.
#include <cstdint>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

struct WorldClanMember {
  int32_t id = 0;
  std::string name;
  int role = 2;
  int head = 6;
  std::string power = "1.200";
  int32_t beansGiven = 3;
  int32_t beansReceived = 1;
  int32_t clanCapsules = 40;
  int32_t ownCapsules = 12;
  int32_t joined = 1'700'000'000;
  // The face's small image; -1 for none.
  int avatar = -1;
};

// One clan message: a chat line (kind 0) or a bean request (kind 1) or a join request (kind 2).
struct WorldClanMessage {
  int kind = 0;
  int32_t id = 0;
  int32_t senderId = 0;
  std::string senderName;
  int role = 2;
  int32_t time = 100;
  std::string text;
  int highlight = 0;
  int received = 0;
  int wanted = 0;
  int marker = 0;
};

struct WorldClan {
  int32_t id = 31;
  std::string name = "Gió Đồng";
  std::string slogan = "Cùng nhau ra đồng";
  int emblem = 4;
  std::string power = "9.600";
  std::string leader = "Mai Lộc";
  int maxMembers = 20;
  int playerRole = 2;
  int32_t capsules = 150;
  int level = 2;
  std::vector<WorldClanMember> members;
  std::vector<WorldClanMessage> messages;
};

struct WorldFriend {
  int32_t id = 0;
  std::string name;
  bool online = false;
  std::string power = "800";
  int head = 6;
  int attachment = 0;
};

// A person of a clan or friend list: the id, then the head part, the avatar (-1 none), and the
// body and leg parts (the scenario's clothes).
inline void writePerson(net::DataWriter& w, int32_t id, int head, int avatar = -1) {
  w.writeInt(id);
  w.writeShort(head);
  w.writeShort(avatar);
  w.writeShort(57);
  w.writeShort(58);
}

inline void writeClanMember(net::DataWriter& w, const WorldClanMember& m, bool full) {
  writePerson(w, m.id, m.head, m.avatar);
  w.writeUTF(m.name);
  w.writeByte(m.role);
  w.writeUTF(m.power);
  w.writeInt(m.beansGiven);
  w.writeInt(m.beansReceived);
  w.writeInt(m.clanCapsules);
  if (full) w.writeInt(m.ownCapsules);
  w.writeInt(m.joined);
}

inline void writeClanMessage(net::DataWriter& w, const WorldClanMessage& m) {
  w.writeByte(m.kind);
  w.writeInt(m.id);
  w.writeInt(m.senderId);
  w.writeUTF(m.senderName);
  w.writeByte(m.role);
  w.writeInt(m.time);
  if (m.kind == 0) {
    w.writeUTF(m.text);
    w.writeByte(m.highlight);
  } else if (m.kind == 1) {
    w.writeByte(m.received);
    w.writeByte(m.wanted);
    w.writeByte(m.marker);
  }
}

// -53: the player's clan; memberCount, when given, is the count the message claims, and a
// message cut after the members has no message list.
inline net::Message clanInfo(const WorldClan& c, int memberCount = -1,
                             bool cutAfterMembers = false) {
  return messageOf(-53, [&](net::DataWriter& w) {
    w.writeInt(c.id);
    w.writeUTF(c.name);
    w.writeUTF(c.slogan);
    w.writeByte(c.emblem);
    w.writeUTF(c.power);
    w.writeUTF(c.leader);
    w.writeByte(memberCount >= 0 ? memberCount : static_cast<int>(c.members.size()));
    w.writeByte(c.maxMembers);
    w.writeByte(c.playerRole);
    w.writeInt(c.capsules);
    w.writeByte(c.level);
    for (const WorldClanMember& m : c.members) writeClanMember(w, m, true);
    if (cutAfterMembers) return;
    w.writeByte(static_cast<int>(c.messages.size()));
    for (const WorldClanMessage& m : c.messages) writeClanMessage(w, m);
  });
}

inline net::Message noClan() {
  return messageOf(-53, [](net::DataWriter& w) { w.writeInt(-1); });
}

inline net::Message clanMessage(const WorldClanMessage& m) {
  return messageOf(-51, [&](net::DataWriter& w) { writeClanMessage(w, m); });
}

inline void writeFriend(net::DataWriter& w, const WorldFriend& f) {
  writePerson(w, f.id, f.head);
  w.writeByte(f.attachment);
  w.writeUTF(f.name);
  w.writeBoolean(f.online);
  w.writeUTF(f.power);
}

// -80 kind 0: the whole friend list.
inline net::Message friendList(const std::vector<WorldFriend>& friends) {
  return messageOf(-80, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(friends.size()));
    for (const WorldFriend& f : friends) writeFriend(w, f);
  });
}

// The scenario's clan: the player and two invented members, a chat line and a bean request.
inline WorldClan meadowClan() {
  const WorldCharacter hero;
  WorldClan c;
  c.members = {{6301, "Mai Lộc", 0, 6, "5.400"},
               {6302, "Tùng Khê", 1, 6, "3.000"},
               {hero.id, hero.name, 2, hero.head, "2.400"}};
  WorldClanMessage chat;
  chat.id = 71;
  chat.senderId = 6301;
  chat.senderName = "Mai Lộc";
  chat.role = 0;
  chat.text = "Chiều nay cả bang đi hái đậu nhé";
  WorldClanMessage beans;
  beans.kind = 1;
  beans.id = 72;
  beans.senderId = 6302;
  beans.senderName = "Tùng Khê";
  beans.role = 1;
  beans.received = 2;
  beans.wanted = 5;
  c.messages = {chat, beans};
  return c;
}

inline std::vector<WorldFriend> meadowFriends() {
  return {{6401, "Hà Vy", true, "1.100"}, {6402, "Bảo Sơn", false, "650"}};
}

// The friend the player adds: the visitor of meadowLife.
constexpr int32_t kWorldVisitorId = 6207;
inline WorldFriend meadowNewFriend() { return {kWorldVisitorId, "Mộc Lan", true, "900", 11}; }

// The clan comes with the arrival (after the frames the world scenario sends for the choice
// of a character); the friend list answers the friend-list request (-80 kind 0), and an added
// friend (-80 kind 1) the list with it.
inline void addClanAndFriends(std::vector<ScriptedReply>& replies) {
  for (ScriptedReply& reply : replies) {
    if (reply.command == -38 && reply.subCommand == 0)
      reply.frames.push_back(asFrame(clanInfo(meadowClan())));
  }
  replies.push_back({-80, 0, {asFrame(friendList(meadowFriends()))}});
  std::vector<WorldFriend> more = meadowFriends();
  more.push_back(meadowNewFriend());
  replies.push_back({-80, 1, {asFrame(friendList(more))}});
}

}  // namespace incomingtest
