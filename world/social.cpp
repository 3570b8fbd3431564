/*
 * Looks up and edits rows of the friend and clan member lists. Friend changes go through
 * friendRow, while the clan lists are optional and come into being with their first added member.
 */
#include "world/social.h"

#include "world/char.h"

namespace game {

// Rows without an entry or a character are passed over, so a row found here can be dereferenced by
// setFriendOnline without another check.
int Social::friendRow(int32_t charId) const {
  for (int i = 0; i < friends_.count(); ++i) {
    const std::shared_ptr<FriendEntry> entry = friends_.get(i);
    if (entry && entry->character && entry->character->charId == charId) return i;
  }
  return -1;
}

bool Social::removeFriend(int32_t charId) {
  const int row = friendRow(charId);
  if (row < 0) return false;
  friends_.removeAt(row);
  return true;
}

bool Social::setFriendOnline(int32_t charId, bool online) {
  const int row = friendRow(charId);
  if (row < 0) return false;
  friends_.get(row)->online = online;
  return true;
}

void Social::emptyClanMembers() {
  if (clanMembers_) clanMembers_->clear();
}

void Social::addClanMember(std::shared_ptr<ClanMember> member) {
  if (!clanMembers_) clanMembers_.emplace();
  clanMembers_->push_back(std::move(member));
}

void Social::addViewedClanMember(std::shared_ptr<ClanMember> member) {
  if (!viewedClanMembers_) viewedClanMembers_.emplace();
  viewedClanMembers_->push_back(std::move(member));
}

void Social::emptyViewedClanMembers() {
  if (viewedClanMembers_) viewedClanMembers_->clear();
}

void Social::removeClanMemberAt(int index) {
  if (clanMembers_ && index >= 0 && static_cast<std::size_t>(index) < clanMembers_->size())
    clanMembers_->erase(clanMembers_->begin() + index);
}

// The record is moved in only on a match, at the old one's position, so the list order holds.
// Empty rows are skipped.
bool Social::replaceClanMember(std::shared_ptr<ClanMember> member) {
  if (!clanMembers_ || !member) return false;
  for (std::shared_ptr<ClanMember>& old : *clanMembers_) {
    if (!old || old->id != member->id) continue;
    old = std::move(member);
    return true;
  }
  return false;
}

}  // namespace game
