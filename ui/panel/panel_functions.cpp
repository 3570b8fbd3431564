// The functions page's selection and the pages it opens.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::selectOnFunctionsPage() {}
bool Panel::performFunction(int, const ActionParam&) { return false; }

}  // namespace game
