/*
 * Runs the login and registration form and, in its place, the automation's account window. The
 * constructor fills the fields from stored records; OK stores what was typed and moves on to the
 * server list, while login() sends the stored account, or the guest account when there is none. In
 * each frame update() runs the login countdown and the wait for game data, updateKeys() turns keys
 * and taps into a focus stop or a command, and paint() places and draws the widgets.
 * installSoftKeys must come before the focus walk, which counts a left stop only while a left
 * command is set.
 */
#include "ui/screens/login_screen.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "engine/keyboard.h"
#include "net/session.h"
#include "protocol/protocol_keys.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/form_keys.h"
#include "ui/screens/pregame_form.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/message_dialog.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/game_sound.h"

namespace game {

namespace {

constexpr const char* kRememberRecord = "check";
constexpr const char* kAccountHint = "Tài khoản";
constexpr const char* kPasswordHint = "Mật khẩu";
constexpr const char* kInvalidPhone =
    "Số di động không hợp lệ. Xin nhập theo mẫu 0912345678 hoặc 84918765432";
constexpr const char* kInvalidMail =
    "Địa chỉ mail không hợp lệ. Xin nhập theo mẫu abc@gmail.com hoặc abc@yahoo.com";
constexpr int64_t kStatusCheckDelayMs = 30000;
constexpr int kLogoutConfirm = 10019;
constexpr int kLogoutCancel = 10020;

// Standard integer syntax: surrounding white space and a sign allowed, the value in 64 bits.
bool parsesAsLong(std::string_view s) {
  // Used to tell a phone number from a mail address. "84918765432" and "+5" pass; an empty text, a
  // lone sign, "12a" and a number too large for 64 bits do not.
  const std::string t = PregameForm::trimmed(s);
  if (t.empty()) return false;
  std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return false;
  for (std::size_t j = i; j < t.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(t[j]))) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail.
  errno = 0;
  std::strtoll(t.c_str(), nullptr, 10);
  return errno != ERANGE;
}

bool isPC() { return DeviceInfo::state().isPC; }

// The automation's part of the screen: the automatic login may take a frame; the account
// manager (the account and "Xoá" command pairs) is the hub's.
bool automaticLoginStep() { return AutomationHooks::get().autoLoginStep(); }
bool accountListOpen() { return AutomationHooks::get().accountManagerOpen(); }
std::vector<std::pair<UiCommandPtr, UiCommandPtr>> accountListCommands() {
  return AutomationHooks::get().accountButtonPairs();
}

}  // namespace

LoginScreen::State& LoginScreen::state() { return Tab::current().get<State>(); }

LoginScreen::LoginScreen() {
  Canvas& c = Canvas::instance();
  Background::setUpNow();
  c.hideKeyboard();

  fieldWidth = c.viewport().screenWidth < 200 ? 140 : 160;
  for (TextField* field : {&accountField, &passwordField}) {
    field->width = fieldWidth;
    field->height = PregameForm::fieldHeight();
  }
  accountField.setInputType(TextField::TEXT);
  accountField.hint = kAccountHint;
  accountField.focused = true;
  passwordField.setInputType(TextField::PASSWORD);
  passwordField.hint = kPasswordHint;

  // Only a stored 2 turns remembering off; any other value leaves it on. saveRemembered writes 1
  // or 2 to match.
  remember = RecordStore::loadByte(kRememberRecord) != 2;
  if (const auto account = RecordStore::loadString(kAccountRecord)) accountField.setText(*account);
  if (const auto password = RecordStore::loadString(kPasswordRecord))
    passwordField.setText(*password);
  focusIndex = 0;

  okCommand = std::make_shared<UiCommand>("OK", this, kOk);
  registerCommand = std::make_shared<UiCommand>("Đăng ký", this, kValidateRegistration);
  cancelCommand = std::make_shared<UiCommand>("Hủy", this, kCancelRegistration);
  menuCommand = std::make_shared<UiCommand>("Menu", this, kShowMenu);
  // The automation opens and closes the account manager and builds its buttons.
  AutomationHooks& automation = AutomationHooks::get();
  // The account window's commands report to the automation's listener and do not pass through this
  // screen's perform.
  ActionListener* hub = &automation.menuListener();
  accountListCommand =
      std::make_shared<UiCommand>(AutomationHooks::accountManagerCaption, hub, kAccountListAction);
  // place() writes to the OK, register, cancel and account list commands without a null test, so
  // it must follow their creation. The window's close command gets its position in paint.
  place();
  accountListClose = std::make_shared<UiCommand>("Đóng", hub, kAccountListCloseAction);
  automation.attachAccountManager(accountListCommand, accountListClose);

  // Lets the static startLogin find the screen. A screen built later in the same tab takes the
  // link over.
  state().linked = this;
}

LoginScreen::~LoginScreen() {
  // The screen can be destroyed when no tab is current or the tab's state is gone, so both are
  // checked before state() is used.
  if (Tab* tab = Tab::currentOrNull(); !tab || tab->find<State>() == nullptr) return;
  State& s = state();
  // A newer screen may hold the link by now, and it must keep it.
  if (s.linked != this) return;
  s.linked = nullptr;
}

bool LoginScreen::storeAccount(std::string_view account, std::string_view password) {
  return RecordStore::saveStrings({{kAccountRecord, account}, {kPasswordRecord, password}});
}

void LoginScreen::startLogin() {
  if (LoginScreen* screen = state().linked) screen->login();
}

void LoginScreen::refillFields() {
  // An absent or empty record leaves the field's text alone, so a refill does not wipe what stands
  // there.
  if (const auto account = RecordStore::loadString(kAccountRecord); account && !account->empty())
    accountField.setText(*account);
  if (const auto password = RecordStore::loadString(kPasswordRecord);
      password && !password->empty())
    passwordField.setText(*password);
}

void LoginScreen::login() {
  Canvas& c = Canvas::instance();
  // The login is made from the records and not from the fields, so whatever was typed has to be
  // stored before this is called.
  std::optional<std::string> account = RecordStore::loadString(kAccountRecord);
  std::optional<std::string> password = RecordStore::loadString(kPasswordRecord);
  if (!account || account->empty()) {
    const auto guest = RecordStore::loadString(ServerListState::instance().guestRecord());
    // Set afresh at each login: a stored account wins and clears it, and without one it tells
    // whether a guest account is stored.
    guestMode = guest && !guest->empty();
    if (guestMode) {
      account = *guest;
      password = protocol::protocolKeys()->guestPassword;
    }
  } else {
    guestMode = false;
  }
  const AppObject* app = AppObject::instanceOrNull();
  if (!account || account->empty() || !app) return;
  // No password kept (or one that could not be opened): the form waits for it to be typed.
  if (!password || password->empty()) {
    // Nothing has been connected or sent at this point; only the focus moves, to stop 1, the
    // password.
    focusIndex = 1;
    accountField.focused = false;
    passwordField.focused = true;
    return;
  }
  net::Session& session = net::Session::instance();
  if (!session.isConnected()) c.connectMain();
  Requests::instance().login(*account, *password, app->gameVersion, guestMode ? 1 : 0);
  // Tested after the request because connectMain may still be connecting, which counts as waiting.
  // The server-down message is left for when there is neither a connection nor an attempt at one.
  if (session.isConnected() || session.connecting())
    c.showWaiting();
  else
    c.showMessage(Canvas::kServerDownText);
  focusIndex = 0;
  // The test also prevents endless recursion: for a guest, cancelRegistration calls login() again.
  if (!guestMode) cancelRegistration();
  // The canvas reads its status check on the tab's clock.
  c.nextStatusCheck = PlatformServices::nowMillis() + kStatusCheckDelayMs;
}

void LoginScreen::saveRemembered() {
  // Passwords are case-sensitive: the remembered one is only trimmed, like the one logged in with.
  if (remember) {
    RecordStore::saveByte(kRememberRecord, 1);
    storeAccount(utf8::toLower(PregameForm::trimmed(accountField.text())),
                 PregameForm::trimmed(passwordField.text()));
  } else {
    // With remembering off, both records are overwritten with empty strings, so login() finds no
    // stored account and falls back to the guest one.
    RecordStore::saveByte(kRememberRecord, 2);
    storeAccount("", "");
  }
}

void LoginScreen::enterRegisterMode() {
  Canvas::instance().closeDialog();
  registerMode = true;
  passwordField.focused = false;
  accountField.focused = true;
}

void LoginScreen::logout() {
  Canvas& c = Canvas::instance();
  c.nextStatusCheck = PlatformServices::nowMillis() + kStatusCheckDelayMs;
  ServerListState::instance().connectPolls = 0;
  if (guestMode) {
    // The answer to the question goes to the panel and not to this screen. The listener is null
    // when there is no panel or the panel is not a listener.
    ActionListener* panel = c.panel ? dynamic_cast<ActionListener*>(c.panel.get()) : nullptr;
    c.showTwoCommands(PregameForm::kGuestLossText,
                      std::make_shared<UiCommand>("Có", panel, kLogoutConfirm),
                      std::make_shared<UiCommand>("Không", panel, kLogoutCancel));
    // Nothing is reset yet for a guest; that is left to the answer.
    return;
  }
  c.returnToServerList = false;
  c.doResetToLoginScr(this);
}

void LoginScreen::switchTo() {
  Canvas& c = Canvas::instance();
  GameSound::instance().stopAllSounds();
  // A desktop types at once, whatever the layout: the form opens on its first field.
  focusIndex = 0;
  // Off the desktop, a touch screen opens with neither field focused although focusIndex is 0.
  accountField.focused = !c.viewport().isTouch || isPC();
  passwordField.focused = false;
  Background::setUpNow();
  Background::loadBackground(2);
  Screen::switchTo();
}

void LoginScreen::keyTyped(int code) {
  // The account window stands over the fields: what is typed meanwhile reaches neither.
  if (!accountListOpen()) {
    // A Tab pressed in this frame has not moved the focus yet (the frame's keys walk it): a
    // letter typed fast after it belongs to the field it leads to.
    if (!Canvas::instance().login.waitingForServer) walkForm();
    if (accountField.focused)
      accountField.keyPressed(code);
    else if (passwordField.focused)
      passwordField.keyPressed(code);
  }
  // The base screen gets the code whether or not the window is open.
  Screen::keyTyped(code);
}

void LoginScreen::installSoftKeys() {
  // The account window has no soft keys of its own, and the form's must not act behind it: a
  // tap on it where OK stands, or Enter on one of its buttons, would confirm the form.
  if (accountListOpen()) {
    left = centre = right = nullptr;
    return;
  }
  left = registerMode ? cancelCommand : accountListCommand;
  centre = registerMode ? registerCommand : okCommand;
  right = nullptr;
}

// Built anew at each call, so the number of stops follows the left command of the moment. Call
// installSoftKeys first when the mode or the window may have changed.
FormKeys LoginScreen::keyWalk() { return FormKeys(fields_, isPC(), left ? 1 : 0); }

bool LoginScreen::walkForm() {
  Canvas& c = Canvas::instance();
  if (!keyWalk().walk(focusIndex, c.input().keyPressed, directionKeys(isPC()))) return false;
  // keyTyped and updateKeys can both walk in one frame; clearing the presses keeps one Tab from
  // moving the focus twice.
  c.clearKeyPressedStates();
  // A guest outside registration moves focusIndex alone, and the fields keep the focus they had.
  if (!guestMode || registerMode) focusOnly(focusIndex);
  return true;
}

void LoginScreen::focusOnly(int index) {
  keyWalk().show(index, nullptr);
  markFocusedButton();
}

void LoginScreen::markFocusedButton() {
  // The marks of both modes are removed first, since a command that has just been replaced as a
  // soft key would otherwise keep its own.
  for (const UiCommandPtr& c : {okCommand, registerCommand, accountListCommand, cancelCommand})
    if (c) c->isMarked = false;
  if (!isPC()) return;
  if (focusIndex == keyWalk().buttonIndex() && centre) centre->isMarked = true;
  if (focusIndex == leftStop() && left) left->isMarked = true;
}

void LoginScreen::requestCharactersOnceDataIn() {
  GameData::State::Awaiting& s = GameData::state().awaiting;
  // The request waits until the data has been announced and none of its four parts is outstanding.
  // With data set and maps still awaited nothing happens; once maps clears, the list is requested,
  // and resetting data keeps the next frame from asking again.
  if (s.data && !s.generalData && !s.maps && !s.skills && !s.items) {
    s.data = false;
    PlatformServices::freeMemory();
    Requests::instance().requestCharacterList();
  }
}

void LoginScreen::update() {
  Canvas& c = Canvas::instance();
  State& s = state();
  if (automaticLoginStep()) {
    // The automatic login's login is answered with game data like any other: the character
    // list it waits for is still asked for.
    requestCharactersOnceDataIn();
    return;
  }
  // The canvas's counter is copied in while it is positive, so each step below has to write the
  // new value back; otherwise the next frame would restore the old one.
  if (c.login.countdown > 0) s.reloginCountdown = static_cast<int16_t>(c.login.countdown);
  if (s.reloginCountdown > 0) {
    c.showWaiting();
    const int64_t now = PlatformServices::nowMillis();
    if (now - s.countdownTime > 999) {
      // Read before the decrement, so the login falls on the step from 1 to 0. From 3 the steps
      // leave 2, 1 and 0, at least a second apart, and both counters are already 0 when login()
      // runs.
      const bool last = s.reloginCountdown == 1;
      --s.reloginCountdown;
      c.login.countdown = s.reloginCountdown;
      s.countdownTime = now;
      if (last) login();
    }
  }
  accountField.hint = kAccountHint;
  passwordField.hint = kPasswordHint;
  accountField.update();
  passwordField.update();
  if (engine::Keyboard::visible()) DrawContext::setKeyboardLift(50);
  ShortEffect::updateMainList();
  requestCharactersOnceDataIn();
  Background::slideNow();
  // Behind a talk box the soft keys stay as they are, while the countdown, the fields and the data
  // request above go on.
  if (c.talkBox && c.talkBox->isShowing()) return;
  installSoftKeys();
}

void LoginScreen::updateKeys() {
  Canvas& c = Canvas::instance();
  // Returns without clearing the presses, and no soft key or focus changes while the server is
  // awaited.
  if (c.login.waitingForServer) return;
  installSoftKeys();
  // The open account window takes every key and tap; the form behind it keeps its focus for
  // when the window closes.
  if (accountListOpen()) {
    // The commands are gathered first and run after the loop, because running one can change the
    // list being walked. The shared pointers keep them alive until they have run.
    std::vector<UiCommandPtr> pressed;
    for (const auto& [account, remove] : accountListCommands()) {
      if (account && account->isClicked()) pressed.push_back(account);
      if (remove && remove->isClicked()) pressed.push_back(remove);
    }
    if (accountListClose->isClicked()) pressed.push_back(accountListClose);
    if (UiCommandPtr chosen = walkAccountList()) pressed.push_back(std::move(chosen));
    for (const UiCommandPtr& command : pressed) command->performAction();
    c.clearKeyPressedStates();
    // An action may have removed an account or closed the window, so the marks are renewed only if
    // it is still open.
    if (accountListOpen()) markAccountList();
    return;
  }
  // The window's buttons took the pointer's releases from the fields: the keys come back to
  // the field they were in, else to the first.
  if (std::exchange(listWasOpen_, false)) {
    if (focusIndex > 1) focusIndex = 0;
    if (!guestMode || registerMode) focusOnly(focusIndex);
  }
  // On the desktop the form's button is a stop of its own after the two fields; Enter on it or
  // in the password confirms (the centre command, below). The left command is the last stop.
  walkForm();
  // Escape steps back: out of the registration as its cancel does, else to the server list
  // with nothing stored, as the form was before the player typed.
  if (isPC() && c.input().keyPressed[KeySlot::kBack]) {
    c.clearKeyPressedStates();
    if (registerMode) {
      if (const UiCommandPtr held = cancelCommand) held->performAction();
    } else if (Screen* list = c.ensureServerSelectScreen()) {
      list->switchTo();
    }
    return;
  }
  // Has to come before Screen::updateKeys, where Enter would otherwise run the centre command
  // although the left one is focused.
  if (isPC() && focusIndex == leftStop() && left && c.input().keyPressed[KeySlot::kEnter]) {
    c.clearKeyPressedStates();
    // The local copy keeps the command alive even if left is replaced while its action runs.
    const UiCommandPtr held = left;
    held->performAction();
    if (accountListOpen()) markAccountList();
    return;
  }
  // A guest can pick a field by tapping only during registration, the same condition walkForm uses
  // for moving the fields' focus.
  if (c.input().pointerReleased && (!guestMode || registerMode)) {
    if (c.isPointerIn(accountField.x, accountField.y, accountField.width, accountField.height))
      focusIndex = 0;
    else if (c.isPointerIn(passwordField.x, passwordField.y, passwordField.width,
                           passwordField.height))
      focusIndex = 1;
  }
  markFocusedButton();
  Screen::updateKeys();
  c.clearKeyPressedStates();
  // Opened by its button in this frame: its first button is drawn as focused at once.
  if (accountListOpen()) markAccountList();
}

UiCommandPtr LoginScreen::accountListButton(int row, int column) const {
  const auto pairs = accountListCommands();
  // A row past the accounts stands for the close button. With two accounts, rows 0 and 1 hold
  // pairs and row 2 is Close; with none, row 0 is. The column does not matter there.
  if (row < 0 || row >= static_cast<int>(pairs.size())) return accountListClose;
  const auto& pair = pairs[static_cast<std::size_t>(row)];
  return column == 0 ? pair.first : pair.second;
}

void LoginScreen::markAccountList() {
  // Each opening starts on the first button; a deleted last account leaves the keys on the
  // row that took its place.
  if (!listWasOpen_) listRow_ = listColumn_ = 0;
  listWasOpen_ = true;
  const int closeRow = static_cast<int>(accountListCommands().size());
  listRow_ = std::clamp(listRow_, 0, closeRow);
  const UiCommandPtr focused = accountListButton(listRow_, listColumn_);
  // Goes over all the buttons, so the mark leaves the old one as the new one gets it. The close
  // row has a single column.
  for (int row = 0; row <= closeRow; ++row)
    for (int column = 0; column < (row == closeRow ? 1 : 2); ++column)
      if (const UiCommandPtr command = accountListButton(row, column))
        command->isMarked = command == focused;
}

UiCommandPtr LoginScreen::walkAccountList() {
  InputState& in = Canvas::instance().input();
  // Resets or clamps the position before the keys move it. The move itself becomes visible when
  // the caller marks the list again afterwards.
  markAccountList();
  const int rows = static_cast<int>(accountListCommands().size()) + 1;
  const int closeRow = rows - 1;
  const DirectionKeys& keys = directionKeys(isPC());
  if (in.takePressed(keys.up, keys.up)) {
    // Adding rows - 1 steps back without going negative: with two accounts there are 3 rows, and
    // up from row 0 gives (0 + 2) % 3 = 2, the close button.
    listRow_ = (listRow_ + rows - 1) % rows;
  } else if (in.takePressed(keys.down, keys.down)) {
    listRow_ = (listRow_ + 1) % rows;
  } else if (in.takePressed(keys.left, keys.right)) {
    // Left and right do the same, as there are just two columns: 1 - 0 is 1 and 1 - 1 is 0. The
    // close button has no neighbour.
    if (listRow_ != closeRow) listColumn_ = 1 - listColumn_;
  } else if (in.takePressed(KeySlot::kTab, KeySlot::kTab)) {
    // Tab goes through every button in reading order: an account, its "Xoá", the next.
    if (listRow_ == closeRow) {
      listRow_ = listColumn_ = 0;
    } else if (listColumn_ == 0) {
      listColumn_ = 1;
    } else {
      // Cannot pass the close row, which was handled first; from the last account's second button
      // it lands on Close.
      ++listRow_;
      listColumn_ = 0;
    }
  }
  // Back or the right soft key closes from any position. Fire is looked at after the moves, so it
  // picks the button moved to in the same frame.
  if (in.takePressed(KeySlot::kBack, KeySlot::kRightSoft)) return accountListClose;
  if (in.takePressed(keys.fire, keys.fire)) return accountListButton(listRow_, listColumn_);
  return nullptr;
}

void LoginScreen::place() {
  const Viewport& view = Canvas::instance().viewport();
  // On a 320 wide screen this is 160 - 92 = 68; on a 176 wide one the extra 16 gives 88 - 92 + 16
  // = 12 and keeps the box on the screen.
  boxX = view.screenWidth / 2 - 92 + (view.screenWidth < 185 ? 16 : 0);
  boxY = view.halfHeight - 30;
  accountField.x = passwordField.x = boxX + 10;
  accountField.y = view.halfHeight - 10;
  passwordField.y = boxY + 55;
  if (view.isTouch) {
    okCommand->x = registerCommand->x = view.screenWidth / 2 - 84;
    cancelCommand->x = view.screenWidth / 2 + 3;
    cancelCommand->y = view.halfHeight + 80;
    // On a touch screen 199 high or less, these two keep the y they already had.
    if (view.screenHeight > 199) okCommand->y = registerCommand->y = view.halfHeight + 80;
  }
  accountListCommand->x = view.screenWidth / 2 + 3;
  // Taken from the OK command after its y has been settled, so the two stand on one line.
  accountListCommand->y = okCommand->y;
}

void LoginScreen::relayout() { place(); }

void LoginScreen::paintLogo(DrawContext& g, int centreY, int boxTop) {
  Canvas& c = Canvas::instance();
  const ImagePtr& logo = c.world.logoImage;
  if (!logo || c.viewport().screenHeight <= 160) return;
  const int zoom = DrawContext::zoom();
  // The size is multiplied by the zoom before the division by 4, so less is lost to rounding: a
  // width of 202 at zoom 2 gives 101, where dividing first would give 100.
  const engine::RectI box =
      ServerListScreen::fitLogo(DrawContext::imageWidth(logo) * zoom / 4,
                                DrawContext::imageHeight(logo) * zoom / 4, centreY, boxTop - 4);
  if (box.w > 0 && box.h > 0) g.drawImageFixed(logo, box.x, box.y, box.w, box.h);
}

void LoginScreen::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  const State& s = state();
  Background::paintBackground(g);
  // Light on a grey edge, as the server list writes the same corner: black did not read on
  // the dark sky.
  const TextFont& corner = TextFont::font(18);
  const TextFont& outline = TextFont::font(14);
  if (const AppObject* app = AppObject::instanceOrNull())
    PregameForm::drawPlatedLabel(g, corner, "v" + app->gameVersion, c.viewport().screenWidth - 2,
                                 17, TextFont::RIGHT, outline);
  if (!s.communityAddress.empty())
    PregameForm::drawPlatedLabel(g, corner, s.communityAddress, c.viewport().screenWidth - 2, 2,
                                 TextFont::RIGHT, outline);
  // Leaves before Screen::paint as well, so under a talk or say box neither the form nor the soft
  // keys are drawn.
  if ((c.talkBox && c.talkBox->isShowing()) || (c.sayBox && c.sayBox->isShowing())) return;
  const bool listOpen = accountListOpen();
  if (!c.currentDialog && c.uiPaint) {
    if (listOpen) {
      const int b = c.viewport().screenWidth < 200 ? 160 : 260;
      const int x = (c.viewport().screenWidth - b) / 2;
      const int y = (c.viewport().screenHeight - 180) / 2;
      c.uiPaint->paintRoundFrame(x, y, b, 180, g);
      // The window may have opened since installSoftKeys last ran; without this, Screen::paint
      // below would still draw the form's commands.
      left = nullptr;
      centre = nullptr;
      int i = 0;
      for (const auto& [account, remove] : accountListCommands()) {
        if (account) {
          // The buttons get their place while being painted, 30 apart: the third account is at y +
          // 80. updateKeys tests clicks against the place from the last paint, so a new row can be
          // tapped once it has been drawn.
          account->x = x + 20;
          account->y = y + 20 + 30 * i;
          account->paint(g);
        }
        if (remove) {
          remove->x = x + 190;
          remove->y = y + 20 + 30 * i;
          remove->paint(g);
        }
        ++i;
      }
      accountListClose->x = (c.viewport().screenWidth - accountListClose->width) / 2;
      // Puts the button 10 below the frame, which is 180 high.
      accountListClose->y = y + 190;
      accountListClose->paint(g);
      paintLogo(g, y - 20, y);
    } else {
      c.uiPaint->paintRoundFrame(boxX, boxY - 10, c.viewport().screenWidth < 200 ? 160 : 180, 105,
                                 g);
      paintLogo(g, c.viewport().halfHeight - 60 + (c.viewport().screenHeight < 221 ? 5 : 0),
                boxY - 10);
      // Gives the same place as place() does, since boxY + 20 is halfHeight - 10. Change the two
      // together.
      accountField.x = passwordField.x = boxX + 10;
      accountField.y = boxY + 20;
      passwordField.y = boxY + 55;
      accountField.paint(g);
      passwordField.paint(g);
      PregameForm::paintNarrowLabels(g, accountField, passwordField, "Máy chủ:");
    }
  }
  Screen::paint(g);
}

void LoginScreen::perform(int action, const ActionParam& param) {
  Canvas& c = Canvas::instance();
  const State& s = state();
  switch (action) {
    case kOpenCommunityPage:
      if (PlatformServices::clientType() == 4)
        if (AppObject* app = AppObject::instanceOrNull()) app->openLink(s.communityAddress);
      break;
    case kOpenLinkParam:
      if (const auto link = paramText(param))
        if (AppObject* app = AppObject::instanceOrNull()) app->openLink(*link);
      c.closeDialog();
      break;
    case kCloseRegister:
      c.closeDialog();
      registerMode = false;
      break;
    case kGuestPlay:
      guestPlay();
      break;
    case kPasswordHelp:
      c.showMessage("Để lấy lại mật khẩu, hãy liên hệ " + s.recoveryContact + " tại Box Zalo (" +
                    s.communityAddress + ")");
      break;
    case kChooseServer: {
      if (Screen* screen = c.ensureServerSelectScreen()) {
        // Only a ServerListScreen is reloaded, and before it is shown; a selection screen of
        // another kind is shown as it is.
        if (dynamic_cast<ServerListScreen*>(screen)) ServerListScreen::reloadServerList();
        screen->switchTo();
      }
      break;
    }
    case kOpenForum:
      if (AppObject* app = AppObject::instanceOrNull()) app->openLink(s.communityAddress);
      break;
    case kToggleRemember:
      remember = !remember;
      break;
    case kValidateRegistration:
      validateRegistration();
      break;
    case kShowMenu:
      showMenu();
      break;
    case kEnterRegisterMode:
      enterRegisterMode();
      break;
    case kOk:
      okStep();
      break;
    case kRegister:
      registerAccount(accountField.text());
      break;
    case kCancelRegistration:
      cancelRegistration();
      break;
    case kHighGraphics:
    case kLowGraphics:
      PregameForm::chooseGraphics(action == kLowGraphics);
      break;
    default:
      break;
  }
}

void LoginScreen::okStep() {
  const std::string account = PregameForm::trimmed(accountField.text());
  const std::string password = PregameForm::trimmed(passwordField.text());
  AutomationHooks::get().rememberAccount(account, password);
  // login() reads these records, so they must hold the typed account before the player moves on.
  // No login request is sent from here.
  storeAccount(account, password);
  ServerListState& list = ServerListState::instance();
  Canvas& c = Canvas::instance();
  // A server list of another kind has no download view: it is shown as it is.
  if (list.firstShow || !ServerListScreen::instance()) {
    if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
  } else {
    ServerListScreen::offerDownload();
  }
}

void LoginScreen::guestPlay() {
  Canvas& c = Canvas::instance();
  c.waitForAnswer();
  const auto guest = RecordStore::loadString(ServerListState::instance().guestRecord());
  // Without a stored guest account one is requested and the method ends: there is no login yet,
  // and guestMode stays unchanged.
  if (!guest || guest->empty()) {
    Requests::instance().requestGuestAccount("");
    return;
  }
  // From here the connection is opened first, then the client information goes out, then the
  // login. The closing 1 marks a guest, as in login().
  guestMode = true;
  c.connectMain();
  c.sendClientInfoOfMain();
  const AppObject* app = AppObject::instanceOrNull();
  Requests::instance().login(*guest, "", app ? app->gameVersion : AppObject::kGameVersion, 1);
}

LoginScreen::Check LoginScreen::checkRegistration(std::string_view account,
                                                  std::string_view password, int regionCode) {
  // The first failed test decides the message. An empty error means the input passed, and the
  // label then names the kind of account in the confirmation.
  if (account.empty()) return {"Bạn chưa nhập email hoặc số di động.", {}};
  if (password.empty()) return {"Bạn chưa nhập mật khẩu", {}};
  if (utf8::length(account) < kMinAccountLength)
    return {"Tên tài khoản phải nhiều hơn 5 ký tự", {}};
  // A number is checked as a phone unless the region is 2, where just the mail test applies.
  // "0912345678" passes with 10 characters and the prefix 0; "912345678" fails on the prefix, and
  // so does "+84912345678", because the sign comes first.
  if (regionCode != 2 && parsesAsLong(account)) {
    const bool prefix = account.starts_with("0") || account.starts_with("84");
    const bool ok = account.size() >= 8 && account.size() <= 12 && prefix;
    return {ok ? "" : kInvalidPhone, "Tài khoản"};
  }
  // Asks only that an '@' and a '.' occur somewhere in the text; their order and position are not
  // looked at.
  const bool ok =
      account.find('@') != std::string_view::npos && account.find('.') != std::string_view::npos;
  return {ok ? "" : kInvalidMail, "Địa chỉ mail"};
}

void LoginScreen::validateRegistration() {
  Canvas& c = Canvas::instance();
  const ServerListState& list = ServerListState::instance();
  // The region is the kind of the selected server's entry, or 0 when the selection points to no
  // entry.
  const int region =
      list.hasEntry(list.selectedServer) ? list.entries[list.selectedServer].kind : 0;
  // Trimmed as the login trims, so the account confirmed is the one registered.
  const std::string account = PregameForm::trimmed(accountField.text());
  const std::string password = PregameForm::trimmed(passwordField.text());
  const Check check = checkRegistration(account, password, region);
  if (!check.error.empty()) {
    c.showMessage(check.error);
    return;
  }
  // The password is confirmed masked: it is never drawn in the clear.
  const std::string masked(utf8::length(password), '*');
  c.messageDialog->setContent(
      "Kiểm tra chính xác để lấy lại được tài khoản nếu sau này quên mật khẩu\n" + check.label +
          ": " + account + "\nMật khẩu: " + masked,
      std::make_shared<UiCommand>("Đồng ý", this, kRegister), nullptr,
      std::make_shared<UiCommand>("Không", &c, Canvas::kDismiss));
  // The current dialog is a plain pointer; messageDialog keeps owning the box. Agreeing comes back
  // to perform as kRegister, and refusing goes to the canvas, which leaves the fields as typed.
  c.currentDialog = c.messageDialog.get();
}

void LoginScreen::registerAccount(const std::string& typed) {
  Canvas& c = Canvas::instance();
  const std::string account = PregameForm::trimmed(typed);
  const std::string password = PregameForm::trimmed(passwordField.text());
  c.showCancelable("Đang kết nối");
  c.connectMain();
  c.showCancelable("Đang đăng ký");
  // The stored guest account is sent along with the new one, or an empty text when there is none.
  const std::string guest =
      RecordStore::loadString(ServerListState::instance().guestRecord()).value_or("");
  const AppObject* app = AppObject::instanceOrNull();
  Requests::instance().registerAccount(account, password, guest,
                                       protocol::protocolKeys()->guestPassword,
                                       app ? app->gameVersion : AppObject::kGameVersion);
  // Stored as soon as the request is out, without waiting for the answer, so that the next login()
  // uses the new account.
  storeAccount(account, password);
}

void LoginScreen::cancelRegistration() {
  // A guest is logged in again instead. If an account has been stored meanwhile, login() clears
  // guestMode and calls back here, and that second pass leaves the registration; if not, login()
  // does not call back.
  if (guestMode) {
    login();
    return;
  }
  registerMode = false;
  passwordField.focused = false;
  accountField.focused = true;
}

void LoginScreen::showMenu() {
  Canvas& c = Canvas::instance();
  if (!c.menu) return;
  std::vector<UiCommandPtr> commands;
  commands.push_back(
      std::make_shared<UiCommand>("Đăng ký\ntài khoản\nmới", this, kEnterRegisterMode));
  // A guest is not offered the choice of server.
  if (!guestMode)
    commands.push_back(std::make_shared<UiCommand>("Chọn\nmáy chủ", this, kChooseServer));
  commands.push_back(std::make_shared<UiCommand>("Quên M.khẩu", this, kPasswordHelp));
  commands.push_back(std::make_shared<UiCommand>("Website\ndiễn đàn", this, kOpenForum));
  // Quitting is offered on the desktop only and is handled by the canvas; the other entries come
  // back to perform.
  if (isPC()) commands.push_back(std::make_shared<UiCommand>("Thoát", &c, Canvas::kQuitGame));
  c.menu->show(std::move(commands), 0);
}

}  // namespace game
