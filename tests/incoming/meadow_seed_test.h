#pragma once

// The fixture of the fuzz seed tests: each seed is replayed as the fuzz target does, in a tab
// that has just entered the meadow with the stored game data read. A test clears, before the
// seed, what entering the map left that its seed's marks would otherwise find already there.
#include <cstdint>
#include <vector>

#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"

namespace fuzzseeds {

class MeadowSeedTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    incomingtest::readStoredGameData();
  }

  virtual void clearBeforeSeed() {}

  void replay(const std::vector<uint8_t>& bytes) {
    dispatch(incomingtest::enterMeadowMap());
    clearBeforeSeed();
    dispatch(fuzzinput::splitDispatchInput(bytes));
  }
};

}  // namespace fuzzseeds
