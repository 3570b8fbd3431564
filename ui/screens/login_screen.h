#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/action_listener.h"
#include "ui/form_keys.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"

namespace game {

// The account screen of a tab: account and password fields, kept as the tab's account and in
// the shared account list; the login with the stored account (or the server's guest account);
// the registration of a guest's account; the logout; the relogin countdown; and the wait for
// the game data announced at login. The canvas keeps the one instance in loginScreen.
class LoginScreen : public Screen, public ActionListener {
 public:
  // Action codes of the screen.
  enum Action : int {
    kOpenCommunityPage = 13,
    kOpenLinkParam = 1000,
    kCloseRegister = 1001,
    kGuestPlay = 1002,
    kPasswordHelp = 1003,
    kChooseServer = 1004,
    kOpenForum = 1005,
    kToggleRemember = 2001,
    kValidateRegistration = 2002,
    kShowMenu = 2003,
    kEnterRegisterMode = 2004,
    kOk = 2008,
    kRegister = 4000,
    kCancelRegistration = 10021,
    kHighGraphics = 10041,
    kLowGraphics = 10042,
  };
  static constexpr int kAccountListAction = 101;
  static constexpr int kAccountListCloseAction = 104;
  static constexpr int kMinAccountLength = 5;
  // The record of the tab's stored account.
  static constexpr const char* kAccountRecord = "acc";
  // Its password, kept sealed by the record store.
  static constexpr const char* kPasswordRecord = "pass";
  // The tab's stored account and its password, stored together or (when the disk or the key
  // store refuses either) kept together in memory for the session: never the name alone.
  static bool storeAccount(std::string_view account, std::string_view password);

  // The tab's class state, and what the automation and the world lend the screen.
  struct State {
    int16_t reloginCountdown = 0;  // mirrored in the canvas's login link
    int64_t countdownTime = 0;

    std::string communityAddress;
    std::string recoveryContact;
    // The login screen made last and still alive: the one startLogin logs in with.
    LoginScreen* linked = nullptr;
  };
  static State& state();
  // The login with the stored account on the tab's login screen; nothing before one is made
  // (a test's stand-in in its place).
  static void startLogin();

  LoginScreen();
  ~LoginScreen() override;

  void refillFields();
  void login();
  // After a successful login: the account kept (or forgotten) as the player chose.
  void saveRemembered();
  void enterRegisterMode();
  void logout();

  void switchTo() override;
  void keyTyped(int code) override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void relayout() override;
  void perform(int action, const ActionParam& param) override;

  // The error of an account and password offered for registration, empty when they pass,
  // and the label under which the account is confirmed.
  struct Check {
    std::string error;
    std::string label;
  };
  static Check checkRegistration(std::string_view account, std::string_view password,
                                 int regionCode);

  TextField accountField;
  TextField passwordField;
  int focusIndex = 0;
  int fieldWidth = 160;
  bool remember = true;
  bool registerMode = false;
  bool guestMode = false;
  int boxX = 0;
  int boxY = 0;
  UiCommandPtr okCommand;
  UiCommandPtr registerCommand;
  UiCommandPtr cancelCommand;
  UiCommandPtr menuCommand;
  UiCommandPtr accountListCommand;
  UiCommandPtr accountListClose;

 private:
  // Once the game data a login brought is all in, the character list is asked for.
  void requestCharactersOnceDataIn();
  // The box, the fields and the buttons where the canvas's size puts them.
  void place();
  void installSoftKeys();
  void okStep();
  void guestPlay();
  void validateRegistration();
  void registerAccount(const std::string& account);
  void cancelRegistration();
  void showMenu();
  // The desktop's stops: the two fields, the form's button, then its left command (the
  // account window's button, or the registration's cancel).
  FormKeys keyWalk();
  int leftStop() { return keyWalk().buttonIndex() + 1; }
  // Moves the focus by the walking keys pressed this frame; true when it moved.
  bool walkForm();
  void focusOnly(int index);
  // The form's button drawn as focused while the keys are on it.
  void markFocusedButton();
  // The keys' walk through the open account window: its rows of an account's login and "Xoá"
  // buttons, then its close button as a row of its own. Returns the button the keys chose
  // (Enter, or the close by Escape).
  UiCommandPtr walkAccountList();
  // The button the keys stand on is drawn as focused, and only that one.
  void markAccountList();
  // The button at a place of the walk; any row past the accounts is the close button.
  UiCommandPtr accountListButton(int row, int column) const;
  int listRow_ = 0;
  int listColumn_ = 0;
  bool listWasOpen_ = false;
  TextField* const fields_[2] = {&accountField, &passwordField};
  // The logo centred across the screen, about centreY, and above the box that starts at boxTop.
  void paintLogo(DrawContext& g, int centreY, int boxTop);
};

}  // namespace game
