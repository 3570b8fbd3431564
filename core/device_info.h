#pragma once

#include <string>

namespace game {

// What the tab knows of the device it runs on, read by the screens and widgets: set by the
// tab's root at its start and start-up. The phone flags stay because the game's rules branch
// on them; on the desktop only isPC is set.
struct DeviceInfo {
  static constexpr int PC_VERSION = 4;
  static constexpr int IP_APPSTORE = 5;
  static constexpr int WINDOWSPHONE = 6;
  static constexpr int IP_JB = 3;

  enum class Generation : int {
    Unknown = 0,
    iPhone = 1,
    iPhone3G = 2,
    iPhone3GS = 3,
    iPodTouch1Gen = 4,
    iPodTouch2Gen = 5,
    iPodTouch3Gen = 6,
    iPad1Gen = 7,
    iPhone4 = 8,
    iPodTouch4Gen = 9,
    iPad2Gen = 10,
    iPhone4S = 11,
    iPad3Gen = 12,
    iPhone5 = 13,
    iPodTouch5Gen = 14,
    iPadMini1Gen = 15,
    iPad4Gen = 16,
    iPhoneUnknown = 10001,
    iPadUnknown = 10002,
    iPodTouchUnknown = 10003,
  };

  // The tab's record (Tab::current().get<DeviceInfo>()).
  static DeviceInfo& state();

  std::string res = "res";
  bool isPC = false;
  bool isIPhone = false;
  bool isWindowsPhone = false;
  bool isIpod = false;
  bool isIphone4 = false;
  bool isCompactDevice = true;
  Generation generation = Generation::Unknown;
  std::string IMEI;
  // The client type; the game connection's client information takes a stored one over.
  int typeClient = PC_VERSION;
  bool isMiniApp = true;
  bool isResume = false;
  bool isQuitApp = false;
  // The root's quit counter; the canvas's action 101023 sets it back to 0.
  int numberQuit = 0;
  // Frame of the waiting mark, 0..8.
  int f = 0;
  // Control-V's cleaned text, for the text field to take.
  std::string pasteBuffer;
};

}  // namespace game
