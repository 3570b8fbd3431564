/*
 * Checks the sound cues, the option toggles and the row lists of two tabs against a log of what
 * the sound output was asked to play. The tests bind a tab with a TabScope, call a cue or an
 * option, then compare the log, the settings, the stored bytes or the rows. The instance() lookups
 * follow the bound tab, so the same helper reaches a different object once another scope is
 * opened. The fixture creates an application object for both tabs before a test body runs, and
 * most tests rely on the texts it loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "engine/files.h"
#include "tab/tab.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/sound_options.h"
#include "ui/widgets/message_dialog.h"
#include "world/game_sounds.h"

namespace {

using game::RecordStore;
using game::SoundOptions;
using Strings = std::vector<std::string>;

// Both tabs, each with its application object and canvas and its texts loaded; sounds loaded.
class GameSoundsTest : public sounds::SoundTest {
 protected:
  GameSoundsTest() {
    // The data folder is pointed into the temporary directory before the application objects are
    // created and the sounds are loaded.
    engine::files::setDataFolder(data.path() / "data");
    engine::files::ensureWritableFolder(data.path() / "data");
    for (game::Tab* tab : {&one, &two}) {
      // The scope lasts for one pass, so create and loadTexts below act on this tab and the next
      // pass can bind the other one.
      game::TabScope scope(*tab);
      game::AppObject::Config config;
      config.pixelWidth = 640;
      config.pixelHeight = 360;
      config.showStartupScreen = false;
      game::AppObject::create(std::move(config));
      game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    }
    // Unlike the texts, which are loaded once per tab, the sounds are loaded a single time with
    // the first tab bound.
    game::TabScope scope(one);
    SoundOptions::instance().loadSounds();
  }

  game::Canvas& canvas() { return game::Canvas::instance(); }
  SoundOptions& options() { return SoundOptions::instance(); }
  game::GameSounds& sounds() { return game::GameSounds::instance(); }
  // The message dialog's text and its OK action, when it shows.
  std::string dialog() {
    // The dialog is dereferenced without a check, so call this only after an action that opens
    // one.
    const game::MessageDialog& d = *canvas().messageDialog;
    std::string text;
    // Lines are joined with one space, so an expected text does not depend on where the dialog
    // wrapped it. The action follows as a suffix such as " #8885".
    for (const std::string& line : d.lines) text += (text.empty() ? "" : " ") + line;
    return d.centerCommand ? text + " #" + std::to_string(d.centerCommand->actionId) : text;
  }

  // Order matters here: the roots are built from the tabs and the counter, so they come after
  // them. Destruction runs in reverse, which removes the roots first and the temporary folder
  // last.
  fixtures::TempDir data;
  game::Tab one{1}, two{2};
  int exits = 0;
  fixtures::CountingRoot rootOne{one, exits}, rootTwo{two, exits};
};

TEST_F(GameSoundsTest, CuesPickSoundVolumeAndCount) {
  game::TabScope scope(one);
  game::GameSounds& o = sounds();
  o.playGetItem();
  o.playHpUp();  // not counted
  o.playMenuOpen();
  o.playRuvoBlast(13);
  o.playRuvoBlast(2);
  o.playRain();
  // A log entry reads mode, sound number, volume: "once 17 0.10" is sound 17 played once at 0.1.
  // The blast's argument picks the sound, 13 giving 17 and 2 giving 19.
  EXPECT_EQ(log.played, (Strings{"once 3 0.30", "once 23 0.50", "once 10 0.50", "once 17 0.10",
                                 "once 19 0.10", "loop 1 0.01"}));
  // Six calls leave the count at 4, so two of them add nothing to it.
  EXPECT_EQ(o.cueCount, 4);

  // The strike: low or medium, kick or punch, always at 0.1.
  log.played.clear();
  // The choice between the two sounds is not fixed, so either is accepted on each of the 30 calls.
  // The 0.9 passed in does not become the volume.
  for (int i = 0; i < 30; ++i) o.playHit(true, 0.9f);
  for (const std::string& p : log.played)
    EXPECT_TRUE(p == "once 6 0.10" || p == "once 13 0.10") << p;
}

TEST_F(GameSoundsTest, AirShipEveryOtherCallAndWheelEveryFifteenthCount) {
  game::TabScope scope(one);
  game::GameSounds& o = sounds();
  for (int i = 0; i < 4; ++i) o.playAirShip();
  EXPECT_EQ(log.played, (Strings{"once 0 0.21", "once 0 0.21"}));

  log.played.clear();
  // Clicks and wheel ticks share one count: ten clicks make 10, five ticks make 15 and sound the
  // wheel, and fourteen more reach 29 in silence.
  for (int i = 0; i < 10; ++i) o.playButtonClick();
  for (int i = 0; i < 5; ++i) o.tickWheel();  // the fifth brings the count to 15
  for (int i = 0; i < 14; ++i) o.tickWheel();
  int wheel = 0;
  for (const std::string& p : log.played) wheel += p == "once 22 0.50";
  EXPECT_EQ(wheel, 1);
  o.tickWheel();  // 30
  EXPECT_EQ(log.played.back(), "once 22 0.50");
}

TEST_F(GameSoundsTest, RunningPlaysOnEveryEighthFrameOnly) {
  game::TabScope scope(one);
  // Of 7, 8 and 9 only 8 divides by eight. playRun keeps the volume it is given, while playRunFast
  // logs 0.20 for 0.9, and the skipped frames do not raise the count.
  for (int f : {7, 8, 9}) {
    canvas().frameCount = f;
    sounds().playRun(0.4f);
    sounds().playRunFast(0.9f);
  }
  EXPECT_EQ(log.played, (Strings{"once 4 0.40", "once 27 0.20"}));
  EXPECT_EQ(sounds().cueCount, 2);
}

TEST_F(GameSoundsTest, EachTabIsHeardOnlyWhileShown) {
  for (const char* shown : {"Main", "Main2"}) {
    show(shown);
    // Both tabs play the same cue under each shown name, so four calls leave two log entries.
    for (game::Tab* tab : {&one, &two}) {
      game::TabScope scope(*tab);
      sounds().playPanelOpen();
    }
  }
  EXPECT_EQ(log.played, (Strings{"once 9 0.50", "once 9 0.50"}));
  // Silent or not, each tab counts its own cues.
  for (game::Tab* tab : {&one, &two}) {
    game::TabScope scope(*tab);
    EXPECT_EQ(sounds().cueCount, 2);
  }
}

TEST_F(GameSoundsTest, OptionRowsOfEachTab) {
  // Row order is fixed by index, and the toggle test reads the same positions. The second tab's
  // list ends after the screen size row, without the low graphics one.
  const Strings firstTab = {"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh",
                            "[x]   Âm thanh", "[x]   Màn hình lớn", "[  ]   Cấu hình thấp"};
  {
    game::TabScope scope(one);
    options().buildOptionsMenu();
    EXPECT_EQ(options().optionRows, firstTab);
    game::DrawContext::setZoom(2);
    options().buildOptionsMenu();
    EXPECT_EQ(options().optionRows[3], "[x]   Màn hình nhỏ");
  }
  game::TabScope scope(two);
  options().buildOptionsMenu();
  EXPECT_EQ(options().optionRows, (Strings{"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh",
                                           "[x]   Âm thanh", "[  ]   Màn hình lớn"}));
  game::DrawContext::setZoom(3);
  options().buildOptionsMenu();
  EXPECT_EQ(options().optionRows[3], "[x]   Màn hình nhỏ");
}

TEST_F(GameSoundsTest, ListsWaitForTheTexts) {
  game::Tab fresh(1);
  game::TabScope scope(fresh);
  game::AppObject::Config config;
  config.showStartupScreen = false;
  game::AppObject::create(std::move(config));
  // Guards the premise: this tab got an application object but no texts, so both builders must
  // leave their lists as they are.
  ASSERT_FALSE(game::TextTable::instance().textsLoaded);
  options().optionRows = {"old"};
  options().buildOptionsMenu();
  options().buildModMenu({});
  EXPECT_EQ(options().optionRows, Strings{"old"});
  EXPECT_TRUE(options().modRows.empty());
}

TEST_F(GameSoundsTest, TogglesSwitchStoreAndRebuild) {
  game::TabScope scope(one);
  SoundOptions& o = options();

  // "serverchat" holds 1 for hidden: missing means shown.
  EXPECT_EQ(RecordStore::loadByte("serverchat"), -1);
  EXPECT_TRUE(canvas().settings().serverChatOn);
  o.toggleServerChat();
  EXPECT_FALSE(canvas().settings().serverChatOn);
  EXPECT_EQ(RecordStore::loadByte("serverchat"), 1);
  o.toggleServerChat();
  EXPECT_EQ(RecordStore::loadByte("serverchat"), 0);

  // One toggle stores 1 and two return to 0. No build call is made before row 0 is read, so the
  // toggles refresh the rows themselves.
  o.togglePaintAura();
  o.togglePaintAura2();
  o.togglePaintAura2();
  EXPECT_EQ(RecordStore::loadByte("isPaintAura"), 1);
  EXPECT_EQ(RecordStore::loadByte("isPaintAura2"), 0);
  EXPECT_EQ(o.optionRows[0], "[x]   Hào quang đặc biệt");

  // Sound off stops the music and every effect at once, and says so in its row.
  sounds().playRain();
  // Without music playing here, the later check that it stopped would prove nothing.
  ASSERT_TRUE(game::SoundFunc::isMusicPlaying());
  // Zeroed so that the 42 below counts only the stops made by toggleSound.
  log.stops = 0;
  o.toggleSound();
  EXPECT_FALSE(canvas().settings().soundOn);
  EXPECT_FALSE(game::SoundFunc::isMusicPlaying());
  EXPECT_EQ(log.stops, 42);
  EXPECT_TRUE(game::SoundFunc::stopFlag());
  EXPECT_EQ(RecordStore::loadByte("isPlaySound"), 0);
  EXPECT_EQ(o.optionRows[2], "[  ]   Âm thanh");
  o.toggleSound();
  EXPECT_EQ(RecordStore::loadByte("isPlaySound"), 1);
  EXPECT_EQ(o.optionRows[2], "[x]   Âm thanh");

  // Low graphics is stored for the next start; the flag itself stays, so twice stores the same.
  o.toggleLowGraphic();
  o.toggleLowGraphic();
  EXPECT_FALSE(canvas().settings().lowGraphics);
  EXPECT_EQ(RecordStore::loadByte("lowGraphic"), 1);
  EXPECT_EQ(dialog(), "Xin khởi động lại game để cập nhật dữ liệu #8885");

  // On a computer the last row flips it in memory too; the touch option is for phones only.
  o.selectOption(4);
  EXPECT_TRUE(canvas().settings().lowGraphics);
  EXPECT_EQ(o.optionRows[4], "[x]   Cấu hình thấp");
  o.toggleTouchOption();
  EXPECT_FALSE(options().analog);
  // Passes for a missing record, read as -1, as well as for a stored 0.
  EXPECT_FALSE(RecordStore::loadByte("analog") == 1);
}

TEST_F(GameSoundsTest, GameMenuRows) {
  game::TabScope scope(one);
  struct Case {
    bool disciple, companion, guest;
    int task;
    std::size_t rows;
    const char* fifth;
  };
  // Ten rows are the base; a disciple and a companion add one each, and a guest adds the
  // registration row only past task 1. A guest with a disciple at task 2 gets 10 + 1 + 1 = 12.
  const Case cases[] = {
      {false, false, false, 0, 10, "Đổi cờ"},   {true, false, false, 0, 11, "Đệ tử"},
      {false, true, false, 0, 11, "Người iuu"}, {true, true, false, 0, 12, "Đệ tử"},
      {true, false, true, 1, 11, "Đệ tử"},      {true, false, true, 2, 12, "Đệ tử"},
  };
  for (const Case& c : cases) {
    options().buildGameMenu({c.disciple, c.companion, c.guest, c.task});
    const Strings& rows = options().gameMenuRows;
    ASSERT_EQ(rows.size(), c.rows) << c.disciple << c.companion << c.guest << c.task;
    // The fifth row is the disciple's if there is one, else the companion's, else the flag change.
    EXPECT_EQ(rows[4], c.fifth);
    EXPECT_EQ(rows[0], "Thông báo");
    // Compared as two booleans, so the row must be last when due and must not be last otherwise.
    EXPECT_EQ(rows.back() == "Đăng kí để bảo vệ tài khoản", c.guest && c.task > 1);
  }
}

TEST_F(GameSoundsTest, AutomationRowsShowTheSwitches) {
  game::TabScope scope(one);
  // The ten flags are in row order. Only the first and the last are on, so rows 0 and 9 carry the
  // mark and row 1 does not.
  options().buildModMenu({true, false, false, false, false, false, false, false, false, true});
  const Strings& rows = options().modRows;
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "[x]   FPS Cao");
  EXPECT_EQ(rows[1], "[  ]   Cập Nhật Khu");
  EXPECT_EQ(rows[9], "[x]   Phím XMAP");
}

}  // namespace
