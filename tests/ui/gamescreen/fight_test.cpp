// What fire means for the focus, skill readiness, beans, the automatic fight and the pick-up
// question.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/draw_context.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/ui_command.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using fighttest::Bytes;
using fighttest::FightTest;
using game::Char;
using game::GameScreen;
using game::Request;

class DecideFireTest : public FightTest {};

// A monster in front of the player: walk into range, step back to the preferred distance, or
// strike from here.
TEST_F(DecideFireTest, MonsterDistancesDecideWalkPlaceOrStrike) {
  const struct {
    const char* name;
    int rangeX;
    int monsterX;
    int templateId;
    bool fires;
    int playerX;                 // after the decision
    std::optional<int> walkToX;  // the walk target, none when the player stays
  } cases[] = {
      // 100 px away with a reach of 40: walk to 20 px inside the reach's edge.
      {"melee far", 40, 400, 1, false, 500, 420},
      // Exactly at the reach is in range; 20 px or more away it strikes from where it is.
      {"melee at reach", 40, 460, 1, true, 500, std::nullopt},
      {"melee one past", 40, 459, 1, false, 500, 479},
      // 10 px away with a reach of 150: placed 60 px from the monster, 90 for the big kinds.
      {"ranged close", 150, 490, 1, true, 550, std::nullopt},
      {"ranged close, walker boss", 150, 490, game::Monster::kWalkerBossTemplate, true, 580,
       std::nullopt},
      // A big kind keeps 50 px inside the reach when it walks.
      {"melee far, shooter boss", 100, 300, game::Monster::kShooterBossTemplate, false, 500, 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::World::instance().monsters.clear();
    player->x = 500;
    player->currentMove.reset();
    player->arrivalCommand.reset();
    player->currentSkill = makeSkill(1, 1, c.rangeX, 40);
    player->targetMonster = addMonster(c.monsterX, kGroundY, c.templateId);
    sent();
    EXPECT_EQ(GameScreen::decideFire(), c.fires);
    EXPECT_EQ(player->x, c.playerX);
    EXPECT_TRUE(game::World::instance().fight.autoFightArmed);
    if (c.walkToX) {
      ASSERT_TRUE(player->currentMove);
      EXPECT_EQ(player->currentMove->x, *c.walkToX);
      ASSERT_TRUE(player->arrivalCommand);
      EXPECT_EQ(player->arrivalCommand->actionId, GameScreen::kFireOnArrival);
    } else {
      EXPECT_FALSE(player->currentMove);
    }
    // Only a placement tells the server where the player now stands.
    EXPECT_EQ(sentOf(Request::PLAYER_MOVE).size(), c.playerX != 500 ? 1u : 0u);
  }
}

TEST_F(DecideFireTest, AMonsterOfTypeFourClearlyAboveIsWalkedToInstead) {
  player->currentSkill = makeSkill(1, 1, 40, 60);
  player->targetMonster = addMonster(490, kGroundY - 50, 9, 4);
  EXPECT_FALSE(GameScreen::decideFire());
  ASSERT_TRUE(player->currentMove);
  EXPECT_EQ(player->currentMove->x, 499);  // one step the way the player faces (left)
  EXPECT_EQ(player->currentMove->y, kGroundY - 50);
  // Another monster type at the same place is struck from the preferred distance.
  game::World::instance().monsters.clear();
  player->currentMove.reset();
  player->targetMonster = addMonster(490, kGroundY - 50, 2);
  EXPECT_TRUE(GameScreen::decideFire());
  EXPECT_EQ(player->x, 510);
}

TEST_F(DecideFireTest, ABigBossAtRestLosesTheFocus) {
  auto boss = addMonster(480, kGroundY, game::Monster::kBigBossTemplate);
  boss->status = game::Monster::kResting;
  player->targetMonster = boss;
  player->currentMove = game::MoveStep(1, 1);
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_FALSE(player->targetMonster.lock());
  EXPECT_FALSE(player->currentMove);
}

TEST_F(DecideFireTest, ANonPlayerCharacterIsAskedForItsMenuOncePerFiftyFrames) {
  auto npc = std::make_shared<game::Npc>(-1, 0, 450, kGroundY, 0, 0);
  npc->npcTemplate = std::make_shared<game::NpcTemplate>();
  npc->npcTemplate->templateId = 12;
  game::World::instance().npcs.push_back(npc);
  player->targetNpc = npc;
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_EQ(sentOf(Request::OPEN_NPC_MENU), (std::vector<Bytes>{{0, 12}}));
  EXPECT_EQ(GameScreen::state().npcTalkCooldown, 50);
  EXPECT_EQ(player->direction, -1);
  EXPECT_EQ(npc->direction, 1);
  // Within the cool-down the press only turns the player.
  GameScreen::state().npcTalkCooldown = 1;
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_TRUE(sentOf(Request::OPEN_NPC_MENU).empty());
  // Farther than 60 px the player walks up to it (the server's answer ended the wait notice).
  GameScreen::hideWaitNotice();
  GameScreen::state().npcTalkCooldown = 0;
  npc->x = 300;
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_TRUE(sentOf(Request::OPEN_NPC_MENU).empty());
  ASSERT_TRUE(player->currentMove);
  EXPECT_GE(player->currentMove->x, 320);
  EXPECT_LE(player->currentMove->x, 339);
}

TEST_F(DecideFireTest, AFriendlyCharacterCloseByGetsItsActionListOnce) {
  canvas->viewport().isTouch = false;
  auto friendly = addCharacter(7, 559, kGroundY - 39);
  player->targetChar = friendly;
  EXPECT_FALSE(GameScreen::decideFire());
  auto& actions = game::Panel::main().commandList;
  // Past task 13 and outside any clan: befriend, trade and challenge.
  ASSERT_EQ(actions.count(), 3);
  EXPECT_EQ(actions.get(0)->actionId, GameScreen::kAddFriend);
  EXPECT_EQ(actions.get(1)->actionId, GameScreen::kOfferTrade);
  EXPECT_EQ(actions.get(2)->actionId, GameScreen::kChallenge);
  EXPECT_EQ(game::Panel::main().targetCharacter, friendly);
  EXPECT_EQ(sentOf(Request::CHARACTER_INFO), (std::vector<Bytes>{fighttest::int32Bytes(7)}));
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_EQ(actions.count(), 3);
  // One pixel farther the player walks to it.
  friendly->x = 560;
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_TRUE(player->currentMove);
}

// Only the wait notice holds the fire; the map's name shown after an arrival does not, nor
// does it once a hide ended the wait.
TEST_F(DecideFireTest, OnlyTheWaitNoticeHoldsTheFire) {
  game::TopNotice& notice = game::TopNotice::instance();
  const struct {
    const char* name;
    bool wait;
    bool mapName;
    bool fires;
  } cases[] = {
      {"map name", false, true, true},
      {"wait notice", true, false, false},
      {"map name over the wait, not hidden", true, true, false},
      {"nothing", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notice.clearTopNotice();
    if (c.wait) notice.showWaitNotice();
    if (c.mapName) notice.showNotice(std::string("Làng Mây"), std::string("Khu vực 3"), 30);
    game::World::instance().monsters.clear();
    player->targetMonster = addMonster(460, kGroundY);
    EXPECT_EQ(GameScreen::decideFire(), c.fires);
  }
}

TEST_F(DecideFireTest, ACeilingBetweenThePlayerAndATargetAboveBlocksIt) {
  game::TileMap::state().flags[static_cast<std::size_t>(500 / 24 + 6 * 40)] =
      game::TileMap::TILE_HEAD_BLOCK;
  auto high = addMonster(500, 100);
  player->targetMonster = high;
  game::World::instance().fight.autoFireTicks = 5;
  EXPECT_FALSE(GameScreen::decideFire());
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
  // The test stops at the first point at or above the target: one in the ceiling's row below
  // is not behind it.
  high->y = 175;
  EXPECT_FALSE(GameScreen::isBlockedAbove(high.get()));
}

TEST_F(FightTest, SkillUsableAtItsCostAndNotOneBelow) {
  auto skill = makeSkill(1, 1, 40, 40, 500, 30);
  player->currentSkill = skill;
  player->currentKi = 30;
  EXPECT_TRUE(GameScreen::isSkillReady());
  EXPECT_TRUE(GameScreen::isSkillUsable());
  player->currentKi = 29;
  game::World::instance().fight.autoFireTicks = 3;
  EXPECT_FALSE(GameScreen::isSkillReady());
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 3);  // the silent test changes nothing
  EXPECT_FALSE(GameScreen::isSkillUsable());
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
  EXPECT_EQ(lastNotice(), "Không đủ KI để sử dụng");
  // Cost kind 1 is a percentage of the maximum KI: 30 % of 1000.
  templates.back()->kiCostKind = 1;
  player->currentKi = 300;
  EXPECT_TRUE(GameScreen::isSkillReady());
  player->currentKi = 299;
  EXPECT_FALSE(GameScreen::isSkillReady());
  // A skill that can be raised is of no use at level 0; without a skill the same message.
  player->currentKi = 1000;
  templates.back()->maxLevel = 3;
  skill->level = 0;
  EXPECT_FALSE(GameScreen::isSkillUsable());
  player->currentSkill = nullptr;
  EXPECT_FALSE(GameScreen::isSkillUsable());
  ASSERT_TRUE(canvas->currentDialog);
}

// A tap on the focused monster: the swing starts on the spot, the attack goes out once at its
// last frame, and the repeated fire that the tap starts strikes again only once the skill has
// cooled down, however long the server keeps silent.
TEST_F(FightTest, ATapOnTheFocusedMonsterSwingsAtOnceAndStrikesOncePerCoolDown) {
  auto swing = std::make_shared<game::SkillAnimation>();
  for (int body : {13, 14, 20}) {
    game::SkillFrame f;
    f.bodyFrame = body;
    swing->groundFrames.push_back(f);
  }
  swing->airFrames = swing->groundFrames;
  game::GameData::state().skillPaints = {swing};
  player->currentSkill = makeSkill(2, 1, 40, 40, 1500, 10);
  player->currentSkill->skillId = 0;
  const auto monster = addMonster(470, kGroundY);
  player->targetMonster = monster;
  sent();

  GameScreen::focusAndAct(monster);
  EXPECT_TRUE(player->skillAnimationRunning());
  EXPECT_EQ(player->skillPaint, swing);
  EXPECT_EQ(player->currentKi, 990);
  EXPECT_TRUE(sentOf(game::Request::PLAYER_ATTACK_MONSTER).empty());

  // Frames at 50 a second: the update plays the frame, the paint shows it and steps on.
  fixtures::RecordingRenderer renderer;
  game::DrawContext g(renderer);
  std::vector<int> attackFrames;
  std::vector<int> bodyFrames;
  for (int frame = 1; frame <= 160; ++frame) {
    clock.advanceMillis(20);
    canvas->frameCount = frame;
    GameScreen::updateAutoFire();
    player->skillPaintStep();
    if (player->skillAnimationRunning()) {
      if (frame <= 3)
        bodyFrames.push_back(player->currentSkillFrames()
                                 ->at(static_cast<std::size_t>(player->skillFrame))
                                 .bodyFrame);
      player->paintSkillBody(g);
    }
    if (!sentOf(game::Request::PLAYER_ATTACK_MONSTER).empty()) attackFrames.push_back(frame);
  }
  EXPECT_EQ(bodyFrames, (std::vector<int>{13, 14, 20}));
  // The first strike at the swing's last frame; the repeated fire (every fifth frame) starts
  // the next swing only once the cool-down (75 frames) has passed, and it strikes at its own
  // last frame.
  EXPECT_EQ(attackFrames, (std::vector<int>{3, 77, 152}));
  EXPECT_EQ(player->currentKi, 970);
}

class BeanTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    auto t =
        std::make_shared<const game::ItemTemplate>(13, 6, 3, "Đậu Sương", "", 1, 0, 9, -1, true);
    auto bean = std::make_shared<game::Item>();
    bean->itemTemplate = t;
    bean->quantity = 5;
    game::World::instance().playerLists().bag = {nullptr, bean};
  }
  int beansEaten() { return static_cast<int>(sentOf(Request::USE_ITEM).size()); }
};

TEST_F(BeanTest, OneBeanInTenSeconds) {
  GameScreen::useBean();
  EXPECT_EQ(beansEaten(), 1);
  clock.advanceMillis(9999);
  GameScreen::useBean();
  EXPECT_EQ(beansEaten(), 0);
  clock.advanceMillis(1);
  GameScreen::useBean();
  EXPECT_EQ(beansEaten(), 1);
  // Held by a skill, nothing.
  clock.advanceMillis(20000);
  player->stunned = true;
  GameScreen::useBean();
  EXPECT_EQ(beansEaten(), 0);
}

TEST_F(BeanTest, WithoutBeansTheMessageComesAtEveryTry) {
  game::World::instance().playerLists().bag = {nullptr};
  GameScreen::useBean();
  EXPECT_EQ(lastNotice(), "Đã hết đậu thần. Cậu hãy về thu hoạch thêm");
  EXPECT_EQ(GameScreen::state().beanUseTime, 0);
}

class AutoFightTest : public BeanTest {
 protected:
  void SetUp() override {
    BeanTest::SetUp();
    canvas->viewport().isTouch = false;
    game::World::instance().autoFunctionAllowed = true;
    game::World::instance().fight.autoFightArmed = true;
    monster = addMonster(560, kGroundY);
  }
  std::shared_ptr<game::Skill> slot(int i, int templateId, int cooldown, int kind = 1) {
    auto s = makeSkill(templateId, kind, 100, 60, cooldown, 10);
    GameScreen::state().keySkillSlots[static_cast<std::size_t>(i)] = s;
    return s;
  }
  std::shared_ptr<game::Monster> monster;
};

TEST_F(AutoFightTest, TheLongestCoolDownThatIsReadyWinsAndTiesKeepTheLowerSlot) {
  slot(0, 1, 500);
  auto second = slot(1, 2, 3000);
  slot(2, 3, 3000);
  slot(3, 7, 9000);   // never chosen automatically
  slot(4, 14, 9000);  // nor 10, 11, 14 and 23
  GameScreen::autoFightStep();
  EXPECT_EQ(player->currentSkill, second);
  EXPECT_EQ(player->targetMonster.lock(), monster);
  // The jump onto the first living monster is reported first (x 560 on the ground); the
  // attack then steps back to the preferred distance.
  const auto moves = sentOf(Request::PLAYER_MOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves[0], (Bytes{0, 0x02, 0x30, 0x00, 0xC0}));
  EXPECT_EQ(player->x, 580);
}

TEST_F(AutoFightTest, ACoolingOrTooDearSkillIsPassedOver) {
  auto cheap = slot(0, 1, 500);
  auto cooling = slot(1, 2, 3000);
  auto dear = slot(2, 3, 4000);
  cooling->lastUse = clock.millis() - 1000;
  player->currentKi = 500;
  dear->kiCost = 501;
  GameScreen::autoFightStep();
  EXPECT_EQ(player->currentSkill, cheap);
}

TEST_F(AutoFightTest, OnTouchTheScreenBarIsUsedWithoutItsKindFourSkills) {
  canvas->viewport().isTouch = true;
  auto keyOnly = slot(0, 1, 9000);
  auto aimed = makeSkill(2, 4, 100, 60, 8000);
  auto plain = makeSkill(3, 1, 100, 60, 1000);
  GameScreen::state().screenSkillSlots[0] = aimed;
  GameScreen::state().screenSkillSlots[1] = plain;
  GameScreen::autoFightStep();
  EXPECT_EQ(player->currentSkill, plain);
  (void)keyOnly;
}

TEST_F(AutoFightTest, LowHealthEatsABeanAndTheRuleIsTwentyPercent) {
  slot(0, 1, 500);
  player->hp = 201;
  GameScreen::autoFightStep();
  EXPECT_EQ(beansEaten(), 0);
  player->hp = 200;
  GameScreen::autoFightStep();
  EXPECT_EQ(beansEaten(), 1);
  // KI counts the same way; the bean's own ten seconds still hold.
  player->hp = 1000;
  player->currentKi = 190;
  GameScreen::autoFightStep();
  EXPECT_EQ(beansEaten(), 0);
  clock.advanceMillis(10000);
  GameScreen::autoFightStep();
  EXPECT_EQ(beansEaten(), 1);
}

TEST_F(AutoFightTest, NothingWithoutPermissionOrWithoutALivingMonster) {
  auto s = slot(0, 1, 500);
  game::World::instance().autoFunctionAllowed = false;
  GameScreen::autoFightStep();
  EXPECT_NE(player->currentSkill, s);
  game::World::instance().autoFunctionAllowed = true;
  monster->status = game::Monster::kDying;
  GameScreen::autoFightStep();
  EXPECT_NE(player->currentSkill, s);
  EXPECT_TRUE(sent().empty());
}

TEST_F(FightTest, SortSkillsOrdersByTemplateId) {
  player->skills.clear();
  auto five = makeSkill(5, 1, 10, 10);
  auto one = makeSkill(1, 1, 10, 10);
  auto three = makeSkill(3, 1, 10, 10);
  GameScreen::sortSkills();
  EXPECT_EQ(player->skills, (std::vector<std::shared_ptr<game::Skill>>{one, three, five}));
}

TEST_F(FightTest, TheFocusMarkShowsOnceInTenFramesSizedByDistance) {
  auto m = addMonster(750, kGroundY);
  player->targetMonster = m;
  GameScreen::showFocusMark(m.get(), false);
  EXPECT_EQ(GameScreen::state().focusMarkCooldown, 10);
  GameScreen::state().focusMarkCooldown = 1;
  GameScreen::showFocusMark(m.get(), false);
  EXPECT_EQ(GameScreen::state().focusMarkCooldown, 1);
}

// The pick-up question of the item that asks first: "Có" picks up the focused item itself.
TEST_F(FightTest, ThePickUpQuestionSendsTheFocusedItemsId) {
  auto asks =
      std::make_shared<const game::ItemTemplate>(673, 9, 3, "Rương Gỗ", "", 1, 0, 9, -1, false);
  auto item = game::MapItem::lying(0, 77, 673, 510, kGroundY, 0);
  item->itemTemplate = asks;
  game::World::instance().mapItems.push_back(item);
  player->targetItem = item;
  GameScreen::approachFocusedItem();
  EXPECT_TRUE(sentOf(Request::PICK_ITEM).empty());
  ASSERT_EQ(menu->commands.size(), 2u);
  EXPECT_EQ(menu->commands[0]->caption, "Có");
  menu->selected = 1;
  menu->commands[1]->performAction();
  EXPECT_TRUE(sentOf(Request::PICK_ITEM).empty());
  menu->selected = 0;
  menu->commands[0]->performAction();
  EXPECT_EQ(sentOf(Request::PICK_ITEM), (std::vector<Bytes>{{0, 77}}));
  // Any other item 40 px away or nearer is picked up at once; farther, walked to.
  item->itemTemplate = nullptr;
  GameScreen::approachFocusedItem();
  EXPECT_EQ(sentOf(Request::PICK_ITEM), (std::vector<Bytes>{{0, 77}}));
  item->x = 541;
  GameScreen::approachFocusedItem();
  EXPECT_TRUE(sentOf(Request::PICK_ITEM).empty());
  EXPECT_TRUE(player->currentMove);
}

}  // namespace
