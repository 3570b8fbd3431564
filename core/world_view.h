#pragma once

namespace game {

// A tab's world screen as the scene loader reaches it: shown while the tab's scene is the
// active one. Set per tab by the composition root (TabLink<WorldView>).
class WorldView {
 public:
  virtual ~WorldView() = default;
  virtual void setShown(bool shown) = 0;
};

}  // namespace game
