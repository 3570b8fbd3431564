#pragma once

namespace game {

// The tab's display switches: low graphics (no layered background, weather or background
// effects) with the panel's graphics level, the server chat, the characters' two aura kinds and
// the sound.
class DisplaySettings {
 public:
  // Reads the stored switches. The second tab always draws the light background.
  void load(bool secondTab);

  bool lowGraphics = false;
  int panelGraphicsLevel = -1;  // the stored "lowGraphic" byte, -1 when absent
  bool serverChatOn = true;
  bool paintAura = false;
  bool paintAura2 = false;
  // The start-up screen reads it from its record; the sound code reads it.
  bool soundOn = true;
};

}  // namespace game
