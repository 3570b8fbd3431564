// The panel's lists of people: friends, enemies, the top lists and the achievements, and the
// power of a character the player looks at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_ui.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// Id, four parts, the attachment byte, name, online and power.
constexpr std::size_t kFriendBytes = 4 + 4 * 2 + 1 + 2 + 1 + 2;
// Id, four parts, the attachment short, name, text and online.
constexpr std::size_t kEnemyBytes = 4 + 5 * 2 + 2 + 2 + 1;
// Rank, id, four parts and three texts.
constexpr std::size_t kRankBytes = 4 + 4 + 4 * 2 + 3 * 2;
// Title, text, reward and the two flags.
constexpr std::size_t kAchievementBytes = 2 + 2 + 2 + 1 + 1;

// The character of a list row: id, head, avatar, body and leg; the attachment, whose width
// differs between the lists, and the name are the caller's.
std::shared_ptr<Char> readRowLook(net::DataReader& r) {
  auto c = std::make_shared<Char>();
  c->charId = r.readInt();
  c->head = r.readShort();
  c->listAvatar = r.readShort();
  c->body = r.readShort();
  c->leg = r.readShort();
  return c;
}

std::shared_ptr<FriendEntry> readFriend(net::DataReader& r) {
  auto entry = std::make_shared<FriendEntry>();
  entry->character = readRowLook(r);
  entry->character->partId4 = r.readUnsignedByte();
  entry->character->name = r.readUTF();
  entry->online = r.readBoolean();
  entry->text = TextTable::instance().powerLabel + ": " + r.readUTF();
  return entry;
}

std::shared_ptr<FriendEntry> readEnemy(net::DataReader& r) {
  auto entry = std::make_shared<FriendEntry>();
  entry->character = readRowLook(r);
  entry->character->partId4 = r.readShort();
  entry->character->name = r.readUTF();
  entry->text = r.readUTF();
  entry->online = r.readBoolean();
  return entry;
}

// The rows of a list, each handed over as read, so that a cut keeps the rows before it.
template <class Read, class Add>
void readRows(net::DataReader& r, int count, std::size_t minBytes, Read read, Add add) {
  const int fit = r.fitCount(count, minBytes);
  for (int i = 0; i < fit; ++i) add(read(r));
  net::DataReader::failAfterFit(fit, count);
}

// The friend and enemy pages are asked for under the canvas's waiting screen: their answer
// ends it, rather than the status check seconds later.
void endWaiting() { World::instance().gameUi().endWaiting(); }

void friendList(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  world.events().hideWaitNotice();
  Social& social = world.social;
  if (kind == 0) {
    social.clearFriends();
    readRows(r, r.readUnsignedByte(), kFriendBytes, &readFriend,
             [&](std::shared_ptr<FriendEntry> e) { social.addFriend(std::move(e)); });
    world.gameUi().showFriendList();
    endWaiting();
  } else if (kind == 2) {
    if (!social.removeFriend(r.readInt())) return;
    world.gameUi().refreshFriendList();
  } else if (kind == 3) {
    const int32_t charId = r.readInt();
    // The server sends the flag only for a friend it knows the client lists.
    if (social.friendRow(charId) < 0) return;
    social.setFriendOnline(charId, r.readBoolean());
  }
}

void enemyList(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  if (r.readByte() != 0) return;
  world.social.clearEnemies();
  readRows(r, r.readUnsignedByte(), kEnemyBytes, &readEnemy,
           [&](std::shared_ptr<FriendEntry> e) { world.social.addEnemy(std::move(e)); });
  world.gameUi().showEnemyList();
  endWaiting();
}

void topList(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t flag = r.readByte();
  world.social.clearRanks();
  std::string title = r.readUTF();
  const int count = r.readByte();
  // A count below one is an empty page with the new title.
  const int wanted = count < 1 ? 0 : count;
  const int fit = r.fitCount(wanted, kRankBytes);
  for (int i = 0; i < fit; ++i) {
    auto entry = std::make_shared<RankEntry>();
    entry->rank = r.readInt();
    entry->playerId = r.readInt();
    entry->parts[0] = r.readShort();
    entry->icon = r.readShort();
    entry->parts[1] = r.readShort();
    entry->parts[2] = r.readShort();
    entry->name = r.readUTF();
    entry->firstText = r.readUTF();
    entry->secondText = r.readUTF();
    world.social.addRank(std::move(entry));
  }
  net::DataReader::failAfterFit(fit, wanted);
  world.gameUi().showRankList(title, flag);
}

void achievementList(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  PlayerLists& own = world.playerLists();
  if (kind == 0) {
    const int count = r.readByte();
    if (count <= 0) return;
    const int fit = r.fitCount(count, kAchievementBytes);
    std::vector<AchievementEntry>& list = own.achievements;
    list.clear();
    list.reserve(static_cast<std::size_t>(fit));
    for (int i = 0; i < fit; ++i) {
      AchievementEntry e;
      e.name = std::to_string(i + 1) + ". " + r.readUTF();
      e.text = r.readUTF();
      e.amount = r.readShort();
      e.finished = r.readBoolean();
      e.received = r.readBoolean();
      list.push_back(std::move(e));
    }
    net::DataReader::failAfterFit(fit, count);
    world.gameUi().showAchievements();
  } else if (kind == 1) {
    const int index = r.readUnsignedByte();
    if (static_cast<std::size_t>(index) < own.achievements.size())
      own.achievements[static_cast<std::size_t>(index)].received = true;
  }
}

void viewedCharacterPower(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  (void)r.readInt();
  const std::shared_ptr<Char> viewed = world.gameUi().panelCharacter();
  if (!viewed) return;
  viewed->power = r.readLong();
  viewed->levelCaption = r.readUTF();
}

}  // namespace

std::span<const HandlerEntry> listHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::FRIEND_LIST, Stage::First, &friendList, "FRIEND_LIST"},
      {Command::ENEMY_LIST, Stage::First, &enemyList, "ENEMY_LIST"},
      {Command::TOP_LIST, Stage::First, &topList, "TOP_LIST"},
      {Command::ACHIEVEMENT_LIST, Stage::First, &achievementList, "ACHIEVEMENT_LIST"},
      {Command::VIEWED_CHARACTER_POWER, Stage::First, &viewedCharacterPower,
       "VIEWED_CHARACTER_POWER"},
  };
  return kEntries;
}

}  // namespace game
