#pragma once

#include <memory>
#include <vector>

namespace game {

class DrawContext;

// A piece drawn over the world (a conversation box, a pop-up) that keeps itself in the tab's
// overlay lists and takes itself out of them.
class Overlay {
 public:
  struct State {
    // Updated by the world screen every frame and painted by it, except the conversation
    // boxes, which the canvas paints.
    std::vector<std::shared_ptr<Overlay>> overlays;
    // Painted in a later pass.
    std::vector<std::shared_ptr<Overlay>> overlaysAbove;
  };
  static State& state();

  virtual ~Overlay() = default;
  virtual void update() {}
  virtual void paint(DrawContext&) {}

  // Takes the overlay out of both lists.
  static void remove(const Overlay* overlay);
};

}  // namespace game
