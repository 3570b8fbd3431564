#pragma once

#include <cstdint>

namespace game {

// The tab's sound cues (one per tab, GameSounds::instance()). Game code plays a named cue
// here, never the sound player directly: the cue picks the sound, the volume and the tab.
class GameSounds {
 public:
  static GameSounds& instance();

  // Counted cues add 1 here (tickWheel reads it).
  int32_t cueCount = 0;
  float effectVolume = 0.5f;
  int32_t airShipToggle = 1;

  void playHpUp();
  // A strike: r in 0..2 picks LOW_ when 0, MEDIUM_ otherwise; kick or punch by isKick.
  void playHit(bool isKick, float volume);
  void playVexa();
  void playRain();
  void playCharge();
  void playGong();
  void playGetItem();
  void playBigExplode();
  void playExplode();
  void playExplodeHit();
  void playTraiDatRuvo();
  void playVelaniRuvo();
  void playKorruRuvo();
  void playVelaniLazer();
  // NORMAL_RUVO for kind 13, else KORRU_RUVO.
  void playRuvoBlast(int kind);
  // Only on canvas frames that are a multiple of 8 (never while the tab has no canvas).
  void playRun(float volume);
  void playRunFast(float volume);
  void playLand();
  void playFlyStart();
  void playFly();
  void playRevive();
  void playPanelOpen();
  void playPanelClick();
  void playButtonClick();
  void playMenuOpen();
  void playEatBean();
  void playOpenDialog();
  void playRadarClick();
  void playRadarItem();
  // Plays on the 1st, 3rd, 5th ... call.
  void playAirShip();
  // Counts, and plays TRAIDAT_RUVO when the count becomes a multiple of 15.
  void tickWheel();
  void playEffectSound(int x, int y, int soundId, float volume);
  // One of the fixed (effect, volume) pairs of the game; counts as that pair does.
  void playEffect(int effect, float volume);

  // Hooks that play nothing.
  void onFrame() {}
  void playPanelClose() {}
  void playRecover() {}
  void onAirShipMove() {}
  void onAirShipLand() {}
  bool isAirShipMuted() const { return false; }
  bool isSoundBlocked() const { return false; }
  bool isRunClipPlaying() const;

  void stopAllSounds();

 private:
  int fromScene() const;
  void cue(int sound, float volume, bool counted);
};

}  // namespace game
