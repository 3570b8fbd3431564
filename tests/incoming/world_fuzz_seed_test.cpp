// The dispatcher fuzz target's seeds of the world scenario: every message the fake server's
// world scenario sends, committed as built (CLIENT_WRITE_FUZZ_SEEDS=1 writes them again after
// the scenario changed) and replayed in the meadow as the fuzz target stands in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include "net/message.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_seeds.h"

namespace incomingtest {
namespace {

using WorldFuzzSeedTest = fuzzseeds::MeadowModelSeedTest;

TEST_F(WorldFuzzSeedTest, EveryMessageOfTheScenarioIsInACommittedSeed) {
  std::vector<net::Message> tooLong;
  const auto seeds = worldScenarioSeeds(&tooLong);
  ASSERT_FALSE(seeds.empty());
  // Each message once, whole, in the seeds' order.
  std::vector<uint8_t> all, expected;
  for (const auto& [name, bytes] : seeds) {
    EXPECT_EQ(bytes.size() % 2, 0u) << name;
    for (net::Message& m : fuzzinput::splitDispatchInput(bytes))
      fuzzinput::appendDispatchInput(all, m);
  }
  std::size_t messages = 0;
  for (net::Message& m : worldScenarioMessages()) {
    std::vector<uint8_t> one;
    fuzzinput::appendDispatchInput(one, m);
    if (one.size() > kWorldSeedLimit) continue;
    expected.insert(expected.end(), one.begin(), one.end());
    ++messages;
  }
  EXPECT_EQ(all, expected);
  EXPECT_EQ(fuzzinput::splitDispatchInput(all).size(), messages);
  EXPECT_GT(messages, 50u);
  for (net::Message& m : tooLong)
    std::printf("longer than a fuzz input: command %d, %zu bytes\n", m.command(),
                m.reader().rest().size());
  // Which handlers they reach is the dispatcher's reach test's (tests/app), in both tabs.
  expectEverySeed(seeds, [](const std::string&) {});
}

}  // namespace
}  // namespace incomingtest
