// Steps the update calls that belong to the focus and mount work of the character; each does
// nothing until that work lands in its own file.
#include "world/char.h"

namespace game {

void Char::updateFocus() {}
void Char::findMount() {}

}  // namespace game
