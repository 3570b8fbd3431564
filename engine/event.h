#pragma once

#include <cstdint>
#include <string>

// The GUI events that behaviours receive. Positions are in device pixels with y growing
// upwards from the bottom edge of the screen: the game turns y round itself with the screen
// height, so a point at the top-left pixel arrives as (0, screenHeight).
namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Keys by their unshifted meaning. Printable keys carry their character code, so a game
// table may map them by value; the others live above the ASCII range.
enum class Key : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = ' ',
  Quote = '\'',
  Comma = ',',
  Minus = '-',
  Period = '.',
  Slash = '/',
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = ';',
  Equals = '=',
  At = '@',
  LeftBracket = '[',
  Backslash = '\\',
  RightBracket = ']',
  BackQuote = '`',
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Up = 256, Down, Left, Right,
  Insert, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
  CapsLock, NumLock, ScrollLock, Print, Pause, Menu,
  Unknown = 0x7fff,
};

// Modifier bits held while an event happened.
enum Modifier : uint32_t {
  kModNone = 0,
  kModLeftShift = 1u << 0,
  kModRightShift = 1u << 1,
  kModLeftControl = 1u << 2,
  kModRightControl = 1u << 3,
  kModLeftAlt = 1u << 4,
  kModRightAlt = 1u << 5,
  kModLeftCommand = 1u << 6,
  kModRightCommand = 1u << 7,
  kModCapsLock = 1u << 8,
  kModNumLock = 1u << 9,
  kModShift = kModLeftShift | kModRightShift,
  kModControl = kModLeftControl | kModRightControl,
  kModAlt = kModLeftAlt | kModRightAlt,
};

enum class EventType {
  None,
  KeyDown,
  KeyUp,
  MouseDown,  // a button or a touch went down
  MouseUp,
  MouseDrag,  // moved with a button held
  MouseMove,  // moved with no button held
  ScrollWheel,
  Text,         // typed text, input method included, that no on-screen keyboard took
  Composition,  // what an input method is still composing, in text (empty: nothing)
  Repaint,      // once per frame, after the input events
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

struct Event {
  EventType type = EventType::None;
  Key key = Key::None;          // KeyDown, KeyUp
  bool repeat = false;          // KeyDown sent again by auto-repeat
  uint32_t modifiers = kModNone;
  int button = 0;               // MouseDown, MouseUp, MouseDrag: a MouseButton value
  bool touch = false;           // the mouse event came from a finger
  Vec2 mousePosition;           // y up, see above
  Vec2 delta;                   // ScrollWheel: wheel steps, y > 0 away from the player
  std::string text;             // Text: UTF-8 as the platform sent it

  bool shift() const { return (modifiers & kModShift) != 0; }
  bool control() const { return (modifiers & kModControl) != 0; }
  bool alt() const { return (modifiers & kModAlt) != 0; }
};

// A readable name for logs and test failures ("Return", "a", "F1").
std::string keyName(Key key);

}  // namespace engine
