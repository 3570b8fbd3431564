#pragma once

// The fixture of the fuzz seed tests: each seed is replayed as the fuzz target does, in a tab
// that has just entered the meadow with the stored game data read. A test clears, before the
// seed, what entering the map left that its seed's marks would otherwise find already there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"

namespace fuzzseeds {

class MeadowSeedTest : public MeadowSeeds<worldtest::WorldScreenTest> {};

}  // namespace fuzzseeds
