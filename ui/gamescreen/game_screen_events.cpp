/*
 * Takes the events the world reports and turns them into changes of the game screen's state, its
 * pop-ups, talk boxes, panels and the canvas. The world reaches this object once install has
 * registered it. Most handlers pass straight on to shared state; the bean trees' boxes are what
 * the object keeps for itself, and a tree must have opened its box before calls that show it or
 * set its lines have an effect.
 */
#include "ui/gamescreen/game_screen_events.h"

#include "core/draw_context.h"
#include "core/text_table.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/canvas_puffs.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/panel/panel.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/popup_box.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/map/map_waypoint.h"
#include "world/world.h"

namespace game {
namespace {

constexpr const char* kZoneText = "Khu vực";

}  // namespace

void GameScreenEvents::install() {
  World::instance().setEvents(&Tab::current().get<GameScreenEvents>());
}

// Waypoint labels and bean tree boxes sit in the pop-up list too, so they leave it with the map.
// The entries of beanTreeBoxes_ are not removed here.
void GameScreenEvents::mapLeft() {
  PopupBox::clearPopups();
  GameScreen::clearFlyingTexts();
}

void GameScreenEvents::mapEntered(const std::string& mapName, int zoneId) {
  TopNotice::instance().showNotice(mapName, std::string(kZoneText) + " " + std::to_string(zoneId),
                                   30);
  // The tutorial's hand points at a monster to hunt, then at the task's character.
  TutorialPointer::pointAtMarkedMonster();
  TutorialPointer::pointAtTaskNpc();
}

void GameScreenEvents::flyingText(const std::string& text, int x, int y, int dx, int dySign,
                                  int color) {
  GameScreen::addFlyingText(text, x, y, dx, dySign, color);
}
bool GameScreenEvents::hitSpark(int x, int y, int direction) {
  return GameScreen::addHitSpark(x, y, direction);
}
void GameScreenEvents::shake(int frames) { GameScreen::state().shakeFrames = frames; }
void GameScreenEvents::powerWave(int x, int y) { GameScreen::startPowerWave(x, y); }
void GameScreenEvents::infoLine(std::string_view text) { GameScreen::addInfoLine(text); }
void GameScreenEvents::playerPlacedAt(int screenX, int screenY) {
  // The notice follows the player's place on the screen until it is finished; after that its last
  // position stays.
  MessageBubble& notice = GameScreen::state().noticeBubble;
  if (notice.finished) return;
  notice.x = screenX;
  notice.y = screenY;
}
void GameScreenEvents::showWaitNotice() { GameScreen::showWaitNotice(); }
void GameScreenEvents::hideWaitNotice() { GameScreen::hideWaitNotice(); }
void GameScreenEvents::holdHpMpBars() { GameScreen::holdHpMpBars(); }
void GameScreenEvents::holdKiBar() { GameScreen::holdKiBar(); }
void GameScreenEvents::playerDying() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas) return;
  // Either panel may be missing. Only the info box is dropped, the panels themselves are not
  // closed here.
  for (const auto& panel : {canvas->panel, canvas->secondPanel})
    if (panel) panel->dropInfoBox();
}

void GameScreenEvents::playerDown() { GameScreen::onPlayerDown(); }

void GameScreenEvents::beanTreeBoxOpened(BeanTree& tree) {
  // The box starts without text at 0, 0 and gets its lines and place from beanTreeBoxLines. Its
  // command is given the tree's plain address, so the tree has to be alive when the command runs.
  auto box = std::make_shared<PopupBox>("", 0, 0);
  box->command = std::make_shared<UiCommand>("", &tree, BeanTree::kHarvest);
  PopupBox::registerPopup(box);
  // The map and the pop-up list share one box, so a later change of its lines or visibility shows
  // in the registered pop-up.
  beanTreeBoxes_[&tree] = std::move(box);
}

void GameScreenEvents::beanTreeBoxShown(const BeanTree& tree, bool shown) {
  if (const auto box = beanTreeBox(tree)) box->visible = shown;
}

void GameScreenEvents::beanTreeBoxLines(const BeanTree& tree, std::vector<std::string> lines, int x,
                                        int y) {
  if (const auto box = beanTreeBox(tree)) box->setLines(std::move(lines), x, y);
}

void GameScreenEvents::beanTreeBoxLastLine(const BeanTree& tree, const std::string& line) {
  const auto box = beanTreeBox(tree);
  // Only the last line changes; place and other lines stay. The emptiness test is needed because
  // back() on an empty vector is undefined.
  if (box && !box->lines.empty()) box->lines.back() = line;
}

std::shared_ptr<PopupBox> GameScreenEvents::beanTreeBox(const BeanTree& tree) const {
  const auto it = beanTreeBoxes_.find(&tree);
  return it == beanTreeBoxes_.end() ? nullptr : it->second;
}

void GameScreenEvents::characterSaid(Char& speaker, const std::string& text) {
  // The bubble is made at the character's first words and reused for later ones.
  if (!speaker.chatBubble) speaker.chatBubble = std::make_shared<ChatBubble>();
  speaker.chatBubble->add(text, ChatBubble::kSaid, nullptr, false);
}

void GameScreenEvents::stepSpeech(Char& speaker) {
  if (speaker.chatBubble) speaker.chatBubble->step();
}

void GameScreenEvents::sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker) {
  TalkBox::sayWhenFree(text, speaker);
}

bool GameScreenEvents::pagedTalkOpen() const { return TalkBox::state().pagedBox != nullptr; }

void GameScreenEvents::playerRevived() {
  GameScreen::instance().centre = nullptr;
  GameScreen::state().controlsEnabled = true;
}
void GameScreenEvents::talkMenuAt(Char& player, std::optional<std::pair<int, int>> at) {
  // No position takes the command away. With one, the command is made once and afterwards only
  // moved, so repeated calls are cheap.
  if (!at) {
    player.menuCommand = nullptr;
    return;
  }
  if (!player.menuCommand) {
    // The game screen's own actions open the character's menu; no listener would drop the tap.
    player.menuCommand = std::make_shared<UiCommand>("Menu", &GameScreen::state().actions,
                                                     GameScreen::kViewCharacter);
    player.menuCommand->playClickSound = false;
  }
  player.menuCommand->x = at->first;
  player.menuCommand->y = at->second;
}
bool GameScreenEvents::popupPending() const { return GameScreen::state().popupPending; }
bool GameScreenEvents::waypointLabelShown(std::size_t index, std::size_t waypoints) const {
  const auto& labels = PopupBox::state().popups;
  // Labels are matched to waypoints by index, which relies on the waypoints' labels standing first
  // in the pop-up list. With 3 waypoints and 2 pop-ups the answer is true without a lookup; with 3
  // or more, any index below 3 is in range.
  return labels.size() < waypoints || labels[index]->visible;
}
void GameScreenEvents::runCommand(const std::shared_ptr<UiCommand>& command) {
  command->performAction();
}
void GameScreenEvents::taskStepEntered(int step, int subStep) {
  GameScreen::State& screen = GameScreen::state();
  screen.controlsEnabled = true;
  GameScreen& gameScreen = GameScreen::instance();
  gameScreen.left = nullptr;
  if (step == 0) {
    // The first step also clears two task flags of the item panels elsewhere; no page here
    // reads such a flag, so there is none to keep or clear.
    gameScreen.right = nullptr;
    gameScreen.left = nullptr;
    screen.controlsEnabled = false;
    // Controls stay off for the whole of step 0. Sub-step 2 gives stage -1 with the flag off,
    // sub-step 4 gives stage 1 with it on, and sub-step 5 leaves both as they were but brings back
    // the menu command.
    if (subStep <= 3) {
      screen.loginTaskFlag = false;
      screen.tutorialStage = -1;
    } else if (subStep == 4) {
      screen.tutorialStage = 1;
      screen.loginTaskFlag = true;
    } else {
      gameScreen.right = gameScreen.menuCommand;
    }
  }
  if (step == 1) screen.controlsEnabled = true;
  if (step > 0) {
    gameScreen.right = gameScreen.menuCommand;
    gameScreen.left = gameScreen.focusCommand;
  }
  // A negative step counts as no task begun and also turns the map off below. Step 5 sets the
  // first flag alone, step 12 sets both.
  screen.panelTaskBegun = step >= 0;
  screen.panelFullMenu = step >= 12;
  // The main panel's tabs: the clan tab comes with task 12.
  const TextTable& texts = TextTable::instance();
  Panel& panel = Panel::main();
  panel.mainTabCaptions = step < 12 ? texts.mainPanelTabs : texts.mainPanelTabsWithClan;
  // The captions are held twice, in the panel's own field and in the table by type; both must
  // change together or the main panel's tabs disagree.
  panel.captionsByType[Panel::TYPE_MAIN] = panel.mainTabCaptions;
  Panel::state().mapEnabled = step >= 0;
}

void GameScreenEvents::waypointLabelOpened(const std::shared_ptr<MapWaypoint>& waypoint,
                                           const std::string& name, int x, int y, int action) {
  auto box = std::make_shared<PopupBox>(name, x, y);
  // The waypoint goes in twice, as the listener that runs the action and as the action's
  // parameter.
  box->command = std::make_shared<UiCommand>("", waypoint.get(), action, ActionParam(waypoint));
  box->visible = false;
  box->delayedShow = true;
  PopupBox::registerPopup(box);
  // The waypoint's label is a weak reference, so the box lasts only while something else, such as
  // the pop-up list, holds it.
  waypoint->label = box;
}

void GameScreenEvents::waypointOnArrival(const std::shared_ptr<MapWaypoint>& waypoint, int action) {
  // There is one arrival slot: this replaces a command set earlier, including the one that
  // walkThenFire leaves there, and is itself replaced by the next.
  Char::player().arrivalCommand =
      std::make_shared<UiCommand>("", waypoint.get(), action, ActionParam(waypoint));
}

// ---- The map's arrival.
void GameScreenEvents::dragonMapEntered() {
  const GameScreen::State& s = GameScreen::state();
  // The summons is remembered in the screen's state, so the dragon is put back at its stored place
  // when the map is entered; the sky darkens only at a zoom above 1.
  if (!s.dragonSummoned) return;
  GameScreen::summonDragonAt(s.dragonX, s.dragonY);
  if (DrawContext::zoom() > 1) GameScreen::darkenSky();
}

void GameScreenEvents::settingsListStale() { SettingsLists::instance().buildSettingsList(); }

void GameScreenEvents::clearKeysHeld() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearKeyDownStates();
}
void GameScreenEvents::clearKeysPressed() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearKeyPressedStates();
}
void GameScreenEvents::clearKeysReleased() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearKeyReleasedStates();
}
void GameScreenEvents::clearPointer() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearPointer();
}
void GameScreenEvents::dropBanner(const std::string& charKey) {
  if (Canvas* c = Canvas::instanceOrNull()) c->dropCharacterBanner(charKey);
}
void GameScreenEvents::startDust(int dir, int x, int y) { CanvasPuffs::addDust(dir, x, y); }
void GameScreenEvents::closePanel() {
  if (Canvas* c = Canvas::instanceOrNull(); c && c->panel) c->panel->close();
}
void GameScreenEvents::closePanels() {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  if (c->panel) c->panel->close();
  if (c->secondPanel) c->secondPanel->close();
}
void GameScreenEvents::returnToServerList() {
  if (Canvas* c = Canvas::instanceOrNull()) c->requestReturnToServerList();
}

}  // namespace game
