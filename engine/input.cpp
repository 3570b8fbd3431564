/*
 * Turns SDL events into the engine's own and keeps the input state they add up to. sdl::toView
 * rewrites the coordinates of a raw event in place, so it has to run before sdl::translate, which
 * copies them into an Event with y counted upwards. Input::setCurrent folds such an Event into the
 * held keys, buttons, modifiers and pointer, and keeps it as the one being handled. Touches take a
 * path of their own: recordTouch updates fingers by id during a frame, and beginFrame ages them at
 * the start of the next.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl_input.h"

namespace engine {

// Values 33 to 126 are printable ASCII and name themselves, so 97 gives "a". Function and keypad
// keys are numbered by their distance from F1 and Keypad0, which relies on each run being
// consecutive in the enum: F1 + 4 gives "F5". Whatever is left becomes "Key" and its number, so
// the result is never empty.
std::string keyName(Key key) {
  const auto v = static_cast<int32_t>(key);
  if (v > 32 && v < 127) return std::string(1, static_cast<char>(v));
  switch (key) {
    case Key::None: return "None";
    case Key::Backspace: return "Backspace";
    case Key::Tab: return "Tab";
    case Key::Return: return "Return";
    case Key::Escape: return "Escape";
    case Key::Space: return "Space";
    case Key::Delete: return "Delete";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::KeypadEnter: return "KeypadEnter";
    case Key::LeftShift: return "LeftShift";
    case Key::RightShift: return "RightShift";
    case Key::LeftControl: return "LeftControl";
    case Key::RightControl: return "RightControl";
    default: break;
  }
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(v - static_cast<int32_t>(Key::F1) + 1);
  if (key >= Key::Keypad0 && key <= Key::Keypad9)
    return "Keypad" + std::to_string(v - static_cast<int32_t>(Key::Keypad0));
  return "Key" + std::to_string(v);
}

namespace {

// Shifting by a negative count or by 32 and more is undefined, so such buttons get an empty mask:
// apply changes nothing for them and they never read as held. Button 2 gives 4.
uint32_t buttonBit(int button) { return button >= 0 && button < 32 ? 1u << button : 0u; }

}  // namespace

bool Input::mouseButtonPressed(MouseButton b) const {
  return current_.type == EventType::MouseDown && current_.button == static_cast<int>(b);
}

bool Input::mouseButtonReleased(MouseButton b) const {
  return current_.type == EventType::MouseUp && current_.button == static_cast<int>(b);
}

bool Input::mouseButtonHeld(MouseButton b) const { return (buttons_ & buttonBit(static_cast<int>(b))) != 0; }

bool Input::keyHeld(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::apply(const Event& event) {
  switch (event.type) {
    case EventType::KeyDown:
      // A key held down sends repeated KeyDown events; the check keeps each key in the list at
      // most once.
      if (!keyHeld(event.key)) keys_.push_back(event.key);
      break;
    case EventType::KeyUp:
      keys_.erase(std::remove(keys_.begin(), keys_.end(), event.key), keys_.end());
      break;
    case EventType::MouseDown:
      buttons_ |= buttonBit(event.button);
      mouse_ = event.mousePosition;
      break;
    case EventType::MouseUp:
      buttons_ &= ~buttonBit(event.button);
      mouse_ = event.mousePosition;
      break;
    case EventType::MouseDrag:
    case EventType::MouseMove:
    case EventType::ScrollWheel:
      mouse_ = event.mousePosition;
      break;
    case EventType::None:
    case EventType::Text:
    case EventType::Composition:
    case EventType::Repaint:
      // Returning instead of breaking also skips the assignment below, so modifiers_ stays as the
      // last key or mouse event left it.
      return;  // carry no state of their own
  }
  modifiers_ = event.modifiers;
}

void Input::setCurrent(const Event& event) {
  // The state is updated first, so a button already counts as held while its MouseDown is handled,
  // and no longer does while its MouseUp is.
  apply(event);
  current_ = event;
  if (event.type == EventType::Repaint || event.type == EventType::None) {
    // The repaint reports the pointer where it is now.
    current_.mousePosition = mouse_;
    current_.modifiers = modifiers_;
  }
}

// Fingers are matched by id, and an unknown id is added with whatever phase it came with. The
// width comes from the caller but the height from setScreenHeight, which must have been called
// before. On an 800 by 600 screen, (0.25, 0.25) becomes x = 200 and y = 600 - 150 = 450.
void Input::recordTouch(int64_t id, TouchPhase phase, float normalizedX, float normalizedY, int screenWidth) {
  const Vec2 position = fromTopDown(normalizedX * static_cast<float>(screenWidth),
                                    normalizedY * static_cast<float>(screenHeight_));
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    touches_.push_back(Touch{id, phase, position});
    return;
  }
  it->position = position;
  // A finger that went down this frame stays Began until the next frame, unless it lifted.
  if (phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = phase;
}

void Input::beginFrame() {
  // Lifted fingers must go before the loop below, which would otherwise mark them stationary and
  // keep them in the list.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

// Touches vanish here without passing through Ended, so a reader following a finger by id must
// also cope with it simply being gone. The pointer position and the current event are left alone.
void Input::releaseAll() {
  keys_.clear();
  buttons_ = 0;
  modifiers_ = 0;
  touches_.clear();
}

namespace sdl {

// Letters and digits are cast straight across, which relies on Key using the same ASCII values as
// SDL for them; the other keys are mapped one by one. A key without a mapping becomes Unknown, and
// translate still delivers its event.
Key keyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(code);
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(code);
  switch (code) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_AT: return Key::At;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    case SDLK_F6: return Key::F6;
    case SDLK_F7: return Key::F7;
    case SDLK_F8: return Key::F8;
    case SDLK_F9: return Key::F9;
    case SDLK_F10: return Key::F10;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_1: return Key::Keypad1;
    case SDLK_KP_2: return Key::Keypad2;
    case SDLK_KP_3: return Key::Keypad3;
    case SDLK_KP_4: return Key::Keypad4;
    case SDLK_KP_5: return Key::Keypad5;
    case SDLK_KP_6: return Key::Keypad6;
    case SDLK_KP_7: return Key::Keypad7;
    case SDLK_KP_8: return Key::Keypad8;
    case SDLK_KP_9: return Key::Keypad9;
    case SDLK_KP_PERIOD: return Key::KeypadPeriod;
    case SDLK_KP_DIVIDE: return Key::KeypadDivide;
    case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_KP_EQUALS: return Key::KeypadEquals;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LGUI: return Key::LeftCommand;
    case SDLK_RGUI: return Key::RightCommand;
    case SDLK_CAPSLOCK: return Key::CapsLock;
    case SDLK_NUMLOCKCLEAR: return Key::NumLock;
    case SDLK_SCROLLLOCK: return Key::ScrollLock;
    case SDLK_PRINTSCREEN: return Key::Print;
    case SDLK_PAUSE: return Key::Pause;
    // SDL has two codes for a menu key, and both count as the same key here.
    case SDLK_MENU:
    case SDLK_APPLICATION: return Key::Menu;
    default: return Key::Unknown;
  }
}

// Left and right keys keep separate bits, so code that accepts either side has to test both. SDL
// bits not listed here are dropped.
uint32_t modifiersFromSdl(uint16_t mod) {
  uint32_t m = kModNone;
  if (mod & KMOD_LSHIFT) m |= kModLeftShift;
  if (mod & KMOD_RSHIFT) m |= kModRightShift;
  if (mod & KMOD_LCTRL) m |= kModLeftControl;
  if (mod & KMOD_RCTRL) m |= kModRightControl;
  if (mod & KMOD_LALT) m |= kModLeftAlt;
  if (mod & KMOD_RALT) m |= kModRightAlt;
  if (mod & KMOD_LGUI) m |= kModLeftCommand;
  if (mod & KMOD_RGUI) m |= kModRightCommand;
  if (mod & KMOD_CAPS) m |= kModCapsLock;
  if (mod & KMOD_NUM) m |= kModNumLock;
  return m;
}

namespace {

// SDL numbers left, middle and right 1, 2 and 3, so these are mapped by name rather than by
// subtracting. X1 is 4 in SDL and becomes 3.
int buttonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    default: return button - 1;  // X1, X2 follow the three named ones
  }
}

Vec2 upwards(int x, int y, int screenHeight) {
  return Input::fromTopDown(static_cast<float>(x), static_cast<float>(y), screenHeight);
}

}  // namespace

// Only pointer positions and movements are changed; wheel amounts are steps, not pixels, and stay
// as they are. Applying this twice to one event would convert it twice.
void toView(SDL_Event& e, const ViewScale& view) {
  auto at = [&view](Sint32& x, Sint32& y) {
    const PointF p = view.toView(static_cast<float>(x), static_cast<float>(y));
    // A plain cast rounds towards zero and would turn -0.5 into column 0; floor gives -1, so a
    // pointer just outside the edge stays outside.
    x = static_cast<Sint32>(std::floor(p.x));
    y = static_cast<Sint32>(std::floor(p.y));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      at(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      at(e.motion.x, e.motion.y);
      // A movement is a difference between positions, so it is only divided by the scale, which
      // must not be zero. Rounding to nearest treats both directions alike: at scale 2, 3 becomes
      // 2 and -3 becomes -2.
      e.motion.xrel = static_cast<Sint32>(std::lround(static_cast<float>(e.motion.xrel) / view.sx));
      e.motion.yrel = static_cast<Sint32>(std::lround(static_cast<float>(e.motion.yrel) / view.sy));
      break;
    case SDL_MOUSEWHEEL:
      at(e.wheel.mouseX, e.wheel.mouseY);
      break;
    default:
      break;
  }
}

// The height must be in the same units as the event's coordinates, since y is subtracted from it.
// Events of other types give nothing, and the caller has to deal with those itself.
std::optional<Event> translate(const SDL_Event& e, int screenHeight) {
  Event out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      out.key = keyFromSdl(e.key.keysym.sym);
      out.repeat = e.key.repeat != 0;
      out.modifiers = modifiersFromSdl(e.key.keysym.mod);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
      out.button = buttonFromSdl(e.button.button);
      out.touch = e.button.which == SDL_TOUCH_MOUSEID;
      out.mousePosition = upwards(e.button.x, e.button.y, screenHeight);
      // SDL's mouse events carry no modifiers, so the keyboard's state at the time of translation
      // is used.
      out.modifiers = modifiersFromSdl(static_cast<uint16_t>(SDL_GetModState()));
      return out;
    case SDL_MOUSEMOTION: {
      const uint32_t held = e.motion.state;
      out.type = held != 0 ? EventType::MouseDrag : EventType::MouseMove;
      // A drag names one button even when several are down, with left before right before middle:
      // left and right together report Left.
      if (held & SDL_BUTTON_LMASK) {
        out.button = static_cast<int>(MouseButton::Left);
      } else if (held & SDL_BUTTON_RMASK) {
        out.button = static_cast<int>(MouseButton::Right);
      } else if (held & SDL_BUTTON_MMASK) {
        out.button = static_cast<int>(MouseButton::Middle);
      }
      out.touch = e.motion.which == SDL_TOUCH_MOUSEID;
      out.mousePosition = upwards(e.motion.x, e.motion.y, screenHeight);
      // SDL counts downward movement as positive; the sign is turned to match positions that grow
      // upwards, so a yrel of 3 gives -3.
      out.delta = Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)};
      out.modifiers = modifiersFromSdl(static_cast<uint16_t>(SDL_GetModState()));
      return out;
    }
    case SDL_MOUSEWHEEL: {
      out.type = EventType::ScrollWheel;
      float dx = e.wheel.preciseX;
      float dy = e.wheel.preciseY;
      // With reversed ("natural") scrolling SDL delivers negated amounts and sets this flag;
      // negating them again keeps positive y meaning away from the player.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      out.delta = Vec2{dx, dy};
      out.mousePosition = upwards(e.wheel.mouseX, e.wheel.mouseY, screenHeight);
      out.modifiers = modifiersFromSdl(static_cast<uint16_t>(SDL_GetModState()));
      return out;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace sdl
}  // namespace engine
