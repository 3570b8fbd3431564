#pragma once

namespace game {

class Main;

// Sets, for the tab bound to the running thread, every interface through which the layers
// below the game reach up to it. The tab's root calls it once, as it makes its tab.
void installTabLinks(Main& root);

}  // namespace game
