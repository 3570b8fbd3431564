#include "ui/screens/startup_screen.h"

#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "engine/log.h"
#include "net/session.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/session_events.h"
#include "ui/settings_lists.h"
#include "world/game_sound.h"

namespace game {

namespace {

// Picks the list's default: a random server of the current language when it is -1.
int defaultIndex(const ServerListState& list) {
  if (list.defaultServer != -1) return list.defaultServer;
  const int language = TextTable::instance().language;
  const int count = list.countOfKind(language);
  return list.firstOfKind(language) + (count > 0 ? PlatformServices::randomBelow(count) : 0);
}

}  // namespace

StartupScreen::State& StartupScreen::state() { return Tab::current().get<State>(); }

StartupScreen::StartupScreen() = default;

void StartupScreen::loadStartupImages() { state().logo = Canvas::loadImagePlain(kLogoPath); }

void StartupScreen::selectServerAndConnect() {
  ServerListState& list = ServerListState::instance();
  int index = RecordStore::loadByte(ServerListState::kSelectRecord);
  if (index == -1 || !list.hasEntry(index)) {
    index = defaultIndex(list);
    // A default that names no server falls back to the first one.
    if (!list.hasEntry(index)) index = 0;
    RecordStore::saveByte(ServerListState::kSelectRecord, index);
  }
  if (!list.hasEntry(index)) return;
  list.selectedServer = index;
  const ServerListState::Entry& entry = list.entries[index];
  if (AppObject* app = AppObject::instanceOrNull()) {
    app->serverHost = entry.host;
    app->serverPort = entry.port;
    app->serverKind = entry.kind;
  }
  TextTable::instance().loadTexts(entry.kind);
  Canvas& canvas = Canvas::instance();
  canvas.login.serverName = entry.name;
  canvas.connectMain();
}

void StartupScreen::applySettings() {
  settingsApplied_ = true;
  Canvas& canvas = Canvas::instance();
  // The canvas took "shown unless 1"; here only 0 shows. The toggle stores only 0 or 1, so
  // the two readings part only for a byte the client never wrote, and then this one wins.
  if (const int chat = RecordStore::loadByte("serverchat"); chat != -1)
    canvas.settings().serverChatOn = chat == 0;
  if (const int sound = RecordStore::loadByte("isPlaySound"); sound != -1)
    canvas.settings().soundOn = sound == 1;
  // Sound on readies the music: the clips load (once a process, so mostly done at the start
  // already) and the background loop waits for the world's first music cue. No tune belongs
  // to this screen, so none plays over it.
  if (canvas.settings().soundOn) GameSound::instance().loadSounds();
  SettingsLists::instance().buildSettingsList();

  ServerListState& list = ServerListState::instance();
  if (RecordStore::loadByte(ServerListState::kSelectRecord) == -1) {
    // First start: the built-in list, then the player picks a server group.
    if (const auto language = ServerListState::languageOf(list.listText))
      TextTable::instance().loadTexts(*language);
    if (!list.parse(list.listText)) engine::log::warning("the server list cannot be read");
    ServerListScreen::showGroupChoice();
    return;
  }
  ServerListScreen::loadServerList();
}

void StartupScreen::update() {
  State& s = state();
  if (s.startupFrames == kSettingsFrame && !settingsApplied_) applySettings();
  ++s.startupFrames;
  ServerListScreen::checkClearDataTap();
  if (s.startupFrames < kLoginFrame) return;
  Canvas& canvas = Canvas::instance();
  if (canvas.currentScreen != this) return;
  // A message the player has not answered (the restart request after the failed tries, the
  // clear-data question) holds the start-up where it is: one failure, one message.
  if (canvas.currentDialog) return;
  if (!net::Session::instance().isConnected()) {
    // Once: the canvas answers by returning to the server list.
    if (!disconnectSignalled_) SessionEvents::instance().of(true).signalDisconnected();
    disconnectSignalled_ = true;
    return;
  }
  canvas.login.proceed = true;
  if (Screen* login = canvas.ensureLoginScreen()) login->switchTo();
}

void StartupScreen::paint(DrawContext& g) {
  const State& s = state();
  Canvas& canvas = Canvas::instance();
  const int w = canvas.viewport().screenWidth;
  const int h = canvas.viewport().screenHeight;
  if (s.startupFrames < kSettingsFrame) {
    const ImagePtr& logo = s.logo;
    if (!logo) return;
    g.setColor(0x000000);
    g.fillRect(0, 0, w, h);
    const int zoom = DrawContext::zoom();
    const int lw = logo->width() * zoom / 4;
    const int lh = logo->height() * zoom / 4;
    g.drawImageFixed(logo, (w - lw) / 2, (h - lh) / 2, lw, lh);
    return;
  }
  g.setColor(0x000000);
  g.fillRect(0, 0, w, h);
  canvas.paintSpinner(w / 2, h / 2, g);
  ServerListScreen::paintClearDataLabel(g);
}

}  // namespace game
