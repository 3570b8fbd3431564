/*
 * Turns game events into calls on the sound player, adding a volume and the current tab. Most go
 * through cue(), which can also advance a per-tab counter; music and positioned effects call the
 * player directly and leave it alone. tickWheel() shares that counter, so counted cues between its
 * calls shift when it sounds.
 */
#include "world/game_sounds.h"

#include "core/platform_services.h"
#include "core/sound_player.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {

GameSounds& GameSounds::instance() { return Tab::current().get<GameSounds>(); }

// Looked up again on every call, so a sound belongs to whichever tab is current when it is played.
int GameSounds::fromScene() const { return Tab::current().isSecond() ? 1 : 0; }

void GameSounds::cue(int sound, float volume, bool counted) {
  if (counted) ++cueCount;
  SoundFunc::playSound(sound, volume, fromScene());
}

void GameSounds::playHpUp() { cue(SoundFunc::HP_UP, 0.5f, false); }

// One draw decides the strength: 0 gives the low sound, 1 or 2 the medium one. The volume passed
// in is ignored for a fixed 0.1.
void GameSounds::playHit(bool isKick, float /*volume*/) {
  const int r = PlatformServices::randomBelow(3);
  const int sound = r == 0 ? (isKick ? SoundFunc::LOW_KICK : SoundFunc::LOW_PUNCH)
                           : (isKick ? SoundFunc::MEDIUM_KICK : SoundFunc::MEDIUM_PUNCH);
  cue(sound, 0.1f, true);
}

void GameSounds::playVexa() { cue(SoundFunc::MERIDAN, 0.5f, true); }
void GameSounds::playRain() { SoundFunc::playMusic(SoundFunc::RAIN, 0.3f, 0, fromScene()); }
void GameSounds::playCharge() { cue(SoundFunc::VELANI_CHARGE, 0.3f, true); }
void GameSounds::playGong() { cue(SoundFunc::GONG, 0.2f, true); }
void GameSounds::playGetItem() { cue(SoundFunc::GET_ITEM, 0.3f, true); }
void GameSounds::playBigExplode() { cue(SoundFunc::BIG_EXPLODE, 0.5f, true); }
void GameSounds::playExplode() { cue(SoundFunc::EXPLODE_1, 0.5f, true); }
void GameSounds::playExplodeHit() { cue(SoundFunc::EXPLODE_1, 0.5f, true); }
void GameSounds::playTraiDatRuvo() { cue(SoundFunc::TRAIDAT_RUVO, 1.0f, true); }
void GameSounds::playVelaniRuvo() { cue(SoundFunc::VELANI_RUVO, 0.3f, true); }
void GameSounds::playKorruRuvo() { cue(SoundFunc::KORRU_RUVO, 0.3f, true); }
void GameSounds::playVelaniLazer() { cue(SoundFunc::VELANI_LAZER, 0.3f, true); }
void GameSounds::playRuvoBlast(int kind) {
  cue(kind == 13 ? SoundFunc::NORMAL_RUVO : SoundFunc::KORRU_RUVO, 0.1f, true);
}

namespace {
// The canvas is tested first, so the counter is not read without one. The mask keeps the low three
// bits: frame 16 gives 0 and passes, 17 gives 1 and does not.
bool onEighthFrame() { return canvasView::present() && (canvasView::frameCounter() & 7) == 0; }
}  // namespace

void GameSounds::playRun(float volume) {
  if (onEighthFrame()) cue(SoundFunc::MOVE, volume, true);
}

void GameSounds::playRunFast(float /*volume*/) {
  if (onEighthFrame()) cue(SoundFunc::KHICHAY, 0.2f, true);
}

void GameSounds::playLand() { cue(SoundFunc::MOVE, 0.1f, true); }
void GameSounds::playFlyStart() { cue(SoundFunc::MOVE, 0.2f, true); }
void GameSounds::playFly() { cue(SoundFunc::FLY, 0.2f, true); }
void GameSounds::playRevive() { cue(SoundFunc::HOISINH, 0.5f, true); }
void GameSounds::playPanelOpen() { cue(SoundFunc::PANEL_OPEN, 0.5f, true); }
void GameSounds::playPanelClick() { cue(SoundFunc::PANEL_CLICK, 0.5f, true); }
void GameSounds::playButtonClick() { cue(SoundFunc::BUTTON_CLICK, 0.5f, true); }
void GameSounds::playMenuOpen() { cue(SoundFunc::BUTTON_CLOSE, 0.5f, true); }
void GameSounds::playEatBean() { cue(SoundFunc::EAT_PEAN, 0.5f, true); }
void GameSounds::playOpenDialog() { cue(SoundFunc::OPEN_DIALOG, 0.5f, false); }
void GameSounds::playRadarClick() { cue(SoundFunc::RADAR_CLICK, 0.5f, false); }
void GameSounds::playRadarItem() { cue(SoundFunc::RADAR_ITEM, 0.5f, false); }

void GameSounds::playAirShip() {
  // The old value is tested: the toggle starts at 1, so the first call plays and the second,
  // seeing 2, is silent.
  const bool odd = (airShipToggle++ & 1) != 0;
  if (odd) SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, 0, fromScene());
}

void GameSounds::tickWheel() {
  // Counts before testing: 14 becomes 15 and sounds, but if another cue already made it 15, this
  // call reaches 16 silently.
  if (++cueCount % 15 == 0) SoundFunc::playSound(SoundFunc::TRAIDAT_RUVO, 0.5f, fromScene());
}

void GameSounds::playEffectSound(int /*x*/, int /*y*/, int soundId, float volume) {
  SoundFunc::playSound(soundId, volume, fromScene());
}

void GameSounds::playEffect(int effect, float volume) {
  // These four are the sounds whose named cues pass false to cue(); keep both in step, or one
  // sound would count differently by route.
  const bool counted = effect != SoundFunc::OPEN_DIALOG && effect != SoundFunc::HP_UP &&
                       effect != SoundFunc::RADAR_CLICK && effect != SoundFunc::RADAR_ITEM;
  cue(effect, volume, counted);
}

bool GameSounds::isRunClipPlaying() const { return SoundFunc::isRunSoundPlaying(); }

void GameSounds::stopAllSounds() { SoundFunc::stopAll(); }

}  // namespace game
