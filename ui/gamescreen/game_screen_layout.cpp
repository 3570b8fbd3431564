// The game screen's geometry: the view and the camera that follows its target inside the map,
// the tiles and map objects in view, the on-screen controls and the centred dialog box.
#include <algorithm>

#include "core/device_info.h"
#include "core/record_store.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/joystick.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace game {

namespace {

struct CanvasSize {
  int width = 0;
  int height = 0;
  bool touch = true;
};

CanvasSize canvasSize() {
  const Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas) return {};
  return {canvas->viewport().screenWidth, canvas->viewport().screenHeight,
          canvas->viewport().isTouch};
}

// The object window around the player; keepSize slides it back inside the map at the far
// edges instead of cutting it.
void placeObjectWindow(const Camera& cam, bool keepSize) {
  TileMap::State& map = TileMap::state();
  const int tile = TileMap::kTileSize;
  map.objectWindowWidth = std::min((cam.lastTileX - cam.firstTileX) * 4, map.widthInTiles);
  map.objectWindowHeight = std::min((cam.lastTileY - cam.firstTileY) * 4, map.heightInTiles);
  const Char& p = Char::player();
  map.objectWindowLeft = std::max(0, (p.x - 2 * cam.viewWidth) / tile);
  map.objectWindowRight = map.objectWindowLeft + map.objectWindowWidth;
  if (map.objectWindowRight > map.widthInTiles) {
    map.objectWindowRight = map.widthInTiles;
    if (keepSize) map.objectWindowLeft = map.widthInTiles - map.objectWindowWidth;
  }
  map.objectWindowTop = std::max(0, (p.y - 2 * cam.viewHeight) / tile);
  map.objectWindowBottom = map.objectWindowTop + map.objectWindowHeight;
  if (map.objectWindowBottom > map.heightInTiles) {
    map.objectWindowBottom = map.heightInTiles;
    if (keepSize) map.objectWindowTop = map.heightInTiles - map.objectWindowHeight;
  }
}

// One axis of the smoothing: a quarter of the rest per frame, sixteenths carried.
void smoothAxis(int target, int& camera, int& fraction) {
  const int sum = fraction + (target - camera) * 4;
  camera += sum >> 4;
  fraction = sum & 15;
}

// The analog stick, made for the canvas when the pictures were not loaded.
const Joystick& stick(GameScreen::State& s, const CanvasSize& c) {
  if (!s.analogStick) s.analogStick.emplace(c.width, c.height);
  return *s.analogStick;
}

// Slot j of n: one row, or two of n / 2 when there are six or more.
void placeSlots(GameScreen::State& s) {
  const int n = GameScreen::kSkillSlotCount;
  for (int j = 0; j < n; ++j) {
    const bool secondRow = n >= 6 && j >= n / 2;
    s.skillSlotX[static_cast<std::size_t>(j)] = s.skillSlotSize * (secondRow ? j - n / 2 : j);
    s.skillSlotY[static_cast<std::size_t>(j)] = secondRow ? s.skillBarY - 32 : s.skillBarY;
  }
}

}  // namespace

void GameScreen::layoutScreen(bool /*resetting*/, int x, int y) {
  State& s = state();
  Camera& cam = Camera::instance();
  const CanvasSize c = canvasSize();
  cam.viewWidth = c.width;
  cam.viewHeight = c.height;
  cam.viewCenterX = c.width / 2;
  cam.viewCenterY = c.height / 2;
  cam.playerAnchorY = c.height * 2 / 3;
  cam.lookAhead = c.width / 6;
  cam.altAnchorX = c.height - 120;
  cam.bottomMargin = 39;
  cam.updateLimits();

  const Char& p = Char::player();
  int pointY = 0;
  if (x == -1 && y == -1) {
    cam.cameraTargetX = p.x + cam.lookAhead * p.direction - cam.viewCenterX;
    pointY = p.y;
  } else {
    cam.cameraTargetX = x + cam.lookAhead * p.direction - cam.altAnchorX;
    pointY = y;
  }
  cam.cameraTargetY = pointY - cam.playerAnchorY;
  cam.cameraX = cam.cameraTargetX;
  cam.cameraY = cam.cameraTargetY;
  cam.backgroundCameraY = cam.cameraY;
  cam.clampToMap(cam.cameraX, cam.cameraY);
  cam.clampToMap(cam.cameraTargetX, cam.cameraTargetY);
  cam.updateTilesInView();
  placeObjectWindow(cam, false);

  if (Canvas::instanceOrNull()) {
    ChatBox& chat = ChatBox::instance();
    chat.textField.y = c.height - chat.textField.height - 35;
    chat.layout();
  }
  if (c.touch) {
    const bool narrow = c.width <= 240;
    s.chatButtonX = c.width - (narrow ? 35 : 40);
    s.chatButtonY = narrow ? 5 : 2;
    const bool wide = c.width > 449;
    s.fireButtonX = c.width - (wide ? 65 : 55);
    s.fireButtonY = c.height - (wide ? 58 : 53);
    s.focusButtonX = c.width - (wide ? 47 : 37);
    s.focusButtonY = c.height - (wide ? 101 : 89);
  }
  layoutSkillBar();
  s.letterKeyWidth = c.width < 201 ? 30 : 40;
  const int chatView = RecordStore::loadByte("viewchat");
  Panel::state().viewWorldChat = chatView == -1 || chatView == 1;
}

void GameScreen::relayout() {
  // Off the map the screens before play own the camera; entering a map lays the view out.
  if (Canvas::instance().currentScreen != this) return;
  State& s = state();
  // The stick takes its area from the canvas's size when it is made.
  if (s.analogStick) s.analogStick.reset();
  layoutScreen(false, -1, -1);
  layoutAnalogButtons();
  // Without touch the menu and focus keys stand on the bottom and right edges, where they
  // were placed when the screen was made: they follow the edges the resize moved.
  if (Canvas::instance().viewport().isTouch) return;
  const Camera& cam = Camera::instance();
  if (menuCommand) menuCommand->y = cam.viewHeight - 30;
  if (focusCommand) {
    focusCommand->x = cam.viewWidth - 32;
    focusCommand->y = cam.viewHeight - 32;
  }
}

void GameScreen::shownAgain() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->world.gameScreen || canvas->currentScreen != canvas->world.gameScreen)
    return;
  State& s = state();
  // The press that chose the switching entry was never released on this tab.
  s.dragPending = false;
  s.dragging = false;
  Char::player().cameraFollows = true;
  // The camera may stand anywhere the hidden tab left it: the player is put in view at once,
  // as an arrival in a map does, instead of being found by a walk.
  if (!Char::state().mapLoading) canvas->world.gameScreen->relayout();
}

void GameScreen::layoutSkillBar() {
  State& s = state();
  const CanvasSize c = canvasSize();
  const Camera& cam = Camera::instance();
  const int n = kSkillSlotCount;
  s.skillSlotSize = 30;
  if (c.width <= 320) {
    s.skillBarY = cam.viewHeight - 30 - 6;
    s.skillBarX = cam.viewCenterX - 30 * n / 2 - 25;
  } else {
    s.skillSlotSize = 40;
    s.skillBarX = 10;
    s.skillBarY = c.height - 33;
  }
  placeSlots(s);
  s.beanButtonX = s.skillSlotSize * n;
  s.beanButtonY = s.skillBarY;
  if (!c.touch) return;
  s.skillBarX = 17;
  s.skillBarY = c.height - 40;
  if (s.analogEnabled && stick(s, c).sizeSmall) {
    s.beanButtonX = s.skillSlotSize * n;
    s.beanButtonY = s.skillBarY;
  } else {
    s.beanButtonX = c.width - 45;
    s.beanButtonY = c.height - 45;
  }
  layoutAnalogButtons();
  placeSlots(s);
}

void GameScreen::layoutAnalogButtons() {
  State& s = state();
  if (!s.analogEnabled) return;
  const CanvasSize c = canvasSize();
  s.fireButtonX = c.width - 45;
  s.focusButtonX = c.width - 45;
  const Joystick& analog = stick(s, c);
  if (analog.sizeLarge) {
    s.skillSlotSize = 35;
    s.skillBarX = analog.areaRight + 20;
    s.beanButtonX = c.width - 90;
  } else if (analog.sizeMedium) {
    s.beanButtonX = c.width - 90;
  }
  s.fireButtonY = c.height - 45;
  s.focusButtonY = c.height - 90;
}

void GameScreen::stepCamera() {
  if (state().otherScreenActive) return;
  Camera& cam = Camera::instance();
  if (cam.cameraX != cam.cameraTargetX || cam.cameraY != cam.cameraTargetY) {
    smoothAxis(cam.cameraTargetX, cam.cameraX, cam.cameraFracX);
    smoothAxis(cam.cameraTargetY, cam.cameraY, cam.cameraFracY);
    cam.clampToMap(cam.cameraX, cam.cameraY);
  }
  cam.updateTilesInView();
  placeObjectWindow(cam, true);
  // The prompt's lines glide after a key moved them. It is the screen's one scroller: the second
  // that the text page had is read by nothing here.
  state().chatScroller.advance();
}

void GameScreen::layoutDialogBox(int width, int height) {
  State& s = state();
  const CanvasSize c = canvasSize();
  const Camera& cam = Camera::instance();
  if (c.width == 128 || c.height <= 208) {
    width = 126;
    height = 160;
  }
  s.dialogLine = 0;
  s.dialogWidth = width;
  s.dialogHeight = height;
  s.dialogX = cam.viewCenterX - width / 2;
  s.dialogY = cam.viewCenterY - height / 2;
  if (c.touch && !s.listDialogOpen) {
    if (c.height <= 240) s.dialogY -= 10;
    const Canvas* canvas = Canvas::instanceOrNull();
    const bool listKeepsWidth = s.listMode && s.listEntryCount > 0;
    if (c.width > 319 && canvas && canvas->onGameScreen() && !listKeepsWidth) {
      s.dialogWidth = 310;
      s.dialogX = cam.viewWidth / 2 - 155;
    }
  }
  s.dialogY = std::max(s.dialogY, -10);
  if (c.height > 208) s.dialogY = std::max(s.dialogY, 0);
  if (c.height == 208 && s.dialogY <= 9) s.dialogY = 10;
}

}  // namespace game
