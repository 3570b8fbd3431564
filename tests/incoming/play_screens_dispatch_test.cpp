// The messages that open the screens play opens over the world, through the dispatcher: the
// trip, the lucky draw, the card collection and the bean tree's menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/incoming/handler_world.h"
#include "world/bean_tree.h"
#include "world/world.h"

namespace {
namespace incoming {

// Runs the callback on a fresh writer and wraps the bytes it leaves, so a test lists the fields in
// the order in which the handler reads them.
net::Message message(game::Command command, const std::function<void(net::DataWriter&)>& write) {
  net::DataWriter w;
  write(w);
  return net::Message(static_cast<int>(command), w.toArray());
}

// Takes the message by value, so a temporary can be passed in and still reaches the controller as
// a named object.
void dispatch(net::Message m) { game::Controller::instance().onMessage(m); }

}  // namespace incoming

// The tests send messages through the controller and compare what the screens were asked to do.
// asked() gives only the requests since its last call, so each comparison covers the messages sent
// in between.
class PlayScreensDispatchTest : public incomingtest::HandlerWorldTest {
 protected:
  // The tree is both in the NPC list and the map's bean tree. It is one shared object, so the
  // returned pointer sees what the messages change.
  static std::shared_ptr<game::BeanTree> plantTree() {
    auto tree = std::make_shared<game::BeanTree>(0, 0, 300, 200, game::BeanTree::kTemplate, 0);
    game::World::instance().npcs.push_back(tree);
    game::World::instance().beanTree = tree;
    return tree;
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(PlayScreensDispatchTest, TheServerStartsATripDrawAndCollectionThroughTheDispatcher) {
  using game::Command;
  incoming::dispatch(incoming::message(Command::SPACESHIP_TRAVEL, [](net::DataWriter& w) {
    w.writeShort(12);
    w.writeByte(1);
  }));
  EXPECT_EQ(asked(), Calls{"startTrip 12 1"});

  // A draw without balls reads its price fields and opens nothing.
  incoming::dispatch(incoming::message(Command::LUCKY_WHEEL, [](net::DataWriter& w) {
    // The second byte is the number of balls. With 0 the kind, price and ticket follow at once;
    // with 2, as in the next message, two picture ids come before them.
    w.writeByte(0);
    w.writeByte(0);
    w.writeByte(1);
    w.writeInt(50);
    w.writeShort(77);
  }));
  EXPECT_EQ(asked(), Calls{});
  incoming::dispatch(incoming::message(Command::LUCKY_WHEEL, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    w.writeShort(601);
    w.writeShort(602);
    w.writeByte(1);
    w.writeInt(50);
    w.writeShort(77);
  }));
  EXPECT_EQ(asked(), Calls{"openLuckyDraw 2 kind 1 price 50 ticket 77"});

  // One card's record. Its look byte chooses between four parts of a figure and a single monster
  // number, so the two forms differ in length and a misread flag would shift every field after it.
  const auto card = [](net::DataWriter& w, int id, bool look, int level) {
    w.writeShort(id);
    w.writeShort(900 + id);
    w.writeByte(2);
    w.writeByte(3);
    w.writeByte(10);
    w.writeByte(look ? 1 : 0);
    if (look) {
      for (int part = 0; part < 4; ++part) w.writeShort(part);
    } else {
      w.writeShort(5);
    }
    w.writeUTF("Thẻ " + std::to_string(id));
    w.writeUTF("Mô tả");
    w.writeByte(level);
    w.writeByte(0);
    w.writeByte(0);
  };
  // Action 0 carries a count and then the cards. One card of each form, in this order, also shows
  // that the second record is read from the right place.
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(2);
    card(w, 1, true, 0);
    card(w, 2, false, 3);
  }));
  EXPECT_EQ(asked(), Calls{"showCardCollection 1:Thẻ 1@0 figure 0 1 2 3 2:Thẻ 2@3 monster 5"});
  // Action 2 changes one card: its id and its new level, with no list.
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeShort(1);
    w.writeByte(4);
  }));
  EXPECT_EQ(asked(), Calls{"cardLevel 1 4"});
  // A list cut short leaves the screen's list as it was: nothing is shown.
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [&](net::DataWriter& w) {
    w.writeByte(0);
    // Three cards are announced and only one is written.
    w.writeShort(3);
    card(w, 7, false, 1);
  }));
  EXPECT_EQ(asked(), Calls{});
}

TEST_F(PlayScreensDispatchTest, TheTreeMessagesReachTheMapsTree) {
  using game::Command;
  // No tree on the map: the state is not read.
  incoming::dispatch(
      incoming::message(Command::MAGIC_TREE, [](net::DataWriter& w) { w.writeByte(0); }));
  // Planted only after the first message, which therefore met a map without a tree.
  auto tree = plantTree();
  incoming::dispatch(incoming::message(Command::MAGIC_TREE, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(310);
    w.writeUTF("Cây Đậu");
    w.writeShort(1);
    w.writeShort(2);
    w.writeByte(3);
    w.writeShort(2);
    w.writeShort(7);
    w.writeUTF("Cây cho đậu thần");
    w.writeInt(90);
    // Two beans as pairs of signed offsets: (-5, -20) and (6, -22). The tree keeps them as
    // separate lists of x and y, so index 0 of both lists is the first bean.
    w.writeByte(2);
    w.writeByte(-5);
    w.writeByte(-20);
    w.writeByte(6);
    w.writeByte(-22);
    w.writeBoolean(true);
  }));
  EXPECT_EQ(tree->treeImage, 310);
  EXPECT_EQ(tree->beans, 2);
  EXPECT_EQ(tree->maxBeans, 7);
  EXPECT_EQ(tree->secondsLeft, 90);
  EXPECT_EQ(tree->beanX, (std::vector<int>{-5, 6}));
  EXPECT_EQ(tree->beanY, (std::vector<int>{-20, -22}));
  EXPECT_TRUE(tree->upgrading);
  incoming::dispatch(incoming::message(Command::MAGIC_TREE, [](net::DataWriter& w) {
    // Action 2 starts a harvest towards the bean count that follows, here 1 of the 2 beans set
    // above.
    w.writeByte(2);
    w.writeShort(1);
    w.writeInt(40);
  }));
  EXPECT_TRUE(tree->harvesting);
  EXPECT_EQ(tree->harvestTarget, 1);

  incoming::dispatch(incoming::message(Command::MAGIC_TREE, [](net::DataWriter& w) {
    // Action 1 brings the menu's entries as plain texts, with no count before them.
    w.writeByte(1);
    w.writeUTF("Thu hoạch");
    w.writeUTF("Nâng cấp");
    w.writeUTF("Đóng");
  }));
  EXPECT_EQ(asked(), Calls{"showBeanTreeMenu Thu hoạch Nâng cấp Đóng"});
}
