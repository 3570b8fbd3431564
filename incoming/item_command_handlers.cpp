// The second dispatcher's item commands: the consignment shop's pages, one item's new data,
// a plain item list, timed items and the skill shortcuts.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> itemCommandHandlers() { return {}; }

}  // namespace game
