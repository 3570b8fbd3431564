// The two-sided panel pages' messages through the tab's real dispatcher in a loaded map: the
// trade with another character, the combine page with its anchor and steps, the intrinsic
// groups, a worn item's extra values and the second disciple's record, read into the model and
// asked of the screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/trade_world.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::Item;
using game::ItemTemplates;
using game::World;
using Strings = std::vector<std::string>;

// Feeds single messages to the dispatcher and compares both the model and the ordered list of
// screen calls they cause. A visitor is already in the map, and calls recorded while it loads are
// dropped before each test. asked() returns the calls since it was last used and forgets them, so
// each expectation covers just the messages received in between. Trade messages use command -86,
// the combine page -81, intrinsics 112, a worn item's extras 90 and the second disciple 3.
class TradeMessagesTest : public WithTheVisitor<HandlerWorldTest> {
 protected:
  void SetUp() override {
    WithTheVisitor::SetUp();
    ui.calls.clear();
    link.calls.clear();
  }

  // Serves steps 0 and 1, which both carry a character id; the other steps write their own fields.
  void trade(int step, int32_t id) {
    receive(-86, [=](net::DataWriter& w) {
      w.writeByte(step);
      w.writeInt(id);
    });
  }
};

void anchor(net::DataWriter& w) {
  w.writeShort(0);
  w.writeShort(60);
  w.writeShort(357);
}
// The anchor names the meadow's NPC of template 0: the effect stands where it stands.
std::string meadowAnchor() {
  // The expected place is taken from the NPC itself, not from the 60,357 that anchor() sends, so a
  // match proves that the NPC was looked up.
  const game::Npc& npc = *World::instance().npcs.at(0);
  return "anchorCombineEffect " + std::to_string(npc.x) + "," + std::to_string(npc.y) + " npc 0";
}

// --- The trade.

TEST_F(TradeMessagesTest, InvitationAsksTheScreenAboutItsSender) {
  // The first id belongs to nobody in the map and is still asked about: the invitation is passed
  // on without looking up the sender.
  for (const int32_t id : {kVisitor + 1, kVisitor}) {
    trade(0, id);
    EXPECT_EQ(asked(), Strings{"askTrade " + std::to_string(id)});
  }
  EXPECT_EQ(requests.size(), 0u) << "the answer is the player's";
}

TEST_F(TradeMessagesTest, OpeningFindsThePartnerAndAsksForItsInformation) {
  trade(1, kVisitor + 1);
  EXPECT_EQ(asked(), Strings{}) << "no trade with a stranger";
  EXPECT_FALSE(sentRequest(-79));

  trade(1, kVisitor);
  EXPECT_EQ(asked(), Strings{"openTrade"});
  // The refused opening sent nothing, so this one request belongs to the second.
  EXPECT_EQ(sentCount(-79), 1);
}

TEST_F(TradeMessagesTest, WithdrawnItemNamesItsBagIndex) {
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(4);
  });
  EXPECT_EQ(asked(), Strings{"withdrawTradeItem 4"});
}

TEST_F(TradeMessagesTest, PartnerOfferLocksEmptiesAndListsItsItemsAndMoney) {
  trade(1, kVisitor);
  // Discards the openTrade call so that the lists below hold the offer's calls alone.
  asked();
  // An item is put in beforehand so that an offer of none has something to empty.
  World::instance().trade.addPartnerItem(itemAt(1));
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(6);
    w.writeInt(7500);
    w.writeByte(0);
  });
  EXPECT_EQ(World::instance().trade.partnerItems().count(), 0);
  EXPECT_EQ(asked(), (Strings{"lockPartnerOffer", "showPartnerOffer 7500"}));

  // The second offer replaces the first and is not added to it; the two items are counted from an
  // empty list.
  receive(-86, writePartnerOfferOfTwo);
  ASSERT_EQ(World::instance().trade.partnerItems().count(), 2);
  const auto shirt = World::instance().trade.partnerItems().get(0);
  EXPECT_EQ(shirt->templateId(), kShirt);
  ASSERT_TRUE(shirt->options);
  EXPECT_EQ(shirt->options->at(0).param, 12);
  EXPECT_NE(shirt->compareValue, 0) << "compared with the worn shirt";
  EXPECT_EQ(World::instance().trade.partnerItems().get(1)->quantity, 9);
  EXPECT_EQ(asked(), (Strings{"lockPartnerOffer", "showPartnerOffer 20"}));
}

TEST_F(TradeMessagesTest, PartnerOfferWithAnUnknownTemplateEndsTheMessageLocked) {
  // The lock is asked for before the items are read and the offer shown only after them, so
  // template 9999 leaves the lock without a showPartnerOffer.
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(6);
    w.writeInt(20);
    w.writeByte(1);
    w.writeShort(9999);
    w.writeInt(1);
    w.writeByte(0);
  });
  EXPECT_EQ(World::instance().trade.partnerItems().count(), 0);
  EXPECT_EQ(asked(), Strings{"lockPartnerOffer"});
}

TEST_F(TradeMessagesTest, EndAsksToCloseTheTrade) {
  receive(-86, [](net::DataWriter& w) { w.writeByte(7); });
  EXPECT_EQ(asked(), Strings{"closeTrade"});
  EXPECT_EQ(requests.size(), 0u) << "the screen answers the server";
}

// --- The combine page.

TEST_F(TradeMessagesTest, OpeningSplitsTheTextsAndChoicesNameBagIndexes) {
  receive(-81, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeUTF("Nâng cấp");
    w.writeUTF("Đặt vật phẩm và đá vào ô rồi bấm nâng cấp để thử vận may của bạn hôm nay");
    anchor(w);
  });
  EXPECT_EQ(World::instance().trade.combineInfo(), std::vector<std::string>{"Nâng cấp"});
  const Strings opened = asked();
  // This must stop the test when it fails, because both entries are indexed below.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].rfind("openCombinePage ", 0), 0u);
  // The prefix "openCombinePage " is 16 characters long, so the rest of the call is the number of
  // description lines.
  EXPECT_GT(std::stoi(opened[0].substr(16)), 1) << "the description is split to the panel";
  EXPECT_EQ(opened[1], meadowAnchor());

  // A count of 2 and then the bag indexes 4 and 2; they reach the screen in the order sent, not
  // sorted.
  receive(-81, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(2);
    w.writeByte(4);
    w.writeByte(2);
    anchor(w);
  });
  EXPECT_EQ(asked(), (Strings{"chooseCombineItems 4 2", meadowAnchor()}));
  // Without an anchor the choice still comes.
  receive(-81, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(2);
  });
  EXPECT_EQ(asked(), Strings{"chooseCombineItems 2"});
}

TEST_F(TradeMessagesTest, TheAnchorIsTheNpcsPlaceOrTheGivenOneAndMayBeMissing) {
  const auto& npc = *World::instance().npcs.at(0);
  const int npcTemplate = npc.templateId();
  const std::string npcPlace = std::to_string(npc.x) + "," + std::to_string(npc.y);
  // The npc field is the template id written into the anchor, and the anchor flag tells whether
  // the three anchor fields are sent at all.
  struct Case {
    const char* name;
    int step;
    int npc;
    bool anchor;
    Strings want;
  } cases[] = {
      {"a step above 8 reads only the anchor", 9, -5, true, {"anchorCombineEffect 100,200"}},
      {"the map's NPC stands for its place",
       9,
       npcTemplate,
       true,
       {"anchorCombineEffect " + npcPlace + " npc " + std::to_string(npcTemplate)}},
      {"an NPC not in the map leaves the place", 9, 77, true, {"anchorCombineEffect 100,200"}},
      {"missing fields: the step alone",
       4,
       0,
       false,
       {"endWaiting", "startCombineEffect 0 kind 1 result 71"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receive(-81, [&](net::DataWriter& w) {
      w.writeByte(c.step);
      // Step 4 has an icon before the anchor, so the case without an anchor still has a result,
      // 71, to start the effect with.
      if (c.step == 4) w.writeShort(71);
      if (!c.anchor) return;
      // Neither -5 nor 77 matches an NPC of the map, so the sent place 100,200 is used and the
      // call names no NPC.
      w.writeShort(c.npc);
      w.writeShort(100);
      w.writeShort(200);
    });
    EXPECT_EQ(asked(), c.want);
  }
}

TEST_F(TradeMessagesTest, ResultStepsNameTheAnswerTheKindAndTheIcons) {
  // Steps 2 and 3 share kind 0 and differ in the answer, 0 or 1. Steps 5 to 7 have kinds 2 to 4
  // with their icons, and step 6 alone has a main icon as well as a result. Step 8 is kind 4 with
  // answer 1 and no icon, shown as -1.
  struct Case {
    int step;
    std::vector<int16_t> icons;
    std::string want;
  } cases[] = {
      {2, {}, "startCombineEffect 0 kind 0"},
      {3, {}, "startCombineEffect 1 kind 0"},
      {5, {44}, "startCombineEffect 0 kind 2 result 44"},
      {6, {45, 46}, "startCombineEffect 0 kind 3 main 45 result 46"},
      {7, {47}, "startCombineEffect 0 kind 4 result 47"},
      {8, {}, "startCombineEffect 1 kind 4 result -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    receive(-81, [&](net::DataWriter& w) {
      w.writeByte(c.step);
      // The icons come before the anchor in the bytes, although the anchor call is the first one
      // the screen gets.
      for (int16_t icon : c.icons) w.writeShort(icon);
      anchor(w);
    });
    // The animation starts where the anchor put it, and the wait for it is over.
    EXPECT_EQ(asked(), (Strings{meadowAnchor(), "endWaiting", c.want}));
  }
}

// --- Intrinsics.

TEST_F(TradeMessagesTest, IntrinsicNamesItselfAndItsGroupsOpenTheListPage) {
  receive(112, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(14);
    w.writeUTF("Tăng 5% sức đánh");
  });
  EXPECT_EQ(World::instance().intrinsicId, 14);
  EXPECT_EQ(World::instance().intrinsicText, "Tăng 5% sức đánh");
  // The automation's link hears of the intrinsic by its text, while no page is opened for it.
  EXPECT_EQ(link.calls, Strings{"intrinsicReported Tăng 5% sức đánh"});
  EXPECT_EQ(asked(), Strings{});

  receive(112, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(3);
    for (auto [name, rows] :
         {std::pair{"Nội\nlực", 2}, std::pair{"Khí", 1}, std::pair{"Một\nhai\nba", 0}}) {
      w.writeUTF(name);
      w.writeByte(rows);
      for (int k = 0; k < rows; ++k) {
        // Icon numbers start again at 300 in each group, so the expected call has 300 and 301 for
        // the first and 300 for the second.
        w.writeShort(static_cast<int16_t>(300 + k));
        w.writeUTF("Dòng " + std::to_string(k));
      }
    }
  });
  // Two lines, one line, three lines (blank); each tab's icons after its name.
  EXPECT_EQ(asked(), Strings{"openStatChoice [Nội|lực] 300 301 [Khí|] 300 [|]"});
  // The group without rows keeps an empty list, so that list indexes still match the tabs.
  const std::vector<std::vector<std::string>> texts{{"Dòng 0", "Dòng 1"}, {"Dòng 0"}, {}};
  EXPECT_EQ(Char::player().statChoices, texts);
}

// --- A worn item's extra values.

TEST_F(TradeMessagesTest, ItemExtraReadsOptionsToTheEndAndForgetsTheOldOnes) {
  auto& worn = Char::player().bodyItems;
  // Slot 0 is worn and slot 1 is empty, which gives the later loop both an empty slot and indexes
  // past the end.
  worn = {itemAt(0, kShirt), nullptr};
  // An old option is planted so that the case with no pairs shows the list being emptied.
  worn[0]->extraOptions.emplace_back(0, 5);
  struct Case {
    const char* name;
    int slot;
    std::vector<std::pair<int, int>> pairs;
    bool strayByte;
  } cases[] = {
      {"no pairs", 0, {}, false},
      {"two pairs and a stray byte", 0, {{0, 9}, {0, 300}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receive(90, [&](net::DataWriter& w) {
      w.writeByte(c.slot);
      w.writeInt(1234);
      w.writeByte(3);
      // No count is sent. A pair takes three bytes, one for the id and two for the value, so the
      // single stray byte cannot form another and is ignored.
      for (auto [id, param] : c.pairs) {
        w.writeByte(id);
        w.writeShort(static_cast<int16_t>(param));
      }
      if (c.strayByte) w.writeByte(1);
    });
    EXPECT_EQ(worn[0]->optionValue, 1234);
    EXPECT_EQ(worn[0]->optionKind, 3);
    ASSERT_EQ(worn[0]->extraOptions.size(), c.pairs.size());
    for (std::size_t k = 0; k < c.pairs.size(); ++k)
      EXPECT_EQ(worn[0]->extraOptions[k].param, c.pairs[k].second);
  }
  // An empty slot, a slot past the worn items and a short message change nothing.
  for (int slot : {1, 2, 200}) {
    receive(90, [slot](net::DataWriter& w) {
      w.writeByte(slot);
      w.writeInt(1);
    });
  }
  // The slot exists this time but its value is missing, so 1234 from the last case must survive.
  receive(90, [](net::DataWriter& w) { w.writeByte(0); });
  EXPECT_EQ(worn[0]->optionValue, 1234);
}

// --- The second disciple.

TEST_F(TradeMessagesTest, SecondDiscipleRecordFillsTheCompanionAndWearsItsParts) {
  // Actions 1 and 5 both say that there is a second disciple. Action 0 runs last so that it has a
  // set flag to clear.
  for (auto [action, has] : {std::pair{1, true}, std::pair{5, true}, std::pair{0, false}}) {
    receive(3, [action](net::DataWriter& w) { w.writeByte(action); });
    EXPECT_EQ(Char::player().hasSecondDisciple, has) << "action " << action;
  }
  auto skill = std::make_shared<game::Skill>();
  skill->skillId = 7;
  // The skill is registered before the record arrives, because the slot is later compared by
  // pointer: it must hold this very object, not an equal one.
  game::Skill::putSkill(skill);

  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  const Char& d = Char::secondDisciple();
  EXPECT_EQ(d.baseHp, 1000);
  EXPECT_EQ(d.baseDamage, 120);
  EXPECT_EQ(d.baseCritical, 4);
  EXPECT_EQ(d.head, 31);
  ASSERT_EQ(d.bodyItems.size(), 4u);
  EXPECT_FALSE(d.bodyItems[1]) << "an empty slot is its id alone";
  EXPECT_EQ(d.bodyItems[3]->templateId(), kStone);
  // The body and leg parts come from the worn shirt and trousers, so they depend on the items
  // being read first.
  EXPECT_EQ(d.body, kShirtPart);
  EXPECT_EQ(d.leg, kTrousersPart);
  EXPECT_EQ(d.hp, 900);
  EXPECT_EQ(d.maxKi, 800);
  EXPECT_EQ(d.damage, 150);
  EXPECT_EQ(d.name, "Bạch Vân");
  EXPECT_EQ(d.levelCaption, "Tân binh");
  EXPECT_EQ(d.power, 2500000);
  EXPECT_EQ(d.discipleStatus, 2);
  EXPECT_EQ(d.maxStamina, 100);
  EXPECT_EQ(d.critical, 5);
  EXPECT_EQ(d.armor, 30);
  // The first slot is still locked and has only a caption; the second holds the registered skill.
  ASSERT_EQ(d.skillSlots.size(), 2u);
  EXPECT_EQ(d.skillSlots[0]->caption, "Mở khi đạt 1 triệu sức mạnh");
  EXPECT_EQ(d.skillSlots[1], skill);
  EXPECT_EQ(asked(), Strings{}) << "nobody asked to see it";
}

TEST_F(TradeMessagesTest, SecondDiscipleOpensItsPageOnceWhenAskedAndNotFromAShortRecord) {
  // The automation keeps the player's question and answers it once, when the record comes.
  link.secondDiscipleAsked = true;
  // The record is cut short here. Fields are applied as they are read, so the shirt's part is
  // already on the companion, but the page opens only after a complete record.
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w, false); });
  EXPECT_EQ(Char::secondDisciple().body, kShirtPart) << "what came stays";
  EXPECT_EQ(asked(), Strings{});

  // The question still stands for the whole record.
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  EXPECT_EQ(asked(), Strings{"openSecondDisciplePage"});

  // The same full record again: the question was used up by the previous one, so this record just
  // refreshes the data.
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  EXPECT_EQ(asked(), Strings{}) << "asked once, shown once";
}

}  // namespace
}  // namespace incomingtest
