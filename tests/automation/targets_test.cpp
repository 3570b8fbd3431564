/*
 * Checks the automation that works towards a chosen value or acts in the player's place: the
 * intrinsic reroll, the stat and bean limits, the chats, boss travel and the walk to a monster. A
 * test sets a goal in the shared state of the behaviour, then either calls the hub directly or
 * runs its update against a fake clock. Menus posing as the server's report the entries taken to a
 * recording listener, and requests() hands over what was sent. Reading the requests empties them,
 * so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/intrinsic_cycle.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/mod_controller.h"
#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/automation/targets_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace targetstest {
namespace {

using game::ModController;
using uitest::code;
using uitest::Payload;

// Stands for the server's menus: notes which of its entries was performed.
struct ChosenEntries : game::ActionListener {
  // Keeps the action id alone. serverMenu numbers its entries from a start value, so an id tells
  // both the menu and the entry: 12 is entry 2 of the menu that starts at 10.
  void perform(int action, const game::ActionParam&) override { chosen.push_back(action); }
  std::vector<int> chosen;
};

// One fixture serves three suites through the aliases below, which merely group the tests by name.
class TargetsTestBase : public TargetsTest {
 protected:
  // A menu of the server's with entries 0..count-1, open on the canvas.
  void serverMenu(int count, int first) {
    // The entries point to the fixture's own listener, so taking one is noted in server.chosen and
    // sends nothing.
    std::vector<game::UiCommandPtr> entries;
    for (int i = 0; i < count; ++i)
      entries.push_back(std::make_shared<game::UiCommand>("mục", &server, first + i));
    canvas->menu->show(std::move(entries), 0);
  }
  bool menuOpen() const { return canvas->menu->isShowing(); }
  // Besides counting, it checks that nothing but intrinsic requests with a single 0 byte went out
  // since the last reading. A stray request of another kind therefore fails the test that calls
  // it.
  int intrinsicRequests() {
    int n = 0;
    for (const auto& [command, payload] : requests()) {
      EXPECT_EQ(command, code(game::Request::INTRINSIC));
      EXPECT_EQ(payload, Payload().b(0).bytes);
      ++n;
    }
    return n;
  }
  // The option's text must be stored before setTarget runs, because setTarget reads the name and
  // the maximum out of it.
  void aimAt(const std::string& option, int percent) {
    game::intrinsic::state().intrinsicTargetName = option;
    game::intrinsic::setTarget(percent);
  }

  ChosenEntries server;
};

using IntrinsicTest = TargetsTestBase;
using PromptTest = TargetsTestBase;
using HubActionsTest = TargetsTestBase;

TEST_F(IntrinsicTest, TheWantedValueMustFitUnderTheOptionsMaximum) {
  const struct {
    const char* option;
    int percent;
    const char* message;  // empty: taken
    const char* name;
    int target;
  } cases[] = {
      {"Sức bền +5% đến 20%", 20, "", "Sức bền", 20},
      {"Giảm sát thương dưới 10% đến 30% ", 12, "", "Giảm sát thương", 12},
      {"Sức bền +5% đến 20%", 21, "Chỉ số đã chọn không đúng! (0)", "Sức bền +5% đến 20%", -1},
      {"Sức bền +5% đến 20%", 0, "Chỉ số đã chọn không đúng! (0)", "Sức bền +5% đến 20%", -1},
      {"Sức bền +5% đến 20%", -4, "Chỉ số đã chọn không đúng! (0)", "Sức bền +5% đến 20%", -1},
      {"Sức bền +5% tới 20%", 10, "Chỉ số đã chọn không đúng! (0)", "Sức bền +5% tới 20%", -1},
      {"Hồi sinh lực 5% đến 15%", 10, "Có lỗi xảy ra, vui lòng liên hệ ADMIN!", "", -1},
      {"", 10, "Chỉ số đã chọn không đúng! (1)", "", -1},
  };
  // A taken option is cut to the name before its mark, "+" or "dưới", and the maximum itself is
  // allowed: 20 passes and 21 does not. A refused number leaves the full text in place, whereas an
  // option without either mark has its text cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " / " + std::to_string(c.percent));
    // Set back for each case, so that a -1 afterwards means this case was refused and is not
    // blurred by the target of the one before.
    game::intrinsic::state().intrinsicTargetPercent = -1;
    clearMessages();
    aimAt(c.option, c.percent);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(game::intrinsic::state().intrinsicTargetName, c.name);
    EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, c.target);
  }
}

// The driver's 500 ms steps: the request, entry 2 of the server's menu, entry 0 of the next,
// until a result reaches the target; then the last entry is taken and the cycle ends.
TEST_F(IntrinsicTest, TheRerollCycleRunsOnTheDriverUntilTheTargetComesUp) {
  aimAt("Sức bền +5% đến 20%", 18);
  // Each frame updates first and then advances 100 ms, so the first one runs at time 0 and sends
  // the request at once. The next five run at 100 to 500 and do nothing; the sixth, at 600, is the
  // first beyond the 500 ms pause.
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      ModController::update();
      clock.advanceMillis(100);
    }
  };
  frames(1);
  EXPECT_EQ(intrinsicRequests(), 1);
  serverMenu(3, 10);
  frames(5);  // 500 ms: not yet
  EXPECT_EQ(server.chosen, std::vector<int>{});
  frames(1);
  EXPECT_EQ(server.chosen, std::vector<int>{12});
  EXPECT_FALSE(menuOpen());
  serverMenu(2, 20);
  frames(6);
  EXPECT_EQ(server.chosen, (std::vector<int>{12, 20}));
  EXPECT_EQ(intrinsicRequests(), 0);
  frames(6);
  EXPECT_EQ(intrinsicRequests(), 1);

  // Results below the target, of another intrinsic or unreadable keep the cycle going.
  serverMenu(4, 30);
  // 17 is under the target of 18, "Sức bật" has a high enough 19 but another name, and the last
  // text holds no number. None of them may touch the target or the open menu.
  for (const char* text : {"Sức bền +17%", "Sức bật +19%", "Sức bền +nhiều%"})
    game::intrinsic::checkResult(text);
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, 18);
  EXPECT_TRUE(menuOpen());

  // A result equal to the target is enough. The last of the four entries numbered from 30 is 33,
  // and it is taken before the menu closes.
  game::intrinsic::checkResult("Sức bền +18%");
  EXPECT_EQ(lastMessage(), "Mở nội tại Sức bền 18% thành công!");
  EXPECT_EQ(server.chosen.back(), 33);
  EXPECT_FALSE(menuOpen());
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, -1);
  EXPECT_TRUE(game::intrinsic::state().intrinsicTargetName.empty());
  // Twenty frames are 2000 ms, time enough for several steps, so the absence of requests shows
  // that the cycle has really ended.
  frames(20);
  EXPECT_EQ(intrinsicRequests(), 0);
}

TEST_F(IntrinsicTest, AResultWithNeitherMarkEndsTheRerollAndNoneIsReadWithoutOne) {
  aimAt("Giảm sát thương dưới 10% đến 30%", 25);
  serverMenu(3, 10);
  // The "dưới" form is read as well, and 26 passes a target of 25. With three entries from 10, the
  // last one is 12.
  game::intrinsic::checkResult("Giảm sát thương dưới 26%");
  EXPECT_EQ(server.chosen, std::vector<int>{12});
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, -1);

  // Not rerolling: the player's own look at the page keeps its menu.
  serverMenu(3, 10);
  game::intrinsic::checkResult("Chưa có nội tại");
  EXPECT_TRUE(menuOpen());

  aimAt("Sức bền +5% đến 20%", 10);
  game::intrinsic::checkResult("Chưa có nội tại");
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, -1);
  EXPECT_FALSE(menuOpen());
  // The reroll was given up without a choice: the menu is closed, but no new entry was added to
  // the earlier 12.
  EXPECT_EQ(server.chosen, std::vector<int>{12});
}

// Without a chosen stat even a good number is refused. With one, zero, a negative, a word and a
// number too large for 32 bits must all leave the target at 0.
TEST_F(PromptTest, StatAndBeanAnswersAreCheckedBeforeTheyCount) {
  game::raisestat::state().raiseStatIndex = -1;
  game::raisestat::setTarget("5000");
  EXPECT_EQ(lastMessage(), "Có lỗi xảy ra (100)");
  game::raisestat::state().raiseStatIndex = 2;
  for (const char* bad : {"0", "-7", "năm", "99999999999"}) {
    game::raisestat::setTarget(bad);
    EXPECT_EQ(lastMessage(), "Có lỗi xảy ra (100)") << bad;
  }
  EXPECT_EQ(game::raisestat::state().raiseStatTarget, 0);
  game::raisestat::setTarget("220000");
  EXPECT_EQ(game::raisestat::state().raiseStatTarget, 220000);
  EXPECT_EQ(lastMessage(), "Tự động tăng Sức Đánh đến 220000");

  for (const char* bad : {"0", "101", "", "hai"}) {
    // true sets the MP limit and false the HP limit. Both ends, 1 and 100, are allowed, and
    // refused texts leave the MP limit at 20.
    ModController::setBeanThreshold(bad, true);
    EXPECT_EQ(lastMessage(), "Chỉ nhập số từ 1 đến 100") << bad;
  }
  EXPECT_EQ(hub().beanMpPercent, 20);
  ModController::setBeanThreshold("100", true);
  ModController::setBeanThreshold("1", false);
  EXPECT_EQ(hub().beanMpPercent, 100);
  EXPECT_EQ(hub().beanHpPercent, 1);
  EXPECT_EQ(lastMessage(), "Ăn đậu khi HP dưới 1%");
  // An accepted limit is written to the record straight away, so the stored text must match the
  // current settings.
  EXPECT_EQ(game::RecordStore::loadString(ModController::kSettingsRecord),
            ModController::settingsText());
}

// The panel's prompts answer in the panel, never as a chat line.
TEST_F(PromptTest, TheIntrinsicPromptOpensInThePanelsBoxAndAnswersThere) {
  game::Panel& panel = game::Panel::main();
  panel.perform(8011, game::ActionParam(std::string("Sức bền +5% đến 20%")));
  ASSERT_TRUE(panel.inputDialog);
  game::InputDialog& box = *panel.inputDialog;
  EXPECT_EQ(canvas->currentDialog, &box);
  EXPECT_EQ(box.textField.hint, "Chỉ nhập số");
  EXPECT_EQ(box.textField.maxLength, ModController::kNumberInputLength);
  box.textField.setText("15");
  // Confirming the box sets the target but sends nothing by itself; the requests start with the
  // hub's updates.
  box.rightCommand->performAction();
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetPercent, 15);
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetName, "Sức bền");
  EXPECT_TRUE(requests().empty());
}

// A missing text gives a notice and no request. The two chats have separate texts and go out under
// different commands, in the order they were called.
TEST_F(HubActionsTest, AutomaticChatsNeedATextAndSendIt) {
  game::chatwords::sendAutoChat();
  EXPECT_EQ(lastMessage(), "Chưa cài nội dung tự động chat");
  game::chatwords::state().autoWorldChatText = "";
  game::chatwords::sendAutoWorldChat();
  EXPECT_EQ(lastMessage(), "Chưa cài nội dung tự động chat thế giới");
  EXPECT_TRUE(requests().empty());

  game::chatwords::state().autoChatText = "ghé Bến Gỗ";
  game::chatwords::state().autoWorldChatText = "mua lông vũ";
  game::chatwords::sendAutoChat();
  game::chatwords::sendAutoWorldChat();
  const auto out = requests();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], std::make_pair(code(game::Request::CHAT), Payload().t("ghé Bến Gỗ").bytes));
  EXPECT_EQ(out[1],
            std::make_pair(code(game::Request::CHAT_WORLD), Payload().t("mua lông vũ").bytes));
}

// Gems and rubies are added up: 4 + 0 is refused, while 3 + 2 reaches the five although neither is
// enough alone.
TEST_F(HubActionsTest, TheWorldChatNeedsFiveGemsAndRubies) {
  game::Char& p = game::Char::player();
  p.gems = 4;
  p.rubies = 0;
  ModController::openWorldChatInput();
  EXPECT_EQ(shownText(), "Bạn không đủ ngọc để chat kênh thế giới");

  p.gems = 3;
  p.rubies = 2;
  ModController::openWorldChatInput();
  game::Panel& panel = game::Panel::main();
  ASSERT_TRUE(panel.inputDialog);
  EXPECT_EQ(canvas->currentDialog, panel.inputDialog.get());
  EXPECT_EQ(panel.inputDialog->textField.hint, "Chat");
  EXPECT_EQ(panel.inputDialog->textField.y,
            canvas->viewport().screenHeight - panel.inputDialog->textField.height - 35);
  // The title is kept as a list of lines, so they are joined before the comparison.
  std::string title;
  for (const auto& l : panel.inputDialog->titleLines) title += l;
  EXPECT_EQ(title, "Chat kênh thế giới");
  // The answer comes back to the main panel under the title it was asked with.
  const auto& ok = panel.inputDialog->rightCommand;
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->actionId, game::Panel::kTextEntered);
  EXPECT_EQ(ok->listener, &panel);
}

TEST_F(HubActionsTest, BossTravelIsOfferedAsTheHubsTwoCommandsAndTeleportSendsTheId) {
  ModController::offerBossTravel(47);
  auto* menu = dynamic_cast<game::Menu*>(canvas->menu.get());
  ASSERT_TRUE(menu && menu->isShowing());
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_EQ(menu->items[0]->caption, "Đi tới\nMAP 47");
  EXPECT_EQ(menu->items[0]->actionId, ModController::kTravelToBoss);
  EXPECT_EQ(game::paramText(menu->items[0]->param), "47");
  EXPECT_EQ(menu->items[1]->caption, "Huỷ");
  EXPECT_EQ(menu->items[1]->listener, &ModController::instance());
  menu->items[1]->performAction();
  EXPECT_EQ(lastMessage(), "Đã huỷ di chuyển đến Boss");

  // 70001 does not fit into 16 bits, so an id sent as a short would not match the expected bytes.
  ModController::requestTeleportTo(70001);
  EXPECT_EQ(requests(), (std::vector<std::pair<int, std::vector<int8_t>>>{
                            {code(game::Request::TELEPORT), Payload().i(70001).bytes}}));
}

// The training walks to monsters outside the kill list without the tap's warning.
TEST_F(HubActionsTest, WalkingToATargetActsLikeATapWithoutTheKillListWarning) {
  game::GameScreen::instance();
  auto m = std::make_shared<game::Monster>();
  m->templateId = 7;
  m->x = 240;
  m->y = 96;
  game::World::instance().monsters.push_back(m);
  game::Char::player().targetMonster = m;
  hub().slaughterMonsters = true;
  // The list holds template 3 and the monster is of template 7, so it counts as outside the list.
  hub().slaughterList = {3};

  ModController::walkToTarget(m);
  EXPECT_TRUE(messages().empty());
  const game::GameScreen::State& s = game::GameScreen::state();
  EXPECT_TRUE(s.tapPending);
  EXPECT_EQ(s.tapX, 240);
  EXPECT_EQ(s.tapY, 96);
  // The same monster through the ordinary tap path does bring the warning, which proves that the
  // silence above came from walkToTarget and not from the set-up.
  game::GameScreen::focusAndAct(m);
  EXPECT_EQ(lastMessage(), "Quái đang đánh không có trong danh sách tàn sát");
}

}  // namespace
}  // namespace targetstest
