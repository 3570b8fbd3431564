#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/geometry.h"

// The on-screen keyboard: on the desktop, the platform's text input (with its input method)
// feeding a single editable line that the engine draws at the bottom of the screen. The
// line edits like any text box: arrows, Home/End, Backspace/Delete, Control+V pastes;
// Return finishes, Escape cancels. One
// keyboard is open at a time; opening another closes the first (its status becomes
// LostFocus). The game polls text() and status() each frame.
namespace engine {

class Font;
class Renderer;

// Platform text for a field the game draws itself (desktop typing, input method included),
// delivered as Text events that no keyboard takes. Each asker says, as often as it likes,
// whether it wants it; text input is on while one does or a keyboard is open, and off
// otherwise so that an input method cannot swallow game keys. `area` (output pixels, y down)
// is where the input method shows its candidates. Main thread only.
void setTextEntry(const void* asker, bool on, RectI area = {});
bool textEntryWanted();
// Window pixels per screen pixel (the engine's view scale): the areas given above are in the
// game's screen pixels, the platform's input method places its window in the window's.
void setTextInputScale(float sx, float sy);

// The pads (NumberPad, PhonePad) take only what their keys could type; the other kinds are
// layouts and take any text.
enum class KeyboardKind { Default, AsciiCapable, NumbersAndPunctuation, Url, NumberPad, PhonePad, EmailAddress };

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

struct KeyboardOptions {
  std::string text;
  KeyboardKind kind = KeyboardKind::Default;
  bool secure = false;      // the line shows one '*' per character
  std::string placeholder;  // shown while the text is empty
  std::size_t characterLimit = 0;  // in characters; 0 for none
};

class Keyboard {
 public:
  static std::shared_ptr<Keyboard> open(KeyboardOptions options);
  // The open keyboard, or null.
  static std::shared_ptr<Keyboard> activeKeyboard();
  // A keyboard is open.
  static bool visible();
  // When set, the editable line is not drawn (the game shows the text in its own field);
  // typing still goes to the keyboard.
  static void setHideInput(bool hide);
  static bool hideInput();

  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  const std::string& text() const { return text_; }
  // Replaces the text and puts the caret at its end.
  void setText(std::string text);
  KeyboardStatus status() const { return status_; }
  bool done() const { return status_ == KeyboardStatus::Done; }
  bool active() const { return status_ == KeyboardStatus::Visible; }
  // Closes the keyboard keeping its text; a later status reads Canceled unless it was done.
  void close();

  const KeyboardOptions& options() const { return options_; }
  // Caret position as a byte offset into text(), always at a character boundary.
  std::size_t caret() const { return caret_; }
  // What the line shows: the text, masked when secure; empty when the text is.
  std::string shownText() const;

  // The engine routes input here while the keyboard is active; true when it was consumed.
  bool handleKey(const Event& event);
  void handleText(std::string_view utf8);

  // Draws the editable line over the bottom of the frame (unless hidden); without a font
  // only the bar shows.
  void draw(Renderer& renderer, const std::shared_ptr<const Font>& font, int frameCount) const;

 private:
  struct Token {};

 public:
  Keyboard(Token, KeyboardOptions options);

 private:
  // One whole character of typed text.
  bool accepts(std::string_view character) const;
  void finish(KeyboardStatus status);

  KeyboardOptions options_;
  std::string text_;
  std::size_t caret_ = 0;
  KeyboardStatus status_ = KeyboardStatus::Visible;
};

}  // namespace engine
