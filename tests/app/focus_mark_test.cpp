// The mark on what the player acts on, in the demo world as the whole client plays it: a click on
// the focused monster starts the foe's ring of arrows on it, and the ring shows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "automation/training_settings.h"
#include "core/draw_context.h"
#include "engine/event.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/incoming/demo_world.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace {

using engine::EventType;
namespace demo = incomingtest;

class FocusMarkTest : public flow::WorldEntryTest {
 protected:
  void enterTheDemoWorld() {
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    demo::serveDemoWorld(server);
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));
    ASSERT_NO_FATAL_FAILURE(enterWithTheFirstCharacter());
    // Nothing walks up to a monster by itself.
    inTab([] { game::TrainingSettings::state().autoPick = false; });
  }

  // The effects of the main list playing that number at a point.
  static std::vector<const game::AnimatedEffect*> playing(int number) {
    std::vector<const game::AnimatedEffect*> out;
    for (const auto& e : game::ShortEffect::state().generalEffects.items())
      if (const auto* a = dynamic_cast<const game::AnimatedEffect*>(e.get()))
        if (a->animation.id == number) out.push_back(a);
    return out;
  }

  // Pixels of the last frame within 40 logical pixels of a world point, of the colour given.
  int pixelsNear(int worldX, int worldY, engine::Rgba colour) {
    engine::HeadlessRenderer* frame = eng().headlessRenderer();
    if (!frame) return -1;
    const auto [cx, cy, zoom] = inTab([&] {
      const game::Camera& cam = game::Camera::instance();
      return std::tuple{worldX - cam.cameraX, worldY - cam.cameraY, game::DrawContext::zoom()};
    });
    const engine::Size size = frame->presentSize();
    const std::vector<engine::Rgba> pixels = frame->pixels();
    int count = 0;
    for (int y = std::max(0, (cy - 40) * zoom); y < std::min(size.h, (cy + 40) * zoom); ++y)
      for (int x = std::max(0, (cx - 40) * zoom); x < std::min(size.w, (cx + 40) * zoom); ++x)
        count += fixtures::near(pixels[static_cast<std::size_t>(y * size.w + x)], colour, 8);
    return count;
  }
};

TEST_F(FocusMarkTest, AClickOnTheFocusedMonsterRingsItInTheFoesMark) {
  ASSERT_NO_FATAL_FAILURE(enterTheDemoWorld());
  const std::shared_ptr<game::Monster> monster = inTab([] {
    for (const auto& m : game::World::instance().monsters)
      if (m && !m->isDead() && !m->isBig) return m;
    return std::shared_ptr<game::Monster>();
  });
  ASSERT_TRUE(monster) << "no monster stands in the meadow";
  ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
  runFrames(1);
  EXPECT_EQ(pixelsNear(monster->x, monster->y, demo::kWorldFoeMarkColour), 0)
      << "the mark shows before the click";

  // A click a little above its feet focuses it and shows no mark; the next, on the focused
  // monster, acts on it and starts the mark, which plays for at least its eleven frames.
  const auto click = [&] {
    const auto [sx, sy] = inTab([&] {
      const game::Camera& cam = game::Camera::instance();
      return std::pair{monster->x - cam.cameraX, monster->y - 10 - cam.cameraY};
    });
    const engine::Vec2 at = devicePoint(sx, sy);
    for (EventType type : {EventType::MouseDown, EventType::MouseUp})
      eng().postEvent(roots::mouse(type, at.x, at.y));
  };
  click();
  ASSERT_TRUE(runUntil([&] { return game::Char::player().targetMonster.lock() == monster; }, 12))
      << "the click did not focus the monster";
  EXPECT_TRUE(inTab([] { return playing(demo::kWorldFoeMarkEffect).empty(); }))
      << "a mere focus started the mark";
  passTheDoubleTapWindow();
  ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
  click();
  bool started = false;
  int shown = 0;
  for (int frame = 0; frame < 12 && shown == 0; ++frame) {
    runFrames(1);
    const auto marks = inTab([] { return playing(demo::kWorldFoeMarkEffect); });
    if (marks.empty()) continue;
    started = true;
    inTab([&] {
      EXPECT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks.front()->x, monster->x);
      EXPECT_EQ(marks.front()->y, monster->y);
      EXPECT_TRUE(playing(demo::kWorldOtherMarkEffect).empty());
    });
    shown = pixelsNear(monster->x, monster->y, demo::kWorldFoeMarkColour);
  }
  ASSERT_TRUE(started) << "the click started no foe's mark";
  EXPECT_GT(shown, 40) << "the foe's mark does not show at the monster";
  save("focus_mark_on_a_monster.png");
}

}  // namespace
