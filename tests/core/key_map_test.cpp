/*
 * Checks how engine keys become the game's key codes, how key events with modifiers turn into
 * handler calls, and how pasted text is cleaned. A recorder supplies the handlers and writes each
 * call down as text, so a test compares both the calls and their order.
 */
#include "core/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Key;
using game::KeyMap;

// Letters and digits map to their own character code, which is why the loops can cast the
// character straight to a key.
TEST(KeyMap, EveryEntry) {
  int entries = 0;
  for (int c = 'a'; c <= 'z'; ++c, ++entries) EXPECT_EQ(KeyMap::map(static_cast<Key>(c)), c);
  for (int c = '0'; c <= '9'; ++c, ++entries) EXPECT_EQ(KeyMap::map(static_cast<Key>(c)), c);
  const std::pair<Key, int> special[] = {
      {Key::Space, 32},     {Key::Minus, 45},   {Key::Period, 46}, {Key::Comma, 44},
      {Key::At, 64},        {Key::Equals, -25}, {Key::Up, -1},     {Key::Down, -2},
      {Key::Left, -3},      {Key::Right, -4},   {Key::Return, -5}, {Key::KeypadEnter, -5},
      {Key::Backspace, -8}, {Key::F1, -21},     {Key::F2, -22},    {Key::F3, -23},
      {Key::Tab, -26},      {Key::Escape, KeyMap::kBack}};
  for (auto [key, code] : special) {
    EXPECT_EQ(KeyMap::map(key), code) << engine::keyName(key);
    ++entries;
  }
  // 26 letters, 10 digits and 18 special keys make 54. Adding a row above means raising this
  // number too.
  EXPECT_EQ(entries, 54);
  for (Key key : {Key::F4, Key::Keypad1, Key::KeypadPlus, Key::LeftShift, Key::Slash,
                  Key::None}) {
    EXPECT_EQ(KeyMap::map(key), 0) << engine::keyName(key);
  }
}

// The handlers capture this object by pointer, so it must outlive them. An unset clipboard means
// it could not be read, which is different from an empty one.
struct Recorder {
  std::vector<std::string> calls;
  std::optional<std::string> clipboard;
  // The order is positional: press, release, clipboard read, paste.
  KeyMap::Handlers handlers() {
    return {[this](int32_t c) { calls.push_back("down " + std::to_string(c)); },
            [this](int32_t c) { calls.push_back("up " + std::to_string(c)); },
            [this] { return clipboard; },
            [this](std::string text) { calls.push_back("paste " + text); }};
  }
};

engine::Event keyEvent(engine::EventType type, Key key, uint32_t modifiers = engine::kModNone) {
  engine::Event e;
  e.type = type;
  e.key = key;
  e.modifiers = modifiers;
  return e;
}

TEST(KeyMap, ShiftControlVAndReleases) {
  using engine::EventType;
  struct Case {
    EventType type;
    Key key;
    uint32_t modifiers;
    std::vector<std::string> calls;
  };
  // Shift changes a press but not a release: minus goes down as 95 and comes up as 45, and Tab
  // goes down as -28 and comes up as -26. A shifted letter keeps its lower-case code. Control with
  // V pastes first and then still reports the V press.
  const Case cases[] = {
      {EventType::KeyDown, Key::Minus, engine::kModLeftShift, {"down 95"}},
      {EventType::KeyDown, Key::Alpha2, engine::kModRightShift, {"down 64"}},
      {EventType::KeyDown, Key::A, engine::kModLeftShift, {"down 97"}},
      {EventType::KeyDown, Key::Tab, engine::kModRightShift, {"down -28"}},
      {EventType::KeyUp, Key::Tab, engine::kModRightShift, {"up -26"}},
      {EventType::KeyUp, Key::Minus, engine::kModLeftShift, {"up 45"}},
      {EventType::KeyDown, Key::F4, engine::kModNone, {}},
      {EventType::KeyUp, Key::Escape, engine::kModNone, {"up -27"}},
      {EventType::KeyDown, Key::V, engine::kModLeftControl, {"paste a b c", "down 118"}},
      {EventType::KeyDown, Key::V, engine::kModRightControl, {"paste a b c", "down 118"}},
      // With control or alt a letter is a shortcut and never types; other keys stay keys.
      {EventType::KeyDown, Key::A, engine::kModLeftControl, {}},
      {EventType::KeyDown, Key::C, engine::kModRightControl | engine::kModLeftShift, {}},
      {EventType::KeyDown, Key::Alpha2, engine::kModLeftAlt, {}},
      {EventType::KeyDown, Key::Space, engine::kModRightAlt, {}},
      {EventType::KeyDown, Key::Backspace, engine::kModLeftControl, {"down -8"}},
      {EventType::KeyDown, Key::Left, engine::kModLeftAlt, {"down -3"}},
      {EventType::KeyUp, Key::A, engine::kModLeftControl, {"up 97"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    // The line break and the tab must each arrive as a space in the pasted text. Cases that do not
    // paste must leave this text out of their calls.
    r.clipboard = "a\nb\tc";
    KeyMap::handleKeyEvent(keyEvent(c.type, c.key, c.modifiers), r.handlers());
    EXPECT_EQ(r.calls, c.calls) << engine::keyName(c.key);
  }
  Recorder unreadable;
  KeyMap::handleKeyEvent(keyEvent(EventType::KeyDown, Key::V, engine::kModLeftControl),
                         unreadable.handlers());
  // With an unreadable clipboard there is no paste call at all, only the key press.
  EXPECT_EQ(unreadable.calls, std::vector<std::string>{"down 118"});
  // An empty clipboard empties the paste and reports no V, which would type.
  Recorder empty;
  empty.clipboard = "";
  KeyMap::handleKeyEvent(keyEvent(EventType::KeyDown, Key::V, engine::kModLeftControl),
                         empty.handlers());
  EXPECT_EQ(empty.calls, std::vector<std::string>{"paste "});
}

TEST(KeyMap, PasteCleaning) {
  EXPECT_EQ(KeyMap::cleanPaste("a\r\nb"), "a b");
  // Pairs of spaces shrink to one in a single sweep, so four become two and not one.
  EXPECT_EQ(KeyMap::cleanPaste("a    b"), "a  b");  // one pass
  EXPECT_EQ(KeyMap::cleanPaste(std::string(250, 'x')), std::string(200, 'x'));
  std::string vietnamese;
  for (int i = 0; i < 201; ++i) vietnamese += "ệ";
  const std::string cut = KeyMap::cleanPaste(vietnamese);
  // The limit of 200 counts characters, not bytes. This letter takes several bytes in UTF-8, so a
  // byte limit would keep far fewer of them and could cut one in half.
  EXPECT_EQ(cut.size(), 200u * std::string("ệ").size());
}

}  // namespace
