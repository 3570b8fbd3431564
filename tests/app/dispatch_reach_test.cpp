// The dispatcher's seed corpus reaches every registered handler: each committed input of
// fuzz_dispatch/ is replayed as the fuzz target runs it (its amounts' width chosen by its
// length), in both tabs, through tables that count which handlers returned (HandlerReach).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "protocol/commands.h"
#include "tests/fuzz/dispatch_reach.h"
#include "tests/fuzz/dispatch_run.h"

namespace {

namespace fs = std::filesystem;
using fuzzinput::HandlerReach;

const HandlerReach::Count& countOf(game::Command command, game::Stage stage) {
  for (const auto& c : HandlerReach::instance().counts())
    if (c.entry.command == command && c.entry.stage == stage) return c;
  throw std::logic_error("no such handler");
}

// The counting tables see each message as the client's do: a whole message returns, one cut
// short is called and throws, and no other handler counts.
TEST(DispatchReach, CountsAHandlerThatReturnedApartFromOneThatThrew) {
  HandlerReach& reach = HandlerReach::instance();
  fuzzinput::DispatchRun run;
  run.countReach(true);
  // MONEY: the gold (a long), the gems and the rubies; then the gold alone, cut short.
  const std::vector<uint8_t> wholeAndCut = {6, 16, 0, 0, 0, 0, 0, 0, 0, 9, 0,
                                            0, 0,  1, 0, 0, 0, 2, 6, 1, 0};
  reach.clear();
  run.run(wholeAndCut, false);
  const auto& money = countOf(game::Command::MONEY, game::Stage::First);
  EXPECT_EQ(money.called, 2);
  EXPECT_EQ(money.returned, 1);
  int others = 0;
  for (const auto& c : reach.counts()) others += &c == &money ? 0 : c.called;
  EXPECT_EQ(others, 0);
  // Without counting, nothing is counted.
  reach.clear();
  run.countReach(false);
  run.run(wholeAndCut, false);
  EXPECT_EQ(countOf(game::Command::MONEY, game::Stage::First).called, 0);
}

TEST(DispatchReach, EveryRegisteredHandlerIsReachedBySomeSeed) {
  const fs::path folder =
      fs::path(std::getenv("CLIENT_SOURCE_DIR")) / "tests" / "fuzz" / "corpus" / "fuzz_dispatch";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  HandlerReach& reach = HandlerReach::instance();
  reach.clear();
  fuzzinput::DispatchRun run;
  run.countReach(true);
  for (const int tab : {1, 2}) {
    run.setTabNumber(tab);
    for (const fs::path& file : files) {
      const auto bytes = engine::files::readWhole(file);
      ASSERT_TRUE(bytes) << file;
      // The amounts' width as the fuzz target reads them for this input.
      run.setAmountsAs32Bit(bytes->size() % 2 == 0);
      run.run(*bytes, false);
    }
  }
  for (const HandlerReach::Count* c : reach.unreached()) {
    ADD_FAILURE() << "no seed reaches " << HandlerReach::nameOf(c->entry)
                  << (c->called > 0 ? " (its messages all threw: " + c->firstError + ")" : "");
  }
}

}  // namespace
