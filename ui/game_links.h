#pragma once

namespace game {

// Sets, for the tab bound to the running thread, the interfaces through which the strict
// layers reach the game: pictures ask the server through the tab's requests and read the
// canvas; requests ask the canvas to connect first or to show the wait box; the world reports
// to the game screen. The composition
// root calls it once per tab; each call looks the tab's objects up, so nothing outlives them.
void installGameLinks();

}  // namespace game
