// Arbitrary messages through the dispatcher of a fully built tab (its application object,
// canvas, screens and data folder): each input is a run of messages (dispatch_input.h), handed to
// the tab's Controller in order, as the session's pump does, then one game step and one paint.
// Each input starts over in a tab of its own with the player standing in the world scenario's
// map with its monsters and NPC (dispatch_run.h), so a finding replays alone; the seed corpus
// holds recorded sessions of such messages. A session of the tab that tries to reach a server
// is a finding: the run must not dial anyone's server.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/dispatch_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzzinput::DispatchRun run;
  // Both widths of the server's large amounts, chosen by the input itself so that a finding
  // replays as it was found.
  run.setAmountsAs32Bit(size % 2 == 0);
  if (run.run({data, size}, false).sessionLookups != 0) std::abort();
  return 0;
}
