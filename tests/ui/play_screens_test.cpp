// The screens that play opens over the world: the top-up card, the trip, the clan emblem
// choice, the lucky draw and the card collection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/files.h"
#include "engine/resources.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/pregame_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/game_screen_events.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/panel/panel.h"
#include "ui/screens/clan_emblem_dialog.h"
#include "ui/screens/collection_card.h"
#include "ui/screens/lucky_draw_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/screens/transport_screen.h"
#include "ui/widgets/popup_box.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace {

using game::KeySlot;
using uitest::code;
using uitest::Payload;

// Shared base of the groups below. world stands in for the game screen, so a test sees that a
// screen has closed by finding currentScreen back at &world. Time comes from the fake clock, so
// anything timed needs both an advance of the clock and an update to notice it.
class PlayScreensTest : public uitest::PregameTest {
 protected:
  // The base set-up comes first because the pointer is written into the canvas. The canvas then
  // holds the address of a fixture member, which lives until the test ends.
  void SetUp() override {
    PregameTest::SetUp();
    canvas->world.gameScreen = &world;
  }
  // Raises the key's flag and runs one key pass of the screen. The helper doesn't lower the flag
  // itself, so a key the screen leaves alone is still pressed afterwards.
  void press(game::Screen& s, KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    s.updateKeys();
  }
  int width() const { return canvas->viewport().screenWidth; }
  uitest::CountingScreen world{"world"};
  fixtures::FakeClock clock;
};

// --- Top-up card -----------------------------------------------------------------------------

TEST_F(PlayScreensTest, TopUpAsksForTheSerialFirstThenTheCodeThenSendsBothOnce) {
  game::TopUpCardScreen& s = game::TopUpCardScreen::instance();
  s.switchTo();
  // Both fields are empty here, yet only the serial is complained about: the serial is checked
  // before the code.
  s.perform(game::TopUpCardScreen::kTopUp, {});
  EXPECT_EQ(shownText(), game::TopUpCardScreen::kNoSerialText);
  s.serialField.setText("5012");
  s.perform(game::TopUpCardScreen::kTopUp, {});
  EXPECT_EQ(shownText(), game::TopUpCardScreen::kNoCodeText);
  // Two refused attempts have neither sent anything nor left the screen.
  EXPECT_TRUE(sent.take().empty());
  EXPECT_EQ(canvas->currentScreen, &s);

  s.codeField.setText("77 81");
  // With both fields filled the request carries the sub-command byte, then the serial, then the
  // code. The space inside "77 81" is sent as typed.
  s.perform(game::TopUpCardScreen::kTopUp, {});
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(game::Request::GAME_DATA));
  EXPECT_EQ(out[0].payload,
            Payload().b(code(game::GameDataRequest::OPEN_CARD_TOPUP)).t("5012").t("77 81").bytes);
  EXPECT_EQ(canvas->currentScreen, &world);
  // The card's texts go with the screen: a reopened one is empty.
  frame();
  // These lines call instance() again instead of reading s, which was bound to the screen that has
  // just been closed.
  EXPECT_TRUE(game::TopUpCardScreen::instance().serialField.text().empty());
  EXPECT_TRUE(game::TopUpCardScreen::instance().codeField.text().empty());
}

TEST_F(PlayScreensTest, TopUpFocusMovesWithUpAndDownAndTheBoxFitsTheScreen) {
  game::TopUpCardScreen& s = game::TopUpCardScreen::instance();
  s.switchTo();
  press(s, KeySlot::kUp);  // up from the serial field wraps to the code field
  EXPECT_EQ(s.focusIndex, 1);
  EXPECT_TRUE(s.codeField.focused);
  // Only up wraps. Down on the last field stays there, so focus is still 1 and the next up goes
  // from 1 to 0.
  press(s, KeySlot::kDown);
  EXPECT_EQ(s.focusIndex, 1);
  press(s, KeySlot::kUp);
  EXPECT_EQ(s.focusIndex, 0);
  EXPECT_TRUE(s.serialField.focused);
  EXPECT_FALSE(s.codeField.focused);
  EXPECT_EQ(s.boxWidth, 320);
  EXPECT_EQ(s.codeField.y, s.serialField.y + 35);

  // The old instance is released first so that the next instance() call measures the narrower
  // viewport. A screen 330 wide gives a box of 310, 20 less than the screen, where the box above
  // was 320.
  game::TopUpCardScreen::releaseInstance();
  canvas->viewport().screenWidth = 330;
  EXPECT_EQ(game::TopUpCardScreen::instance().boxWidth, 310);
}

// --- Trip ------------------------------------------------------------------------------------

TEST_F(PlayScreensTest, AShipCrossesWithTheTripsSecondsAndAsksToArriveOnce) {
  game::Char::player().gems = 0;
  game::TransportScreen& s = game::TransportScreen::instance();
  s.startTrip(10, 0);
  EXPECT_EQ(s.centre, nullptr);  // no gem, no speed-up
  EXPECT_EQ(canvas->currentScreen, &s);
  // Messages held when the trip begins are let through by its first update; left held, they would
  // stay waiting during the crossing.
  game::World::instance().holdMessages();
  s.update();
  EXPECT_FALSE(game::World::instance().messagesHeld());

  const int half = width() / 2;
  // The ship is placed by elapsed time and runs one second behind the loop: second 1 gives 0,
  // second 6 gives 5/10 of half the screen, and second 10 gives 9/10. The product is taken before
  // the division, so the rounding matches integer arithmetic.
  for (int second = 1; second <= 10; ++second) {
    clock.advanceMillis(1000);
    s.update();
    EXPECT_EQ(s.vehicleOffset, (second - 1) * half / 10) << second;
  }
  // The ten seconds alone don't trigger the arrival request, since the ship hasn't covered its
  // whole distance yet.
  EXPECT_TRUE(sent.take().empty());
  // Past the trip's end the ship goes on until it is W / 2 + 30 along.
  for (int second = 0; second < 3; ++second) {
    clock.advanceMillis(1000);
    s.update();
  }
  auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(game::Request::SPACESHIP_TRAVEL));
  // One more second after the arrival request must stay silent, or the server would be asked twice
  // for one trip.
  clock.advanceMillis(1000);
  s.update();
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(PlayScreensTest, OnlyAShipTripWithAGemCanBeSpedUp) {
  game::Char::player().gems = 1;
  game::TransportScreen& s = game::TransportScreen::instance();
  // The second argument picks the vehicle. With 1 there is no speed-up button even though the
  // player has a gem, and one update moves the vehicle by 2 while the clock stands still.
  s.startTrip(0, 1);
  EXPECT_EQ(s.centre, nullptr);  // a submarine
  s.update();
  EXPECT_EQ(s.vehicleOffset, 2);
  EXPECT_EQ(s.vehicleBaseX, 0);

  s.startTrip(0, 0);
  ASSERT_NE(s.centre, nullptr);
  EXPECT_EQ(s.centre->caption, "Tăng tốc");
  s.update();
  EXPECT_EQ(s.vehicleOffset, 0);  // a trip of 0 seconds keeps the ship at its base
  // The gem is taken away after the button has appeared. The boost checks the balance again when
  // it runs, so a button left over from a richer moment has no effect.
  game::Char::player().gems = 0;
  s.perform(game::TransportScreen::kBoost, {});
  EXPECT_FALSE(s.boosting);
  game::Char::player().gems = 1;
  // Asking only shows the price. The boost itself is a separate command, which removes the button
  // and closes the dialog once it is accepted.
  s.perform(game::TransportScreen::kAskBoost, {});
  EXPECT_THAT(shownText(), ::testing::HasSubstr("1 ngọc"));
  s.perform(game::TransportScreen::kBoost, {});
  EXPECT_TRUE(s.boosting);
  EXPECT_EQ(s.centre, nullptr);
  EXPECT_EQ(canvas->currentDialog, nullptr);
  // A boosted ship moves by frames instead of seconds: with no clock advance, one update takes it
  // from 0 to 3.
  s.update();
  EXPECT_EQ(s.vehicleOffset, 3);
}

TEST_F(PlayScreensTest, RubiesCountAsGemsForTheSpeedUp) {
  game::Char& player = game::Char::player();
  player.gems = 0;
  // Gems stay at 0, so the single ruby alone has to make the button appear and pay for the boost.
  player.rubies = 1;
  game::TransportScreen& s = game::TransportScreen::instance();
  s.startTrip(10, 0);
  ASSERT_NE(s.centre, nullptr);
  EXPECT_EQ(s.centre->caption, "Tăng tốc");
  s.perform(game::TransportScreen::kBoost, {});
  EXPECT_TRUE(s.boosting);

  // The first trip ended boosted. The final check therefore shows two things: a player without
  // gems or rubies is refused, and the new trip doesn't inherit the old boost.
  player.rubies = 0;
  s.startTrip(10, 0);
  EXPECT_EQ(s.centre, nullptr);
  s.perform(game::TransportScreen::kBoost, {});
  EXPECT_FALSE(s.boosting);
}

// --- Clan emblem -----------------------------------------------------------------------------

class ClanEmblemTest : public PlayScreensTest {
 protected:
  // Refills the shared catalogue with n emblems, clearing it first so that the row count is exact.
  // Ids start at 10 to keep them apart from row numbers: row 1 has id 11, so a request carrying 1
  // would be caught. Only the first emblem costs gold.
  void offer(int n) {
    auto& list = game::ClanEmblem::state().catalogue;
    list.clear();
    for (int i = 0; i < n; ++i) {
      auto e = std::make_shared<game::ClanEmblem>();
      e->id = static_cast<int16_t>(10 + i);
      e->name = "Cờ " + std::to_string(i);
      e->goldPrice = i == 0 ? 500 : 0;
      list.push_back(e);
    }
  }
  // Same idea as press, for the dialog, whose key pass is called directly.
  void pressOn(KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    dialog().updateKeys();
  }
  game::ClanEmblemDialog& dialog() { return game::ClanEmblemDialog::instance(); }
};

TEST_F(ClanEmblemTest, UpAndDownWrapAndChooseFoundsOrChangesTheEmblem) {
  canvas->viewport().isTouch = false;
  offer(3);
  dialog().clanName = "Sao Băng";
  dialog().open();
  EXPECT_TRUE(dialog().visible);
  // Opening leaves the dialog at the start of its slide; it is already visible, but its position
  // moves only through updateSlide.
  EXPECT_EQ(dialog().slidePosition, dialog().boxX);
  // With three rows, up from row 0 wraps to 2, down from 2 wraps to 0, and another down reaches
  // row 1, which is the row chosen below.
  pressOn(KeySlot::kUp);
  EXPECT_EQ(dialog().highlightedIndex, 2);
  pressOn(KeySlot::kDown);
  EXPECT_EQ(dialog().highlightedIndex, 0);
  pressOn(KeySlot::kDown);
  EXPECT_EQ(dialog().highlightedIndex, 1);

  // Without a clan the choice founds one: action 2, emblem id 11 and the clan's name.
  game::Char::player().clan.reset();
  dialog().perform(game::ClanEmblemDialog::kChoose, {});
  auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(game::Request::CLAN_ICON_ACTION));
  EXPECT_EQ(out[0].payload, Payload().b(2).b(11).t("Sao Băng").bytes);

  // With a clan the same command changes the emblem: action 4 and the same id, with an empty text
  // where the name was.
  game::Char::player().clan = std::make_shared<game::Clan>();
  dialog().perform(game::ClanEmblemDialog::kChoose, {});
  out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].payload, Payload().b(4).b(11).t("").bytes);

  // Choosing starts the closing slide, and visible turns false only when the slide has finished.
  // The limit of 30 steps keeps a slide that never ends from hanging the test.
  for (int i = 0; i < 30 && dialog().visible; ++i) dialog().updateSlide();
  EXPECT_FALSE(dialog().visible);
  // The highlighted row outlives closing.
  dialog().open();
  EXPECT_EQ(dialog().highlightedIndex, 1);
}

TEST_F(ClanEmblemTest, WithoutEmblemsNothingCanBeChosen) {
  offer(0);
  // The highlight survives closing, so it is set by hand instead of relying on open to reset it.
  dialog().highlightedIndex = 0;
  dialog().open();
  pressOn(KeySlot::kDown);
  dialog().perform(game::ClanEmblemDialog::kChoose, {});
  EXPECT_TRUE(sent.take().empty());
  // A target of 0 is the open position. With no row to choose, the command neither sends anything
  // nor starts to close the dialog.
  EXPECT_EQ(dialog().slideTarget, 0);
}

// --- Lucky draw ------------------------------------------------------------------------------

class LuckyDrawTest : public PlayScreensTest {
 protected:
  game::LuckyDrawScreen& draw() { return game::LuckyDrawScreen::instance(); }
  // Opens the draw with seven distinct icons, so a ball can be recognised by its icon later. The
  // last argument, 77, is the template id of the ticket item that giveTickets puts in the bag; the
  // two must stay equal for tickets to count.
  void openSeven(int8_t kind = 0, int price = 100) {
    draw().open({501, 502, 503, 504, 505, 506, 507}, kind, price, 77);
  }
  // Circling ends by time, but the state changes only inside update, so both steps are needed.
  void pastCircling() {
    clock.advanceMillis(2000);
    draw().update();
  }
  // Picked balls travel by frames, not by time. Sixty updates are enough for them to land, and the
  // clock stays where it was, so no timed step is triggered by the helper.
  void landPicked() {
    for (int i = 0; i < 60; ++i) draw().update();
  }
  // Replaces the whole bag with one stack of n tickets. The number of free balls comes from the
  // stack's quantity, not from the number of items in the bag.
  void giveTickets(int n) {
    auto t = std::make_shared<game::ItemTemplate>(77, 0, 0, "Vé", "", 1, 0, 1, -1, true);
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = t;
    item->quantity = n;
    game::World::instance().playerLists().bag = {item};
  }
};

TEST_F(LuckyDrawTest, SevenBallsSpreadEvenlyAndCircleUntilTheirTime) {
  openSeven();
  ASSERT_EQ(draw().balls.size(), 7u);
  // Balls start 25 path points apart, from 0 for the first to 150 for the seventh.
  for (int j = 0; j < 7; ++j)
    EXPECT_EQ(draw().balls[static_cast<std::size_t>(j)].pathIndex, 25 * j);
  EXPECT_EQ(canvas->currentScreen, &draw());
  EXPECT_TRUE(game::GameScreen::state().otherScreenActive);
  EXPECT_EQ(game::Char::player().x, 470);
  EXPECT_EQ(game::Char::player().direction, -1);
  draw().update();
  // One update moves a ball two points along the path, and its position is read from the path at
  // the new index.
  EXPECT_EQ(draw().balls[0].pathIndex, 2);
  EXPECT_EQ(draw().balls[0].x, draw().pathX[2]);
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kCircling);

  draw().open({}, 0, 1, 1);  // no balls: the draw stays
  EXPECT_EQ(draw().balls.size(), 7u);
}

// A walk the player was on when the draw opened is dropped: it stands where the draw put it.
TEST_F(LuckyDrawTest, TheDrawPutsThePlayerAtItsPointAndDropsItsWalk) {
  game::Char& p = game::Char::player();
  p.x = 300;
  p.y = 408;
  p.queueMoveTo(340, 408, 0);
  // Makes sure there really is a walk to drop; with an empty queue the checks below would pass
  // without proving anything.
  ASSERT_FALSE(p.moveQueue.empty());
  openSeven();
  // A surviving walk would pull the player from 470 towards 340 during these updates, so the
  // position is checked after them and not right after opening.
  for (int i = 0; i < 5; ++i) draw().update();
  EXPECT_EQ(p.x, 470);
  EXPECT_EQ(p.y, 408);
  EXPECT_TRUE(p.moveQueue.empty());
  EXPECT_FALSE(p.currentMove);
}

TEST_F(LuckyDrawTest, InLowGraphicsEveryBallCirclesAtTheOrigin) {
  // The setting is switched on before the draw opens. Ball 3 is checked because it starts at path
  // index 75, well away from the first ball.
  canvas->settings().lowGraphics = true;
  openSeven();
  draw().update();
  EXPECT_EQ(draw().balls[3].x, 0);
  EXPECT_EQ(draw().balls[3].y, 0);
}

TEST_F(LuckyDrawTest, ADrawRunsFromPickingToTheResultWithOneRequest) {
  game::Char::player().gold = 1000;
  giveTickets(2);
  openSeven();
  draw().pressButton(game::LuckyDrawScreen::kSpin);  // nothing landed yet
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kCircling);
  pastCircling();
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kPicking);
  draw().pickBall(0);
  draw().pickBall(1);
  draw().pickBall(2);
  landPicked();
  // Three balls have landed and tickets are used first: two cover two balls, leaving one to pay at
  // 100, so the total is 100 and not 300.
  EXPECT_EQ(draw().landedBalls(), 3);
  EXPECT_EQ(draw().ticketBalls(), 2);
  EXPECT_EQ(draw().paidBalls(), 1);
  EXPECT_EQ(draw().totalPrice, 100);
  sent.take();  // the landing effect asks for its data

  draw().pressButton(game::LuckyDrawScreen::kSpin);
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kSpinning);
  // Forty frames with the clock standing still finish the spin's motion but not its wait. The
  // request needs time as well as frames, which the 3000 ms below supply.
  for (int i = 0; i < 40; ++i) draw().update();
  EXPECT_TRUE(sent.take().empty());  // not before the wait after the spin
  clock.advanceMillis(3000);
  for (int i = 0; i < 5; ++i) draw().update();
  auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(game::Request::LUCKY_WHEEL));
  // The second byte is the number of landed balls, not of paid ones.
  EXPECT_EQ(out[0].payload, Payload().b(2).b(3).bytes);

  // Results are given to the landed balls in order, so balls 0 to 2 take the three new icons while
  // ball 3, which was not picked, keeps 504.
  draw().showResult({9001, 9002, 9003});
  for (int i = 0; i < 7; ++i) draw().update();
  // Compared with "at least" because seven updates may already have carried the draw beyond the
  // first result state.
  EXPECT_GE(draw().drawState, game::LuckyDrawScreen::kResult);
  EXPECT_EQ(draw().balls[0].icon, 9001);
  EXPECT_EQ(draw().balls[2].icon, 9003);
  EXPECT_EQ(draw().balls[3].icon, 504);
  for (int i = 0; i < 80; ++i) draw().update();
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kResultShown);
  EXPECT_EQ(draw().boxY, canvas->viewport().screenHeight / 2 / 3);
  // Once the box is down the spin button asks for the next draw.
  draw().pressButton(game::LuckyDrawScreen::kSpin);
  out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  // Asking for the next draw sends a single 0, unlike the spin request, which carries the ball
  // count too.
  EXPECT_EQ(out[0].payload, Payload().b(0).bytes);
}

TEST_F(LuckyDrawTest, ABallThatCannotBePaidStaysUnpicked) {
  game::Char::player().gems = 0;
  game::Char::player().rubies = 0;
  // The bag is emptied along with the gems and rubies, because a ticket would pay for the ball as
  // well.
  game::World::instance().playerLists().bag.clear();
  openSeven(1, 5);
  pastCircling();
  draw().pickBall(0);
  // A target of -999 marks a ball that hasn't been picked, so the refusal shows in the ball
  // itself.
  EXPECT_EQ(draw().balls[0].targetY, -999);
}

TEST_F(LuckyDrawTest, TheAutomationsOwnModeHidesTheButtonAndLeavingSwitchesItOff) {
  openSeven();
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // The switch is set directly and not through a toggle, so the one recorded toggle below can come
  // only from leaving the screen.
  hub.switches[game::AutomationHooks::Switch::kWheel] = true;
  draw().pressButton(game::LuckyDrawScreen::kAuto);
  EXPECT_FALSE(game::LuckyDrawScreen::state().autoDraw);
  draw().pressButton(game::LuckyDrawScreen::kExit);
  EXPECT_EQ(hub.callsStartingWith("toggle"), (std::vector<std::string>{"toggle wheel"}));
  EXPECT_FALSE(hub.isOn(game::AutomationHooks::Switch::kWheel));
  EXPECT_FALSE(game::GameScreen::state().luckyDrawShown);
  EXPECT_EQ(canvas->currentScreen, &world);
}

TEST_F(LuckyDrawTest, TheAutomaticDrawPicksSevenBallsOnItsOwnTimingAndSpins) {
  // Seven balls at 100 cost 700, so gold never stops the automatic picking here.
  game::Char::player().gold = 1'000'000;
  openSeven();
  pastCircling();
  draw().pressButton(game::LuckyDrawScreen::kAuto);
  ASSERT_TRUE(game::LuckyDrawScreen::state().autoDraw);
  // One ball is picked per update, with 300 ms between picks. The clock moves after the update, so
  // the first pick happens without a wait.
  for (int step = 0; step < 7; ++step) {
    draw().update();
    clock.advanceMillis(300);
  }
  landPicked();
  EXPECT_EQ(draw().landedBalls(), 7);
  // Once all seven have landed the automatic mode waits a little and then spins without a button
  // press.
  clock.advanceMillis(800);
  draw().update();
  EXPECT_EQ(draw().drawState, game::LuckyDrawScreen::kSpinning);
  // Keys do nothing meanwhile, but key 0 still stops it.
  canvas->input().keyPressed[KeySlot::kRightSoft] = true;
  draw().updateKeys();
  EXPECT_EQ(canvas->currentScreen, &draw());
  press(draw(), KeySlot::kDigit0);
  // Key 0 only asks for a stop. The automatic mode is still on at this point and ends in a later
  // update, after more time has passed.
  EXPECT_TRUE(game::LuckyDrawScreen::state().autoStop);
  clock.advanceMillis(4000);
  draw().update();
  EXPECT_FALSE(game::LuckyDrawScreen::state().autoDraw);
  EXPECT_EQ(draw().focusButton, -1);
}

// --- Card collection -------------------------------------------------------------------------

class RadarTest : public PlayScreensTest {
 protected:
  // Builds n cards with ids from 100 and numbers from 1, marking the first inUse of them as used.
  // The ids let the slot checks below show exactly which cards are on a page.
  static game::RadarScreen::CardList cards(int n, int inUse = 0) {
    game::RadarScreen::CardList list;
    for (int i = 0; i < n; ++i) {
      auto c = std::make_shared<game::CollectionCard>();
      c->cardId = 100 + i;
      c->number = i + 1;
      c->inUse = i < inUse ? 1 : 0;
      list.push_back(c);
    }
    return list;
  }
  game::RadarScreen& radar() { return game::RadarScreen::instance(); }
  // The ids shown in the five slots of the current page, with -1 for a slot that has no card.
  const std::array<int, 5>& slots() { return game::RadarScreen::state().slotCardIds; }
};

TEST_F(RadarTest, SevenCardsMakeTwoPagesAndTheSelectionCrossesThem) {
  radar().setCards(cards(7), 3, 7);
  // Five cards fit on a page, so seven need two. The selection begins on slot 2, the middle one.
  EXPECT_EQ(radar().pageCount, 2);
  EXPECT_EQ(radar().selectedSlot, 2);
  EXPECT_EQ(slots(), (std::array<int, 5>{100, 101, 102, 103, 104}));
  radar().selectedSlot = 4;
  // Stepping right from the last slot turns the page and lands on slot 0. The second page holds
  // only cards 105 and 106, and its other slots are -1.
  radar().moveSelection(1);
  EXPECT_EQ(radar().page, 2);
  EXPECT_EQ(radar().selectedSlot, 0);
  EXPECT_EQ(slots(), (std::array<int, 5>{105, 106, -1, -1, -1}));
  radar().selectedSlot = 4;
  radar().moveSelection(1);  // the last page keeps slot 4
  EXPECT_EQ(radar().page, 2);
  EXPECT_EQ(radar().selectedSlot, 4);
  radar().selectedSlot = 0;
  // Stepping left from slot 0 turns back and lands on slot 4, next to where the selection crossed
  // over. On the first page the same step has nowhere to go and changes nothing.
  radar().moveSelection(-1);
  EXPECT_EQ(radar().page, 1);
  EXPECT_EQ(radar().selectedSlot, 4);
  radar().selectedSlot = 0;
  radar().moveSelection(-1);
  EXPECT_EQ(radar().page, 1);
  EXPECT_EQ(radar().selectedSlot, 0);
}

TEST_F(RadarTest, TheUsedListPagesOnItsOwnAndUseSendsTheSelectedCard) {
  radar().setCards(cards(7, 3), 3, 7);
  // Only the three used cards are paged now, so the page count drops from two to one and the slots
  // are filled again from the used list.
  radar().buttonAction(game::RadarScreen::kSwitchList);
  EXPECT_FALSE(game::RadarScreen::state().showAll);
  EXPECT_EQ(radar().pageCount, 1);
  EXPECT_EQ(slots(), (std::array<int, 5>{100, 101, 102, -1, -1}));
  // An update runs before selectedCard is read or the use button is pressed.
  radar().update();
  ASSERT_NE(radar().selectedCard, nullptr);
  EXPECT_EQ(radar().progressHeight, 0);  // a goal of 0 is an empty bar
  radar().buttonAction(game::RadarScreen::kUse);
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(game::Request::CARD_COLLECTION));
  // After the action byte, the bytes 0 and 100 read as a high and a low byte give card id 100, the
  // card in the first slot of the used list.
  EXPECT_EQ(out[0].payload, Payload().b(1).b(0).b(100).bytes);

  // A new list while the used cards show starts again on all cards.
  radar().setCards(cards(2, 2), 2, 2);
  EXPECT_TRUE(game::RadarScreen::state().showAll);
  radar().buttonAction(game::RadarScreen::kClose);
  EXPECT_EQ(canvas->currentScreen, &world);
}

// The wait notice holds the keys of the panel, the lucky draw and the card collection; the
// map's name shown after an arrival holds none of them.
TEST_F(RadarTest, OnlyTheWaitNoticeHoldsThePanelTheDrawAndTheCollection) {
  game::Panel& panel = game::Panel::main();
  // Each row tells how to open one screen, which key should leave it, how to run its key pass and
  // how to tell that it was left. The same checks then run over screens that share no common
  // interface.
  const struct {
    const char* name;
    std::function<void()> open;
    KeySlot key;
    std::function<void()> update;
    std::function<bool()> left;
  } screens[] = {
      {"panel",
       [&] {
         panel.type = game::Panel::TYPE_ACHIEVEMENT;
         panel.isShown = true;
         panel.closing = false;
         // Equal offset and target mean that the panel isn't sliding. closing is reset here too,
         // because the pass with the map name leaves it true.
         panel.slideOffset = panel.slideTarget = 0;
       },
       KeySlot::kRightSoft, [&] { panel.updateInput(); }, [&] { return panel.closing; }},
      {"lucky draw",
       [] {
         game::LuckyDrawScreen::instance().open({501, 502, 503, 504, 505, 506, 507}, 0, 100, 77);
       },
       KeySlot::kRightSoft, [] { game::LuckyDrawScreen::instance().updateKeys(); },
       [&] { return canvas->currentScreen == &world; }},
      {"card collection",
       [&] {
         radar().setCards(cards(3), 0, 3);
         radar().switchTo();
       },
       KeySlot::kRightSoft, [&] { radar().updateKeys(); },
       [&] { return canvas->currentScreen == &world; }},
  };
  game::TopNotice& notice = game::TopNotice::instance();
  for (const auto& screen : screens) {
    for (const bool wait : {false, true}) {
      SCOPED_TRACE(std::string(screen.name) + (wait ? ", wait notice" : ", map name"));
      // Every pass starts from the world, so a screen left open by the previous pass can't affect
      // the result.
      world.switchTo();
      screen.open();
      // Cleared after opening, so that the notice under test is the only one showing.
      notice.clearTopNotice();
      if (wait)
        notice.showWaitNotice();
      else
        notice.showNotice(std::string("Đồi Gió"), std::string("Khu vực 2"), 30);
      canvas->input().keyPressed[screen.key] = true;
      screen.update();
      EXPECT_EQ(screen.left(), !wait);
      // Under the wait notice the key isn't handled and its flag would stay up, closing the next
      // screen as soon as its keys were read.
      canvas->input().clearKeyPressedStates();
    }
  }
  // The last pass ends with the wait notice up and the panel marked as shown, so both are put back
  // by hand.
  notice.clearTopNotice();
  panel.isShown = false;
}

TEST_F(RadarTest, TheDescriptionOpensInTwentyFramesAfterEveryChange) {
  radar().setCards(cards(3), 0, 3);
  // The height grows by 4 per update: 19 updates give 76 and the twentieth gives 80. The second
  // update below shows that it stops there instead of reaching 84.
  for (int i = 0; i < 19; ++i) radar().update();
  EXPECT_EQ(game::RadarScreen::state().detailHeight, 76);
  radar().update();
  radar().update();
  EXPECT_EQ(game::RadarScreen::state().detailHeight, 80);
  // Moving the selection closes the description at once, and it has to grow again from 0 for the
  // new card.
  radar().moveSelection(1);
  EXPECT_EQ(game::RadarScreen::state().detailHeight, 0);
}

}  // namespace

// --- Pictures --------------------------------------------------------------------------------

// The screens drawn over a plain world with simple pictures of their own sizes (boxes with a
// dark rim, strips with one shade per cell), saved under test-frames/ for a look.
class PlayScreensPictureTest : public PlayScreensTest {
 protected:
  void SetUp() override {
    // The current folder is remembered before the switch, both to copy from it and to restore it
    // in TearDown.
    previousResources_ = engine::files::resourceFolder();
    const auto root = pictures_.path();
    std::filesystem::create_directories(root / "x4" / "mainImage");
    // The base set-up runs with the temporary folder in force, so the main pictures are copied
    // there before it starts. copy_file reports an error for a directory, so this folder must hold
    // plain files only.
    for (const auto& entry :
         std::filesystem::directory_iterator(previousResources_ / "x4" / "mainImage"))
      std::filesystem::copy_file(entry.path(), root / "x4" / "mainImage" / entry.path().filename());
    engine::files::setResourceFolder(root);
    PlayScreensTest::SetUp();
  }
  // The base is torn down while the temporary folder is still in force; only then does the setting
  // go back to the earlier one.
  void TearDown() override {
    PlayScreensTest::TearDown();
    engine::files::setResourceFolder(previousResources_);
  }
  // A picture of w × h logical pixels in cells of cellH rows, stored at the x4 size.
  void picture(const std::string& path, int w, int h, uint32_t rgb, int cellH = 0) {
    const int W = 4 * w;
    const int H = 4 * h;
    std::vector<engine::Rgba> px(static_cast<std::size_t>(W * H));
    for (int y = 0; y < H; ++y) {
      // Splits the picture into stacked cells at the x4 size. With cellH 30 and h 60 there are 240
      // rows: rows 0 to 119 are cell 0 and 120 to 239 are cell 1, and localY starts again at 0 in
      // each, so every cell gets its own rim. A cellH of 0 makes one cell of the whole picture.
      const int cell = cellH > 0 ? y / (4 * cellH) : 0;
      const int localY = cellH > 0 ? y % (4 * cellH) : y;
      const int ch = cellH > 0 ? 4 * cellH : H;
      for (int x = 0; x < W; ++x) {
        // Four stored pixels are one logical pixel, so the rim is one pixel wide on screen.
        const bool rim = x < 4 || x >= W - 4 || localY < 4 || localY >= ch - 4;
        // Each cell is 28 darker than the one above: 255, 227, 199 and so on. From the tenth step
        // down the value would go negative, so it is held at 0.
        const int shade = std::max(0, 255 - 28 * cell);
        engine::Rgba c{static_cast<uint8_t>((rgb >> 16 & 0xFF) * shade / 255),
                       static_cast<uint8_t>((rgb >> 8 & 0xFF) * shade / 255),
                       static_cast<uint8_t>((rgb & 0xFF) * shade / 255), 255};
        if (rim) c = {40, 30, 20, 255};
        px[static_cast<std::size_t>(y * W + x)] = c;
      }
    }
    // The leading slash is cut off because joining a path with an absolute one drops the left
    // side, and the picture would be written outside the temporary folder.
    const auto file = pictures_.path() / "x4" / path.substr(1);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(fixtures::savePixelsPng(file, W, H, px));
    engine::resources::clearCache();  // the folder listings are kept
  }
  // Paints the canvas over a dark blue world and saves the frame.
  void shoot(const std::string& name, fixtures::HeadlessFrame& frame) {
    frame.render([&](engine::Renderer& r) {
      game::DrawContext g(r);
      // The background is filled first, in a colour that the top-up test compares against: a pixel
      // that differs from it was painted by the screen.
      g.setColor(0x1C2A3A);
      g.fillRect(0, 0, 640, 360);
      canvas->paint(g);
    });
    EXPECT_TRUE(frame.savePng("play_screens/" + name + ".png"));
  }
  std::filesystem::path previousResources_;
  // Kept as a member so that the folder exists for the whole test, including while TearDown runs.
  fixtures::TempDir pictures_;
};

TEST_F(PlayScreensPictureTest, EachScreenDrawsItsPartsWhereTheyBelong) {
  canvas->viewport().isTouch = false;
  fixtures::HeadlessFrame frame(640, 360);

  game::TopUpCardScreen& topUp = game::TopUpCardScreen::instance();
  topUp.switchTo();
  topUp.serialField.setText("5012 8841 2207");
  shoot("top_up_card", frame);
  // The frame sits above the bottom with the fields inside it.
  EXPECT_NE(frame.at(topUp.boxX + topUp.boxWidth / 2, topUp.boxY + 4),
            (engine::Rgba{0x1C, 0x2A, 0x3A, 255}));

  picture("/mainImage/myTexture2dfutherShip.png", 72, 95, 0xC0C8D0);
  game::Char::player().gems = 3;
  // The ship's picture was only just written, so the loaded mark is taken down before the trip
  // starts; otherwise images loaded earlier would be kept.
  game::TransportScreen::state().imagesLoaded = false;
  game::TransportScreen& trip = game::TransportScreen::instance();
  trip.startTrip(20, 0);
  for (int i = 0; i < 40; ++i) trip.update();
  ASSERT_NE(game::TransportScreen::state().shipImage, nullptr);
  shoot("transport_ship", frame);
  // Black space between the rows of stars and streaks (a streak's random x may cover the
  // corner of its own row).
  EXPECT_EQ(frame.at(2, 12), (engine::Rgba{0, 0, 0, 255}));

  picture("/radar/0.png", 200, 219, 0x5A6B8C);
  picture("/radar/1.png", 10, 10, 0xE0C040);
  picture("/radar/2.png", 10, 10, 0xE0C040);
  // The last argument makes a strip of two cells, 30 rows each. The strip of 252 rows further down
  // has nine cells of 28.
  picture("/radar/3.png", 30, 60, 0x7080A0, 30);
  picture("/radar/4.png", 10, 6, 0xF0F0F0);
  picture("/radar/5.png", 28, 28, 0x202020);
  for (int b : {6, 15, 16}) picture("/radar/" + std::to_string(b) + ".png", 18, 18, 0xA0D070);
  picture("/radar/17.png", 28, 252, 0xC09050, 28);
  picture("/radar/18.png", 125, 88, 0xE8E0C8);
  picture("/radar/19.png", 7, 70, 0x40C040);
  picture("/radar/20.png", 150, 14, 0x806040);
  picture("/radar/21.png", 120, 6, 0xF0B030);
  picture("/radar/22.png", 7, 70, 0x303030);
  game::RadarScreen::CardList cards;
  // Seven cards fill more than one page. Levels go round 0, 1, 2, and each card has a progress of
  // 3 out of 10, so the bar is partly filled.
  for (int i = 0; i < 7; ++i) {
    auto c = std::make_shared<game::CollectionCard>();
    c->setUp(200 + i, i + 1, 0, static_cast<int8_t>(i % 7), 0, -1,
             "Thẻ Sao " + std::to_string(i + 1),
             "Một con thú nhỏ sống trong rừng tre, chạy rất nhanh.", nullptr, std::nullopt);
    c->setLevel(static_cast<int8_t>(i % 3));
    c->setProgress(3, 10);
    cards.push_back(c);
  }
  game::RadarScreen& radar = game::RadarScreen::instance();
  radar.setCards(std::move(cards), 4, 7);
  radar.switchTo();
  // Twenty updates open the description fully, so 25 leave it at rest for the picture.
  for (int i = 0; i < 25; ++i) radar.update();
  shoot("radar", frame);
  // The background picture has a single cell, which is drawn at full shade, so its inner colour
  // comes out exactly as given.
  EXPECT_EQ(frame.at(radar.x0 + 100, radar.y0 + 40), (engine::Rgba{0x5A, 0x6B, 0x8C, 255}));

  game::Char::player().gold = 5000;
  // The number and its text are separate fields, so both are written.
  game::Char::player().goldText = "5.000";
  game::LuckyDrawScreen& draw = game::LuckyDrawScreen::instance();
  draw.open({501, 502, 503, 504, 505, 506, 507}, 0, 100, 77);
  // The balls can be picked only once the circling time is over, so the clock moves before the two
  // picks.
  clock.advanceMillis(2000);
  draw.update();
  draw.pickBall(1);
  draw.pickBall(4);
  for (int i = 0; i < 40; ++i) draw.update();
  shoot("lucky_draw", frame);
  EXPECT_TRUE(fixtures::near(frame.at(639 - 100, 5), {0xCE, 0x5E, 0x0C, 255}, 2));

  // Leaves the lucky draw before the dialog is shown.
  world.switchTo();
  auto& emblems = game::ClanEmblem::state().catalogue;
  for (int i = 0; i < 4; ++i) {
    auto e = std::make_shared<game::ClanEmblem>();
    e->id = static_cast<int16_t>(i + 1);
    e->name = "Cờ Mây " + std::to_string(i + 1);
    // Prices alternate so that both kinds appear in the list: rows 0 and 2 cost 1000 and 3000
    // gold, rows 1 and 3 cost 5 gems.
    e->goldPrice = i % 2 == 0 ? 1000 * (i + 1) : 0;
    e->gemPrice = i % 2 == 0 ? 0 : 5;
    emblems.push_back(e);
  }
  game::ClanEmblemDialog& dialog = game::ClanEmblemDialog::instance();
  dialog.open();
  for (int i = 0; i < 30; ++i) dialog.updateSlide();
  // The dialog is painted directly here, not through the canvas as in shoot, so the background
  // fill is repeated.
  frame.render([&](engine::Renderer& r) {
    game::DrawContext g(r);
    g.setColor(0x1C2A3A);
    g.fillRect(0, 0, 640, 360);
    dialog.paint(g);
  });
  EXPECT_TRUE(frame.savePng("play_screens/clan_emblem.png"));
  EXPECT_EQ(dialog.slidePosition, 0);
}

// --- Bean tree -------------------------------------------------------------------------------

class BeanTreeTest : public PlayScreensTest {
 protected:
  // The world keeps the tree in two places, among the characters and as its bean tree. Both must
  // point to the same object, or a change made through one would be missing from the other.
  std::shared_ptr<game::BeanTree> plant() {
    auto tree = std::make_shared<game::BeanTree>(0, 0, 300, 200, game::BeanTree::kTemplate, 0);
    game::World::instance().npcs.push_back(tree);
    game::World::instance().beanTree = tree;
    return tree;
  }
  static std::shared_ptr<game::PopupBox> box(const game::BeanTree& t) {
    return game::Tab::current().get<game::GameScreenEvents>().beanTreeBox(t);
  }
  static std::vector<std::string> lines(const game::BeanTree& t) { return box(t)->lines; }
  // Takes everything sent so far and counts only the tree's state requests, those whose payload is
  // a single 2. As it empties the record, each call counts from the previous one.
  int infoRequests() {
    int n = 0;
    for (const auto& m : sent.take())
      if (m.command == code(game::Request::MAGIC_TREE) && m.payload == Payload().b(2).bytes) ++n;
    return n;
  }
};

TEST_F(BeanTreeTest, AGrowingTreeCountsDownThenAsksForItsStateEveryTwentyFrames) {
  auto tree = plant();
  tree->setState(310, "Cây Đậu", 3, 5, 65, {1, 2, 3}, {4, 5, 6}, false);
  tree->update();
  // 65 seconds are shown as one minute and five seconds, below the beans held out of the most the
  // tree can hold.
  EXPECT_EQ(lines(*tree), (std::vector<std::string>{"3/5", "01:05"}));
  clock.advanceMillis(1000);
  tree->update();
  EXPECT_EQ(lines(*tree).back(), "01:04");
  sent.take();
  // The countdown is ended by hand, and the record was emptied just before, so the frames are
  // counted from a clean start.
  tree->secondsLeft = 0;
  // Nineteen updates stay silent and the twentieth asks. Another twenty ask just once more, so the
  // tree doesn't flood the server while it waits for an answer.
  for (int frame = 1; frame < 20; ++frame) tree->update();
  EXPECT_EQ(infoRequests(), 0);
  tree->update();
  EXPECT_EQ(infoRequests(), 1);
  for (int frame = 0; frame < 20; ++frame) tree->update();
  EXPECT_EQ(infoRequests(), 1);

  // A full tree shows that it can be harvested in place of the time, and the count moves to the
  // second line.
  tree->setState(310, std::nullopt, 5, 5, 0, {}, {}, false);
  tree->update();
  EXPECT_EQ(lines(*tree), (std::vector<std::string>{"Có thể thu hoạch", "5/5"}));
}

TEST_F(BeanTreeTest, AHarvestFliesOneBeanAFrameAndATapAsksForIt) {
  auto tree = plant();
  tree->setState(310, std::nullopt, 4, 5, 30, {1, 2, 3, 4}, {0, 0, 0, 0}, false);
  tree->update();
  tree->setHarvest(0, 30);
  // One of the four beans leaves on each update, and the box stays hidden meanwhile. After the
  // fourth the count is 0, but the harvest is finished only by the next update, which also brings
  // the box back.
  for (int frame = 0; frame < 4; ++frame) {
    tree->update();
    EXPECT_FALSE(box(*tree)->visible) << frame;
  }
  EXPECT_EQ(tree->beans, 0);
  tree->update();
  EXPECT_TRUE(box(*tree)->visible);
  EXPECT_FALSE(tree->harvesting);

  sent.take();
  // Tapping the box sends a payload of 1, which sets it apart from the state request's 2.
  box(*tree)->command->performAction();
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].payload, Payload().b(1).bytes);

  // This switch is shared state and not part of the tree. It hides the box at the next update,
  // even though no harvest is running.
  game::BeanTree::state().boxAllowed = false;
  tree->update();
  EXPECT_FALSE(box(*tree)->visible);
}
