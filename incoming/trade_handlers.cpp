// The two-sided panel pages and the player's records they show: the trade, the combine page
// with its result animation, the intrinsic ability, one worn item's extra values and the second
// disciple.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> tradeHandlers() { return {}; }

}  // namespace game
