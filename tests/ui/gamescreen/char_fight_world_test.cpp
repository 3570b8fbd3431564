// What the game screen makes of a character's fight and task: the flying texts' slots, the
// player's own words at a task step, and what a task step opens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tab/tab.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/game_screen_events.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/npc.h"

namespace {

using game::Char;
using game::GameScreen;

class CharScreenTest : public worldtest::WorldScreenTest {};

TEST_F(CharScreenTest, FlyTextsTakeTheFirstFreeOfFiveSlots) {
  Char& p = Char::player();
  p.maxHp = 1000;
  p.hp = 1000;
  for (int i = 0; i < 6; ++i) p.takeDamage(i + 1, 0, false, false);
  EXPECT_EQ(GameScreen::state().flyText[4], "-5");
  for (const auto& text : GameScreen::state().flyText) EXPECT_NE(text, "-6");
}

TEST_F(CharScreenTest, ATaskStepSetsTheControlsTheTutorialAndThePanels) {
  game::GameScreenEvents& events = game::Tab::current().get<game::GameScreenEvents>();
  const GameScreen::State& s = GameScreen::state();
  events.taskStepEntered(1, 2);
  EXPECT_TRUE(s.controlsEnabled);
  EXPECT_TRUE(s.panelTaskBegun);
  EXPECT_FALSE(s.panelFullMenu);
  events.taskStepEntered(0, 1);
  EXPECT_FALSE(s.controlsEnabled);
  EXPECT_EQ(s.tutorialStage, -1);
  events.taskStepEntered(0, 4);
  EXPECT_EQ(s.tutorialStage, 1);
  EXPECT_TRUE(s.loginTaskFlag);
  events.taskStepEntered(12, 4);
  EXPECT_TRUE(s.panelFullMenu);
  // A revival gives the controls back.
  events.taskStepEntered(0, 1);
  events.playerRevived();
  EXPECT_TRUE(s.controlsEnabled);
}

// The player's dying takes the item box off the panel; another character's leaves it.
TEST_F(CharScreenTest, ThePlayersDyingDropsThePanelsItemBox) {
  game::Panel& panel = game::Panel::main();
  panel.infoBox = std::make_shared<game::TalkBox>();
  Char other;
  other.startDying(50, 96);
  EXPECT_NE(panel.infoBox, nullptr);
  Char& p = Char::player();
  p.startDying(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
  EXPECT_EQ(panel.infoBox, nullptr);
}

class TaskSpeakerTest : public worldtest::WorldScreenTest {};

TEST_F(TaskSpeakerTest, AHashTextIsThePlayersOwnWordsOnTheWorldScreen) {
  game::Screen world;
  canvas->currentScreen = &world;
  canvas->world.gameScreen = &world;
  game::GameData::state().guideTable = {{0, 0, 11}, {0, 0, 12}, {0, 0, 13}};
  Char& p = Char::player();
  p.race = 2;
  game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      int16_t{3}, 0, "name", "detail", std::vector<std::optional<std::string>>{"s"},
      std::vector<int16_t>{0}, int16_t{0}, std::vector<std::optional<std::string>>{"#Đi #thôi"},
      200);
  // A conversation is open, so the words wait for it; the speaker's template is in the table.
  auto& templates = game::GameData::state().npcTemplates;
  for (int id = 0; id <= 5; ++id) {
    templates.push_back(std::make_shared<game::NpcTemplate>());
    templates.back()->templateId = id;
  }
  game::TalkBox::sayPaged("Chào bạn", game::TalkBox::kConversationDelay, nullptr);
  Char::updateTaskStep(true);
  const auto& box = game::TalkBox::state();
  EXPECT_EQ(box.pendingText, "Đi thôi");
  auto speaker = std::dynamic_pointer_cast<game::Npc>(box.pendingSpeaker);
  ASSERT_NE(speaker, nullptr);
  EXPECT_EQ(speaker->charId, 5);
  EXPECT_EQ(speaker->templateId(), 5);
  EXPECT_EQ(speaker->avatarId, 13);
  EXPECT_EQ(speaker->x, -100);
  EXPECT_EQ(speaker->y, -100);
  EXPECT_TRUE(p.skillsUnlocked);

  // Off the world screen the words are not spoken.
  game::TalkBox::state().pendingText.clear();
  canvas->currentScreen = nullptr;
  Char::updateTaskStep(true);
  EXPECT_TRUE(game::TalkBox::state().pendingText.empty());
  canvas->world.gameScreen = nullptr;
}

}  // namespace
