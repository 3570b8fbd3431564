// The dispatcher's fuzz runs start every input over: an input run after others leaves what it
// leaves alone, so a finding replays by itself and a short run finds the same on every machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/fuzz/dispatch_run.h"
#include "tests/net/long_numbers.h"

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The seed corpus and the saved findings: recorded sessions along the login road, the world's
// fights and arrivals, the server's settings and data blocks.
std::vector<Input> corpus() {
  const fs::path folder =
      fs::path(std::getenv("CLIENT_SOURCE_DIR")) / "tests" / "fuzz" / "corpus" / "fuzz_dispatch";
  std::vector<Input> inputs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    auto bytes = engine::files::readWhole(entry.path());
    if (bytes) inputs.push_back({entry.path().filename().string(), std::move(*bytes)});
  }
  std::sort(inputs.begin(), inputs.end(),
            [](const Input& a, const Input& b) { return a.name < b.name; });
  return inputs;
}

void expectSame(const fuzzinput::Observed& alone, const fuzzinput::Observed& after,
                const std::string& what) {
  EXPECT_EQ(after.summary, alone.summary) << what;
  EXPECT_EQ(after.requests, alone.requests) << what;
  EXPECT_EQ(after.dialled, alone.dialled) << what;
  EXPECT_TRUE(after.frame == alone.frame) << what << ": the painted frame differs";
}

TEST(DispatchReplay, EachInputLeavesTheSameAloneAsAfterAnyOther) {
  const std::vector<Input> inputs = corpus();
  ASSERT_GE(inputs.size(), 5u);
  fuzzinput::DispatchRun run;
  std::vector<fuzzinput::Observed> alone;
  for (const Input& input : inputs) alone.push_back(run.run(input.bytes));
  // Some input changes what is seen, or the comparison below would show nothing.
  ASSERT_FALSE(std::all_of(alone.begin(), alone.end(), [&](const fuzzinput::Observed& o) {
    return o.frame == alone[0].frame;
  }));
  // Each one after its neighbours, in both orders: once through the list forwards, each run
  // after the one before it, then back, each after the one after it.
  (void)run.run(inputs[0].bytes);
  for (std::size_t i = 1; i < inputs.size(); ++i)
    expectSame(alone[i], run.run(inputs[i].bytes), inputs[i].name + " after " + inputs[i - 1].name);
  for (std::size_t i = inputs.size() - 1; i > 0; --i) {
    expectSame(alone[i - 1], run.run(inputs[i - 1].bytes),
               inputs[i - 1].name + " after " + inputs[i].name);
  }
}

// The saved findings came from runs that read the amounts as 64-bit longs; they keep standing
// for their faults in that form too.
TEST(DispatchReplay, TheFindingsAlsoRunWithLongAmounts) {
  const nettest::LongNumbers longs;
  fuzzinput::DispatchRun run;
  int findings = 0;
  for (const Input& input : corpus()) {
    if (!input.name.starts_with("finding-")) continue;
    ++findings;
    (void)run.run(input.bytes);
  }
  EXPECT_GE(findings, 3);
}

// A run dials no server: what the handlers dial goes to the capturing connections, and the
// tab's own sessions never look a host up, let alone open a socket.
TEST(DispatchReplay, ARunsSessionsLookNoHostUp) {
  fuzzinput::DispatchRun run;
  for (const Input& input : corpus())
    EXPECT_EQ(run.run(input.bytes, false).sessionLookups, 0) << input.name;
}

}  // namespace
