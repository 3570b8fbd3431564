#include "ui/canvas.h"
#include "ui/canvas_puffs.h"
#include "ui/gamescreen/tutorial_pointer.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/frame_painter.h"
#include "core/image/image.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/sound_player.h"
#include "core/text_font.h"
#include "core/util.h"
#include "engine/key_store.h"
#include "engine/keyboard.h"
#include "engine/log.h"
#include "net/data_session.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/message_dispatch.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/session_events.h"
#include "ui/small_records.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/popup_box.h"
#include "ui/widgets/soft_key_dialog.h"
#include "world/effects/effect_list.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"
#include "world/resource_download.h"

namespace game {

namespace {

struct CanvasSlot {
  std::unique_ptr<Canvas> canvas;
};

constexpr int kCanvasFont = 19;
constexpr int kWaitFont = 3;
constexpr int kFrameWrap = 10000;
constexpr int64_t kIdleLoginMs = 20000;
constexpr int64_t kStatusCheckMs = 30000;
// The input dialog's field once the dialog closes.
constexpr int kClosedInputMode = 500;
constexpr std::string_view kClientTypeRecord = "clienttype";

int64_t now() { return PlatformServices::nowMillis(); }

bool showing(const std::shared_ptr<CanvasLayer>& layer) { return layer && layer->isShowing(); }
bool showing(const std::shared_ptr<CanvasMenu>& layer) { return layer && layer->isShowing(); }
bool showing(const std::shared_ptr<CanvasPanel>& layer) { return layer && layer->isShowing(); }

}  // namespace

std::shared_ptr<Screen> CanvasScreens::makeLoginScreen() { return std::make_shared<LoginScreen>(); }
std::shared_ptr<Screen> CanvasScreens::makeServerSelectScreen() {
  return std::make_shared<ServerListScreen>();
}
std::shared_ptr<Screen> CanvasScreens::makeRegionSelectScreen() {
  return std::make_shared<ServerGridScreen>();
}
std::shared_ptr<Screen> CanvasScreens::makeCharacterSelectScreen() {
  return std::make_shared<CharSelectScreen>();
}

Canvas* Canvas::instanceOrNull() {
  Tab* tab = Tab::currentOrNull();
  if (!tab) return nullptr;
  CanvasSlot* slot = tab->find<CanvasSlot>();
  return slot ? slot->canvas.get() : nullptr;
}

Canvas& Canvas::instance() {
  Canvas* c = instanceOrNull();
  if (!c) throw std::logic_error("the tab has no canvas");
  return *c;
}

Canvas& Canvas::create(int logicalWidth, int logicalHeight,
                       std::unique_ptr<CanvasScreens> screens) {
  CanvasSlot& slot = Tab::current().get<CanvasSlot>();
  slot.canvas.reset();
  // The set-up below already reaches the canvas through instance().
  slot.canvas = std::make_unique<Canvas>(logicalWidth, logicalHeight, std::move(screens));
  Canvas& c = *slot.canvas;
  const std::optional<std::string> stored = RecordStore::loadString("GameVersion");
  TabRoot::ofCurrentTab().checkStoredVersion(!stored || *stored != AppObject::kGameVersion);
  c.initCanvas();
  return c;
}

void Canvas::destroy() {
  if (Tab* tab = Tab::currentOrNull())
    if (CanvasSlot* slot = tab->find<CanvasSlot>()) slot->canvas.reset();
}

Canvas::Canvas(int logicalWidth, int logicalHeight, std::unique_ptr<CanvasScreens> screens)
    : screens_(screens ? std::move(screens) : std::make_unique<CanvasScreens>()),
      viewport_(logicalWidth, logicalHeight) {}

Canvas::~Canvas() = default;

void Canvas::resize(int logicalWidth, int logicalHeight) {
  if (logicalWidth <= 0 || logicalHeight <= 0) return;
  if (logicalWidth == viewport_.screenWidth && logicalHeight == viewport_.screenHeight) return;
  const bool touch = viewport_.isTouch;
  viewport_ = Viewport(logicalWidth, logicalHeight);
  viewport_.isTouch = touch;
  std::vector<Screen*> laidOut;
  for (Screen* screen : {loginScreen.get(), serverSelectScreen.get(), regionSelectScreen.get(),
                         characterSelectScreen.get(), world.gameScreen, currentScreen}) {
    if (!screen || std::find(laidOut.begin(), laidOut.end(), screen) != laidOut.end()) continue;
    laidOut.push_back(screen);
    screen->relayout();
  }
  Panel::state().panelWidth = viewport_.panelWidth;
  for (const auto& layer : {panel, secondPanel})
    if (auto* p = dynamic_cast<Panel*>(layer.get()); p && p->isShown) p->relayout();
}

void Canvas::setCharacterBanner(const std::string& charKey, std::string banner) {
  const auto [it, added] = characterEffectTable.insert_or_assign(charKey, std::move(banner));
  if (!added) return;
  characterEffectOrder.push_back(charKey);
  while (characterEffectTable.size() > kMaxBanners) {
    characterEffectTable.erase(characterEffectOrder.front());
    characterEffectOrder.pop_front();
  }
}

void Canvas::dropCharacterBanner(const std::string& charKey) {
  if (characterEffectTable.erase(charKey) == 0) return;
  std::erase(characterEffectOrder, charKey);
}

void Canvas::addExtraText(std::string text) {
  extraTexts.push_back(std::move(text));
  if (extraTexts.size() > kMaxExtraTexts)
    extraTexts.erase(extraTexts.begin(),
                     extraTexts.end() - static_cast<std::ptrdiff_t>(kMaxExtraTexts));
}

void Canvas::initCanvas() {
  messageDialog = std::make_unique<MessageDialog>();
  if (viewport_.screenHeight <= 160) {
    FramePainter::setCommandBarHeight(15);
    Screen::setSoftKeyHeight(17);
  }

  TextFont::createFonts();
  Screen::state().inputLineHeight = TextFont::font(kCanvasFont).getHeight() + 8;

  uiPaint = std::make_unique<FramePainter>();
  FramePainter::loadOrnaments();
  noticeBox = TopNotice::shared();
  waitSpinner = loadImageX4("/mainImage/myTexture2df.png");

  if (const int stored = RecordStore::loadByte(kClientTypeRecord); stored != -1) {
    if (stored > 7)
      RecordStore::saveByte(kClientTypeRecord, PlatformServices::clientType());
    else
      PlatformServices::setClientType(stored);
  }

  clearIcon = loadImageX4("/mainImage/myTexture2der.png");
  for (int i = 0; i < 3; ++i)
    frameCorners[i] = loadImageX4("/mainImage/myTexture2dbd" + std::to_string(i) + ".png");
  FramePainter::chrome().cornerImage = frameCorners[0];

  // Before the low-graphics setting is read, so both tabs have the pictures.
  CanvasPuffs::loadPuffImages();
  CanvasPuffs::loadSplashImages();
  settings_.load(Tab::current().isSecond());

  Util::initTrigTables();

  UiCommand::State& commands = UiCommand::state();
  commands.frameLeft = loadImageX4("/mainImage/btn0left.png");
  commands.frameMid = loadImageX4("/mainImage/btn0mid.png");
  commands.frameRight = loadImageX4("/mainImage/btn0right.png");
  commands.frameLeftPressed = loadImageX4("/mainImage/btn1left.png");
  commands.frameMidPressed = loadImageX4("/mainImage/btn1mid.png");
  commands.frameRightPressed = loadImageX4("/mainImage/btn1right.png");
  commands.fallbackListener = &GameScreen::state().actions;

  serverSelectScreen = screens_->makeServerSelectScreen();
  if (dynamic_cast<ServerListScreen*>(serverSelectScreen.get()))
    ServerListScreen::createClearDataCommand();
  regionSelectScreen = screens_->makeRegionSelectScreen();
  characterSelectScreen = screens_->makeCharacterSelectScreen();

  // The widgets shown over the screens: the input dialog, the menu, the world's pop-up boxes.
  InputDialog::install(*this);
  Menu::loadImages();
  menu = std::make_shared<Menu>();
  // The main panel lives as long as the tab; it is as wide as a narrow screen.
  Panel::state().panelWidth = viewport_.panelWidth;
  Panel::loadImages();
  panel = std::make_shared<Panel>();
  PopupBox::loadPopupImages();
  // Once the zoom is known: the shadow under characters, monsters and items.
  TileMap::loadSharedImages();
  KeyIndex::adjustForDesktop();
}

// --- frame -----------------------------------------------------------------------------

void Canvas::update() {
  retired_.clear();
  notices_.startQueued(viewport_.screenWidth);
  if (frameCount % 5 == 0) frameTime = now();
  try {
    updateFrame();
  } catch (const std::exception& e) {
    engine::log::debug(std::string("canvas update: ") + e.what());
  } catch (...) {
  }
  input_.endFrame();
}

void Canvas::updateFrame() {
  const bool keyboardShown = engine::Keyboard::visible();
  if (keyboardShown) {
    ++keyboardFrames_;
    if (keyboardFrames_ > (DeviceInfo::state().isWindowsPhone ? 5 : 10))
      DrawContext::setKeyboardLift(94);
  } else {
    DrawContext::setKeyboardLift(0);
    keyboardFrames_ = 0;
  }

  const int64_t t = PlatformServices::tickMillis();
  buffTick = !buffTick && t - buffTickAt_ >= 780;
  if (buffTick) buffTickAt_ = t;
  regenTick = !regenTick && t - regenTickAt_ >= 7800;
  if (regenTick) regenTickAt_ = t;

  if (++frameCount > kFrameWrap) {
    if (now() - input_.lastInputTime > kIdleLoginMs && currentScreen && loginScreen &&
        currentScreen == loginScreen.get())
      showMessage(kServerDownText);
    frameCount = 0;
  }

  if (taskNoticeFrames > 0) --taskNoticeFrames;

  // A map whose loading never ends is entered as it stands rather than left frozen.
  MessageDispatch::get().expireMapLoad(PlatformServices::nowMillis());

  if (currentScreen) {
    if (showing(sayBox)) {
      sayBox->update();
    } else if (showing(talkBox)) {
      talkBox->update();
    } else if (currentDialog) {
      updateDialog();
    } else if (showing(menu)) {
      menu->update();
      menu->updateInput();
    } else if (showing(panel)) {
      routePanelInput();
    }
    if (currentScreen && !freezeScreen) currentScreen->update();
    // Under a dialog or the waiting screen the screen's commands stay still: what they would
    // send again is waiting for its answer, and a tap beside a dialog's buttons is no tap on
    // the screen.
    if (currentScreen && !showing(panel) && !showing(sayBox) && !currentDialog && !waiting)
      currentScreen->updateKeys();
    if (onGameScreen()) TutorialPointer::update();
    // Not over another dialog: neither would be read.
    if (!currentDialog && !waiting && !showing(sayBox) && !showing(talkBox)) tellStorageTrouble();
  }

  if (noticeBox) noticeBox->update();

  if (returnToServerList) {
    returnToServerList = false;
    doResetToLoginScr(ensureServerSelectScreen());
    if (std::exchange(heldAfterLoss, false)) ServerListState::instance().autoConnect = false;
    // Never a silent way back: the player learns why the wait ended.
    if (std::exchange(waitTimedOut, false)) showMessage(kNoAnswerText);
  }

  handleConnectionEvents();

  if (pendingMainConnect_) connectMain();

  if (resumed_) {
    resumed_ = false;
    if (currentDialog && currentDialog->leftCommand && currentDialog->leftCommand->listener) {
      UiCommandPtr command = currentDialog->leftCommand;
      command->performAction();
    }
  }

  if (onGameScreen()) notices_.scroll(panel ? panel->newBadgeWidth() : 0);
}

void Canvas::tellStorageTrouble() {
  switch (RecordStore::takeTrouble()) {
    case RecordStore::Trouble::None:
      return;
    case RecordStore::Trouble::Full:
      showMessage(kStorageFullText);
      return;
    case RecordStore::Trouble::Unwritable:
      showMessage(kStorageUnwritableText + RecordStore::storeDirectory().string() +
                  kStorageUnwritableEnd);
      return;
    case RecordStore::Trouble::KeyRefused:
      showMessage(kKeyRefusedText + engine::KeyStore::instance().keyFile().string() +
                  kKeyRefusedEnd);
      return;
    case RecordStore::Trouble::KeyReplaced: {
      engine::KeyStore& keys = engine::KeyStore::instance();
      showMessage(kKeyReplacedText + keys.keyFile().string() + kKeyReplacedMiddle +
                  keys.setAsideFile().string() + kKeyReplacedEnd);
      return;
    }
    case RecordStore::Trouble::PasswordLost:
      showMessage(kPasswordLostText);
      return;
  }
}

void Canvas::updateDialog() {
  for (const std::shared_ptr<CanvasPanel>& p : {panel, secondPanel}) {
    if (p && p->inputBoxOpen()) {
      p->updateInputBox();
      return;
    }
  }
  currentDialog->update();
}

void Canvas::routePanelInput() {
  panel->update();
  const engine::RectI main = panel->rect();
  if (isPointerIn(main.x, main.y, main.w, main.h)) activePanel = 0;
  const bool second = showing(secondPanel);
  engine::RectI other{};
  if (second) {
    secondPanel->update();
    other = secondPanel->rect();
    if (isPointerIn(other.x, other.y, other.w, other.h)) activePanel = 1;
  }
  CanvasPanel& target = (secondPanel && activePanel == 1) ? *secondPanel : *panel;
  target.updateInput();

  const bool inMain = isPointerIn(main.x, main.y, main.w, main.h);
  if (panel->popupShowing()) {
    panel->updatePopupInput();
  } else if (secondPanel && secondPanel->popupShowing()) {
    secondPanel->updatePopupInput();
  } else if ((inMain && secondPanel) || !secondPanel) {
    panel->updateInput();
  } else if (second && isPointerIn(other.x, other.y, other.w, other.h)) {
    secondPanel->updateInput();
  }

  if (isPointerIn(main.x + main.w, main.y, viewport_.screenWidth - 2 * main.w, main.h) &&
      input_.pointerReleased && panel->closesOnOutsideTouch() && !tapAutomationTopButton()) {
    panel->hidePanel();
  }
}

void Canvas::startNotice(std::string text) {
  notices_.start(std::move(text), viewport_.screenWidth);
}

// --- connections -----------------------------------------------------------------------

void Canvas::handleConnectionEvents() {
  SessionEvents& events = SessionEvents::instance();
  // Events raised through the platform services count as the game connection's.
  if (PlatformServices::takeConnected()) events.of(true).signalConnected();
  if (PlatformServices::takeDisconnected()) events.of(true).signalDisconnected();
  if (PlatformServices::takeConnectFailed()) events.of(true).signalConnectFailed();
  ServerListState& list = ServerListState::instance();
  Requests& requests = Requests::instance();

  for (const bool isMain : {true, false}) {
    if (!events.of(isMain).takeConnected()) continue;
    if (isMain) {
      AppObject* app = AppObject::instanceOrNull();
      if (app && list.hasEntry(list.selectedServer)) {
        const auto& entry = list.entries[list.selectedServer];
        app->serverHost = entry.host;
        app->serverPort = entry.port;
      }
      list.connectionState = 2;
      list.loginAnswered = false;
      RecordStore::saveByte("svselect", list.selectedServer);
      sendClientInfoOfMain();
    } else {
      sendClientInfoOfSecond();
    }
  }

  const bool fallenBack = requests.sentViaMainSession();
  // A silent data server's connection carried nothing: what the list asked of it is asked
  // again on the game connection, even after earlier requests had fallen back.
  const bool silentDataGivenUp = giveUpSilentDataServer();
  for (const bool isMain : {true, false}) {
    if (!events.of(isMain).takeDisconnected()) continue;
    if (isMain) {
      onConnectionLost(true);
    } else if (currentScreen && currentScreen == serverSelectScreen.get() &&
               (!fallenBack || silentDataGivenUp)) {
      ServerListScreen::offerDownload();
    } else if (currentScreen && currentScreen == loginScreen.get() && !fallenBack) {
      onConnectionLost(false);
    }
  }

  for (const bool isMain : {true, false}) {
    // The connection logged the failure with its reason.
    if (!events.of(isMain).takeConnectFailed()) continue;
    if (isMain) {
      onConnectFailed(true);
    } else if (currentScreen && currentScreen == serverSelectScreen.get() &&
               list.connectionState == -1 && !fallenBack) {
      list.connectionState = 0;
      ServerListScreen::offerDownload();
    } else if (currentScreen && currentScreen == loginScreen.get() && !fallenBack) {
      onConnectFailed(false);
    }
  }
}

bool Canvas::giveUpSilentDataServer() {
  net::DataSession& data = net::DataSession::instance();
  if (!data.awaitingKey()) {
    dataKeyWaitSince_.reset();
    return false;
  }
  const int64_t t = now();
  if (!dataKeyWaitSince_) dataKeyWaitSince_ = t;
  if (t - *dataKeyWaitSince_ < kDataKeyWaitMs) return false;
  dataKeyWaitSince_.reset();
  engine::log::warning(
      "DataSession: no key " + std::to_string(kDataKeyWaitMs) +
      " ms after the data server accepted; the game connection serves in its place");
  dropSecond();
  SessionEvents::instance().of(false).signalDisconnected();
  return true;
}

ClientInfo Canvas::clientInfo(int32_t clientType) const {
  ClientInfo info;
  info.clientType = clientType;
  info.zoomLevel = DrawContext::zoom();
  info.screenWidth = viewport_.screenWidth;
  info.screenHeight = viewport_.screenHeight;
  info.touchScreen = viewport_.isTouch;
  info.platformText = platformText();
  if (const AppObject* app = AppObject::instanceOrNull()) info.clientVersion = app->gameVersion;
  return info;
}

// A stored client type replaces the root's, and the second session's, for the rest of the run.
void Canvas::sendClientInfoOfMain() {
  DeviceInfo& device = DeviceInfo::state();
  if (const int stored = RecordStore::loadByte(kClientTypeRecord); stored != -1)
    device.typeClient = stored;
  Requests::instance().sendClientInfo(clientInfo(device.typeClient));
}

void Canvas::sendClientInfoOfSecond() {
  DebugLog::logInfo("client info for the second connection");
  if (const int stored = RecordStore::loadByte(kClientTypeRecord); stored != -1)
    PlatformServices::setClientType(stored);
  DebugLog::logInfo("client type " + std::to_string(PlatformServices::clientType()));
  Requests::instance().sendSecondClientInfo(clientInfo(PlatformServices::clientType()));
}

void Canvas::connectMain() {
  AppObject* app = AppObject::instanceOrNull();
  net::Connection& session = Requests::instance().connection(true);
  pendingMainConnect_ = false;
  if (!app || session.isConnected() || app->serverHost.empty()) return;
  session.connect(app->serverHost, app->serverPort);
  // The session refuses an attempt that comes too soon after the last one; try next frame.
  pendingMainConnect_ = !session.connecting() && !session.isConnected();
}

void Canvas::connectSecond() {
  AppObject* app = AppObject::instanceOrNull();
  net::Connection& session = Requests::instance().connection(false);
  if (!app || session.isConnected()) return;
  PlatformServices::debugLog("second connection to " + app->secondHost + ":" +
                             std::to_string(app->secondPort));
  session.connect(app->secondHost, app->secondPort);
}

void Canvas::dropSecond() {
  net::DataSession& session = net::DataSession::instance();
  session.clearSendQueue();
  session.close();
}

void Canvas::onConnectionLost(bool isMain) {
  SessionEvents::instance().of(isMain).takeConnectFailed();
  ServerListState& list = ServerListState::instance();
  // Accepted but ended before its login was answered: a failed try, which the server list's
  // watchdog counts and asks about after its tries. A message now would only stand in the way
  // of its question. Read before the close, which marks the connection closed.
  const bool failedTry = isMain && list.connectionState == 2 && !list.loginAnswered;
  net::Session& main = net::Session::instance();
  net::DataSession& second = net::DataSession::instance();
  main.clearSendQueue();
  second.clearSendQueue();
  main.close();
  second.close();
  pendingMainConnect_ = false;
  if (currentScreen && currentScreen == serverSelectScreen.get()) closeDialog();
  waiting = false;
  if (isMain) list.connectionState = 0;
  if (isMain && ResourceDownloadState::state().downloadingResources) {
    // Part of the files are stored by now; only a fresh start checks the version again.
    showMessageAction(kRestartText, kQuitGame, {});
    return;
  }
  returnToServerList = true;
  if (!failedTry) {
    heldAfterLoss = true;
    showMessage(kServerDownText);
  }
}

void Canvas::onConnectFailed(bool isMain) {
  ServerListState& list = ServerListState::instance();
  AppObject* app = AppObject::instanceOrNull();
  if (atStartScreen() && list.listRead) {
    int next = -1;
    if (Tab::current().isSecond()) {
      // Entry 0, then entry 2, then the player is told to restart: never an endless loop.
      if (!list.tried[0] && list.hasEntry(0))
        next = 0;
      else if (!list.tried[2] && list.hasEntry(2))
        next = 2;
    } else {
      // The game's tab dials entry 0 again at every failure, the pacing of the session
      // between; the start-up's own wait ends the tries and says the server is away over the
      // server list, where the player can pick another. The list read again from the same
      // text would be the same list with no entry tried.
      list.tried = {};
      if (list.hasEntry(0)) next = 0;
    }
    if (next < 0 || !app) {
      showMessageAction(kRestartText, kQuitGame, {});
      return;
    }
    list.tried[next] = true;
    list.selectedServer = next;
    app->serverHost = list.entries[next].host;
    RecordStore::saveByte("svselect", next);
    connectMain();
    return;
  }
  net::Session::instance().clearSendQueue();
  net::DataSession::instance().clearSendQueue();
  login.waitingForServer = false;
  if (loginScreen)
    returnToServerList = true;
  else
    ensureLoginScreen();
  if (list.hasEntry(list.selectedServer)) login.serverName = list.entries[list.selectedServer].name;
  if (currentScreen && currentScreen == serverSelectScreen.get()) {
    // The wait box of a play button's tries stays up until they end; the watchdog closes it.
    if (!list.playAfterConnect) closeDialog();
    list.firstShow = true;
    serverSelectScreen->switchTo();
  } else {
    list.connectPolls = 0;
  }
  waiting = false;
  if (isMain) list.connectionState = 0;
}

void Canvas::doResetToLoginScr(Screen* screen) {
  ServerListState& list = ServerListState::instance();
  try {
    // The second tab's music keeps playing over its reset.
    if (!Tab::current().isSecond()) SoundFunc::stopMusic();
    login.waitingForServer = false;
    // The world's part: the game screen and its lists, the camera, the weather, the map.
    GameScreen::dropInstance();
    // The last session's lines and its conversation would otherwise greet the next one.
    GameScreen::state().noticeBubble.reset();
    GameScreen::state().secondNoticeBubble.reset();
    ChatBubble::state().chatCommand.reset();
    TalkBox::endAll();
    talkBox.reset();
    World::instance().clearMapLists();
    // Its deadline would otherwise enter the map later, over the list, on a closed session.
    World::instance().abandonMapLoading();
    GameScreen::layoutScreen(true, -1, -1);
    Camera::instance().cameraX = 100;
    GameScreen::state().sceneActive = true;
    hideNoticeBox();
    WeatherLayer::clearAll();
    EffectList::clear();
    TileMap::clearForLogin();
    if (panel) panel->resetForLogin(viewport_.isTouch);
    secondPanel.reset();
    if (menu) menu->hide();
    // A request the closed connection never sent (a wait that went unanswered) must not reach
    // the next one: it would log the player in behind the list.
    net::Session::instance().clearSendQueue();
    net::DataSession::instance().clearSendQueue();
    net::Session::instance().close();
    net::DataSession::instance().close();
    pendingMainConnect_ = false;
    if (screen) screen->switchTo();
  } catch (const std::exception& e) {
    PlatformServices::logError(std::string("reset to the login screen: ") + e.what());
  }
  // After a failed try the watchdog's count goes on, so that a server that keeps hanging up
  // comes to the question instead of being dialled for ever.
  if (list.loginAnswered) list.connectPolls = 0;
  list.loginAnswered = false;
  list.connectionState = -1;
  list.firstShow = true;
  list.autoConnect = true;
}

Screen* Canvas::ensureLoginScreen() {
  if (!loginScreen) loginScreen = screens_->makeLoginScreen();
  return loginScreen.get();
}

Screen* Canvas::ensureServerSelectScreen() {
  if (!serverSelectScreen) serverSelectScreen = screens_->makeServerSelectScreen();
  return serverSelectScreen.get();
}

Screen* Canvas::ensureRegionSelectScreen() {
  if (!regionSelectScreen) regionSelectScreen = screens_->makeRegionSelectScreen();
  return regionSelectScreen.get();
}

bool Canvas::onGameScreen() const { return currentScreen && currentScreen == world.gameScreen; }

void Canvas::retireScreen(std::shared_ptr<Screen> screen) {
  if (screen) retired_.push_back(std::move(screen));
}

// --- dialogs ---------------------------------------------------------------------------

void Canvas::showOnMessageDialog(std::string_view text, UiCommandPtr left, UiCommandPtr centre,
                                 UiCommandPtr right, bool viaShow) {
  messageDialog->setContent(text, std::move(left), std::move(centre), std::move(right));
  if (viaShow)
    messageDialog->show();
  else
    currentDialog = messageDialog.get();
}

void Canvas::showMessage(std::string_view text) {
  hideKeyboard();
  // Only a wait's "Hủy" stops the server list's dialling: an OK that acknowledges a notice (a
  // wait that got no answer, say) leaves the list trying, else it would stay offline with its
  // buttons dead.
  showOnMessageDialog(text, nullptr, std::make_shared<UiCommand>("OK", this, kAcknowledge), nullptr,
                      false);
}

void Canvas::showMessageAction(std::string_view text, int action, ActionParam param) {
  hideKeyboard();
  showOnMessageDialog(text, nullptr,
                      std::make_shared<UiCommand>("OK", this, action, std::move(param)), nullptr,
                      true);
}

void Canvas::showCancelable(std::string_view text, bool /*unused*/) {
  hideKeyboard();
  showOnMessageDialog(text, nullptr, std::make_shared<UiCommand>("Hủy", this, kDismiss), nullptr,
                      false);
  messageDialog->showIndicator = true;
}

void Canvas::showYesNo(std::string_view text, int yesAction, ActionParam yesParam, int noAction,
                       ActionParam noParam) {
  hideKeyboard();
  auto yes = std::make_shared<UiCommand>("Có", this, yesAction, yesParam);
  auto centre = std::make_shared<UiCommand>("", this, yesAction, std::move(yesParam));
  auto no = std::make_shared<UiCommand>("Không", this, noAction, std::move(noParam));
  showOnMessageDialog(text, std::move(yes), std::move(centre), std::move(no), true);
}

void Canvas::showTwoCommands(std::string_view text, UiCommandPtr left, UiCommandPtr right) {
  hideKeyboard();
  showOnMessageDialog(text, std::move(left), nullptr, std::move(right), true);
}

void Canvas::showLinkDialog(std::string_view leftCaption, std::string_view rightCaption,
                            std::string link, std::string_view text) {
  auto open =
      std::make_shared<UiCommand>(std::string(leftCaption), this, kOpenLink, std::move(link));
  auto close = std::make_shared<UiCommand>(std::string(rightCaption), this, kDismiss);
  showOnMessageDialog(text, std::move(open), nullptr, std::move(close), false);
}

void Canvas::showInputDialog(const std::string& title, UiCommandPtr command, int inputType) {
  if (inputDialog) inputDialog->open(title, std::move(command), inputType);
}

void Canvas::showWaiting() {
  hideKeyboard();
  waiting = true;
}

void Canvas::waitForAnswer() {
  showWaiting();
  nextStatusCheck = now() + kStatusCheckMs;
  answerDueBy = nextStatusCheck;
}

void Canvas::askNewCharacterName(int32_t value) {
  if (InputDialog* dialog = InputDialog::instanceOrNull()) {
    dialog->open(kRenameText, std::make_shared<UiCommand>("OK", this, kRenameCharacter, value), 0);
  }
}

std::string Canvas::gameVersion() {
  const AppObject* app = AppObject::instanceOrNull();
  return app ? app->gameVersion : std::string(AppObject::kGameVersion);
}

void Canvas::holdForMapChange() {
  Canvas* canvas = instanceOrNull();
  if (!canvas) return;
  canvas->freezeScreen = true;
  canvas->closeDialog();
}

void Canvas::closeDialog() {
  if (inputDialog) inputDialog->textField.setInputType(kClosedInputMode);
  currentDialog = nullptr;
  hideNoticeBox();
}

void Canvas::hideKeyboard() {
  DrawContext::setKeyboardLift(0);
  keyboardFrames_ = 0;
  TabRoot::ofCurrentTab().hideKeyboard();
}

void Canvas::hideNoticeBox() {
  if (noticeBox) noticeBox->hide();
}

bool Canvas::isBusy() const {
  if (showing(noticeBox) || waiting || login.waitingForServer) return true;
  for (const std::string& line : messageDialog->lines)
    if (line.find("Xin chờ") != std::string::npos) return true;
  return false;
}

// --- paint -----------------------------------------------------------------------------

void Canvas::resetClip(DrawContext& g) const { viewport_.resetClip(g); }

void Canvas::paintSpinner(int x, int y, DrawContext& g) const {
  const int frame = DeviceInfo::state().f;
  g.drawRegion(waitSpinner, 0, frame * 16, 16, 16, DrawContext::TRANS_NONE, x, y,
               DrawContext::HCENTER | DrawContext::VCENTER);
}

void Canvas::paint(DrawContext& g) {
  try {
    if (currentScreen) currentScreen->paint(g);
    resetClip(g);
    if (showing(panel)) {
      panel->paint(g);
      if (showing(secondPanel)) secondPanel->paint(g);
      if (panel->popupShowing()) panel->paintPopup(g);
      if (secondPanel && secondPanel->popupShowing()) secondPanel->paintPopup(g);
    }
    if (showing(noticeBox)) noticeBox->paint(g);
    if (currentDialog)
      currentDialog->paint(g);
    else if (showing(menu))
      menu->paint(g);
    // The game screen's two message bubbles; each knows when its screen is the one shown.
    if (Tab* tab = Tab::currentOrNull())
      if (GameScreen::State* screen = tab->find<GameScreen::State>()) {
        screen->noticeBubble.paint(g);
        screen->secondNoticeBubble.paint(g);
      }
    for (const auto& layer : topLayers)
      if (showing(layer)) layer->paint(g);
    if (showing(talkBox)) talkBox->paint(g);
    if (onGameScreen()) TutorialPointer::paint(g);
    if (showing(sayBox)) sayBox->paint(g);
    paintWaitingStep(g);
    resetClip(g);
    EffectList::paintLayer(g, 4);
    resetClip(g);
    if (onGameScreen()) notices_.paint(g, viewport_);
  } catch (const std::exception& e) {
    engine::log::debug(std::string("canvas paint: ") + e.what());
  } catch (...) {
  }
}

void Canvas::paintWaitingStep(DrawContext& g) {
  // The automatic login cycles its accounts on the server list behind the waiting screen.
  const bool autoLoginOnList = currentScreen && currentScreen == serverSelectScreen.get() &&
                               AutomationHooks::get().isOn(AutomationHooks::Switch::kAutoLogin);
  const bool waits = waiting || login.waitingForServer;
  // An answer, or anything else that ended the wait, ends what it waited for.
  if (!waits) answerDueBy.reset();
  if (!(waits || autoLoginOnList)) return;
  paintWaiting(g);
  const int64_t t = now();
  // The automatic login's cover raises no waiting flag of its own: the flag stops the list's
  // watchdog, which is what dials for the automatic login.
  if (waits && waitSeconds > 0 && login.countdown < 1) {
    showWaiting();
    if (t - lastCountTime > 999) {
      --waitSeconds;
      PlatformServices::debugLog("login wait: " + std::to_string(waitSeconds) + " seconds left");
      if (waitSeconds == 0) waitSeconds = 15;
      lastCountTime = t;
    }
  }
  if (t > nextStatusCheck) {
    nextStatusCheck = t + kStatusCheckMs;
    if (onGameScreen()) {
      currentScreen->switchTo();
      // The check ends a request's wait without its answer: never a silent end.
      if (answerDueBy && t > *answerDueBy) showMessage(kNoAnswerText);
      answerDueBy.reset();
    } else if (currentScreen && currentScreen == loginScreen.get() && !atStartScreen())
      returnToServerList = waitTimedOut = true;
  }
}

void Canvas::paintWaiting(DrawContext& g) {
  resetClip(g);
  const int w = viewport_.screenWidth;
  const int h = viewport_.screenHeight;
  g.setColor(0x000000);
  g.fillRect(0, 0, w, h);
  if (const ImagePtr& logo = world.logoImage) {
    const int zoom = DrawContext::zoom();
    const int lw = logo->logicalWidth() * zoom / 4;
    const int lh = logo->logicalHeight() * zoom / 4;
    g.drawImageFixed(logo, (w - lw) / 2, (h - lh) / 2 - 30, lw, lh);
  }
  paintSpinner(viewport_.halfWidth, h / 2 + 24, g);
  std::string text = "Xin chờ";
  if (login.countdown > 0) text += " " + std::to_string(login.countdown) + "s";
  TextFont::font(kWaitFont).drawString(g, text, w / 2, h / 2, TextFont::CENTER);
}

// --- images and texts ------------------------------------------------------------------

std::string Canvas::stripPng(std::string_view path) {
  std::string out(path);
  for (auto at = out.find(".png"); at != std::string::npos; at = out.find(".png", at))
    out.erase(at, 4);
  return out;
}

// The image loader owns the loading rules; the canvas keeps the names the screens call.
ImagePtr Canvas::loadImageX4(std::string_view path) { return ImageLoader::loadImageX4(path); }
ImagePtr Canvas::loadImagePlain(std::string_view path) { return ImageLoader::loadImagePlain(path); }
ImagePtr Canvas::loadImageZoomed(std::string_view path) {
  return ImageLoader::loadImageZoomed(path);
}

std::string Canvas::formatThousands(int64_t n) {
  return n < -999 ? std::string() : Format::formatGrouped(n);
}

}  // namespace game
