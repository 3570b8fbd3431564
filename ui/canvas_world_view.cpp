/*
 * Answers the world's questions about the screen from the tab's canvas. One adapter object is
 * handed to the tab's link, and it keeps no canvas pointer: each answer looks the canvas up again,
 * so the adapter may be installed before the canvas exists and may outlive it.
 */
#include "ui/canvas_world_view.h"

#include <memory>

#include "tab/tab_link.h"
#include "ui/canvas.h"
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
  // The canvas can exist without its panel, so both are tested before the panel is asked.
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
  // The test for a current screen keeps two null pointers from counting as a match.
  bool gameScreenShown() const override {
    const Canvas* c = canvas();
    return c && c->currentScreen && c->currentScreen == c->world.gameScreen;
  }
  // The pointer leads into the canvas's own table, so it must not be kept beyond the canvas's
  // life, and a caller has to expect null.
  const std::map<std::string, std::string>* bannerTable() const override {
    const Canvas* c = canvas();
    return c ? &c->characterEffectTable : nullptr;
  }
};

}  // namespace

void install() { TabLink<WorldView>::set(std::make_unique<CanvasWorldView>()); }

}  // namespace game::canvasWorldView
