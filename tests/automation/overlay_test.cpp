// The automation's overlay over the game screen: its ticker, the zone list and its rows, the
// crystallizing lines, the logo, the disciple's poll and the quick buttons beside the focus
// button, painted on a recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviours/ticker.h"
#include "automation/mod_controller.h"
#include "automation/xmap/map_travel.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/text_font.h"
#include "protocol/commands.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using fixtures::RecordingRenderer;
using game::Char;
using game::ModController;
using game::World;

// The 1500 of 2000 hit points show up in the expected strings in two forms: zone rows read
// [1.0K/2.0K], while the focused character's line reads [1.500 / 2.000]. Changing either number
// means changing those texts as well.
std::shared_ptr<Char> visitor(int id, const std::string& name) {
  auto c = std::make_shared<Char>();
  c->charId = id;
  c->name = name;
  c->hp = 1500;
  c->maxHp = 2000;
  return c;
}

// Holds what the overlay tests share: a named player, a map with a zone, and helpers that paint
// and then search the recorded draw calls. Both paint helpers clear the recorder first, so a check
// sees the latest paint alone and two paints can be compared by keeping a value from the first.
class OverlayTest : public worldtest::WorldScreenTest {
 protected:
  // The base set-up runs first, then the player is recreated and the hub's zone list and boss
  // notices are switched off, so that a test turns on just the rows it measures.
  void SetUp() override {
    WorldScreenTest::SetUp();
    Char::clearPlayer();
    Char& p = Char::player();
    p.name = "Minh Khoa";
    // Task 4 stands for a player past the start: with task 0 the quick buttons are not painted,
    // which the last test here relies on.
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        4, 0, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
        std::vector<std::optional<std::string>>{}, 100);
    // Name and zone together make the map line "Làng Sương - K3" that several tests look for.
    game::TileMap::state().mapName = "Làng Sương";
    game::TileMap::state().zoneId = 3;
    // Zone rows may stand down to skillBarY - 40, here 90. Two rows therefore fit both at 52 and
    // 62 and, moved down by 20, at 72 and 82.
    game::GameScreen::state().skillBarY = 130;
    hub().showZoneCharacters = false;
    hub().bossNotices = false;
  }
  // The touch device flag is static state that QuickButtonsTest turns on. It is put back here so
  // that it does not carry over into later tests of the same process.
  void TearDown() override {
    game::DeviceInfo::state().isIPhone = false;
    WorldScreenTest::TearDown();
  }
  static ModController::State& hub() { return ModController::state(); }

  void paint() {
    renderer.clear();
    game::DrawContext g(renderer);
    ModController::paintOverlay(g);
  }
  void paintButtons(int x, int y) {
    renderer.clear();
    game::DrawContext g(renderer);
    ModController::paintQuickButtons(g, x, y);
  }
  // The y of the first label drawn with the text (an outlined text's first pass).
  std::optional<float> textY(const std::string& text) const {
    // Returns the first match in draw order and an empty optional when the text was not drawn.
    // Dereferencing the empty one is undefined behaviour, so presence has to be established before
    // a position is used.
    for (const auto& c : renderer.callsOf(RecordingRenderer::Kind::Text))
      if (c.text == text) return c.rect.y;
    return std::nullopt;
  }
  bool drew(const std::string& text) const { return textY(text).has_value(); }
  // Compares texture pointers, not sizes or names, so images of equal size still count as
  // different pictures.
  bool drewTexture(const game::ImagePtr& image) const {
    for (const auto& c : renderer.callsOf(RecordingRenderer::Kind::Texture))
      if (c.texture == image->texture().get()) return true;
    return false;
  }
  // take() empties the captured requests, so the count covers what went out since the previous
  // call. Requests with other commands are dropped too: asking for a second command right
  // afterwards finds nothing.
  int requestsOf(game::Request command) {
    int n = 0;
    for (const auto& s : sent.take()) n += s.command == static_cast<int>(command);
    return n;
  }
  void addVisitor(const std::shared_ptr<Char>& c) {
    game::World::instance().characters.push_back(c);
  }
};

// Follows two queued texts through the whole run: the first starts at three quarters of the width,
// the second at w / 2 + 100, and after the last one the queue is empty and the ticker stops. The
// clock is moved by hand, so the number of steps is exact.
TEST_F(OverlayTest, TheTickerRunsEachTextAcrossItsBandThenTheNextFromTheMiddle) {
  const int w = canvas->viewport().screenWidth;
  game::ticker::show("Một");
  game::ticker::show("Hai");
  EXPECT_TRUE(game::ticker::state().tickerRunning);
  EXPECT_EQ(game::ticker::state().tickerX, w / 4 + w / 2);

  // Under 10 ms since the last step nothing moves; then one unit per step at most.
  clock.advanceMillis(9);
  game::ticker::step();
  EXPECT_EQ(game::ticker::state().tickerX, w / 4 + w / 2);
  clock.advanceMillis(1000);
  game::ticker::step();
  EXPECT_EQ(game::ticker::state().tickerX, w / 4 + w / 2 - 1);

  // The position at which the first text has still not given way: its own width plus 100 left of
  // the middle. The text leaves the queue one unit beyond this.
  const int end = w / 2 - game::TextFont::font(13).getWidth("Một") - 100;
  int steps = 0;
  // The size is tested first, so the check that ends the loop does not raise steps, which then
  // equals the number of steps made. The limit of 10000 turns a ticker that never moves on into a
  // failed check rather than a hang.
  while (game::ticker::state().tickerTexts.size() == 2 && steps++ < 10000) {
    clock.advanceMillis(10);
    game::ticker::step();
  }
  ASSERT_EQ(game::ticker::state().tickerTexts, std::vector<std::string>{"Hai"});
  // One unit was already used before the loop. From start - 1, another start - end steps lead to
  // end - 1, the first position past the end, and there the text is dropped.
  EXPECT_EQ(steps, (w / 4 + w / 2) - end);
  EXPECT_EQ(game::ticker::state().tickerX, w / 2 + 100);
  EXPECT_TRUE(game::ticker::state().tickerRunning);

  paint();
  ASSERT_TRUE(drew("Hai"));
  const auto clips = renderer.callsOf(RecordingRenderer::Kind::BeginClip);
  ASSERT_FALSE(clips.empty());
  // The band is a sixth of the width to either side of the middle. With a width of 320 it would
  // begin at 160 - 53 = 107 and be 106 wide, since the integer division comes before the doubling.
  EXPECT_EQ(clips.back().rect.x, static_cast<float>(w / 2 - w / 6));
  EXPECT_EQ(clips.back().rect.w, static_cast<float>(2 * (w / 6)));

  // steps goes on from the first loop, so 20000 bounds both runs together.
  while (game::ticker::state().tickerRunning && steps++ < 20000) {
    clock.advanceMillis(10);
    game::ticker::step();
  }
  EXPECT_TRUE(game::ticker::state().tickerTexts.empty());
  EXPECT_FALSE(game::ticker::state().tickerRunning);
  // A new notice starts again at three quarters of the width.
  game::ticker::show("Ba");
  EXPECT_EQ(game::ticker::state().tickerX, w / 4 + w / 2);
}

// Three of the five characters must stay out of the list: the one named as referee, the one with
// the dollar mark and the one without a name. The two that remain keep their order in the world's
// character list, although the referee stands between them there.
TEST_F(OverlayTest, TheZoneListStartsUnderTheBossHeaderAndLeavesOutTheUnlisted) {
  hub().showZoneCharacters = true;
  auto mate = visitor(7, "Thu Hà");
  auto boss = visitor(-5, "Quỷ Đá");
  boss->pkType = 5;
  auto referee = visitor(8, "TRỌNG TÀI");
  auto marked = visitor(9, "Ẩn Danh");
  marked->nameMarkedDollar = true;
  auto unnamed = visitor(10, "");
  for (const auto& c : {mate, referee, boss, marked, unnamed}) addVisitor(c);
  // The boss is also the player's focus, and its row must still carry the same text as an
  // unfocused one.
  Char::player().targetChar = boss;

  paint();
  const std::string mateRow = "Thu Hà [1.0K/2.0K] - TĐ";
  const std::string bossRow = "Quỷ Đá [1.0K/2.0K] - BOSS";
  ASSERT_TRUE(drew(mateRow));
  ASSERT_TRUE(drew(bossRow));
  EXPECT_FALSE(drew("TRỌNG TÀI [1.0K/2.0K] - TĐ"));
  // The list holds weak references in the order of the painted rows, which is what lets a tap on a
  // row find its character. A painted row missing here could not be picked.
  ASSERT_EQ(hub().listedCharacters.size(), 2U);
  EXPECT_EQ(hub().listedCharacters[0].lock(), mate);
  EXPECT_EQ(hub().listedCharacters[1].lock(), boss);
  // The map line heads the list; the rows are 10 apart.
  EXPECT_TRUE(drew("Làng Sương - K3"));
  EXPECT_EQ(*textY(bossRow) - *textY(mateRow), 10.0F);
  const float withoutNotices = *textY(mateRow);

  // The boss header's room is kept even with no notice, and rows are refilled, not added.
  hub().bossNotices = true;
  paint();
  // The first row goes from 52 to 72: the room for the header is 20 even though there is no notice
  // to put under it.
  EXPECT_EQ(*textY(mateRow) - withoutNotices, 20.0F);
  EXPECT_EQ(hub().listedCharacters.size(), 2U);
  EXPECT_FALSE(drew(ModController::bossNoticeHeader));
}

TEST_F(OverlayTest, RowsPastTheBottomControlsEndWithDotsAndAreNotListed) {
  hub().showZoneCharacters = true;
  // Rows at 52, 62, 72: the fourth would stand below skill bar - 40.
  game::GameScreen::state().skillBarY = 112;
  for (int i = 0; i < 6; ++i) addVisitor(visitor(20 + i, "Khách " + std::to_string(i)));
  paint();
  // The limit is 112 - 40 = 72 and counts as inside, so the third row at 72 is kept. The fourth
  // would need 82; dots are drawn instead, and visitors 3 to 5 get no entry that a tap could
  // reach.
  EXPECT_EQ(hub().listedCharacters.size(), 3U);
  EXPECT_TRUE(drew("..."));
  EXPECT_FALSE(drew("Khách 3 [1.0K/2.0K] - TĐ"));
}

// With no item chosen, the item line reads "Chưa có" and the star line -1, even though
// crystallizeStars was set to 5. The target of 7 is still shown as set.
TEST_F(OverlayTest, TheCrystallizingLinesShowTheStatusAndTheMissingItem) {
  hub().autoCrystallize = true;
  hub().crystallizeStatus = 4;
  hub().crystallizeStars = 5;
  hub().crystallizeTargetStars = 7;
  Char::player().gold = 1234567;
  paint();
  EXPECT_TRUE(drew("Trạng thái: ..."));
  EXPECT_TRUE(drew("Chưa có"));
  EXPECT_TRUE(drew("Số sao: -1"));
  EXPECT_TRUE(drew("Số sao cần đập: 7 sao"));
  EXPECT_TRUE(drew("Vàng: 1.234.567 - Thỏi vàng : 0"));

  // With the wheel on in place of crystallizing, the item line has to go and the gem and ruby
  // counts appear. The second paint starts from a cleared recorder, so nothing from the first can
  // satisfy these checks.
  hub().autoCrystallize = false;
  hub().autoWheel = true;
  paint();
  EXPECT_FALSE(drew("Chưa có"));
  EXPECT_TRUE(drew("Ngọc xanh: 0 - Hồng ngọc: 0"));
}

TEST_F(OverlayTest, TheLogoShowsItsFirstFrameWhileItHasOneAndNoneOnTheQuietMaps) {
  // Each slot gets an image of its own, so the texture pointer tells which frame was drawn.
  for (auto& frame : hub().logoFrames) frame = game::Image::createOfSize(8, 4);
  // Frame count 40 is well past the start, and still frame 0 has to be the picture, not frame 10.
  canvas->frameCount = 40;
  game::TileMap::state().mapId = 7;
  paint();
  EXPECT_TRUE(drewTexture(hub().logoFrames[0]));
  EXPECT_FALSE(drewTexture(hub().logoFrames[10]));

  // Map 113 is one of those without the logo. The images remain loaded, so the map alone makes the
  // difference to the paint before.
  game::TileMap::state().mapId = 113;
  paint();
  EXPECT_FALSE(drewTexture(hub().logoFrames[0]));
}

// The first paint asks at once. At exactly 2000 ms nothing is sent, and at 2001 ms the next
// request goes out, so the pause must be longer than two seconds, not equal to it. Painting itself
// drives the poll; no update call is involved.
TEST_F(OverlayTest, TheDisciplesLinesAskForItsRecordEveryTwoSeconds) {
  hub().showDiscipleInfo = true;
  Char::disciple().power = 12000;
  paint();
  EXPECT_EQ(requestsOf(game::Request::DISCIPLE_INFO), 1);
  EXPECT_TRUE(drew("Đệ tử:"));
  EXPECT_TRUE(drew("SM: 12.000"));
  clock.advanceMillis(2000);
  paint();
  EXPECT_EQ(requestsOf(game::Request::DISCIPLE_INFO), 0);
  clock.advanceMillis(1);
  paint();
  EXPECT_EQ(requestsOf(game::Request::DISCIPLE_INFO), 1);
}

// Distances between lines are compared rather than absolute positions, so a fixed offset in the
// first pass of an outlined text cancels out. The two route lines come to 48 and 58.
TEST_F(OverlayTest, TheTravelsRouteStandsUnderTheFrameRateInItsOrder) {
  game::MapTravel::state().routeLines = {"Đường đi: Làng Sương", "> Đồi Gió"};
  paint();
  ASSERT_TRUE(drew("Đường đi: Làng Sương"));
  EXPECT_EQ(*textY("> Đồi Gió") - *textY("Đường đi: Làng Sương"), 10.0F);
  // The map line stands at 28, the lines from 48.
  EXPECT_EQ(*textY("Đường đi: Làng Sương") - *textY("Làng Sương - K3"), 20.0F);
}

// The states are set in a different order from the one they are painted in: the shield comes
// first, then the freeze with its 4 seconds, then the stun, 10 apart.
TEST_F(OverlayTest, TheFocusedCharactersStatesFollowItsLine) {
  auto foe = visitor(30, "Bá Hổ");
  foe->pkType = 5;
  foe->stunned = true;
  foe->energyShield = true;
  foe->freezeHit = true;
  foe->freezeSecondsLeft = 4;
  addVisitor(foe);
  Char& p = Char::player();
  p.currentSkill = std::make_shared<game::Skill>();
  p.targetChar = foe;
  // Checks the set-up before the paint: with this skill and pkType the foe can be targeted, so a
  // missing line below would point to the painting.
  ASSERT_TRUE(Char::canTarget(foe.get()));
  paint();
  ASSERT_TRUE(drew("Bá Hổ [1.500 / 2.000]"));
  const float shield = *textY("Khiên năng lượng");
  EXPECT_EQ(*textY("Bị TDHS: 4") - shield, 10.0F);
  EXPECT_EQ(*textY("Bị choáng") - shield, 20.0F);
}

// The rows at the right edge answer a tap as last painted: a boss notice's row offers the
// travel to its map; a zone row focuses its character, or steps to it when it is focused.
// With two notices the first zone row spans y 92 to 102 (52 + 2 x 10 + 20).
class OverlayTapTest : public OverlayTest {
 protected:
  // Ends with a paint because the tap handling works from the rows as last painted; without it
  // there would be no listed characters to hit. Characters and notices must therefore be in place
  // before that call.
  void SetUp() override {
    OverlayTest::SetUp();
    canvas->viewport().isTouch = true;
    game::GameScreen::instance();
    hub().bossNotices = true;
    hub().showZoneCharacters = true;
    game::GameScreen::state().skillBarY = 200;  // room for both rows under the notices
    for (const char* name : {"Vua Bọ Cạp", "Rồng Lửa"}) {
      hub().bossNoticeList.emplace_back(name, "Làng Sương", 0);
      hub().bossNoticeList.back().mapId = 14;
    }
    // Both notices were given map 14 in the loop. Changing the last to 27 lets a test tell from
    // the menu's caption which row was hit.
    hub().bossNoticeList.back().mapId = 27;
    addVisitor(first);
    addVisitor(second);
    first->x = 310;
    first->y = 96;
    paint();
    ASSERT_EQ(hub().listedCharacters.size(), 2U);
  }
  // A press and release at one screen point; true when a row took it.
  bool tapAt(int x, int y) {
    // Sets press and release together at the same point, so one call of updateTouchControls sees a
    // complete tap. Whoever takes the tap clears pointerReleased, and a flag still set means that
    // nothing answered.
    game::InputState& in = canvas->input();
    in.pointerX = in.pressX = x;
    in.pointerY = in.pressY = y;
    in.pointerDown = false;
    in.pointerPressed = in.pointerReleased = true;
    game::GameScreen::updateTouchControls();
    return !in.pointerReleased;
  }
  // Gives an empty string when there is no menu, when it is closed or when it has no entries, so a
  // test gets a plain mismatch instead of a crash.
  std::string menuFirstCaption() const {
    auto* menu = dynamic_cast<game::Menu*>(canvas->menu.get());
    if (!menu || !menu->isShowing() || menu->items.empty()) return "";
    return menu->items[0]->caption;
  }
  // Created by member initialisers, before SetUp runs, so SetUp can already place them in the
  // world.
  std::shared_ptr<Char> first = visitor(7, "Thu Hà");
  std::shared_ptr<Char> second = visitor(8, "Bảo Lâm");
};

TEST_F(OverlayTapTest, ABossRowOffersTheTravelToItsMap) {
  const int w = canvas->viewport().screenWidth;
  // The row is as wide as its text, so the tap has to be worked out from the stored width. Aiming
  // at half of it keeps clear of both ends.
  const int width = hub().bossNoticeList[1].lineWidth;
  ASSERT_GT(width, 0);
  // The second notice's row: (w - width - 5, 62 + 3, width, 10).
  EXPECT_TRUE(tapAt(w - 5 - width / 2, 75));
  // The row spans y 65 to 75, so a tap at 75 is on its bottom edge and still counts. Map 27 proves
  // that the second notice answered, since the first holds 14.
  EXPECT_EQ(menuFirstCaption(), "Đi tới\nMAP 27");
}

// The zone's list names characters anywhere on the map: one picked far out of view stays the
// focus through the automatic search, until a focus is set another way.
TEST_F(OverlayTapTest, ACharacterPickedFromTheZoneRowsStaysFocusedOutOfView) {
  Char& p = Char::player();
  p.x = 100;
  p.y = 96;
  // The player stands at 100 and the picked character at 5000, so nearness cannot be the reason
  // why the focus stays.
  first->x = 5000;
  first->y = 96;
  ASSERT_TRUE(tapAt(canvas->viewport().screenWidth - 130, 92));
  for (int frame = 1; frame <= 4; ++frame) {
    canvas->frameCount = frame;
    p.updateFocus();
  }
  EXPECT_EQ(p.targetChar.lock(), first);

  // Ends the hold that the row's tap placed on the focus. The next search is then free to drop the
  // distant character.
  p.keepFocusOnly(-1);
  canvas->frameCount = 5;
  p.updateFocus();
  EXPECT_NE(p.targetChar.lock(), first);
}

// Goes through the three outcomes in turn: a tap in the gap does nothing, a tap on an unfocused
// character moves the focus without moving the player, and a tap on the focused one moves the
// player to it.
TEST_F(OverlayTapTest, AZoneRowFocusesItsCharacterOrStepsToTheFocusedOne) {
  const int w = canvas->viewport().screenWidth;
  Char& p = Char::player();
  p.x = 100;
  p.y = 96;
  // Between the boss rows and the zone rows nothing takes the tap.
  EXPECT_FALSE(tapAt(w - 60, 91));
  EXPECT_FALSE(p.targetChar.lock());

  // A walk is under way and the captured requests are emptied, so the checks show that picking a
  // row cancels the walk and sends no movement.
  p.currentMove.emplace(400, 96);
  sent.take();
  EXPECT_TRUE(tapAt(w - 130, 92));
  EXPECT_EQ(p.targetChar.lock(), first);
  EXPECT_TRUE(game::World::instance().fight.focusLocked);
  EXPECT_FALSE(p.currentMove);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(requestsOf(game::Request::PLAYER_MOVE), 0);

  // The second row starts one pixel past the first's bottom edge.
  EXPECT_TRUE(tapAt(w - 1, 103));
  EXPECT_EQ(p.targetChar.lock(), second);

  // Puts the focus on the first character by hand and clears the lock, so the next tap meets an
  // already focused row. That path must leave the lock off, unlike the picking above.
  game::World::instance().fight.focusLocked = false;
  p.targetChar = first;
  EXPECT_TRUE(tapAt(w - 60, 100));
  // The player lands on the character's own position, 310 and 96, and the step goes out as three
  // move requests.
  EXPECT_EQ(p.x, 310);
  EXPECT_EQ(p.y, 96);
  EXPECT_EQ(requestsOf(game::Request::PLAYER_MOVE), 3);
  EXPECT_EQ(p.targetChar.lock(), first);
  EXPECT_FALSE(game::World::instance().fight.focusLocked);
}

// Adds what the quick buttons need before they are painted: a touch device, a side of 20 and
// pictures. Each button has a pair of images, index 0 for the normal state and 1 for the pressed
// one.
class QuickButtonsTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    game::DeviceInfo::state().isIPhone = true;
    hub().buttonSize = 20;
    for (auto& pair : hub().quickButtonImages)
      for (auto& image : pair) image = game::Image::createOfSize(20, 20);
  }
  int texturesDrawn() const {
    return static_cast<int>(renderer.callsOf(RecordingRenderer::Kind::Texture).size());
  }
};

// Each of the two settings brings three buttons, and both together six. The squares are read after
// the loop and so belong to the last paint at anchor 150, 60.
TEST_F(QuickButtonsTest, EachSettingShowsItsThreeButtonsAroundTheAnchor) {
  struct Case {
    bool shortcuts, travel;
    int drawn;
  };
  for (const Case c : {Case{true, false, 3}, Case{false, true, 3}, Case{true, true, 6}}) {
    hub().showShortcutButtons = c.shortcuts;
    hub().showMapTravelButtons = c.travel;
    paintButtons(150, 60);
    EXPECT_EQ(texturesDrawn(), c.drawn) << c.shortcuts << c.travel;
  }
  EXPECT_EQ(hub().quickButtonAnchorX, 150);
  // Button 1 centred at (x - 46, y + 38); button 4 one side further up and left.
  const auto one = ModController::quickButtonSquare(0);
  EXPECT_EQ(one.x, 150 - 46 - 10);
  EXPECT_EQ(one.y, 60 + 38 - 10);
  const auto four = ModController::quickButtonSquare(3);
  EXPECT_EQ(four.x, 150 - 20 - 10 - 19);
  EXPECT_EQ(four.y, 60 - 20 - 10 + 22);
  // The picture must start exactly at the corner of its square, because the same square decides
  // whether the pointer is on the button.
  const auto first = renderer.callsOf(RecordingRenderer::Kind::Texture).front();
  EXPECT_EQ(first.rect.x, static_cast<float>(one.x));
  EXPECT_EQ(first.rect.y, static_cast<float>(one.y));
}

TEST_F(QuickButtonsTest, AHeldPointerShowsThePressedPicture) {
  // The first paint sets the anchor from which the squares are worked out, so it has to come
  // before the square is read. The second paint is the one that sees the pointer.
  paintButtons(150, 60);
  const auto square = ModController::quickButtonSquare(2);
  game::InputState& in = canvas->input();
  in.pointerDown = true;
  in.pointerX = square.x + square.side;  // bounds included
  in.pointerY = square.y;
  paintButtons(150, 60);
  in.pointerDown = false;
  EXPECT_TRUE(drewTexture(hub().quickButtonImages[2][1]));
  EXPECT_FALSE(drewTexture(hub().quickButtonImages[2][0]));
  EXPECT_TRUE(drewTexture(hub().quickButtonImages[1][0]));
}

TEST_F(QuickButtonsTest, NothingIsPaintedOrAnchoredWhereTheButtonsDoNotBelong) {
  // 5 is a marker value: a paint that is held back must leave the anchor alone, and painting at
  // 150 would overwrite it.
  hub().quickButtonAnchorX = 5;
  const std::vector<std::pair<const char*, std::function<void(bool)>>> gates = {
      {"no touch screen", [](bool on) { game::DeviceInfo::state().isIPhone = !on; }},
      {"task 0",
       [](bool on) {
         World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
             on ? 0 : 4, 0, "", "", std::vector<std::optional<std::string>>{},
             std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{}, 100);
       }},
      {"chat open", [](bool on) { game::Screen::state().chatBoxOpen = on; }},
      {"both settings off",
       [](bool on) { hub().showShortcutButtons = hub().showMapTravelButtons = !on; }},
  };
  // Every gate is closed alone and opened again before the next, so each has to stop the painting
  // by itself. Opening the last one switches both settings on, which is why the closing paint
  // draws six.
  for (const auto& [name, set] : gates) {
    set(true);
    paintButtons(150, 60);
    EXPECT_EQ(texturesDrawn(), 0) << name;
    EXPECT_EQ(hub().quickButtonAnchorX, 5) << name;
    set(false);
  }
  paintButtons(150, 60);
  EXPECT_EQ(texturesDrawn(), 6);
}

}  // namespace
