#include "tests/ui/game_wiring.h"

#include <memory>

#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/stand_in_dispatch.h"

namespace uitest {

// The screens alone: no dispatcher, no hub.
void wireGame() {
  installStandInDispatch();
  installRecordingHooks();
}

}  // namespace uitest
