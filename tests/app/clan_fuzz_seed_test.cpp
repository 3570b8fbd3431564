// The dispatcher fuzz target's seeds of the clan and the panel's lists: recorded sessions that
// bring the player's clan with its member changes, messages, search results and emblems, and
// the friend, enemy, top and achievement lists. Each seed is replayed here in the map of the
// world scenario, as the fuzz target does; the committed seed files are the same bytes
// (CLIENT_WRITE_FUZZ_SEEDS=1 writes them again after the builders changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/meadow_seed_test.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// The session of the "world-clan" seed. The order matters: the clan's information comes first, and
// the messages after it change that clan or add to it. A change here also changes the seed's
// bytes, so the committed file must be written again.
std::vector<net::Message> clanSession() {
  const WorldCharacter hero;
  std::vector<net::Message> m;
  m.push_back(clanInfo(meadowClan()));
  // A copy of the clan's own second message with only two fields changed. It keeps its id, so it
  // arrives as an update of a message the clan information already brought.
  WorldClanMessage beans = meadowClan().messages[1];
  beans.received = 5;
  beans.marker = 1;
  m.push_back(clanMessage(beans));
  // The sender, 6303, is the same character that the next message adds as a member.
  WorldClanMessage join;
  join.kind = 2;
  join.id = 73;
  join.senderId = 6303;
  join.senderName = "Gia Bảo";
  m.push_back(clanMessage(join));
  m.push_back(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(0);
    writeClanMember(w, {6303, "Gia Bảo"}, false);
  }));
  // Takes a member away by position, not by character id: the second byte is an index into the
  // list.
  m.push_back(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
  }));
  // Sends the player's own entry, with the hero's id and name. Its third value, 1, is the role
  // that expectReached() looks for in roleInClan.
  m.push_back(messageOf(-52, [&](net::DataWriter& w) {
    w.writeByte(2);
    writeClanMember(w, {hero.id, hero.name, 1}, false);
  }));
  m.push_back(messageOf(-50, [](net::DataWriter& w) {
    w.writeByte(1);
    writeClanMember(w, {6501, "Khánh Linh", 0}, false);
  }));
  // A search answer with a count of 1 and that one clan's fields, which gives the single result
  // checked in expectReached().
  m.push_back(messageOf(-47, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(40);
    w.writeUTF("Hội Thuyền Chài");
    w.writeUTF("Ra khơi");
    w.writeByte(5);
    w.writeUTF("7.000");
    w.writeUTF("Lan Chi");
    w.writeByte(12);
    w.writeByte(30);
    w.writeInt(1'600'000'000);
  }));
  m.push_back(messageOf(-46, [](net::DataWriter& w) {
    w.writeByte(3);
    // The count has to match the loop below: two emblems, each an id, a name and two ints.
    w.writeByte(2);
    for (int id : {4, 5}) {
      w.writeByte(id);
      w.writeUTF("Cờ " + std::to_string(id));
      w.writeInt(100);
      w.writeInt(0);
    }
  }));
  // Picks emblem 5, one of the two offered just before, and brings a new slogan. expectReached()
  // compares that slogan, so it shows that this last message was read to its end.
  m.push_back(messageOf(-46, [](net::DataWriter& w) {
    w.writeByte(4);
    w.writeByte(5);
    w.writeUTF("Gió về đồng xanh");
  }));
  return m;
}

// The session of the "world-lists" seed. Changes follow the list they belong to: the friend
// messages come after the friend list, and the achievement's receipt after the achievements.
std::vector<net::Message> listSession() {
  std::vector<net::Message> m;
  m.push_back(friendList(meadowFriends()));
  m.push_back(messageOf(-80, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeInt(6402);
    w.writeBoolean(true);
  }));
  // Names friend 6401 with action 2; after it expectReached() wants a single friend left.
  m.push_back(messageOf(-80, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeInt(6401);
  }));
  m.push_back(messageOf(-99, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(1);
    w.writeInt(6601);
    // Five shorts, where the ranking entry below has four. No count precedes them, so one too many
    // or too few would shift every field after them.
    for (int part : {6, -1, 57, 58, 300}) w.writeShort(part);
    w.writeUTF("Hắc Phong");
    w.writeUTF("1|2|Đánh bạn ở làng bên");
    w.writeBoolean(false);
  }));
  m.push_back(messageOf(-96, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeUTF("Top sức mạnh");
    w.writeByte(1);
    w.writeInt(1);
    w.writeInt(6700);
    for (int part : {6, -1, 57, 58}) w.writeShort(part);
    w.writeUTF("Người Một");
    w.writeUTF("9.000");
    w.writeUTF("Cấp 12");
  }));
  m.push_back(messageOf(-76, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(1);
    w.writeUTF("Hạ mười con sói");
    w.writeUTF("Phần thưởng hồng ngọc");
    w.writeShort(300);
    w.writeBoolean(true);
    w.writeBoolean(false);
  }));
  // Names achievement 0, the only one in the list above, which must then be marked as received.
  m.push_back(messageOf(-76, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
  }));
  // Refers to 6700, the character of the ranking entry sent earlier.
  m.push_back(messageOf(-79, [](net::DataWriter& w) {
    w.writeInt(6700);
    w.writeLong(9000);
    w.writeUTF("Thần Sấm");
  }));
  return m;
}

// Pairs each seed's name with its builder. expectReached() chooses its checks by that name, so a
// renamed or added seed needs its branch there too.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-clan", &clanSession},
      {"world-lists", &listSession},
  };
  return fuzzseeds::build(parts);
}

class ClanFuzzSeedTest : public fuzzseeds::MeadowSeedTest {
 protected:
  // What each seed leaves, so that a seed that stopped reaching its handlers shows.
  static void expectReached(const std::string& name) {
    const game::Char& player = game::Char::player();
    const game::Panel& panel = game::Panel::main();
    if (name == "world-clan") {
      // ASSERT stops here when the clan is missing, before the lines below dereference it. It
      // works by returning, which is why this function returns void.
      ASSERT_TRUE(player.clan);
      EXPECT_EQ(player.clan->slogan, "Gió về đồng xanh");
      EXPECT_EQ(player.roleInClan, 1);
      ASSERT_TRUE(game::World::instance().social.clanMembers());
      EXPECT_EQ(game::World::instance().social.clanMembers()->size(), 3u);
      EXPECT_EQ(game::ClanMessage::state().messages.size(), 2u);
      ASSERT_TRUE(panel.clanSearchResult);
      // Any name other than "world-clan" lands here and is checked as the lists.
      EXPECT_EQ(panel.clanSearchResult->size(), 1u);
    } else {
      EXPECT_EQ(game::World::instance().social.friends().count(), 1);
      EXPECT_EQ(game::World::instance().social.enemies().count(), 1);
      EXPECT_EQ(game::World::instance().social.ranks().count(), 1);
      ASSERT_EQ(game::World::instance().playerLists().achievements.size(), 1u);
      EXPECT_TRUE(game::World::instance().playerLists().achievements[0].received);
    }
  }
};

TEST_F(ClanFuzzSeedTest, EverySeedReachesItsHandlersInTheMap) {
  expectEverySeed(seeds(), expectReached);
}

}  // namespace
}  // namespace incomingtest
