#pragma once

#include <cstdint>

namespace game {

// The tab's game sounds (one per tab, GameSound::instance()): the world and the screens play
// their cues through it, on the sound player alone. The panel's lists and the settings toggles
// that need the display are the ui's SettingsLists.
class GameSound {
 public:
  static GameSound& instance();

  // Counted plays add 1 here; countAndChime chimes on its multiples of 15.
  int32_t playedSounds = 0;
  int32_t alternation = 1;
  float positionalVolume = 0.5f;

  // --- Sounds.
  void loadSounds();
  void stopAllSounds();
  void muteAll();
  // One of the game's fixed (effect, volume) pairs; whether it counts goes by the effect.
  void playEffect(int effect, float volume);
  // The position is not used; never counted.
  void playAt(int x, int y, int effect);
  // A strike while moving: kicks when flag, punches otherwise; the low one with chance 1/3.
  void playMoveSound(bool flag);
  // Only on canvas frames that are a multiple of 8 (never while the tab has no canvas).
  void playOnEighthFrame(float volume);
  void playFastOnEighthFrame();
  void playEffect16or14(int kind);
  void countAndChime();
  // Plays on the 1st, 3rd, 5th ... call.
  void playAlternateMusic();
  void playWeatherMusic();
  bool isRunSoundPlaying() const;
  bool isSoundBlocked() const { return false; }

  // Named cues of the fixed pairs.
  void playGetItem();
  void playLand();
  void playFlyStart();
  void playFly();
  void playPanelOpen();
  void playMenuOpen();
  void playButtonClick();
  void playPanelClick();
  void playEatBean();
  void playOpenDialog();
  void playVelaniRuvo();
  void playKorruRuvo();
  void playTraiDatRuvo();
  void playVelaniLazer();
  void playExplode();
  void playHpUp();
  void playVexa();
  void playRevive();
  void playGong();
  void playBigExplode();
  void playCharge();
  void playRadarClick();
  void playRadarItem();

  // Hooks that play nothing.
  void playPanelClose() {}
  void playRecover() {}

  // The server offers the deletion of the account: the game menu's last row.
  bool deleteAccountOption = false;
};

}  // namespace game
