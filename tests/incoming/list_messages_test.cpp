// The lists of people through the tab's real dispatcher, the player standing in the world
// scenario's map: friends, enemies, a top list, the achievements, the pages of the panel they
// open, and the power of the character the panel shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "incoming/handler_table.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::World;
using Strings = std::vector<std::string>;

// Starts every test inside the map with the Vietnamese texts loaded. Tests use receive() for
// ordinary messages and run() where a read error has to reach the assertion.
class ListMessagesTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    enterMeadow();
  }

  // Reduces a list to its names in row order, so that one comparison covers membership, order and
  // length.
  static std::vector<std::string> namesOf(
      const game::ObjectList<std::shared_ptr<game::FriendEntry>>& list) {
    std::vector<std::string> names;
    for (const auto& e : list.items()) names.push_back(e->character->name);
    return names;
  }
  // Kind 3 changes a friend's online state and kind 2 removes the friend. Without online the
  // message ends after the id, which lets a test see whether the reader goes further.
  static net::Message friendKind(int kind, int32_t id, std::optional<bool> online = {}) {
    return messageOf(-80, [&](net::DataWriter& w) {
      w.writeByte(kind);
      w.writeInt(id);
      if (online) w.writeBoolean(*online);
    });
  }
};

TEST_F(ListMessagesTest, AFriendListOpensThePanelOnTheFriendPage) {
  std::vector<WorldFriend> friends = meadowFriends();
  // As a signed byte 200 would be -56; the check on partId4 below requires 200.
  friends[1].attachment = 200;  // unsigned
  receive(friendList(friends));
  EXPECT_EQ(asked(), (Strings{"showFriendList", "endWaiting"}));
  ASSERT_EQ(namesOf(game::World::instance().social.friends()),
            (std::vector<std::string>{"Hà Vy", "Bảo Sơn"}));
  const auto second = game::World::instance().social.friends().get(1);
  EXPECT_EQ(second->text, "Sức mạnh: 650");
  EXPECT_FALSE(second->online);
  EXPECT_EQ(second->character->charId, 6402);
  EXPECT_EQ(second->character->partId4, 200);
  EXPECT_EQ(second->character->leg, 58);
}

TEST_F(ListMessagesTest, FriendRemovalsAndOnlineChangesFindTheRowById) {
  receive(friendList(meadowFriends()));
  // Takes the calls made by opening the list, so that the next check sees only those of the
  // unknown ids.
  asked();
  // An id of no row: nothing read past it, nothing changed.
  EXPECT_NO_THROW(run(friendKind(3, 9999)));
  // Removing an id that has no row must leave both friends in place and must not ask the display
  // to refresh.
  EXPECT_NO_THROW(run(friendKind(2, 9999)));
  EXPECT_EQ(game::World::instance().social.friends().count(), 2);
  EXPECT_EQ(asked(), Strings{});

  // Friend 6402 was offline in the list, so the flag has to come from this message. It stays in
  // row 1 until 6401 is removed below.
  receive(friendKind(3, 6402, true));
  EXPECT_TRUE(game::World::instance().social.friends().get(1)->online);
  receive(friendKind(2, 6401));
  EXPECT_EQ(namesOf(game::World::instance().social.friends()),
            (std::vector<std::string>{"Bảo Sơn"}));
  // One refresh is expected from the online change and the removal together.
  EXPECT_EQ(asked(), Strings{"refreshFriendList"});
  // A known id needs its flag.
  EXPECT_THROW(run(friendKind(3, 6402)), net::ReadError);
}

TEST_F(ListMessagesTest, AListLongerThanItsBytesKeepsItsRowsAndOpensNothing) {
  net::Message claimed = messageOf(-80, [](net::DataWriter& w) {
    w.writeByte(0);
    // Claims 200 rows but carries one. The count has to be read as unsigned: as a signed byte it
    // would be -56, and reading would not run into the missing second row.
    w.writeByte(200);
    writeFriend(w, meadowFriends()[0]);
  });
  EXPECT_THROW(run(std::move(claimed)), net::ReadError);
  // The row that was read completely remains although the message failed, while the panel calls
  // that follow a complete list are not made.
  EXPECT_EQ(namesOf(game::World::instance().social.friends()), (std::vector<std::string>{"Hà Vy"}));
  EXPECT_EQ(asked(), Strings{});
}

TEST_F(ListMessagesTest, AnEnemyRowCarriesATwoByteAttachment) {
  // Both kinds get identical bytes after the first, so any difference in the outcome comes from
  // the kind alone.
  auto enemies = [](int kind) {
    return messageOf(-99, [=](net::DataWriter& w) {
      w.writeByte(kind);
      w.writeByte(1);
      w.writeInt(6601);
      // Five two-byte values, the last being the attachment. 300 does not fit in one byte, so
      // reading it the way a friend's is read would lose the value and shift the name after it.
      for (int part : {6, -1, 57, 58, 300}) w.writeShort(part);
      w.writeUTF("Hắc Phong");
      w.writeUTF("1|2|Đánh bạn ở làng bên");
      w.writeBoolean(true);
    });
  };
  // Kind 1 leaves the list empty and opens nothing, even though a full row follows it.
  receive(enemies(1));
  EXPECT_EQ(game::World::instance().social.enemies().count(), 0);
  EXPECT_EQ(asked(), Strings{});
  receive(enemies(0));
  EXPECT_EQ(asked(), (Strings{"showEnemyList", "endWaiting"}));
  ASSERT_EQ(game::World::instance().social.enemies().count(), 1);
  const auto e = game::World::instance().social.enemies().get(0);
  EXPECT_EQ(e->character->partId4, 300);
  // The text is kept as sent, separators included.
  EXPECT_EQ(e->text, "1|2|Đánh bạn ở làng bên");
  EXPECT_TRUE(e->online);
}

TEST_F(ListMessagesTest, TopListsAndTheirTitles) {
  // The announced count and the rows written are separate arguments, so a test can announce a
  // count that no rows match.
  auto top = [](int flag, const std::string& title, int count, int rows) {
    return messageOf(-96, [=](net::DataWriter& w) {
      w.writeByte(flag);
      w.writeUTF(title);
      w.writeByte(count);
      for (int i = 0; i < rows; ++i) {
        w.writeInt(i + 1);
        w.writeInt(6700 + i);
        // The second value is the icon and the other three are the parts. For i = 1 the row holds
        // icon 301 and parts 6, 57, 58, under rank 2 and player 6701.
        for (int part : {6, 300 + i, 57, 58}) w.writeShort(part);
        w.writeUTF("Người " + std::to_string(i + 1));
        w.writeUTF("9.000");
        w.writeUTF("Cấp 12");
      }
    });
  };
  receive(top(1, "Top sức mạnh", 2, 2));
  EXPECT_EQ(asked(), Strings{"showRankList Top sức mạnh 1"});
  ASSERT_EQ(game::World::instance().social.ranks().count(), 2);
  const auto second = game::World::instance().social.ranks().get(1);
  EXPECT_EQ(second->rank, 2);
  EXPECT_EQ(second->playerId, 6701);
  EXPECT_EQ(second->icon, 301);
  EXPECT_EQ(second->parts, (std::array<int, 3>{6, 57, 58}));
  EXPECT_EQ(second->firstText, "9.000");
  EXPECT_EQ(second->secondText, "Cấp 12");

  // A negative count: an empty page with the new title.
  receive(top(0, "Top nạp", -3, 0));
  // The two rows of the earlier list must be gone, not left standing under the new title.
  EXPECT_EQ(game::World::instance().social.ranks().count(), 0);
  EXPECT_EQ(asked(), Strings{"showRankList Top nạp 0"});
}

TEST_F(ListMessagesTest, AchievementsAndTheirRewards) {
  // Gives the two rows different names and amounts, so that a swapped or repeated row would be
  // noticed.
  auto list = [](int count, int rows) {
    return messageOf(-76, [=](net::DataWriter& w) {
      w.writeByte(0);
      w.writeByte(count);
      for (int i = 0; i < rows; ++i) {
        w.writeUTF(i == 0 ? "Hạ mười con sói" : "Đi khắp ba làng");
        w.writeUTF("Phần thưởng hồng ngọc");
        w.writeShort(i == 0 ? 300 : 50);
        w.writeBoolean(true);
        w.writeBoolean(false);
      }
    });
  };
  auto received = [](int index) {
    return messageOf(-76, [=](net::DataWriter& w) {
      w.writeByte(1);
      w.writeByte(index);
    });
  };
  receive(list(2, 2));
  // A reference to the live list, so the later checks see what the following messages did to it.
  const auto& achievements = World::instance().playerLists().achievements;
  ASSERT_EQ(achievements.size(), 2u);
  // The number in front is not in the message; it is the row's position counted from one, so index
  // 1 becomes "2. ".
  EXPECT_EQ(achievements[1].name, "2. Đi khắp ba làng");
  EXPECT_EQ(achievements[0].amount, 300);
  EXPECT_EQ(asked(), Strings{"showAchievements"});

  receive(received(1));
  // Index 7 lies beyond the two rows and must be ignored.
  receive(received(7));
  EXPECT_FALSE(achievements[0].received);
  EXPECT_TRUE(achievements[1].received);
  // An empty list keeps the old one and opens nothing.
  receive(list(0, 0));
  EXPECT_EQ(achievements.size(), 2u);
  // Covers the two reward messages as well as the empty list, because the calls were last taken
  // after the first list.
  EXPECT_EQ(asked(), Strings{});
}

TEST_F(ListMessagesTest, ThePowerOfTheShownCharacter) {
  // With full false the message stops after the id, so a handler that read the power regardless
  // would hit the end of the bytes.
  auto power = [](bool full) {
    return messageOf(-79, [=](net::DataWriter& w) {
      w.writeInt(6801);
      if (!full) return;
      // Larger than 32 bits can hold, so a power cut down to an int on the way would fail the
      // check.
      w.writeLong(12'000'000'000LL);
      w.writeUTF("Thần Sấm");
    });
  };
  // No character shown: only the id is read.
  EXPECT_NO_THROW(run(power(false)));
  // This character is given no id, yet it takes the values: the handler fills whichever character
  // the panel shows.
  auto shown = std::make_shared<Char>();
  ui.shownCharacter = shown;
  receive(power(true));
  EXPECT_EQ(shown->power, 12'000'000'000LL);
  EXPECT_EQ(shown->levelCaption, "Thần Sấm");
}

}  // namespace
}  // namespace incomingtest
