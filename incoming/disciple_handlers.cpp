// The disciple: its information, base stats, activity points and skill cooldowns.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> discipleHandlers() { return {}; }

}  // namespace game
