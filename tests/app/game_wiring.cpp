#include "tests/ui/game_wiring.h"

#include "app/tab_links.h"

namespace uitest {

// The composition root's own wiring: these tests follow a message from the dispatcher to what
// the screens and the automation make of it.
void wireGame() { game::installGameWiring(); }

}  // namespace uitest
