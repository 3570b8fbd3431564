#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "engine/geometry.h"
#include "ui/display_settings.h"
#include "ui/input_state.h"
#include "ui/notice_ticker.h"
#include "ui/viewport.h"

namespace game {

class DrawContext;
class Screen;
class SoftKeyDialog;
class InputDialog;
class MessageDialog;
class UiCommand;
struct ClientInfo;
class FramePainter;

// A piece that the canvas updates and paints but that other work builds (the speech boxes,
// the notice box, the tutorial pointer, the game screen's boxes). update() is the
// piece's input-driven step.
class CanvasLayer {
 public:
  virtual ~CanvasLayer() = default;
  virtual bool isShowing() const = 0;
  virtual void update() = 0;
  virtual void paint(DrawContext& g) = 0;
};

// What the canvas uses of the tab's menu.
class CanvasMenu : public CanvasLayer {
 public:
  virtual void updateInput() = 0;
  virtual void show(std::vector<std::shared_ptr<UiCommand>> commands, int kind) = 0;
  // A menu of the server's: only a choice closes it.
  virtual void showPinned(std::vector<std::shared_ptr<UiCommand>> commands, int kind) {
    show(std::move(commands), kind);
  }
  virtual void hide() = 0;
  virtual int selectedIndex() const = 0;
};

// What the canvas uses of a tab panel.
class CanvasPanel : public CanvasLayer {
 public:
  virtual engine::RectI rect() const = 0;
  virtual void updateInput() = 0;
  virtual bool popupShowing() const = 0;
  virtual void updatePopupInput() = 0;
  virtual void paintPopup(DrawContext& g) = 0;
  virtual bool closesOnOutsideTouch() const = 0;
  // Closes at once.
  virtual void close() = 0;
  // Closes, or steps back to the page the panel was opened from.
  virtual void hidePanel() { close(); }
  virtual void scrollBy(int step) = 0;
  // Back to the first page with no marks, the list emptied and hidden (the session reset).
  virtual void resetForLogin(bool touch) = 0;
  // Width of the "new" badge image, which the scrolling notice stops beside.
  virtual int newBadgeWidth() const { return 0; }
  // The details box shown beside a menu: it goes when the menu closes, and while the pointer is
  // on it the box takes the pointer rather than the menu.
  virtual void dropInfoBox() {}
  virtual bool infoBoxTakesPointer() const { return false; }
  // Commands for the focused character are listed (its "Menu" shows only then).
  virtual bool hasCommands() const { return false; }
  // The panel's own text-entry box is the canvas's dialog; its input then goes through the
  // panel (updateInputBox) rather than the dialog's own update.
  virtual bool inputBoxOpen() const { return false; }
  virtual void updateInputBox() {}
};

// What the canvas uses of the notice box: the wait notice for the tab's wait length, and hiding
// it. Only the wait notice holds the game screen's input; other notices merely show.
class CanvasNoticeBox : public CanvasLayer {
 public:
  virtual void showWaitNotice() = 0;
  virtual void hide() = 0;
  virtual bool holdsInput() const = 0;
};

// Makes the screens that the canvas keeps, each when it is first needed: the game's own; a test
// puts stand-ins in their place.
class CanvasScreens {
 public:
  virtual ~CanvasScreens() = default;
  virtual std::shared_ptr<Screen> makeLoginScreen();
  virtual std::shared_ptr<Screen> makeServerSelectScreen();
  virtual std::shared_ptr<Screen> makeRegionSelectScreen();
  virtual std::shared_ptr<Screen> makeCharacterSelectScreen();
};

// What the canvas and the screens read of the screens above them: the world screens set
// themselves here as they are made, and the application object gives the logo.
struct WorldLink {
  // Compared with currentScreen.
  Screen* gameScreen = nullptr;
  Screen* luckyWheelScreen = nullptr;
  // The automation's logo, drawn by the waiting screen and the pre-game screens; the game data's
  // set-up (action 9000) drops it.
  ImagePtr logoImage;
};

// The login screen's state that the canvas and the start-up screen read and write; the
// login screen itself keeps it here.
struct LoginLink {
  bool waitingForServer = false;
  int countdown = 0;
  bool proceed = false;
  std::string serverName;
};

// The tab's canvas: the current screen, the dialog over it, the menu and panels, the
// per-frame update and paint, the key and pointer state, the connection events and the
// session reset. One per tab, made by the tab's AppObject; reached with instance().
class Canvas : public ActionListener {
 public:
  static constexpr const char* kRenameText = "Nhân vật cần đổi tên";
  // Asked when the downloaded data must be fetched anew; its "OK" quits the application.
  static constexpr const char* kDataRestartText = "Xin khởi động lại game để cập nhật dữ liệu";
  static constexpr const char* kServerDownText = "Máy chủ tắt hoặc mất sóng";
  // Said when the waiting screen of a login or a new player's request runs out of time.
  static constexpr const char* kNoAnswerText = "Máy chủ không trả lời. Xin thử lại sau.";
  static constexpr const char* kRestartText = "Có lỗi xảy ra, xin vui lòng khởi động lại game.";
  // What the player is told when the tab's records cannot be stored; the game plays on.
  static constexpr const char* kStorageFullText =
      "Bộ nhớ máy đã đầy, không lưu được dữ liệu. Bạn vẫn chơi được, nhưng tài khoản và cài "
      "đặt sẽ không được nhớ khi tắt game.";
  // Followed by the folder, then kStorageUnwritableEnd.
  static constexpr const char* kStorageUnwritableText = "Không ghi được vào thư mục dữ liệu ";
  static constexpr const char* kStorageUnwritableEnd =
      ". Bạn vẫn chơi được, nhưng tài khoản và cài đặt sẽ không được nhớ khi tắt game.";
  // A stored password that could not be opened, and so was dropped.
  static constexpr const char* kPasswordLostText =
      "Không mở được mật khẩu đã lưu, dữ liệu có thể đã bị hỏng. Xin nhập lại mật khẩu.";
  // Followed by the key file, then kKeyRefusedEnd.
  static constexpr const char* kKeyRefusedText = "Tệp khóa ";
  static constexpr const char* kKeyRefusedEnd =
      " không an toàn: người khác đọc hoặc ghi được, hoặc không phải của bạn, nên không được "
      "dùng. Bạn vẫn chơi được, nhưng mật khẩu sẽ không được nhớ khi tắt game.";
  // Followed by the key file, kKeyReplacedMiddle, where it was put, then kKeyReplacedEnd.
  static constexpr const char* kKeyReplacedText = "Tệp khóa ";
  static constexpr const char* kKeyReplacedMiddle = " bị hỏng, đã được cất thành ";
  static constexpr const char* kKeyReplacedEnd =
      " và thay bằng khóa mới. Các mật khẩu đã lưu không mở được nữa, xin nhập lại mật khẩu.";

  // The action ids of the commands whose listener is the canvas.
  enum Action : int {
    kCloseDialog = 999,
    kOpenLink = 8881,
    kDismiss = 8882,
    kShowLogin = 8884,
    kQuitGame = 8885,
    kAnswerMenuText53 = 8886,
    kAnswerMenuNumberAfterClosing = 8887,
    kAnswerMenuNumberBeforeClosing = 8888,
    kAnswerMenuText17 = 8889,
    kPrepareGameData = 9000,
    kConnectAndLogin = 9999,
    kAnswerServerDialogNumber = 88810,
    kConfirmServerDialog = 88811,
    kSendChosenBagItems = 88814,
    kNpcMenu = 88817,
    kAnswerServerInput = 88818,
    kAnswerServerMenu = 88819,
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
    kDeclineServerQuestion = 888396,  // "Không" of the server's yes/no question
    kAcceptServerQuestion = 888397,   // "Có" of the server's yes/no question
    kAcknowledge = 888398,            // "OK" of a message: closes it, the list dials on
  };
  // The menu kind of a non-player character's sub-menu.
  static constexpr int kNpcSubMenuKind = 3;

  // The tab's canvas; null before the AppObject made it.
  static Canvas* instanceOrNull();
  static Canvas& instance();
  // Makes the tab's canvas (the AppObject does this), replacing an earlier one.
  // Null screens: the game's own. Tells the tab's root (CanvasRoot) whether the stored game
  // version is missing or differs.
  static Canvas& create(int logicalWidth, int logicalHeight,
                        std::unique_ptr<CanvasScreens> screens = nullptr);
  static void destroy();

  Canvas(int logicalWidth, int logicalHeight, std::unique_ptr<CanvasScreens> screens);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The frame: one update per fixed step, one paint per repaint.
  void update();
  void paint(DrawContext& g);

  // Input from the root, in canvas coordinates and game key codes.
  void pointerPressedAt(int x, int y);
  void pointerDragged(int x, int y);
  void pointerReleasedAt(int x, int y);
  void pointerHover(int x, int y);
  void mouseWheel(int step);
  void keyPressedIn(int code);
  void keyReleasedIn(int code);
  // The root reports a resume after a pause.
  void onResume() { resumed_ = true; }

  // The canvas's parts: the screen's size, the key and pointer state, the display switches
  // and the server notices.
  Viewport& viewport() { return viewport_; }
  // The window changed size: the screen takes the new logical size, and the game screen and
  // the screens the canvas keeps lay themselves out for it.
  void resize(int logicalWidth, int logicalHeight);
  const Viewport& viewport() const { return viewport_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  DisplaySettings& settings() { return settings_; }
  const DisplaySettings& settings() const { return settings_; }
  // The notices across the world enter this far left of the right edge.
  static constexpr int kNoticeInset = 60;
  NoticeTicker& notices() { return notices_; }
  const NoticeTicker& notices() const { return notices_; }

  // Input queries and resets.
  bool isPointerIn(int x, int y, int w, int h) const;
  bool isHoverIn(int x, int y, int w, int h) const;
  int columnAtPointer(int x, int step) const;
  void clearPointer();
  // A release on the automation's top button, while it is shown, opens the automation's menu
  // with the click sound and uses the pointer up; true then.
  bool tapAutomationTopButton();
  // The dialog's input step: a panel's open text box through its panel, any other dialog its own.
  void updateDialog();
  void clearKeyDownStates();
  void clearKeyPressedStates();
  void clearKeyReleasedStates();

  // Dialogs.
  void showMessage(std::string_view text);
  void showMessageAction(std::string_view text, int action, ActionParam param);
  void showCancelable(std::string_view text, bool unused = false);
  void showYesNo(std::string_view text, int yesAction, ActionParam yesParam, int noAction,
                 ActionParam noParam);
  void showTwoCommands(std::string_view text, std::shared_ptr<UiCommand> left,
                       std::shared_ptr<UiCommand> right);
  void showLinkDialog(std::string_view leftCaption, std::string_view rightCaption, std::string link,
                      std::string_view text);
  // The one-line input dialog with the title, "Đóng" and the command.
  void showInputDialog(const std::string& title, std::shared_ptr<UiCommand> command, int inputType);
  void showWaiting();
  // The waiting screen for a request sent now: the server has the status check's whole
  // interval to answer before the player is sent back (from the game screen, told that the
  // server did not answer).
  void waitForAnswer();
  void closeDialog();
  // A map's header came: the tab's screen stops updating until the map is entered, and an
  // open dialog closes (nothing without a canvas).
  static void holdForMapChange();
  // The server wants the character renamed: the name box, whose OK sends the new name with the
  // server's value.
  void askNewCharacterName(int32_t value);
  // The game's version as the application names it (the built-in one before it is made).
  static std::string gameVersion();
  void hideKeyboard();
  void hideNoticeBox();
  // The tab is in the middle of something that a pause must not cut.
  bool isBusy() const;

  // Connections.
  // How long an accepted data connection may go without the data server's key. Until the key
  // comes nothing the client gives it goes out, so a silent data server is given up after this
  // wait and the game connection serves its requests, as when a data server refuses or hangs up.
  static constexpr int64_t kDataKeyWaitMs = 15000;
  void connectMain();
  void connectSecond();
  // Ends the data connection with what it had still to send, which a later data connection
  // must not send for it.
  void dropSecond();
  void onConnectionLost(bool isMain);
  void onConnectFailed(bool isMain);
  // Resets the session and shows the screen (the server list when null).
  void doResetToLoginScr(Screen* screen);
  void requestReturnToServerList() { returnToServerList = true; }
  // The client information requests of the game connection and of the data connection.
  void sendClientInfoOfMain();
  void sendClientInfoOfSecond();

  // Notices and small paint helpers.
  void startNotice(std::string text);
  void resetClip(DrawContext& g) const;
  void paintSpinner(int x, int y, DrawContext& g) const;
  void paintWaiting(DrawContext& g);

  // Screens made when first needed.
  Screen* ensureLoginScreen();
  Screen* ensureServerSelectScreen();
  Screen* ensureRegionSelectScreen();
  // The world screen is the current one.
  bool onGameScreen() const;
  // Keeps a screen that its owner drops alive until the next frame: it may be the one
  // whose update is running.
  void retireScreen(std::shared_ptr<Screen> screen);

  // ActionListener: the canvas's action ids (Action), by family in canvas_actions.cpp.
  void perform(int action, const ActionParam& param) override;

  // Image loaders; each gives nothing on failure.
  static ImagePtr loadImageX4(std::string_view path);
  static ImagePtr loadImagePlain(std::string_view path);
  static ImagePtr loadImageZoomed(std::string_view path);
  static std::string stripPng(std::string_view path);
  static std::string formatThousands(int64_t n);
  static std::string platformText() { return "Pc platform xxx"; }

  // The background set up from the map's (-1 before any) and how far below their map position
  // the world screen draws characters and monsters for it.
  int backgroundType = -1;
  int groundOffset = 0;

  // Frame counters and ticks; while the screen is frozen its update is skipped.
  int frameCount = 0;
  int64_t frameTime = 0;
  // One-frame pulses: every 780 ms the buffs act, every 7800 ms hit points and KI regenerate.
  bool buffTick = false;
  bool regenTick = false;
  bool freezeScreen = false;
  // Frames left of the notice that a new task, its next step and its progress start; counted
  // down one a frame. No screen draws a task notice, so nothing reads it.
  int taskNoticeFrames = 0;

  // What is shown.
  Screen* currentScreen = nullptr;
  SoftKeyDialog* currentDialog = nullptr;
  std::unique_ptr<MessageDialog> messageDialog;
  // The one-line input dialog, installed as the canvas is made.
  InputDialog* inputDialog = nullptr;

  std::shared_ptr<CanvasLayer> sayBox;
  std::shared_ptr<CanvasLayer> talkBox;
  std::shared_ptr<CanvasMenu> menu;
  std::shared_ptr<CanvasPanel> panel;
  std::shared_ptr<CanvasPanel> secondPanel;
  int activePanel = 0;
  std::shared_ptr<CanvasNoticeBox> noticeBox;
  // Painted over the dialog: the game screen's boxes, the invitation, the tutorial pointer,
  // the other speech boxes.
  std::vector<std::shared_ptr<CanvasLayer>> topLayers;

  std::shared_ptr<Screen> loginScreen;
  std::shared_ptr<Screen> serverSelectScreen;
  std::shared_ptr<Screen> regionSelectScreen;
  std::shared_ptr<Screen> characterSelectScreen;
  LoginLink login;
  WorldLink world;
  // The start-up screen; compared with currentScreen.
  Screen* startScreen = nullptr;

  // The banners the server gave characters, by character id in decimal: "banner id,seconds",
  // and the ids in the order they were given. A zone holds at most 127 players: past four
  // times that the oldest banner makes room.
  static constexpr std::size_t kMaxBanners = 512;
  std::map<std::string, std::string> characterEffectTable;
  std::deque<std::string> characterEffectOrder;
  void setCharacterBanner(const std::string& charKey, std::string banner);
  void dropCharacterBanner(const std::string& charKey);
  // A switch the server sets; nothing reads it.
  bool serverSwitch = false;
  // Texts the server adds for the client to keep, the newest kMaxExtraTexts of them.
  static constexpr std::size_t kMaxExtraTexts = 64;
  std::vector<std::string> extraTexts;
  void addExtraText(std::string text);

  // The waiting screen.
  bool waiting = false;  // the characters' waiting flag
  int waitSeconds = 15;
  int64_t nextStatusCheck = 0;
  int64_t lastCountTime = 0;
  // Set by waitForAnswer while its waiting screen shows: the time its answer is due by.
  std::optional<int64_t> answerDueBy;

  bool returnToServerList = false;
  // The waiting screen ran out of time: said once the server list is back.
  bool waitTimedOut = false;
  // A lost server was told: the list it returns to waits for the player (a play button)
  // rather than dialling behind the message, whose OK would otherwise race the tries.
  bool heldAfterLoss = false;

  std::unique_ptr<FramePainter> uiPaint;
  ImagePtr waitSpinner;
  ImagePtr clearIcon;
  std::array<ImagePtr, 3> frameCorners;

 private:
  void initCanvas();
  void updateFrame();
  // Shows the storage trouble the player has not been told of, one message at a time.
  void tellStorageTrouble();
  void routePanelInput();
  void handleConnectionEvents();
  // Gives the data connection up once it has waited kDataKeyWaitMs for its key, reporting its
  // end as a data server that hangs up; true in the frame it does.
  bool giveUpSilentDataServer();
  void paintWaitingStep(DrawContext& g);
  void showOnMessageDialog(std::string_view text, std::shared_ptr<UiCommand> left,
                           std::shared_ptr<UiCommand> centre, std::shared_ptr<UiCommand> right,
                           bool viaShow);
  // What the screen shown lets through of the keys.
  KeyGates keyGates() const;
  bool atStartScreen() const { return currentScreen && currentScreen == startScreen; }
  // What the client information tells of this device, with the client type to send.
  ClientInfo clientInfo(int32_t clientType) const;

  std::unique_ptr<CanvasScreens> screens_;
  Viewport viewport_;
  InputState input_;
  DisplaySettings settings_;
  NoticeTicker notices_{kNoticeInset};
  std::vector<std::shared_ptr<Screen>> retired_;
  bool pendingMainConnect_ = false;
  // Since when (tab clock) the open data connection has waited for its key, from the first
  // frame that sees it waiting to the first that does not. A new data connection comes only with
  // a new game connection's key, frames after the last one closed: each waits its own time.
  std::optional<int64_t> dataKeyWaitSince_;
  bool resumed_ = false;
  int keyboardFrames_ = 0;
  int64_t buffTickAt_ = 0;
  int64_t regenTickAt_ = 0;
};

}  // namespace game
