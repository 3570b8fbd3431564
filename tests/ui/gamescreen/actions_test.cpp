// The game screen's command table as the server reads it, the chat box's answers and the zone
// list.
#include <gtest/gtest.h>

#include "net/data_reader.h"
#include "net/message.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/panel.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using fighttest::Bytes;
using fighttest::cat;
using fighttest::cmd;
using fighttest::FightTest;
using fighttest::int32Bytes;
using fighttest::Sent;
using game::GameScreen;
using game::Request;

// Adds a second character to the fight fixture and makes it the player's focus. Its id has four
// different bytes, so a request that mixed up their order would not match.
class ActionsTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    friendly = addCharacter(0x0A0B0C0D, 520, kGroundY);
    // Commands that get an empty parameter, such as kChallenge, take their character from this
    // focus.
    player->targetChar = friendly;
    // The last position the server knows is where the player stands.
    player->lastSentX = player->x;
    player->lastSentY = player->y;
  }
  std::shared_ptr<game::Char> friendly;
};

TEST_F(ActionsTest, EachCommandSendsItsRequestByteForByte) {
  // Commands carry characters as weak pointers, so a pending command does not keep one alive. The
  // fixture's friendly member does that here.
  const std::weak_ptr<game::Char> who = friendly;
  const Bytes id = int32Bytes(0x0A0B0C0D);
  // Each case lists the exact requests, as a command and its payload, and an empty list means
  // nothing may be sent. In PLAYER_INVITE the first byte is 0 to ask, 1 to accept and 2 to end,
  // the second is the kind, 3 for a duel or 4 for practice, and the character id follows, -1 when
  // there is none.
  const struct {
    const char* name;
    int action;
    game::ActionParam param;
    std::vector<Sent> expected;
  } cases[] = {
      {"accept a duel without a character",
       GameScreen::kAcceptDuel,
       {},
       {{cmd(Request::PLAYER_INVITE), cat({{1, 3}, int32Bytes(-1)})}}},
      {"challenge the focus",
       GameScreen::kChallenge,
       {},
       {{cmd(Request::PLAYER_INVITE), cat({{0, 3}, id})}}},
      {"practise with the focus",
       GameScreen::kPractice,
       {},
       {{cmd(Request::PLAYER_INVITE), cat({{0, 4}, id})}}},
      {"accept a practice",
       GameScreen::kAcceptPractice,
       who,
       {{cmd(Request::PLAYER_INVITE), cat({{1, 4}, id})}}},
      {"end a practice",
       GameScreen::kEndPractice,
       {},
       {{cmd(Request::PLAYER_INVITE), cat({{2, 4}, id})}}},
      {"befriend", GameScreen::kAddFriend, who, {{cmd(Request::FRIEND), cat({{1}, id})}}},
      {"offer a trade", GameScreen::kOfferTrade, who, {{cmd(Request::TRADE), cat({{0}, id})}}},
      {"offer a trade without a character", GameScreen::kOfferTrade, {}, {}},
      {"accept a trade", GameScreen::kAcceptTrade, who, {{cmd(Request::TRADE), cat({{1}, id})}}},
      {"invite into the clan",
       GameScreen::kInviteToClan,
       {},
       {{cmd(Request::CLAN_INVITE), cat({{0}, id})}}},
      {"clan question yes",
       GameScreen::kQuestionYes,
       game::ServerQuestion{5, 6},
       {{cmd(Request::CLAN_INVITE), cat({{1}, int32Bytes(5), int32Bytes(6)})}}},
      {"open a link", GameScreen::kOpenLink, {}, {{cmd(Request::CLAN_ICON_ACTION), {1}}}},
      {"go home", GameScreen::kGoHome, {}, {{cmd(Request::RETURN_TOWN), {}}}},
      {"revive now", GameScreen::kReviveNow, {}, {{cmd(Request::REVIVE), {}}}},
      {"wait in the death menu", GameScreen::kDeathWait, {}, {}},
      {"disciple question",
       GameScreen::kConfirmDisciple,
       {},
       {{cmd(Request::DISCIPLE_STATUS), {5}}}},
      {"second pet question",
       GameScreen::kConfirmSecondPet,
       {},
       {{cmd(Request::SECOND_PET), {1, 5}}}},
      {"view the focused character",
       GameScreen::kViewCharacter,
       {},
       {{cmd(Request::CHARACTER_INFO), id}, {cmd(Request::PLAYER), cat({{63}, id})}}},
      {"the server's action for the focus",
       GameScreen::kCharacterAction,
       GameScreen::CharacterActionChoice{0x0102},
       {{cmd(Request::PLAYER), cat({{64}, id, {1, 2}})}}},
      {"an unknown number", 424242, {}, {}},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since all of them share the one expectation below.
    SCOPED_TRACE(c.name);
    // sent() hands over the requests gathered so far and empties the list, so a bare call drops
    // whatever came before the step under test.
    sent();
    // The cases run in order on one fixture, so a command that changed the focus would upset the
    // later ones that depend on it.
    GameScreen::perform(c.action, c.param);
    EXPECT_EQ(sent(), c.expected);
  }
}

TEST_F(ActionsTest, AcceptingADuelWithACharacterSendsThePositionAfterIt) {
  GameScreen::askDuel(friendly->charId, 0, "Vinh muốn thách đấu", 3);
  auto box = GameScreen::state().invitationBox;
  ASSERT_TRUE(box);
  // SetUp made the last sent position equal to the current one. These 30 units create the
  // difference that makes accepting send a move as well.
  player->x += 30;  // moved since the last report
  box->acceptCommand->performAction();
  const auto requests = sent();
  // Asserted rather than expected, because the lines below index both requests. The answer must
  // come first and the position second.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0],
            (Sent{cmd(Request::PLAYER_INVITE), cat({{1, 3}, int32Bytes(0x0A0B0C0D)})}));
  EXPECT_EQ(requests[1].command, cmd(Request::PLAYER_MOVE));
  EXPECT_FALSE(GameScreen::state().invitationBox);
  // Not moved: the position is not sent again.
  GameScreen::perform(GameScreen::kAcceptDuel, std::weak_ptr<game::Char>(friendly));
  EXPECT_EQ(sent().size(), 1u);
  // Only kinds 3 and 4, and only for a character on the map.
  GameScreen::askDuel(friendly->charId, 0, "?", 5);
  GameScreen::askDuel(99, 0, "?", 3);
  EXPECT_FALSE(GameScreen::state().invitationBox);
}

// The server's action list for the focus is a list of commands without a listener of their
// own: the game screen performs them, with the value of the row chosen.
TEST_F(ActionsTest, TheServersActionListForTheFocusReachesTheGameScreen) {
  // The number in each entry is the value sent when its row is chosen, as two bytes with the high
  // one first: 7 becomes {0, 7} and 0x0102 becomes {1, 2}.
  game::Panel::openTargetMenu(friendly, {{"Xem", "", 7}, {"Thách đấu", "", 0x0102}});
  game::Panel& panel = game::Panel::main();
  ASSERT_EQ(panel.commandList.count(), 2);
  EXPECT_EQ(panel.commandList.get(0)->listener, nullptr);
  // Drops anything sent while the menu opened, so only the two choices are compared.
  sent();
  for (const int row : {0, 1}) {
    // runChosen takes its command from the panel's selected row, so this must be set before the
    // call.
    panel.selectedRow = row;
    game::CharacterMenuPage::runChosen(panel);
  }
  const Bytes id = int32Bytes(0x0A0B0C0D);
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::PLAYER), cat({{64}, id, {0, 7}})},
                                       {cmd(Request::PLAYER), cat({{64}, id, {1, 2}})}}));
  // Both rows run the same action number and differ only in their parameter. The hooks see the
  // action once per choice.
  EXPECT_EQ(uitest::recordingHooks().callsStartingWith("gameScreenAction"),
            (std::vector<std::string>{"gameScreenAction 11115", "gameScreenAction 11115"}));
}

TEST_F(ActionsTest, ATradeInvitationNamesTheCharacter) {
  GameScreen::askTrade(friendly->charId);
  auto box = GameScreen::state().invitationBox;
  ASSERT_TRUE(box);
  // rfind with position 0 can match only at the start, so this checks that the first line begins
  // with the name.
  EXPECT_EQ(box->lines.front().rfind(friendly->name, 0), 0u);
  // Declining is local: it closes the box and the server gets no answer.
  box->declineCommand->performAction();
  EXPECT_FALSE(GameScreen::state().invitationBox);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ActionsTest, ANonPlayerCharactersMenuEntrySendsTemplateAndIndex) {
  auto npc = std::make_shared<game::Npc>(-1, 0, 450, kGroundY, 0, 0);
  npc->npcTemplate = std::make_shared<game::NpcTemplate>();
  // 300 does not fit in one byte, so the request shows both: 0x01 and 0x2C, as 256 + 44. The
  // menu's selected index, 2, is the last byte.
  npc->npcTemplate->templateId = 300;
  game::World::instance().npcs.push_back(npc);
  menu->selected = 2;
  GameScreen::perform(GameScreen::kNpcMenuChoice, std::weak_ptr<game::Npc>(npc));
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::NPC_OPTION), {0x01, 0x2C, 2}}}));
  // One that left the map sends nothing.
  game::World::instance().npcs.clear();
  // The weak pointer is taken before the last shared one is released. With the list cleared and
  // npc reset, the action has nothing left to lock.
  const std::weak_ptr<game::Npc> gone = npc;
  npc.reset();
  GameScreen::perform(GameScreen::kNpcMenuChoice, gone);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ActionsTest, ASkillMovesToItsNewSlotAndTheBarIsSent) {
  // The slots hold weak references, so this local pointer is what keeps the skill alive during the
  // test.
  auto skill = makeSkill(9, 1, 40, 40);
  auto& slots = GameScreen::state().screenSkillSlots;
  slots[2] = skill;
  // The choice names the skill and its new slot, not the old one. The action has to clear slot 2
  // itself, or the skill would sit in both.
  GameScreen::perform(GameScreen::kScreenSlotChoice, GameScreen::SkillSlotChoice{skill, 5});
  EXPECT_FALSE(slots[2].lock());
  EXPECT_EQ(slots[5].lock(), skill);
  const auto bars = sentOf(Request::SKILL_SHORTCUTS);
  ASSERT_EQ(bars.size(), 1u);
  // The bar's slot 2 is empty now and slot 5 holds template 9.
  ASSERT_GE(bars[0].size(), 10u);
  const Bytes& tail = bars[0];
  // The bar is the last ten bytes of the payload, one per slot, so size - 10 + n is slot n. An
  // empty slot is 0xFF, a filled one its skill's template id. Valid slots are therefore 0 to 9,
  // which makes the 10 tried below the first one refused.
  EXPECT_EQ(tail[tail.size() - 10 + 2], 0xFF);
  EXPECT_EQ(tail[tail.size() - 10 + 5], 9);
  // A slot out of range changes nothing and sends nothing.
  GameScreen::perform(GameScreen::kScreenSlotChoice, GameScreen::SkillSlotChoice{skill, 10});
  EXPECT_EQ(slots[5].lock(), skill);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ActionsTest, TheZoneChoiceIsSentUnlessItIsTheCurrentZone) {
  // The action has no parameter: it compares the selected zone in the screen's state with the zone
  // held by TileMap. Equal numbers give the player a notice instead of a request.
  game::TileMap::state().zoneId = 3;
  GameScreen::state().selectedZone = 3;
  GameScreen::perform(GameScreen::kGoToZone, {});
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(lastNotice(), "Bạn đang ở khu vực này");
  GameScreen::state().selectedZone = 4;
  GameScreen::perform(GameScreen::kGoToZone, {});
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::ZONE_CHANGE), {4}}}));
}

TEST_F(ActionsTest, TheDeathMenuOffersItsThreeChoices) {
  GameScreen::perform(GameScreen::kExhausted, {});
  // Stops the test here if the count is wrong, because the checks below index the commands up to
  // 2.
  ASSERT_EQ(menu->commands.size(), 3u);
  EXPECT_EQ(menu->kind, 3);
  EXPECT_EQ(menu->commands[0]->caption, "Chờ");
  EXPECT_EQ(menu->commands[1]->actionId, GameScreen::kGoHome);
  EXPECT_EQ(menu->commands[2]->caption, "Hồi sinh\nngay\n(1 ngọc)");
}

TEST_F(ActionsTest, TheHeadIconComesFromTheTableOrIsAskedFor) {
  // The table has no entry for 4 yet, so the icon is requested from the server; the second byte of
  // the request is the icon number.
  GameScreen::showHeadIcon(friendly->charId, 4);
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::CHAR_FLAG), {2, 4}}}));
  // Maps an icon number to its image, so 6 now resolves to 9002 at once and nothing is requested.
  // The same lookup serves the player's own character.
  GameScreen::state().headIcons = {{4, 9001}, {6, 9002}};
  GameScreen::showHeadIcon(friendly->charId, 6);
  EXPECT_EQ(friendly->teamFlagImage, 9002);
  GameScreen::showHeadIcon(player->charId, 4);
  EXPECT_EQ(player->teamFlagImage, 9001);
  EXPECT_TRUE(sent().empty());
  // 5 is in neither entry, so a filled table still leads to a request for a character on the map.
  GameScreen::showHeadIcon(friendly->charId, 5);
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::CHAR_FLAG), {2, 5}}}));
  // With a table, a character that is not on the map changes nothing and asks nothing.
  GameScreen::showHeadIcon(12345, 5);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ActionsTest, LookupsAnswerNoneOutOfRange) {
  auto first = addMonster(100, kGroundY);
  auto second = addMonster(200, kGroundY);
  // Two monsters occupy indexes 0 and 1, so 2 is the first index past the end. 256 cut to one byte
  // is 0, which is why it finds the first monster below.
  EXPECT_EQ(game::World::instance().monster(1), second);
  EXPECT_EQ(game::World::instance().monster(2), nullptr);
  EXPECT_EQ(game::World::instance().monster(-1), nullptr);
  EXPECT_EQ(game::World::instance().monster(256), first);  // the server's index is one byte
  EXPECT_EQ(game::World::instance().monsterById(second->id), second);
  EXPECT_EQ(game::World::instance().monsterById(77), nullptr);
  // The table is indexed by the task's step: step 1 gives 7, and step 2 lies past its two entries
  // and gives 0. Having no task at all is told apart by -1.
  game::World::instance().taskNpcTable = {4, 7};
  setTask(20, 1);
  EXPECT_EQ(game::World::instance().taskNpcTemplate(), 7);
  setTask(20, 2);
  EXPECT_EQ(game::World::instance().taskNpcTemplate(), 0);
  game::World::instance().playerLists().task = nullptr;
  EXPECT_EQ(game::World::instance().taskNpcTemplate(), -1);
  EXPECT_EQ(GameScreen::taskStepValue(), -1);
}

// Calls the screen's text handler directly, as if a line had been entered, and looks at the
// requests, the automation's calls and the state of the shared chat box.
class TextInputTest : public FightTest {
 protected:
  game::ChatBox& box() { return game::ChatBox::instance(); }
};

TEST_F(TextInputTest, PublicChatIsSentAndEmptyTextIsNot) {
  box().open(&GameScreen::state().textInput, "");
  GameScreen::onTextEntered("xin chào", "");
  // The text follows a two-byte length that counts UTF-8 bytes, not characters: the eight
  // characters take 9 bytes because à is the pair C3 A0.
  EXPECT_EQ(sent(), (std::vector<Sent>{{cmd(Request::CHAT),
                                        {0, 9, 'x', 'i', 'n', ' ', 'c', 'h', 0xC3, 0xA0, 'o'}}}));
  EXPECT_FALSE(box().isShown);
  GameScreen::onTextEntered("", "");
  EXPECT_TRUE(sent().empty());
}

TEST_F(TextInputTest, PrivateChatGoesToItsTargetButNotToOneself) {
  // The recipient is read from the screen's state when the text arrives, and its id goes out ahead
  // of the length and the text.
  GameScreen::state().privateChatTarget = 42;
  GameScreen::onTextEntered("hi", game::ChatBox::kPrivateTarget);
  EXPECT_EQ(
      sent(),
      (std::vector<Sent>{{cmd(Request::CHAT_PLAYER), cat({int32Bytes(42), {0, 2, 'h', 'i'}})}}));
  GameScreen::state().privateChatTarget = player->charId;
  GameScreen::onTextEntered("hi", game::ChatBox::kPrivateTarget);
  EXPECT_TRUE(sent().empty());
}

TEST_F(TextInputTest, ALineTheAutomationUsesIsNotSent) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // Makes the recording hooks claim the line. The screen has to offer it to them before sending,
  // so the log holds the chat call and no request leaves.
  hub.usesChat = true;
  GameScreen::onTextEntered("xmap 45", "");
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(hub.callsStartingWith("chat"), (std::vector<std::string>{"chat xmap 45"}));
}

TEST_F(TextInputTest, APromptsAnswerGoesToTheAutomationAndTheBoxTurnsBackToChat) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // The box's title decides which setting the number is for. The two bean titles share one setter
  // and differ in its last word, with "% MP" passed on as ki.
  const struct {
    const char* prompt;
    const char* call;
  } prompts[] = {{"Nhập tốc độ game", "setGameSpeed 120"},
                 {"Tăng đến mức", "setStatRaiseTarget 120"},
                 {"% HP", "setBeanThreshold 120 hp"},
                 {"% MP", "setBeanThreshold 120 ki"}};
  for (const auto& p : prompts) {
    // An answer closes the box and resets its title, so each pass opens it again and sets the
    // title anew.
    box().open(&GameScreen::state().textInput, "");
    box().prompt = p.prompt;
    // Cleared on each pass, so the comparison sees the call made for this title alone.
    hub.calls.clear();
    GameScreen::onTextEntered("120", "");
    EXPECT_EQ(hub.callsStartingWith("set"), (std::vector<std::string>{p.call})) << p.prompt;
  }
  box().open(&GameScreen::state().textInput, "");
  box().prompt = "% HP";
  // A hint other than the default, so the check below can tell that answering restores it along
  // with the title.
  box().textField.hint = "20";
  GameScreen::onTextEntered("120", "");
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(box().prompt, "Chat");
  EXPECT_EQ(box().textField.hint, "chat");
  EXPECT_FALSE(box().isShown);
  // An empty answer falls through to the chat rule, which sends nothing and keeps the title.
  box().prompt = "Nhập tốc độ game";
  GameScreen::onTextEntered("", "");
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(box().prompt, "Nhập tốc độ game");
}

}  // namespace
