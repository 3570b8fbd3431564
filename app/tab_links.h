#pragma once

namespace game {

class Main;

// Sets, for the tab bound to the running thread, every interface through which the layers
// below the game reach up to it. The tab's root calls it once, as it makes its tab.
void installTabLinks(Main& root);

// The part of it that the game's application object needs before it is made: the tab's
// dispatcher and the automation's hooks and link, besides the game's own links. Benchmarks and
// runs without a tab root call it themselves.
void installGameWiring();

}  // namespace game
