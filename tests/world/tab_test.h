#pragma once

#include <gtest/gtest.h>

#include "tab/tab.h"
#include "tests/fixtures/recording_world_events.h"
#include "world/world.h"

namespace worldtest {

// A test with tab 1 bound for its whole run, so the records' per-tab state is fresh each time;
// the tab's world reports to a recording display.
class TabTest : public ::testing::Test {
 protected:
  TabTest() { game::World::instance().setEvents(&events_); }

  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::RecordingWorldEvents events_;
};

}  // namespace worldtest
