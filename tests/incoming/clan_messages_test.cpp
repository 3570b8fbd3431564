// The clan messages through the tab's real dispatcher, the player standing in the world
// scenario's map: the player's clan with its members and messages, the member changes, the
// member list of another clan, the search results and the emblem choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/game_data_readers.h"
#include "incoming/handler_table.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::ClanMessage;

// The recording screens, keeping the clans a search found.
class ClanUi : public fixtures::RecordingGameUi {
 public:
  std::vector<std::shared_ptr<game::Clan>> found;
  void showClanSearch(std::vector<std::shared_ptr<game::Clan>> clans) override {
    found = clans;
    RecordingGameUi::showClanSearch(std::move(clans));
  }
};

class ClanMessagesTest : public HandlerWorldTest {
 protected:
  ClanMessagesTest() { game::World::instance().setGameUi(&screens); }

  void SetUp() override {
    HandlerWorldTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    // The world is on screen.
    view->gameScreen = true;
    enterMeadow();
    screens.calls.clear();
  }

  // What the handlers asked of the screens since the last call, the wait countdown left out.
  std::vector<std::string> askedOfScreens() {
    std::vector<std::string> calls;
    for (std::string& c : screens.calls)
      if (c.rfind("restartWaitCountdown", 0) != 0) calls.push_back(std::move(c));
    screens.calls.clear();
    return calls;
  }
  bool wasAsked(const std::string& call) {
    const std::vector<std::string> calls = askedOfScreens();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  static std::vector<int32_t> messageIds() {
    std::vector<int32_t> ids;
    for (const auto& m : ClanMessage::state().messages) ids.push_back(m->id);
    return ids;
  }
  static std::vector<std::string> memberNames(
      const std::optional<std::vector<std::shared_ptr<game::ClanMember>>>& list) {
    std::vector<std::string> names;
    if (list)
      for (const auto& m : *list) names.push_back(m->name);
    return names;
  }

  static WorldClanMessage chat(int32_t id, const std::string& text = "Ai đi câu không?") {
    WorldClanMessage m;
    m.id = id;
    m.senderId = 6301;
    m.senderName = "Mai Lộc";
    m.text = text;
    return m;
  }

  ClanUi screens;
};

TEST_F(ClanMessagesTest, ThePlayersClanComesWithItsMembersAndMessagesInOrder) {
  WorldClan clan = meadowClan();
  clan.members[0].avatar = 77;
  receive(clanInfo(clan));
  const Char& player = Char::player();
  ASSERT_TRUE(player.clan);
  EXPECT_EQ(player.clan->name, clan.name);
  EXPECT_EQ(player.clan->emblemId, clan.emblem);
  EXPECT_EQ(player.clan->maxMembers, clan.maxMembers);
  EXPECT_EQ(player.clan->members, 3);
  EXPECT_EQ(player.roleInClan, clan.playerRole);
  EXPECT_EQ(memberNames(game::World::instance().social.clanMembers()),
            (std::vector<std::string>{"Mai Lộc", "Tùng Khê", WorldCharacter{}.name}));
  const auto& first = game::World::instance().social.clanMembers()->front();
  EXPECT_EQ(first->role, 0);
  EXPECT_EQ(first->ownCapsules, 12);
  EXPECT_EQ(first->clanCapsules, 40);
  EXPECT_EQ(first->joinedText, "14/11/2023 22h");
  EXPECT_EQ(first->parts, (std::array<int, 3>{6, 57, 58}));
  EXPECT_EQ(first->avatarId, 77);
  EXPECT_EQ(game::World::instance().social.clanMembers()->at(1)->avatarId, -1);
  // Appended in the message's order; the other member's unanswered bean request offers "Cho".
  EXPECT_EQ(messageIds(), (std::vector<int32_t>{71, 72}));
  EXPECT_EQ(ClanMessage::state().messages[1]->buttons, (std::vector<std::string>{"Cho"}));

  // A clan's new message goes first and, the world being on screen, raises the notice.
  receive(clanMessage(chat(80)));
  EXPECT_EQ(messageIds(), (std::vector<int32_t>{80, 71, 72}));
  EXPECT_TRUE(game::World::instance().social.clanNews());
}

TEST_F(ClanMessagesTest, NoClanEmptiesTheListsAndRebuildsTheClanTab) {
  receive(clanInfo(meadowClan()));
  receive(messageOf(-50, [](net::DataWriter& w) {
    w.writeByte(1);
    writeClanMember(w, {6501, "Khánh Linh"}, false);
  }));
  askedOfScreens();
  receive(noClan());
  EXPECT_EQ(Char::player().clan, nullptr);
  EXPECT_TRUE(ClanMessage::state().messages.empty());
  EXPECT_TRUE(game::World::instance().social.clanMembers() &&
              game::World::instance().social.clanMembers()->empty());
  EXPECT_TRUE(game::World::instance().social.viewedClanMembers() &&
              game::World::instance().social.viewedClanMembers()->empty());
  // The clan tab is rebuilt for a player without a clan.
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"refreshClanPage"}));
}

TEST_F(ClanMessagesTest, AMemberListCutShortKeepsTheMembersReadAndReadsNoMessages) {
  WorldClan clan = meadowClan();
  clan.members.pop_back();
  // Three members claimed, two sent, and nothing after them.
  EXPECT_THROW(run(clanInfo(clan, 3, true)), net::ReadError);
  EXPECT_EQ(memberNames(game::World::instance().social.clanMembers()),
            (std::vector<std::string>{"Mai Lộc", "Tùng Khê"}));
  EXPECT_EQ(Char::player().clan->name, clan.name);
  EXPECT_TRUE(ClanMessage::state().messages.empty());
}

// Finished bean requests leave the list as a new message is stored, two side by side too.
TEST_F(ClanMessagesTest, AdjacentFinishedBeanRequestsBothLeave) {
  // Stored before they were finished.
  auto done = [](int32_t id) {
    auto m = std::make_shared<ClanMessage>();
    m->id = id;
    m->kind = ClanMessage::kBeans;
    m->received = m->wanted = 3;
    return m;
  };
  auto line = std::make_shared<ClanMessage>();
  line->id = 63;
  ClanMessage::state().messages = {done(61), done(62), line};
  receive(clanMessage(chat(64)));
  EXPECT_EQ(messageIds(), (std::vector<int32_t>{64, 63}));

  // A stored id is replaced in place.
  receive(clanMessage(chat(63, "Đổi giờ rồi")));
  EXPECT_EQ(messageIds(), (std::vector<int32_t>{64, 63}));
  EXPECT_EQ(ClanMessage::state().messages[1]->lines, (std::vector<std::string>{"Đổi giờ rồi"}));
}

TEST_F(ClanMessagesTest, MemberUpdatesAddRemoveAndReplace) {
  receive(clanInfo(meadowClan()));
  askedOfScreens();
  receive(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(0);
    writeClanMember(w, {6303, "Gia Bảo"}, false);
  }));
  ASSERT_EQ(game::World::instance().social.clanMembers()->size(), 4u);
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"clanMemberAdded"}));
  // The short form carries no capsules of the member's own.
  EXPECT_EQ(game::World::instance().social.clanMembers()->back()->ownCapsules, 0);

  // An index past the end removes nothing but the screens still hear of a removal.
  receive(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(10);
  }));
  EXPECT_EQ(game::World::instance().social.clanMembers()->size(), 4u);
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"clanMemberRemoved"}));
  receive(messageOf(-52, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
  }));
  EXPECT_EQ(memberNames(game::World::instance().social.clanMembers()),
            (std::vector<std::string>{"Mai Lộc", WorldCharacter{}.name, "Gia Bảo"}));

  // The player's own entry, replaced in place, brings the new rank; the clan stays.
  const auto clanBefore = Char::player().clan;
  const WorldCharacter hero;
  receive(messageOf(-52, [&](net::DataWriter& w) {
    w.writeByte(2);
    writeClanMember(w, {hero.id, hero.name, 1, hero.head, "2.500"}, false);
  }));
  EXPECT_EQ(Char::player().roleInClan, 1);
  EXPECT_EQ(Char::player().clan, clanBefore);
  EXPECT_EQ((*game::World::instance().social.clanMembers())[1]->powerText, "2.500");
  EXPECT_EQ(game::World::instance().social.clanMembers()->size(), 3u);
}

TEST_F(ClanMessagesTest, AnotherClansMembersAndAClanOfNoMembers) {
  receive(messageOf(-50, [](net::DataWriter& w) {
    w.writeByte(2);
    WorldClanMember leader{6501, "Khánh Linh", 0};
    leader.avatar = 312;
    writeClanMember(w, leader, false);
    writeClanMember(w, {6502, "Phúc An"}, false);
  }));
  EXPECT_EQ(memberNames(game::World::instance().social.viewedClanMembers()),
            (std::vector<std::string>{"Khánh Linh", "Phúc An"}));
  EXPECT_EQ(game::World::instance().social.viewedClanMembers()->front()->avatarId, 312);
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"showViewedClanMembers 2"}));

  receive(messageOf(-50, [](net::DataWriter& w) { w.writeByte(0); }));
  EXPECT_TRUE(game::World::instance().social.viewedClanMembers() &&
              game::World::instance().social.viewedClanMembers()->empty());
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"showViewedClanMembers 0"}));

  // More members than the bytes hold: those read stay, the message ends.
  EXPECT_THROW(run(messageOf(-50,
                             [](net::DataWriter& w) {
                               w.writeByte(100);
                               writeClanMember(w, {6503, "Quế Chi"}, false);
                             })),
               net::ReadError);
  EXPECT_EQ(memberNames(game::World::instance().social.viewedClanMembers()),
            (std::vector<std::string>{"Quế Chi"}));
  EXPECT_TRUE(askedOfScreens().empty());
}

TEST_F(ClanMessagesTest, SearchResults) {
  auto search = [](int count, int maxMembers) {
    return messageOf(-47, [=](net::DataWriter& w) {
      w.writeByte(count);
      for (int i = 0; i < count; ++i) {
        w.writeInt(40 + i);
        w.writeUTF("Hội Thuyền Chài");
        w.writeUTF("Ra khơi");
        w.writeByte(200);
        w.writeUTF("7.000");
        w.writeUTF("Lan Chi");
        w.writeByte(12);
        w.writeByte(maxMembers);
        w.writeInt(1'600'000'000);
      }
    });
  };
  receive(search(2, 0));
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"showClanSearch 2"}));
  ASSERT_EQ(screens.found.size(), 2u);
  EXPECT_EQ(screens.found[1]->id, 41);
  EXPECT_EQ(screens.found[1]->emblemId, 200);
  // The new record's 50 gives way to the sent 0.
  EXPECT_EQ(screens.found[1]->maxMembers, 0);

  // A negative count asks for nothing.
  EXPECT_THROW(run(search(-1, 0)), net::ReadError);
  EXPECT_TRUE(askedOfScreens().empty());

  receive(search(0, 0));
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"showClanSearch 0"}));
}

TEST_F(ClanMessagesTest, EmblemChoicesAndTheClansNewEmblem) {
  auto choices = [](const std::vector<std::pair<int, std::string>>& emblems) {
    return messageOf(-46, [&](net::DataWriter& w) {
      w.writeByte(3);
      w.writeByte(static_cast<int>(emblems.size()));
      for (const auto& [id, name] : emblems) {
        w.writeByte(id);
        w.writeUTF(name);
        w.writeInt(100);
        w.writeInt(0);
      }
    });
  };
  auto newEmblem = [] {
    return messageOf(-46, [](net::DataWriter& w) {
      w.writeByte(4);
      w.writeByte(9);
      w.writeUTF("Gió về đồng xanh");
    });
  };
  // Without a clan: the list is kept, no chooser opens, and a new emblem has nowhere to go.
  receive(choices({{4, "Cỏ"}, {9, "Mây"}, {4, "Cỏ non"}}));
  const auto& catalogue = game::ClanEmblem::state().catalogue;
  ASSERT_EQ(catalogue.size(), 2u);
  EXPECT_EQ(game::ClanEmblem::find(4)->name, "Cỏ non");
  EXPECT_EQ(sentCount(-62), 2);
  EXPECT_EQ(askedOfScreens(), (std::vector<std::string>{"closeDialog"}));
  EXPECT_THROW(run(newEmblem()), net::ReadError);

  receive(clanInfo(meadowClan()));
  receive(choices({{5, "Sóng"}}));
  EXPECT_TRUE(wasAsked("openClanEmblemChoice"));
  receive(newEmblem());
  EXPECT_EQ(Char::player().clan->emblemId, 9);
  EXPECT_EQ(Char::player().clan->slogan, "Gió về đồng xanh");
  // The clan's information closes the chooser.
  receive(clanInfo(meadowClan()));
  EXPECT_TRUE(wasAsked("closeClanEmblemChoice"));
}

// -61: another character's clan, -2 marking one without a clan (the mark stays after another
// id); the player's own clan takes the id only while there is one, and reads nothing otherwise.
TEST_F(ClanMessagesTest, AClanIdGoesToTheCharacterOrToThePlayersOwnClan) {
  OtherCharacter visitor;
  receive(characterArrives(visitor));
  const std::shared_ptr<Char> c = game::World::instance().character(visitor.id);
  ASSERT_TRUE(c);
  const auto clanIdOf = [](int32_t id, std::optional<int32_t> clanId) {
    return messageOf(-61, [=](net::DataWriter& w) {
      w.writeInt(id);
      if (clanId) w.writeInt(*clanId);
    });
  };
  receive(clanIdOf(visitor.id, 77));
  EXPECT_EQ(c->clanId, 77);
  EXPECT_FALSE(c->clanMarker);
  receive(clanIdOf(visitor.id, -2));
  EXPECT_TRUE(c->clanMarker);
  receive(clanIdOf(visitor.id, 78));
  EXPECT_EQ(c->clanId, 78);
  EXPECT_TRUE(c->clanMarker);
  EXPECT_EQ(unreadAfter(game::Stage::First, clanIdOf(9999, 5)), 4);
  EXPECT_THROW(run(clanIdOf(visitor.id, std::nullopt)), net::ReadError);
  EXPECT_EQ(c->clanId, 78);

  Char& player = Char::player();
  ASSERT_FALSE(player.clan);
  const int32_t ownClanId = player.clanId;
  EXPECT_EQ(unreadAfter(game::Stage::First, clanIdOf(player.charId, 5)), 4);
  receive(clanInfo(meadowClan()));
  receive(clanIdOf(player.charId, 901));
  EXPECT_EQ(player.clan->id, 901);
  EXPECT_EQ(player.clanId, ownClanId);
}

}  // namespace
}  // namespace incomingtest
