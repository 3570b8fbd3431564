// The shops: the contents of a shop the server opens, with its tabs and priced items.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> shopHandlers() { return {}; }

}  // namespace game
