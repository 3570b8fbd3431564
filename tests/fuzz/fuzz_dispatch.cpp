// Arbitrary messages through the dispatcher of a fully built tab (its application object,
// canvas, screens and data folder): each input is a run of messages (dispatch_input.h), handed to
// the tab's Controller in order, as the session's pump does, then one game step and one paint.
// Each input starts over in a tab of its own with the player standing in the world scenario's
// map with its monsters and NPC (dispatch_run.h), so a finding replays alone; the seed corpus
// holds recorded sessions of such messages. A session of the tab that tries to reach a server
// is a finding: the run must not dial anyone's server.
//
// With FUZZ_DISPATCH_REACH set, the inputs go through counting tables and the run ends by
// printing which registered handlers they reached (run it on the corpus's files to list what
// the seeds reach).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/dispatch_reach.h"
#include "tests/fuzz/dispatch_run.h"

namespace {

bool countReach() {
  static const bool on = std::getenv("FUZZ_DISPATCH_REACH") != nullptr;
  return on;
}

void printReach() {
  std::fputs(("dispatch reach: " + fuzzinput::HandlerReach::instance().listing()).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzzinput::DispatchRun run;
  static const bool reach = [] {
    if (!countReach()) return false;
    run.countReach(true);
    // Made before the exit handler is set, so that it is destroyed after the handler ran.
    (void)fuzzinput::HandlerReach::instance();
    std::atexit(&printReach);
    return true;
  }();
  (void)reach;
  // Both widths of the server's large amounts and both tabs, chosen by the input itself so
  // that a finding replays as it was found.
  run.setAmountsAs32Bit(size % 2 == 0);
  run.setTabNumber(size % 4 >= 2 ? 2 : 1);
  if (run.run({data, size}, false).sessionLookups != 0) std::abort();
  return 0;
}
