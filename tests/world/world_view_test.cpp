// The world's view of the display: without one it reads the canvas's starting values; what the
// world asks of the display goes to its events, never to the view; the run cues follow the
// view's frame.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sound_player.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/fixtures/recording_world_events.h"
#include "tests/fixtures/settable_world_view.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_sound.h"
#include "world/world.h"

namespace {

using Strings = std::vector<std::string>;

class WorldViewTest : public sounds::SoundTest {
 protected:
  WorldViewTest() {
    game::SoundFunc::init(game::SoundFunc::kMusicCount, game::SoundFunc::kSoundCount);
  }

  // Sets the tab's view and keeps a handle on it (the tab owns it).
  fixtures::SettableWorldView& setView() {
    auto view = std::make_unique<fixtures::SettableWorldView>();
    fixtures::SettableWorldView& v = *view;
    game::TabLink<game::WorldView>::set(std::move(view));
    return v;
  }

  game::Tab tab_{1};
  game::TabScope scope_{tab_};
};

TEST_F(WorldViewTest, WithoutAViewReadsAreTheStartingValues) {
  EXPECT_FALSE(game::canvasView::present());
  EXPECT_EQ(game::canvasView::frameCounter(), 0);
  EXPECT_EQ(game::canvasView::backgroundType(), -1);
  EXPECT_EQ(game::canvasView::screenWidth(), 0);
  EXPECT_FALSE(game::canvasView::panelShown());
  EXPECT_EQ(game::canvasView::bannerTable(), nullptr);

  fixtures::SettableWorldView& v = setView();
  v.frame = 16;
  v.width = 320;
  v.banners["41"] = "7,3";
  EXPECT_EQ(game::canvasView::frameCounter(), 16);
  EXPECT_TRUE(game::canvasView::wideScreen());
  EXPECT_EQ(game::canvasView::bannerTable()->at("41"), "7,3");
}

// What the world asks of the display (here: drop the pointer while a pull carries the
// character) goes to the world's events; without them it is an error, not a silent no-op.
TEST_F(WorldViewTest, RequestsGoToTheWorldsEvents) {
  setView();
  game::Char c;
  EXPECT_THROW(c.pulledStep(), std::logic_error);

  fixtures::RecordingWorldEvents events;
  game::World::instance().setEvents(&events);
  c.pulledStep();
  EXPECT_EQ(events.calls, (Strings{"hideWaitNotice", "clearPointer"}));
}

TEST_F(WorldViewTest, RunningIsHeardOnEighthFramesOfAShownCanvasOnly) {
  game::GameSound& s = game::GameSound::instance();
  s.playOnEighthFrame(0.4f);  // frame 0, but no canvas
  EXPECT_TRUE(log.played.empty());

  fixtures::SettableWorldView& v = setView();
  v.shown = false;
  s.playFastOnEighthFrame();
  EXPECT_TRUE(log.played.empty());

  v.shown = true;
  for (int f : {7, 8, 9}) {
    v.frame = f;
    s.playOnEighthFrame(0.4f);
  }
  EXPECT_EQ(log.played, Strings{"once 4 0.40"});
  EXPECT_EQ(s.playedSounds, 1);
}

}  // namespace
