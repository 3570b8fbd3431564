#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "ui/ui_command.h"

namespace engine {
class Keyboard;
}

namespace game {

class DrawContext;

// The one-line text input of the screens and dialogs. The owner places it, feeds it the key
// codes of its own key handling, calls update() once per frame and paint() from its paint,
// and reads text(). Text is UTF-8; the caret and every length count characters, not bytes.
// Text comes from typed keys, the paste buffer (control-V on the desktop), the on-screen
// keyboard, or keypad multi-tap entry while fullKeyboard is off; the first three pass one
// filter (fitted), so no way in lets a control character or a bidirectional override reach
// a stored name or a chat line.
class TextField : public ActionListener {
 public:
  // Input types.
  static constexpr int TEXT = 0;
  static constexpr int NUMBER = 1;    // any typed key; the on-screen keyboard is the number pad
  static constexpr int PASSWORD = 2;  // ASCII letters and digits, shown masked
  static constexpr int ALNUM = 3;     // ASCII letters and digits
  static constexpr int kDefaultMaxLength = 500;
  enum Action : int { kDeleteAction = 1000 };
  static constexpr int kNoKey = -1984;
  static constexpr const char* kFrameImagePath = "/mainImage/myTexture2dtf.png";

  // Canvas pixels, y down.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Shared by the fields of one tab.
  struct State {
    TextField* focusedField = nullptr;  // owns the on-screen keyboard; cleared by its destructor
    std::shared_ptr<engine::Keyboard> keyboard;
    ImagePtr frameImage;
    bool frameImageLoaded = false;
    bool fullKeyboard = true;
    int caretHeight = 0;
    int lastKey = kNoKey;
    int tapTimeoutIndex = 2;
    // A focused field updated on the desktop since the root last asked, and where it is.
    std::optional<Area> textEntry;
    // What the input method is composing, shown at the focused field's caret until committed.
    std::string composing;
  };
  static State& state();
  // The rectangle of a focused field that took a step on the desktop since the last call:
  // the root then turns on the platform's text input and hands its text on as typed keys.
  static std::optional<Area> takeTextEntryRequest();
  // Closes the tab's on-screen keyboard and forgets it (pause, dialogs, the login screen).
  static void closeKeyboard();

  TextField();
  TextField(int x, int y, int width, int height);
  TextField(std::string_view text, int maxLength, int inputType);
  ~TextField() override;
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  // One key code: printable codes type, -8 is Backspace. False when the key typed a character.
  bool keyPressed(int code);
  void update();
  void paint(DrawContext& g);
  void perform(int action, const ActionParam& param) override;

  const std::string& text() const { return text_; }
  // Characters in text().
  int length() const { return length_; }
  int caretPos() const { return caretPos_; }
  const std::string& shownText() const { return shownText_; }
  int scrollX() const { return scrollX_; }
  int inputType() const { return inputType_; }

  // Replaces the text (not limited by maxLength), caret at the end.
  void setText(std::string_view s);
  void clearText();
  // Removes the character before the caret.
  void backspace();
  // Removes the last character, then focuses with the keyboard emptied.
  void clearAll();
  // Takes focus and, on phones, opens the on-screen keyboard.
  void focus();
  void setFocusQuiet(bool on);
  void clearKeyboardText();
  // Sets the type and resets maxLength to its default.
  void setInputType(int type);
  void prepareTouchInput() {}
  // A keypad character is still being composed.
  bool tapPending() const { return tapPending_ > 0; }

  // Set by owners.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool focused = false;
  int maxLength = kDefaultMaxLength;
  std::string hint;
  bool showCaret = true;
  bool updated = false;
  bool keyboardShowsInput = true;
  UiCommandPtr deleteCommand;
  // Performed when the on-screen keyboard reports done.
  UiCommandPtr doneCommand;

 private:
  void init();
  void typeChar(int code);
  void keypadKey(int code);
  void insertAtCaret(std::string_view piece);
  void refreshMask();
  void refreshShown();
  void scrollToCaret();
  void adjustScroll();
  void handlePointerRelease();
  void syncKeyboard() const;
  void takeKeyboardText(const std::string& s);
  // At most room characters of piece that the field takes: malformed bytes as U+FFFD, no
  // hidden control (engine::utf8::isHiddenControl), ASCII letters and digits alone in password
  // and alphanumeric fields.
  std::string fitted(std::string_view piece, int room) const;
  std::size_t byteAt(int chars) const;
  int shownWidthTo(int chars) const;
  // The shown text's width before the caret, measured again only after the text or the
  // caret changed.
  int caretWidth();
  void paintBox(DrawContext& g, int bx, int by, int bw, int bh, int tx, int ty) const;

  std::string text_;
  int length_ = 0;
  std::string maskedText_;
  std::string shownText_;
  int caretPos_ = 0;
  int caretWidth_ = 0;
  int caretWidthAt_ = -1;  // the caret position caretWidth_ was measured at; -1 none
  int frameCount_ = 0;
  int scrollX_ = 0;
  int caretHold_ = 10;
  int inputType_ = TEXT;
  int backspaceGuard_ = 0;
  int tapPending_ = 0;
  int tapIndex_ = 0;
};

}  // namespace game
