#pragma once

namespace game {

// The action ids of the commands whose listener is the canvas.
enum CanvasAction : int {
  kCloseDialog = 999,
  kOpenLink = 8881,
  kDismiss = 8882,
  kShowLogin = 8884,
  kQuitGame = 8885,
  kSendText53 = 8886,
  kSendNumber76 = 8887,
  kSendNumber77 = 8888,
  kSendText17 = 8889,
  kPrepareGameData = 9000,
  kConnectAndLogin = 9999,
  kSendNumber37 = 88810,
  kSendCommand50 = 88811,
  kSendItems13 = 88814,
  kNpcMenu = 88817,
  kNpcMenuOption = 88818,
  kSendShort27 = 88819,
  kNpcSubMenu = 88820,
  kNpcSubMenuChoice = 88821,
  kNpcMenuAgain = 88822,
  kMessageSentWait = 88823,
  kMessageNotSentMoney = 88824,
  kMessageSentOk = 88825,
  kMessageNotSent = 88826,
  kPredictionSent = 88827,
  kMessageFailed = 88828,
  kRenameCharacter = 88829,
  kAskProtectionPassword = 88836,
  kSendProtectionCode = 88837,
  kAskCancelProtection = 88839,
  kResetQuitCounter = 101023,
  kCloseDialog2 = 101024,
  kShowServerList = 101025,
  kSendProtectionPassword = 888361,
  kCancelProtection = 888391,
  kMenuOfFour = 888392,
  kStartLogin = 888393,
  kCloseDialog3 = 888394,
  kCloseDialog4 = 888395,
  kCloseDialog5 = 888396,
};

// The input dialog's field: the numeric input type, and the field mode set for the
// protection password.
inline constexpr int kNumericInputType = 1;
inline constexpr int kProtectionInputMode = 6;
// The menu kind of a non-player character's sub-menu.
inline constexpr int kNpcSubMenuKind = 3;

}  // namespace game
