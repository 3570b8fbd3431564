/*
 * Creates, shows, resets and drops the tab's game screen, loads its pictures, and offers small
 * helpers for menus, notices and bars. The code works on the tab's State, which outlives the
 * screen object: instance() has the pictures loaded into it and then builds the screen, whose
 * constructor reads them. A map arrival runs from showArrival() through show() to switchTo(),
 * which calls resetForShow() to put dialogs, lists, chat and controls at rest before the base
 * class takes over. The same reset serves a player who goes down.
 */
#include "ui/gamescreen/game_screen.h"

#include <algorithm>

#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/image/image_loader.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screens/create_character_screen.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/items/map_item.h"
#include "world/map/bg_item.h"
#include "world/map/camera.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/small_records.h"
#include "world/world.h"

namespace game {

// Looked up through the current tab on each call, so a reference taken from it belongs to the tab
// that was current then and should not be kept across a change of tab.
GameScreen::State& GameScreen::state() { return Tab::current().get<State>(); }

// --- The screen object -----------------------------------------------------------------------

GameScreen& GameScreen::instance() {
  State& s = state();
  if (!s.sharedInstance) {
    // Its pictures are the game's, loaded before the first screen is made rather than at the
    // tab's start, so that the screens before play load none of them.
    if (!s.imagesLoaded) loadImages();
    // The pointer is set only after the constructor has returned. The constructor must therefore
    // not call instance(), directly or through resetForShow(), or it would start building a second
    // screen.
    s.sharedInstance = std::make_shared<GameScreen>();
    if (Canvas* canvas = Canvas::instanceOrNull())
      canvas->world.gameScreen = s.sharedInstance.get();
  }
  return *s.sharedInstance;
}

// For callers that must not set off the creation and picture loading of instance(). The pointer is
// borrowed and may dangle once dropInstance() has run.
GameScreen* GameScreen::instanceOrNull() { return state().sharedInstance.get(); }

// Only the object goes: the pictures and their imagesLoaded flag stay in the State, so the next
// instance() builds a new screen without loading them again.
void GameScreen::dropInstance() {
  State& s = state();
  if (!s.sharedInstance) return;
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas) {
    if (canvas->world.gameScreen == s.sharedInstance.get()) canvas->world.gameScreen = nullptr;
    // The canvas may still hold it as its current screen until the next switch.
    canvas->retireScreen(std::move(s.sharedInstance));
  }
  // Releases the screen when there is no canvas to retire it to, and leaves the pointer empty in
  // either case, which is what instance() tests.
  s.sharedInstance.reset();
}

GameScreen::GameScreen() {
  State& s = state();
  const Canvas* canvas = Canvas::instanceOrNull();
  // Without a canvas the device counts as a touch one; loadImages() makes the same choice, so the
  // controls and the pictures agree.
  const bool touch = canvas ? canvas->viewport().isTouch : true;
  // The width must be exactly 128, while the height counts up to and including 208: a 240 by 208
  // screen gets cells of 20, a 240 by 209 one keeps the size already in the state.
  if (canvas && (canvas->viewport().screenWidth == 128 || canvas->viewport().screenHeight <= 208))
    s.itemCellSize = 20;
  const Camera& cam = Camera::instance();
  menuCommand = std::make_shared<UiCommand>("menu", &s.actions, kMenu);
  menuCommand->image = s.images.menu;
  // The 20 extra pixels widen the command beyond its picture; without the picture the command
  // keeps its default width.
  if (s.images.menu) menuCommand->width = s.images.menu->logicalWidth() + 20;
  menuCommand->playClickSound = false;
  menuCommand->x = 0;
  menuCommand->y = touch ? 50 : cam.viewHeight - 30;
  if (!touch) {
    focusCommand = std::make_shared<UiCommand>("", &s.actions, kFocus);
    focusCommand->image = s.images.focus;
    focusCommand->x = cam.viewWidth - 32;
    focusCommand->y = cam.viewHeight - 32;
  }
  emptyCommand = std::make_shared<UiCommand>("", &s.actions, kEmptyAction);
  // On touch devices focusCommand was never made, so this leaves the right soft key empty.
  right = focusCommand;
  s.tutorialStage = 1;
  if (touch) s.controlsEnabled = true;
}

GameScreen::~GameScreen() = default;

void GameScreen::show() { instance().switchTo(); }

// The kind becomes the point given to layoutScreen(): 0 gives (-1, -1), which means the player, 1
// gives (p.x, 0), and any other value gives (-1, 0).
void GameScreen::layoutForArrival(int8_t kind) {
  State& s = state();
  // Both bubbles may show again on the new map. Their paint switch is left as it is: the show
  // that ends the arrival sets it, and switched off here it would stay off after an arrival
  // that stops short.
  s.noticeBubble.finished = false;
  s.secondNoticeBubble.finished = false;
  const Char& p = Char::player();
  // A ship arrival keeps the camera on the landing point; the plain one on the player.
  layoutScreen(false, kind == 1 ? p.x : -1, kind == 0 ? -1 : 0);
}

// The map's background id must already be in TileMap's state. resetForShow() runs here and once
// more inside switchTo(), so it has to stay harmless when repeated.
void GameScreen::showArrival() {
  resetForShow();
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->backgroundType = TileMap::state().bgId;
  Background::loadBackground(TileMap::state().bgId);
  // The displayed KI starts at the real value, so the bar does not carry over a difference from
  // before the arrival.
  Char::player().shownKi = Char::player().currentKi;
  show();
}

void GameScreen::switchTo() {
  State& s = state();
  Canvas* canvas = Canvas::instanceOrNull();
  // The server's ticker starts afresh; the canvas's own notice line keeps its queue, which the
  // dispatcher fills for it alone.
  s.serverTicker.clear();
  if (WeatherLayer::isRaining()) GameSound::instance().playWeatherMusic();
  if (canvas) {
    canvas->login.waitingForServer = false;
    canvas->waiting = false;
  }
  // Must be tested before the flag is cleared further down: a return from another full screen that
  // borrowed the world makes no map report.
  if (!s.otherScreenActive) World::instance().reportMapLoaded();
  if (TileMap::isSpecialExitMap(TileMap::state().mapId)) leaveSpecialView();
  s.noticeBubble.enabled = true;
  s.secondNoticeBubble.enabled = true;
  resetForShow();
  // In the game again: the next fall-back to the login screens logs in again by itself.
  AutomationHooks::get().enteredGame();
  GameData::state().worldDataLoaded = true;
  s.otherScreenActive = false;
  // The qualified call reaches the base class's version; an unqualified one would call this
  // override again without end. Without a canvas the state above is still reset, but no screen is
  // made current.
  if (canvas) Screen::switchTo();
}

void GameScreen::resetForShow() {
  State& s = state();
  // Uses instance(), not instanceOrNull(), so a reset that comes before the first show creates the
  // screen and loads its pictures.
  GameScreen& screen = instance();
  if (Canvas* canvas = Canvas::instanceOrNull()) {
    if (canvas->menu) canvas->menu->hide();
    ChatBox& chat = ChatBox::instance();
    chat.hide();
    chat.centreCommand.reset();
  }
  // The prompt form's hold on the keys ends here: it has no close of its own that lifts it.
  s.promptBlocksInput = false;
  s.promptLine = -1;
  screen.listChoiceIndex = -1;
  s.dialogLine = 0;
  s.selectedZone = 0;
  // Position, target and fraction go back together, so that the next list does not start with a
  // leftover distance to scroll.
  s.listScrollY = 0;
  s.listScrollTarget = 0;
  s.listScrollFraction = 0;
  World& world = World::instance();
  world.mapLoadStage = 0;
  world.serverLoadStage = 0;
  Char& p = Char::player();
  // Either sign is enough: hit points below 1, or a dead or dying status while hit points are
  // still positive.
  if (p.hp < 1 || p.status == Char::kDead || p.status == Char::kDying) {
    // Only a player awaiting revival gets the command on the centre key; one who is down for
    // another reason just loses the controls.
    if (p.awaitingRevival) {
      screen.exhaustedCommand =
          std::make_shared<UiCommand>(TextTable::instance().deathMenu[0], &s.actions, kExhausted);
      screen.centre = screen.exhaustedCommand;
      // Brings both cases to one value: a negative count, and a positive one left beside a dead
      // status, become 0.
      p.hp = 0;
    }
    s.controlsEnabled = false;
  } else {
    s.controlsEnabled = true;
  }
  s.chatScroller.reset();
}

void GameScreen::prepareMap() {
  loadSparkleImages();
  // The trigonometry tables are built at compile time: nothing to rebuild.
  State& s = state();
  s.portraitTextWidth = 84;
  s.hpBarLength = 66;
  s.specialBarLength = 61;
  s.mpBarLength = 59;
  s.secondBarLength = 52;
  s.secondBarHeight = 10;
  // Needs the camera's view width, so the view must be laid out first. A view 320 wide puts the
  // bar at 259.
  s.secondBarX = Camera::instance().viewWidth - 61;
}

// Acts once per opening: the flag is cleared through the reference, so later calls return before
// they touch the right soft key.
void GameScreen::leaveSpecialView() {
  bool& special = CreateCharScreen::state().openedByServer;
  if (!special) return;
  special = false;
  instance().right = nullptr;
}


// --- Pictures --------------------------------------------------------------------------------

namespace {

ImagePtr load(std::string_view path) { return ImageLoader::loadImageX4(path); }

FrameStrip strip(std::string_view path, int width, int height) {
  return FrameStrip{load(path), width, height};
}

}  // namespace

void GameScreen::loadImages() {
  State& s = state();
  // Set whether or not each picture loads, so instance() does not repeat the pass and a picture
  // that failed stays null. Code that draws one has to allow for that.
  s.imagesLoaded = true;
  State::Images& i = s.images;
  const Canvas* canvas = Canvas::instanceOrNull();
  const bool touch = canvas ? canvas->viewport().isTouch : true;
  i.eventBarCells = strip("/mainImage/i_pve_bar_0.png", 6, 15);
  i.eventBarFrame = strip("/mainImage/i_pve_bar_1.png", 38, 21);
  i.versus = load("/mainImage/i_vs.png");
  i.charLife = load("/mainImage/i_charlife.png");
  i.lifeHp = load("/mainImage/i_hp.png");
  i.lifeFrame = load("/mainImage/i_khung.png");
  i.button = load("/mainImage/myTexture2dbtnl.png");
  i.buttonFocused = load("/mainImage/myTexture2dbtnlf.png");
  // The soft keys of every screen stand on these buttons.
  FramePainter::chrome().softKeyImage = i.button;
  FramePainter::chrome().softKeyPressedImage = i.buttonFocused;
  i.button2 = load("/mainImage/myTexture2dbtnl2.png");
  i.buttonFocused2 = load("/mainImage/myTexture2dbtnlf2.png");
  i.panel = load("/mainImage/myTexture2dpanel.png");
  i.panel2 = load("/mainImage/panel2.png");
  i.hp = load("/mainImage/myTexture2dHP.png");
  i.special = load("/mainImage/SP.png");
  i.hpLost = load("/mainImage/myTexture2dhpLost.png");
  i.mpLost = load("/mainImage/myTexture2dmpLost.png");
  i.mp = load("/mainImage/myTexture2dMP.png");
  i.skillSlot = load("/mainImage/myTexture2dskill.png");
  i.skillSlot2 = load("/mainImage/myTexture2dskill2.png");
  i.menu = load("/mainImage/myTexture2dmenu.png");
  i.focus = load("/mainImage/myTexture2dfocus.png");
  UiCommand::state().menuButtonImage = i.menu;
  i.teamMarks = {load("/mainImage/tm-do.png"), load("/mainImage/tm-vang.png"),
                 load("/mainImage/tm-xam.png"), load("/mainImage/tm-xanh.png")};
  // On keyboard devices these pointers stay null.
  if (touch) {
    i.arrow = load("/mainImage/myTexture2darrow.png");
    i.arrow2 = load("/mainImage/myTexture2darrow2.png");
    i.chat = load("/mainImage/myTexture2dchat.png");
    i.chat2 = load("/mainImage/myTexture2dchat2.png");
    i.focus2 = load("/mainImage/myTexture2dfocus2.png");
    i.bean[0] = load("/mainImage/myTexture2dPea0.png");
    i.bean[1] = load("/mainImage/myTexture2dPea1.png");
    i.analog1 = load("/mainImage/myTexture2danalog1.png");
    i.analog2 = load("/mainImage/myTexture2danalog2.png");
    i.bean[2] = load("/mainImage/myTexture2dPea2.png");
    i.bean[3] = load("/mainImage/myTexture2dPea3.png");
    i.fireButton0 = load("/mainImage/myTexture2dfirebtn0.png");
    i.fireButton1 = load("/mainImage/myTexture2dfirebtn1.png");
    i.modButton = load("/mainImage/imgModFuc.png");
  }
  // The stored data versions are read when the tab's game data is first reached.
  GameData::state();
  i.nut = load("/mainImage/myTexture2dnut.png");
  i.nutFocused = load("/mainImage/myTexture2dnutF.png");
  CaptchaCompanion::loadSprite();
  // Both are needed: a non-zero stored byte and an iPhone. On other devices the stored byte has no
  // effect.
  s.analogEnabled = RecordStore::loadByte("analog") != 0 && DeviceInfo::state().isIPhone;
  // The stick takes its size from the canvas and stays empty without one, so analogEnabled alone
  // does not prove that there is a stick.
  if (canvas)
    s.analogStick.emplace(canvas->viewport().screenWidth, canvas->viewport().screenHeight);
  i.edgeArrow = load("/mainImage/myTexture2darrow3.png");
  i.dim = load("/bg/trans.png");
  i.stat = load("/mainImage/myTexture2dstat.png");
  // Indices 0 to 2 hold pictures 00 to 02 and indices 3 to 5 hold 20 to 22, so the order of this
  // list matters.
  i.lineColours = {
      load("/mainImage/myTexture2dlineColor00.png"), load("/mainImage/myTexture2dlineColor01.png"),
      load("/mainImage/myTexture2dlineColor02.png"), load("/mainImage/myTexture2dlineColor20.png"),
      load("/mainImage/myTexture2dlineColor21.png"), load("/mainImage/myTexture2dlineColor22.png")};
}

void GameScreen::loadSparkleImages() {
  State& s = state();
  for (std::size_t k = 0; k < s.images.sparkles.size(); ++k) {
    // Tested one by one: loaded pictures are kept, while one that failed is tried again at the
    // next call.
    if (!s.images.sparkles[k]) s.images.sparkles[k] = load("/e/sp" + std::to_string(k) + ".png");
  }
  s.sparkX = {};
  s.sparkY = {};
  // Frame -1 is what marks a slot as free; zeroing the other arrays alone would leave a spark
  // running at the point (0, 0).
  s.sparkFrame = {-1, -1};
  s.sparkPicture = {};
  s.sparkDir = {};
}

void GameScreen::loadWaterTiles() { TileMap::loadWaterImages(); }

// The pieces are placed for the full width and the clip alone cuts the bar to its value, so the
// right end shows only when the bar is nearly full. A visible width of 0 draws nothing.
void GameScreen::paintThreeSliceBar(DrawContext& g, const ImagePtr& left, const ImagePtr& middle,
                                    const ImagePtr& right, float x, float y, int width,
                                    float visibleWidth) {
  const int bx = static_cast<int>(x);
  const int by = static_cast<int>(y);
  g.setClip(bx, by, static_cast<int>(visibleWidth), 13);
  if (width > 44) {
    // Width 66 gives 66 / 15 = 4, so 2 pieces at 15 and 30; the closing middle piece at 36
    // overlaps the second and meets the right end at 51. Width 50 gives 3, so 1 piece at 15, with
    // the closing one at 20. The overlap takes up widths that are no multiple of 15.
    const int pieces = width / 15 < 4 ? 1 : width / 15 - 2;
    for (int k = 1; k <= pieces; ++k) {
      if (middle) g.drawImage(middle, bx + 15 * k, by, 0);
    }
  }
  if (left) g.drawImage(left, bx, by, 0);
  if (middle) g.drawImage(middle, bx + width - 30, by, 0);
  if (right) g.drawImage(right, bx + width - 15, by, 0);
  const Camera& cam = Camera::instance();
  // The clip goes back to the camera's view in world coordinates, not to whatever the caller had
  // set; a caller with a narrower clip must set it again.
  g.setClip(cam.cameraX, cam.cameraY, cam.viewWidth, cam.viewHeight);
}

// The entries share one action and one npc and carry no index, so they differ only by caption and
// position: keep the captions in the order given. The npc is held weakly, so an open menu does not
// keep it alive.
void GameScreen::showNpcMenu(const std::vector<std::string>& captions,
                             const std::shared_ptr<Npc>& npc) {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->menu) return;
  State& s = state();
  std::vector<UiCommandPtr> entries;
  entries.reserve(captions.size());
  for (const std::string& caption : captions)
    entries.push_back(
        std::make_shared<UiCommand>(caption, &s.actions, kNpcMenuChoice, std::weak_ptr<Npc>(npc)));
  canvas->menu->show(std::move(entries), 2);
}

void GameScreen::showWaitNotice() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->noticeBox) canvas->noticeBox->showWaitNotice();
}

// Hides the canvas's notice box without checking which notice it is showing.
void GameScreen::hideWaitNotice() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->noticeBox) canvas->noticeBox->hide();
}

// The end of the dying glide: the chat and menus close and a player waiting for revival gets
// "Kiệt sức" with the controls off.
void GameScreen::onPlayerDown() { resetForShow(); }

void GameScreen::addInfoLine(std::string_view text) {
  state().noticeBubble.showMessage(std::string(text), 0);
}

}  // namespace game
