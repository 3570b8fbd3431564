#include "automation/timed_menu.h"

#include "ui/canvas.h"
#include "ui/widgets/menu.h"

namespace game::timedmenu {
namespace {

CanvasMenu* menu() {
  Canvas* canvas = Canvas::instanceOrNull();
  return canvas ? canvas->menu.get() : nullptr;
}

}  // namespace

bool shown() {
  const CanvasMenu* m = menu();
  return m && m->isShowing();
}

void choose(int index) {
  auto* m = dynamic_cast<Menu*>(menu());
  if (!m || !m->showing || index < 0 || index >= static_cast<int>(m->items.size())) return;
  m->selected = index;
  // The choice is carried out here, not again when the menu finishes closing.
  m->performOnClose = false;
  m->performSelected();
  m->finishClose();
}

void close() {
  if (CanvasMenu* m = menu()) m->hide();
}

}  // namespace game::timedmenu
