#pragma once

namespace game {

// The tab's display switches: low graphics (no layered background, weather or background
// effects) with the panel's graphics level, the server chat and the sound. The characters' two
// aura kinds are switched in Char's state, where the painters read them.
class DisplaySettings {
 public:
  // Reads the stored switches, the two aura switches of Char's state among them. The second tab
  // always draws the light background.
  void load(bool secondTab);

  bool lowGraphics = false;
  int panelGraphicsLevel = -1;  // the stored "lowGraphic" byte, -1 when absent
  bool serverChatOn = true;
  // The start-up screen reads it from its record; the sound code reads it.
  bool soundOn = true;
};

}  // namespace game
