/*
 * Checks SoundFunc through a log of clips loaded, played and stopped, without listening to
 * anything. A request passes the gate for its tab, the sound setting, the index check and the
 * music rules before it reaches the output. Requests from other threads wait in a bounded queue
 * until the engine runs a frame, and the gate is applied then. SoundFunc keeps static state, so
 * init has to come before playing, and the last test resets it by hand around its own engine.
 */
#include "core/sound_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/sound_output_fixture.h"

namespace {

using game::SoundFunc;
using Strings = std::vector<std::string>;

class SoundPlayerTest : public sounds::SoundTest {};

TEST_F(SoundPlayerTest, LoadsMusicThenSoundsOnce) {
  SoundFunc::init(3, 39);
  // Music and sounds share one numbering with music first: 3 + 39 = 42 clips, sound 0 is clip 3
  // and sound 38 is clip 41. A second init changes nothing, even with other counts.
  ASSERT_EQ(log.loads.size(), 42u);
  EXPECT_EQ(log.loads[0], "0 res/music/0");
  EXPECT_EQ(log.loads[2], "2 res/music/2");
  EXPECT_EQ(log.loads[3], "3 res/sound/0");
  EXPECT_EQ(log.loads[41], "41 res/sound/38");
  SoundFunc::init(5, 50);
  EXPECT_EQ(log.loads.size(), 42u);
  EXPECT_EQ(SoundFunc::musicClipCount(), 3);
}

TEST_F(SoundPlayerTest, TabGate) {
  SoundFunc::init(3, 39);
  struct Case {
    const char* shown;
    int fromScene;
    bool soundOn;
    bool plays;
  };
  // Scene 0 is heard while "Main" is shown and scene 1 while "Main2" is. Each scene also has its
  // own sound flag, and both conditions must hold.
  const Case cases[] = {
      {"Main", 0, true, true},   {"Main", 1, true, false},  {"Main2", 1, true, true},
      {"Main2", 0, true, false}, {"Main", 0, false, false}, {"Main2", 1, false, false},
  };
  for (const Case& c : cases) {
    show(c.shown);
    soundOn[c.fromScene] = c.soundOn;
    log.played.clear();
    SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, c.fromScene);
    EXPECT_EQ(log.played, c.plays ? Strings{"once 3 0.50"} : Strings{})
        << c.shown << " " << c.fromScene;
    // Puts the flag back so that a row with sound off does not silence later rows.
    soundOn[c.fromScene] = true;
  }
  // A hidden tab never asks for the setting; a shown one with none lent is a fault.
  SoundFunc::setSoundSetting(nullptr);
  show("Main");
  SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 1);
  EXPECT_THROW(SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0), std::logic_error);
  EXPECT_TRUE(log.played.empty());
}

TEST_F(SoundPlayerTest, MusicLoopsOnceAndAirShipPlaysOnce) {
  SoundFunc::init(3, 39);
  SoundFunc::playMusic(SoundFunc::RAIN, 0.2f, 0, 0);
  EXPECT_TRUE(SoundFunc::isMusicPlaying());
  // A loop already playing goes on.
  SoundFunc::playMusic(SoundFunc::TAITAONANGLUONG, 0.9f, 0, 0);
  // Without this stop the next RAIN request would be ignored like the one before it. AIR_SHIP
  // needs no stop: it plays once over the running loop.
  SoundFunc::stopMusic();
  SoundFunc::playMusic(SoundFunc::RAIN, 0.8f, 0, 0);
  SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, 0, 0);
  SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, 0, 1);  // tab 2 is not shown
  EXPECT_EQ(log.played, (Strings{"loop 1 0.01", "loop 1 0.50", "once 0 0.21"}));

  log.stops = 0;
  SoundFunc::stopAll();
  EXPECT_EQ(log.stops, 42);
  EXPECT_FALSE(SoundFunc::isMusicPlaying());
  EXPECT_FALSE(SoundFunc::isRunSoundPlaying());
}

TEST_F(SoundPlayerTest, OutOfRangeAndMissingClipsPlayNothing) {
  SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0);  // nothing loaded yet
  SoundFunc::init(3, 39);
  // Named by clip number, so a sound needs the offset of 3 and a piece of music does not.
  log.missing = {3 + SoundFunc::GONG, SoundFunc::RAIN};
  SoundFunc::playSound(-1, 0.5f, 0);
  // The first index past the end: sounds run from 0 to 38 and, below, music from 0 to 2.
  SoundFunc::playSound(39, 0.5f, 0);
  SoundFunc::playMusic(3, 0.5f, 0, 0);
  SoundFunc::playSound(SoundFunc::GONG, 0.5f, 0);
  SoundFunc::playMusic(SoundFunc::RAIN, 0.5f, 0, 0);
  EXPECT_TRUE(log.played.empty());
  EXPECT_FALSE(SoundFunc::isMusicPlaying());
}

TEST_F(SoundPlayerTest, OtherThreadsAreQueuedForTheMainThreadNotLost) {
  SoundFunc::init(3, 39);
  std::thread worker([] {
    engine::setCurrentThreadName("reader");
    SoundFunc::playSound(SoundFunc::MOVE, 0.1f, 0);
    SoundFunc::playSound(SoundFunc::MOVE, 0.1f, 1);  // tab 2 is hidden when it is carried out
    SoundFunc::playMusic(SoundFunc::RAIN, 0.8f, 0, 0);
    // Three calls are already queued, so this loop overfills the queue. Of the kMaxQueued calls
    // kept, the one for the hidden tab is silent, which leaves kMaxQueued - 1 in the log.
    for (std::size_t i = 0; i < SoundFunc::kMaxQueued + 10; ++i)
      SoundFunc::playSound(SoundFunc::FLY, 0.2f, 0);
  });
  worker.join();
  EXPECT_TRUE(log.played.empty());
  engine_->runFrames(1);  // the player's engine object serves the queue
  ASSERT_FALSE(log.played.empty());
  EXPECT_EQ(log.played[0], "once 4 0.10");
  EXPECT_EQ(log.played[1], "loop 1 0.50");
  // The queue is bounded: the calls beyond it were dropped, the rest played in order.
  EXPECT_EQ(log.played.size(), SoundFunc::kMaxQueued - 1);
  EXPECT_EQ(log.played.back(), "once 7 0.20");
}

TEST(SoundPlayerEngine, PlaysSilentlyWhenTheClipsAreMissing) {
  engine::setCurrentThreadName(game::Tab::kMainThreadName);
  engine::ManualClock clock;
  engine::Engine::Options o;
  o.display = engine::Engine::Display::None;
  o.clock = &clock;
  engine::Engine e(o);
  e.scenes().add("Main", {});
  e.runFrames(1);
  game::SoundFunc::reset();
  const bool on[2] = {true, true};
  game::SoundFunc::setSoundSetting(std::make_unique<sounds::FlagSetting>(on));
  game::SoundFunc::init(3, 39);
  e.runFrames(20);
  game::SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0);
  game::SoundFunc::playMusic(SoundFunc::RAIN, 0.8f, 0, 0);
  EXPECT_FALSE(game::SoundFunc::isMusicPlaying());
  game::SoundFunc::stopAll();
  // Clears the static state before the engine goes out of scope, so that nothing from here reaches
  // a later test.
  game::SoundFunc::reset();
  game::SoundFunc::setSoundSetting(nullptr);
}

}  // namespace
