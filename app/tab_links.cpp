#include "app/tab_links.h"

#include <memory>

#include "app/main.h"
#include "core/scene_view.h"
#include "tab/tab_link.h"
#include "ui/game_links.h"

namespace game {
namespace {

// The scene loader says through this view whether the tab's scene is the active one; the tab's
// root keeps it.
class RootSceneView : public SceneView {
 public:
  explicit RootSceneView(Main& root) : root_(root) {}
  void setShown(bool shown) override { root_.worldShown = shown; }

 private:
  Main& root_;  // outlives its tab, which owns this
};

}  // namespace

void installTabLinks(Main& root) {
  installGameLinks();
  TabLink<SceneView>::set(std::make_unique<RootSceneView>(root));
}

}  // namespace game
