// The game screen's touch side: the on-screen controls (buttons, skill bar, letter keys),
// dragging the camera, taps on the world and the walk to a tapped point.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/game_sound.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {

namespace {

// Turns pointer presses and releases into button presses, camera drags and walks. The stages talk
// through flags in the shared input state: a control clears the flags that start a drag, and a
// long drag clears the release that would count as a tap. The controls therefore have to run
// before the drag, and the drag before the world tap. A world tap takes two passes, the first
// looking for an object and the next handling the ground, with a short window for a second tap.
// Walks end up in walkTo, which leaves a mark request for updateTapMarker.
constexpr int kDragThreshold = 15;
constexpr int64_t kDoubleTapMs = 299;
constexpr int kTapMarkEffect = 134;
// The letter keys' captions: plain and under the finger.
constexpr int kKeyFont = 0;
constexpr int kLitKeyFont = 1;

bool desktop() { return DeviceInfo::state().isPC; }
InputState& in() { return Canvas::instance().input(); }
// Both latched flags are needed, so a finger still resting on a button can light it without
// setting it off.
bool tapped() { return in().pointerPressed && in().pointerReleased; }
bool heldIn(int x, int y, int w, int h) { return Canvas::instance().isPointerIn(x, y, w, h); }
int nowMapId() { return TileMap::state().mapId; }
int64_t now() { return PlatformServices::nowMillis(); }

// A head-up control takes the pointer: it neither drags the camera nor reaches the world.
void holdPointer(int button) {
  // updateWorldDrag starts on pointerActive and continues on dragPending, so both have to be
  // cleared to keep the camera still.
  Screen::state().pressedWorldButton = button;
  in().pointerActive = false;
  GameScreen::state().dragPending = false;
}

void clearTap() {
  InputState& input = in();
  // Unlike consumePointer, this leaves a release already stored for the world tap and a pending
  // drag untouched.
  input.pointerActive = false;
  input.pointerPressed = false;
  input.pointerReleased = false;
}

// In fight modes 3 and 4 with a character focused, a tap on another fighter walks instead.
bool pkWalkException(const Char& p, const std::shared_ptr<Targetable>& o) {
  if (!p.isFightMode()) return false;
  const std::shared_ptr<Char> focused = p.targetChar.lock();
  if (!focused) return false;
  const auto other = std::dynamic_pointer_cast<Char>(o);
  if (!other || std::dynamic_pointer_cast<Npc>(o) || other == focused) return false;
  if (const auto pet = focused->ownMonster.lock(); pet && pet == o) return false;
  // The exception holds for a character that is neither of pkType 5 nor in a fight mode itself; a
  // tap on anyone else goes the normal way.
  return other->pkType != 5 && !other->isFightMode();
}

bool isFocusedNpc(const Char& p, const std::shared_ptr<Targetable>& o) {
  const std::shared_ptr<Npc> npc = p.targetNpc.lock();
  return npc && npc == o;
}

bool playerBusy(const Char& p) {
  return p.skillAnimationRunning() || p.castActive || p.chargingInPlace;
}

// The world point under the pointer, against the camera of the release.
int worldX() { return GameScreen::state().releaseCameraX + in().pointerX; }
// updateWorldTap stores the camera at the release, and the ground is handled in a later pass.
// Using the stored camera keeps the point in place if the view has moved in between.
int worldY() { return GameScreen::state().releaseCameraY + in().pointerY; }

// A release on the world: the focused monster or item is attacked at once, anything else is
// focused; true when it acted.
bool tapObject() {
  Char& p = Char::player();
  const Camera& cam = Camera::instance();
  // The live camera is right here, because updateWorldTap calls this before it stores the release
  // camera.
  const int x = cam.cameraX + in().pointerX;
  const int y = cam.cameraY + in().pointerY;
  const std::shared_ptr<Targetable> o = GameScreen::objectAt(x, y);
  if (!o) return false;
  if (pkWalkException(p, o)) {
    GameScreen::walkTo(x, y);
    return false;
  }
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  const std::shared_ptr<MapItem> item = p.targetItem.lock();
  if ((monster && monster == o) || (item && item == o)) {
    GameScreen::focusAndAct(o);
    return true;
  }
  // On these maps a tap on the already focused NPC means walking to the point, not focusing it
  // again.
  if (TileMap::isFocusedNpcWalkMap(nowMapId()) && isFocusedNpc(p, o)) {
    GameScreen::walkTo(x, y);
  } else if (!playerBusy(p)) {
    // The player's own choice: the automatic search keeps it while it stays in view.
    p.setFocus(o);
    o->onTargeted();
  }
  // False also covers a tap that only focused or walked. updateWorldTap then still runs tapGround
  // on its next pass and opens the double tap window; true suppresses both.
  return false;
}

void tapGround() {
  if (GameScreen::state().promptBlocksInput) return;
  const int x = worldX();
  const int y = worldY();
  // The tests run in order and stop at the first hit, so a popup or bubble that takes the tap
  // prevents the walk.
  if (!GameScreen::tapWorldPopup(x, y) && !GameScreen::tapNoticeBubble(x, y))
    GameScreen::walkTo(x, y);
}

// The second tap: acts on the object under the finger, or walks (touch screens only).
void actOnPoint() {
  if (GameScreen::state().promptBlocksInput) return;
  Char& p = Char::player();
  const int x = worldX();
  const int y = worldY();
  const std::shared_ptr<Targetable> o = GameScreen::objectAt(x, y);
  if (o) {
    const auto monster = std::dynamic_pointer_cast<Monster>(o);
    // A monster the player may not attack skips this block and ends in the walk at the bottom.
    if (!monster || Char::canAttackMonster(monster.get())) {
      if (GameScreen::isBlockedAbove(o.get())) return;
      // While the letter challenge runs, the focused NPC is the one object that a second tap may
      // still reach.
      if (CaptchaCompanion::state().letterChallenge && !isFocusedNpc(p, o)) return;
      if (pkWalkException(p, o)) {
        GameScreen::walkTo(x, y);
        return;
      }
      // The focused NPC on a walk map falls through to walkTo, matching what tapObject does on the
      // first tap.
      if (!(TileMap::isFocusedNpcWalkMap(nowMapId()) && isFocusedNpc(p, o))) {
        GameScreen::focusAndAct(o);
        return;
      }
    }
  } else if (GameScreen::tapWorldPopup(x, y) || GameScreen::tapNoticeBubble(x, y) || desktop()) {
    // On a desktop a second click on empty ground stops here, so it does not start another walk.
    return;
  }
  GameScreen::walkTo(x, y);
}

// The touch box around an object's feet, 30 pixels wider on every side.
bool inTouchBox(const Targetable& o, int x, int y) {
  const int ox = o.getX();
  const int oy = o.getY();
  const int w = o.getWidth();
  const int h = o.getHeight();
  // The object's y is its bottom edge. An object at 100, 200 that is 40 wide and 50 high is hit
  // from x 50 to 150 and from y 120 to 230.
  const int left = ox - w / 2 - 30;
  return GameScreen::pointInRect(x, y, left, oy - h - 30, w + 60, h + 60);
}

bool skipsMonster(const Monster& m, const Char& p) {
  // Compares addresses, so only the player's own pet is passed over; other pets can still be
  // tapped.
  return m.isPet && p.ownMonster.lock().get() == &m;
}

int distanceTo(const Targetable& o, int x, int y) {
  // Adds the two axis distances, with no square root: 3 across and 4 down count as 7. The value
  // serves only to compare candidates.
  return std::abs(x - o.getX()) + std::abs(y - o.getY());
}

// The nearest hit of a list joins the search: the earlier object keeps a tie.
template <typename List>
void searchList(const List& list, int x, int y, std::shared_ptr<Targetable>& best,
                int& bestDistance) {
  for (const auto& o : list) {
    if (!o || o->isDead() || !inTouchBox(*o, x, y)) continue;
    const int d = distanceTo(*o, x, y);
    // bestDistance means nothing until something has been found, which is why best is tested
    // first.
    if (!best || d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
}

// The ground's tile row top at or around a point, searching a budget of pixels.
bool groundAt(int x, int y) { return TileMap::hasFlags(x, y, TileMap::TILE_GROUND); }

}  // namespace

// Ends the pointer's part for the frame. Clearing releaseTime also drops a release waiting for its
// second pass, which would otherwise walk to the spot under a button.
void GameScreen::consumePointer() {
  InputState& input = in();
  input.pointerPressed = false;
  input.pointerReleased = false;
  input.pointerDown = false;
  input.pointerActive = false;
  state().releaseTime = 0;
  state().dragPending = false;
}

bool GameScreen::pointInRect(int px, int py, int x, int y, int w, int h) {
  // All four edges count as inside, so touching rectangles share their border points.
  return px >= x && px <= x + w && py >= y && py <= y + h;
}

bool GameScreen::areTouchControlsOff() {
  const Canvas& c = Canvas::instance();
  // A screen narrower than 240 or without touch has no controls, and any open box, dialog, menu,
  // panel or prompt takes them away for as long as it shows.
  return c.viewport().screenWidth < 240 || !c.viewport().isTouch || Screen::state().chatBoxOpen ||
         (c.noticeBox && c.noticeBox->isShowing()) || c.currentDialog ||
         (c.talkBox && c.talkBox->isShowing()) || (c.menu && c.menu->isShowing()) ||
         (c.panel && c.panel->isShowing()) || isPromptOpen();
}

bool GameScreen::isOnLetterBar() {
  const State& s = state();
  if (!CaptchaCompanion::state().letterChallenge) return false;
  const Canvas& c = Canvas::instance();
  const int k = s.letterKeyWidth;
  // The strip is five keys wide and centred: on a 320 pixel screen with 30 pixel keys it starts at
  // 85 and spans 150. updateWorldTap ignores taps on it.
  return heldIn((c.viewport().screenWidth - 5 * k) / 2, c.viewport().screenHeight - 40, 5 * k, k);
}

void GameScreen::updateTouchControls() {
  if (areTouchControlsOff()) return;
  State& s = state();
  Canvas& c = Canvas::instance();
  Char& p = Char::player();
  // The mark is rebuilt on each pass, so a button goes dark as soon as the pointer leaves it.
  Screen::state().pressedWorldButton = -1;
  // The automation's rows at the right edge stand over the world and the buttons.
  if (AutomationHooks::get().tapOverlayRows()) return;

  // This corner acts on a finished tap only and does not hold the pointer before that, so a press
  // starting here can still become a drag.
  if (heldIn(0, 0, 60, 50) && tapped()) {
    // The local shared pointer keeps the command alive even if its action replaces the player's
    // menu command.
    if (UiCommandPtr menu = p.menuCommand) menu->performAction();
    // Drops the walk under way, so the player does not keep moving while the menu is open.
    p.currentMove.reset();
    consumePointer();
    s.menuPressMark = true;
    s.menuPressFrames = 5;
    return;
  }
  if (desktop()) updateHover();
  if (!TileMap::hidesChatButton() && heldIn(s.chatButtonX, s.chatButtonY, 34, 34)) {
    holdPointer(15);
    if (tapped()) {
      ChatBox::instance().open(&s.textInput, "");
      GameSound::instance().playButtonClick();
      p.currentMove.reset();
      consumePointer();
      return;
    }
  }
  if (UiCommandPtr menu = p.menuCommand; menu && heldIn(menu->x - 17, menu->y - 17, 34, 34)) {
    holdPointer(20);
    if (tapped()) {
      // The tap is consumed before the action runs, so whatever the action opens does not find the
      // same tap still latched.
      consumePointer();
      menu->performAction();
      return;
    }
  }
  updateAnalogButtons();
  const int bean = s.analogEnabled ? 34 : 40;
  // The bar's right key ("menu") is drawn over the bean's square: a press on the key is the
  // key's, and only the bean's uncovered part is the bean's.
  if (p.status != Char::kDead && !CaptchaCompanion::state().letterChallenge &&
      heldIn(s.beanButtonX, s.beanButtonY, bean, bean) && !Screen::isPointerOnBarKey(2)) {
    holdPointer(10);
    if (tapped()) {
      // The bean is not used here: the button latches the star key, so touch and keyboard share
      // one path.
      c.input().keyPressed[KeySlot::kStar] = true;
      clearTap();
    }
  }

  if (CaptchaCompanion::state().letterChallenge) {
    updateLetterKeys();
  } else if (s.controlsEnabled) {
    // Leaves the whole method, so the key handling at the end is skipped as well.
    if (isPlayerDisabled()) return;
    s.highlightedSlot = -1;
    const int size = s.skillSlotSize;
    const int ox = s.skillBarX + s.skillSlotX[0] - size / 2 + 12;
    const int oy = s.skillSlotY[0] - size / 2 + 12;
    const bool twoRows = kSkillSlotCount > 5;
    const bool firstRow = heldIn(ox, oy, 5 * size, size);
    const bool secondRow = twoRows && heldIn(s.skillBarX + s.skillSlotX[5] - size / 2 + 12,
                                             s.skillSlotY[5] - size / 2 + 12, 5 * size, size);
    if (firstRow || secondRow) {
      InputState& input = c.input();
      input.pointerActive = false;
      s.dragPending = false;
      int slot =
          size == 0 ? 0 : (input.pressX + size / 2 - s.skillBarX - s.skillSlotX[0] - 12) / size;
      // The column comes from pressX: with size 28, the bar at 10 and a first slot offset of 0, a
      // press at 70 gives (70 + 14 - 10 - 0 - 12) / 28, which is 2. The second row lies above the
      // first, so a press higher than the first row's y adds 5 and makes it 7.
      if (twoRows && input.pressY < s.skillSlotY[0]) slot += 5;
      s.highlightedSlot = slot;
      if (tapped()) {
        clearTap();
        const SkillSlots& slots = desktop() ? s.keySkillSlots : s.screenSkillSlots;
        // Nothing above bounds the computed slot, so it is clamped before it is used as an index;
        // highlightedSlot keeps the raw number.
        s.selectedSlot = std::clamp(slot, 0, static_cast<int>(slots.size()) - 1);
        // The slots hold weak references: an empty one still becomes the selected slot, but no
        // skill is selected.
        if (std::shared_ptr<Skill> skill = slots[static_cast<std::size_t>(s.selectedSlot)].lock())
          selectSkill(skill, true);
      }
    }
  }

  InputState& input = c.input();
  // A release while one of these keys is down belongs to the key, so it is dropped before
  // updateWorldTap can read it as a tap. The keys are cleared in a second loop, after all of them
  // have been checked.
  if (input.pointerReleased) {
    const DirectionKeys& k = directionKeys(desktop());
    const KeySlot guarded[] = {KeySlot::kDigit1, k.up, KeySlot::kDigit3, k.left, k.right};
    for (KeySlot key : guarded)
      if (input.keyDown[key]) input.pointerReleased = false;
    for (KeySlot key : guarded) input.keyDown[key] = false;
  }
}

void GameScreen::updateAnalogButtons() {
  State& s = state();
  const Char& p = Char::player();
  if (!s.analogEnabled || p.status == Char::kDead) return;
  InputState& input = in();
  if (heldIn(s.fireButtonX, s.fireButtonY, 40, 40)) {
    // Only the mark is set, without holdPointer: updateWorldDrag does nothing while the analog
    // controls are on, so there is no drag to stop.
    Screen::state().pressedWorldButton = 5;
    if (tapped()) {
      // Latches the fire key of the current key layout, so the button acts through the same path
      // as the keyboard.
      input.keyPressed[directionKeys(desktop()).fire] = true;
      clearTap();
    }
  }
  if (s.analogStick) s.analogStick->updateJoystick(true, input, desktop(), p.status);
  if (heldIn(s.focusButtonX, s.focusButtonY, 34, 34)) {
    holdPointer(13);
    if (tapped()) {
      Char::player().focusNext();
      clearTap();
    }
  }
}

bool GameScreen::menuKeyInBar() {
  const GameScreen* screen = instanceOrNull();
  // Compares the command objects, not their captions: the right key has to be the menu command
  // itself.
  return screen && screen->menuCommand && screen->right == screen->menuCommand &&
         Screen::isKeyInBar(2);
}

void GameScreen::updateHover() {
  const State& s = state();
  int& hovered = Screen::state().hoveredWorldButton;
  const Canvas& c = Canvas::instance();
  const bool alive = Char::player().status != Char::kDead;
  const UiCommandPtr& menu = instance().menuCommand;
  // The first area under the mouse ends the search, even if its inner condition fails. Over a
  // hidden chat button, or over the bean with a dead player, the previous mark therefore stays.
  if (c.isHoverIn(s.chatButtonX, s.chatButtonY, 34, 34)) {
    if (!TileMap::hidesChatButton()) hovered = 15;
  } else if (menuKeyInBar() && Screen::isHoverOnBarKey(2)) {
    // Drawn in the bar, over the bean: the mouse there is on the menu key.
    hovered = 1;
  } else if (c.isHoverIn(s.beanButtonX, s.beanButtonY, 40, 40)) {
    if (alive) hovered = 10;
  } else if (c.isHoverIn(s.fireButtonX, s.fireButtonY, 40, 40)) {
    if (alive) hovered = 5;
  } else if (menu && !menuKeyInBar() &&
             c.isHoverIn(menu->x, menu->y, menu->width / 2, menu->height)) {
    hovered = 1;
  } else {
    hovered = -1;
  }
}

void GameScreen::updateLetterKeys() {
  if (areTouchControlsOff()) return;
  State& s = state();
  const Canvas& c = Canvas::instance();
  const int n = static_cast<int>(s.challengeLetters.size());
  const int k = s.letterKeyWidth;
  // Without a key width there is no bar to hit, and a zero must not get into the column
  // calculation below.
  if (k <= 0) return;
  // The bar is centred for the real number of letters: four 30 pixel keys on a 320 pixel screen
  // start at 100.
  const int x0 = (c.viewport().screenWidth - n * k) / 2;
  const int y0 = c.viewport().screenHeight - 40;
  // All keys go back to -1 on each pass, so at most the one under the finger is lit when
  // paintLetterBar reads the states.
  s.letterKeyStates.assign(static_cast<std::size_t>(n), -1);
  if (!heldIn(x0, y0, n * k, k)) return;
  const int key = std::clamp(c.columnAtPointer(x0, k), 0, n - 1);
  s.letterKeyStates[static_cast<std::size_t>(key)] = 1;
  if (tapped()) {
    clearTap();
    // The cast keeps a byte above 127 from turning into a negative key code.
    typeChallengeLetter(
        static_cast<unsigned char>(s.challengeLetters[static_cast<std::size_t>(key)]));
  }
}

void GameScreen::paintLetterBar(DrawContext& g) {
  State& s = state();
  const Canvas& c = Canvas::instance();
  const Char& p = Char::player();
  CaptchaCompanion::paint(g, p.x, p.y);
  // The companion above is drawn in world coordinates; taking the translation back to zero lets
  // the keys be placed in screen coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  if ((c.menu && c.menu->isShowing()) || (c.panel && c.panel->isShowing()) ||
      (c.talkBox && c.talkBox->isShowing()) || !c.viewport().isTouch)
    return;
  const int n = static_cast<int>(s.challengeLetters.size());
  const int k = s.letterKeyWidth;
  const int w = c.viewport().screenWidth;
  const int h = c.viewport().screenHeight;
  for (int i = 0; i < n; ++i) {
    // The states are filled by updateLetterKeys, which may not have run for these letters yet, so
    // the index is checked against their size.
    const bool lit = i < static_cast<int>(s.letterKeyStates.size()) &&
                     s.letterKeyStates[static_cast<std::size_t>(i)] == 1;
    // This is the key's centre: with four 30 pixel keys on a 320 pixel screen, the first is at 115
    // and the next at 145.
    const int x = k * i + k / 2 + (w - n * k) / 2;
    if (const ImagePtr& key = lit ? s.images.nutFocused : s.images.nut)
      g.drawImage(key, x, h - 25, DrawContext::HCENTER | DrawContext::VCENTER);
    TextFont::font(lit ? kLitKeyFont : kKeyFont)
        .drawString(g, s.challengeLetters.substr(static_cast<std::size_t>(i), 1), x, h - 30,
                    TextFont::CENTER);
  }
}

void GameScreen::updateWorldDrag() {
  State& s = state();
  if (s.analogEnabled) return;
  Char& p = Char::player();
  InputState& input = in();
  Camera& cam = Camera::instance();
  // Following is switched back on at each pass and off again further down while a drag lasts, so
  // it returns by itself after the finger lifts.
  p.cameraFollows = true;
  if (input.pointerActive) {
    // Consuming the flag makes this the start of one drag. Start and last point are equal, so the
    // first pass moves the camera by nothing.
    input.pointerActive = false;
    s.dragPending = true;
    s.dragStartX = s.dragLastX = input.pointerX;
    s.dragStartY = s.dragLastY = input.pointerY;
  } else if (!s.dragPending) {
    return;
  }
  const auto farFromStart = [&] {
    // The limit applies to each axis alone: 15 pixels still count as a tap, 16 do not.
    return std::abs(input.pointerX - s.dragStartX) > kDragThreshold ||
           std::abs(input.pointerY - s.dragStartY) > kDragThreshold;
  };
  // Once set, dragging lasts until the release, even if the finger comes back near its start.
  if (!s.dragging && farFromStart()) s.dragging = true;
  const int dx = input.pointerX - s.dragLastX;
  const int dy = input.pointerY - s.dragLastY;
  s.dragLastX = input.pointerX;
  s.dragLastY = input.pointerY;
  if (s.dragging) {
    p.cameraFollows = false;
    cam.cameraX -= dx;
    cam.cameraY -= dy;
    // Past an edge the camera moves only by a part of the finger's way, less the farther out.
    if (cam.cameraX <= 21) {
      const int q = std::max(1, (24 - cam.cameraX) / 3);
      // Takes the full move back and applies a part of it. From 40 with dx 30 the camera is at 10,
      // q is 14 / 3 = 4, and the result is 10 + 30 - 7 = 33.
      cam.cameraX = cam.cameraX + dx - dx / q;
      if (cam.cameraX <= 23) cam.cameraX = 24;
    }
    // The same damping on the right, where an overshoot of 1 or 2 pixels is left alone. With a
    // limit of 500 and a move of 20 from 492 to 512, q is 4 and the camera ends at 497.
    if (const int e = cam.cameraX - cam.cameraMaxX; e >= 3) {
      const int q = std::max(1, e / 3);
      cam.cameraX = cam.cameraX + dx - dx / q;
      if (cam.cameraX > cam.cameraMaxX) cam.cameraX = cam.cameraMaxX;
    }
    if (cam.cameraY <= -3) {
      const int q = std::max(1, -cam.cameraY / 3);
      cam.cameraY = cam.cameraY + dy - dy / q;
      if (cam.cameraY < 0) cam.cameraY = 0;
    }
    // The bottom edge has no damping, just a hard stop.
    if (cam.cameraY > cam.cameraMaxY) cam.cameraY = cam.cameraMaxY;
    // The target moves along, so no older target is left to pull the view back.
    cam.cameraTargetX = cam.cameraX;
    cam.cameraTargetY = cam.cameraY;
  }
  if (s.dragPending && input.pointerReleased) {
    s.dragPending = false;
    s.dragging = false;
    // A release far from the start ends a drag and is removed, so updateWorldTap does not walk
    // there. One that ends near its start stays and counts as a tap.
    if (farFromStart()) input.pointerReleased = false;
  }
}

void GameScreen::updateWorldTap() {
  if (isPlayerDisabled()) return;
  State& s = state();
  InputState& input = in();
  // A touched accept command on a showing invitation wins over everything in the world behind it.
  if (s.invitationBox && s.invitationBox->isShowing()) {
    if (UiCommandPtr accept = s.invitationBox->acceptCommand;
        accept && Screen::isCommandTouched(accept.get())) {
      accept->performAction();
      return;
    }
  }
  if (isOnLetterBar()) return;
  // Second pass of a tap: the release stored by the previous pass is handled as a ground tap,
  // unless tapObject already acted on it.
  if (s.releaseTime != 0) {
    s.releaseTime = 0;
    input.pointerActive = false;
    if (!s.releaseHitObject) {
      tapGround();
      input.pointerReleased = false;
      s.doubleTapWindowOpen = true;
      s.firstTapTime = now();
    }
  }
  // The second release has to come within 299 ms of the handled first tap: with that tap at 1000,
  // one at 1299 counts and one at 1300 does not. The release is not cleared here, so it also goes
  // through the first pass below.
  if (s.doubleTapWindowOpen && input.pointerReleased && now() - s.firstTapTime <= kDoubleTapMs) {
    s.doubleTapWindowOpen = false;
    actOnPoint();
  }
  if (!input.pointerReleased) return;
  // First pass: try the objects now, then remember the time and the camera, so the next pass can
  // treat the point as ground.
  s.releaseHitObject = tapObject();
  s.releaseTime = now();
  s.releaseCameraX = Camera::instance().cameraX;
  s.releaseCameraY = Camera::instance().cameraY;
  input.pointerReleased = false;
}

std::shared_ptr<Targetable> GameScreen::objectAt(int x, int y) {
  const World& world = World::instance();
  const Char& p = Char::player();
  std::shared_ptr<Targetable> best;
  int bestDistance = 0;
  // The four searches share best and bestDistance, so a later list wins only with a strictly
  // smaller distance. On a tie, monsters come before NPCs, then items, then characters.
  for (const auto& m : world.monsters) {
    if (!m || m->isDead() || skipsMonster(*m, p) || !inTouchBox(*m, x, y)) continue;
    const int d = distanceTo(*m, x, y);
    if (!best || d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  for (const auto& n : world.npcs) {
    if (!n || n->isDead() || !inTouchBox(*n, x, y)) continue;
    // With no monster hit, the first matching NPC is returned at once; items, characters and the
    // remaining NPCs are not compared.
    if (!best) return n;
    if (const int d = distanceTo(*n, x, y); d < bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  searchList(world.mapItems, x, y, best, bestDistance);
  searchList(world.characters, x, y, best, bestDistance);
  return best;
}

std::shared_ptr<Monster> GameScreen::monsterAt(int x, int y) {
  const Char& p = Char::player();
  std::shared_ptr<Monster> best;
  int bestDistance = 0;
  for (const auto& m : World::instance().monsters) {
    if (!m || m->isDead() || skipsMonster(*m, p) || !inTouchBox(*m, x, y)) continue;
    if (const int d = distanceTo(*m, x, y); !best || d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  return best;
}

void GameScreen::walkTo(int x, int y) {
  State& s = state();
  const Canvas& c = Canvas::instance();
  if (Screen::state().chatBoxOpen) return;
  // With the analog controls on, a pointer held by the stick or within 50 pixels of the right edge
  // is not a walk order.
  if (s.analogEnabled && ((s.analogStick && s.analogStick->holdsPointer(true, c.input())) ||
                          c.input().pointerX >= c.viewport().screenWidth - 50))
    return;
  Char& p = Char::player();
  const int mapWidth = TileMap::state().pixelWidth;
  // A tap near a side edge aims at the edge itself: on a map 1000 wide, 953 to 999 becomes 1000,
  // and 1 to 47 becomes 0. Both cases return before the ground search and leave the automatic
  // fight as it was.
  if (x > mapWidth - 48 && x < mapWidth) {
    p.currentMove.emplace(mapWidth, y);
    return;
  }
  if (x >= 1 && x <= 47) {
    p.currentMove.emplace(0, y);
    return;
  }
  s.tapX = x;
  s.tapY = y;
  p.hoverTicks = 0;
  // A player able to fly, with ki left, needs ground only close to the point: under 60 pixels down
  // or under 40 up. Anyone else searches up to 1000 pixels farther.
  const int budget = p.canFly && p.currentKi > 0 ? 0 : 1000;
  // A point below the player and less than 12 pixels to the side starts no walk.
  if (p.y < s.tapY && std::abs(s.tapX - p.x) < 12) return;
  bool found = false;
  const int mapHeight = TileMap::state().pixelHeight;
  // Searches downwards first, one tile at a time, and stops 24 pixels above the map's bottom. The
  // upward search runs only if this finds nothing.
  for (int off = 0; s.tapY + off < mapHeight - 24 && off < budget + 60; off += TileMap::kTileSize) {
    if (groundAt(s.tapX, s.tapY + off)) {
      s.tapY = TileMap::snapToTile(s.tapY + off);
      found = true;
      break;
    }
  }
  if (!found) {
    for (int off = 0; off < budget + 40; off += TileMap::kTileSize) {
      if (groundAt(s.tapX, s.tapY - off)) {
        s.tapY = TileMap::snapToTile(s.tapY - off);
        found = true;
        break;
      }
    }
  }
  s.tapPending = true;
  // Without ground, the tapped height stays the target; a point more than 50 pixels above the
  // player also sets the hover ticks.
  if (!found && s.tapY < p.y - 50) p.hoverTicks = 20;
  World::instance().fight.autoFireTicks = 0;
  p.facingTarget = false;
  p.currentMove.emplace(s.tapX, s.tapY);
  // Equal positions count as facing right: 100 - 100 is below 1, so the direction is 1.
  p.direction = p.x - s.tapX < 1 ? 1 : -1;
  // A command meant for the end of an earlier walk must not run at the end of this one.
  p.arrivalCommand.reset();
  World::instance().fight.autoFightArmed = false;
}

bool GameScreen::tapWorldPopup(int x, int y) {
  const Char& p = Char::player();
  for (const auto& box : PopupBox::state().popups) {
    if (!box || !pointInRect(x, y, box->x, box->y, box->boxWidth, box->boxHeight)) continue;
    // This ends the whole search, so boxes later in the list are not tried either.
    if (box->y <= 24 && TileMap::isLowCutMap(nowMapId()) && p.pkType != 0) return false;
    if (box->visible && box->command) {
      // The press only starts the flash here; the box's command is not performed by this method.
      box->setFlash(PopupBox::kPressFrames);
      return true;
    }
  }
  return false;
}

bool GameScreen::tapNoticeBubble(int x, int y) {
  const Camera& cam = Camera::instance();
  // The point comes in as world coordinates, while the bubbles are tested in screen coordinates.
  return pressAnswerableMessageAt(x - cam.cameraX, y - cam.cameraY);
}

void GameScreen::updateTapMarker() {
  State& s = state();
  if (s.focusMarkCooldown > 0) --s.focusMarkCooldown;
  if (!s.tapPending) return;
  // The request is consumed before the test, so a walk shows its mark at most once, and only where
  // no object takes the tap or the focused NPC is walked to.
  s.tapPending = false;
  const std::shared_ptr<Targetable> o = objectAt(s.tapX, s.tapY);
  if (!o || (TileMap::isFocusedNpcWalkMap(nowMapId()) && isFocusedNpc(Char::player(), o)))
    AnimatedEffect::playAt(kTapMarkEffect, s.tapX, s.tapY + Canvas::instance().groundOffset / 2, 3);
}

}  // namespace game
