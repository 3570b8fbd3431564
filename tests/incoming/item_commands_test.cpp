// The second dispatcher's item commands from bytes through the tab's dispatcher: consignment
// pages, one item's new data, the plain item list and the flags, timed items and the skill
// shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "tab/tab.h"
#include "tests/fixtures/log_capture.h"
#include "tests/incoming/shop_world.h"
#include "world/small_records.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using Strings = std::vector<std::string>;

// One consignment slot as page() writes it; an empty slot is a nullopt in the list, not a
// PageSlot. The defaults describe a shirt with zero options, no look and no seller.
struct PageSlot {
  int16_t templateId = kShirt;
  std::vector<std::pair<int, int>> options;  // none: a count of -1
  // Sends -1 as the count, where an empty options list alone sends 0. Leave options empty with it,
  // since page() would still write the pairs after the -1.
  bool noOptions = false;
  std::vector<int16_t> look;
  std::string seller;
  // The bytes carry no mark saying whether a name follows, so this has to agree with the seller
  // switch on the receiving side. A mismatch would shift the reading of every later slot.
  bool withSeller = false;
};

// Builds the whole page from the slot list. The slot count is taken from s.size(), so a page that
// claims more than it holds has to be made by cutting the result with shortened().
net::Message page(int tab, int maxPage, int current,
                  const std::vector<std::optional<PageSlot>>& s) {
  return messageOf(-100, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int8_t>(tab));
    w.writeByte(static_cast<int8_t>(maxPage));
    w.writeByte(static_cast<int8_t>(current));
    w.writeByte(static_cast<int8_t>(s.size()));
    for (const auto& slot : s) {
      if (!slot) {
        w.writeShort(-1);
        continue;
      }
      w.writeShort(slot->templateId);
      // These values come back in the first page test as item id 21, gold price 300, gem price -1,
      // sale state 1, quantity 2 and highlight 1.
      consignmentFields(21, 300, -1, 1, 2, 1)(w);
      w.writeByte(slot->noOptions ? -1 : static_cast<int8_t>(slot->options.size()));
      for (auto [id, param] : slot->options) {
        w.writeByte(static_cast<int8_t>(id));
        w.writeShort(static_cast<int16_t>(param));
      }
      // The look has a presence byte but no length, so a test that gives one must supply as many
      // values as the reader takes; the tests here use four.
      w.writeByte(slot->look.empty() ? 0 : 1);
      for (int16_t v : slot->look) w.writeShort(v);
      if (slot->withSeller) w.writeUTF(slot->seller);
    }
  });
}

// Builds the new data for one item. Place 0 addresses the worn items and place 1 the bag, as the
// cases below use them; index is the position in that list.
net::Message itemUpdate(int place, int index, int16_t templateId,
                        const std::vector<std::pair<int, int>>& options) {
  return messageOf(100, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int8_t>(place));
    w.writeByte(static_cast<int8_t>(index));
    w.writeShort(templateId);
    // With template -1 the message ends here, so a reader that went on to the quantity would run
    // out of bytes.
    if (templateId == -1) return;
    // Quantity 8 and the first text are what the update test looks for; they differ from the
    // quantity 1 and empty text of an item made by itemOf().
    w.writeInt(8);
    w.writeUTF("Đã nâng cấp");
    w.writeUTF("Mặc vào để bền hơn");
    w.writeByte(static_cast<int8_t>(options.size()));
    for (auto [id, param] : options) {
      w.writeByte(static_cast<int8_t>(id));
      w.writeShort(static_cast<int16_t>(param));
    }
  });
}

class ItemCommandsTest : public ShopWorldTest {
 protected:
  // A consignment shop of five empty tabs.
  void openConsignment() {
    receive(shopMessage(2, std::vector<ShopTab>(5, ShopTab{"Chợ", 1, {}})));
    ASSERT_EQ(shop().size(), 5u);
    // Opening the shop makes display calls of its own. Dropping them lets asked() show only what
    // the page under test caused.
    ui.calls.clear();
  }

  // Makes an item with quantity 1 whose options all have id 0 and differ only in their parameter.
  // The template must already be registered, because it is looked up by id.
  static std::shared_ptr<game::Item> itemOf(int16_t templateId, std::vector<int> params) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = game::ItemTemplates::get(templateId);
    item->quantity = 1;
    // Creates the list even when params is empty, so the item has zero options rather than no
    // option list at all.
    item->options.emplace();
    for (int p : params) item->options->emplace_back(0, p);
    return item;
  }
};

TEST_F(ItemCommandsTest, ConsignmentPageFillsItsTabAndRefreshesTheShop) {
  // The worn shirt is what the offered one is measured against: 50 offered less 30 worn gives the
  // compareValue of 20 expected below.
  player().bodyItems = {itemOf(kShirt, {30})};
  openConsignment();
  PageSlot shirt;
  shirt.options = {{0, 50}, {1, 2}};
  // The last of the four values is the one expected in previewBag. An item without a look keeps -1
  // in previewHead, as the cape shows.
  shirt.look = {1, 2, 3, 4};
  PageSlot cape;
  cape.templateId = kCape;
  cape.noOptions = true;
  receive(page(1, 3, 1, {std::nullopt, shirt, cape}));

  EXPECT_EQ(game::World::instance().shopPages.count(1), 3);
  EXPECT_EQ(game::World::instance().shopPages.index(1), 1);
  ASSERT_EQ(shop()[1].size(), 3u);
  // The empty slot is two bytes: the shirt after it reads whole.
  EXPECT_EQ(shop()[1][0], nullptr);
  const game::Item& item = *shop()[1][1];
  EXPECT_EQ(item.templateId(), kShirt);
  EXPECT_EQ(item.itemId, 21);
  EXPECT_EQ(item.goldPrice, 300);
  EXPECT_EQ(item.gemPrice, -1);
  EXPECT_EQ(item.saleState, 1);
  EXPECT_EQ(item.quantity, 2);
  EXPECT_EQ(item.highlight, 1);
  ASSERT_TRUE(item.options);
  EXPECT_EQ(item.options->size(), 2u);
  EXPECT_EQ(item.compareValue, 20);
  EXPECT_EQ(item.previewBag, 4);
  // A count of -1 leaves the option list absent, which is distinct from an empty one. With nothing
  // to compare, the value stays 0.
  const game::Item& plain = *shop()[1][2];
  EXPECT_FALSE(plain.options);
  EXPECT_EQ(plain.compareValue, 0);
  EXPECT_EQ(plain.previewHead, -1);
  EXPECT_EQ(asked(), Strings{"showConsignmentPage withItem"});

  // A page of empty slots has no item to greet with.
  receive(page(1, 3, 2, {std::nullopt}));
  EXPECT_EQ(asked(), Strings{"showConsignmentPage"});
}

TEST_F(ItemCommandsTest, BrokenConsignmentSlotKeepsEarlierSlotsAndRefreshesNothing) {
  openConsignment();
  PageSlot shirt;
  shirt.options = {{0, 5}};
  // The last slot ends with a two-byte parameter and the look byte. Losing two bytes takes the
  // look byte and half the parameter, so the cut falls after the template and price fields have
  // been read.
  receive(shortened(-100, page(0, 2, 0, {shirt, std::nullopt, shirt}), 2));
  // The tab already has room for all three announced slots, although the third could not be
  // finished.
  ASSERT_EQ(shop()[0].size(), 3u);
  EXPECT_NE(shop()[0][0], nullptr);
  EXPECT_EQ(shop()[0][2], nullptr) << "the broken slot stays empty";
  EXPECT_EQ(game::World::instance().shopPages.count(0), 2);

  // A tab the open shop does not have changes nothing.
  receive(page(9, 2, 0, {shirt}));
  EXPECT_EQ(shop().size(), 5u);
  // Nothing was taken from the call list since the shop opened, so this one check covers both the
  // broken page and the page for the missing tab 9.
  EXPECT_EQ(asked(), Strings{});
}

// The second tab logs each item's template and, like the first, leaves a slot the payload
// breaks off in empty rather than half read.
TEST_F(ItemCommandsTest, BothTabsLeaveABrokenConsignmentSlotEmptyAndTheSecondLogsTemplates) {
  game::DebugLog::setEnabled(true);
  fixtures::LogCapture log;
  // Counts the captured lines that name the shirt's template. It reads the capture anew on each
  // call, so a later count includes earlier lines.
  const auto templateLines = [&] {
    const auto lines = log.texts();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("template id= " + std::to_string(kShirt)) != std::string::npos;
    });
  };
  PageSlot shirt;
  shirt.options = {{0, 5}};
  // The same steps run in whichever tab is current, which makes the two results comparable.
  const auto brokenPage = [&] {
    openConsignment();
    receive(shortened(-100, page(0, 2, 0, {shirt, std::nullopt, shirt}), 2));
    ASSERT_EQ(shop()[0].size(), 3u);
    EXPECT_NE(shop()[0][0], nullptr);
    EXPECT_EQ(shop()[0][2], nullptr);
  };
  brokenPage();
  // Logging is switched on here as well, so the zero shows that the first tab does not write these
  // lines even when it could.
  EXPECT_EQ(templateLines(), 0);
  {
    game::Tab second(2);
    // Makes the second tab current until the end of the block. The display, events, link and
    // templates the fixture set up belong to the first tab, so they are installed again before the
    // shop can be opened.
    game::TabScope in(second);
    game::DebugLog::setEnabled(true);
    game::World::instance().setGameUi(&ui);
    game::World::instance().setEvents(&events);
    installRecordingLink();
    addShopTemplates();
    brokenPage();
    // Slots 0 and 2 each log one line and the empty slot between them logs none.
    EXPECT_EQ(templateLines(), 2);  // the broken slot's template was read before the cut
  }
  // Runs after the scope has ended, so it switches logging off again for the first tab.
  game::DebugLog::setEnabled(false);
}

// The seller's name ends each slot while the automation asks for it.
TEST_F(ItemCommandsTest, ConsignmentSlotsCarryTheSellerWhileSwitchedOn) {
  // Has to be on before the page arrives, since the switch decides whether a name is read at the
  // end of each slot.
  seller->on = true;
  openConsignment();
  PageSlot own;
  own.withSeller = true;
  own.seller = "Chú Năm Gò";
  receive(page(4, 1, 0, {own, own}));
  ASSERT_EQ(shop()[4].size(), 2u);
  // The second slot is the telling one: it reads correctly only if the first slot's name was
  // consumed in full.
  EXPECT_EQ(shop()[4][1]->sellerName, "Chú Năm Gò");
  EXPECT_EQ(asked(), Strings{"showConsignmentPage withItem"});
}

TEST_F(ItemCommandsTest, ItemUpdateReplacesOneWornOrBagItem) {
  struct Case {
    const char* name;
    int place;
    int index;
    int16_t templateId;
    std::vector<std::pair<int, int>> options;
    // Takes one byte off the end. For the option {0, 40} that is half of the parameter, so
    // everything before it has been read when the message breaks off.
    bool shorten;
    int16_t wantTemplate;
    std::vector<int64_t> wantParams;
  };
  const Case cases[] = {
      {"count 0 keeps the options", 1, 1, kTrousers, {}, false, kTrousers, {7, 8}},
      {"new options", 1, 1, kTrousers, {{0, 40}}, false, kTrousers, {40}},
      {"worn item", 0, 0, kCape, {{2, 1}, {3, 2}}, false, kCape, {1, 2}},
      {"template -1 changes nothing", 1, 1, -1, {}, false, kShirt, {7, 8}},
      {"index beyond the bag", 1, 5, kTrousers, {}, false, kShirt, {7, 8}},
      {"empty slot", 1, 0, kTrousers, {}, false, kShirt, {7, 8}},
      {"unknown place", 4, 1, kTrousers, {}, false, kShirt, {7, 8}},
      {"cut short: the item stays whole", 1, 1, kTrousers, {{0, 40}}, true, kShirt, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().bodyItems = {itemOf(kShirt, {7, 8})};
    // The null first entry serves the empty slot case, and the last check of the loop confirms
    // that no case fills it.
    game::World::instance().playerLists().bag = {nullptr, itemOf(kShirt, {7, 8})};
    net::Message m = itemUpdate(c.place, c.index, c.templateId, c.options);
    receive(c.shorten ? shortened(100, std::move(m), 1) : std::move(m));
    // Places other than 0 are judged by bag entry 1, so the unknown place 4 is checked against an
    // item that should be untouched.
    const game::Item& item =
        c.place == 0 ? *player().bodyItems[0] : *game::World::instance().playerLists().bag[1];
    EXPECT_EQ(item.templateId(), c.wantTemplate);
    std::vector<int64_t> params;
    for (const auto& o : *item.options) params.push_back(o.param);
    EXPECT_EQ(params, c.wantParams);
    // The cases that succeed all switch the shirt to another template, so the template alone tells
    // whether quantity and text must be new. A half-applied update would show up as a mix of the
    // two.
    const bool changed = c.wantTemplate != kShirt;
    EXPECT_EQ(item.quantity, changed ? 8 : 1);
    EXPECT_EQ(item.infoText, changed ? "Đã nâng cấp" : "");
    EXPECT_EQ(game::World::instance().playerLists().bag[0], nullptr);
  }
}

TEST_F(ItemCommandsTest, ItemListAsksForEveryEntryEmptyOnesIncluded) {
  // Three entries: a shirt with one option (id 0, parameter 12), an empty entry of just two bytes,
  // and a bean whose option count is -1. The bean's id comes out right only if the option bytes
  // and the short empty entry were stepped over exactly.
  receive(-103, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(3);
    w.writeShort(kShirt);
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(12);
    w.writeShort(-1);
    w.writeShort(kBean);
    w.writeByte(-1);
  });
  EXPECT_EQ(asked(),
            (Strings{"showItemList " + std::to_string(kShirt) + " -1 " + std::to_string(kBean)}));
}

TEST_F(ItemCommandsTest, FlagsAndTheirPicturesReachTheCharactersThatShowThem) {
  // Wears flag 6 so that the picture for flag 5 has someone to pass by.
  auto third = std::make_shared<game::Char>();
  third->charId = 7302;
  third->teamFlag = 6;
  game::World::instance().characters.push_back(third);
  receive(-103, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kOtherId);
    w.writeByte(5);
  });
  EXPECT_EQ(other->teamFlag, 5);
  // The player is given the same flag as the other character, to show that the picture reaches the
  // player as well.
  player().teamFlag = 5;
  receive(-103, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(5);
    w.writeShort(880);
  });
  EXPECT_EQ(other->teamFlagImage, 880);
  EXPECT_EQ(player().teamFlagImage, 880);
  EXPECT_EQ(third->teamFlagImage, 0);
  ASSERT_FALSE(game::World::instance().flagImages.empty());
  EXPECT_EQ(game::World::instance().flagImages.back().cflag, 5);
  EXPECT_EQ(game::World::instance().flagImages.back().IDimageFlag, 880);
  // A later flag of the known picture takes it at once.
  receive(-103, [&](net::DataWriter& w) {
    // Moves the third character from flag 6 to 5. No picture message follows, so the 880 must come
    // from the entry kept in flagImages.
    w.writeByte(1);
    w.writeInt(third->charId);
    w.writeByte(5);
  });
  EXPECT_EQ(third->teamFlagImage, 880);
}

TEST_F(ItemCommandsTest, ATimedItemIsABuffIconStartedOnceAndRestartedByItsId) {
  using game::TimedEffect;
  // The rows build on each other: the list is not cleared between them, so listed and total depend
  // on the order. For example 90 seconds shows as 1 minute 30, and after the restart with 40 the
  // total is still 90.
  struct Case {
    int16_t id, seconds;
    std::size_t listed;
    int32_t minutes, secondsShown, total;
    bool bar;
  };
  const Case cases[] = {
      {3, 90, 1, 1, 30, 90, false},
      {14, 10, 2, 0, 10, 10, true},
      // A known id starts again from now; the list does not grow and the total stays.
      {3, 40, 2, 0, 40, 90, false},
  };
  for (const Case& c : cases) {
    // Moves the clock before each message, so lastTick matches only if this message set it; a
    // restart that kept the old tick would be 15000 against 5000 milliseconds of advance.
    clock.advanceMillis(5000);
    receive(-106, [&](net::DataWriter& w) {
      w.writeShort(c.id);
      w.writeShort(c.seconds);
    });
    EXPECT_EQ(TimedEffect::buffs().size(), c.listed) << c.id << " " << c.seconds;
    ASSERT_TRUE(TimedEffect::hasTimedEffect(c.id));
    const auto buff = TimedEffect::findBuff(c.id);
    EXPECT_EQ(buff->minutes, c.minutes);
    EXPECT_EQ(buff->seconds, c.secondsShown);
    EXPECT_EQ(buff->secondsLeft, c.seconds);
    EXPECT_EQ(buff->totalSeconds, c.total);
    EXPECT_EQ(buff->isBar, c.bar);
    EXPECT_EQ(buff->lastTick, clock.millis());
  }
  EXPECT_TRUE(TimedEffect::effectTexts().empty());
}

// The ten values go to both bars and the current skill as they came.
TEST_F(ItemCommandsTest, SkillShortcutsGoToBothBarsAndTheCurrentSkill) {
  // The values are signed bytes, so the -1 must arrive as -1 and not as 255.
  receive(-113, [](net::DataWriter& w) {
    for (int8_t v : {7, 9, -1, 5, 40, 0, 0, 0, 0, 0}) w.writeByte(v);
  });
  // Starts with a space so that it can be appended directly to each call's name.
  const std::string values = " 7 9 -1 5 40 0 0 0 0 0";
  EXPECT_EQ(asked(), (Strings{"setKeySkills" + values, "setScreenSkills" + values,
                              "setCurrentSkill" + values}));
}

}  // namespace
}  // namespace incomingtest
