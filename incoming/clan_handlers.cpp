// The clans: a clan's information, its members and their changes, its messages, the search
// results and the clans' pictures.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> clanHandlers() { return {}; }

}  // namespace game
