/*
 * Turns key presses and screen taps into hub actions such as short steps, item use, map exits and
 * menus. handleShortcutKey maps one character to an action and reports whether it was taken;
 * handleButtonTouches tests the logo, then the mod button, then the quick buttons, and the first
 * one hit ends the search. Both routes call the same functions, so a capsule or an earring is used
 * alike from a key and from a button.
 */
#include <array>
#include <memory>
#include <string>

#include "automation/map_exits.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_sound.h"

namespace game {

namespace {

void say(const std::string& text) { GameScreen::addInfoLine(text); }

constexpr std::array<int, 3> kEarrings = {454, 921, 1556};
// Tab 2 also knows the later earrings.
constexpr std::array<int, 5> kSecondTabEarrings = {454, 921, 1556, 1177, 1344};

constexpr int kCapsuleTemplate = 194;
constexpr int kTKeyItemTemplate = 521;

void requestZoneListOnArrival() {
  // Set before the request leaves, so the flag is already up when the reply is handled.
  ModController::state().openZoneListOnArrival = true;
  Requests::instance().requestZoneList();
}

void stepBy(int dx, int dy) {
  const Char& p = Char::player();
  ModController::stepMoveTo(p.x + dx, p.y + dy);
}

void inviteFocusedToTrade() {
  const std::shared_ptr<Char> other = Char::player().targetChar.lock();
  if (!other) return;
  Requests::instance().trade(0, other->charId, 255, -1);
  say("Đã gửi lời mời giao dịch đến " + other->name);
}

void switchAutoPick() {
  bool& pick = TrainingSettings::state().autoPick;
  // The message is built from the old value and the flip follows: with pick true it says "Tắt"
  // (off), then pick becomes false.
  say(std::string("Tự động nhặt: ") + (pick ? "Tắt" : "Bật"));
  pick = !pick;
}

// Needs the press and the release flag together, so a finger still held down does not trigger a
// button.
bool tapped(const InputState& in) { return in.pointerPressed && in.pointerReleased; }

void openMenuByTouch(Canvas& c) {
  ModController::showCategoryMenu();
  GameSound::instance().playButtonClick();
  c.clearPointer();
}

// The quick buttons' actions, in the overlay's button order (its squares, tested in this order).
constexpr std::array<void (*)(), ModController::kQuickButtons> kQuickButtonActions = {
    [] { ModController::useItemByTemplate(kCapsuleTemplate); },
    [] { ModController::useEarring(); },
    requestZoneListOnArrival,
    WaypointExits::goRightExit,
    WaypointExits::goMiddleExit,
    WaypointExits::goLeftExit,
};

void testQuickButtons(Canvas& c) {
  // The anchor outlives the paint that hid the buttons.
  if (ModController::quickButtonsHidden()) return;
  for (int b = 0; b < ModController::kQuickButtons; ++b) {
    if (!ModController::quickButtonShown(b)) continue;
    const ModController::QuickButtonSquare sq = ModController::quickButtonSquare(b);
    if (!c.isPointerIn(sq.x, sq.y, sq.side, sq.side)) continue;
    if (!tapped(c.input())) continue;
    // The index must mean the same button here, in quickButtonSquare and in the image table. Where
    // squares overlap, the lowest index wins, because the loop returns after one action.
    kQuickButtonActions[static_cast<std::size_t>(b)]();
    c.clearPointer();
    return;
  }
}

}  // namespace

// True means the key is bound, even if its action found nothing to do, as with 'g' when no
// character is focused. Unbound keys return false.
bool ModController::handleShortcutKey(int key) {
  switch (key) {
    case 'a':
      stepBy(-100, 0);
      return true;
    case 'd':
      stepBy(100, 0);
      return true;
    case 'w':
      stepBy(0, -100);
      return true;
    case 's':
      stepBy(0, 100);
      return true;
    case 'c':
      useItemByTemplate(kCapsuleTemplate);
      return true;
    case 't':
      useItemByTemplate(kTKeyItemTemplate);
      return true;
    case 'e':
      Requests::instance().friendAction(0, -1);
      GameScreen::showWaitNotice();
      return true;
    case 'f':
      useEarring();
      return true;
    case 'g':
      inviteFocusedToTrade();
      return true;
    case 'h':
      GameScreen::onTextEntered("ukhu", "");
      return true;
    case 'j':
      WaypointExits::goLeftExit();
      return true;
    case 'k':
      WaypointExits::goMiddleExit();
      return true;
    case 'l':
      WaypointExits::goRightExit();
      return true;
    case 'm':
      requestZoneListOnArrival();
      return true;
    case 'n':
      switchAutoPick();
      return true;
    case 'u':
      instance().perform(kAutoAttack, {});
      return true;
    case 'x':
      showCategoryMenu();
      return true;
    default:
      return false;
  }
}

// Tries the template ids in list order and stops at the first one found in the bag, so one call
// uses at most one earring. The status requests go out only together with a used earring; the
// message appears when no id matched.
void ModController::useEarring() {
  const bool second = Tab::current().isSecond();
  const auto use = [second](int templateId) {
    const int32_t index = bagIndexOfTemplate(templateId);
    if (index < 0) return false;
    Requests& r = Requests::instance();
    r.useItem(0, 1, index, -1, Char::player().status);
    r.setDiscipleStatus(3);
    if (!second) r.setSecondPetStatus(3);
    return true;
  };
  if (second) {
    for (int t : kSecondTabEarrings)
      if (use(t)) return;
  } else {
    for (int t : kEarrings)
      if (use(t)) return;
  }
  say("Bạn không có bông tai");
}

void ModController::useItemByTemplate(int templateId) {
  const int32_t index = bagIndexOfTemplate(templateId);
  if (index < 0) {
    say("Không tìm thấy vật phẩm");
    return;
  }
  Requests::instance().useItem(0, 1, index, -1, Char::player().status);
}

std::optional<ModController::LogoButton> ModController::logoButton() {
  const ImagePtr& logo = state().logoFrames[0];
  // Measured on frame 0 only: a picture 200 wide at zoom 2 gives 200 * 2 / 4 = 100.
  if (!logo || !tabTwoAllowed()) return std::nullopt;
  // The logo is drawn at a quarter of its size times the zoom.
  return LogoButton{DrawContext::imageWidth(logo) * DrawContext::zoom() / 4,
                    DrawContext::imageHeight(logo) * DrawContext::zoom() / 4};
}

void ModController::handleButtonTouches() {
  if (!DeviceInfo::state().isIPhone || GameScreen::areTouchControlsOff()) return;
  Canvas& c = Canvas::instance();
  const int width = c.viewport().screenWidth;

  const std::optional<LogoButton> logo = logoButton();
  if (logo && c.currentScreen && c.currentScreen == c.world.gameScreen) {
    // The same rectangle paintLogo fills: centred, 5 from the top. A pointer inside it ends the
    // handling even before the tap is complete, so the buttons below are not tested.
    if (c.isPointerIn((width - logo->width) / 2, 5, logo->width, logo->height)) {
      if (tapped(c.input())) openMenuByTouch(c);
      return;
    }
  }

  const GameScreen::State::Images& im = GameScreen::state().images;
  // Follows the icon that paintAutomationIcon centres at panel width + 20: a picture 24 wide
  // begins at panel width + 8, as this area does.
  if (c.isPointerIn(DrawContext::imageWidth(im.panel) + 8, 3,
                    DrawContext::imageWidth(im.modButton) + 2,
                    DrawContext::imageHeight(im.modButton) + 2)) {
    if (tapped(c.input())) openMenuByTouch(c);
    return;
  }

  testQuickButtons(c);
}

}  // namespace game
