#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>


namespace game {

// The tab's sound and display options (one per tab, Tab::current().get<SoundOptions>()); the
// cues are GameSounds'. The option flags are the canvas's; with no canvas yet the toggles and
// lists do nothing. The options (sound, server notices, analog stick, low graphics, the two
// auras) are switched here and stored as one-byte records; the three row lists of the panel's
// game menu, options and automation tabs are built here.
class SoundOptions {
 public:
  static constexpr const char* kOn = "[x]   ";
  static constexpr const char* kOff = "[  ]   ";
  static constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";
  static constexpr const char* kScreenSizeQuestion =
      "Bạn có muốn thoát game để thay đổi cỡ màn hình không ?";
  // The restart message's action: its "OK" quits the application.

  static SoundOptions& instance();

  // The analog stick of the world screen (phones).
  bool analog = false;

  // The server offers the deletion of the account: the game menu's last row.
  bool deleteAccountOption = false;

  // The panel's lists, rebuilt by the build operations.
  std::vector<std::string> gameMenuRows;
  std::vector<std::string> optionRows;
  std::vector<std::string> modRows;

  // --- Sounds and options ---
  // Loads every clip (once per process; the map id is not used).
  void loadSounds(int mapId = 0);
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
  bool onPhone() const;
};

}  // namespace game
