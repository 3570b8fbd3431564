/*
 * Turns the world's requests into changes of the tab's canvas, screens, panel and stored records.
 * install registers the object kept in the tab with the world, and the methods then look up the
 * canvas, game screen, panel or server list on each call instead of holding pointers. Methods that
 * use instanceOrNull do nothing, or give a default, while that object is absent; the others count
 * on it being there. Menus and questions are built as commands whose listener is the canvas, so
 * the player's choice arrives there as an action id and not here.
 */
#include "ui/game_ui_impl.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/combine_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/pages/side_shop_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/panel/panel.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/collection_card.h"
#include "ui/screens/create_character_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/lucky_draw_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/screens/registration_form.h"
#include "ui/screens/server_input_form.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/screens/transport_screen.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/map/camera.h"
#include "world/player_lists.h"
#include "world/shop_pages.h"
#include "world/world.h"

namespace game {
namespace {

// The cast gives null when the canvas hands over no screen or one of another type, so callers test
// the result before using it.
LoginScreen* loginScreen(Canvas& c) { return dynamic_cast<LoginScreen*>(c.ensureLoginScreen()); }

// Looks only at a login screen that is already there and never asks the canvas for a new one. Null
// covers a missing canvas, a missing screen and a screen of another type.
LoginScreen* existingLoginScreen() {
  Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<LoginScreen*>(c->loginScreen.get()) : nullptr;
}

// The first test matters when there is neither a login screen nor a current screen: the comparison
// alone would then find two null pointers equal.
bool loginScreenCurrent(const Canvas& c) {
  return c.loginScreen && c.currentScreen == c.loginScreen.get();
}

constexpr const char* kDownloadingText = "Đang tải ";

// The menus of the server's dialogs.
constexpr int kMenuKind = 3;

// The canvas is the listener, so the action id selects its reaction and the parameter travels with
// the command until the player chooses it.
UiCommandPtr canvasCommand(std::string caption, int action, ActionParam param = {}) {
  return std::make_shared<UiCommand>(std::move(caption), &Canvas::instance(), action,
                                     std::move(param));
}

// Without a menu on the canvas the commands are dropped and nothing is shown.
void showMenu(std::vector<UiCommandPtr> commands) {
  Canvas& canvas = Canvas::instance();
  if (canvas.menu) canvas.menu->show(std::move(commands), kMenuKind);
}

void switchToServerList(Canvas& c) {
  if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
}

// The server list shows unless the login screen does. A list that already shows its play
// buttons keeps the player's focus and a key on its way when keepShown, which showing it again
// would drop.
void showServerListUnlessLogin(bool keepShown) {
  Canvas& c = Canvas::instance();
  if (keepShown && c.serverSelectScreen && c.currentScreen == c.serverSelectScreen.get()) return;
  if (loginScreenCurrent(c)) return;
  switchToServerList(c);
}

}  // namespace

// The world receives the address of the object kept in the current tab and does not own it. The
// call must therefore run while the right tab is current, and the address is good only as long as
// that tab's state.
void CanvasGameUi::install() { World::instance().setGameUi(&Tab::current().get<CanvasGameUi>()); }

void CanvasGameUi::restartWaitCountdown(int seconds) {
  if (Canvas* c = Canvas::instanceOrNull()) c->waitSeconds = seconds;
}

void CanvasGameUi::endWaiting() {
  if (Canvas* c = Canvas::instanceOrNull()) c->waiting = false;
}

// A tab without a canvas has no dialog open.
void CanvasGameUi::closeDialog() {
  if (Canvas* c = Canvas::instanceOrNull()) c->closeDialog();
}

// Ends the waits that the text may be an answer to: the notice box, the login's wait mark and the
// canvas's own. From the login screen the player is also taken back to the server list.
void CanvasGameUi::showServerText(const std::string& text) {
  Canvas& c = Canvas::instance();
  c.showMessage(text);
  c.hideNoticeBox();
  c.login.waitingForServer = false;
  c.waiting = false;
  if (c.currentScreen && loginScreenCurrent(c)) switchToServerList(c);
}

void CanvasGameUi::askRestartForData() {
  Canvas::instance().showMessageAction(Canvas::kDataRestartText, Canvas::kQuitGame, {});
}

void CanvasGameUi::askNewCharacterName(int32_t value) {
  Canvas& c = Canvas::instance();
  c.freezeScreen = false;
  // Whatever dialog is open is closed before the question is asked; closing afterwards could take
  // the question itself away.
  c.closeDialog();
  c.askNewCharacterName(value);
}

void CanvasGameUi::loginAnswered() { ServerListState::instance().loginAnswered = true; }

// The characters are dropped when the selection screen has not been made yet, since only an
// existing screen can take the list.
void CanvasGameUi::showCharacterList(std::vector<CharEntry> characters) {
  if (auto* screen =
          dynamic_cast<CharSelectScreen*>(Canvas::instance().characterSelectScreen.get()))
    screen->showList(std::move(characters));
}

void CanvasGameUi::loginRefused(const std::string& text) { Canvas::instance().showMessage(text); }

// Goes from guest play back to the account. Guest mode and the guest record are cleared before the
// fields are refilled and the login is sent, so that both steps already work with the account.
// Without a login screen only the record is emptied and the dialog closed.
void CanvasGameUi::loginRestored() {
  Canvas& c = Canvas::instance();
  LoginScreen* login = loginScreen(c);
  if (login) login->guestMode = false;
  RecordStore::saveString(ServerListState::instance().guestRecord(), "");
  c.closeDialog();
  if (login) {
    login->refillFields();
    login->login();
  }
}

// The waiting marks and the dialog go first, so nothing of the login stays over the new screen.
// The openedByServer mark is set before the switch, so the screen can already read it while it is
// being shown.
void CanvasGameUi::openCharacterCreation() {
  Canvas& c = Canvas::instance();
  c.waiting = false;
  c.login.proceed = false;
  c.closeDialog();
  CreateCharScreen::state().openedByServer = true;
  CreateCharScreen::instance().switchTo();
}

void CanvasGameUi::loginWithStoredAccount() {
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = false;
  const std::optional<std::string> account = RecordStore::loadString(LoginScreen::kAccountRecord);
  const std::optional<std::string> password = RecordStore::loadString(LoginScreen::kPasswordRecord);
  // A missing record is sent as an empty string. The last argument tells the two kinds of login
  // apart: 0 here for an account, 1 in loginAsGuest.
  Requests::instance().login(account.value_or(""), password.value_or(""), Canvas::gameVersion(), 0);
  c.login.proceed = true;
}

// The connection is asked for before the client info and the login, which are both messages to
// that server. The name is also written to the guest record, the one that loginRestored and
// forgetUnusedAccount empty again.
void CanvasGameUi::loginAsGuest(const std::string& name) {
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = true;
  c.connectMain();
  RecordStore::saveString(ServerListState::instance().guestRecord(), name);
  c.sendClientInfoOfMain();
  Requests::instance().login(name, "", Canvas::gameVersion(), 1);
}

// The countdown is kept in two places that must be set together: the login screen's state holds
// the seconds with the clock time at which they began, and the canvas's login state holds the
// seconds alone.
void CanvasGameUi::loginCountdown(int seconds) {
  LoginScreen::State& s = LoginScreen::state();
  s.reloginCountdown = seconds;
  s.countdownTime = PlatformServices::nowMillis();
  Canvas& c = Canvas::instance();
  c.login.countdown = seconds;
  c.closeDialog();
}

void CanvasGameUi::openRegistrationForm(int8_t flag) {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  c.login.waitingForServer = false;
  c.waiting = false;
  RegisterScreen::showForm(flag);
}

void CanvasGameUi::switchToServer(int index) {
  // The server is chosen first, so that a switch whose reset goes wrong still names it.
  ServerListState& list = ServerListState::instance();
  // An index that is not in the list leaves the selected server as it was.
  if (list.hasEntry(index)) list.selectedServer = index;
  Canvas& c = Canvas::instance();
  c.doResetToLoginScr(c.ensureServerSelectScreen());
  // The session with the former server is closed before the switch is ordered, so the new
  // connection does not start beside the old one.
  net::Session::instance().close();
  c.closeDialog();
  ServerListScreen::orderSwitch(index);
}

// Only a login screen that exists can have fields worth saving, so none is made for this.
void CanvasGameUi::keepLoginFields() {
  if (LoginScreen* login = existingLoginScreen()) login->saveRemembered();
}

// Keeps just one kind of stored login. After guest play the stored account is blanked and the
// guest record stays; otherwise the guest record is blanked, which is also the case when no login
// screen exists.
void CanvasGameUi::forgetUnusedAccount() {
  LoginScreen* login = existingLoginScreen();
  if (login && login->guestMode) {
    LoginScreen::storeAccount("", "");
  } else {
    RecordStore::saveString(ServerListState::instance().guestRecord(), "");
  }
}

void CanvasGameUi::openCardTopUp() { TopUpCardScreen::instance().switchTo(); }

// Unlike showServerListUnlessLogin, this switches whatever screen is current, the login screen
// included.
void CanvasGameUi::showServerList() {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  switchToServerList(c);
}

void CanvasGameUi::serverListAnswered() {
  ServerListState& list = ServerListState::instance();
  // The old mark has to be read before it is set. On the first answer it is false, so the list is
  // shown even when it is already current; on later answers it is true, and a current list is left
  // untouched.
  const bool shownBefore = list.firstShow;
  list.firstShow = true;
  showServerListUnlessLogin(shownBefore);
}

void CanvasGameUi::connectionAnswered() { ServerListState::instance().connectionState = 2; }

// The text is kept only after it has been parsed, so a refused text leaves the stored one as it
// was.
bool CanvasGameUi::loadServerList(const std::string& text) {
  if (!ServerListScreen::parseServerList(text)) return false;
  ServerListState::instance().listText = text;
  return true;
}

void CanvasGameUi::resourceDownloadStarted(int files) {
  ServerListState& list = ServerListState::instance();
  list.downloadText = kDownloadingText;
  // This total is the divisor for the percentage that resourceFileArrived works out for each file.
  list.downloadTotal = files;
}

// The percentage is rounded down: 3 files of 8 give 300 / 8 = 37. A total of 0 gives 0 instead of
// a division by zero, and the count is widened to 64 bits before the multiplication, so a large
// count cannot overflow there.
void CanvasGameUi::resourceFileArrived() {
  ServerListState& list = ServerListState::instance();
  ++list.downloadCount;
  list.downloadPercent =
      list.downloadTotal == 0
          ? 0
          : static_cast<int32_t>(int64_t{list.downloadCount} * 100 / list.downloadTotal);
}

void CanvasGameUi::resourceDownloadDone() {
  ServerListState& list = ServerListState::instance();
  list.downloading = false;
  list.firstShow = true;
  // The world view is set up again from the pictures just stored.
  GameScreen::prepareMap();
  // Passing false shows the list again even when it is the current screen; a current login screen
  // still stays.
  showServerListUnlessLogin(false);
}

bool CanvasGameUi::resourceDownloadStopped() const {
  return ServerListState::instance().resourceDownloadStopped;
}

void CanvasGameUi::offerResourceDownload() { ServerListScreen::offerDownload(); }

void CanvasGameUi::setServerSwitch(bool allowed) { Canvas::instance().serverSwitch = allowed; }

void CanvasGameUi::startTaskNotice(int frames) {
  if (Canvas* c = Canvas::instanceOrNull()) c->taskNoticeFrames = frames;
}

void CanvasGameUi::characterBanner(const std::string& charKey, const std::string& banner) {
  Canvas::instance().setCharacterBanner(charKey, banner);
}

void CanvasGameUi::addExtraText(const std::string& text) { Canvas::instance().addExtraText(text); }

// Each entry's value becomes the parameter of its command, so the canvas gets back the value of
// the chosen line and need not know its position. The captions are moved out of the entries, which
// are not to be read afterwards.
void CanvasGameUi::showServerMenu(std::vector<ServerMenuEntry> entries) {
  std::vector<UiCommandPtr> commands;
  commands.reserve(entries.size());
  for (ServerMenuEntry& e : entries)
    commands.push_back(canvasCommand(std::move(e.caption), Canvas::kAnswerServerMenu, e.value));
  Canvas& canvas = Canvas::instance();
  if (canvas.menu) canvas.menu->showPinned(std::move(commands), kMenuKind);
}

// All three key states are cleared together. Clearing only the held keys would leave a press or
// release already noted, which could still act on whatever is shown next.
void CanvasGameUi::dropHeldKeys() {
  Canvas& canvas = Canvas::instance();
  canvas.clearKeyDownStates();
  canvas.clearKeyPressedStates();
  canvas.clearKeyReleasedStates();
}

// The server's lines come first, without a parameter, and the character's own entries follow. Each
// of those entries needs at least one string: the first is the caption, and the whole list travels
// as the parameter. An entry of "Shop", "Buy", "Sell" shows as "Shop" and carries all three, so a
// reader of the parameter finds the caption at position 0.
void CanvasGameUi::showNpcMenu(std::vector<std::string> serverEntries,
                               const std::vector<std::vector<std::string>>& npcEntries) {
  std::vector<UiCommandPtr> commands;
  commands.reserve(serverEntries.size() + npcEntries.size());
  for (std::string& caption : serverEntries)
    commands.push_back(canvasCommand(std::move(caption), Canvas::kNpcMenuAgain));
  for (const std::vector<std::string>& entry : npcEntries)
    commands.push_back(canvasCommand(entry.front(), Canvas::kNpcSubMenu, entry));
  showMenu(std::move(commands));
}

void CanvasGameUi::showNpcChoice(const std::string& caption) {
  showMenu({canvasCommand(caption, Canvas::kNpcMenu)});
}

// The value is not shown; it rides in the agree command and reaches the canvas together with the
// player's confirmation.
void CanvasGameUi::askServerLine(const std::string& title, int32_t value) {
  Canvas::instance().showInputDialog(
      title, canvasCommand(TextTable::instance().agreeLabel, Canvas::kAnswerServerInput, value), 0);
}

void CanvasGameUi::hideMenu() {
  Canvas& canvas = Canvas::instance();
  if (canvas.menu) canvas.menu->hide();
}

// The keyboard is hidden before the question opens. The answer string goes only with the accepting
// command; the declining one carries an empty parameter.
void CanvasGameUi::askServerQuestion(const std::string& question, std::string answer) {
  Canvas& canvas = Canvas::instance();
  canvas.hideKeyboard();
  canvas.showYesNo(question, Canvas::kAcceptServerQuestion, std::move(answer),
                   Canvas::kDeclineServerQuestion, {});
}

void CanvasGameUi::openServerForm(const std::string& text,
                                  const std::vector<ServerFormField>& fields) {
  InputFormScreen::instance().open(text, fields);
}

// For a menu that belongs to a known character, the game screen does the work. The overload with
// the server's entries builds the canvas menu itself and needs no character.
void CanvasGameUi::showNpcMenu(const std::vector<std::string>& captions,
                               const std::shared_ptr<Npc>& npc) {
  GameScreen::showNpcMenu(captions, npc);
}

void CanvasGameUi::showNpcSpeech(const std::string& text, const std::shared_ptr<Npc>& npc) {
  GameScreen::showNpcSpeech(text, npc);
}

void CanvasGameUi::showNpcTalk(const std::string& text, const std::shared_ptr<Npc>& npc) {
  GameScreen::showNpcTalk(text, npc);
}

void CanvasGameUi::showNpcPopup(int avatar, const std::string& text, int buttons,
                                const std::string& link, const std::string& caption) {
  GameScreen::showNpcPopup(avatar, text, buttons, link, caption);
}

void CanvasGameUi::addWorldChat(const std::string& text, const std::shared_ptr<Char>& speaker,
                                bool plain) {
  GameScreen::addWorldChat(text, speaker, plain);
}

void CanvasGameUi::askDuel(int32_t characterId, int32_t unused, const std::string& text, int kind) {
  GameScreen::askDuel(characterId, unused, text, kind);
}

void CanvasGameUi::askYesNo(const std::string& text, int32_t first, int32_t second) {
  GameScreen::askYesNo(text, first, second);
}

void CanvasGameUi::addServerNotice(const std::string& text) { GameScreen::addServerNotice(text); }

void CanvasGameUi::startLuckyNumber(const std::string& digits, const std::string& message) {
  GameScreen::startLuckyNumber(digits, message);
}

void CanvasGameUi::setTopText(const std::string& text) { GameScreen::setTopText(text); }

void CanvasGameUi::confirmItemAction(int8_t mode, const std::string& text, int8_t place,
                                     int8_t index) {
  Panel::main().confirmItemAction(mode, text, place, index);
}

void CanvasGameUi::confirmItemRequest(int8_t kind, const std::string& text, int16_t value) {
  Panel::main().confirmItemRequest(kind, text, value);
}

void CanvasGameUi::hidePanel() { Panel::main().hide(); }

// Copies the choices one by one into the panel's own entry type and keeps their order.
void CanvasGameUi::openTargetMenu(const std::shared_ptr<Char>& target,
                                  const std::vector<TargetMenuChoice>& choices) {
  std::vector<Panel::TargetMenuEntry> entries;
  entries.reserve(choices.size());
  for (const TargetMenuChoice& c : choices) entries.push_back({c.caption, c.info, c.value});
  Panel::openTargetMenu(target, entries);
}

void CanvasGameUi::playerLoaded(const PlayerLoad& load) { GameScreen::playerLoaded(load); }

void CanvasGameUi::startDuelCountdown() { GameScreen::startDuelCountdown(); }

bool CanvasGameUi::duelView() const { return GameScreen::isDuelView(); }

void CanvasGameUi::resetWorldScreen() { GameScreen::resetForShow(); }

void CanvasGameUi::layoutForArrival(int8_t kind) { GameScreen::layoutForArrival(kind); }

void CanvasGameUi::showArrival() { GameScreen::showArrival(); }

void CanvasGameUi::startDragonTransition(bool withEffect) {
  GameScreen::startDragonTransition(withEffect);
}

void CanvasGameUi::darkenSky() { GameScreen::darkenSky(); }

void CanvasGameUi::startDragonDismissal() { GameScreen::startDragonDismissal(); }

void CanvasGameUi::holdForMapChange() { Canvas::holdForMapChange(); }

void CanvasGameUi::freezeScreen() {
  if (Canvas* c = Canvas::instanceOrNull()) c->freezeScreen = true;
}

// Undoes freezeScreen once the map change is over, and does nothing without a canvas. Because of
// noexcept, an exception leaving closeDialog would end the program, so whatever is added here must
// not throw.
void CanvasGameUi::resumeAfterMapChange() noexcept {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  c->closeDialog();
  c->freezeScreen = false;
}

int CanvasGameUi::storedGraphicsLevel() const {
  const Canvas* c = Canvas::instanceOrNull();
  // Without a canvas the answer is the same -1 that the settings hold when no level is stored.
  return c ? c->settings().panelGraphicsLevel : -1;
}

void CanvasGameUi::clearRadarCards() { RadarScreen::clearCards(); }

// Builds a new card from each set of values, hands the whole list to the radar screen with its
// counts, and then shows the screen. The strings, options and figure are moved into the card, so
// the values are used up afterwards.
void CanvasGameUi::showCardCollection(std::vector<CollectionCardValues> cards) {
  RadarScreen::CardList list;
  list.reserve(cards.size());
  int owned = 0;
  for (CollectionCardValues& v : cards) {
    auto card = std::make_shared<CollectionCard>();
    std::shared_ptr<Char> look;
    // Only a character card gets a figure; for the others the look stays null and setUp receives
    // that.
    if (v.isCharacter != 0)
      look = CollectionCard::makeFigure(v.figure[0], v.figure[1], v.figure[2], v.figure[3]);
    card->setUp(v.id, v.number, v.icon, v.kind, v.isCharacter, v.monsterTemplate, std::move(v.name),
                std::move(v.info), std::move(look), std::move(v.options));
    card->setLevel(v.level);
    card->setInUse(v.inUse);
    card->setProgress(v.amount, v.amountGoal);
    // The level is read back from the card, so this has to come after setLevel. Cards with levels
    // 0, 2 and 1 give 2 owned out of 3.
    if (card->level > 0) ++owned;
    list.push_back(std::move(card));
  }
  RadarScreen& screen = RadarScreen::instance();
  // The size is taken before the list is moved away in the next call.
  const int count = static_cast<int>(list.size());
  screen.setCards(std::move(list), owned, count);
  screen.switchTo();
}

void CanvasGameUi::cardInUse(int id, int8_t inUse) {
  if (const auto card = CollectionCard::findCard(&RadarScreen::state().allCards, id))
    card->setInUse(inUse);
  // The list of used cards depends on the marks, so it is rebuilt after the mark has changed.
  RadarScreen::rebuildUsedList();
}

// The owned count is taken afresh in the same pass that sets the level, and the new level is set
// before its card is counted. With levels 0, 1, 0, raising the first to 1 gives 2 owned of 3.
void CanvasGameUi::cardLevel(int id, int8_t level) {
  RadarScreen::State& radar = RadarScreen::state();
  int owned = 0;
  for (const auto& card : radar.allCards) {
    if (card && card->cardId == id) card->setLevel(level);
    if (card && card->level > 0) ++owned;
  }
  RadarScreen::setCounts(owned, static_cast<int>(radar.allCards.size()));
  // The used list is searched separately, so a card there gets the level even if it is a different
  // object from the one in the full list.
  if (const auto used = CollectionCard::findCard(&radar.usedCards, id)) used->setLevel(level);
}

// Both lists are updated for the same reason as in cardLevel; an id found in neither changes
// nothing.
void CanvasGameUi::cardProgress(int id, int8_t amount, int8_t goal) {
  RadarScreen::State& radar = RadarScreen::state();
  for (const auto* list : {&radar.allCards, &radar.usedCards})
    if (const auto card = CollectionCard::findCard(list, id)) card->setProgress(amount, goal);
}

void CanvasGameUi::startTrip(int seconds, int vehicleKind) {
  TransportScreen::instance().startTrip(seconds, vehicleKind);
}

void CanvasGameUi::openLuckyDraw(const std::vector<int16_t>& icons, int8_t kind, int32_t price,
                                 int16_t ticketItem) {
  LuckyDrawScreen::instance().open(icons, kind, price, ticketItem);
}

void CanvasGameUi::showLuckyDrawResult(std::vector<int16_t> icons) {
  LuckyDrawScreen::instance().showResult(std::move(icons));
}

void CanvasGameUi::showBeanTreeMenu(std::vector<std::string> captions) {
  std::vector<UiCommandPtr> commands;
  commands.reserve(captions.size());
  // The commands share one action and carry no parameter, so the parameter cannot tell the choices
  // apart.
  for (std::string& caption : captions)
    commands.push_back(canvasCommand(std::move(caption), Canvas::kMenuOfFour));
  showMenu(std::move(commands));
}

// ---- The map's and the player's screens.

void CanvasGameUi::resetWorldScreenForMap() {
  GameScreen::resetForShow();
  // The centre key's command is dropped as well, so one made for the former map cannot be pressed
  // on the new one.
  GameScreen::instance().centre.reset();
}

// The wait notice goes in either case, but the panel opens only when the automation hook agrees.
// Otherwise the list has arrived without a page being put in front of the player.
void CanvasGameUi::zoneListArrived() {
  GameScreen::hideWaitNotice();
  if (AutomationHooks::get().takeZoneListOpening()) {
    Panel& panel = Panel::main();
    panel.showZones();
    panel.show();
  }
}

// Stores only the place and the kind. Whether the dragon is summoned or shown is not touched here;
// forgetDragon clears those marks and leaves the last place behind.
void CanvasGameUi::placeDragon(int x, int y, bool secondKind) {
  GameScreen::State& screen = GameScreen::state();
  screen.secondDragonKind = secondKind;
  screen.dragonX = x;
  screen.dragonY = y;
}

void CanvasGameUi::forgetDragon() {
  GameScreen::State& screen = GameScreen::state();
  screen.dragonSummoned = false;
  screen.dragonShown = false;
  screen.secondDragonKind = false;
}

void CanvasGameUi::restartSkillChoice() {
  GameScreen::State& screen = GameScreen::state();
  // Outside the skill choice the soft keys hold other commands, so they are dropped only while
  // that mode is on.
  if (!screen.skillSelectMode) return;
  screen.skillSelectIndex = -1;
  GameScreen::instance().left.reset();
  GameScreen::instance().right.reset();
}

void CanvasGameUi::setKeySkills(const std::optional<std::vector<int8_t>>& skills) {
  GameScreen::receiveKeySkills(skills);
}

void CanvasGameUi::setScreenSkills(const std::optional<std::vector<int8_t>>& skills) {
  GameScreen::receiveScreenSkills(skills);
}

void CanvasGameUi::setCurrentSkill(const std::optional<std::vector<int8_t>>& skill) {
  GameScreen::receiveCurrentSkill(skill);
}

void CanvasGameUi::replaceSkillLevel(const std::shared_ptr<Skill>& level) {
  GameScreen::replaceSkillLevel(level);
}

// ---- The panel's pages.

namespace {

// A consignment shop shows its four market tabs beside the own-items panel, or all five tabs
// on one panel.
constexpr int kConsignmentShop = ShopPages::kConsignmentKind;
constexpr std::size_t kConsignmentTabsWide = 4;
constexpr std::size_t kConsignmentTabsNarrow = 5;

// Callers set the page up first and then call this, so a closed panel opens on the right page and
// an open one just changes its page without being shown again.
void showOpen(Panel& panel) {
  if (!panel.isShown) panel.show();
}

bool anyClanView(const Panel& panel) {
  return panel.clanListView || panel.clanMembersView || panel.clanMessagesView;
}

}  // namespace

int CanvasGameUi::panelWidth() const { return Panel::state().panelWidth; }

void CanvasGameUi::showFriendList() {
  Panel& panel = Panel::main();
  panel.showFriends();
  showOpen(panel);
}

void CanvasGameUi::showEnemyList() {
  Panel& panel = Panel::main();
  panel.showEnemies();
  showOpen(panel);
}

void CanvasGameUi::showRankList(const std::string& title, int8_t flag) {
  Panel& panel = Panel::main();
  // The title is set before showRank, so the page is never prepared with the title of the previous
  // ranking.
  panel.rankTitle = title;
  panel.showRank(flag);
  showOpen(panel);
}

void CanvasGameUi::showAchievements() {
  Panel& panel = Panel::main();
  panel.showAchievements();
  showOpen(panel);
}

void CanvasGameUi::refreshFriendList() {
  Panel& panel = Panel::main();
  // Rows are laid out only for a panel that is open.
  if (panel.isShown) FriendsPage::layoutRows(panel);
}

std::shared_ptr<Char> CanvasGameUi::panelCharacter() const { return Panel::main().targetCharacter; }

// The tab number alone would not do: other page types number their tabs too, as the trade page
// does with its tab 2.
bool CanvasGameUi::clanTabOpen() const {
  const Panel& panel = Panel::main();
  return panel.isShown && panel.type == Panel::TYPE_MAIN && panel.currentTab == Panel::kClanTab;
}

void CanvasGameUi::showClanBeans(int32_t received, int32_t wanted) {
  Panel::main().setReceivedCount(received, wanted);
}

void CanvasGameUi::refreshClanPage() { ClanPage::refresh(Panel::main()); }

// Leaves the page alone when no clan view is on, while refreshClanPage refreshes it without
// asking.
void CanvasGameUi::refreshClanViews() {
  Panel& panel = Panel::main();
  if (anyClanView(panel)) ClanPage::refresh(panel);
}

void CanvasGameUi::clanMemberAdded() { ClanPage::refreshRows(Panel::main()); }

void CanvasGameUi::clanMemberRemoved() {
  Panel& panel = Panel::main();
  // The count stops at 0, so a removal reported for an empty list cannot make it negative. It is
  // lowered before the rows are refreshed, which then work with the new count.
  panel.rowCount = std::max(0, panel.rowCount - 1);
  ClanPage::refreshRows(panel);
}

void CanvasGameUi::refreshClanMessages() {
  Panel& panel = Panel::main();
  if (panel.type == Panel::TYPE_MAIN && panel.clanMessagesView) ClanPage::refreshRows(panel);
}

// Switches the members view on and the other two off, so one clan view at a time is active. The
// page has two rows more than members: 10 members give 12 rows.
void CanvasGameUi::showViewedClanMembers(int count) {
  Panel& panel = Panel::main();
  panel.clanMembersView = true;
  panel.clanListView = panel.clanMessagesView = false;
  panel.rowCount = count + 2;
  ClanPage::refreshRows(panel);
}

void CanvasGameUi::showClanSearch(std::vector<std::shared_ptr<Clan>> found) {
  Panel& panel = Panel::main();
  // An empty answer sets the status text and drops the former result, so clans from an earlier
  // search do not remain. The list view is opened either way, which lets the player see the
  // outcome.
  if (found.empty()) {
    panel.clanStatus = TextTable::instance().clanNotFound;
    panel.clanSearchResult.reset();
  } else {
    panel.clanSearchResult = std::move(found);
  }
  panel.clanListView = true;
  panel.clanMessagesView = panel.clanMembersView = false;
  ClanPage::refreshRows(panel);
}

void CanvasGameUi::openClanEmblemChoice() { Panel::main().openIconChoice(); }

void CanvasGameUi::closeClanEmblemChoice() { Panel::main().closeIconChoice(); }

// Reads the request and clears it in one step, so a single request opens the page once: the first
// call gives true, the next false. The reference is needed for the clearing to reach the panel's
// state.
bool CanvasGameUi::takeDisciplePageRequest() {
  bool& requested = Panel::state().discipleInfoRequested;
  return std::exchange(requested, false);
}

void CanvasGameUi::openDisciplePage() {
  // When both panels fit, the bag is opened beside first and the main panel is shown last.
  if (Panel::twoPanelsFit()) Panel::openBagBeside();
  Panel& panel = Panel::main();
  panel.showPet();
  panel.show();
}

void CanvasGameUi::openSecondDisciplePage() {
  if (Panel::twoPanelsFit()) Panel::openBagBeside();
  Panel& panel = Panel::main();
  panel.showPet2();
  panel.show();
}

// The captions end up in two places: the full set in shopTabCaptions and the set to be shown, cut
// for a consignment shop, in captionsByType. Both are stored before showShop prepares the page.
void CanvasGameUi::openShop(int kind, std::vector<std::vector<std::string>> captions) {
  const bool wide = Panel::twoPanelsFit();
  Panel& panel = Panel::main();
  const TextTable& texts = TextTable::instance();
  // This test must come before the bag tab is added, since on a narrow screen the captions are
  // never empty after that. Without captions the former greeting stays.
  if (!captions.empty())
    Panel::state().shopGreeting = kind == 1 ? texts.whatToLearn : texts.whatToBuy;
  // A narrow screen shows the bag as the shop's last tab.
  if (!wide) captions.push_back(texts.bagTab);
  panel.shopTabCaptions = captions;
  if (wide) {
    if (kind == kConsignmentShop) {
      Panel::openSideShop();
    } else {
      Panel::openBagBeside();
    }
  }
  // The smaller of the two sizes is taken so that resize can only shorten and never adds blank
  // tabs. Five captions become four on a wide screen; three stay three.
  if (kind == kConsignmentShop)
    captions.resize(
        std::min(captions.size(), wide ? kConsignmentTabsWide : kConsignmentTabsNarrow));
  panel.captionsByType[Panel::TYPE_SHOP] = std::move(captions);
  panel.showShop(kind);
  panel.show();
}

void CanvasGameUi::askTrade(int32_t characterId) { GameScreen::askTrade(characterId); }

void CanvasGameUi::openTrade(const std::shared_ptr<Char>& partner) {
  Panel& panel = Panel::main();
  panel.showTrade(partner);
  panel.show();
}

// The number is the item's own bag index, not its position in the offer: with items of index 4 and
// 9 offered, 9 removes the one at position 1. Empty places are skipped and an unknown index
// changes nothing. The loop ends right after the removal, so it does not go on over a changed
// list.
void CanvasGameUi::withdrawTradeItem(int bagIndex) {
  Panel& panel = Panel::main();
  for (int i = 0; i < panel.tradeOffer.count(); ++i) {
    const std::shared_ptr<Item> item = panel.tradeOffer.get(i);
    if (item && item->index == bagIndex) {
      panel.tradeOffer.removeAt(i);
      break;
    }
  }
}

// The mark is set on both panels where there are two, so each of them sees the partner's lock.
void CanvasGameUi::lockPartnerOffer() {
  Panel::main().peerLocked = true;
  if (Panel* second = Panel::second()) second->peerLocked = true;
}

// With a second panel the partner's offer is laid out there. With only one, the money is stored in
// any case, but the rows are laid out only while tab 2 is open; on another tab that would replace
// the rows the player is looking at.
void CanvasGameUi::showPartnerOffer(int32_t money) {
  Panel& panel = Panel::main();
  Panel* second = Panel::second();
  if (second) {
    TradePage::layoutOffer(*second, false);
    second->peerMoney = money;
  } else {
    panel.peerMoney = money;
    if (panel.currentTab == 2) TradePage::layoutOffer(panel, false);
  }
}

void CanvasGameUi::closeTrade() {
  Panel& panel = Panel::main();
  if (panel.isShowing()) panel.hide();
}

void CanvasGameUi::openCombinePage(std::vector<std::string> hints) {
  Panel& panel = Panel::main();
  panel.showCombine();
  // The hints and the result are set after showCombine, so nothing that call sets up can replace
  // them, and before show. A result of -1 stands for no result yet.
  panel.combineHints = std::move(hints);
  panel.combineResult = -1;
  panel.show();
}

void CanvasGameUi::chooseCombineItems(const std::vector<int>& bagIndexes) {
  Panel& panel = Panel::main();
  // The new choice replaces the old one, so the list is emptied first. Afterwards each chosen item
  // is both marked and listed, and the two have to stay in step.
  panel.clearCombineList();
  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  for (const int bagIndex : bagIndexes) {
    // Every bag item of that index is chosen: a shared index chooses them all.
    for (const std::shared_ptr<Item>& item : bag) {
      if (!item || item->index != bagIndex) continue;
      item->inCombine = true;
      panel.combineList.add(item);
    }
  }
  // A hidden panel keeps the new list without a layout.
  if (panel.isShowing()) CombinePage::layoutRows(panel);
}

void CanvasGameUi::startCombineEffect(int8_t result, int kind, CombineIcons icons) {
  Panel& panel = Panel::main();
  // An icon that is not given leaves the former value in place. The result is stored before the
  // effect starts, so the effect can rely on it from its first frame.
  if (icons.result) panel.combine.resultIcon = *icons.result;
  panel.combineResult = result;
  // The animation reads the chosen items' icons; a main icon given stands over them.
  panel.startCombineEffect(kind);
  if (icons.main) panel.combine.mainIcon = *icons.main;
}

// Turns a map point into a screen point by taking off the camera's position: x 500 with the camera
// at 380 gives 120. It is worked out once, so a later move of the camera does not shift the
// centre. Without a template the former character id stays.
void CanvasGameUi::anchorCombineEffect(int x, int y, std::optional<int16_t> npcTemplate) {
  Panel& panel = Panel::main();
  const Camera& camera = Camera::instance();
  panel.combineCentreX = x - camera.cameraX;
  panel.combineCentreY = y - camera.cameraY;
  if (npcTemplate) panel.combineNpcId = *npcTemplate;
}

void CanvasGameUi::openStatChoice(std::vector<std::vector<std::string>> tabNames,
                                  std::vector<std::vector<int16_t>> icons) {
  Panel& panel = Panel::main();
  // Icons and tab names are stored before openStatChoice, so the page opens with the new ones and
  // not with those of an earlier choice.
  panel.iconListIcons = std::move(icons);
  panel.captionsByType[Panel::TYPE_INFO_TEXT] = std::move(tabNames);
  panel.openStatChoice();
  panel.show();
}

// ---- The characters', items', captcha's and map event's messages.

void CanvasGameUi::dropCentreKey() {
  // Uses only a game screen that exists, as a key need not be dropped from one not yet made.
  if (GameScreen* screen = GameScreen::instanceOrNull()) screen->centre = nullptr;
}

// Switching on puts the screen's own focus command on the right key; switching off empties that
// key, whatever command it held.
void CanvasGameUi::setFocusKey(bool on) {
  if (GameScreen* screen = GameScreen::instanceOrNull())
    screen->right = on ? screen->focusCommand : nullptr;
}

// Each report sets the frame count back to 0, but only a progress of exactly 100 starts the
// celebration: 99 resets the count and nothing more. A lower value does not end a celebration
// already running.
void CanvasGameUi::eventProgressed(int progress) {
  GameScreen::State& s = GameScreen::state();
  s.celebrationFrames = 0;
  if (progress == 100) s.celebrationActive = true;
}

void CanvasGameUi::openBox(bool clan) {
  Panel& panel = Panel::main();
  // The kind of box is set before showBox, so the page is prepared for the right one.
  panel.clanBox = clan;
  panel.showBox();
  panel.show();
}

void CanvasGameUi::showConsignmentPage(bool withItem) {
  // Without an item the greeting is left as it was.
  if (withItem) Panel::state().shopGreeting = TextTable::instance().whatToBuy;
  if (Panel::twoPanelsFit()) {
    // A shop page without its side panel still fills the main one.
    Panel* side = Panel::second();
    if (side && side->type == Panel::TYPE_SIDE_SHOP) SideShopPage::layoutRows(*side);
  }
  Panel& panel = Panel::main();
  ShopPage::layoutRows(panel);
  // Offset and target are both set to 0; with the offset alone, the view could still scroll to the
  // old target.
  panel.scrollOffset = 0;
  panel.scrollTarget = 0;
}

// Replaces the panel's item list with the new items, moving each one in, and shows the page only
// after the list is filled.
void CanvasGameUi::showItemList(std::vector<std::shared_ptr<Item>> items) {
  Panel& panel = Panel::main();
  panel.itemList.clear();
  for (std::shared_ptr<Item>& item : items) panel.itemList.add(std::move(item));
  panel.showItemList();
  panel.show();
  // The list is the answer the flag row waits for.
  endWaiting();
}

}  // namespace game
