#pragma once

#include <string>
#include <vector>

namespace game {

// The panel's game-menu, settings and automation lists, the settings toggles and the return to
// the login screen (one per tab, SettingsLists::instance()). The toggles switch the display's
// settings and store each choice; the sounds they start or stop are GameSound's.
class SettingsLists {
 public:
  static constexpr const char* kOn = "[x]   ";
  static constexpr const char* kOff = "[  ]   ";
  static constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";
  static constexpr const char* kScreenSizeQuestion =
      "Bạn có muốn thoát game để thay đổi cỡ màn hình không ?";

  static SettingsLists& instance();

  // The panel's lists, rebuilt by the build operations.
  std::vector<std::string> gameMenuRows;
  std::vector<std::string> settingsRows;
  std::vector<std::string> automationRows;

  void buildGameMenuList();
  void buildSettingsList();
  void buildAutomationList();

  void toggleAuraSpecial();
  void toggleAuraPower();
  void toggleSound();
  void toggleServerNotices();
  void toggleVirtualKeyboard();
  void toggleLowGraphics();
  void toggleLastRow();
  // The settings tab's choice of a row.
  void onSettingsRow(int row);

  void returnToLogin();
};

}  // namespace game
