// What the main panel's clan tab makes of the clan messages, through the tab's real dispatcher
// in the world scenario's map: the views and rows of the members, another clan's members and
// the search, the search a player without a clan starts, and the emblem chooser.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text_table.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_session.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace {

using namespace incomingtest;
using game::Panel;

// Builds a search answer whose clan ids count up from 40, so clanSearch(2) holds 40 and 41. With 0
// or a negative count the loop does not run and the payload is the count byte alone.
net::Message clanSearch(int count) {
  return messageOf(-47, [=](net::DataWriter& w) {
    w.writeByte(count);
    for (int i = 0; i < count; ++i) {
      w.writeInt(40 + i);
      w.writeUTF("Hội Thuyền Chài");
      w.writeUTF("Ra khơi");
      // 200 is above 127, so a reader that took this byte as signed would get -56.
      w.writeByte(200);
      w.writeUTF("7.000");
      w.writeUTF("Lan Chi");
      w.writeByte(12);
      w.writeByte(0);
      w.writeInt(1'600'000'000);
    }
  });
}

net::Message emblemChoices(const std::vector<std::pair<int, std::string>>& emblems) {
  return messageOf(-46, [&](net::DataWriter& w) {
    w.writeByte(3);
    // The count is taken from the list itself, so it agrees with the entries written after it.
    w.writeByte(static_cast<int>(emblems.size()));
    for (const auto& [id, name] : emblems) {
      w.writeByte(id);
      w.writeUTF(name);
      w.writeInt(100);
      w.writeInt(0);
    }
  });
}

class ClanPanelFromMessagesTest : public DispatchWorldTest {
 protected:
  void SetUp() override {
    DispatchWorldTest::SetUp();
    // The Vietnamese texts are needed because a test below compares the status line with its
    // Vietnamese wording.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    enterMeadow();
  }
};

TEST_F(ClanPanelFromMessagesTest, NoClanTurnsTheClanTabToTheSearchAskingForClans) {
  // The player is given a clan first, so that losing it is a real change.
  receive(clanInfo(meadowClan()));
  receive(noClan());
  EXPECT_TRUE(Panel::main().clanListView);
  EXPECT_TRUE(sentRequest(-47));
}

TEST_F(ClanPanelFromMessagesTest, ARemovalPastTheEndStillTakesARowAway) {
  receive(clanInfo(meadowClan()));
  Panel& panel = Panel::main();
  // The row count is set by hand to 9, so position 10 lies past the end. One row still goes,
  // leaving 8.
  panel.rowCount = 9;
  receive(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(10);
  }));
  EXPECT_EQ(panel.rowCount, 8);
}

TEST_F(ClanPanelFromMessagesTest, AnotherClansMembersShowInTheMembersView) {
  Panel& panel = Panel::main();
  receive(messageOf(-50, [](net::DataWriter& w) {
    w.writeByte(2);
    writeClanMember(w, {6501, "Khánh Linh", 0}, false);
    writeClanMember(w, {6502, "Phúc An"}, false);
  }));
  EXPECT_TRUE(panel.clanMembersView);
  EXPECT_FALSE(panel.clanListView || panel.clanMessagesView);
  // Two members and two further rows make 4. The empty list below leaves just those two.
  EXPECT_EQ(panel.rowCount, 4);

  receive(messageOf(-50, [](net::DataWriter& w) { w.writeByte(0); }));
  EXPECT_EQ(panel.rowCount, 2);
}

TEST_F(ClanPanelFromMessagesTest, SearchResultsShowInTheListViewAndNoneSaySo) {
  Panel& panel = Panel::main();
  receive(clanSearch(2));
  ASSERT_TRUE(panel.clanSearchResult);
  ASSERT_EQ(panel.clanSearchResult->size(), 2u);
  EXPECT_EQ((*panel.clanSearchResult)[1]->id, 41);
  EXPECT_TRUE(panel.clanListView);
  EXPECT_EQ(panel.rowCount, 4);

  // A negative count changes nothing.
  EXPECT_THROW(run(clanSearch(-1)), net::ReadError);
  // The failed read must leave the two earlier results in place.
  EXPECT_EQ(panel.clanSearchResult->size(), 2u);

  // An empty answer drops the result list altogether instead of keeping an empty one, and the
  // status line says that no clan was found.
  receive(clanSearch(0));
  EXPECT_FALSE(panel.clanSearchResult);
  EXPECT_EQ(panel.clanStatus, "Không tìm thấy bang");
  EXPECT_EQ(panel.rowCount, 2);
}

TEST_F(ClanPanelFromMessagesTest, TheEmblemChooserOpensForAClanAndItsInformationClosesIt) {
  // No clan information has arrived in this test yet, so the choices must not open the chooser.
  receive(emblemChoices({{4, "Cỏ"}, {9, "Mây"}}));
  EXPECT_FALSE(Panel::main().iconChoiceShown());

  receive(clanInfo(meadowClan()));
  receive(emblemChoices({{5, "Sóng"}}));
  EXPECT_TRUE(Panel::main().iconChoiceShown());
  // The same clan information as before is enough to close the chooser; nothing in it has to
  // differ.
  receive(clanInfo(meadowClan()));
  EXPECT_FALSE(Panel::main().iconChoiceShown());
}

}  // namespace
