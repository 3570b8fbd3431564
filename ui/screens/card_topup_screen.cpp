/*
 * Calling open here does nothing; the current screen stays.
 */
#include "ui/screens/card_topup_screen.h"

namespace game {

void CardTopupScreen::open() {}

}  // namespace game
