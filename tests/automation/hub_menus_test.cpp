/*
 * Drives the automation hub as a player would, by command numbers, menu entries, keys and taps,
 * and checks the captions, flags, messages and requests that result. A recording menu stands in
 * the canvas: open() runs a command and reads the entries it put there, and choose() performs one
 * of them through its listener. The state behind this is reached through static accessors and
 * belongs to the current tab or the process, so tests set what they depend on first. The account
 * tests add the login screen with two remembered accounts, and walk its window by button, key and
 * pointer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviours/auto_attack.h"
#include "automation/behaviours/auto_item.h"
#include "automation/behaviours/beans.h"
#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/focus_boss.h"
#include "automation/behaviours/music.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/debug_access_code.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel.h"
#include "core/account_list.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/key_map.h"
#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/automation/notice_reading.h"
#include "tests/fixtures/counting_root.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::ModController;
using game::TrainingSettings;
using Entries = std::vector<std::pair<std::string, int>>;

class HubMenusTest : public uitest::PregameTest, public hubtest::NoticeReading {
 protected:
  // The base set-up comes first, since the recording menu is placed in the canvas it prepares.
  void SetUp() override {
    PregameTest::SetUp();
    useRecordingMenu();
  }

  // Tests that build another app call this again afterwards, so that `menu` and the canvas in use
  // hold the same object. Otherwise the entries would be read from a menu that nothing opens any
  // more.
  void useRecordingMenu() {
    menu = std::make_shared<uitest::CountingMenu>();
    game::Canvas::instance().menu = menu;
  }

  // The open menu's captions and commands; every entry must be the hub's.
  Entries shown() const {
    Entries entries;
    for (const auto& c : menu->commands) {
      EXPECT_EQ(c->listener, &ModController::instance()) << c->caption;
      entries.emplace_back(c->caption, c->actionId);
    }
    return entries;
  }
  // The old entries are cleared first, so an empty result means that this command opened no menu,
  // as the tab two test expects of 63.
  Entries open(int command) {
    menu->commands.clear();
    ModController::instance().perform(command, {});
    return shown();
  }
  // The assertion leaves this helper but not the calling test, so after a bad index the test runs
  // on with nothing chosen.
  void choose(std::size_t index) {
    ASSERT_LT(index, menu->commands.size());
    const auto& c = *menu->commands[index];
    c.listener->perform(c.actionId, c.param);
  }

  // Adds one monster to the current map and, if needed, its template. The table grows to reach the
  // id, and the name counts only for the first monster of a template: three calls with 7 share one
  // template and give three monsters.
  std::shared_ptr<game::Monster> addMonster(int templateId, std::string name) {
    auto& table = game::GameData::state().monsterTemplates;
    if (static_cast<int>(table.size()) <= templateId) table.resize(templateId + 1);
    if (!table[templateId]) {
      auto t = std::make_shared<game::MonsterTemplate>();
      // The template's id is an int8_t, so test ids must stay within 127.
      t->id = static_cast<int8_t>(templateId);
      t->name = std::move(name);
      table[templateId] = t;
    }
    auto m = std::make_shared<game::Monster>();
    // The id is the monster's place in the list, which stays unique as long as monsters are added
    // at the end and removed only all together.
    m->id = static_cast<int32_t>(game::World::instance().monsters.size());
    m->templateId = templateId;
    m->status = game::Monster::kStanding;
    game::World::instance().monsters.push_back(m);
    return m;
  }

  std::shared_ptr<uitest::CountingMenu> menu;
};

// Each entry pairs a caption with the command it performs. The tables are compared whole, so
// order, line breaks inside captions and numbers all count.
const Entries kCategory = {{"Bản đồ", 883}, {"Luyện tập", 45}, {"Nhặt đồ", 89},
                           {"Đậu thần", 3}, {"BOSS", 32},      {"Khác", 53}};
// Captions carry the current state, [Bật] for on and [Tắt] for off, so these tables also pin the
// defaults, such as the 20% limits.
const Entries kBeans = {{"Tự động ăn đậu [Tắt]", 4},
                        {"Ăn đậu dưới 20% HP", 5},
                        {"Ăn đậu dưới 20% MP", 6},
                        {"Buff đậu cho đệ [Tắt]", 7}};
const Entries kBosses = {
    {"Thông báo BOSS [Bật]", 46}, {"Đường kẻ tới BOSS [Tắt]", 47}, {"Focus BOSS [Tắt]", 52}};
const Entries kPickUp = {
    {"Tự động nhặt [Bật]", 90}, {"Nhặt tất cả [Bật]", 91}, {"Nhặt xa\n[Tắt]", 92}};
// The fixed end of the training menu. What stands before it varies: one entry for each monster
// template that can still be chosen, the massacre switch, and on tab two the switch for players.
const Entries kTrainingTail = {{"Tự đánh [Tắt]", 42},       {"Né siêu quái [Tắt]", 43},
                               {"Vượt địa hình [Bật]", 76}, {"Dịch chuyển\n[Bật]", 80},
                               {"Goback Tọa Độ [Tắt]", 38}, {"Xoá danh sách tàn sát", 51}};
const Entries kOtherTail = {
    {"Tốc độ\nGame", 54},  {"Tự động\nChat [Tắt]", 55}, {"Tự động\nChat Thế\nGiới [Tắt]", 56},
    {"Load ô\nskill", 57}, {"Lưu\ncài đặt", 58},        {"Xoá\ncài đặt", 59}};

// The head is taken by value, so the shared tables stay unchanged when one of them is extended.
Entries join(Entries head, const Entries& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// A key the hub does not know is reported as unhandled and opens nothing, which leaves it to
// others.
TEST_F(HubMenusTest, TheXKeyOpensTheCategoryMenuAndEachCategoryItsEntriesOnTabOne) {
  EXPECT_FALSE(ModController::handleShortcutKey('q'));
  EXPECT_FALSE(menu->shows);
  EXPECT_TRUE(ModController::handleShortcutKey('x'));
  EXPECT_EQ(shown(), kCategory);

  const std::pair<int, Entries> cases[] = {
      {3, kBeans},
      {32, kBosses},
      {45, join({{"Tàn sát [Tắt]", 44}}, kTrainingTail)},
      {53, join(join({{"Tạo\nTab 2", 60}}, kOtherTail), {{"Bật nhạc", 62}})},
      {89, kPickUp},
      {63, kCategory},
  };
  // The command number is added to the failure text, since all cases fail on this same line.
  for (const auto& [command, entries] : cases) EXPECT_EQ(open(command), entries) << command;

  // A category entry opens its menu.
  ModController::showCategoryMenu();
  // Index 3 is the fourth category, "Đậu thần", whose command also happens to be 3.
  choose(3);
  EXPECT_EQ(shown(), kBeans);
}

// The logo at the top centre is the automation's button while the second tab is allowed: the
// screens see it at its drawn size and open the category menu through it.
TEST_F(HubMenusTest, TheLogoIsTheTopButtonThatOpensTheCategoryMenu) {
  game::AutomationHooks& hooks = game::AutomationHooks::get();
  ModController::State& hub = ModController::state();
  // Two conditions decide whether the button shows, a loaded first logo frame and the permission
  // for tab two. Each is taken away in turn while the other holds.
  hub.logoFrames[0].reset();
  EXPECT_FALSE(hooks.topButton().shown);
  hub.logoFrames[0] = game::Image::createOfSize(160, 40);
  const int z = game::DrawContext::zoom();
  const game::AutomationHooks::TopButton button = hooks.topButton();
  EXPECT_TRUE(button.shown);
  // The drawn size is a quarter of the image times the zoom. At zoom 2 the 160 by 40 logo measures
  // 80 by 20. Multiplying before dividing keeps the fraction from being lost early.
  EXPECT_EQ(button.width, 160 * z / 4);
  EXPECT_EQ(button.height, 40 * z / 4);
  hub.tabTwoAllowed = false;
  EXPECT_FALSE(hooks.topButton().shown);
  hub.tabTwoAllowed = true;

  hooks.openAutomationMenu();
  EXPECT_EQ(shown(), kCategory);
}

TEST_F(HubMenusTest, TabTwoHasThePlayerMassacreAndTheSwitchBackButNoTabCloseMusicOrMenuWord) {
  game::Tab second{2};
  // The scope must come before the root, the app and the menu, so that all of these are set up
  // with tab two as the current tab.
  game::TabScope scope{second};
  fixtures::CountingRoot secondRoot{second, exits};
  makePlainApp();
  useRecordingMenu();

  EXPECT_EQ(open(45), join({{"Tàn sát [Tắt]", 44}, {"Tàn sát\nngười [Tắt]", 48}}, kTrainingTail));
  EXPECT_EQ(open(53), join({{"Chuyển Tab", 60}}, kOtherTail));
  EXPECT_TRUE(open(63).empty());

  // The two massacres exclude each other. Monsters are switched on by hand here, and turning on
  // players through 48 must switch them off; the second half checks the other direction.
  ModController::state().slaughterMonsters = true;
  ModController::instance().perform(48, {});
  EXPECT_FALSE(ModController::state().slaughterMonsters);
  EXPECT_TRUE(TrainingSettings::state().slaughterCharacters);
  EXPECT_EQ(lastMessage(), "Tàn sát người [Bật]");
  // Massacre of monsters in turn clears massacre of players.
  ModController::instance().perform(44, {});
  EXPECT_FALSE(TrainingSettings::state().slaughterCharacters);
  EXPECT_TRUE(ModController::state().slaughterMonsters);
}

// Three monsters of template 7 yield a single entry, template 9 is left out because it is already
// on the list, and 12 follows in map order. The massacre switch, 44, comes right after the
// choices.
TEST_F(HubMenusTest, TheTrainingMenuListsEachAttackableTemplateOnceAndNoneAlreadyChosen) {
  for (int i = 0; i < 3; ++i) addMonster(7, "Sên Đá");
  addMonster(9, "Cú Lửa");
  addMonster(12, "Bọ Gai");
  ModController::state().slaughterList = {9};

  const Entries entries = open(45);
  // Stops the test before the indexed reads below could run past the end of a short menu.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[0], (std::pair<std::string, int>{"Tàn sát Sên Đá", 49}));
  EXPECT_EQ(entries[1], (std::pair<std::string, int>{"Tàn sát Bọ Gai", 49}));
  EXPECT_EQ(entries[2].second, 44);
}

TEST_F(HubMenusTest, ChoosingAMonsterTwiceAddsItOnceAndLeavesMassacreOn) {
  addMonster(7, "Sên Đá");
  open(45);
  // Choosing a monster does two things, as the two messages show: its template joins the list and
  // massacre is turned on.
  choose(0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Tàn sát Sên Đá", "Tàn sát [Bật]"}));
  open(45);  // the template is listed no more, so choose from the old entry
  // The command takes the monster as a weak pointer. A second choice must neither add 7 again nor
  // flip massacre back off, so choosing is not a toggle.
  ModController::instance().perform(
      49, std::weak_ptr<game::Monster>(game::World::instance().monsters[0]));
  EXPECT_EQ(ModController::state().slaughterList, std::vector<int>{7});
  EXPECT_TRUE(ModController::state().slaughterMonsters);

  ModController::instance().perform(51, {});
  EXPECT_TRUE(ModController::state().slaughterList.empty());
  EXPECT_EQ(lastMessage(), "Đã xoá danh sách quái tàn sát!");

  // A monster that left the map is no choice.
  auto gone = std::weak_ptr<game::Monster>(addMonster(8, "Ốc Sắt"));
  // The world's list holds the last owning pointer, so clearing it makes `gone` expire and the
  // command finds no monster to take a template from.
  game::World::instance().monsters.clear();
  ModController::instance().perform(49, gone);
  EXPECT_TRUE(ModController::state().slaughterList.empty());
}

// The message wording differs from the menu caption in places, for example "Kẻ đường tới BOSS"
// against the entry "Đường kẻ tới BOSS", so the prefixes are listed here on their own.
TEST_F(HubMenusTest, EachSwitchFlipsItsFlagAndSaysItsNewState) {
  ModController::State& s = ModController::state();
  TrainingSettings::State& t = TrainingSettings::state();
  const struct {
    int command;
    bool* flag;
    const char* prefix;
  } cases[] = {
      {4, &game::beans::state().autoBeans, "Tự động ăn đậu "},
      {7, &game::beans::state().beanForDisciple, "Buff đậu cho đệ "},
      {42, &game::autoattack::state().autoAttack, "Tự đánh "},
      {43, &t.avoidSuperMonsters, "Né siêu quái "},
      {46, &s.bossNotices, "Thông báo BOSS "},
      {47, &game::focusboss::state().drawBossLines, "Kẻ đường tới BOSS "},
      {52, &game::focusboss::state().focusBoss, "Focus BOSS "},
      {55, &game::chatwords::state().autoChat, "Tự động chat "},
      {56, &game::chatwords::state().autoWorldChat, "Tự động chat thế giới "},
      {76, &t.crossTerrain, "Vượt địa hình "},
      {80, &t.teleportToTarget, "Dịch chuyển đến quái\n"},
      {90, &t.autoPick, "Tự động nhặt "},
      {91, &t.pickAll, "Nhặt tất cả "},
      {92, &t.pickFar, "Nhặt xa "},
  };
  for (const auto& c : cases) {
    // The starting value is read and not assumed, because some switches start on and others off.
    // For one that starts on, the first press must announce [Tắt].
    const bool before = *c.flag;
    ModController::instance().perform(c.command, {});
    EXPECT_EQ(*c.flag, !before) << c.command;
    EXPECT_EQ(lastMessage(), std::string(c.prefix) + (before ? "[Tắt]" : "[Bật]")) << c.command;
    // The second press puts the flag back, so that no case changes the ground for the next one.
    ModController::instance().perform(c.command, {});
    EXPECT_EQ(*c.flag, before) << c.command;
  }
  // Boss notices are stored on at start, so the first switch turns them off.
  EXPECT_TRUE(s.bossNotices);
}

TEST_F(HubMenusTest, TheReturnSpotIsTheCurrentPlaceWhileOnAndNoneWhenOff) {
  game::TileMap::State& map = game::TileMap::state();
  map.mapId = 14;
  map.zoneId = 3;
  map.mapName = "Đồi Gió";
  game::Char::player().x = 420;
  game::Char::player().y = 288;

  // Turning the switch on records map, zone and position from the tile map and the player at that
  // moment, here 14, 3, 420 and 288.
  ModController::instance().perform(38, {});
  const TrainingSettings::State& t = TrainingSettings::state();
  EXPECT_TRUE(t.returnToSpot);
  EXPECT_EQ((std::vector<int>{t.returnMap, t.returnZone, t.returnX, t.returnY}),
            (std::vector<int>{14, 3, 420, 288}));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Map Goback: Đồi Gió | Khu: 3", "Tọa độ X: 420 | Y: 288",
                                      "Goback tọa độ [Bật]"}));
  ModController::instance().perform(38, {});
  // `t` is a reference to the live state, so it shows the change. -1 in map and zone means that no
  // spot is set.
  EXPECT_EQ(t.returnMap, -1);
  EXPECT_EQ(t.returnZone, -1);
  EXPECT_EQ(lastMessage(), "Goback tọa độ [Tắt]");
}

TEST_F(HubMenusTest, NumberInputsOpenTheChatBoxWithTheirTitleAndHint) {
  game::GameScreen::instance();
  const struct {
    int command;
    const char* title;
    const char* hint;
  } cases[] = {{5, "% HP", "VD: 20"}, {6, "% MP", "VD: 20"}, {54, "Nhập tốc độ game", "1 đến 3"}};
  for (const auto& c : cases) {
    // Hidden before each command, so that an open box is proof of this command and not of the one
    // before.
    game::ChatBox::instance().hide();
    ModController::instance().perform(c.command, {});
    const game::ChatBox& box = game::ChatBox::instance();
    EXPECT_TRUE(box.isShown) << c.command;
    EXPECT_EQ(box.prompt, c.title);
    EXPECT_EQ(box.textField.hint, c.hint);
    EXPECT_EQ(box.textField.maxLength, ModController::kNumberInputLength);
    // The typed number goes to the game screen's text input, not to the hub directly.
    EXPECT_EQ(box.listener, &game::GameScreen::state().textInput);
  }
}

TEST_F(HubMenusTest, StatRaiseTakesIndexAndOwnerAroundTheDashThenAsksForTheTarget) {
  game::GameScreen::instance();
  // The text before the dash is the stat's index and the text after it the owner, so "2-18" gives
  // 2 and 18. The chat box then asks for the target.
  ModController::instance().perform(100, std::string("2-18"));
  EXPECT_EQ(game::raisestat::state().raiseStatIndex, 2);
  EXPECT_EQ(game::raisestat::state().raiseStatOwner, 18);
  EXPECT_TRUE(game::ChatBox::instance().isShown);
  EXPECT_EQ(game::ChatBox::instance().prompt, "Tăng đến mức");
  EXPECT_EQ(game::ChatBox::instance().textField.hint, "VD: 220000");

  // A part that is no number and a part that is missing both read as 0, so a malformed text
  // replaces the earlier 2 and 18.
  ModController::instance().perform(100, std::string("x-"));
  EXPECT_EQ(game::raisestat::state().raiseStatIndex, 0);
  EXPECT_EQ(game::raisestat::state().raiseStatOwner, 0);
}

TEST_F(HubMenusTest, BossTravelNeedsANumberAndUnknownCommandsDoNothing) {
  ModController::instance().perform(1, std::string("105"));
  EXPECT_EQ(lastMessage(), "Di chuyển đến boss ở MAP 105");
  // The middle character is the letter O, so the text looks like 105 but must be refused as a
  // whole, not read as a 1.
  ModController::instance().perform(1, std::string("1O5"));
  EXPECT_EQ(lastMessage(), "Địa điểm không hợp lệ!");
  ModController::instance().perform(2, {});
  EXPECT_EQ(lastMessage(), "Đã huỷ di chuyển đến Boss");

  clearMessages();
  // Without a text, 1 names no map to travel to.
  ModController::instance().perform(1, {});
  // These numbers border on ones in use, such as 50 between 49 and 51, or 884 after 883, which
  // would reveal a range check that is off by one.
  for (int unknown : {0, 9, 50, 64, 502, 884}) ModController::instance().perform(unknown, {});
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(menu->shows);
}

// The game screen closes its menus with 2 and its dialogs with 1, the numbers of the boss
// travel's entries: a close key (here the skill page's "Đóng", which has no listener of its own)
// closes the menu and announces nothing, while the travel offer's own "Huỷ" still cancels.
TEST_F(HubMenusTest, TheGameScreensCloseKeysAreNotTheBossTravelsEntries) {
  game::GameScreen::instance();
  ModController::offerBossTravel(105);
  ASSERT_TRUE(menu->shows);
  ASSERT_EQ(menu->commands.size(), 2u);
  // A pointer of our own keeps the cancel entry alive after the menu is closed below.
  const game::UiCommandPtr cancel = menu->commands[1];

  game::UiCommand close("Đóng", game::GameScreen::kHideMenu);
  close.performAction();
  EXPECT_FALSE(menu->shows);
  // The same number with a map as its text would start a journey to 105 if it reached the hub, so
  // silence and `travelling` still being false show that it was stopped at the game screen.
  game::GameScreen::perform(game::GameScreen::kCloseDialog, std::string("105"));
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(game::MapTravel::state().travelling);

  cancel->performAction();
  EXPECT_EQ(lastMessage(), "Đã huỷ di chuyển đến Boss");

  // The hub still sees the game screen's other commands.
  const bool autoAttack = game::autoattack::state().autoAttack;
  game::GameScreen::perform(ModController::kAutoAttack, {});
  EXPECT_NE(game::autoattack::state().autoAttack, autoAttack);
}

TEST_F(HubMenusTest, ClearingSettingsRemovesTheRecordAndRestoresTheDefaults) {
  // A record with other values than the defaults, and flags and a percentage changed by hand, give
  // the clearing something to undo in both the store and the running state.
  game::RecordStore::saveString("ModSettings", "0;0;0;0;35;40;0;0;1;1");
  ModController::State& s = ModController::state();
  s.highFrameRate = s.showShortcutButtons = s.bossNotices = false;
  s.beanHpPercent = 35;
  ModController::instance().perform(59, {});
  EXPECT_FALSE(game::RecordStore::loadString("ModSettings").has_value());
  EXPECT_TRUE(s.highFrameRate && s.showShortcutButtons && s.bossNotices);
  EXPECT_EQ(s.beanHpPercent, 20);
  EXPECT_TRUE(ModController::wideValues());
  EXPECT_FALSE(ModController::debugMode());
  EXPECT_EQ(lastMessage(), "Đã xoá toàn bộ cài đặt");

  ModController::instance().perform(58, {});
  EXPECT_EQ(lastMessage(), "Đã lưu toàn bộ cài đặt");
}

// The caption names what a press will do, not the present state: "Bật nhạc" while the music is
// off, "Tắt nhạc" once it plays.
TEST_F(HubMenusTest, TheMusicEntryFlipsItsCaption) {
  EXPECT_EQ(open(53).back().first, "Bật nhạc");
  ModController::instance().perform(62, {});
  EXPECT_TRUE(game::music::state().musicOn);
  EXPECT_EQ(open(53).back().first, "Tắt nhạc");
}

TEST_F(HubMenusTest, TheAutoItemListTakesTemplatesAndDropsOnlyOnesItHolds) {
  game::Item item;
  item.itemTemplate =
      std::make_shared<game::ItemTemplate>(381, 29, 3, "Bùa Sương", "", 1, 0, 2210, -1, true);
  // The command accepts the item itself as well as a shared pointer to it. Adding does not look
  // for duplicates, so the two calls leave two equal entries.
  ModController::instance().perform(500, item);
  ModController::instance().perform(500, std::make_shared<game::Item>(item));
  EXPECT_EQ(game::autoitem::state().autoItems,
            (std::vector<game::ItemAuto>(2, game::ItemAuto{2210, 381})));
  EXPECT_EQ(lastMessage(), "Đã thêm Bùa Sương vào Auto Item");
  ModController::instance().perform(501, item);
  ModController::instance().perform(501, item);
  // One removal more than there were additions, so the last one meets a list without the item and
  // must leave it empty.
  ModController::instance().perform(501, item);
  EXPECT_TRUE(game::autoitem::state().autoItems.empty());
  EXPECT_EQ(lastMessage(), "Đã xóa Bùa Sương khỏi Auto Item");
}

// Skills are laid out in list order, the first in slot 0 and the second in slot 1, and the old
// layout is dropped.
TEST_F(HubMenusTest, LoadingSkillSlotsPutsEverySkillInItsSlotAndSendsTheLayout) {
  auto& skills = game::Char::player().skills;
  for (int16_t id : {3, 5}) {
    auto skill = std::make_shared<game::Skill>();
    skill->skillId = id;
    skills.push_back(skill);
  }
  // The key slots on the desktop, else the on-screen ones wherever the canvas is touched.
  const bool touch = game::canvasView::touchScreen();
  for (const bool pc : {true, false}) {
    game::DeviceInfo::state().isPC = pc;
    // With a touch canvas the second round checks the on-screen slots; without one both rounds
    // check the key slots.
    auto& slots = pc || !touch ? game::GameScreen::state().keySkillSlots
                               : game::GameScreen::state().screenSkillSlots;
    slots = {};
    slots[4] = skills[0];  // moved, not copied
    // Empties the record of sent messages, so that the count below belongs to this command alone.
    sent.take();
    ModController::instance().perform(57, {});
    // The slots hold weak pointers, so each is locked before comparing; an empty slot gives null.
    EXPECT_EQ(slots[0].lock(), skills[0]) << pc;
    EXPECT_EQ(slots[1].lock(), skills[1]) << pc;
    EXPECT_FALSE(slots[4].lock()) << pc;
    EXPECT_EQ(sent.take().size(), 2u);  // once per skill
    EXPECT_EQ(lastMessage(), "Đã load ô skill");
  }
  game::DeviceInfo::state().isPC = false;
}

// The server list's debug entry: the user name carries the address; the code is the one
// stored as the password, and only a configured code replaces the list.
TEST_F(HubMenusTest, TheDebugServerEntryNeedsTheConfiguredCode) {
  game::RecordStore::saveString("pass", "qwer");
  const auto tryEntry = [&] {
    // Record and dialog are cleared before each try, so what is read afterwards was written by
    // this try. The restart text appears whether or not the code matched, so the stored list alone
    // tells the outcome.
    game::RecordStore::deleteRecord(game::ServerListState::kListRecord);
    canvas->closeDialog();
    ModController::instance().perform(8, std::string("10.1.2.3,14000|"));
    EXPECT_EQ(shownText(), game::Canvas::kRestartText);
    return game::ServerListState::readStoredText();
  };
  game::DebugAccessCode::set(std::nullopt);
  EXPECT_FALSE(tryEntry().has_value());
  // Differs from the stored password in the last letter only, so a comparison of the beginning
  // would not be enough.
  game::DebugAccessCode::set("qwex");
  EXPECT_FALSE(tryEntry().has_value());
  game::DebugAccessCode::set("qwer");
  // The entry is rewritten into the list's own form: the label IP goes in front, the comma before
  // the port becomes a colon, and the closing bar gives way to the trailing numbers.
  EXPECT_EQ(tryEntry(), "IP:10.1.2.3:14000:0,0,0");
  game::RecordStore::saveString("pass", "");
  EXPECT_FALSE(tryEntry().has_value());
  // The code is static state and outlives the test, so it is taken back here.
  game::DebugAccessCode::set(std::nullopt);
}

// The account manager on the real login screen.
class AccountManagerTest : public HubMenusTest {
 protected:
  void SetUp() override {
    HubMenusTest::SetUp();
    // Starts from an empty list, since the list is shared by the process. The account remembered
    // last is listed first, so the second one added below becomes the top row.
    game::AccountList::instance().forget();
    game::AccountList::instance().rememberAccount("moc.lan", "SuongMai7");
    game::AccountList::instance().rememberAccount("bang.tam", "DaTrang22");
    // Accounts are in place before the app and its login screen are built. The connections and the
    // recording menu come after, because they must serve this new app.
    makeApp(false, false, true);
    game::Requests::instance().useConnections({&sent, &sent});
    useRecordingMenu();
    canvas->currentScreen = canvas->ensureLoginScreen();
    screen_ = dynamic_cast<game::LoginScreen*>(canvas->currentScreen);
    ASSERT_NE(screen_, nullptr);
  }
  void TearDown() override {
    game::AccountList::instance().forget();
    HubMenusTest::TearDown();
  }
  // Turns each row into one text with both captions and commands, where 102 logs in and 103
  // deletes, so a whole window compares at once.
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const auto& [login, remove] : ModController::accountButtonPairs()) {
      out.push_back(login->caption + " " + std::to_string(login->actionId) + " / " +
                    remove->caption + " " + std::to_string(remove->actionId));
    }
    return out;
  }
  // A key as the player gives it: pressed, one frame of the canvas, let go.
  void key(engine::Key k) {
    const int code = game::KeyMap::map(k);
    canvas->keyPressedIn(code);
    // The frame between press and release lets the canvas handle the key while it is still down.
    canvas->update();
    canvas->keyReleasedIn(code);
  }
  // The one button of the account window drawn as focused.
  std::string focused() const {
    std::vector<std::string> marked;
    for (const auto& [login, remove] : ModController::accountButtonPairs()) {
      if (login->isMarked) marked.push_back(login->caption);
      if (remove->isMarked) marked.push_back("Xoá " + login->caption);
    }
    if (screen_->accountListClose->isMarked) marked.push_back("Đóng");
    // Exactly one button may be focused. With none or several, the result is a count such as "2
    // marked", which fails the comparison and says why.
    return marked.size() == 1 ? marked.front() : std::to_string(marked.size()) + " marked";
  }
  bool accountRequestSent() {
    // take() empties the record, so each call covers only what was sent since the last one.
    for (const auto& s : sent.take())
      if (s.command == uitest::code(game::Request::ACCOUNT)) return true;
    return false;
  }
  game::LoginScreen* screen_ = nullptr;
};

TEST_F(AccountManagerTest, OpenLoginAndCloseFromTheLoginScreensButtons) {
  EXPECT_EQ(captions(),
            (std::vector<std::string>{"bang.tam 102 / Xoá 103", "moc.lan 102 / Xoá 103"}));
  screen_->accountListCommand->performAction();
  EXPECT_TRUE(ModController::state().accountManagerOpen);
  screen_->accountListClose->performAction();
  EXPECT_FALSE(ModController::state().accountManagerOpen);

  screen_->accountListCommand->performAction();
  // Drops what was sent earlier, so that the last message checked below comes from the login.
  sent.take();
  // Row 1 is the account added first, and the first button of a pair is its login. One press
  // closes the window, stores name and password, fills the form and sends the request.
  ModController::accountButtonPairs()[1].first->performAction();
  EXPECT_FALSE(ModController::state().accountManagerOpen);
  EXPECT_EQ(game::RecordStore::loadString("acc"), "moc.lan");
  EXPECT_EQ(game::RecordStore::loadString("pass"), "SuongMai7");
  // The store hands the password back in clear, so the raw file is read beside it: the bytes on
  // disk must not contain the password as typed.
  std::ifstream in(game::RecordStore::storeDirectory() / "pass", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).find("SuongMai7"),
            std::string::npos);
  EXPECT_EQ(screen_->accountField.text(), "moc.lan");
  EXPECT_EQ(screen_->passwordField.text(), "SuongMai7");
  const auto out = sent.take();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().command, uitest::code(game::Request::ACCOUNT));
  // An account request starts with a byte for its kind, and here it must be the login.
  EXPECT_EQ(out.back().payload.at(0), uitest::code(game::AccountRequest::LOGIN));
}

TEST_F(AccountManagerTest, TheKeysWalkTheAccountWindowsButtonsAndEscapeClosesIt) {
  using engine::Key;
  game::DeviceInfo::state().isPC = true;
  key(Key::F1);
  ASSERT_TRUE(ModController::state().accountManagerOpen);
  EXPECT_EQ(focused(), "bang.tam");
  const struct {
    Key key;
    const char* focus;
  } walk[] = {
      {Key::Down, "moc.lan"},       {Key::Right, "Xoá moc.lan"}, {Key::Down, "Đóng"},
      {Key::Right, "Đóng"},         {Key::Down, "Xoá bang.tam"}, {Key::Left, "bang.tam"},
      {Key::Up, "Đóng"},            {Key::Tab, "bang.tam"},      {Key::Tab, "Xoá bang.tam"},
      {Key::Tab, "moc.lan"},        {Key::Tab, "Xoá moc.lan"},   {Key::Tab, "Đóng"},
  };
  for (const auto& step : walk) {
    key(step.key);
    EXPECT_EQ(focused(), step.focus) << "after " << static_cast<int>(step.key);
  }
  // While the window is open the form offers no left or centre command, so Enter has nothing to
  // trigger behind the window.
  EXPECT_EQ(screen_->left, nullptr);
  EXPECT_EQ(screen_->centre, nullptr);
  // Enter on the window's close is no confirmation of the form behind it.
  key(Key::Return);
  EXPECT_FALSE(ModController::state().accountManagerOpen);
  EXPECT_EQ(canvas->currentScreen, screen_);
  EXPECT_FALSE(accountRequestSent());

  // The next opening starts on the first button again; Escape closes, and the form's field
  // takes the keys once more.
  key(Key::F1);
  EXPECT_EQ(focused(), "bang.tam");
  // The focus is moved first, so Escape has to close the window from a row other than the one it
  // opens on.
  key(Key::Down);
  key(Key::Escape);
  EXPECT_FALSE(ModController::state().accountManagerOpen);
  ASSERT_TRUE(screen_->accountField.focused);
  const std::string typed = screen_->accountField.text();
  key(Key::X);
  // The field may already hold text, so the check is for one more letter and not for a whole
  // value.
  EXPECT_EQ(screen_->accountField.text(), typed + "x");
}

TEST_F(AccountManagerTest, EnterDeletesOrLogsInWithTheAccountTheKeysStandOn) {
  using engine::Key;
  game::DeviceInfo::state().isPC = true;
  key(Key::F1);
  // Moves from the first row's login to its delete button, so the first Enter deletes and the
  // window stays open.
  key(Key::Right);
  key(Key::Return);
  EXPECT_EQ(captions(), (std::vector<std::string>{"moc.lan 102 / Xoá 103"}));
  EXPECT_TRUE(ModController::state().accountManagerOpen);
  // The keys stay on the row that took the deleted one's place.
  EXPECT_EQ(focused(), "Xoá moc.lan");
  // Back to the login button of the row that is left, and the second Enter logs in with it and
  // closes the window.
  key(Key::Left);
  sent.take();
  key(Key::Return);
  EXPECT_FALSE(ModController::state().accountManagerOpen);
  EXPECT_EQ(game::RecordStore::loadString("acc"), "moc.lan");
  EXPECT_EQ(screen_->accountField.text(), "moc.lan");
  EXPECT_TRUE(accountRequestSent());
}

// In touch layout OK stands on its own place below the fields, where the window lies over it:
// a tap there while the window is open reaches neither.
TEST_F(AccountManagerTest, ATapWhereTheFormsOkStandsIsNoConfirmationWhileTheWindowIsOpen) {
  canvas->viewport().isTouch = true;
  // The layout is worked out again after the switch to touch, so that the OK button's position
  // read below is the one it has on screen.
  screen_->relayout();
  screen_->accountListCommand->performAction();
  canvas->update();
  const game::UiCommand& ok = *screen_->okCommand;
  // Four units in from the corner lands inside the button. Press and release each get a frame, as
  // a real tap would.
  canvas->pointerPressedAt(ok.x + 4, ok.y + 4);
  canvas->update();
  canvas->pointerReleasedAt(ok.x + 4, ok.y + 4);
  canvas->update();
  EXPECT_EQ(canvas->currentScreen, screen_);
  EXPECT_TRUE(ModController::state().accountManagerOpen);
}

TEST_F(AccountManagerTest, DeletingRemovesTheAccountAndItsButtonsAndStoresTheList) {
  // Name and password must both match: with another password the account stays in the list and
  // keeps its buttons.
  ModController::instance().perform(103, game::Account{"moc.lan", "other"});
  EXPECT_EQ(captions().size(), 2u);
  EXPECT_EQ(game::AccountList::instance().accounts().size(), 2u);

  ModController::accountButtonPairs()[0].second->performAction();
  EXPECT_EQ(captions(), (std::vector<std::string>{"moc.lan 102 / Xoá 103"}));
  EXPECT_EQ(ModController::state().accounts,
            (std::vector<game::Account>{{"moc.lan", "SuongMai7"}}));
  // forget() empties the list in memory and leaves the store alone, so what loadAccounts() brings
  // back is what the deletion wrote.
  game::AccountList::instance().forget();
  game::AccountList::instance().loadAccounts();
  EXPECT_EQ(game::AccountList::instance().accounts(),
            (std::vector<game::Account>{{"moc.lan", "SuongMai7"}}));
}

}  // namespace
