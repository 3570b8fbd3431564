/*
 * Turns the stored bytes into display switches, in the tab's settings and in the characters'
 * state.
 */
#include "ui/display_settings.h"

#include "core/record_store.h"
#include "world/char.h"

namespace game {

void DisplaySettings::load(bool secondTab) {
  if (secondTab) {
    panelGraphicsLevel = 1;
    lowGraphics = true;
  } else {
    panelGraphicsLevel = RecordStore::loadByte("lowGraphic");
    lowGraphics = panelGraphicsLevel == 1;
  }
  // Stored the other way round: 1 turns the chat off, so an absent byte leaves it on.
  serverChatOn = RecordStore::loadByte("serverchat") != 1;
  Char::State& chars = Char::state();
  chars.isPaintAura = RecordStore::loadByte("isPaintAura") == 1;
  chars.isPaintAura2 = RecordStore::loadByte("isPaintAura2") == 1;
}

}  // namespace game
