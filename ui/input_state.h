#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

// The canvas's key slots. The digits have a slot each; a keypad reads 2, 8, 4, 6 and 5 as the
// directions and fire, the desktop reads the arrows and enter (directionKeys). Slot 18 is the
// desktop's Escape; slots 19, 20 and 26 to 29 exist but no key writes them.
enum class KeySlot : int {
  kDigit0 = 0,
  kDigit1 = 1,
  kDigit2 = 2,
  kDigit3 = 3,
  kDigit4 = 4,
  kDigit5 = 5,
  kDigit6 = 6,
  kDigit7 = 7,
  kDigit8 = 8,
  kDigit9 = 9,
  kStar = 10,
  kHash = 11,
  kLeftSoft = 12,
  kRightSoft = 13,
  kClear = 14,
  kFire = 15,
  kTab = 16,
  kQ = 17,
  kBack = 18,
  // Tab with shift held; kTab is set with it, so that what takes any Tab still does.
  kBackTab = 19,
  kUp = 21,
  kDown = 22,
  kLeft = 23,
  kRight = 24,
  kEnter = 25,
};
inline constexpr std::size_t kKeySlotCount = 30;

constexpr KeySlot digitSlot(int digit) { return static_cast<KeySlot>(digit); }

// The slots that a layout reads as the four directions and fire.
struct DirectionKeys {
  KeySlot up;
  KeySlot down;
  KeySlot left;
  KeySlot right;
  KeySlot fire;
};
inline constexpr DirectionKeys kArrowKeys{KeySlot::kUp, KeySlot::kDown, KeySlot::kLeft,
                                          KeySlot::kRight, KeySlot::kEnter};
inline constexpr DirectionKeys kKeypadKeys{KeySlot::kDigit2, KeySlot::kDigit8, KeySlot::kDigit4,
                                           KeySlot::kDigit6, KeySlot::kDigit5};
constexpr const DirectionKeys& directionKeys(bool desktop) {
  return desktop ? kArrowKeys : kKeypadKeys;
}

// One state table: a flag per key slot.
class KeyStates {
 public:
  bool& operator[](KeySlot slot) { return flags_[index(slot)]; }
  bool operator[](KeySlot slot) const { return flags_[index(slot)]; }
  void fill(bool on) { flags_.fill(on); }
  auto begin() const { return flags_.begin(); }
  auto end() const { return flags_.end(); }
  friend bool operator==(const KeyStates&, const KeyStates&) = default;

 private:
  static constexpr std::size_t index(KeySlot slot) { return static_cast<std::size_t>(slot); }
  std::array<bool, kKeySlotCount> flags_{};
};

// What the screen shown lets through: the digits 1 to 6 and 8 reach only a world screen, and
// while the player may not move a movement key clears every key instead of setting its own.
struct KeyGates {
  bool digits = false;
  bool movementLocked = false;
};

// The tab's key and pointer state, read by every screen, dialog, panel and menu during its own
// update. The canvas routes each event here once the dialog or the screen has seen it.
class InputState {
 public:
  struct TrailPoint {
    int x = 0;
    int y = 0;
  };

  // A key went down or up (game key codes).
  void keyPressedIn(int code, KeyGates gates);
  void keyReleasedIn(int code, KeyGates gates);
  // A printable key to remember for the text fields, or nothing.
  void rememberCharKey(int code);
  // After each frame's update: a printable key released before any frame read it goes now,
  // and the frame's press is no longer fresh.
  void endFrame();

  void pointerPressedAt(int x, int y, int64_t now);
  void pointerDragged(int x, int y);
  void pointerReleasedAt(int x, int y);
  void pointerHover(int x, int y);

  // Bounds included; only while the pointer is down or has just been released.
  bool isPointerIn(int x, int y, int w, int h) const;
  bool isHoverIn(int x, int y, int w, int h) const;
  // (pointerX - x) / step truncated toward zero; 0 for a step of 0.
  int columnAtPointer(int x, int step) const;

  // A press and its release, not moved apart, that both came within this frame.
  bool tappedWithinFrame() const { return pointerReleased && pointerPressFresh && pointerPressed; }

  // Whether either slot was pressed; both presses are used up.
  bool takePressed(KeySlot a, KeySlot b);

  void clearPointer();
  // A held Enter cleared here was taken by whatever cleared it (a menu choosing its entry): its
  // release is then no fire press for the screen below.
  void clearKeyDownStates() {
    if (keyDown[KeySlot::kEnter]) enterTaken = true;
    keyDown.fill(false);
  }
  // Also forgets a pointer release.
  void clearKeyPressedStates();
  void clearKeyReleasedStates() { keyReleased.fill(false); }

  // keyPressed is a latch: it stays set until the code acting on it clears it.
  KeyStates keyDown;
  KeyStates keyPressed;
  KeyStates keyReleased;
  int lastCharKey = 0;
  // lastCharKey came after the last frame began, and was released before that frame ended: a
  // press and its release within one frame still reach that frame's readers.
  bool charKeyFresh = false;
  bool charKeyReleased = false;
  bool enterTaken = false;
  int64_t lastInputTime = 0;
  // The digits of the world screen are on (the game can turn them off).
  bool gameKeysEnabled = true;

  bool pointerDown = false;
  bool pointerPressed = false;  // down and not moved more than 9 pixels since
  // The press came after the last frame ended: with pointerReleased, press and release both
  // came within one frame (a touchpad's tap), so no update saw the pointer down.
  bool pointerPressFresh = false;
  bool pointerReleased = false;
  bool pointerDragging = false;
  bool pointerActive = false;
  int pointerX = 0;
  int pointerY = 0;
  int pressX = 0;
  int pressY = 0;
  int hoverX = 0;
  int hoverY = 0;
  std::array<TrailPoint, 4> pointerTrail{};
  int trailIndex = 0;
  int wheelDelta = 0;

 private:
  void set(KeySlot slot);
  void release(KeySlot slot);
  // True when the guard took the key.
  bool movementGuard(KeyGates gates);

  int dragOriginX_ = 0;
  int dragOriginY_ = 0;
};

}  // namespace game
