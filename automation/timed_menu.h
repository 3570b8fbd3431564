#pragma once

namespace game::timedmenu {

// The tab's pop-up menu as the timed features drive it, on the main thread.
// A menu is up (a server's answer has been shown).
bool shown();
// Selects the entry, carries it out and closes the menu; nothing when no menu is up or the
// index names no entry.
void choose(int index);
// Closes the menu without a choice.
void close();

}  // namespace game::timedmenu
