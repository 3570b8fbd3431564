// The panel's lists of people: friends, enemies, the top lists and the achievements, and the
// power of a character the player looks at.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> listHandlers() { return {}; }

}  // namespace game
