/*
 * Turns game events into sound player calls with a chosen sound and volume. Most events go through
 * playEffect, which also advances a counter that countAndChime shares; positional sounds and music
 * go straight to the player and leave it alone. The object belongs to the current tab, so its
 * counters are separate for each tab, and effects and music carry a flag telling which tab's scene
 * asked.
 */
#include "world/game_sound.h"

#include "core/platform_services.h"
#include "core/sound_player.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {
namespace {

// The sound player hears a request only while its tab's scene is shown.
int fromScene() { return Tab::current().isSecond() ? 1 : 0; }

// The mask keeps the low three bits, so frames 0, 8 and 16 pass. Presence is tested first, so the
// counter is not read without a canvas.
bool onEighthFrame() { return canvasView::present() && (canvasView::frameCounter() & 7) == 0; }

}  // namespace

GameSound& GameSound::instance() { return Tab::current().get<GameSound>(); }

void GameSound::loadSounds() { SoundFunc::init(SoundFunc::kMusicCount, SoundFunc::kSoundCount); }

void GameSound::stopAllSounds() { SoundFunc::stopAll(); }

void GameSound::muteAll() {
  // Raises the stop flag besides stopping what plays; stopAllSounds alone leaves the flag
  // untouched.
  SoundFunc::setStopFlag(true);
  stopAllSounds();
}

void GameSound::playEffect(int effect, float volume) {
  // These four sounds still play but do not bring the next chime closer.
  const bool counted = effect != SoundFunc::OPEN_DIALOG && effect != SoundFunc::HP_UP &&
                       effect != SoundFunc::RADAR_CLICK && effect != SoundFunc::RADAR_ITEM;
  if (counted) ++playedSounds;
  SoundFunc::playSound(effect, volume, fromScene());
}

void GameSound::playAt(int /*x*/, int /*y*/, int effect) {
  // The position plays no part: the volume is the same for every point, and the sound is not
  // counted.
  SoundFunc::playSound(effect, positionalVolume, fromScene());
}

void GameSound::playMoveSound(bool flag) {
  // One value in three picks the low variant, the other two the medium one.
  const bool low = PlatformServices::randomBelow(3) == 0;
  const int effect = flag ? (low ? SoundFunc::LOW_KICK : SoundFunc::MEDIUM_KICK)
                          : (low ? SoundFunc::LOW_PUNCH : SoundFunc::MEDIUM_PUNCH);
  playEffect(effect, 0.1f);
}

void GameSound::playOnEighthFrame(float volume) {
  if (onEighthFrame()) playEffect(SoundFunc::MOVE, volume);
}

void GameSound::playFastOnEighthFrame() {
  if (onEighthFrame()) playEffect(SoundFunc::KHICHAY, 0.2f);
}

void GameSound::playEffect16or14(int kind) {
  // Only kind 13 gets the first sound; every other kind gets the second.
  playEffect(kind == 13 ? SoundFunc::NORMAL_RUVO : SoundFunc::KORRU_RUVO, 0.1f);
}

void GameSound::countAndChime() {
  // Counts first, then tests: a call that raises the counter from 14 to 15 chimes, one that raises
  // it to 16 does not. If playEffect takes it to 15, that multiple passes without a chime. The
  // chime bypasses playEffect, so it is not counted itself.
  if (++playedSounds % 15 == 0) SoundFunc::playSound(SoundFunc::TRAIDAT_RUVO, 0.5f, fromScene());
}

void GameSound::playAlternateMusic() {
  // Tests the count before raising it: counts 0, 1, 2 and 3 give silence, music, silence, music.
  if ((alternation++ & 1) != 0) SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, 0, fromScene());
}

void GameSound::playWeatherMusic() { SoundFunc::playMusic(SoundFunc::RAIN, 0.3f, 0, fromScene()); }

bool GameSound::isRunSoundPlaying() const { return SoundFunc::isRunSoundPlaying(); }

// The fixed-volume sounds from here on use playEffect, so they count towards the chime unless it
// exempts them.
void GameSound::playGetItem() { playEffect(SoundFunc::GET_ITEM, 0.3f); }
// Landing and the start of a flight share one sound and differ only in volume, 0.1 against 0.2.
void GameSound::playLand() { playEffect(SoundFunc::MOVE, 0.1f); }
void GameSound::playFlyStart() { playEffect(SoundFunc::MOVE, 0.2f); }
void GameSound::playFly() { playEffect(SoundFunc::FLY, 0.2f); }
void GameSound::playPanelOpen() { playEffect(SoundFunc::PANEL_OPEN, 0.5f); }
// Opening a menu uses the button-close sound, unlike opening a panel, which has its own.
void GameSound::playMenuOpen() { playEffect(SoundFunc::BUTTON_CLOSE, 0.5f); }
void GameSound::playButtonClick() { playEffect(SoundFunc::BUTTON_CLICK, 0.5f); }
void GameSound::playPanelClick() { playEffect(SoundFunc::PANEL_CLICK, 0.5f); }
void GameSound::playEatBean() { playEffect(SoundFunc::EAT_PEAN, 0.5f); }
void GameSound::playOpenDialog() { playEffect(SoundFunc::OPEN_DIALOG, 0.5f); }
void GameSound::playVelaniRuvo() { playEffect(SoundFunc::VELANI_RUVO, 0.3f); }
void GameSound::playKorruRuvo() { playEffect(SoundFunc::KORRU_RUVO, 0.3f); }
void GameSound::playTraiDatRuvo() { playEffect(SoundFunc::TRAIDAT_RUVO, 1.0f); }
void GameSound::playVelaniLazer() { playEffect(SoundFunc::VELANI_LAZER, 0.3f); }
void GameSound::playExplode() { playEffect(SoundFunc::EXPLODE_1, 0.5f); }
void GameSound::playHpUp() { playEffect(SoundFunc::HP_UP, 0.5f); }
void GameSound::playVexa() { playEffect(SoundFunc::MERIDAN, 0.5f); }
void GameSound::playRevive() { playEffect(SoundFunc::HOISINH, 0.5f); }
void GameSound::playGong() { playEffect(SoundFunc::GONG, 0.2f); }
void GameSound::playBigExplode() { playEffect(SoundFunc::BIG_EXPLODE, 0.5f); }
void GameSound::playCharge() { playEffect(SoundFunc::VELANI_CHARGE, 0.3f); }
void GameSound::playRadarClick() { playEffect(SoundFunc::RADAR_CLICK, 0.5f); }
void GameSound::playRadarItem() { playEffect(SoundFunc::RADAR_ITEM, 0.5f); }

}  // namespace game
