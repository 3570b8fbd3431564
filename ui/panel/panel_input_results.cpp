// What the panel does with a text typed into its input dialog, and the clan icon chooser.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::onTextEntered(const std::string&, const std::string&) {}
void Panel::onTextCancelled() {}
bool Panel::updateIconChoice() { return false; }
void Panel::paintPopup(DrawContext&) {}
bool Panel::performInputResult(int, const ActionParam&) { return false; }

}  // namespace game
