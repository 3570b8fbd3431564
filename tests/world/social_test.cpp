/*
 * Checks the friend list and the clan member list that a Social object keeps. Small builders make
 * the records, and two helpers flatten each list to its names, so that order and content are
 * compared together. Friends are looked up through the character they hold, clan members by their
 * own id or by index. The clan list may also be absent, which is a different answer from an empty
 * one.
 */
#include "world/social.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/char.h"

namespace worldtest {
namespace {

using game::ClanMember;
using game::FriendEntry;
using game::Social;

std::shared_ptr<FriendEntry> friendOf(int32_t id, const std::string& name) {
  auto e = std::make_shared<FriendEntry>();
  e->character = std::make_shared<game::Char>();
  e->character->charId = id;
  e->character->name = name;
  return e;
}

std::shared_ptr<ClanMember> member(int32_t id, const std::string& name) {
  auto m = std::make_shared<ClanMember>();
  m->id = id;
  m->name = name;
  return m;
}

// A row without a character becomes an empty name, so it still counts in the comparison.
std::vector<std::string> friendNames(const Social& s) {
  std::vector<std::string> names;
  for (const auto& e : s.friends()) names.push_back(e->character ? e->character->name : "");
  return names;
}

// Needs an existing member list: the pointer is dereferenced unchecked.
std::vector<std::string> memberNames(const Social& s) {
  std::vector<std::string> names;
  for (const auto& m : *s.clanMembers()) names.push_back(m->name);
  return names;
}

class SocialTest : public WorldTest {};

// Friends are found by their character's id; an id the list does not have changes nothing.
TEST_F(SocialTest, FriendsAreChangedByTheirCharactersId) {
  Social s;
  s.addFriend(friendOf(7, "Hà Vy"));
  s.addFriend(friendOf(9, "Bảo Sơn"));
  s.addFriend(std::make_shared<FriendEntry>());  // a row without its character
  EXPECT_EQ(s.friendRow(9), 1);
  // This search passes the row that has no character and must not trip over it.
  EXPECT_EQ(s.friendRow(3), -1);
  EXPECT_TRUE(s.setFriendOnline(9, true));
  EXPECT_TRUE(s.friends().get(1)->online);
  EXPECT_FALSE(s.setFriendOnline(3, true));
  EXPECT_FALSE(s.removeFriend(3));
  EXPECT_TRUE(s.removeFriend(7));
  EXPECT_EQ(friendNames(s), (std::vector<std::string>{"Bảo Sơn", ""}));
}

// A member's new record takes its place in the list; removing keeps the others' order, and
// an index outside the list removes nothing.
TEST_F(SocialTest, ClanMembersKeepTheirOrder) {
  Social s;
  // No list exists until the first member is added, so there is nothing to replace in either.
  EXPECT_FALSE(s.clanMembers());
  EXPECT_FALSE(s.replaceClanMember(member(1, "Lam")));
  s.emptyClanMembers();
  EXPECT_FALSE(s.clanMembers()) << "emptying no list makes none";
  s.addClanMember(member(1, "Lam"));
  s.addClanMember(member(2, "Hoa"));
  s.addClanMember(member(3, "Tùng"));
  EXPECT_TRUE(s.replaceClanMember(member(2, "Hoa Mới")));
  EXPECT_FALSE(s.replaceClanMember(member(8, "Khác")));
  EXPECT_EQ(memberNames(s), (std::vector<std::string>{"Lam", "Hoa Mới", "Tùng"}));
  // With three members, 3 is one past the end; just the call with 0 removes somebody.
  s.removeClanMemberAt(3);
  s.removeClanMemberAt(-1);
  s.removeClanMemberAt(0);
  EXPECT_EQ(memberNames(s), (std::vector<std::string>{"Hoa Mới", "Tùng"}));
  s.emptyClanMembers();
  ASSERT_TRUE(s.clanMembers());
  EXPECT_TRUE(s.clanMembers()->empty());
}

}  // namespace
}  // namespace worldtest
