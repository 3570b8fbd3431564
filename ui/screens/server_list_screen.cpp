/*
 * Shows the server list with the play buttons, dials the chosen server until it is connected, and
 * doubles as the data download page. Most of its state lives in ServerListState, shared with the
 * server grid, where firstShow selects the page: true for the buttons, false for the download.
 * selectServer drops the old connection and resets the counters; update counts waitFrames down and
 * lets connectStep dial or ask. A play button pressed while offline is kept in playAfterConnect
 * and run by update once connectionState is 2. buildCommands makes the buttons in a fixed order
 * that other methods index into.
 */
#include "ui/screens/server_list_screen.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "core/automation_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/utf8.h"
#include "engine/log.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/pregame_form.h"
#include "ui/screens/startup_screen.h"
#include "ui/text_delivery.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"
#include "world/effects/skill_effect_list.h"

namespace game {

namespace {

constexpr const char* kWaitText = "Xin chờ";
constexpr const char* kNewGame = "Chơi mới";
constexpr const char* kContinue = "Chơi tiếp";
constexpr const char* kChangeAccountCaption = "Đổi tài khoản";
constexpr const char* kDownloadCaption = "Tải dữ liệu";
constexpr const char* kCancelCaption = "Hủy";
constexpr const char* kPleaseDownload = "Vui lòng tải dữ liệu để chơi";
constexpr const char* kClearDataLabel = "Xóa dữ liệu";
constexpr int kMaxCaptionChars = 24;
// One pixel per percent: paintDownload passes the percentage on as the filled width, so another
// width here would need scaling there.
constexpr int kBarWidth = 100;
// Between the logo and what stands below it.
constexpr int kLogoGap = 4;

// A missing, empty or overflowing record counts as no version, and so does one with anything after
// the digits: 12 is read as 12, while 12a is refused because the parse stops before the end.
std::optional<int64_t> storedVersion() {
  const auto text = RecordStore::loadString("ResVersion");
  if (!text || text->empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// The centre soft key: no caption, the action of a button.
UiCommandPtr centreFor(ActionListener* listener, int action) {
  return std::make_shared<UiCommand>("", listener, action);
}

}  // namespace

// When ensure makes the screen, the canvas does not hold it yet while this runs. Nothing called
// from here may use ensure, which would find no screen and start making another.
ServerListScreen::ServerListScreen() {
  ServerListState& list = ServerListState::instance();
  AutomationLog::logBuiltInServerEntry(list.builtInList);
  setUp();
  list.listCommand = std::make_shared<UiCommand>();
  // The action looks the screen up when it runs and captures no pointer, so it does not depend on
  // this object still being the current one.
  list.listCommand->chatAction = [](const std::string& text) { ensure().listTextAction(text); };
}

ServerListScreen::~ServerListScreen() = default;

// Null when there is no canvas, when it has no server screen, or when that screen is of another
// type. Use ensure where the screen must exist.
ServerListScreen* ServerListScreen::instance() {
  Canvas* canvas = Canvas::instanceOrNull();
  return canvas ? dynamic_cast<ServerListScreen*>(canvas->serverSelectScreen.get()) : nullptr;
}

ServerListScreen& ServerListScreen::ensure() {
  if (ServerListScreen* screen = instance()) return *screen;
  Canvas& canvas = Canvas::instance();
  // A factory that makes another kind of screen is not ours to replace.
  if (!canvas.serverSelectScreen) {
    // The reference is taken before the pointer is moved, since screen is empty afterwards.
    auto screen = std::make_shared<ServerListScreen>();
    ServerListScreen& ref = *screen;
    canvas.serverSelectScreen = std::move(screen);
    return ref;
  }
  throw std::logic_error("the canvas's server list is not a ServerListScreen");
}

// The buttons are built first, because setCentreCommand reads the focused one.
void ServerListScreen::setUp() {
  buildCommands();
  // A desktop's keys walk the buttons even in the touch layout.
  if (!Canvas::instance().viewport().isTouch || DeviceInfo::state().isPC) {
    ServerListState::instance().focusIndex = 0;
    setCentreCommand();
  }
  Background::setUpNow();
}

// --- the list ------------------------------------------------------------------------------

bool ServerListScreen::parseServerList(std::string_view text) {
  ServerListState& list = ServerListState::instance();
  // A copy of the chosen server, not a reference, because parse replaces the entries it would
  // refer to.
  std::optional<ServerListState::Entry> chosen;
  if (list.hasEntry(list.selectedServer)) chosen = list.entries[list.selectedServer];
  if (!list.parse(text)) {
    engine::log::warning("server list refused; the previous list stays");
    return false;
  }
  if (const auto language = ServerListState::languageOf(text))
    TextTable::instance().loadTexts(*language);
  // The stored choice follows its server to its new place, so that a new list never turns
  // it into another host.
  if (chosen && RecordStore::loadByte(ServerListState::kSelectRecord) != -1) {
    // For example, a chosen server that was at index 2 and is first in the new list gives moved 0,
    // and both the index in use and the stored one become 0.
    const int moved = list.indexOf(chosen->host, chosen->port);
    if (moved >= 0) {
      list.selectedServer = moved;
      RecordStore::saveByte(ServerListState::kSelectRecord, moved);
    }
  }
  // Reached only with an accepted list. Besides storing the text, this call goes on to choose a
  // server and connect.
  storeServerList();
  return true;
}

// A readable stored list wins and ends the load. Unreadable stored text is first overwritten with
// the current list, so the next load does not meet it again. In that case, and when nothing is
// stored, the current text goes through parseServerList, which stores it and connects.
void ServerListScreen::loadServerList() {
  ServerListState& list = ServerListState::instance();
  if (const auto stored = ServerListState::readStoredText()) {
    if (list.parseStored(*stored)) {
      TextTable::instance().loadTexts(0);
      StartupScreen::selectServerAndConnect();
      return;
    }
    engine::log::warning("stored server list unreadable; using the current list");
    ServerListState::storeText(list.listText);
  }
  parseServerList(list.listText);
}

void ServerListScreen::reloadServerList() {
  // Making the screen makes the list's command, which reads the text.
  ensure();
  const ServerListState& list = ServerListState::instance();
  TextDelivery::deliverText(list.listText, list.listCommand);
}

// The text is stored but not parsed here, and the startup choice follows. A failed store is logged
// and the choice still goes on; a standard exception ends here as a log line.
void ServerListScreen::setCustomServerList(std::string_view text) {
  try {
    if (!ServerListState::storeText(text)) engine::log::warning("custom server list not stored");
    StartupScreen::selectServerAndConnect();
  } catch (const std::exception& e) {
    engine::log::warning(std::string("custom server list: ") + e.what());
  }
}

// A standard exception from the store or from the connect step is logged and goes no further, so
// parseServerList still reports its list as accepted.
void ServerListScreen::storeServerList() {
  try {
    if (!ServerListState::storeText(ServerListState::instance().listText))
      engine::log::warning("server list not stored");
    StartupScreen::selectServerAndConnect();
  } catch (const std::exception& e) {
    engine::log::warning(std::string("server list: ") + e.what());
  }
}

// Empty text is dropped before the parse, which leaves the current list in place without a
// warning.
void ServerListScreen::listTextAction(const std::string& text) {
  if (!text.empty()) parseServerList(text);
}

// Does nothing once the command exists, so it can be called repeatedly; placeClearDataCommand
// moves it later when the window changes. On 320 by 240 it stands at 242, 214.
void ServerListScreen::createClearDataCommand() {
  ServerListState& list = ServerListState::instance();
  if (list.clearDataCommand) return;
  ServerListScreen& screen = ensure();
  const Canvas& canvas = Canvas::instance();
  list.clearDataCommand = std::make_shared<UiCommand>("", &screen, kAskClearData, ActionParam{},
                                                      canvas.viewport().screenWidth - 78,
                                                      canvas.viewport().screenHeight - 26);
}

void ServerListScreen::placeClearDataCommand() {
  // It keeps to the bottom right corner where its label is painted: left where the window was,
  // it would take the taps of whatever a larger window puts there.
  if (UiCommandPtr clear = ServerListState::instance().clearDataCommand) {
    const Viewport& view = Canvas::instance().viewport();
    clear->x = view.screenWidth - 78;
    clear->y = view.screenHeight - 26;
  }
}

void ServerListScreen::checkClearDataTap() {
  // The pointer is copied, so the command lives through its own action even if the shared state
  // lets go of it meanwhile.
  if (UiCommandPtr clear = ServerListState::instance().clearDataCommand;
      clear && isCommandTouched(clear.get()))
    clear->performAction();
}

void ServerListScreen::paintClearDataLabel(DrawContext& g) {
  // Without the command a tap would have nothing to run, so the label is not painted either.
  if (!ServerListState::instance().clearDataCommand) return;
  const Canvas& canvas = Canvas::instance();
  PregameForm::drawPlatedLabel(
      g, TextFont::font(18), kClearDataLabel, canvas.viewport().screenWidth - 2,
      canvas.viewport().screenHeight - 15, TextFont::RIGHT, TextFont::font(14));
}

void ServerListScreen::offerDownload() {
  ServerListScreen& screen = ensure();
  ServerListState& list = ServerListState::instance();
  list.downloadCount = 0;
  list.downloadPercent = 0;
  screen.enterDownloadMode();
  // enterDownloadMode performs kStartDownload, which sets downloading and the centre key. The
  // values wanted here therefore have to be set after it; set earlier, they would be overwritten.
  list.downloading = false;
  if (list.downloadCommand) list.downloadCommand->isMarked = true;
  screen.centre = centreFor(&screen, kStartDownload);
}

void ServerListScreen::showGroupChoice() {
  if (Screen* screen = Canvas::instance().ensureRegionSelectScreen()) screen->switchTo();
}

// Only notes the order. update carries it out over later frames, first the selection and then the
// login, counting from zero. A second order replaces the target and starts the count again.
void ServerListScreen::orderSwitch(int index) {
  ServerListState& list = ServerListState::instance();
  if (!list.hasEntry(index)) {
    engine::log::warning("server switch to a server that is not listed, ignored");
    return;
  }
  list.switchTarget = index;
  list.switchPending = true;
  list.switchFrames = 0;
}

// --- commands ------------------------------------------------------------------------------

std::string ServerListScreen::playCaption(std::string_view account, bool guestRecord) {
  // With no account the caption depends on the guest record alone: "Chơi tiếp" when there is one,
  // "Chơi mới" when there is none.
  if (account.empty()) return guestRecord ? kContinue : kNewGame;
  // The prefix has 9 characters, so an account of 14 gives 23 and fits, while one of 15 gives 24
  // and is cut to the first 23 characters followed by three dots.
  std::string caption = "Chơi TK: ";
  // An account that contains a comma is left out, and the caption then ends after the prefix.
  if (account.find(',') == std::string_view::npos) caption += account;
  // Characters, not bytes: the captions are Vietnamese.
  if (utf8::length(caption) >= kMaxCaptionChars)
    caption = caption.substr(0, utf8::offsetOf(caption, kMaxCaptionChars - 1)) + "...";
  return caption;
}

// The order is play, new game if there is an account or guest record, change account, server, and
// in debug mode on tab 1 the IP entry. hasAccount_ is 1 or 0 because it serves as an index offset:
// showServerList finds the change account button at hasAccount_ + 1. A change of order has to be
// carried over to the code that indexes commands_.
void ServerListScreen::buildCommands() {
  ServerListState& list = ServerListState::instance();
  // The stored password is not needed here; it is never read.
  const std::string account = RecordStore::loadString(LoginScreen::kAccountRecord).value_or("");
  const bool guest = RecordStore::loadData(list.guestRecord()).has_value();
  hasAccount_ = !account.empty() || guest ? 1 : 0;

  commands_.clear();
  commands_.push_back(std::make_shared<UiCommand>(playCaption(account, guest), this, kPlay));
  if (hasAccount_) commands_.push_back(std::make_shared<UiCommand>(kNewGame, this, kNewPlayer));
  commands_.push_back(
      std::make_shared<UiCommand>(kChangeAccountCaption, this, Action::kChangeAccount));
  std::string serverCaption = kServerCaption;
  if (list.hasEntry(list.selectedServer))
    serverCaption += ": " + list.entries[list.selectedServer].name;
  commands_.push_back(std::make_shared<UiCommand>(serverCaption, this, kShowGrid));
  if ((list.debugMode || AutomationHooks::get().debugMode()) && list.changeIpListener &&
      !Tab::current().isSecond()) {
    // The automation reads an address from the account field; the password stays home.
    commands_.push_back(std::make_shared<UiCommand>("Đổi IP", list.changeIpListener,
                                                    kChangeIpAction, ActionParam{account + "|"}));
  }
  // The type is set before placeCommands runs, since that centres each button by its width.
  for (const UiCommandPtr& c : commands_) c->setType();
  placeCommands();
  // There are 3 to 5 buttons, depending on the records and the debug mode, so a focus kept from a
  // longer list is brought back to the last one.
  list.focusIndex = std::clamp(list.focusIndex, 0, static_cast<int>(commands_.size()) - 1);
}

// Rows are 30 apart and the block starts 15 higher for each button: with halfHeight 120, three
// buttons stand at y 103, 133 and 163, and four at 88, 118, 148 and 178.
void ServerListScreen::placeCommands() {
  const Viewport& view = Canvas::instance().viewport();
  const int count = static_cast<int>(commands_.size());
  for (int j = 0; j < count; ++j) {
    UiCommand& c = *commands_[j];
    c.y = view.halfHeight - count * 15 + 28 + 30 * j;
    c.x = (view.screenWidth - c.width) / 2;
  }
}

void ServerListScreen::placeDownloadCommand() {
  ServerListState& list = ServerListState::instance();
  if (!list.downloadCommand) return;
  const Viewport& view = Canvas::instance().viewport();
  UiCommand& c = *list.downloadCommand;
  c.x = view.screenWidth / 2 - c.width / 2;
  // The cancel button shares the page with the progress bar at halfHeight + 45, so it goes 20
  // below the bar's top on a touch screen and to the bottom edge otherwise. The start button takes
  // the bar's place but keeps 26 from the bottom: a screen 140 high gives 114 instead of 115.
  if (c.actionId == kCancelDownload) {
    c.y = view.isTouch ? view.halfHeight + 65 : view.screenHeight - c.height - 1;
  } else {
    c.y = std::min(view.halfHeight + 45, view.screenHeight - 26);
  }
}

// Moves the commands that exist and rebuilds none, so focus and captions survive a resize.
void ServerListScreen::relayout() {
  placeCommands();
  placeDownloadCommand();
  placeClearDataCommand();
}

void ServerListScreen::setCentreCommand() {
  ServerListState& list = ServerListState::instance();
  // On the download page the soft key is the download command itself and not a copy of a list
  // button.
  if (!list.firstShow && list.downloadCommand) {
    centre = list.downloadCommand;
    return;
  }
  if (commands_.empty()) return;
  list.focusIndex = std::clamp(list.focusIndex, 0, static_cast<int>(commands_.size()) - 1);
  // The soft key is a separate command with the focused button's listener, action and parameter.
  // It has to be made again whenever the focus or the buttons change, or the key would still run
  // the former button's action.
  centre = centreFor(commands_[list.focusIndex]->listener, commands_[list.focusIndex]->actionId);
  centre->param = commands_[list.focusIndex]->param;
}

// --- showing -------------------------------------------------------------------------------

void ServerListScreen::switchTo() {
  SkillEffectList::endAllLayers();
  Canvas& canvas = Canvas::instance();
  canvas.waiting = false;
  AutomationHooks::get().leftGame();
  showServerList();
}

void ServerListScreen::showServerList() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  // The records may have changed since the list was last shown, so the buttons are built again
  // before their captions and focus are used below.
  buildCommands();
  // A new login screen is made when next needed.
  canvas.retireScreen(std::move(canvas.loginScreen));
  // A stored version above 0 selects the page with the buttons. Without one, firstShow keeps the
  // value it had.
  if (const auto version = storedVersion(); version && *version > 0) {
    list.firstShow = true;
    Background::loadBackground(2);
  }
  list.downloadClosed = true;
  // The keys start on the play button each time the list comes back: a position kept from
  // before would name another button once an account typed in the form adds its own.
  if (!Canvas::instance().viewport().isTouch || DeviceInfo::state().isPC) list.focusIndex = 0;
  if (!commands_.empty()) {
    commands_[hasAccount_ + 1]->caption = kChangeAccountCaption;
    setCentreCommand();
  }
  Screen::switchTo();
}

void ServerListScreen::enterDownloadMode() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  buildCommands();
  list.firstShow = false;
  list.downloadPercent = 0;
  list.downloadClosed = false;
  list.downloading = false;
  list.downloadCount = 0;
  list.downloadText = kWaitText;
  canvas.waiting = false;
  list.downloadCommand = std::make_shared<UiCommand>(kDownloadCaption, this, kStartDownload);
  list.downloadCommand->isMarked = true;
  placeDownloadCommand();
  // downloading has to be false by now, or startDownload would send no requests. It also replaces
  // the command made above with the cancel one, which setCentreCommand then picks up because
  // firstShow is false.
  perform(kStartDownload, {});
  if (!canvas.viewport().isTouch || DeviceInfo::state().isPC) {
    list.focusIndex = 0;
    setCentreCommand();
  }
  // The base class's switch is called directly: this class's own switchTo goes through
  // showServerList, which marks the download as closed.
  Screen::switchTo();
}

// The caller sets selectedServer first. This method drops the old connections but does not dial:
// update does that through connectStep once waitFrames has run out.
void ServerListScreen::selectServer() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  if (!list.hasEntry(list.selectedServer)) {
    engine::log::warning("server choice outside the list, ignored");
    return;
  }
  // A copy, so that host, name and kind stay valid whatever the calls below do to the list.
  const ServerListState::Entry entry = list.entries[list.selectedServer];
  list.waitFrames = waitLength();
  showWaitBox();
  net::Session::instance().close();
  // The game connection's key opens a data connection only when none is up.
  canvas.dropSecond();
  if (AppObject* app = AppObject::instanceOrNull()) {
    app->serverHost = entry.host;
    app->serverPort = entry.port;
    app->serverKind = entry.kind;
  }
  RecordStore::saveByte(ServerListState::kSelectRecord, list.selectedServer);
  if (entry.kind != TextTable::instance().language) TextTable::instance().loadTexts(entry.kind);
  canvas.login.serverName = entry.name;
  // The server button's caption holds the server's name, so the buttons are built again after the
  // choice.
  buildCommands();
  list.firstShow = true;
  // From here to connectionState the watchdog is set back to its start: switched on, with no polls
  // counted and no connection.
  list.autoConnect = true;
  list.connectPolls = 0;
  list.connectionState = -1;
  // A play action that was waiting for the former server is dropped, so that it does not run on
  // the new one.
  list.playAfterConnect = 0;
}

namespace {
bool automaticLogin() {
  return AutomationHooks::get().isOn(AutomationHooks::Switch::kAutoLogin);
}
}  // namespace

int ServerListScreen::waitLength() const {
  return automaticLogin() ? kAutoLoginWaitFrames : kWaitFrames;
}

// --- the frame -----------------------------------------------------------------------------

void ServerListScreen::update() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  // When the automation takes the frame, nothing below runs: no wait counts down, no button is
  // marked and no dial is made.
  if (AutomationHooks::get().autoLoginStep()) return;

  if (list.switchPending) {
    ++list.switchFrames;
    // The selection tests for one exact frame, so it runs once per order. The login step accepts
    // any later frame and clears the order before it goes on.
    if (list.switchFrames == kSwitchSelectFrame && list.hasEntry(list.switchTarget)) {
      list.selectedServer = list.switchTarget;
      selectServer();
    } else if (list.switchFrames >= kSwitchLoginFrame) {
      list.switchPending = false;
      list.switchFrames = 0;
      showLogin();
      // The stored account goes only to a server the player chose or the built-in one; any
      // other waits on the login screen for the player.
      if (list.hasEntry(list.selectedServer) && list.isTrusted(list.entries[list.selectedServer])) {
        LoginScreen::startLogin();
        Requests::instance().requestCharacterList();
      }
    }
  }

  // Zero means that no wait is running. A finished connection ends the wait early, so the box does
  // not outlast its reason.
  if (list.waitFrames > 0) {
    // A wait closes its own box, never the question or a message still to be answered.
    if (--list.waitFrames == 0 && waitBoxShown()) canvas.closeDialog();
    if (list.connectionState == 2) {
      list.waitFrames = 0;
      if (waitBoxShown()) canvas.closeDialog();
    }
  }
  // A stopped watchdog (its wait cancelled) dials for no one.
  if (!list.autoConnect) list.playAfterConnect = 0;
  // The action is taken out before it runs, so it runs once. As connectionState is now 2, perform
  // reaches the branch that plays and not the one that dials again.
  if (list.playAfterConnect && list.connectionState == 2 && canvas.currentScreen == this) {
    const int action = std::exchange(list.playAfterConnect, 0);
    perform(action, {});
    return;
  }
  // A poll is counted only in a frame without a wait. connectStep then starts a new wait, so in
  // normal dialling the count grows by one per wait and not by one per frame.
  if (list.waitFrames < 1 && watching() && ++list.connectPolls > 100000) list.connectPolls = 0;

  for (std::size_t j = 0; j < commands_.size(); ++j)
    commands_[j]->isMarked = static_cast<int>(j) == list.focusIndex;
  Background::slideNow();

  // The download command goes when the page is closed or the data is complete. The code that
  // places, paints or clicks it tests for null.
  if (!list.firstShow && (list.downloadClosed || list.downloadPercent == 100))
    list.downloadCommand.reset();

  Screen::update();

  // These are tested after Screen::update, which may have changed the screen or started a wait.
  // The download page makes no dial from here.
  if (canvas.waiting || !list.firstShow || !watching() || canvas.currentScreen != this) return;
  connectStep();
}

bool ServerListScreen::watching() const {
  const ServerListState& list = ServerListState::instance();
  // Connected frames are no tries, and a reset on its way starts the watchdog again itself.
  // One failure, one message: it neither tries nor asks over a message the player has not
  // answered.
  // The automatic login has no player to tap play or OK after a lost server: it dials on over
  // the loss message (which the wait box replaces).
  const bool automatic = automaticLogin();
  return (list.autoConnect || automatic) && list.connectionState != 2 &&
         !Canvas::instance().returnToServerList && (automatic || !otherDialogShown());
}

void ServerListScreen::connectStep() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  // Past the limit the player is asked instead of another dial being made. A session that is
  // connected by then sets the count back to zero when its wait is over, and the question is not
  // put.
  if (list.connectPolls > kPollsBeforeAsking && !automaticLogin()) {
    if (net::Session::instance().isConnected()) {
      if (list.waitFrames <= 0) list.connectPolls = 0;
    } else if (list.waitFrames <= 0) {
      // Asked once; the question stays until the player answers it.
      if (!questionShown()) {
        question_ = std::make_shared<UiCommand>("Có", this, kChangeServerYes);
        canvas.showTwoCommands(std::string(Canvas::kServerDownText) + ". " + kChangeServerQuestion,
                               question_,
                               std::make_shared<UiCommand>("Không", this, kChangeServerNo));
      }
      // A new wait starts even while the question shows, so this branch looks again once per wait
      // and not on each frame.
      list.waitFrames = waitLength();
    }
    return;
  }
  // The wait is set before the dial, so the following frames count it down instead of dialling
  // again.
  if (list.waitFrames < 1) {
    list.waitFrames = waitLength();
    showWaitBox();
    canvas.connectMain();
  }
}

// Nothing is dialled here: with no wait left and the polls at zero, a coming update reaches
// connectStep and dials without delay. One action is kept, so a later press replaces an earlier
// one.
void ServerListScreen::dialThenPlay(int action) {
  ServerListState& list = ServerListState::instance();
  list.playAfterConnect = action;
  list.autoConnect = true;
  list.connectPolls = 0;
  list.waitFrames = 0;
}

void ServerListScreen::showWaitBox() {
  Canvas& canvas = Canvas::instance();
  canvas.showCancelable(kWaitText);
  // The same dialog object serves other messages too, so this box is recognised later by its
  // centre command, which shownOnDialog compares.
  waitBox_ = canvas.messageDialog->centerCommand;
}

// Compares the command objects and not their captions or actions, so a later message on the same
// dialog, with commands of its own, no longer matches. A null command or a dialog that is not the
// current one gives false.
bool ServerListScreen::shownOnDialog(const UiCommandPtr& command) const {
  const Canvas& canvas = Canvas::instance();
  const MessageDialog* dialog = canvas.messageDialog.get();
  return command && dialog && canvas.currentDialog == dialog &&
         (dialog->leftCommand == command || dialog->centerCommand == command);
}

// True for a dialog that is neither the wait box nor the server question. watching uses it to hold
// back the dialling while such a message is open.
bool ServerListScreen::otherDialogShown() const {
  return Canvas::instance().currentDialog && !waitBoxShown() && !questionShown();
}

void ServerListScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  checkClearDataTap();
  // The download page takes just its own command and the soft keys; the list's buttons, which are
  // not painted there, get neither taps nor focus moves.
  if (!list.firstShow) {
    if (UiCommandPtr c = list.downloadCommand; c && c->isClicked()) c->performAction();
    Screen::updateKeys();
    return;
  }
  const bool offline = list.connectionState == -1 || list.connectionState == 0;
  for (const UiCommandPtr& c : commands_) {
    if (!c->isClicked()) continue;
    // Until the server answers only the server button and the play buttons (which dial it
    // again) lead anywhere.
    if (offline && c->caption.find(kServerCaption) == std::string::npos &&
        !isPlayAction(c->actionId))
      continue;
    // Held while it runs: performing it may rebuild the list.
    const UiCommandPtr held = c;
    held->performAction();
    break;
  }
  InputState& input = canvas.input();
  // Tab walks the buttons as Down does, as in every other form and menu of the client.
  const bool down = input.takePressed(kKeypadKeys.down, kArrowKeys.down);
  // down is worked out before this test, so the || cannot skip reading it when Tab is pressed in
  // the same frame. Both together move one step.
  if (input.takePressed(KeySlot::kTab, KeySlot::kTab) || down)
    moveFocus(1);
  else if (input.takePressed(kKeypadKeys.up, kArrowKeys.up))
    moveFocus(-1);
  // Runs after the focus move, so a centre key pressed in the same frame stands for the newly
  // focused button.
  Screen::updateKeys();
}

void ServerListScreen::moveFocus(int step) {
  // Wraps at the last command, so that the focus never names a missing one.
  const int count = static_cast<int>(commands_.size());
  if (count == 0) return;
  ServerListState& list = ServerListState::instance();
  // A C++ remainder keeps the sign, hence the added count: up from 0 of 4 buttons gives (-1 + 4) %
  // 4 = 3, and down from 3 gives 0.
  list.focusIndex = ((list.focusIndex + step) % count + count) % count;
  setCentreCommand();
}

// --- actions -------------------------------------------------------------------------------

void ServerListScreen::showLogin() {
  if (Screen* login = Canvas::instance().ensureLoginScreen()) login->switchTo();
}

void ServerListScreen::setLoginServerName() {
  ServerListState& list = ServerListState::instance();
  if (list.hasEntry(list.selectedServer))
    Canvas::instance().login.serverName = list.entries[list.selectedServer].name;
}

void ServerListScreen::guestLogin() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  const std::string guest = RecordStore::loadString(list.guestRecord()).value_or("");
  Requests& requests = Requests::instance();
  // With no stored guest name, an account is asked for and this call sends no login.
  if (guest.empty()) {
    requests.requestGuestAccount("");
    return;
  }
  // The flag is set only if the login screen exists, so the caller has to show that screen first,
  // as kGuestPlay does.
  if (auto* login = dynamic_cast<LoginScreen*>(canvas.loginScreen.get())) login->guestMode = true;
  // The order counts: the connection is opened, the client info goes out, and the login follows
  // with an empty password.
  canvas.connectMain();
  canvas.sendClientInfoOfMain();
  const AppObject* app = AppObject::instanceOrNull();
  requests.login(guest, "", app ? app->gameVersion : AppObject::kGameVersion, 1);
}

void ServerListScreen::startDownload() {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  // The button and the centre key both turn to cancel, so the same key that started the download
  // now stops it.
  list.downloadCommand = std::make_shared<UiCommand>(kCancelCaption, this, kCancelDownload);
  placeDownloadCommand();
  right.reset();
  centre = centreFor(this, kCancelDownload);
  // The requests go out only while downloading is false, so performing the start again during a
  // download does not ask for the data twice.
  if (!list.downloading) {
    Requests& requests = Requests::instance();
    requests.requestData();
    requests.requestResource(1);
    list.downloading = true;
    if (!canvas.viewport().isTouch) list.downloadCommand->isMarked = true;
  }
}

void ServerListScreen::cancel() {
  ServerListState& list = ServerListState::instance();
  // Both connections start again: the watchdog dials the game server at once, so that the
  // list's buttons have a server to talk to, and its key opens a new data connection.
  net::Session::instance().close();
  Canvas::instance().dropSecond();
  list.connectPolls = 0;
  list.waitFrames = 0;
  list.firstShow = true;
  list.autoConnect = true;
  list.connectionState = -1;
  list.downloading = false;
  // The records are cleared before switchTo, which builds the buttons from them; the other way
  // round the list would still show the old account.
  RecordStore::clearAll();
  switchTo();
}

void ServerListScreen::showServerMenu() {
  reloadServerList();
  ServerListState& list = ServerListState::instance();
  Canvas& canvas = Canvas::instance();
  // With one server or none there is nothing to choose between, so no menu opens.
  if (list.entries.size() <= 1 || !canvas.menu) return;
  std::vector<UiCommandPtr> entries;
  // The entries share one action and differ in their parameter, the index in the list, which
  // chooseServerEntry reads back.
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    entries.push_back(std::make_shared<UiCommand>(list.entries[i].name, this, kServerMenuChoice,
                                                  ActionParam{static_cast<int32_t>(i)}));
  canvas.menu->show(std::move(entries), 0);
  if (auto* menu = dynamic_cast<Menu*>(canvas.menu.get()); menu && !canvas.viewport().isTouch)
    menu->selected = list.selectedServer;
}

void ServerListScreen::showGraphicsMenu() {
  Canvas& canvas = Canvas::instance();
  if (!canvas.menu) return;
  canvas.menu->show({std::make_shared<UiCommand>("Cấu hình thấp", this, kLowGraphics),
                     std::make_shared<UiCommand>("Cấu hình cao", this, kHighGraphics)},
                    0);
  // A stored byte of 1 marks the first entry, low graphics; any other value marks the second.
  if (auto* menu = dynamic_cast<Menu*>(canvas.menu.get()))
    menu->selected = RecordStore::loadByte(PregameForm::kLowGraphicsRecord) == 1 ? 0 : 1;
}

void ServerListScreen::perform(int action, const ActionParam& param) {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  const auto hideNotice = [&canvas] { canvas.hideNoticeBox(); };
  switch (action) {
    case kCancel:
    case kCancelDownload:
      cancel();
      break;
    case kStartDownload:
      startDownload();
      break;
    case kPlay:
      playOrDial(action);
      break;
    case kServerMenu:
      showServerMenu();
      break;
    case kServerMenuChoice:
      chooseServerEntry(param);
      break;
    case Action::kChangeAccount:
      showLogin();
      break;
    case kGraphicsMenu:
      showGraphicsMenu();
      break;
    case kLowGraphics:
    case kHighGraphics:
      PregameForm::chooseGraphics(action == kLowGraphics);
      break;
    case kGuestPlay:
      // The login screen is shown first, because guestLogin sets a flag on it. The wait box goes
      // up last, over whatever the two calls have shown.
      showLogin();
      guestLogin();
      canvas.showCancelable(kWaitText);
      break;
    case kQuit:
      if (AppObject* app = AppObject::instanceOrNull()) app->quit();
      break;
    case kAskClearData:
      canvas.showTwoCommands(kClearDataQuestion,
                             std::make_shared<UiCommand>("Có", this, kClearData),
                             std::make_shared<UiCommand>("Không", this, kKeepData));
      break;
    case kClearData:
      // "Xóa dữ liệu" promises everything the game stored: the server's numbered records too.
      RecordStore::clearAll(RecordStore::Clear::AlsoNumbered);
      canvas.showMessageAction(PregameForm::kRestartForDataText, Canvas::kQuitGame, {});
      break;
    case kKeepData:
      hideNotice();
      canvas.currentDialog = nullptr;
      break;
    case kChangeServerYes:
      // Going to choose another server cancels a play action that was waiting for this one.
      list.playAfterConnect = 0;
      canvas.closeDialog();
      hideNotice();
      showGroupChoice();
      break;
    case kShowGrid:
      list.playAfterConnect = 0;
      showGroupChoice();
      break;
    case kChangeServerNo:
      // For client type 1 only the question is taken down: connectPolls stays above the limit, so
      // connectStep can ask again after the next wait. Other clients go back to dialling at once.
      if (PlatformServices::clientType() != 1) {
        // Answered: the question goes and the next try starts at once.
        canvas.closeDialog();
        list.waitFrames = 0;
        list.connectPolls = 0;
        list.connectionState = 0;
        list.autoConnect = true;
      } else {
        hideNotice();
        canvas.currentDialog = nullptr;
      }
      break;
    case kConnect:
      canvas.connectMain();
      break;
    case kNewPlayer:
      newPlayerOrDial(action);
      break;
    default:
      break;
  }
}

void ServerListScreen::playOrDial(int action) {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  Requests& requests = Requests::instance();
  // The press is not lost while offline: update performs the same action again when the connection
  // is up and comes back here with connectionState 2.
  if (list.connectionState != 2) {
    dialThenPlay(action);
    return;
  }
  showLogin();
  const bool account = !RecordStore::loadString(LoginScreen::kAccountRecord).value_or("").empty();
  const bool guest = !RecordStore::loadString(list.guestRecord()).value_or("").empty();
  // With neither an account nor a guest name stored there is nothing to log in with, so a guest
  // account is asked for. The session is tested after that, so that a dead connection shows the
  // server message and not a wait for an answer.
  if (!account && !guest) {
    canvas.connectMain();
    requests.requestGuestAccount("");
    net::Session& session = net::Session::instance();
    if (session.connecting() || session.isConnected())
      canvas.waitForAnswer();
    else
      canvas.showMessage(Canvas::kServerDownText);
  } else {
    LoginScreen::startLogin();
  }
  setLoginServerName();
}

void ServerListScreen::chooseServerEntry(const ActionParam& param) {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  // The entry's own index; the menu's selection only when the entry carries none.
  const auto index = paramInt(param);
  // Without a menu to fall back on, the choice becomes -1, and hasEntry decides whether anything
  // follows.
  const int chosen = index ? *index : (canvas.menu ? canvas.menu->selectedIndex() : -1);
  if (!list.hasEntry(chosen)) return;
  list.selectedServer = chosen;
  // Host and port record what the player picked in a form that still holds when a new list changes
  // the indexes.
  list.playerChoice = {list.entries[chosen].host, list.entries[chosen].port};
  selectServer();
}

// Works like playOrDial but does not look at the stored account or guest name: it asks for a guest
// account in either case.
void ServerListScreen::newPlayerOrDial(int action) {
  Canvas& canvas = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  Requests& requests = Requests::instance();
  if (list.connectionState != 2) {
    dialThenPlay(action);
    return;
  }
  showLogin();
  canvas.connectMain();
  requests.requestGuestAccount("");
  canvas.waitForAnswer();
  setLoginServerName();
}

// --- paint ---------------------------------------------------------------------------------

void ServerListScreen::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  const ServerListState& list = ServerListState::instance();
  const int w = canvas.viewport().screenWidth;
  const int h = canvas.viewport().screenHeight;
  // The download page starts from black, which shows through when its own picture cannot be
  // loaded.
  if (list.firstShow) {
    Background::paintBackground(g);
  } else {
    g.setColor(0x000000);
    g.fillRect(0, 0, w, h);
  }
  const TextFont& small = TextFont::font(18);
  const TextFont& outline = TextFont::font(14);
  const AppObject* app = AppObject::instanceOrNull();
  const std::string version = app ? app->gameVersion : AppObject::kGameVersion;
  PregameForm::drawPlatedLabel(g, small,
                               "v" + version + " (x" + std::to_string(DrawContext::zoom()) + ")",
                               w - 2, 17, TextFont::RIGHT, outline);
  if (PlatformServices::debugLogging() && list.hasEntry(list.selectedServer)) {
    PregameForm::drawPlatedLabel(g, small,
                                 list.entries[list.selectedServer].name +
                                     (list.connectionState != 0 ? " connected" : " disconnect"),
                                 w - 2, 32, TextFont::RIGHT, outline);
  }
  const bool runningDownload = !list.firstShow && list.downloading;
  // The text goes to the bottom for client type 1 without touch, but not while a download runs,
  // when the cancel button stands on the bottom edge.
  const bool siteAtBottom =
      !runningDownload && PlatformServices::clientType() == 1 && !canvas.viewport().isTouch;
  PregameForm::drawPlatedLabel(g, small, ServerListState::kSiteText, w - 2,
                               siteAtBottom ? h - 15 : 2, TextFont::RIGHT, outline);
  paintClearDataLabel(g);
  // An open dialog hides the buttons or the download page, while the background and the corner
  // labels stay.
  if (!canvas.currentDialog) {
    if (list.firstShow)
      paintList(g);
    else if (!list.downloadClosed)
      paintDownload(g);
  }
  Screen::paint(g);
}

// Places an image above bottom and as near to centreY as it fits, shrinking it if needed but not
// enlarging it. With centreY 40 and bottom 61 there are 59 rows: a 200 by 100 image becomes 118 by
// 59 at y 2, and a 100 by 40 one keeps its size at y 20. An empty rectangle tells the caller to
// draw nothing.
engine::RectI ServerListScreen::fitLogo(int width, int height, int centreY, int bottom) {
  constexpr int kTop = 2;
  if (width <= 0 || height <= 0 || bottom - kTop <= 0) return {};
  const int h = std::min(height, bottom - kTop);
  // The product is taken in 64 bits so that large sizes do not overflow. An image that keeps its
  // height keeps its exact width too.
  const int w = h == height ? width : static_cast<int>(static_cast<int64_t>(width) * h / height);
  // h is at most bottom - kTop, so the upper bound of the clamp cannot fall below the lower one.
  const int y = std::clamp(centreY - h / 2, kTop, bottom - h);
  return {Canvas::instance().viewport().screenWidth / 2 - w / 2, y, w, h};
}

engine::RectI ServerListScreen::logoBox(int centreY, int bottom) {
  const ImagePtr& logo = Canvas::instance().world.logoImage;
  if (!logo) return {};
  // The image's size is scaled by a quarter of the zoom before it is fitted: at zoom 2, a width of
  // 400 counts as 200.
  const int zoom = DrawContext::zoom();
  return fitLogo(logo->width() * zoom / 4, logo->height() * zoom / 4, centreY, bottom);
}

void ServerListScreen::paintLogo(DrawContext& g, int centreY, int bottom) {
  const engine::RectI box = logoBox(centreY, bottom);
  if (box.w > 0 && box.h > 0)
    g.drawImageFixed(Canvas::instance().world.logoImage, box.x, box.y, box.w, box.h);
}

// With halfHeight 120 and four buttons, the logo is centred on 45 and has to end by 84, which is 4
// above the first button at 88. The floor of 25 keeps the centre from leaving the top of a short
// screen.
engine::RectI ServerListScreen::listLogoBox() const {
  const Viewport& view = Canvas::instance().viewport();
  const int count = static_cast<int>(commands_.size());
  const int firstTop = commands_.empty() ? view.halfHeight : commands_.front()->y;
  return logoBox(std::max(25, view.halfHeight - 15 * count - 15), firstTop - kLogoGap);
}

void ServerListScreen::paintList(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  const ServerListState& list = ServerListState::instance();
  const int count = static_cast<int>(commands_.size());
  if (const engine::RectI box = listLogoBox(); box.w > 0 && box.h > 0)
    g.drawImageFixed(canvas.world.logoImage, box.x, box.y, box.w, box.h);
  for (const UiCommandPtr& c : commands_) c->paint(g);
  // The clip is set to the whole screen after the buttons, so that one left by their painting
  // cannot cut off the light.
  g.setClip(0, 0, canvas.viewport().screenWidth, canvas.viewport().screenHeight);
  if (serverCommandIndex() >= count) return;
  const UiCommand& server = *commands_[serverCommandIndex()];
  const bool connecting = list.connectionState == -1;
  // The light blinks while connecting: 9 frames in every 20.
  if (connecting && canvas.frameCount % 20 < 11) return;
  // The light stands left of the centred caption: on a screen 320 wide a caption of 100 starts at
  // 110 and the light at 100, and its width of 7 leaves a gap of 3.
  const int x =
      (canvas.viewport().screenWidth - TextFont::font(5).getWidth(server.caption)) / 2 - 10;
  const int y = server.y + (connecting ? 10 : 9);
  // The game screen's picture that holds the light's cells is not one we have: three colours
  // stand in for its rows (amber connecting, red off, green connected).
  g.setColor(connecting ? 0xF0C020 : list.connectionState == 2 ? 0x30D040 : 0xE03030);
  g.fillRect(x, y, 7, 7);
}

void ServerListScreen::paintDownload(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  const ServerListState& list = ServerListState::instance();
  // Loaded on first use and kept. While there is no image, each paint tries the load again.
  if (!backdrop_) backdrop_ = Canvas::loadImagePlain("/logo/bg.png");
  if (backdrop_)
    g.drawImageFixed(backdrop_, 0, 0, canvas.viewport().screenWidth,
                     canvas.viewport().screenHeight);
  paintLogo(g, canvas.viewport().halfHeight - 32, canvas.viewport().halfHeight + 24 - kLogoGap);
  if (list.downloading) {
    if (list.downloadCommand) list.downloadCommand->paint(g);
    paintBar(g, canvas.viewport().screenWidth / 2 - 50, canvas.viewport().halfHeight + 45,
             kBarWidth, std::clamp(list.downloadPercent, 0, 100));
  } else {
    TextFont::font(3).drawString(g, kPleaseDownload, canvas.viewport().halfWidth,
                                 canvas.viewport().halfHeight + 24, TextFont::CENTER);
    if (list.downloadCommand) list.downloadCommand->paint(g);
  }
}

void ServerListScreen::paintBar(DrawContext& g, int x, int y, int width, int filled) {
  // Six pieces are loaded once: left, middle and right of the empty bar at 0 to 2, and of the
  // filled one at 3 to 5. A piece that fails to load still takes its place as null, so the indexes
  // hold.
  if (barPieces_.empty()) {
    for (const char* set : {"2", "0"})
      for (int piece = 0; piece < 3; ++piece)
        barPieces_.push_back(Canvas::loadImageX4(std::string("/mainImage/myTexture2dlineColor") +
                                                 set + std::to_string(piece) + ".png"));
  }
  const auto paintPieces = [&](int first, int color) {
    const ImagePtr& left = barPieces_[first];
    const ImagePtr& mid = barPieces_[first + 1];
    const ImagePtr& rightPiece = barPieces_[first + 2];
    // One missing piece is enough to draw the whole bar as a plain rectangle, so it does not
    // appear with a gap.
    if (!left || !mid || !rightPiece) {
      g.setColor(color);
      g.fillRect(x, y, width, 6);
      return;
    }
    const int lw = DrawContext::imageWidth(left);
    const int rw = DrawContext::imageWidth(rightPiece);
    // At least 1, because a middle piece of zero width would keep the loop below from ending.
    const int mw = std::max(1, DrawContext::imageWidth(mid));
    g.drawImage(left, x, y, 0);
    // The last middle piece may run into the right end, which is drawn after it and covers the
    // overlap.
    for (int mx = x + lw; mx < x + width - rw; mx += mw) g.drawImage(mid, mx, y, 0);
    g.drawImage(rightPiece, x + width - rw, y, 0);
  };
  paintPieces(0, 0x404040);
  // The filled bar is drawn at full width and cut by the clip: a value of 40 shows its left 40
  // pixels, and 0 shows none.
  g.setClip(x, y - 2, filled, 20);
  paintPieces(3, 0x30C0F0);
  // Opens the clip to the whole screen again, or what is painted after the bar would be cut to its
  // filled part.
  g.setClip(0, 0, Canvas::instance().viewport().screenWidth,
            Canvas::instance().viewport().screenHeight);
}

}  // namespace game
