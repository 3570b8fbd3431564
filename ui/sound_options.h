#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The tab's sound cues and display options (one per tab, Tab::current().get<SoundOptions>()).
// The option flags are the canvas's; with no canvas yet the toggles and lists do nothing.
// Game code plays a named cue here, never the sound player directly: the cue picks the sound,
// the volume and the tab. The options (sound, server notices, analog stick, low graphics, the
// two auras) are switched here and stored as one-byte records; the three row lists of the
// panel's game menu, options and automation tabs are built here.
class SoundOptions {
 public:
  static constexpr const char* kOn = "[x]   ";
  static constexpr const char* kOff = "[  ]   ";
  static constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";
  static constexpr const char* kScreenSizeQuestion =
      "Bạn có muốn thoát game để thay đổi cỡ màn hình không ?";
  // The restart message's action: its "OK" quits the application.

  static SoundOptions& instance();

  // Counted cues add 1 here (tickWheel reads it).
  int32_t cueCount = 0;
  float effectVolume = 0.5f;
  int32_t airShipToggle = 1;
  // The analog stick of the world screen (phones).
  bool analog = false;

  // The server offers the deletion of the account: the game menu's last row.
  bool deleteAccountOption = false;

  // The panel's lists, rebuilt by the build operations.
  std::vector<std::string> gameMenuRows;
  std::vector<std::string> optionRows;
  std::vector<std::string> modRows;

  // --- Cues ---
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
  // Only on canvas frames that are a multiple of 8.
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

  // --- Sounds and options ---
  // Loads every clip (once per process; the map id is not used).
  void loadSounds(int mapId = 0);
  void stopAllSounds();
  void soundOff();
  void backToLogin();

  void toggleSound();
  void toggleServerChat();
  void toggleAnalog();
  void toggleTouchOption();
  void toggleLowGraphic();
  void togglePaintAura();
  void togglePaintAura2();
  // The options tab's choice of a row.
  void selectOption(int row);

  // What the game menu's rows depend on, from the player's data and the login.
  struct GameMenuFacts {
    bool hasDisciple = false;
    bool hasCompanion = false;
    bool guestAccount = false;
    int taskIndex = 0;
  };
  // The automation's ten switches, in the order of its rows.
  using ModSwitches = std::array<bool, 10>;

  void buildGameMenu(const GameMenuFacts& facts);
  void buildOptionsMenu();
  void buildModMenu(const ModSwitches& switches);

 private:
  int fromScene() const;
  void cue(int sound, float volume, bool counted);
  bool onPhone() const;
};

}  // namespace game
