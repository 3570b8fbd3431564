// The messages that open the screens play opens over the world, from the dispatcher to the
// screens: the trip, the lucky draw and the card collection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/collection_card.h"
#include "ui/screens/lucky_draw_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/screens/transport_screen.h"

namespace {
namespace incoming {

// The payload is whatever write puts into a fresh writer, in call order, so each lambda below
// spells out the field order and widths the dispatcher has to read.
net::Message message(game::Command command, const std::function<void(net::DataWriter&)>& write) {
  net::DataWriter w;
  write(w);
  return net::Message(static_cast<int>(command), w.toArray());
}

// The tests check screens right after this returns, with no frames run in between, so a handler's
// effect has to be in place by then.
void dispatch(net::Message m) { game::Controller::instance().onMessage(m); }

}  // namespace incoming

class PlayScreensFromMessagesTest : public uitest::PregameTest {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    // A counting screen takes the game screen's place on the canvas, after the base SetUp because
    // canvas is used here.
    canvas->world.gameScreen = &world;
  }
  uitest::CountingScreen world{"world"};
  fixtures::FakeClock clock;
};

}  // namespace

TEST_F(PlayScreensFromMessagesTest, TheServerStartsATripDrawAndCollectionThroughTheDispatcher) {
  using game::Command;
  incoming::dispatch(incoming::message(Command::SPACESHIP_TRAVEL, [](net::DataWriter& w) {
    w.writeShort(12);
    w.writeByte(1);
  }));
  game::TransportScreen& trip = game::TransportScreen::instance();
  EXPECT_EQ(canvas->currentScreen, &trip);
  EXPECT_EQ(trip.tripSeconds, 12);
  EXPECT_EQ(trip.kind, 1);

  // A draw without balls reads its price fields and opens nothing.
  incoming::dispatch(incoming::message(Command::LUCKY_WHEEL, [](net::DataWriter& w) {
    // The second byte is the ball count. At 0 no ball shorts follow, and the byte, int and short
    // after it come next.
    w.writeByte(0);
    w.writeByte(0);
    w.writeByte(1);
    w.writeInt(50);
    w.writeShort(77);
  }));
  EXPECT_EQ(canvas->currentScreen, &trip);
  incoming::dispatch(incoming::message(Command::LUCKY_WHEEL, [](net::DataWriter& w) {
    w.writeByte(0);
    // Two balls, so exactly two shorts precede the same closing fields; the int 50 ends up as the
    // draw's price.
    w.writeByte(2);
    w.writeShort(601);
    w.writeShort(602);
    w.writeByte(1);
    w.writeInt(50);
    w.writeShort(77);
  }));
  game::LuckyDrawScreen& draw = game::LuckyDrawScreen::instance();
  EXPECT_EQ(canvas->currentScreen, &draw);
  ASSERT_EQ(draw.balls.size(), 2u);
  EXPECT_EQ(draw.price, 50);

  // Writes one list entry. The look flag decides the length of what follows it: four shorts when
  // set, a single short otherwise, so flag and shorts must change together.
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
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [&](net::DataWriter& w) {
    w.writeByte(0);
    // The count must equal the number of card calls after it.
    w.writeShort(2);
    card(w, 1, true, 0);
    card(w, 2, false, 3);
  }));
  game::RadarScreen& radar = game::RadarScreen::instance();
  EXPECT_EQ(canvas->currentScreen, &radar);
  auto& cards = game::RadarScreen::state().allCards;
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1]->number, 2);
  EXPECT_EQ(cards[1]->progressGoal, 10);
  // Card 1 came with level 0 and card 2 with level 3, so only the second counts as owned.
  EXPECT_EQ(game::RadarScreen::state().ownedCount, 1);
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [](net::DataWriter& w) {
    // A leading 2 changes one card's level instead of sending a list: card 1 goes from 0 to 4,
    // which raises the owned count from 1 to 2.
    w.writeByte(2);
    w.writeShort(1);
    w.writeByte(4);
  }));
  EXPECT_EQ(cards[0]->level, 4);
  EXPECT_EQ(game::RadarScreen::state().ownedCount, 2);
  // A list cut short leaves the screen's list as it was.
  incoming::dispatch(incoming::message(Command::CARD_COLLECTION, [&](net::DataWriter& w) {
    w.writeByte(0);
    // Three cards are announced but one follows, so reading runs out at the second. The size stays
    // 2, neither 1 nor 3.
    w.writeShort(3);
    card(w, 7, false, 1);
  }));
  EXPECT_EQ(game::RadarScreen::state().allCards.size(), 2u);
}
