#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/image/image.h"
#include "engine/geometry.h"
#include "core/action_listener.h"
#include "ui/screen.h"
#include "ui/screens/server_list_state.h"

namespace game {

// The screen between start-up and the game. The list view: the logo and a column of wide
// buttons (play with the stored account, new player, switch account, choose server) while a
// watchdog keeps the session to the chosen server connected and asks to change servers when it
// cannot be reached. The data download view: a download button, then a progress bar. The
// server list itself and the screen's class state live in the tab's ServerListState; the
// canvas keeps the one instance in serverSelectScreen.
class ServerListScreen : public Screen, public ActionListener {
 public:
  enum Action : int {
    kCancel = 1,
    kStartDownload = 2,
    kPlay = 3,
    kCancelDownload = 4,
    kServerMenu = 5,
    kServerMenuChoice = 6,
    kChangeAccount = 7,
    kGraphicsMenu = 8,
    kLowGraphics = 9,
    kHighGraphics = 10,
    kGuestPlay = 11,
    kQuit = 12,
    kAskClearData = 14,
    kClearData = 15,
    kKeepData = 16,
    kShowGrid = 17,
    kChangeServerYes = 18,
    kChangeServerNo = 19,
    kConnect = 1000,
    kNewPlayer = 10100,
  };
  // The automation's action for "Đổi IP".
  static constexpr int kChangeIpAction = 8;
  static constexpr int kWaitFrames = 30;
  // With the automatic login on, nobody answers a question: the tries go on, further apart.
  static constexpr int kAutoLoginWaitFrames = 120;
  static constexpr int kPollsBeforeAsking = 4;
  static constexpr int kSwitchSelectFrame = 50;
  static constexpr int kSwitchLoginFrame = 100;
  static constexpr const char* kServerCaption = "Máy chủ";
  static constexpr const char* kChangeServerQuestion = "Bạn có muốn đổi máy chủ khác không?";
  static constexpr const char* kClearDataQuestion =
      "Bạn cần xóa trong trường hợp có lỗi tải dữ liệu. Khi xóa xong, bạn phải tải lại toàn bộ "
      "để có thể chơi.";

  ServerListScreen();
  ~ServerListScreen() override;

  // The canvas's instance, made when there is none yet.
  static ServerListScreen* instance();
  static ServerListScreen& ensure();

  // Reads a list text into the tab's list, stores the current list text and selects the start
  // server. False, with the previous list kept, when the text is not a valid list.
  static bool parseServerList(std::string_view text);
  // At start: the stored list, else the current list text.
  static void loadServerList();
  static void reloadServerList();
  // The automation's custom list; stored, then the start server selected. Failures are logged.
  static void setCustomServerList(std::string_view text);
  static void storeServerList();
  static void createClearDataCommand();
  static void checkClearDataTap();
  // The clear-data command's label, bottom right, while the command exists.
  static void paintClearDataLabel(DrawContext& g);
  // The download view offered again: the game data is missing, the data connection ended
  // while the list showed, or the list was asked for outside its list view.
  static void offerDownload();
  // The server-group choice screen (the first start, the server button, a change of server).
  static void showGroupChoice();
  // A server switch ordered by the server: the list selects index after 50 frames and, after
  // 100, logs in with the stored account when that server may be trusted with it.
  static void orderSwitch(int index);

  // The constructor's set-up again: commands rebuilt, camera placed.
  void setUp();
  void switchTo() override;
  // switchTo without clearing the effects and the waiting flags.
  void showServerList();
  void enterDownloadMode();
  // Makes selectedServer the server to connect to; the watchdog connects.
  void selectServer();
  void listTextAction(const std::string& text);

  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void relayout() override;
  void perform(int action, const ActionParam& param) override;

  const std::vector<UiCommandPtr>& commands() const { return commands_; }
  int hasAccount() const { return hasAccount_; }
  bool listShown() const { return ServerListState::instance().firstShow; }

  // The caption of the play button for a stored account (empty for none) and guest record.
  static std::string playCaption(std::string_view account, bool guestRecord);

  // Where a logo of this size stands across the screen's middle: centred at centreY where it
  // fits, else raised to end above bottom, and shrunk (its shape kept) where the room from the
  // screen's top down to bottom is still too short. Empty when there is no room at all.
  static engine::RectI fitLogo(int width, int height, int centreY, int bottom);
  // The logo scaled to the zoom and fitted so; nothing while there is no logo.
  static engine::RectI logoBox(int centreY, int bottom);
  static void paintLogo(DrawContext& g, int centreY, int bottom);
  // The list view's logo, above its first button.
  engine::RectI listLogoBox() const;

 private:
  // Where the list's buttons and the download button stand for the canvas's size.
  void placeCommands();
  void placeDownloadCommand();
  static void placeClearDataCommand();
  void buildCommands();
  void setCentreCommand();
  int serverCommandIndex() const { return hasAccount_ + 2; }
  int waitLength() const;
  // The watchdog counts and tries.
  bool watching() const;
  void connectStep();
  // The watchdog's own dialogs: the wait box of a try and the change-server question, known by
  // their commands. Any other dialog is a message the player has not answered yet.
  void showWaitBox();
  bool shownOnDialog(const UiCommandPtr& command) const;
  bool waitBoxShown() const { return shownOnDialog(waitBox_); }
  bool questionShown() const { return shownOnDialog(question_); }
  bool otherDialogShown() const;
  // A play button while the server is away: the watchdog dials again from its first try, with
  // its wait box and question, and the button's action follows the connection.
  void dialThenPlay(int action);
  // The play commands of perform: they dial first while the server is away.
  void playOrDial(int action);
  void newPlayerOrDial(int action);
  // A server list entry chosen from its menu.
  void chooseServerEntry(const ActionParam& param);
  static bool isPlayAction(int action) { return action == kPlay || action == kNewPlayer; }
  void guestLogin();
  void showLogin();
  void setLoginServerName();
  void showServerMenu();
  void showGraphicsMenu();
  void startDownload();
  void cancel();
  void moveFocus(int step);
  void paintList(DrawContext& g);
  void paintDownload(DrawContext& g);
  void paintBar(DrawContext& g, int x, int y, int width, int filled);

  std::vector<UiCommandPtr> commands_;
  int hasAccount_ = 0;
  UiCommandPtr waitBox_;
  UiCommandPtr question_;
  std::vector<ImagePtr> barPieces_;
  ImagePtr backdrop_;
};

}  // namespace game
