#pragma once

namespace uitest {

// What the composition root sets for the tab bound to the thread before the application object
// is made: the dispatcher and the automation's hooks and link. Each test binary that uses the
// screens' fixtures gives its own (its folder's game_wiring.cpp), after what it links: the
// screens' tests a stand-in dispatcher and recording hooks, the handlers' tests the real
// dispatcher and recording hooks, the automation's tests the real hub.
void wireGame();

}  // namespace uitest
