#pragma once

// A tab with the whole canvas whose messages go through its real dispatcher, keeping every
// request sent: for what the screens make of the server's messages.
#include "tests/incoming/handler_world.h"
#include "tests/ui/world_screen_fixture.h"

namespace incomingtest {

class DispatchWorldTest : public Dispatching<worldtest::WorldScreenTest> {};

}  // namespace incomingtest
