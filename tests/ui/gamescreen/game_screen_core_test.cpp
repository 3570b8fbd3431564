// The game screen's core: the screen object and its show, the layout of the view and the
// controls, the camera, the stored game data tables and the skill slots.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "net/data_writer.h"
#include "protocol/commands.h"
#include "tests/fixtures/ascii_tile_map.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/log_capture.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"

namespace {

using game::Camera;
using game::Char;
using game::GameScreen;
using game::TileMap;

// Shared set-up for the tests of the game screen's static functions. They work on state that
// outlives one call (GameScreen::state(), Camera::instance(), TileMap::state()), so a test first
// sets the canvas size, and the map size where bounds matter, then runs the layout or step and
// reads that state back.
class GameScreenCoreTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // Command and menu captions are compared with Vietnamese text below, so the table has to hold
    // that language.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  }
  // An empty map of the given size in tiles, without loading pictures.
  static void emptyMap(int w, int h) {
    // Only the two sizes are written. The camera bounds come from them and leave out one tile: 5
    // tiles across give 24 * 4 = 96 pixels.
    auto& map = TileMap::state();
    map.widthInTiles = w;
    map.heightInTiles = h;
  }
  // This changes the viewport values alone. The positions on the screen follow once layoutScreen
  // runs or a new instance is made, so call this first.
  void screenOf(int w, int h, bool touch) {
    canvas->viewport().screenWidth = w;
    canvas->viewport().screenHeight = h;
    canvas->viewport().isTouch = touch;
  }
  static int cmd(game::Request r) { return static_cast<int>(r); }
  // Requests sent since the last call, by command.
  std::vector<int> sentCommands() {
    // take() hands over the recorded requests and empties the record, so a second call in a row
    // gives an empty list. The payloads are dropped here; tests that need them call sent.take()
    // themselves.
    std::vector<int> out;
    for (const auto& m : sent.take()) out.push_back(m.command);
    return out;
  }
};

// --- The screen object ------------------------------------------------------------------------

TEST_F(GameScreenCoreTest, OneScreenPerTabMadeOnFirstUseAndDroppedForTheLogin) {
  // The size and the touch flag must stand before instance() is first called, because the making
  // of the screen decides from them which commands exist and how large an item cell is: 28 here,
  // 20 on the 128 wide canvas below.
  screenOf(240, 320, false);
  GameScreen& first = GameScreen::instance();
  EXPECT_EQ(&GameScreen::instance(), &first);
  EXPECT_EQ(canvas->world.gameScreen, &first);
  // Keyboard devices: the focus command is the right soft key, the menu button at the bottom.
  ASSERT_TRUE(first.focusCommand);
  EXPECT_EQ(first.right, first.focusCommand);
  EXPECT_EQ(first.menuCommand->actionId, GameScreen::kMenu);
  EXPECT_EQ(first.focusCommand->actionId, GameScreen::kFocus);
  EXPECT_EQ(GameScreen::state().tutorialStage, 1);
  EXPECT_EQ(GameScreen::state().itemCellSize, 28);

  // Dropping clears the canvas's pointer as well as the screen's own. The viewport changed next
  // takes effect because the following instance() builds a new screen; the reference first is not
  // read again.
  GameScreen::dropInstance();
  EXPECT_EQ(GameScreen::instanceOrNull(), nullptr);
  EXPECT_EQ(canvas->world.gameScreen, nullptr);
  screenOf(128, 160, true);
  GameScreen& second = GameScreen::instance();
  EXPECT_FALSE(second.focusCommand);  // none on touch screens
  EXPECT_EQ(second.menuCommand->y, 50);
  EXPECT_TRUE(GameScreen::state().controlsEnabled);
  EXPECT_EQ(GameScreen::state().itemCellSize, 20);
}

TEST_F(GameScreenCoreTest, ShowAsksForTheMapInformationUnlessAnotherScreenHadTheWorld) {
  // Throws away what the set-up sent, so that the list checked below holds the requests of show()
  // alone.
  sent.take();
  GameScreen::show();
  EXPECT_EQ(canvas->currentScreen, &GameScreen::instance());
  EXPECT_EQ(sentCommands(), std::vector<int>{cmd(game::Request::MAP_LOADED)});
  EXPECT_TRUE(game::GameData::state().worldDataLoaded);

  // The flag serves one show: that show sends no MAP_LOADED request and clears the flag again.
  GameScreen::state().otherScreenActive = true;
  GameScreen::show();
  EXPECT_TRUE(sentCommands().empty());
  EXPECT_FALSE(GameScreen::state().otherScreenActive);
}

// Each show starts the server's ticker afresh and lets both bubbles paint; the canvas's own
// notice line keeps what waits in it, and the loading counters start again.
TEST_F(GameScreenCoreTest, ShowEmptiesTheTickerAndWakesTheBubbles) {
  GameScreen::State& s = GameScreen::state();
  GameScreen::addServerNotice("!Sự kiện câu cá bắt đầu");
  GameScreen::addServerNotice("Máy chủ bảo trì lúc 2h");
  ASSERT_TRUE(s.serverTicker.running());
  // The canvas has a queue of its own beside the ticker's. It is filled here to prove that
  // clearing one leaves the other alone.
  canvas->notices().noticeQueue = {"Thông báo của kênh"};
  s.noticeBubble.enabled = false;
  s.secondNoticeBubble.enabled = false;
  // These start away from zero so that the reset by show() can be seen.
  s.selectedZone = 4;
  s.listScrollY = s.listScrollTarget = 30;
  s.listScrollFraction = 5;
  game::World::instance().serverLoadStage = 2;
  GameScreen::show();
  EXPECT_FALSE(s.serverTicker.running());
  EXPECT_TRUE(s.serverTicker.noticeQueue.empty());
  EXPECT_FALSE(s.serverTicker.highlight);
  EXPECT_EQ(canvas->notices().noticeQueue, std::deque<std::string>{"Thông báo của kênh"});
  EXPECT_TRUE(s.noticeBubble.enabled);
  EXPECT_TRUE(s.secondNoticeBubble.enabled);
  EXPECT_EQ(s.selectedZone, 0);
  EXPECT_EQ((std::array{s.listScrollY, s.listScrollTarget, s.listScrollFraction}),
            (std::array{0, 0, 0}));
  EXPECT_EQ(game::World::instance().serverLoadStage, 0);
}

// The death itself: the glide ends and the screen offers the revival on its own.
TEST_F(GameScreenCoreTest, TheEndOfTheDyingGlideOffersTheRevival) {
  Char& p = Char::player();
  GameScreen& screen = GameScreen::instance();
  // The command is taken away and the controls are switched on first, so the checks at the end can
  // only be met by what dyingStep() does when it reaches kDead.
  screen.centre.reset();
  GameScreen::state().controlsEnabled = true;
  p.hp = 0;
  p.awaitingRevival = true;
  p.status = Char::kDying;
  // The destination is the player's own position, so the glide has no way left to cover.
  p.destX = p.x;
  p.destY = p.y;
  p.stateTick = 7;
  // The count caps the loop at 100 steps: a player who never reaches kDead then fails the
  // assertion below instead of hanging the run.
  int frames = 0;
  while (p.status != Char::kDead && frames++ < 100) p.dyingStep();
  ASSERT_EQ(p.status, Char::kDead);
  ASSERT_TRUE(screen.centre);
  EXPECT_EQ(screen.centre->caption, "Kiệt sức");
  EXPECT_FALSE(GameScreen::state().controlsEnabled);
}

TEST_F(GameScreenCoreTest, APlayerWaitingForRevivalGetsTheExhaustedCommand) {
  Char& p = Char::player();
  p.hp = 0;
  // The dead state is set directly here, without dyingStep(), so it is resetForShow() that has to
  // find the waiting player and put up the command.
  p.status = Char::kDead;
  p.awaitingRevival = true;
  GameScreen::resetForShow();
  GameScreen& screen = GameScreen::instance();
  ASSERT_TRUE(screen.centre);
  // Both must point to the same command object, not merely to one with the same caption.
  EXPECT_EQ(screen.centre, screen.exhaustedCommand);
  EXPECT_EQ(screen.centre->caption, "Kiệt sức");
  EXPECT_EQ(screen.centre->actionId, GameScreen::kExhausted);
  EXPECT_FALSE(GameScreen::state().controlsEnabled);

  // Down without the revival wait: no command, the controls still off; alive: on again.
  screen.centre.reset();
  p.awaitingRevival = false;
  // Health is above zero while the status is still kDying: the controls stay off by status, not by
  // health.
  p.hp = 50;
  p.status = Char::kDying;
  GameScreen::resetForShow();
  EXPECT_FALSE(screen.centre);
  EXPECT_FALSE(GameScreen::state().controlsEnabled);
  // The status is all that changes between the two calls, so it alone switches the controls back
  // on.
  p.status = Char::kStand;
  GameScreen::resetForShow();
  EXPECT_TRUE(GameScreen::state().controlsEnabled);
}

// --- Layout and camera ------------------------------------------------------------------------

TEST_F(GameScreenCoreTest, TheLayoutFollowsTheCanvasWidth) {
  // The map is 2400 by 720 pixels, larger than every view below, so the camera bounds stay in
  // their usual order.
  emptyMap(100, 30);
  // The expected columns equal the width over 24 rounded up, plus 2: 320 gives 14 + 2 = 16, 480
  // gives 20 + 2 = 22 and 500 gives 21 + 2 = 23. The height is 320 in every row, hence one row
  // count for all of them.
  const struct {
    int width;
    bool touch;
    int columns, slotSize, barX, barY, secondRowX, beanX, beanY, fireX, fireY;
  } cases[] = {
      // Keyboard: 30-pixel slots centred up to 320 wide, 40-pixel slots from 10 beyond.
      {320, false, 16, 30, 160 - 150 - 25, 320 - 36, 60, 300, 320 - 36, 0, 0},
      {321, false, 16, 40, 10, 320 - 33, 80, 400, 320 - 33, 0, 0},
      // Touch: the bar at 17 from the bottom-left, the bean in the corner.
      {321, true, 16, 40, 17, 320 - 40, 80, 321 - 45, 320 - 45, 321 - 55, 320 - 53},
      // Beyond 449 the fire button moves 10 left and 5 up.
      {480, true, 22, 40, 17, 320 - 40, 80, 480 - 45, 320 - 45, 480 - 65, 320 - 58},
      {500, true, 23, 40, 17, 320 - 40, 80, 500 - 45, 320 - 45, 500 - 65, 320 - 58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    screenOf(c.width, 320, c.touch);
    GameScreen::layoutScreen(false, -1, -1);
    const auto& s = GameScreen::state();
    const Camera& cam = Camera::instance();
    EXPECT_EQ(cam.viewColumns, c.columns);
    EXPECT_EQ(cam.viewRows, 15);
    EXPECT_EQ(s.skillSlotSize, c.slotSize);
    EXPECT_EQ(s.skillBarX, c.barX);
    EXPECT_EQ(s.skillBarY, c.barY);
    // Ten slots: 0-4 in the lower row, 5-9 in a row 32 higher.
    EXPECT_EQ(s.skillSlotX[4], 4 * c.slotSize);
    // The x values of the slots are offsets from skillBarX, while the y values are already screen
    // positions. Code that draws or hit-tests a slot adds skillBarX to x and nothing to y.
    EXPECT_EQ(s.skillSlotY[4], c.barY);
    // Slot 7 is the third of the upper row, so its offset is two slots: 60 at size 30, 80 at size
    // 40.
    EXPECT_EQ(s.skillSlotX[7], c.secondRowX);
    EXPECT_EQ(s.skillSlotY[7], c.barY - 32);
    EXPECT_EQ(s.beanButtonX, c.beanX);
    EXPECT_EQ(s.beanButtonY, c.beanY);
    // The fire button is compared for touch rows only; the zeros in the keyboard rows are fillers
    // and expect nothing.
    if (c.touch) {
      EXPECT_EQ(s.fireButtonX, c.fireX);
      EXPECT_EQ(s.fireButtonY, c.fireY);
    }
    EXPECT_EQ(s.letterKeyWidth, 40);
  }
}

// Without touch the menu and focus keys stand on the bottom and right edges: a resized canvas
// takes them to its new edges.
TEST_F(GameScreenCoreTest, AResizeTakesTheKeyModeMenuAndFocusKeysToTheNewEdges) {
  emptyMap(100, 30);
  // An instance left from before could have been made for another mode or size. Dropping it has
  // the menu and focus commands made for a 320 by 240 keyboard canvas.
  GameScreen::dropInstance();
  screenOf(320, 240, false);
  GameScreen& screen = GameScreen::instance();
  // The screen is made current by hand, which avoids the map request that show() sends.
  canvas->currentScreen = &screen;
  ASSERT_TRUE(screen.menuCommand && screen.focusCommand);
  // The keys get their places for the old size first, so the edges checked below (y 270, x 368, y
  // 268) can only come from the resize.
  GameScreen::layoutScreen(false, -1, -1);
  canvas->resize(400, 300);
  EXPECT_EQ(screen.menuCommand->y, 300 - 30);
  EXPECT_EQ(screen.focusCommand->x, 400 - 32);
  EXPECT_EQ(screen.focusCommand->y, 300 - 32);
}

TEST_F(GameScreenCoreTest, TheAnalogStickMovesTheButtonsBySize) {
  emptyMap(100, 30);
  // The large row's bar is worked out in whole numbers from left to right: 480 / 2 = 240, 240 / 4
  // = 60, 60 * 3 = 180. Its slots are 35 wide instead of 30.
  const struct {
    int width;
    int slotSize, barX, beanX, beanY;
  } cases[] = {
      {240, 30, 17, 300, 320 - 40},  // small: the bean stays after the bar
      {320, 30, 17, 320 - 90, 320 - 45},
      {480, 35, 480 / 2 / 4 * 3, 480 - 90, 320 - 45},  // large: the bar beside the stick's area
  };
  auto& s = GameScreen::state();
  s.analogEnabled = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    screenOf(c.width, 320, true);
    // The stick is built from the canvas size, so each row needs a new one, made before the layout
    // runs with analogEnabled on.
    s.analogStick.emplace(c.width, 320);
    GameScreen::layoutScreen(false, -1, -1);
    EXPECT_EQ(s.skillSlotSize, c.slotSize);
    EXPECT_EQ(s.skillBarX, c.barX);
    EXPECT_EQ(s.skillSlotX[1], c.slotSize);
    EXPECT_EQ(s.beanButtonX, c.beanX);
    EXPECT_EQ(s.beanButtonY, c.beanY);
    EXPECT_EQ(s.fireButtonX, c.width - 45);
    EXPECT_EQ(s.fireButtonY, 320 - 45);
    // The focus button stands 45 above the fire button: 230 against 275.
    EXPECT_EQ(s.focusButtonY, 320 - 90);
  }
}

TEST_F(GameScreenCoreTest, TheCameraCoversAQuarterOfTheRestEachFrame) {
  emptyMap(100, 30);
  screenOf(240, 320, true);
  // The layout sets the bounds and the column count but also moves the camera, so it has to come
  // before the hand-set start at 24.
  GameScreen::layoutScreen(false, -1, -1);
  Camera& cam = Camera::instance();
  cam.cameraX = 24;
  cam.cameraY = 0;
  cam.cameraFracX = 0;
  cam.cameraTargetX = 124;
  cam.cameraTargetY = 0;
  std::vector<int> xs;
  for (int f = 0; f < 8; ++f) {
    GameScreen::stepCamera();
    xs.push_back(cam.cameraX);
  }
  // A quarter of the rest is added and the part below one pixel is carried on. From 24 the rest is
  // 100, so 25 gives 49; then 75 / 4 = 18.75 gives 67 and keeps 0.75; then 57 / 4 = 14.25 with the
  // 0.75 makes 15 and gives 82. Without the carry the third value would be 81.
  EXPECT_EQ(xs, (std::vector<int>{49, 67, 82, 92, 100, 106, 111, 114}));
  // The first tile lies one to the left of the one at the camera's edge: 114 / 24 = 4, so 3.
  EXPECT_EQ(cam.firstTileX, 114 / 24 - 1);
  EXPECT_EQ(cam.lastTileX, cam.firstTileX + cam.viewColumns);

  // While another screen has the world the camera stands still.
  GameScreen::state().otherScreenActive = true;
  // The target at 124 is still 10 away, so a step that ignored the flag would show as a changed
  // position.
  GameScreen::stepCamera();
  EXPECT_EQ(cam.cameraX, 114);
}

TEST_F(GameScreenCoreTest, OnAMapNarrowerThanTheViewTheUpperBoundsWin) {
  emptyMap(5, 4);  // 96 by 72 pixels under a 240 by 320 view
  screenOf(240, 320, true);
  Char::player().x = 50;
  Char::player().y = 40;
  GameScreen::layoutScreen(false, -1, -1);
  Camera& cam = Camera::instance();
  // The maximum is 96 - 240 = -144, below the lower bound of 24. Because the lower bound is
  // applied first and the upper one last, the camera ends at -144; in the other order it would end
  // at 24. The same holds down the map with 72 - 320 = -248.
  EXPECT_EQ(cam.cameraMaxX, 24 * 4 - 240);
  EXPECT_EQ(cam.cameraX, cam.cameraMaxX);  // raised to 24 first, then the maximum
  EXPECT_EQ(cam.cameraY, 24 * 3 - 320);
  EXPECT_EQ(cam.cameraTargetX, cam.cameraMaxX);

  // The targets pull out of bounds both ways. A quarter step would take x from -144 to -233 and y
  // from -248 to 39, and the clamps bring both back to their maximum.
  cam.cameraTargetX = -500;
  cam.cameraTargetY = 900;
  GameScreen::stepCamera();
  EXPECT_EQ(cam.cameraX, cam.cameraMaxX);
  EXPECT_EQ(cam.cameraY, cam.cameraMaxY);
  EXPECT_EQ(cam.cameraTargetX, -500);  // the step clamps the camera only
  // The edge of the view lies left of the map, so the plain formula would give a negative tile;
  // the index stops at 0 to stay inside the map's arrays.
  EXPECT_EQ(cam.firstTileX, 0);
  EXPECT_EQ(TileMap::state().objectWindowLeft, 0);
  EXPECT_LE(TileMap::state().objectWindowRight, 5);
}

TEST_F(GameScreenCoreTest, TheDialogBoxIsCentredAndClamped) {
  auto& s = GameScreen::state();
  screenOf(128, 160, false);
  GameScreen::layoutScreen(false, -1, -1);
  // The asked size does not fit: the width is cut to the canvas less 2, 128 - 2 = 126, and the
  // height to the full 160.
  GameScreen::layoutDialogBox(175, 200);
  EXPECT_EQ(s.dialogWidth, 126);
  EXPECT_EQ(s.dialogHeight, 160);
  EXPECT_EQ(s.dialogX, 64 - 63);
  EXPECT_EQ(s.dialogY, 0);  // 80 - 80

  // A touch game screen wider than 319 widens the box to 310; a list with entries keeps it.
  emptyMap(100, 30);
  screenOf(480, 320, true);
  GameScreen::layoutScreen(false, -1, -1);
  // show() makes the game screen the current one, which the wider box depends on along with touch
  // and width.
  GameScreen::show();
  GameScreen::layoutDialogBox(175, 200);
  EXPECT_EQ(s.dialogWidth, 310);
  EXPECT_EQ(s.dialogX, 240 - 155);
  EXPECT_EQ(s.dialogY, 160 - 100);
  s.listMode = true;
  s.listEntryCount = 3;
  GameScreen::layoutDialogBox(175, 200);
  EXPECT_EQ(s.dialogWidth, 175);
  // Half of 175 is rounded down to 87, so the box starts at 153.
  EXPECT_EQ(s.dialogX, 240 - 87);
}

// --- Stored game data -------------------------------------------------------------------------

class GameDataTablesTest : public GameScreenCoreTest {
 protected:
  // Storing under a name used before replaces that record, which the tests use to load a table
  // twice. A failed assertion leaves this helper only, not the test that called it.
  static void store(const char* name, const net::DataWriter& w) {
    const net::Bytes bytes = w.toByteArray();
    ASSERT_TRUE(
        game::RecordStore::saveData(name, game::RecordStore::Bytes(bytes.begin(), bytes.end())));
  }
  // No piece count is written: the loader knows it from the kind, 3 pieces for kind 0, 17 for kind
  // 1 and 2 for kind 3. The pieces passed here must match, or the reading of every later part is
  // shifted.
  static void part(net::DataWriter& w, int kind, int pieces, int firstImage) {
    w.writeByte(kind);
    for (int k = 0; k < pieces; ++k) {
      w.writeShort(firstImage + k);
      w.writeByte(k);
      w.writeByte(-k);
    }
  }
  // One skill animation record: id, hit effect, value, then ground and air step counts.
  static void skillRecord(net::DataWriter& w, int id, int hitEffect, int groundSteps) {
    w.writeShort(id);
    w.writeShort(hitEffect);
    w.writeByte(9);
    w.writeByte(groundSteps);
    for (int s = 0; s < groundSteps; ++s) {
      w.writeByte(2);
      // Twelve values follow the body frame. Each holds its own index, so a field read from the
      // wrong place shows: layers[1].effectId must be 3. Index 9 is the projectile and gets 105 to
      // stand apart.
      for (int k = 0; k < 12; ++k) w.writeShort(k == 9 ? 105 : k);
    }
    w.writeByte(0);
  }
  // Registers skills 0 to n - 1. This must happen before the paint table is loaded, since the
  // loader takes the table's size and its highest allowed id from the known skills.
  static void knowSkills(int n) {
    for (int id = 0; id < n; ++id) {
      auto skill = std::make_shared<game::Skill>();
      skill->skillId = static_cast<int16_t>(id);
      game::Skill::putSkill(skill);
    }
  }
};

TEST_F(GameDataTablesTest, PartsAreReadUntilABadKindAndKeepWhatWasRead) {
  net::DataWriter w;
  w.writeShort(2);
  part(w, 1, 17, 100);
  part(w, 3, 2, 200);
  // The size checks the record's form: 2 bytes of count, 1 + 17 * 4 = 69 for the first part and 1
  // + 2 * 4 = 9 for the second.
  EXPECT_EQ(w.toByteArray().size(), 80u);
  store("QZ_part", w);
  game::GameData::loadPartTable();
  // This is a reference to the stored table, so after the second load below it shows the new
  // contents.
  const auto& parts = game::GameData::state().partTemplates;
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->pieces.size(), 17u);
  EXPECT_EQ(parts[1]->pieces[1].imageId, 201);
  EXPECT_EQ(parts[1]->pieces[1].dy, -1);

  fixtures::LogCapture log(true);
  // Logging has to be on before the load, or there is no message to capture. It is a shared switch
  // and is turned off again at the end.
  game::DebugLog::setEnabled(true);
  net::DataWriter bad;
  bad.writeShort(3);
  part(bad, 0, 3, 300);
  bad.writeByte(4);  // no such kind: the reading stops at its first piece
  part(bad, 0, 3, 400);
  store("QZ_part", bad);
  game::GameData::loadPartTable();
  // The table gets its size from the count before the parts are read. The bad part therefore
  // exists without pieces, and the third place stays null although its bytes are good.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->pieces[2].imageId, 302);
  ASSERT_TRUE(parts[1]);
  EXPECT_TRUE(parts[1]->pieces.empty());
  EXPECT_FALSE(parts[2]);
  bool logged = false;
  for (const auto& line : log.take()) logged |= line.second.starts_with("part table: ");
  EXPECT_TRUE(logged);
  game::DebugLog::setEnabled(false);
}

TEST_F(GameDataTablesTest, MissingRecordsAndNegativeCountsKeepTheTables) {
  // Both tables get contents that can be told from an empty table, so a load that cleared them
  // would be noticed.
  game::GameData::state().effectTemplates = {game::SmallAnimation{7, {}}};
  game::GameData::state().arrowTemplates.resize(2);
  game::GameData::loadEffectTable();  // no record stored
  ASSERT_EQ(game::GameData::state().effectTemplates.size(), 1u);
  EXPECT_EQ(game::GameData::state().effectTemplates[0].id, 7);
  net::DataWriter negative;
  negative.writeShort(-3);
  store("QZ_arrow", negative);
  game::GameData::loadArrowTable();
  EXPECT_EQ(game::GameData::state().arrowTemplates.size(), 2u);

  // A dart's speed is stored in 256ths of what it flies at.
  net::DataWriter dart;
  dart.writeShort(1);
  // The third value is the speed: 3 is kept as 3 * 256 = 768.
  for (int v : {4, 2, 3, 50}) dart.writeShort(v);
  for (int k = 0; k < 6; ++k) dart.writeShort(0);
  store("QZ_dart", dart);
  game::GameData::loadDartTable();
  ASSERT_EQ(game::GameData::state().dartTemplates.size(), 1u);
  EXPECT_EQ(game::GameData::state().dartTemplates[0].startSpeed, 768);
}

TEST_F(GameDataTablesTest, SkillAnimationsGoToTheirIdsInATableSizedByTheKnownSkills) {
  knowSkills(50);
  net::DataWriter w;
  w.writeShort(3);
  // A hit effect above zero is kept, here 5. The other two records carry 0 and -4, and both come
  // out as 80.
  skillRecord(w, 0, 5, 1);
  skillRecord(w, 1, 0, 0);
  // The record counts 3 animations, so this one goes to place 3 - 1 = 2 and takes 2 as its animId.
  skillRecord(w, 1111, -4, 0);  // 1111 stands for the last of the record's count
  store("QZ_skill", w);
  game::GameData::loadSkillPaintTable();
  const auto& paints = game::GameData::state().skillPaints;
  ASSERT_EQ(paints.size(), 50u);
  ASSERT_TRUE(paints[0] && paints[1] && paints[2]);
  EXPECT_EQ(paints[0]->effectKind, 5);
  EXPECT_EQ(paints[1]->effectKind, 80);
  EXPECT_EQ(paints[2]->effectKind, 80);
  EXPECT_EQ(paints[2]->animId, 2);
  ASSERT_EQ(paints[0]->groundFrames.size(), 1u);
  EXPECT_EQ(paints[0]->groundFrames[0].bodyFrame, 2);
  EXPECT_EQ(paints[0]->groundFrames[0].layers[1].effectId, 3);
  EXPECT_EQ(paints[0]->groundFrames[0].projectileId, 105);

  // An id past the known skills stops the reading; the records before it stay.
  net::DataWriter past;
  past.writeShort(3);
  skillRecord(past, 4, 6, 0);
  // With 50 known skills the valid ids are 0 to 49, so 50 is the first one out of range.
  skillRecord(past, 50, 6, 0);
  skillRecord(past, 5, 6, 0);
  store("QZ_skill", past);
  game::GameData::loadSkillPaintTable();
  EXPECT_TRUE(paints[4]);
  EXPECT_FALSE(paints[5]);
  EXPECT_FALSE(paints[0]);  // the table was made afresh
}

// --- Skill slots ------------------------------------------------------------------------------

class SkillSlotsTest : public GameScreenCoreTest {
 protected:
  void SetUp() override {
    GameScreenCoreTest::SetUp();
    // Template 3 is a passive skill: the player has it and cannot use it.
    for (int id : {3, 5, 7, 9}) {
      // Both lists share the same skill object. Since 3 is left out of the usable ones,
      // usableSkills holds 5, 7 and 9 at places 0, 1 and 2, which the tests below index directly.
      auto skill = levelOf(id);
      Char::player().skills.push_back(skill);
      if (id != 3) Char::player().usableSkills.push_back(skill);
    }
    sent.take();
  }
  // Every call makes a new skill, while skills of one id share a template. A second levelOf(7) is
  // thus a different object of the same template, as a new level is. For an unknown id the
  // template is added first and the call repeated once.
  std::shared_ptr<game::Skill> levelOf(int templateId) {
    for (const auto& t : templates)
      if (t->templateId == templateId) {
        auto skill = std::make_shared<game::Skill>();
        skill->skillTemplate = t;
        return skill;
      }
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = static_cast<int8_t>(templateId);
    templates.push_back(t);
    return levelOf(templateId);
  }
  // The slots hold weak references. An empty slot, or one whose skill is gone, reads as -1, the
  // same number that marks an empty slot in the messages.
  static int templateIn(const GameScreen::SkillSlots& slots, std::size_t j) {
    const auto skill = slots[j].lock();
    return skill ? skill->templateId() : -1;
  }
  std::vector<std::shared_ptr<game::SkillTemplate>> templates;
};

TEST_F(SkillSlotsTest, TheServersListFillsTheSlotsWithoutAnswer) {
  GameScreen::receiveScreenSkills(std::vector<int8_t>{5, 3, 7, 7});
  const auto& slots = GameScreen::state().screenSkillSlots;
  EXPECT_EQ(templateIn(slots, 0), 5);
  // The place in the list is the slot number, so the refused skill leaves a gap and 7 stays in
  // slot 2 instead of moving up.
  EXPECT_EQ(templateIn(slots, 1), -1);  // a passive skill takes no slot
  EXPECT_EQ(templateIn(slots, 2), 7);
  EXPECT_EQ(templateIn(slots, 3), 7);  // the same skill in two slots
  for (std::size_t j = 4; j < slots.size(); ++j) EXPECT_EQ(templateIn(slots, j), -1);
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(SkillSlotsTest, AnEmptyRecordFillsFromTheUsableSkillsAndSendsTenBytesOnce) {
  GameScreen::receiveKeySkills(std::nullopt);
  EXPECT_EQ(templateIn(GameScreen::state().keySkillSlots, 2), 9);
  const auto messages = sent.take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].command, cmd(game::Request::SKILL_SHORTCUTS));
  // The message always covers ten slots: the usable skills in their order, then -1 for each slot
  // left over.
  EXPECT_EQ(messages[0].payload, (net::Bytes{5, 7, 9, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(SkillSlotsTest, TheCurrentSkillIsTheNamedOneOrTheFirstAndIsAnnounced) {
  Char& p = Char::player();
  GameScreen::receiveCurrentSkill(std::vector<int8_t>{9});
  EXPECT_EQ(p.currentSkill, p.usableSkills[2]);
  GameScreen::receiveCurrentSkill(std::vector<int8_t>{3});  // passive: unchanged
  EXPECT_EQ(p.currentSkill, p.usableSkills[2]);
  GameScreen::receiveCurrentSkill(std::vector<int8_t>{42});  // no such skill: unchanged
  EXPECT_EQ(p.currentSkill, p.usableSkills[2]);
  GameScreen::receiveCurrentSkill(std::vector<int8_t>{});
  EXPECT_EQ(p.currentSkill, p.usableSkills[0]);
  // There is one announcement for each of the four calls, including the two that left the current
  // skill as it was.
  EXPECT_EQ(sentCommands(), (std::vector<int>(4, cmd(game::Request::SELECT_SKILL))));
}

TEST_F(SkillSlotsTest, ANewLevelTakesTheFirstSlotOfItsTemplateInBothBars) {
  GameScreen::receiveKeySkills(std::vector<int8_t>{7, 5, 7});
  GameScreen::receiveScreenSkills(std::vector<int8_t>{-1, -1, 7});
  // The slots do not keep a skill alive, so the test holds the new level itself until the checks
  // are done.
  const auto level = levelOf(7);
  GameScreen::replaceSkillLevel(level);
  const auto& s = GameScreen::state();
  EXPECT_EQ(s.keySkillSlots[0].lock(), level);
  // This slot still points to the old object, which also remains in the player's own list.
  EXPECT_EQ(s.keySkillSlots[2].lock(), Char::player().usableSkills[1]);  // the first one only
  EXPECT_EQ(templateIn(s.keySkillSlots, 1), 5);
  EXPECT_EQ(s.screenSkillSlots[2].lock(), level);
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(SkillSlotsTest, TheSlotMenuMarksTheFilledScreenSlots) {
  auto menu = std::make_shared<uitest::CountingMenu>();
  canvas->menu = menu;
  GameScreen::receiveScreenSkills(std::vector<int8_t>{-1, 5});
  // The argument is the skill's template id, not a slot. The menu offers ten slots, and each entry
  // carries its slot counted from 0 while the caption counts from 1.
  GameScreen::chooseScreenSlot(7);
  ASSERT_EQ(menu->commands.size(), 10u);
  EXPECT_EQ(menu->kind, 0);
  EXPECT_EQ(menu->commands[9]->caption, "Vào ô\nthứ 10");
  EXPECT_EQ(menu->commands[0]->actionId, GameScreen::kScreenSlotChoice);
  EXPECT_FALSE(menu->commands[0]->isMarked);
  EXPECT_TRUE(menu->commands[1]->isMarked);
  // The pointer form of any_cast gives null for another type instead of throwing, so the check has
  // to come before choice is used.
  const auto* choice = std::any_cast<GameScreen::SkillSlotChoice>(&menu->commands[3]->param);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->slot, 3);
  EXPECT_EQ(choice->skill.lock(), Char::player().findSkill(7));

  GameScreen::chooseKeySlot(7);
  // The keys run from 1 to 9 and then 0, so the last entry names key 0. The mark on entry 1 of the
  // screen bar does not carry over to this menu.
  EXPECT_EQ(menu->commands[9]->caption, "Vào\nphím 0");
  EXPECT_EQ(menu->commands[9]->actionId, GameScreen::kKeySlotChoice);
  EXPECT_FALSE(menu->commands[1]->isMarked);
}

}  // namespace

namespace {

// The empty game screen's layout at two widths as boxes: skill slots (blue), bean (green),
// fire (red), focus (yellow), chat (white), the menu button (grey).
TEST_F(GameScreenCoreTest, TheLayoutAtTwoWidthsIsSavedToLookAt) {
  emptyMap(100, 30);
  for (const auto& [w, h] : {std::pair{320, 240}, std::pair{500, 300}}) {
    screenOf(w, h, true);
    GameScreen::layoutScreen(false, -1, -1);
    const auto& s = GameScreen::state();
    fixtures::HeadlessFrame frame(w, h);
    frame.render(
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          // Each box is filled and then outlined in black, so boxes that touch or overlap can be
          // told apart in the picture.
          const auto box = [&](int x, int y, int bw, int bh, int rgb) {
            g.setColor(rgb);
            g.fillRect(x, y, bw, bh);
            g.setColor(0x000000);
            g.drawRect(x, y, bw - 1, bh - 1);
          };
          // The slots are painted first and the buttons over them. A button that covered the first
          // slot would replace its blue, which the pixel check below would notice.
          for (std::size_t j = 0; j < s.skillSlotX.size(); ++j)
            box(s.skillBarX + s.skillSlotX[j], s.skillSlotY[j], s.skillSlotSize, s.skillSlotSize,
                0x3060C0);
          box(s.beanButtonX, s.beanButtonY, 34, 34, 0x30A040);
          box(s.fireButtonX, s.fireButtonY, 40, 40, 0xC03030);
          box(s.focusButtonX, s.focusButtonY, 30, 30, 0xD0C030);
          box(s.chatButtonX, s.chatButtonY, 34, 34, 0xF0F0F0);
          box(0, 50, 40, 20, 0x909090);
        },
        engine::Color::fromRgb24(0x406070));
    // The bar's lower row sits at the bottom left, clear of the corner buttons.
    EXPECT_TRUE(
        fixtures::near(frame.at(s.skillBarX + 5, s.skillBarY + 5), {0x30, 0x60, 0xC0, 0xFF}, 2));
    // Samples are taken inside the boxes, here at the middle of the 40 by 40 button, to miss the
    // black outline.
    EXPECT_TRUE(fixtures::near(frame.at(s.fireButtonX + 20, s.fireButtonY + 20),
                               {0xC0, 0x30, 0x30, 0xFF}, 2));
    // The width is part of the name, so the second picture does not overwrite the first.
    ASSERT_TRUE(frame.savePng("gamescreen/layout_" + std::to_string(w) + ".png"));
  }
}

}  // namespace
