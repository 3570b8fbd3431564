// The player's task and missions, timed effects and the battlefield's notices.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> taskHandlers() { return {}; }

}  // namespace game
