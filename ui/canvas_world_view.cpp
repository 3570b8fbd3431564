#include "ui/canvas_world_view.h"

#include <memory>

#include "tab/tab_link.h"
#include "ui/canvas.h"
#include "ui/canvas_puffs.h"
#include "world/world_view.h"

namespace game::canvasWorldView {
namespace {

Canvas* canvas() { return Canvas::instanceOrNull(); }

class CanvasWorldView : public WorldView {
 public:
  bool present() const override { return canvas() != nullptr; }

  int frameCounter() const override {
    const Canvas* c = canvas();
    return c ? c->frameCount : 0;
  }
  bool lowGraphics() const override {
    const Canvas* c = canvas();
    return c && c->settings().lowGraphics;
  }
  int backgroundType() const override {
    const Canvas* c = canvas();
    return c ? c->backgroundType : -1;
  }
  int groundOffset() const override {
    const Canvas* c = canvas();
    return c ? c->groundOffset : 0;
  }
  int screenWidth() const override {
    const Canvas* c = canvas();
    return c ? c->viewport().screenWidth : 0;
  }
  int screenHeight() const override {
    const Canvas* c = canvas();
    return c ? c->viewport().screenHeight : 0;
  }
  int64_t frameTime() const override {
    const Canvas* c = canvas();
    return c ? c->frameTime : 0;
  }
  bool touchScreen() const override {
    const Canvas* c = canvas();
    return c && c->viewport().isTouch;
  }
  bool buffTick() const override {
    const Canvas* c = canvas();
    return c && c->buffTick;
  }
  bool regenTick() const override {
    const Canvas* c = canvas();
    return c && c->regenTick;
  }
  bool panelShown() const override {
    const Canvas* c = canvas();
    return c && c->panel && c->panel->isShowing();
  }
  bool panelHasCommands() const override {
    const Canvas* c = canvas();
    return c && c->panel && c->panel->hasCommands();
  }
  bool menuShown() const override {
    const Canvas* c = canvas();
    return c && c->menu && c->menu->isShowing();
  }
  bool gameScreenShown() const override {
    const Canvas* c = canvas();
    return c && c->currentScreen && c->currentScreen == c->world.gameScreen;
  }
  std::map<std::string, std::string>* bannerTable() override {
    Canvas* c = canvas();
    return c ? &c->characterEffectTable : nullptr;
  }

  void clearKeysHeld() override {
    if (Canvas* c = canvas()) c->clearKeyDownStates();
  }
  void clearKeysPressed() override {
    if (Canvas* c = canvas()) c->clearKeyPressedStates();
  }
  void clearKeysReleased() override {
    if (Canvas* c = canvas()) c->clearKeyReleasedStates();
  }
  void clearPointer() override {
    if (Canvas* c = canvas()) c->clearPointer();
  }
  void dropBanner(const std::string& charKey) override {
    if (Canvas* c = canvas()) c->dropCharacterBanner(charKey);
  }
  // The puffs are the tab's own: they need no canvas.
  void startDust(int dir, int x, int y) override { CanvasPuffs::addDust(dir, x, y); }
  void closePanel() override {
    if (Canvas* c = canvas(); c && c->panel) c->panel->close();
  }
  void closePanels() override {
    Canvas* c = canvas();
    if (!c) return;
    if (c->panel) c->panel->close();
    if (c->secondPanel) c->secondPanel->close();
  }
  void resetClip(DrawContext& g) override {
    if (const Canvas* c = canvas()) c->resetClip(g);
  }
  void returnToServerList() override {
    if (Canvas* c = canvas()) c->requestReturnToServerList();
  }
};

}  // namespace

void install() { TabLink<WorldView>::set(std::make_unique<CanvasWorldView>()); }

}  // namespace game::canvasWorldView
