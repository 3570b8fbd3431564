#pragma once

// The fuzz seed tests whose marks are the model's: each seed is replayed as the fuzz target
// does, in a tab with no screen that has just entered the meadow with the stored game data
// read. A test clears, before the seed, what entering the map left that its seed's marks would
// otherwise find already there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"

namespace fuzzseeds {

// The seeds' replay on a fixture of a tab, with or without the screens.
template <class Base>
class MeadowSeeds : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    incomingtest::readStoredGameData();
  }

  virtual void clearBeforeSeed() {}
  // What the fixture itself forgets of entering the map before the seed.
  virtual void forgetEntering() {}

  void replay(const std::vector<uint8_t>& bytes) {
    dispatch(incomingtest::enterMeadowMap());
    clearBeforeSeed();
    forgetEntering();
    dispatch(fuzzinput::splitDispatchInput(bytes));
  }

  // Every seed stays under the fuzz runs' 4096 bytes and is committed as built; replayed as
  // committed (after `before`), it leaves the marks that `expectReached` checks.
  void expectEverySeed(const Seeds& seeds,
                       const std::function<void(const std::string&)>& expectReached,
                       const std::function<void()>& before = {}) {
    for (const auto& [name, bytes] : seeds) {
      SCOPED_TRACE(name);
      EXPECT_LT(bytes.size(), 4096u);
      const std::vector<uint8_t> stored = committed(name, bytes);
      ASSERT_FALSE(stored.empty()) << "no committed seed " << name;
      EXPECT_EQ(stored, bytes) << "the committed seed is out of date";
      if (before) before();
      replay(stored);
      expectReached(name);
    }
  }
};

// With no screen: what entering the map asked of the screens is forgotten too.
class MeadowModelSeedTest : public MeadowSeeds<incomingtest::HandlerWorldTest> {
 protected:
  void forgetEntering() override { ui.calls.clear(); }

  // Whether the screens were asked for a line beginning with `start` during the seed.
  bool askedFor(const std::string& start) const {
    for (const std::string& c : ui.calls)
      if (c.rfind(start, 0) == 0) return true;
    return false;
  }
  // The last line asked beginning with `start`; empty when none was.
  std::string lastAsked(const std::string& start) const {
    for (auto it = ui.calls.rbegin(); it != ui.calls.rend(); ++it)
      if (it->rfind(start, 0) == 0) return *it;
    return {};
  }
};

}  // namespace fuzzseeds
