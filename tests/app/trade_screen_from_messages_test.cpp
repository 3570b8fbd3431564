// What the screens make of the trade's, the combine page's, the intrinsic's and the second
// disciple's messages, from bytes through the tab's dispatcher: the invitation and its answers,
// the trade panel on one or two panels, the combine page and its animation, the intrinsic's
// list page and the second disciple's page the player asked for.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/trade_world.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::GameScreen;
using game::Item;
using game::ItemTemplates;
using game::Panel;
using game::World;

class TradeScreenFromMessagesTest : public WithTheVisitor<DispatchWorldTest> {
 protected:
  // Two panels: a narrow panel width and the trade's three tabs.
  static void makeRoomForTwoPanels() {
    // This state is static and shared, so both panels remain possible for whatever the test does
    // afterwards.
    Panel::State& s = Panel::state();
    s.panelWidth = 100;
    s.tradeTabs = {{"Hành", "trang"}, {"Của", "tôi"}, {"Đối", "phương"}};
  }

  static Panel& panel() { return Panel::main(); }
};

// --- The trade.

TEST_F(TradeScreenFromMessagesTest, InvitationAsksAndItsAnswersAcceptOrJustClose) {
  // Action 0 is an invitation, followed by the inviter's id; this id belongs to nobody on the map.
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(kVisitor + 1);
  });
  EXPECT_FALSE(GameScreen::state().invitationBox) << "no question for a stranger";

  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "yes" : "no");
    // Emptied on each pass, so that the counts below speak for this answer alone.
    requests.clear();
    receive(-86, [](net::DataWriter& w) {
      w.writeByte(0);
      w.writeInt(kVisitor);
    });
    // Taken before the answer runs, because the answer clears the box from the state while its
    // command is still in use.
    const auto box = GameScreen::state().invitationBox;
    ASSERT_TRUE(box);
    std::string text;
    // The question is wrapped into lines; joining them with spaces finds the name even when it is
    // split between two.
    for (const std::string& line : box->lines) text += line + " ";
    EXPECT_NE(text.find("Lục Bình"), std::string::npos) << text;
    (accept ? box->acceptCommand : box->declineCommand)->performAction();
    // The command was run directly, not through a message, so what it sent is moved over by hand
    // before counting. Yes sends action 1, no sends nothing.
    for (auto& s : sent.take()) requests.push_back(s);
    EXPECT_FALSE(GameScreen::state().invitationBox);
    EXPECT_EQ(sentCount(-86, 1), accept ? 1 : 0);
  }
}

TEST_F(TradeScreenFromMessagesTest, OpeningFindsThePartnerAndAsksForItsInformation) {
  // An unknown partner must neither open the panel nor cause an information request, so the single
  // -79 counted at the end belongs to the second message.
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kVisitor + 1);
  });
  EXPECT_FALSE(panel().isShowing());
  EXPECT_FALSE(sentRequest(-79));

  // Leftovers of an earlier trade: opening a new one has to clear the partner's lock and money.
  panel().peerLocked = true;
  panel().peerMoney = 500;
  receive(-86, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kVisitor);
  });
  EXPECT_TRUE(panel().isShowing());
  EXPECT_EQ(panel().type, Panel::TYPE_TRADE);
  ASSERT_TRUE(panel().targetCharacter);
  EXPECT_EQ(panel().targetCharacter->charId, kVisitor);
  EXPECT_FALSE(panel().peerLocked);
  EXPECT_EQ(panel().peerMoney, 0);
  EXPECT_EQ(sentCount(-79), 1);
}

TEST_F(TradeScreenFromMessagesTest, WithdrawnItemLeavesTheOwnOfferOnlyWhenItsIndexIsThere) {
  panel().tradeOffer.add(itemAt(3));
  panel().tradeOffer.add(itemAt(5));
  panel().tradeOffer.add(itemAt(3));
  // Index is the item's bag index, not its position in the offer. With 3, 5, 3 offered, index 4
  // matches nothing and leaves three; index 3 takes one of its two matches and leaves 5, 3.
  for (auto [index, left] : {std::pair{4, 3}, std::pair{3, 2}}) {
    receive(-86, [index](net::DataWriter& w) {
      w.writeByte(2);
      w.writeByte(index);
    });
    EXPECT_EQ(panel().tradeOffer.count(), left) << "index " << index;
  }
  // The first of the two went.
  EXPECT_EQ(panel().tradeOffer.get(0)->index, 5);
  EXPECT_EQ(panel().tradeOffer.get(1)->index, 3);
}

TEST_F(TradeScreenFromMessagesTest, PartnerOfferLocksEmptiesAndSetsMoneyOnOneOrTwoPanels) {
  // One panel has to come first: the room made for two is not taken back between the passes.
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "two panels" : "one panel");
    if (two) makeRoomForTwoPanels();
    receive(-86, [](net::DataWriter& w) {
      w.writeByte(1);
      w.writeInt(kVisitor);
    });
    Panel* second = Panel::second();
    ASSERT_EQ(second != nullptr, two);
    // The partner's money and rows belong to the second panel when there is one, otherwise to the
    // main panel.
    Panel& holder = two ? *second : panel();
    // Put in beforehand so that the empty offer below has something to remove.
    game::World::instance().trade.addPartnerItem(itemAt(1));

    receive(-86, [](net::DataWriter& w) {
      // Action 6 carries the partner's whole offer: the money, then the number of items, here
      // none.
      w.writeByte(6);
      w.writeInt(7500);
      w.writeByte(0);
    });
    EXPECT_TRUE(panel().peerLocked);
    EXPECT_EQ(game::World::instance().trade.partnerItems().count(), 0);
    EXPECT_TRUE(holder.peerLocked);
    EXPECT_EQ(holder.peerMoney, 7500);
    // The row count of an empty offer is the baseline; the two items that follow must add exactly
    // two rows to it.
    const int emptyRows = holder.rowCount;

    receive(-86, writePartnerOfferOfTwo);
    ASSERT_EQ(game::World::instance().trade.partnerItems().count(), 2);
    const auto shirt = game::World::instance().trade.partnerItems().get(0);
    EXPECT_EQ(shirt->templateId(), kShirt);
    ASSERT_TRUE(shirt->options);
    EXPECT_EQ(shirt->options->at(0).param, 12);
    EXPECT_NE(shirt->compareValue, 0) << "compared with the worn shirt";
    EXPECT_EQ(game::World::instance().trade.partnerItems().get(1)->quantity, 9);
    // A later offer replaces the earlier one: the money is 20, not 7520.
    EXPECT_EQ(holder.peerMoney, 20);
    if (two) {
      EXPECT_EQ(holder.rowCount, emptyRows + 2) << "the partner's side is the second panel";
    }
  }
}

TEST_F(TradeScreenFromMessagesTest, EndClosesAShownTradeAndCancelsItWhenNotAccepted) {
  receive(-86, [](net::DataWriter& w) { w.writeByte(7); });
  EXPECT_FALSE(sentRequest(-86)) << "a hidden panel sends nothing";

  receive(-86, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kVisitor);
  });
  // The panel refuses to close in its first updates after showing.
  panel().openGuard = 0;
  // Ending a shown trade starts the closing, and since the trade was not accepted, action 3 goes
  // to the server once to cancel it.
  receive(-86, [](net::DataWriter& w) { w.writeByte(7); });
  EXPECT_TRUE(panel().closing);
  EXPECT_EQ(sentCount(-86, 3), 1);
}

// --- The combine page.

TEST_F(TradeScreenFromMessagesTest, OpeningSplitsTheTextsAndChosenItemsShareABagIndex) {
  // Step 0 carries the page's title text and its hint, then the anchor: an NPC's template id and a
  // place on the map. The short title stays one line, while the long hint is wrapped into several.
  receive(-81, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeUTF("Nâng cấp");
    w.writeUTF("Đặt vật phẩm và đá vào ô rồi bấm nâng cấp để thử vận may của bạn hôm nay");
    w.writeShort(0);
    w.writeShort(60);
    w.writeShort(357);
  });
  EXPECT_TRUE(panel().isShowing());
  EXPECT_EQ(panel().type, Panel::TYPE_COMBINE);
  EXPECT_EQ(game::World::instance().trade.combineInfo(), std::vector<std::string>{"Nâng cấp"});
  EXPECT_GT(panel().combineHints.size(), 1u);
  // -1 stands for no answer yet; the result steps set it to 0 or 1.
  EXPECT_EQ(panel().combineResult, -1);

  auto& bag = World::instance().playerLists().bag;
  // Two different items share index 4. The message names that index once, and both must be chosen,
  // so the list holds two items for a count of one.
  bag = {itemAt(2), itemAt(4), itemAt(4, kShirt)};
  receive(-81, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(4);
    w.writeShort(0);
    w.writeShort(60);
    w.writeShort(357);
  });
  ASSERT_EQ(panel().combineList.count(), 2);
  // The list holds the bag's own objects, not copies, which is why the marks can be read from the
  // bag.
  EXPECT_EQ(panel().combineList.get(0), bag[1]);
  EXPECT_EQ(panel().combineList.get(1), bag[2]);
  EXPECT_TRUE(bag[1]->inCombine && bag[2]->inCombine);
  EXPECT_FALSE(bag[0]->inCombine);

  // A new choice drops the marks of the old one.
  receive(-81, [](net::DataWriter& w) {
    // This choice ends without an anchor and still takes effect.
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(2);
  });
  EXPECT_EQ(panel().combineList.count(), 1);
  EXPECT_FALSE(bag[1]->inCombine);
  EXPECT_TRUE(bag[0]->inCombine);
}

TEST_F(TradeScreenFromMessagesTest, TheAnchorFollowsTheNpcOrThePlaceAndOutlivesMissingFields) {
  game::Camera& camera = game::Camera::instance();
  // The message gives map coordinates and the panel keeps screen ones, so the camera is moved off
  // zero to make the difference show: map 100,200 becomes 90,180.
  camera.cameraX = 10;
  camera.cameraY = 20;
  const auto& npc = *game::World::instance().npcs.at(0);
  const int npcTemplate = npc.templateId();
  struct Case {
    const char* name;
    int step;
    // The NPC, whether the anchor is written, and the centre and NPC id expected afterwards. The
    // cases run in order and build on each other: the last two expect the NPC id that the second
    // one set.
    int npc;
    bool anchor;
    int x, y, npcId;
  } cases[] = {
      {"a step above 8 reads only the anchor", 9, -5, true, 90, 180, 0},
      {"the map's NPC stands for its place", 9, npcTemplate, true, npc.x - 10, npc.y - 20,
       npcTemplate},
      {"an NPC not in the map leaves the place", 9, 77, true, 190, 280, npcTemplate},
      {"missing fields keep the anchor", 4, 0, false, 190, 280, npcTemplate},
  };
  panel().combineNpcId = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receive(-81, [&](net::DataWriter& w) {
      w.writeByte(c.step);
      if (c.step == 4) w.writeShort(71);
      if (!c.anchor) return;
      w.writeShort(c.npc);
      // For the NPC that is in the map, the written x is 500 too far right; the expected centre
      // ignores it, which proves that the NPC's own position wins.
      w.writeShort(static_cast<int16_t>(c.x + 10 + (c.npc == npcTemplate ? 500 : 0)));
      w.writeShort(static_cast<int16_t>(c.y + 20));
    });
    EXPECT_EQ(panel().combineCentreX, c.x);
    EXPECT_EQ(panel().combineCentreY, c.y);
    EXPECT_EQ(panel().combineNpcId, c.npcId);
  }
  // The step before the missing fields still took effect.
  EXPECT_EQ(panel().combineKind, 1);
  // Step 4 had already set the answer and read icon 71 when the message ran out, so these hold
  // although no anchor followed.
  EXPECT_EQ(panel().combineResult, 0);
  EXPECT_EQ(panel().combine.resultIcon, 71);
}

TEST_F(TradeScreenFromMessagesTest, ResultStepsSetTheAnswerAndTheAnimationRuns) {
  // The step and the icons it carries, then the expected answer, animation kind and icons. -100
  // marks an icon the step doesn't set: step 5 brings just the result icon 44, step 6 the main
  // icon 45 and the result icon 46, and step 8 sets the result icon to -1 by itself.
  struct Case {
    int step;
    std::vector<int16_t> icons;
    int result, kind, mainIcon, resultIcon;
  } cases[] = {
      {2, {}, 0, 0, -100, -100},   {3, {}, 1, 0, -100, -100}, {5, {44}, 0, 2, -100, 44},
      {6, {45, 46}, 0, 3, 45, 46}, {7, {47}, 0, 4, -100, 47}, {8, {}, 1, 4, -100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    World::instance().playerLists().bag = {itemAt(0), itemAt(1, kShirt)};
    panel().showCombine();
    panel().combine = {};
    panel().combineList.add(World::instance().playerLists().bag[0]);
    panel().combineList.add(World::instance().playerLists().bag[1]);
    // Written after the state is cleared and before the message, so a -100 found later means that
    // the message left the icon alone.
    panel().combine.mainIcon = panel().combine.resultIcon = -100;
    receive(-81, [&](net::DataWriter& w) {
      w.writeByte(c.step);
      for (int16_t icon : c.icons) w.writeShort(icon);
      w.writeShort(0);
      w.writeShort(60);
      w.writeShort(357);
    });
    EXPECT_EQ(panel().combineResult, c.result);
    EXPECT_EQ(panel().combineKind, c.kind);
    // The message starts the animation and shuts off the panel's input while it plays.
    EXPECT_FALSE(panel().combine.finishing);
    EXPECT_FALSE(panel().inputEnabled);
    if (c.mainIcon != -100) {
      EXPECT_EQ(panel().combine.mainIcon, c.mainIcon);
    }
    EXPECT_EQ(panel().combine.resultIcon, c.resultIcon);
    // The kinds move in different ways, so a change in any one of the three values counts. They
    // are copied, which keeps the earlier reading fixed while the frames run.
    const auto progress = [this] {
      const auto& a = panel().combine;
      return std::tuple{a.orbitAngle, a.orbitRadius, a.passesLeft};
    };
    const auto before = progress();
    for (int frame = 0; frame < 25; ++frame) {
      tick();
      panel().update();
    }
    EXPECT_NE(progress(), before) << "the animation steps with the panel";
  }
}

// The set-up places the icons and lets the NPC speak: it must see this message's anchor, not
// the last one's. Kind 3 plays in the middle of the screen whatever the anchor says.
TEST_F(TradeScreenFromMessagesTest, TheAnimationStartsAtItsOwnAnchorAndEndsTheWait) {
  // With the camera at zero, map and screen coordinates agree, and an NPC's position can be
  // compared with the centre directly.
  game::Camera::instance().cameraX = 0;
  game::Camera::instance().cameraY = 0;
  World& world = World::instance();
  const std::shared_ptr<game::Npc> first = world.npcs.at(0);
  // Standing well away from the first NPC and under another template id, so that an animation set
  // up with the old anchor would show in both the place and the speaker.
  auto second = std::make_shared<game::Npc>(-1, 0, first->x + 200, first->y - 40, 7, 0);
  second->npcTemplate = std::make_shared<game::NpcTemplate>();
  second->npcTemplate->templateId = 7;
  world.npcs.push_back(second);
  const auto said = [](const game::Npc& npc) {
    std::vector<std::string> out;
    if (npc.chatBubble)
      for (const auto& line : npc.chatBubble->queue) out.push_back(line->text);
    return out;
  };
  const auto result = [](int step, const std::vector<int16_t>& icons, const game::Npc& at) {
    return [step, icons, &at](net::DataWriter& w) {
      w.writeByte(step);
      for (int16_t icon : icons) w.writeShort(icon);
      // The place is written as 0,0, so a correct centre can come from the named NPC alone.
      w.writeShort(static_cast<int16_t>(at.templateId()));
      w.writeShort(0);
      w.writeShort(0);
    };
  };
  panel().showCombine();
  // The orbit needs an item to place; with an empty list there would be no first icon to measure.
  panel().combineList.add(itemAt(0));

  receive(-81, result(2, {}, *first));
  // The first message leaves its anchor behind as the stale one. Its speech is dropped, so
  // anything this NPC says from here on would come from the second message.
  first->chatBubble.reset();
  canvas->waiting = true;
  receive(-81, result(2, {}, *second));
  EXPECT_FALSE(canvas->waiting) << "the result is the answer the combine row waited for";
  EXPECT_EQ(said(*second), std::vector<std::string>{"Úm ba la xì bùa..."});
  EXPECT_TRUE(said(*first).empty());
  const auto& a = panel().combine;
  ASSERT_FALSE(a.orbitX.empty());
  // Kind 0's first icon stands straight above the centre.
  EXPECT_EQ(a.orbitX[0], second->x);
  // Screen y grows downwards, so 90 less is above the centre.
  EXPECT_EQ(a.orbitY[0], second->y - 90);

  // Cleared so that the empty queue below is proof about kind 3 and not about the earlier speech.
  second->chatBubble.reset();
  receive(-81, result(6, {45, 46}, *second));
  EXPECT_EQ(panel().combineKind, 3);
  EXPECT_EQ(panel().combineCentreX, canvas->viewport().screenWidth / 2);
  EXPECT_EQ(panel().combineCentreY, canvas->viewport().screenHeight / 2);
  EXPECT_EQ(panel().combineNpcId, 7) << "the NPC is still the one the anchor named";
  EXPECT_TRUE(said(*second).empty()) << "kind 3 has no speaker";
}

// --- Intrinsics.

TEST_F(TradeScreenFromMessagesTest, IntrinsicNamesItselfAndItsGroupsOpenTheListPage) {
  // Step 0 stores the id and text of the player's intrinsic and opens nothing.
  receive(112, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(14);
    w.writeUTF("Tăng 5% sức đánh");
  });
  EXPECT_EQ(game::World::instance().intrinsicId, 14);
  EXPECT_EQ(game::World::instance().intrinsicText, "Tăng 5% sức đánh");
  EXPECT_FALSE(panel().isShowing());

  receive(112, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(3);
    // Each group is a name, a row count and that many rows of icon id and text. The icon ids start
    // at 300 again in each group, so the lists differ by length.
    for (auto [name, rows] :
         {std::pair{"Nội\nlực", 2}, std::pair{"Khí", 1}, std::pair{"Một\nhai\nba", 0}}) {
      w.writeUTF(name);
      w.writeByte(rows);
      for (int k = 0; k < rows; ++k) {
        w.writeShort(static_cast<int16_t>(300 + k));
        w.writeUTF("Dòng " + std::to_string(k));
      }
    }
  });
  EXPECT_TRUE(panel().isShowing());
  EXPECT_EQ(panel().type, Panel::TYPE_INFO_TEXT);
  EXPECT_EQ(panel().currentTab, 0);
  // A tab caption has two lines. One line leaves the second empty, and a name of three lines fits
  // neither form and leaves both empty.
  const Panel::CaptionSet names{{"Nội", "lực"}, {"Khí", ""}, {"", ""}};
  EXPECT_EQ(panel().captionsByType[Panel::TYPE_INFO_TEXT], names);
  EXPECT_EQ(panel().tabCaptions, names);
  const std::vector<std::vector<std::string>> texts{{"Dòng 0", "Dòng 1"}, {"Dòng 0"}, {}};
  EXPECT_EQ(Char::player().statChoices, texts);
  // Icons and texts are kept in parallel lists, by group and then by row, and a group without rows
  // keeps its empty place in both.
  const std::vector<std::vector<int16_t>> ids{{300, 301}, {300}, {}};
  EXPECT_EQ(panel().iconListIcons, ids);
  // The rows are those of the open tab, the first group with its two.
  EXPECT_EQ(panel().rowCount, 2);
}

// --- The second disciple.

TEST_F(TradeScreenFromMessagesTest, SecondDiscipleOpensItsPageOnceWhenAskedAndNotFromAShortRecord) {
  // The player asks through the panel's functions; the automation keeps the question and
  // answers it once, when the record comes.
  panel().openCompanionInfo();
  // Taking what was sent also empties the record of it.
  EXPECT_TRUE(sent.take().size() > 0);
  // With false the record is cut short: the fields read before the end are kept, but the page
  // doesn't open and the question isn't used up.
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w, false); });
  EXPECT_EQ(Char::secondDisciple().body, kShirtPart) << "what came stays";
  EXPECT_FALSE(panel().isShowing());

  // The question still stands for the whole record.
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  EXPECT_TRUE(panel().isShowing());
  EXPECT_EQ(panel().type, Panel::TYPE_PET2);
  EXPECT_FALSE(Panel::second());

  // Hidden directly, without a closing animation, so that a page opened by the next record would
  // be noticed at once.
  panel().isShown = false;
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  EXPECT_FALSE(panel().isShowing()) << "asked once, shown once";

  makeRoomForTwoPanels();
  // The earlier question was used up by the whole record, so it has to be asked again.
  panel().openCompanionInfo();
  receive(3, [](net::DataWriter& w) { writeSecondDisciple(w); });
  EXPECT_TRUE(panel().isShowing());
  EXPECT_EQ(panel().type, Panel::TYPE_PET2);
  Panel* second = Panel::second();
  ASSERT_TRUE(second);
  // With room for two, the bag opens beside the disciple's page.
  EXPECT_EQ(second->type, Panel::TYPE_BAG);
}

}  // namespace
}  // namespace incomingtest
