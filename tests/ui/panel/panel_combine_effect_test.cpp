// The combine animation: its set-up, the icons' circle, and frame scripts of each kind to its
// ending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace {

using game::Panel;

// The template id given to both the combining panel and one of the two characters in the world;
// the other has id 5, so speech landing on the wrong character shows up.
constexpr int kSmith = 9;
constexpr int kCx = 120;
constexpr int kCy = 70;

// The template's first value is the icon plus 1000, 1041 for icon 41, so a check that expects an
// icon cannot pass on that other number.
std::shared_ptr<game::Item> item(int16_t icon, int8_t type) {
  auto it = std::make_shared<game::Item>();
  it->itemTemplate = std::make_shared<const game::ItemTemplate>(
      static_cast<int16_t>(icon + 1000), type, 3, "Đá Sương", "", 1, 0, icon, -1, true);
  return it;
}

std::shared_ptr<game::Npc> npc(int templateId) {
  auto n = std::make_shared<game::Npc>(-1, 0, 150, 100, templateId, 0);
  auto t = std::make_shared<game::NpcTemplate>();
  t->templateId = templateId;
  n->npcTemplate = t;
  return n;
}

// Gives an empty list when there is no bubble, so "said nothing" and "has no bubble" compare
// alike.
std::vector<std::string> said(const game::Npc& n) {
  std::vector<std::string> out;
  if (n.chatBubble) {
    for (const auto& e : n.chatBubble->queue) out.push_back(e->text);
  }
  return out;
}

// The defaulted comparison covers all five fields, so a match means the right effect at the right
// place, on the right layer and with the right loop count.
struct EffectSeen {
  int id, x, y, layer, loops;
  bool operator==(const EffectSeen&) const = default;
};

// What one update of the animation did.
struct Update {
  std::vector<EffectSeen> effects;
  std::vector<std::string> speech;
  int centreFlashes = 0;  // point animations at the centre
  int lowFlashes = 0;     // point animations 20 below it
};

class PanelCombineEffectTest : public worldtest::WorldScreenTest {
 protected:
  // The 640 × 360 screen matters twice: kind 3 moves its centre to the middle, (320, 180), and the
  // bag comes back at this width but not at 480. The second panel is cleared so that one found
  // later was opened by the animation.
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameScreen().switchTo();
    canvas->viewport().screenWidth = 640;
    canvas->viewport().screenHeight = 360;
    Panel::state().panelWidth = 240;
    canvas->secondPanel.reset();
    // Enough effect templates for the point animations to be made and counted.
    game::GameData::state().effectTemplates.resize(140);
    smith = npc(kSmith);
    stranger = npc(5);
    game::World::instance().npcs = {smith, stranger};
  }
  static game::GameScreen& GameScreen() { return game::GameScreen::instance(); }

  // Works on the shared main panel, so what one case leaves in it is still there for the next. The
  // items, centre and result go in before startCombineEffect, which may replace them: kind 3 moves
  // the centre and a bad result becomes -1. The frame count restarts at 0 because the animation's
  // steps fall on multiples of 10 and 20 frames.
  Panel& started(int kind, int8_t result, std::vector<std::shared_ptr<game::Item>> items) {
    Panel& p = Panel::main();
    p.isShown = true;
    p.combineList.clear();
    for (auto& it : items) p.combineList.add(it);
    p.combineNpcId = kSmith;
    p.combineCentreX = kCx;
    p.combineCentreY = kCy;
    p.combineResult = result;
    canvas->frameCount = 0;
    p.startCombineEffect(kind);
    return p;
  }

  // One canvas frame and the animation's step, and what it added.
  Update step(Panel& p) {
    auto& effects = game::EffectList::state().effects;
    auto& points = game::ShortEffect::state().pointAnimations;
    // Both shared lists are emptied first, so whatever they hold after the update was added by it.
    effects.clear();
    points.clear();
    const std::size_t heard = said(*smith).size();
    // The frame advances before the update, as the first step must see frame 1; the frame numbers
    // expected below, such as 10 and 20, count from there.
    ++canvas->frameCount;
    p.updateCombineEffect();
    Update u;
    for (const auto& e : effects) {
      if (e) u.effects.push_back({e->id, e->x, e->y, e->layer, e->loops});
    }
    for (const auto& s : points) {
      // Short effects of another type are passed over; the loop count is checked just for point
      // animations.
      const auto* a = dynamic_cast<const game::AnimatedEffect*>(s.get());
      if (!a) continue;
      EXPECT_EQ(a->loops, 2);
      // Compared with the panel's own centre, not kCx and kCy, because kind 3 circles a different
      // point.
      if (a->x == p.combineCentreX && a->y == p.combineCentreY) ++u.centreFlashes;
      if (a->x == p.combineCentreX && a->y == p.combineCentreY + 20) ++u.lowFlashes;
    }
    const auto now = said(*smith);
    // The new speech is the tail of the queue past what was heard before. Should the queue have
    // become shorter, the smaller size keeps the start iterator within the vector and the result
    // is empty.
    u.speech.assign(now.begin() + static_cast<long>(std::min(heard, now.size())), now.end());
    return u;
  }

  // Steps until the animation ends (or the limit), keeping every update.
  std::vector<Update> playOut(Panel& p, int limit = 2000) {
    std::vector<Update> script;
    // A result of -1 marks the end. The limit stops an animation that never gets there, so callers
    // check the result afterwards instead of hanging.
    while (p.combineResult != -1 && static_cast<int>(script.size()) < limit) {
      script.push_back(step(p));
      // Input has to stay off up to the update that ends the animation.
      EXPECT_TRUE(p.combineResult == -1 || !p.inputEnabled);
    }
    return script;
  }

  // One item of type 3 and one of type 14, so kind 0 finds both a main and an extra icon.
  static std::vector<std::shared_ptr<game::Item>> twoItems() { return {item(40, 3), item(41, 14)}; }

  std::shared_ptr<game::Npc> smith, stranger;
};

// The update index of the first update that added an effect of the id, -1 for none; and how
// many did.
std::pair<int, int> effectsOf(const std::vector<Update>& script, int id) {
  int first = -1;
  int count = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    for (const auto& e : script[i].effects) {
      if (e.id != id) continue;
      if (first < 0) first = static_cast<int>(i);
      // Counts effects, not updates: two of the same id in one update add two.
      ++count;
    }
  }
  return {first, count};
}

// Finds an exact text and gives its update index, or -1. Words spoken by startCombineEffect itself
// come before the first step and so are not in the script.
int speechAt(const std::vector<Update>& script, const std::string& text) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    for (const auto& s : script[i].speech) {
      if (s == text) return static_cast<int>(i);
    }
  }
  return -1;
}

TEST_F(PanelCombineEffectTest, TheSetUpOfEachKind) {
  struct Case {
    int kind, count, angle, passes, mainIcon, extraIcon;
    std::vector<int> orbitIcons;
    bool speaks;
  };
  const Case cases[] = {
      // Kind 0: the type-14 item is the extra icon, the last other item the main one.
      {0, 5, 90, 2, 42, 41, {}, true},
      // Kind 1: the first item is the main icon, every later one the extra icon.
      {1, 2, 0, 1, 40, 42, {}, true},
      {2, 7, 25, 1, 42, 0, {}, true},
      {3, 1, 1, 4, 42, 0, {}, false},
      {4, 3, 25, 1, 0, 0, {40, 41, 42}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    Panel& p = Panel::main();
    // The main panel is shared, so the last case's icons are wiped; otherwise a kind that expects
    // 0 or an empty icon list could see leftovers.
    p.combine = {};
    // said() returns the whole queue, so the opening line of an earlier case would be counted
    // again here.
    smith->chatBubble.reset();
    started(c.kind, 0, {item(40, 3), item(41, 14), item(42, 5)});
    const Panel::CombineAnimation& a = p.combine;
    EXPECT_EQ(p.combineKind, c.kind);
    EXPECT_EQ(a.orbitCount, c.count);
    EXPECT_EQ(a.orbitBase, c.angle);
    // Whole-number division: five icons stand 72 degrees apart, while seven stand 51 apart and
    // leave 3 degrees of the turn over.
    EXPECT_EQ(a.orbitSpacing, 360 / c.count);
    EXPECT_EQ(a.passesLeft, c.passes);
    EXPECT_EQ(a.mainIcon, c.mainIcon);
    EXPECT_EQ(a.extraIcon, c.extraIcon);
    EXPECT_EQ(a.orbitIcons, c.orbitIcons);
    EXPECT_EQ(a.orbitX.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(a.orbitRadius, 90);
    EXPECT_TRUE(a.itemsShown);
    EXPECT_FALSE(a.finishing);
    EXPECT_FALSE(p.inputEnabled);
    // Kind 3 circles the middle of the screen, not the character.
    EXPECT_EQ(p.combineCentreX, c.kind == 3 ? 320 : kCx);
    EXPECT_EQ(p.combineCentreY, c.kind == 3 ? 180 : kCy);
    EXPECT_EQ(said(*smith), c.speaks ? std::vector<std::string>{"Úm ba la xì bùa..."}
                                     : std::vector<std::string>{});
    EXPECT_TRUE(said(*stranger).empty());
  }
}

TEST_F(PanelCombineEffectTest, TheIconsSitOnTheCircleAtTheirAngles) {
  // Kind 0 at the start: five icons 72 degrees apart from straight above the centre.
  Panel& p = started(0, 0, twoItems());
  const Panel::CombineAnimation& a = p.combine;
  // The angles run 90, 18, -54, -126, -198: clockwise on a screen whose y grows downward. The sine
  // and cosine are scaled by 1024, so the product is divided last; dividing first would lose the
  // fraction.
  const std::vector<std::pair<int, int>> expected = {
      {kCx, kCy - 90},
      {kCx + 90 * game::Util::cosDeg(18) / 1024, kCy - 90 * game::Util::sinDeg(18) / 1024},
      {kCx + 90 * game::Util::cosDeg(54) / 1024, kCy + 90 * game::Util::sinDeg(54) / 1024},
      {kCx - 90 * game::Util::cosDeg(54) / 1024, kCy + 90 * game::Util::sinDeg(54) / 1024},
      {kCx - 90 * game::Util::cosDeg(18) / 1024, kCy - 90 * game::Util::sinDeg(18) / 1024},
  };
  for (std::size_t j = 0; j < expected.size(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(a.orbitX[j], expected[j].first);
    EXPECT_EQ(a.orbitY[j], expected[j].second);
  }

  // One icon at angles of every quadrant, and angles one turn out of range.
  struct Case {
    int angle, x, y;
  };
  // 724 is the scaled sine and cosine of 45 degrees, so 72400 / 1024 gives 70 after truncation.
  const int d45 = 100 * 724 / 1024;
  const Case cases[] = {
      {0, kCx + 100, kCy},         {90, kCx, kCy - 100},        {45, kCx + d45, kCy - d45},
      {135, kCx - d45, kCy - d45}, {225, kCx - d45, kCy + d45}, {315, kCx + d45, kCy + d45},
      {180, kCx - 100, kCy},       {270, kCx, kCy + 100},       {-45, kCx + d45, kCy + d45},
      {405, kCx + d45, kCy - d45},
  };
  // The running animation is cut down to one icon by hand, and placeOrbitItems then works out its
  // place from orbitAngle. Here -45 must land where 315 does, and 405 where 45 does.
  Panel::CombineAnimation& one = p.combine;
  one.orbitCount = 1;
  one.orbitSpacing = 360;
  one.orbitRadius = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    one.orbitAngle = c.angle;
    p.placeOrbitItems();
    EXPECT_EQ(one.orbitX[0], c.x);
    EXPECT_EQ(one.orbitY[0], c.y);
    // The offsets stay non-negative in each quadrant; which side of the centre the icon is on
    // shows in orbitX and orbitY.
    EXPECT_GE(one.orbitDx[0], 0);
    EXPECT_GE(one.orbitDy[0], 0);
  }
}

TEST_F(PanelCombineEffectTest,
       ASuccessEndsSixtyUpdatesAfterItsEffectAndReopensTheBagOfKindsUpToTwo) {
  struct Case {
    int kind;
    int effect, loops, dx, dy;
    bool speaks, reopens;
  };
  const Case cases[] = {
      {0, 21, 1, -10, 25, true, true},   {1, 21, 1, -10, 25, true, true},
      {2, 20, 2, -3, 15, true, true},    {3, 21, 1, -10, 25, false, false},
      {4, 21, 1, -10, 25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // A bag reopened by the case before would otherwise be mistaken for one opened by kind 3 or 4.
    canvas->secondPanel.reset();
    Panel& p = started(c.kind, 0, twoItems());
    // Read after the start, since kind 3 has by then moved the centre.
    const int cx = p.combineCentreX;
    const int cy = p.combineCentreY;
    const auto script = playOut(p);
    ASSERT_EQ(p.combineResult, -1);
    EXPECT_TRUE(p.inputEnabled);
    EXPECT_FALSE(p.combine.itemsShown);

    // The result's effect: kind 3 also played effect 21 once per pass while it waited.
    int at = -1;
    for (std::size_t i = 0; i < script.size(); ++i) {
      for (const auto& e : script[i].effects) {
        // Each match overwrites the index, so the last one counts.
        if (e == EffectSeen{c.effect, cx + c.dx, cy + c.dy, 4, c.loops}) at = static_cast<int>(i);
      }
    }
    ASSERT_GE(at, 0);
    // The last update's index is the size less one: an effect at index 100 means a script of 161
    // updates.
    EXPECT_EQ(static_cast<int>(script.size()) - 1 - at, 60);
    // Kind 3 makes five: one for each of its four passes and one for the result.
    EXPECT_EQ(effectsOf(script, c.effect).second, c.kind == 3 ? 5 : 1);
    EXPECT_EQ(speechAt(script, "Chúc mừng con nhé"), c.speaks ? at : -1);

    // The cast gives null both for no second panel and for one of another type, so one check
    // covers both.
    auto* bag = dynamic_cast<Panel*>(canvas->secondPanel.get());
    EXPECT_EQ(bag != nullptr, c.reopens);
    if (bag) {
      EXPECT_EQ(bag->type, Panel::TYPE_BAG);
      EXPECT_EQ(bag->position, 1);
      EXPECT_EQ(bag->currentTab, 0);
      EXPECT_TRUE(bag->isShown);
    }
    // Kind 4 ends by closing the main panel.
    EXPECT_EQ(p.isShown, c.kind != 4);
  }
}

TEST_F(PanelCombineEffectTest, AFailureFliesTheIconsApartAndReopensTheBagOfEveryKind) {
  for (int kind = 0; kind <= 4; ++kind) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    canvas->secondPanel.reset();
    Panel& p = started(kind, 1, twoItems());
    const int cx = p.combineCentreX;
    const int cy = p.combineCentreY;
    const auto script = playOut(p);
    ASSERT_EQ(p.combineResult, -1);
    EXPECT_TRUE(p.inputEnabled);
    // The failure's ending falls on a multiple of twenty frames, whatever the kind.
    EXPECT_EQ(canvas->frameCount % 20, 0);

    const auto [at, count] = effectsOf(script, 22);
    ASSERT_EQ(count, 1);
    // The update may add other effects too, so the failure's effect is looked for as the last one
    // added.
    EXPECT_EQ(script[static_cast<std::size_t>(at)].effects.back(),
              (EffectSeen{22, cx - 3, cy + 25, 4, 1}));
    // The circle had closed to nothing: it has grown to 20 on the second update after.
    EXPECT_EQ(speechAt(script, "Chúc con may mắn lần sau"), kind <= 2 ? at + 1 : -1);
    // The icons have flown out to this radius by the end, from a circle that began at 90.
    EXPECT_EQ(p.combine.orbitRadius, 300);

    // Kind 4 reopens the bag too, but closing the main panel takes it away again.
    EXPECT_EQ(canvas->secondPanel != nullptr, kind != 4);
    EXPECT_EQ(p.isShown, kind != 4);
  }
}

TEST_F(PanelCombineEffectTest, TheCircleClosesOncePerPassAndKindThreeOnlyFlashes) {
  // Kind 0 closes twice; each close ends at the centre on a multiple of ten frames.
  Panel& p = started(0, 0, twoItems());
  std::vector<int> closedAt;
  int flashes = 0;
  int lastPasses = p.combine.passesLeft;
  while (!p.combine.finishing && canvas->frameCount < 2000) {
    const Update u = step(p);
    flashes += u.centreFlashes;
    if (p.combine.passesLeft != lastPasses) {
      // A pass is used up in the same update that brings the radius to 0, so both are read
      // together.
      EXPECT_EQ(p.combine.orbitRadius, 0);
      closedAt.push_back(canvas->frameCount);
      lastPasses = p.combine.passesLeft;
    }
  }
  ASSERT_EQ(closedAt.size(), 2u);
  for (const int f : closedAt) EXPECT_EQ(f % 10, 0);
  EXPECT_EQ(canvas->frameCount % 20, 0);
  EXPECT_GT(flashes, 0);

  // Kind 3 plays effect 21 at every tenth frame for its four passes, without the centre flash.
  Panel& q = started(3, 0, twoItems());
  std::vector<int> playedAt;
  int centre = 0;
  int low = 0;
  while (!q.combine.finishing && canvas->frameCount < 2000) {
    const Update u = step(q);
    centre += u.centreFlashes;
    low += u.lowFlashes;
    // Any effect is noted, not just id 21, so a stray one would break the exact list of frames.
    if (!u.effects.empty()) playedAt.push_back(canvas->frameCount);
  }
  EXPECT_EQ(playedAt, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(centre, 0);
  EXPECT_GT(low, 0);
}

// Kind 0 reopens the bag after both results at a width of 640; at 480 neither may.
TEST_F(PanelCombineEffectTest, NoSecondPanelComesBackOnANarrowScreen) {
  canvas->viewport().screenWidth = 480;
  for (const int8_t result : {int8_t{0}, int8_t{1}}) {
    Panel& p = started(0, result, twoItems());
    playOut(p);
    ASSERT_EQ(p.combineResult, -1);
    EXPECT_EQ(canvas->secondPanel, nullptr);
  }
}

TEST_F(PanelCombineEffectTest, AnIdlePanelOnlyCountsDown) {
  auto p = std::make_shared<Panel>();
  // Small counters and a hundred updates show that the countdown stops at 0 and does not go below
  // it.
  p->combine.startDelay = 3;
  p->combine.pauseCounter = 1;
  const Panel::CombineAnimation before = p->combine;
  bool anything = false;
  for (int i = 0; i < 100; ++i) {
    const Update u = step(*p);
    anything = anything || !u.effects.empty() || u.centreFlashes || u.lowFlashes;
  }
  EXPECT_FALSE(anything);
  EXPECT_EQ(p->combineResult, -1);
  EXPECT_TRUE(p->inputEnabled);
  EXPECT_EQ(p->combine.startDelay, 0);
  EXPECT_EQ(p->combine.pauseCounter, 0);
  EXPECT_EQ(p->combine.orbitRadius, before.orbitRadius);
  EXPECT_EQ(p->combine.finishing, before.finishing);
  EXPECT_EQ(p->combine.passesLeft, before.passesLeft);
}

TEST_F(PanelCombineEffectTest, ABadKindOrResultShowsNothingAndAnEmptyListStillEnds) {
  for (const auto& [kind, result] :
       {std::pair{5, 0}, std::pair{-1, 1}, std::pair{0, -1}, std::pair{2, 7}}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind << " result " << result);
    Panel& p = started(kind, static_cast<int8_t>(result), twoItems());
    // The refusal shows at once, before any update, and input is left on.
    EXPECT_EQ(p.combineResult, -1);
    EXPECT_TRUE(p.inputEnabled);
    const Update u = step(p);
    EXPECT_TRUE(u.effects.empty());
  }

  // Kind 4 without items: no icons, no spacing, and the animation still runs to its end.
  for (const int8_t result : {int8_t{0}, int8_t{1}}) {
    Panel& p = started(4, result, {});
    // Kind 4 takes its count from the items, so here it is 0 and the spacing must be set without
    // dividing 360 by it.
    EXPECT_EQ(p.combine.orbitCount, 0);
    EXPECT_EQ(p.combine.orbitSpacing, 0);
    EXPECT_TRUE(p.combine.orbitX.empty());
    playOut(p);
    EXPECT_EQ(p.combineResult, -1);
    EXPECT_TRUE(p.inputEnabled);
  }
}

}  // namespace
