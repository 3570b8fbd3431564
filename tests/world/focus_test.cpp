// The player's focus: the automatic search with its boxes and ties, the full bag, the fight
// modes, the next-target cycle and the direct choice.
#include <gtest/gtest.h>

#include <memory>

#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;

// Drives the player's focus through the world's real lists: helpers add monsters, npcs, characters
// and items around a player at (100, 100), and the tests then read which of the four target
// pointers is set. The camera sits at 0 with a 240 x 144 view, so x values double as screen
// positions. Focus pointers are weak, so an object must stay in a world list or in a test variable
// to remain in focus. Automatic searches go through search(), while the cycle and the direct
// choice call the player's methods themselves.
class FocusTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    cam.cameraX = 0;
    cam.cameraY = 0;
    view->frame = 1;  // the search runs on odd frames
    auto& templates = game::GameData::state().npcTemplates;
    // Template ids match the loop number, 0 to 9. The npc helper's default of 1 and the 6 used by
    // the item box test both need an entry here.
    for (int id = 0; id < 10; ++id) {
      templates.push_back(std::make_shared<game::NpcTemplate>());
      templates.back()->templateId = id;
    }
    p().x = 100;
    p().y = 100;
  }
  static Char& p() { return Char::player(); }

  std::shared_ptr<game::Monster> monster(int x, int y) {
    auto m = std::make_shared<game::Monster>();
    m->x = x;
    m->y = y;
    m->status = 2;
    game::World::instance().monsters.push_back(m);
    return m;
  }
  std::shared_ptr<game::Npc> npc(int x, int y, int templateId = 1) {
    auto n = std::make_shared<game::Npc>(0, 1, x, y, templateId, 0);
    game::World::instance().npcs.push_back(n);
    return n;
  }
  std::shared_ptr<Char> other(int x, int y) {
    auto c = std::make_shared<Char>();
    c->x = x;
    c->y = y;
    // Characters made here share id 40, so a test with two of them has to tell them apart by
    // pointer.
    c->charId = 40;
    game::World::instance().characters.push_back(c);
    return c;
  }
  std::shared_ptr<game::MapItem> item(int x, int y, int8_t type = 5) {
    auto i = game::MapItem::lying(0, 1, 1, x, y, 0);
    i->itemTemplate =
        std::make_shared<game::ItemTemplate>(1, type, 0, "Ngọc", "", 1, 0, 0, -1, false);
    game::World::instance().mapItems.push_back(i);
    return i;
  }
  void reach(int rangeX, int rangeY, int classId) {
    // A new skill and class are made on each call, so a range changed afterwards through
    // currentSkill does not carry over to the next call.
    auto skill = std::make_shared<game::Skill>();
    skill->rangeX = rangeX;
    skill->rangeY = rangeY;
    p().currentSkill = skill;
    auto cls = std::make_shared<game::CharClass>();
    cls->id = classId;
    p().charClass = cls;
  }
  void search() {
    p().updateFocus();
    // Adding 2 keeps the frame odd (1, 3, 5), so the next call searches as well.
    view->frame += 2;
  }
};

TEST_F(FocusTest, NothingInRangeLeavesNoFocusAndAFocusThatLeftIsDropped) {
  // Both targets lie right of the 240 wide view, 300 and 200 away from the player, yet still sit
  // in the world lists. Their focus therefore ends through the search and not because the objects
  // died.
  auto far = monster(400, 100);
  p().targetMonster = far;
  p().targetItem = item(300, 100);
  search();
  EXPECT_TRUE(p().targetMonster.expired());
  EXPECT_TRUE(p().targetNpc.expired());
  EXPECT_TRUE(p().targetChar.expired());
  EXPECT_TRUE(p().targetItem.expired());
  // Even frames never search.
  auto near = monster(110, 100);
  // The monster is only 10 away, so the frame number is the one thing that holds the search back
  // here; frame 3 then finds it.
  view->frame = 2;
  p().updateFocus();
  EXPECT_TRUE(p().targetMonster.expired());
  view->frame = 3;
  p().updateFocus();
  EXPECT_EQ(p().targetMonster.lock(), near);
}

TEST_F(FocusTest, TiesGoToTheEarlierKindAndTheEarlierEntry) {
  reach(40, 10, 0);
  // Monster and character both stand 20 from the player (120 - 100 and 100 - 80), so distance
  // cannot decide and the monster wins by kind.
  auto m = monster(120, 100);
  other(80, 100);
  search();
  EXPECT_FALSE(p().targetMonster.expired());
  EXPECT_TRUE(p().targetChar.expired());

  game::World::instance().monsters.clear();
  game::World::instance().characters.clear();
  // The variable m still owns the monster, so clearing the list does not expire the weak pointer;
  // the focus has to be reset by hand before the next case.
  p().targetMonster.reset();
  // Again a tie, at 30 on either side: the npc goes before the item.
  auto n = npc(130, 100);
  item(70, 100);
  search();
  EXPECT_EQ(p().targetNpc.lock(), n);
  EXPECT_TRUE(p().targetItem.expired());

  game::World::instance().npcs.clear();
  game::World::instance().mapItems.clear();
  p().targetNpc.reset();
  // Two of the same kind at distance 10: the one added to the list first is kept, so a later equal
  // distance must not replace it.
  auto first = other(90, 100);
  other(110, 100);
  search();
  EXPECT_EQ(p().targetChar.lock(), first);
}

TEST_F(FocusTest, AFullBagUnderTheAutomaticAttackTakesOnlyType9Items) {
  // A bag of one slot with an item in it counts as full.
  game::World::instance().playerLists().bag = {std::make_shared<game::Item>()};
  game::World::instance().fight.autoFireTicks = 5;
  item(110, 100, 5);
  search();
  EXPECT_TRUE(p().targetItem.expired());
  // The type 5 item is still there and nearer (10 against 20), so this shows that it is skipped
  // and not merely outranked.
  auto bean = item(120, 100, 9);
  search();
  EXPECT_EQ(p().targetItem.lock(), bean);
  // With room in the bag any item will do.
  game::World::instance().mapItems.clear();
  p().targetItem.reset();
  // A null entry is a free slot, so the bag has room again although its size is still 1.
  game::World::instance().playerLists().bag = {nullptr};
  auto stone = item(110, 100, 5);
  search();
  EXPECT_EQ(p().targetItem.lock(), stone);
}

TEST_F(FocusTest, TheAttackBoxReachesAboveTheFeetByClass) {
  struct Row {
    int classId;
    int monsterY;
    bool found;
  };
  // Reach 10: classes 2 and 4 up to 30 above the feet, the others up to 70; never more than
  // 30 below.
  const Row rows[] = {{2, 70, true},  {2, 69, false},  {0, 30, true}, {0, 29, false},
                      {4, 130, true}, {4, 131, false}, {5, 130, true}};
  for (const Row& r : rows) {
    // Each row starts with an empty list and no focus, or a monster from an earlier row could
    // answer for this one.
    game::World::instance().monsters.clear();
    p().targetMonster.reset();
    reach(20, 10, r.classId);
    // A reach of 40 is larger than the 30 allowed below the feet, so these rows test that cap: y
    // 130 is 30 below and found, y 131 is not.
    if (r.classId == 4 || r.classId == 5) p().currentSkill->rangeY = 40;
    monster(100, r.monsterY);
    search();
    EXPECT_EQ(!p().targetMonster.expired(), r.found) << r.classId << " " << r.monsterY;
  }
}

TEST_F(FocusTest, AnItemInFocusStaysWhileInsideTheLastNpcBox) {
  npc(300, 100);  // the last npc examined: a box of 80 x 30 around the player
  // The item is 70 to the right of the player: inside the 80 of the first box and outside the 20
  // of the second.
  auto kept = item(170, 100);
  p().targetItem = kept;
  search();
  EXPECT_EQ(p().targetItem.lock(), kept);
  game::World::instance().npcs.clear();
  npc(300, 100, 6);  // a template-6 box: 20 x 10
  search();
  // The item is still in the world list and held by kept, so the smaller box alone explains the
  // loss.
  EXPECT_TRUE(p().targetItem.expired());
}

TEST_F(FocusTest, AFightModeSearchLeavesOnlyCharactersAndPets) {
  reach(40, 10, 0);
  p().pkType = 3;
  monster(110, 100);
  npc(90, 100);
  item(100, 100);
  // The item at distance 0 is the nearest find. The fight mode then removes it and does not fall
  // back to the monster or npc 10 away, so nothing is in focus.
  search();
  EXPECT_TRUE(p().targetMonster.expired());
  EXPECT_TRUE(p().targetNpc.expired());
  EXPECT_TRUE(p().targetItem.expired());
  // Without the item (the nearest), a pet monster stays in focus.
  game::World::instance().mapItems.clear();
  game::World::instance().monsters.front()->isPet = true;
  search();
  EXPECT_FALSE(p().targetMonster.expired());

  // The next-target list holds characters and attackable monsters only.
  auto c = other(150, 100);
  c->pkType = 3;
  p().focusNext();
  // The two are the character and the pet monster; the npc at x 90 is still in the world but not
  // listed.
  EXPECT_EQ(p().focusCandidates.size(), 2u);
}

TEST_F(FocusTest, NextTargetCyclesInListOrderAndWraps) {
  auto i = item(60, 100);
  auto m = monster(80, 100);
  auto n = npc(120, 100);
  // The item is the farthest of the three (40 against 20 and 20) and still comes first, so the
  // order is not by distance. The fourth and fifth steps check the wrap.
  const std::shared_ptr<game::Targetable> order[] = {i, m, n, i, m};
  for (const auto& expected : order) {
    p().focusNext();
    // Items are looked at first, then monsters, so an older focus left set beside the new one
    // would show up as a mismatch.
    const std::shared_ptr<game::Targetable> focused =
        !p().targetItem.expired()      ? std::shared_ptr<game::Targetable>(p().targetItem.lock())
        : !p().targetMonster.expired() ? std::shared_ptr<game::Targetable>(p().targetMonster.lock())
                                       : std::shared_ptr<game::Targetable>(p().targetNpc.lock());
    EXPECT_EQ(focused, expected);
  }
  EXPECT_TRUE(Char::state().focusManual);
  game::World::instance().mapItems.clear();
  game::World::instance().monsters.clear();
  game::World::instance().npcs.clear();
  // The test still owns i, m and n, so no pointer expires by itself: with no candidates, focusNext
  // has to drop the focus and the manual mark.
  p().focusNext();
  EXPECT_TRUE(p().targetMonster.expired());
  EXPECT_TRUE(p().targetNpc.expired());
  EXPECT_TRUE(p().targetItem.expired());
  EXPECT_FALSE(Char::state().focusManual);
}

TEST_F(FocusTest, SetFocusByClassAndTheManualHold) {
  auto m = monster(200, 100);
  // Even a null choice turns the manual mark on, with no target set.
  p().setFocus(nullptr);
  EXPECT_TRUE(Char::state().focusManual);
  EXPECT_TRUE(p().targetMonster.expired());
  auto n = npc(30, 100);
  p().setFocus(n);
  EXPECT_EQ(p().targetNpc.lock(), n);
  p().setFocus(m);
  EXPECT_EQ(p().targetMonster.lock(), m);
  EXPECT_TRUE(p().targetNpc.expired());
  // Chosen by hand, a monster outside the attack box stays while it is in view.
  search();
  EXPECT_EQ(p().targetMonster.lock(), m);
  // At x 200 the monster was inside the 240 wide view; 400 is outside, which ends both the focus
  // and the manual hold.
  m->x = 400;
  search();
  EXPECT_TRUE(p().targetMonster.expired());
  EXPECT_FALSE(Char::state().focusManual);

  // A locked character focus stops the search until the next keepFocusOnly.
  auto c = other(500, 100);
  p().targetChar = c;
  game::World::instance().fight.focusLocked = true;
  search();
  EXPECT_EQ(p().targetChar.lock(), c);
  p().keepFocusOnly(-1);
  EXPECT_FALSE(game::World::instance().fight.focusLocked);
}

}  // namespace
}  // namespace worldtest
