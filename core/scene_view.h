#pragma once

namespace game {

// A tab's world screen as the scene loader reaches it: shown while the tab's scene is the
// active one. Set per tab by the composition root (TabLink<SceneView>). Its name is its own:
// the world's WorldView is another link of the same tab.
class SceneView {
 public:
  virtual ~SceneView() = default;
  virtual void setShown(bool shown) = 0;
};

}  // namespace game
