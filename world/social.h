#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/object_list.h"
#include "world/clan.h"

namespace game {

class Char;

// A row of the friend or the enemy list: the character (its id and name), the power text the
// server gave, and whether it is online.
struct FriendEntry {
  std::shared_ptr<Char> character;
  std::string text;
  bool online = false;
};

// A row of the ranking list.
struct RankEntry {
  int32_t playerId = 0;
  std::string name;
  int32_t rank = 0;
  std::string firstText;
  std::string secondText;
  // Head, body and leg part ids.
  std::array<int, 3> parts{-1, -1, -1};
  // A small image drawn for the row, or -1 for the head of parts[0].
  int32_t icon = -1;
};

// The people the server lists for the player: friends, enemies, the ranking page, the own
// clan's members and those of a clan the player looks at, and whether a clan message came
// that the player has not looked at.
// Lists are filled row by row, so that a message cut short keeps the rows read before the cut.
class Social {
 public:
  using People = ObjectList<std::shared_ptr<FriendEntry>>;
  using ClanMembers = std::vector<std::shared_ptr<ClanMember>>;

  const People& friends() const { return friends_; }
  void clearFriends() { friends_.clear(); }
  void addFriend(std::shared_ptr<FriendEntry> entry) { friends_.add(std::move(entry)); }
  // The row of the friend with the character id, -1 when not listed.
  int friendRow(int32_t charId) const;
  // False when no friend has the id.
  bool removeFriend(int32_t charId);
  bool setFriendOnline(int32_t charId, bool online);

  const People& enemies() const { return enemies_; }
  void clearEnemies() { enemies_.clear(); }
  void addEnemy(std::shared_ptr<FriendEntry> entry) { enemies_.add(std::move(entry)); }

  const ObjectList<std::shared_ptr<RankEntry>>& ranks() const { return ranks_; }
  void clearRanks() { ranks_.clear(); }
  void addRank(std::shared_ptr<RankEntry> entry) { ranks_.add(std::move(entry)); }

  // None until the clan's information first came; empty for a player without a clan.
  const std::optional<ClanMembers>& clanMembers() const { return clanMembers_; }
  void setClanMembers(std::optional<ClanMembers> members) { clanMembers_ = std::move(members); }
  // The clan's member list starts over empty.
  void startClanMembers() { clanMembers_.emplace(); }
  // Empties a list that came; none stays none.
  void emptyClanMembers();
  void addClanMember(std::shared_ptr<ClanMember> member);
  // An index outside the list removes nothing.
  void removeClanMemberAt(int index);
  // The listed member of the same id takes the new record in its place; false when none has
  // it.
  bool replaceClanMember(std::shared_ptr<ClanMember> member);

  // The members of another clan the player looks at; none while the player looks at the
  // own clan's.
  const std::optional<ClanMembers>& viewedClanMembers() const { return viewedClanMembers_; }
  void setViewedClanMembers(std::optional<ClanMembers> members) {
    viewedClanMembers_ = std::move(members);
  }
  // The viewed clan's list starts over empty.
  void startViewedClanMembers() { viewedClanMembers_.emplace(); }
  void addViewedClanMember(std::shared_ptr<ClanMember> member);
  // Empties a list that came; none stays none.
  void emptyViewedClanMembers();

  bool clanNews() const { return clanNews_; }
  void setClanNews(bool news) { clanNews_ = news; }

 private:
  People friends_;
  People enemies_;
  ObjectList<std::shared_ptr<RankEntry>> ranks_;
  std::optional<ClanMembers> clanMembers_;
  std::optional<ClanMembers> viewedClanMembers_;
  bool clanNews_ = false;
};

}  // namespace game
