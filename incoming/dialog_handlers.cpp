// What the server asks and says: NPC menus and conversations, the server's questions and
// dialogs, prompts, notices, the world chat and the tickers.
#include "incoming/handler_families.h"

namespace game {

std::span<const HandlerEntry> dialogHandlers() { return {}; }

}  // namespace game
