/*
 * Drives an Engine without a display, frame by frame, and checks when scenes load, become active,
 * receive input and are destroyed. The fixture registers two scenes whose probes append lines such
 * as "Main.update" to one shared log, so the order of lines shows the order of calls. Loads and
 * unloads are only requests: the returned operation completes in a later frame(), so most tests
 * call frame() between asking and checking. Scene values are handles that can outlive the scene
 * they name.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "loop_probe.h"

namespace {

using engine::Engine;
using engine::Scene;
using probe::Probe;

// Two scenes like the client's: "Main" (build index 0) and "Main2" (1), one probe each.
class ScenesTest : public ::testing::Test {
 protected:
  ScenesTest() {
    engine_ = std::make_unique<Engine>(probe::noDisplay(clock));
    addScene("Main");
    addScene("Main2");
  }

  void addScene(const std::string& name) {
    // The factory runs when the scene loads, after addScene has returned, so name is captured by
    // copy.
    engine_->scenes().add(name, [this, name] {
      std::vector<std::unique_ptr<engine::Behaviour>> list;
      auto p = std::make_unique<Probe>(name, &log);
      // std::map never moves its elements, so this address stays good while other names are added,
      // and the flag can still be read once the probe is gone.
      p->destroyed = &destroyed[name];
      // Not owning: the scene gets the probe through the list, and this pointer dangles once the
      // scene is unloaded.
      probes[name] = p.get();
      list.push_back(std::move(p));
      return list;
    });
  }

  engine::Scenes& scenes() { return engine_->scenes(); }

  void postKey() {
    engine::Event key;
    key.type = engine::EventType::KeyDown;
    key.key = engine::Key::Z;
    engine_->postEvent(key);
  }

  // Keeps just the GUI lines, in order, so the input tests need not list starts and updates.
  std::vector<std::string> guiLines() const {
    std::vector<std::string> out;
    for (const auto& l : log) {
      if (l.find(".gui:") != std::string::npos) out.push_back(l);
    }
    return out;
  }

  engine::ManualClock clock;
  std::vector<std::string> log;
  std::map<std::string, Probe*> probes;
  std::map<std::string, bool> destroyed;
  std::unique_ptr<Engine> engine_;  // last: its scenes' probes write to the members above
};

TEST_F(ScenesTest, TheFirstSceneLoadsAtTheFirstFrameAndIsActive) {
  // Adding a scene only registers it; nothing is loaded before the first frame.
  EXPECT_EQ(scenes().loadedCount(), 0);
  engine_->frame();
  ASSERT_EQ(scenes().loadedCount(), 1);
  EXPECT_EQ(scenes().activeName(), "Main");
  EXPECT_EQ(scenes().active().buildIndex(), 0);
  EXPECT_EQ(log.front(), "Main.start");
}

TEST_F(ScenesTest, AnAdditiveLoadCompletesAtTheNextFrameAndBothScenesRun) {
  engine_->frame();
  auto op = scenes().loadAdditive(1);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->done());
  EXPECT_EQ(scenes().loadedCount(), 1);

  log.clear();
  engine_->frame();
  ASSERT_TRUE(op->done());
  EXPECT_FALSE(op->failed());
  const Scene second = scenes().at(1);
  EXPECT_EQ(op->scene(), second);
  EXPECT_EQ(second.name(), "Main2");
  EXPECT_EQ(second.buildIndex(), 1);
  // Loading adds beside the active scene; it does not switch.
  EXPECT_EQ(scenes().activeName(), "Main");
  // The new scene starts before any update and takes part in the whole frame. Stages run across
  // scenes: both updates come before the first repaint.
  EXPECT_EQ(log, (std::vector<std::string>{"Main2.start", "Main.update", "Main2.update", "Main.gui:Repaint",
                                           "Main2.gui:Repaint"}));
}

TEST_F(ScenesTest, InputGoesToTheActiveSceneOnlyAndTheRepaintToAll) {
  engine_->frame();
  scenes().loadAdditive(1);
  engine_->frame();
  log.clear();
  postKey();
  engine_->frame();
  EXPECT_EQ(guiLines(), (std::vector<std::string>{"Main.gui:KeyDown", "Main.gui:Repaint", "Main2.gui:Repaint"}));

  ASSERT_TRUE(scenes().setActive(scenes().byName("Main2")));
  EXPECT_EQ(scenes().activeName(), "Main2");
  log.clear();
  postKey();
  engine_->frame();
  // Switching the active scene moves the key event to Main2, but the repaints keep their load
  // order.
  EXPECT_EQ(guiLines(), (std::vector<std::string>{"Main2.gui:KeyDown", "Main.gui:Repaint", "Main2.gui:Repaint"}));
}

TEST_F(ScenesTest, UnloadDestroysTheSceneAtTheNextFrameAndItsHandleTurnsInvalid) {
  engine_->frame();
  scenes().loadAdditive(1);
  engine_->frame();
  const Scene second = scenes().at(1);
  // Main2 is made active so that its unload also has to choose a new active scene.
  scenes().setActive(second);

  auto op = scenes().unload(second);
  ASSERT_TRUE(op);
  EXPECT_EQ(scenes().unload(second), nullptr) << "a second unload of the same scene";
  // Until the next frame the scene is still alive and its handle valid; only the request has been
  // recorded.
  EXPECT_TRUE(second.isValid());
  EXPECT_FALSE(destroyed["Main2"]);

  engine_->frame();
  EXPECT_TRUE(op->done());
  EXPECT_TRUE(destroyed["Main2"]);
  // The same const handle now answers differently, so validity is looked up at each call and not
  // stored in the handle.
  EXPECT_FALSE(second.isValid());
  EXPECT_EQ(second.name(), "");
  EXPECT_EQ(second.buildIndex(), -1);
  EXPECT_EQ(scenes().unload(second), nullptr);
  EXPECT_FALSE(scenes().setActive(second));
  // The active scene went away: the first loaded one takes over.
  EXPECT_EQ(scenes().activeName(), "Main");
  EXPECT_FALSE(destroyed["Main"]);
}

TEST_F(ScenesTest, ASceneLoadedAgainIsAFreshOneWithANewHandle) {
  engine_->frame();
  scenes().loadAdditive(1);
  engine_->frame();
  const Scene first = scenes().at(1);
  scenes().unload(first);
  engine_->frame();
  auto op = scenes().loadAdditive(1);
  engine_->frame();
  EXPECT_TRUE(op->scene().isValid());
  // Build index and name are the same as before, yet the handles differ: a handle stands for one
  // load, not for a scene name.
  EXPECT_NE(op->scene(), first);
  EXPECT_FALSE(first.isValid());
}

TEST_F(ScenesTest, AnUnknownBuildIndexFailsAtOnce) {
  // Valid indices are 0 and 1, so 2 is the first one past the end. A failed load still returns an
  // operation, already done, whereas a refused unload returns null.
  for (const int index : {-1, 2, 99}) {
    auto op = scenes().loadAdditive(index);
    EXPECT_TRUE(op->done());
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->scene().isValid());
  }
  EXPECT_EQ(scenes().buildIndexOf("Main2"), 1);
  // Scene names are matched with case, unlike resource paths.
  EXPECT_EQ(scenes().buildIndexOf("main2"), -1);
}

TEST_F(ScenesTest, TheActiveNameIsReadOnlyOnTheMainThread) {
  engine_->frame();
  std::string seen = "unset";
  std::thread other([&] { seen = scenes().activeName(); });
  // Joining first makes it safe to read seen here. Another thread gets an empty name, not the
  // active one.
  other.join();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(scenes().activeName(), "Main");
}

TEST_F(ScenesTest, ATaskCanLoadASceneAcrossFramesAndSwitchToIt) {
  engine_->frame();
  // Load when missing, wait for it frame by frame, then make it active.
  std::shared_ptr<engine::SceneOperation> op;
  int frames = 0;
  // run() makes the first step at once: frames is 1 and the load is requested. The next frame
  // completes the load before it advances tasks, so step 2 finds op done, switches scene and
  // returns false, which ends the task with frames at 2.
  const auto id = engine_->tasks().run([&] {
    ++frames;
    if (!op) op = scenes().loadAdditive(1);
    if (!op->done()) return true;
    scenes().setActive(scenes().at(1));
    return false;
  });
  EXPECT_NE(id, 0u);
  engine_->frame();
  EXPECT_EQ(scenes().activeName(), "Main2");
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(engine_->tasks().running(id));
}

TEST_F(ScenesTest, HandlesOfAnEngineThatEndedNeverNameANewScene) {
  engine_->frame();
  const Scene old = scenes().active();
  EXPECT_TRUE(old.isValid());
  // Ending the engine ends its scenes, so a handle kept outside must report invalid and not reach
  // into freed state.
  engine_.reset();
  EXPECT_FALSE(old.isValid());
  Engine again(probe::noDisplay(clock));
  again.scenes().add("Main", {});
  again.frame();
  EXPECT_TRUE(again.scenes().active().isValid());
  EXPECT_FALSE(old.isValid());
  // The new scene has the same name and position as the old one, so neither may be what identifies
  // a handle.
  EXPECT_NE(again.scenes().active(), old);
}

}  // namespace
