/*
 * Turns engine key events into the game's codes and passes them to the caller's handlers. An event
 * enters handleKeyEvent, gets its plain code from map, is adjusted for shift, and then ends as a
 * press, a paste or a swallowed shortcut. No state is kept between events, so what is reported
 * depends on the event, its modifiers and the clipboard alone.
 */
#include "core/key_map.h"

#include <array>
#include <utility>

#include "core/utf8.h"
#include "core/util.h"

namespace game {
namespace {

using engine::Key;

// The fixed entries beside the letters and digits.
constexpr std::array<std::pair<Key, int32_t>, 18> kSpecial = {{
    {Key::Space, 32},
    {Key::Minus, 45},
    {Key::Period, 46},
    {Key::Comma, 44},
    {Key::At, 64},
    {Key::Equals, -25},
    {Key::Up, -1},
    {Key::Down, -2},
    {Key::Left, -3},
    {Key::Right, -4},
    {Key::Return, -5},
    {Key::KeypadEnter, -5},
    {Key::Backspace, -8},
    {Key::F1, -21},
    {Key::F2, -22},
    {Key::F3, -23},
    {Key::Tab, -26},
    {Key::Escape, KeyMap::kBack},
}};

}  // namespace

int32_t KeyMap::map(Key key) {
  const auto code = static_cast<int32_t>(key);
  // Letters and digits pass through because their key values equal their character codes; the
  // table is searched for the rest.
  if (code >= 'a' && code <= 'z') return code;
  if (code >= '0' && code <= '9') return code;
  for (auto [k, game] : kSpecial) {
    if (k == key) return game;
  }
  return kNoKey;
}

void KeyMap::handleKeyEvent(const engine::Event& event, const Handlers& handlers) {
  if (event.type == engine::EventType::KeyUp) {
    // Modifiers are ignored on release, so a press and its release can differ: shift with minus is
    // pressed as 95 but released as 45.
    const int32_t code = map(event.key);
    if (code != kNoKey && handlers.keyReleased) handlers.keyReleased(code);
    return;
  }
  if (event.type != engine::EventType::KeyDown) return;

  int32_t code = map(event.key);
  // Runs before the shortcut test, which looks at the adjusted code: control-shift-minus is 95 and
  // is dropped, while control-shift-Tab is -28, below 32, and is still reported.
  if (event.shift()) {
    if (event.key == Key::Minus) code = '_';
    if (event.key == Key::Alpha2) code = '@';
    if (event.key == Key::Tab) code = kBackTab;
  }
  if (event.control() && event.key == Key::V) {
    std::optional<std::string> text;
    if (handlers.readClipboard) text = handlers.readClipboard();
    // An unreadable clipboard skips this call and V is reported as 118; an empty one still calls
    // pasted, with an empty string.
    if (text && handlers.pasted) handlers.pasted(cleanPaste(*text));
    // The V reaches the field as the paste of what was read; an empty clipboard has none, and
    // a bare V would type.
    if (text && text->empty()) return;
  } else if ((event.control() || event.alt()) && code >= 32) {
    // Shortcuts, not text.
    return;
  }
  if (code != kNoKey && handlers.keyPressed) handlers.keyPressed(code);
}

std::string KeyMap::cleanPaste(std::string_view text) {
  std::string blanks(text);
  for (char& c : blanks) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  // A Windows line break has become two blanks by now and ends as one; four blanks end as two.
  const std::string single = Util::replace(blanks, "  ", " ");
  // Cut at a character boundary.
  std::size_t end = 0;
  // The limit counts characters while end is a byte offset, so 200 two-byte characters keep 400
  // bytes.
  for (std::size_t n = 0; n < kMaxPasteLength && end < single.size(); ++n) {
    end = utf8::nextChar(single, end);
  }
  return single.substr(0, end);
}

}  // namespace game
