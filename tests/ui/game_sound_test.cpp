/*
 * Runs the sound cues and the settings, automation and game menu lists in two tabs, and checks
 * them by a log of played clips, the stored records and the rows' texts. A log entry gives the way
 * of playing, the clip number and the volume, as in "once 3 0.30". GameSound, SettingsLists and
 * the canvas are reached through instance(), which answers for the tab in scope, so each test
 * opens a TabScope before using them. A toggle passes from SettingsLists to the canvas settings,
 * the record store and the rebuilt rows, and for sound also to the clips themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "engine/files.h"
#include "tab/tab.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/game_wiring.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/settings_lists.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"

namespace {

using game::GameSound;
using game::RecordStore;
using Strings = std::vector<std::string>;

// Both tabs, each with its application object and canvas and its texts loaded; sounds loaded.
class GameSoundTest : public sounds::SoundTest {
 protected:
  // The data folder is set before any tab is built, so that nothing is read from or written to
  // another place. Each tab is then wired, created and given its texts inside its own scope.
  // Sounds are loaded under the first tab alone, yet the second can play them too, so the clips
  // are shared.
  GameSoundTest() {
    engine::files::setDataFolder(data.path() / "data");
    engine::files::ensureWritableFolder(data.path() / "data");
    for (game::Tab* tab : {&one, &two}) {
      game::TabScope scope(*tab);
      game::AppObject::Config config;
      config.pixelWidth = 640;
      config.pixelHeight = 360;
      config.showStartupScreen = false;
      uitest::wireGame();
      game::AppObject::create(std::move(config));
      game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    }
    game::TabScope scope(one);
    GameSound::instance().loadSounds();
  }

  // These helpers look the object up on every call, so the same call gives a different object once
  // another tab is in scope.
  game::Canvas& canvas() { return game::Canvas::instance(); }
  GameSound& sounds() { return GameSound::instance(); }
  game::SettingsLists& lists() { return game::SettingsLists::instance(); }
  // The message dialog's text and its OK action, when it shows.
  std::string dialog() {
    // Joins the wrapped lines with single spaces, so the result does not depend on where the text
    // was broken. An OK action is added as its id, such as " #8885".
    const game::MessageDialog& d = *canvas().messageDialog;
    std::string text;
    for (const std::string& line : d.lines) text += (text.empty() ? "" : " ") + line;
    return d.centerCommand ? text + " #" + std::to_string(d.centerCommand->actionId) : text;
  }

  fixtures::TempDir data;
  game::Tab one{1}, two{2};
  int exits = 0;
  // Members are initialised in the order they are declared, so the tabs and the exit counter must
  // stand above the roots that use them.
  fixtures::CountingRoot rootOne{one, exits}, rootTwo{two, exits};
};

TEST_F(GameSoundTest, CuesPickSoundVolumeAndCount) {
  game::TabScope scope(one);
  GameSound& o = sounds();
  o.playGetItem();
  o.playHpUp();  // not counted
  o.playMenuOpen();
  o.playEffect16or14(13);
  o.playEffect16or14(2);
  o.playWeatherMusic();
  o.playAt(400, -7, 30);  // the positional volume, not counted
  EXPECT_EQ(log.played, (Strings{"once 3 0.30", "once 23 0.50", "once 10 0.50", "once 17 0.10",
                                 "once 19 0.10", "loop 1 0.01", "once 33 0.50"}));
  // Of the seven calls three leave the count alone: playHpUp, the looping weather music and
  // playAt.
  EXPECT_EQ(o.playedSounds, 4);

  // A strike: kicks (10 or 3) when moving fast, punches (9 or 2) otherwise, always at 0.1.
  for (bool flag : {true, false}) {
    log.played.clear();
    // Either of two clips may be picked, so the test repeats the call and accepts both instead of
    // expecting an order.
    for (int i = 0; i < 30; ++i) o.playMoveSound(flag);
    // The log numbers effects three higher than the numbers named above: 10 and 3 appear as 13 and
    // 6, 9 and 2 as 12 and 5.
    const Strings allowed =
        flag ? Strings{"once 13 0.10", "once 6 0.10"} : Strings{"once 12 0.10", "once 5 0.10"};
    for (const std::string& p : log.played)
      EXPECT_TRUE(p == allowed[0] || p == allowed[1]) << flag << " " << p;
  }
  // The 4 counted before plus two rounds of 30 strikes.
  EXPECT_EQ(o.playedSounds, 64);
}

TEST_F(GameSoundTest, AlternateMusicEveryOtherCallAndChimeEveryFifteenthCount) {
  game::TabScope scope(one);
  GameSound& o = sounds();
  // Four calls give two plays, since every other call is silent. These plays are not counted, or
  // the chime below would not fall on the expected call.
  for (int i = 0; i < 4; ++i) o.playAlternateMusic();
  EXPECT_EQ(log.played, (Strings{"once 0 0.21", "once 0 0.21"}));

  // The chime counts every counted play, not only its own calls.
  log.played.clear();
  for (int i = 0; i < 10; ++i) o.playButtonClick();
  o.playOpenDialog();                             // not counted
  for (int i = 0; i < 5; ++i) o.countAndChime();  // the fifth brings the count to 15
  // Brings the count from 15 to 29, one short of the next chime, so the total must still be one.
  // The chime does not count itself either, as the next call reaches exactly 30.
  for (int i = 0; i < 14; ++i) o.countAndChime();
  int chimes = 0;
  for (const std::string& p : log.played) chimes += p == "once 22 0.50";
  EXPECT_EQ(chimes, 1);
  o.countAndChime();  // 30
  EXPECT_EQ(log.played.back(), "once 22 0.50");
}

TEST_F(GameSoundTest, RunningPlaysOnEveryEighthFrameOnly) {
  game::TabScope scope(one);
  // Frames 7 and 9 surround the one that plays, so a cue that is a frame early or late would show
  // up in the log. Silent calls leave the count alone as well.
  for (int f : {7, 8, 9}) {
    canvas().frameCount = f;
    sounds().playOnEighthFrame(0.4f);
    sounds().playFastOnEighthFrame();
  }
  EXPECT_EQ(log.played, (Strings{"once 4 0.40", "once 27 0.20"}));
  EXPECT_EQ(sounds().playedSounds, 2);
}

TEST_F(GameSoundTest, EachTabIsHeardOnlyWhileShown) {
  // Both tabs play in each round but only the shown one reaches the output: four calls, two
  // entries. Each tab still counts both of its own calls.
  for (const char* shown : {"Main", "Main2"}) {
    show(shown);
    for (game::Tab* tab : {&one, &two}) {
      game::TabScope scope(*tab);
      sounds().playPanelOpen();
    }
  }
  EXPECT_EQ(log.played, (Strings{"once 9 0.50", "once 9 0.50"}));
  // Silent or not, each tab counts its own plays.
  for (game::Tab* tab : {&one, &two}) {
    game::TabScope scope(*tab);
    EXPECT_EQ(sounds().playedSounds, 2);
  }
}

TEST_F(GameSoundTest, SettingsRowsOfEachTab) {
  // "[x]" marks a setting that is on and "[  ]" one that is off. The first tab on a computer has
  // five rows, ending with low graphics.
  const Strings firstTab = {"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh",
                            "[x]   Âm thanh", "[x]   Màn hình lớn", "[  ]   Cấu hình thấp"};
  {
    game::TabScope scope(one);
    lists().buildSettingsList();
    EXPECT_EQ(lists().settingsRows, firstTab);
    game::DrawContext::setZoom(2);
    // The rows are plain strings made at build time, so a change of zoom shows only after the list
    // is built again.
    lists().buildSettingsList();
    EXPECT_EQ(lists().settingsRows[3], "[x]   Màn hình nhỏ");
  }
  game::TabScope scope(two);
  lists().buildSettingsList();
  // The second tab has no low graphics row, and its screen size row starts unticked.
  EXPECT_EQ(lists().settingsRows,
            (Strings{"[  ]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh", "[x]   Âm thanh",
                     "[  ]   Màn hình lớn"}));
  game::DrawContext::setZoom(3);
  lists().buildSettingsList();
  EXPECT_EQ(lists().settingsRows[3], "[x]   Màn hình nhỏ");
}

TEST_F(GameSoundTest, ListsWaitForTheTexts) {
  // A tab of its own is needed here, because the fixture has already loaded the texts of the other
  // two.
  game::Tab fresh(1);
  game::TabScope scope(fresh);
  game::AppObject::Config config;
  config.showStartupScreen = false;
  uitest::wireGame();
  game::AppObject::create(std::move(config));
  ASSERT_FALSE(game::TextTable::instance().textsLoaded);
  // The marker rows show that building returns early and leaves the lists as they were, instead of
  // clearing them.
  lists().settingsRows = {"old"};
  lists().automationRows = {"old"};
  lists().buildSettingsList();
  lists().buildAutomationList();
  EXPECT_EQ(lists().settingsRows, Strings{"old"});
  EXPECT_EQ(lists().automationRows, Strings{"old"});
}

TEST_F(GameSoundTest, TogglesSwitchStoreAndRebuild) {
  game::TabScope scope(one);
  game::SettingsLists& o = lists();

  // "serverchat" holds 1 for hidden: missing means shown.
  EXPECT_EQ(RecordStore::loadByte("serverchat"), -1);
  EXPECT_TRUE(canvas().settings().serverChatOn);
  o.toggleServerNotices();
  EXPECT_FALSE(canvas().settings().serverChatOn);
  EXPECT_EQ(RecordStore::loadByte("serverchat"), 1);
  o.toggleServerNotices();
  EXPECT_EQ(RecordStore::loadByte("serverchat"), 0);

  // One aura is switched once and the other twice, so the stored 1 and 0 show that each has its
  // own record and that a second toggle switches back.
  o.toggleAuraSpecial();
  o.toggleAuraPower();
  o.toggleAuraPower();
  EXPECT_EQ(RecordStore::loadByte("isPaintAura"), 1);
  EXPECT_EQ(RecordStore::loadByte("isPaintAura2"), 0);
  EXPECT_EQ(o.settingsRows[0], "[x]   Hào quang đặc biệt");

  // Sound off stops the music and every effect at once, and says so in its row.
  sounds().playWeatherMusic();
  ASSERT_TRUE(game::SoundFunc::isMusicPlaying());
  // Zeroed so that the 42 stops counted below, one for each clip, come from this toggle alone.
  log.stops = 0;
  o.toggleSound();
  EXPECT_FALSE(canvas().settings().soundOn);
  EXPECT_FALSE(game::SoundFunc::isMusicPlaying());
  EXPECT_EQ(log.stops, 42);
  EXPECT_TRUE(game::SoundFunc::stopFlag());
  EXPECT_EQ(RecordStore::loadByte("isPlaySound"), 0);
  EXPECT_EQ(o.settingsRows[2], "[  ]   Âm thanh");
  // Sound on loads the clips (forgotten here with a fresh output).
  game::SoundFunc::setOutput(std::make_unique<sounds::RecordingOutput>(log));
  log.loads.clear();
  o.toggleSound();
  EXPECT_EQ(log.loads.size(), 42u);
  EXPECT_EQ(RecordStore::loadByte("isPlaySound"), 1);
  EXPECT_EQ(o.settingsRows[2], "[x]   Âm thanh");

  // Low graphics is stored for the next start; the flag itself stays, so twice stores the same.
  o.toggleLowGraphics();
  o.toggleLowGraphics();
  EXPECT_FALSE(canvas().settings().lowGraphics);
  EXPECT_EQ(RecordStore::loadByte("lowGraphic"), 1);
  EXPECT_EQ(dialog(), "Xin khởi động lại game để cập nhật dữ liệu #8885");

  // On a computer the last row flips it in memory too; the last-row toggle is for phones only.
  o.onSettingsRow(4);
  EXPECT_TRUE(canvas().settings().lowGraphics);
  EXPECT_EQ(o.settingsRows[4], "[x]   Cấu hình thấp");
  // On a computer this must change nothing: the flag stays off and -1 shows that no record was
  // written.
  o.toggleLastRow();
  EXPECT_FALSE(game::GameScreen::state().analogEnabled);
  EXPECT_EQ(RecordStore::loadByte("analog"), -1);
}

TEST_F(GameSoundTest, PhoneLastRowIsTheKeyboardWhenTouchedElseTheNotices) {
  game::TabScope scope(one);
  // Being a phone changes the rows: low graphics moves up to row 3, and row 4 is left to what the
  // device can use.
  game::DeviceInfo::state().isIPhone = true;
  game::SettingsLists& o = lists();
  o.onSettingsRow(4);
  EXPECT_TRUE(game::GameScreen::state().analogEnabled);
  EXPECT_EQ(RecordStore::loadByte("analog"), 1);
  EXPECT_EQ(o.settingsRows[3], "[  ]   Cấu hình thấp");
  EXPECT_EQ(o.settingsRows[4], "[x]   Bàn phím ảo");
  o.onSettingsRow(4);
  EXPECT_EQ(RecordStore::loadByte("analog"), 0);

  // Without touch a virtual keyboard has no use, so row 4 switches the server notices instead.
  // They start shown, so the first tap hides them: the record becomes 1 while the row loses its
  // tick.
  canvas().viewport().isTouch = false;
  o.onSettingsRow(4);
  EXPECT_EQ(RecordStore::loadByte("serverchat"), 1);
  EXPECT_EQ(o.settingsRows[4], "[  ]   Thông báo từ máy chủ");
  // Row 3 on a phone only stores low graphics for the next start.
  o.onSettingsRow(3);
  EXPECT_EQ(RecordStore::loadByte("lowGraphic"), 1);
  EXPECT_FALSE(canvas().settings().lowGraphics);
}

TEST_F(GameSoundTest, GameMenuRows) {
  game::TabScope scope(one);
  // The canvas hands out a general screen pointer, and the cast gives access to guestMode; a null
  // result stops the test before it is used.
  auto* login = dynamic_cast<game::LoginScreen*>(canvas().ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  game::Char& player = game::Char::player();
  struct Case {
    bool disciple, companion, guest;
    int task;
    std::size_t rows;
    const char* fifth;
  };
  // Ten rows are fixed. A disciple, a companion and the register row for a guest past task 1 add
  // one each, so a guest with a disciple has 11 rows at task 1 and 12 at task 2. Task -1 stands
  // for a player without any task record.
  const Case cases[] = {
      {false, false, false, 0, 10, "Đổi cờ"},   {true, false, false, 0, 11, "Đệ tử"},
      {false, true, false, 0, 11, "Người iuu"}, {true, true, false, 2, 12, "Đệ tử"},
      {true, false, true, 1, 11, "Đệ tử"},      {true, false, true, 2, 12, "Đệ tử"},
      {false, false, true, -1, 10, "Đổi cờ"},
  };
  for (const Case& c : cases) {
    player.hasDisciple = c.disciple;
    player.hasSecondDisciple = c.companion;
    login->guestMode = c.guest;
    player.task = c.task < 0
                      ? nullptr
                      : std::make_shared<game::TaskRecord>(
                            static_cast<int16_t>(c.task), 0, "", "",
                            std::vector<std::optional<std::string>>{}, std::vector<int16_t>{},
                            int16_t{0}, std::vector<std::optional<std::string>>{}, 200);
    lists().buildGameMenuList();
    const Strings& rows = lists().gameMenuRows;
    ASSERT_EQ(rows.size(), c.rows) << c.disciple << c.companion << c.guest << c.task;
    // The optional rows go in at index 4, the disciple before the companion; with neither, "Đổi
    // cờ" moves up into that place.
    EXPECT_EQ(rows[4], c.fifth);
    if (c.disciple && c.companion) {
      EXPECT_EQ(rows[5], "Người iuu");
    }
    EXPECT_EQ(rows[0], "Thông báo");
    // Compares two truth values, so the register row must be last when it is due and must be
    // absent from the end otherwise.
    EXPECT_EQ(rows.back() == "Đăng kí để bảo vệ tài khoản", c.guest && c.task > 1);
  }
}

TEST_F(GameSoundTest, AutomationRowsShowTheHubSwitches) {
  game::TabScope scope(one);
  using Switch = game::AutomationHooks::Switch;
  // A reference to the switches the hooks report, so setting them here is enough for the next
  // build to show them. On and off alternate, so that a row reading the wrong switch is more
  // likely to be noticed.
  auto& m = uitest::recordingHooks().switches;
  m[Switch::kHighFrameRate] = true;
  m[Switch::kZoneUpdate] = false;
  m[Switch::kRevive] = true;
  m[Switch::kMapTravelButtons] = false;
  lists().buildAutomationList();
  const Strings& rows = lists().automationRows;
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "[x]   FPS Cao");
  EXPECT_EQ(rows[1], "[  ]   Cập Nhật Khu");
  EXPECT_EQ(rows[6], "[x]   Tự Động Hồi Sinh");
  EXPECT_EQ(rows[9], "[  ]   Phím XMAP");
}

TEST_F(GameSoundTest, ReturnToLoginHidesThePanelAndShowsTheLoginScreen) {
  game::TabScope scope(one);
  // The test keeps its own share of the panel, so it can still read the flag whatever the canvas
  // does with its pointer.
  auto panel = std::make_shared<uitest::CountingPanel>();
  panel->shows = true;
  canvas().panel = panel;
  lists().returnToLogin();
  EXPECT_FALSE(panel->shows);
  // Nothing here has asked for a login screen, so returnToLogin() has to create it when it is
  // missing and then make it the current one.
  ASSERT_NE(canvas().loginScreen, nullptr);
  EXPECT_EQ(canvas().currentScreen, canvas().loginScreen.get());
}

}  // namespace
