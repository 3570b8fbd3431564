/*
 * Edits one line of UTF-8 text, counting caret and length in characters and turning them into byte
 * offsets just before the string is touched. Keys arrive through keyPressed() as full-keyboard
 * characters or multi-tap keypad presses, while update() polls the on-screen keyboard, runs the
 * timers and handles taps. After an edit the mask is rebuilt first, then the shown text, then the
 * scroll, as each is computed from the one before. Focus, keyboard and last keypad key are shared
 * by the fields of a tab, so a field checks that it is the focused one before writing to the
 * keyboard.
 */
#include "ui/widgets/text_field.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "engine/keyboard.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/screen.h"

namespace game {

namespace {

constexpr int kFieldFont = 19;
constexpr int kHintFontFocused = 8;
constexpr int kHintFont = 9;
constexpr int kCaretColor = 0x7A1125;
constexpr int kTile = 29;
constexpr int kTileHeight = 27;
constexpr int kClearZone = 20;
// Updates allowed between two taps of a key before its letter is committed, picked by the tab's
// tapTimeoutIndex.
constexpr std::array<int, 7> kTapTimeouts = {30, 14, 11, 9, 6, 4, 2};

// Multi-tap strings, keys 0..9, then "*" and "#".
constexpr std::array<std::string_view, 12> kKeypadTable = {" 0",
                                                           ".,@?!_1\"/$-():*+<=>;%&~#%^&*{}[];'/1",
                                                           "abc2áàảãạâấầẩẫậăắằẳẵặ2",
                                                           "def3đéèẻẽẹêếềểễệ3",
                                                           "ghi4íìỉĩị4",
                                                           "jkl5",
                                                           "mno6óòỏõọôốồổỗộơớờởỡợ6",
                                                           "pqrs7",
                                                           "tuv8úùủũụưứừửữự8",
                                                           "wxyz9ýỳỷỹỵ9",
                                                           "*",
                                                           "#"};
// Passwords and alphanumeric fields accept plain letters and digits only, so here "*" and "#" type
// a 0.
constexpr std::array<std::string_view, 12> kPlainKeypadTable = {
    "0", "1", "abc2", "def3", "ghi4", "jkl5", "mno6", "pqrs7", "tuv8", "wxyz9", "0", "0"};

int countChars(std::string_view s) { return static_cast<int>(utf8::length(s)); }

// A negative count is taken as 0, since the cast to an unsigned size would turn it into a huge
// offset.
std::size_t byteOffset(std::string_view s, int chars) {
  return utf8::offsetOf(s, static_cast<std::size_t>(std::max(0, chars)));
}

// The pieces are views into the given string, which must outlive them.
std::vector<std::string_view> splitChars(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t next = utf8::nextChar(s, i);
    out.push_back(s.substr(i, next - i));
    i = next;
  }
  return out;
}

bool isAsciiAlnum(std::string_view ch) {
  if (ch.size() != 1) return false;
  const char c = ch[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const TextFont& fieldFont() { return TextFont::font(kFieldFont); }

}  // namespace

TextField::State& TextField::state() { return Tab::current().get<State>(); }

// Hands the request over once; on a desktop update() files it again each frame while the field
// stays focused and no keyboard object exists.
std::optional<TextField::Area> TextField::takeTextEntryRequest() {
  State& s = state();
  std::optional<Area> area = s.textEntry;
  s.textEntry.reset();
  return area;
}

void TextField::closeKeyboard() {
  State& s = state();
  if (s.keyboard) s.keyboard->close();
  s.keyboard.reset();
}

TextField::TextField() { init(); }

TextField::TextField(int x_, int y_, int width_, int height_) {
  init();
  x = x_;
  y = y_;
  width = width_;
  height = height_;
}

// setText() runs while the type is still the default, so mask and shown text are rebuilt once the
// real type is known. The initial text is not cut to maxLength.
TextField::TextField(std::string_view text, int maxLength_, int inputType) {
  init();
  setText(text);
  maxLength = maxLength_;
  inputType_ = inputType;
  refreshMask();
  refreshShown();
}

// The shared state holds a raw pointer to the focused field, which must not outlive it. The tab
// itself may already be gone, hence the lookups that can return null.
TextField::~TextField() {
  Tab* tab = Tab::currentOrNull();
  if (!tab) return;
  if (State* s = tab->find<State>(); s && s->focusedField == this) s->focusedField = nullptr;
}

void TextField::init() {
  State& s = state();
  deleteCommand = std::make_shared<UiCommand>("Xóa", this, kDeleteAction);
  s.caretHeight = Screen::state().inputLineHeight + 1;
  if (DeviceInfo::state().isPC) s.tapTimeoutIndex = 0;
  // The frame image is kept in the tab's state, so the first field loads it and later ones reuse
  // it.
  if (!s.frameImageLoaded) {
    s.frameImage = Canvas::loadImageX4(kFrameImagePath);
    s.frameImageLoaded = true;
  }
}

bool TextField::keyPressed(int code) {
  const bool desktop = DeviceInfo::state().isPC;
  if (code == -8 && desktop) {
    // The guard is lowered by update(), so repeated backspace events within one frame delete a
    // single character.
    if (backspaceGuard_ < 1) {
      backspaceGuard_ = 1;
      backspace();
    }
    return true;
  }
  if (code == -8 || code == 8 || code == 19 || code == 204) {
    backspace();
    return true;
  }
  // Codes up to 31 are control codes and go on to the keypad path, where they end a multi-tap
  // sequence.
  if (code > 31 && state().fullKeyboard) {
    typeChar(code);
    return false;
  }
  keypadKey(code);
  return true;
}

void TextField::typeChar(int code) {
  // A typed key passes the very filter of a paste.
  const std::string ch = fitted(utf8::encode(static_cast<char32_t>(code)), 1);
  if (ch.empty()) return;
  if (length_ < maxLength) {
    std::string& paste = DeviceInfo::state().pasteBuffer;
    // With text waiting in the paste buffer, 'v' stands for the paste. The buffer is emptied, so
    // the next 'v' types a letter again. With maxLength 10 and 7 characters present, at most 3 are
    // taken.
    if (code == 'v' && DeviceInfo::state().isPC && !paste.empty()) {
      // A paste is cut to the room left and filtered like typed keys.
      const std::string piece = fitted(paste, maxLength - length_);
      paste.clear();
      insertAtCaret(piece);
    } else {
      insertAtCaret(ch);
    }
    refreshMask();
    scrollToCaret();
  }
  // Runs even when the field was full, so that the keyboard keeps showing the field's own text.
  syncKeyboard();
}

void TextField::keypadKey(int code) {
  State& s = state();
  int key = -1;
  if (code == '*')
    key = 10;
  else if (code == '#')
    key = 11;
  else if (code >= '0' && code <= '9')
    key = code - '0';
  if (key < 0) {
    // Ends the sequence: the next keypad key starts a new character. A raw code that
    // equals a key number must not pass for that key.
    tapIndex_ = 0;
    s.lastKey = code >= 0 && code <= 11 ? kNoKey : code;
    return;
  }
  // The clamp keeps a tapTimeoutIndex outside the table from reading past its ends.
  const int timeout = kTapTimeouts[static_cast<std::size_t>(
      std::clamp(s.tapTimeoutIndex, 0, static_cast<int>(kTapTimeouts.size()) - 1))];
  if (inputType_ == NUMBER) {
    const std::string ch(1, static_cast<char>(code));
    if (length_ < maxLength) {
      insertAtCaret(ch);
      refreshMask();
      scrollToCaret();
    }
    syncKeyboard();
    // Digits need no composing: the next update() counts this down to 0 and forgets the last key.
    tapPending_ = 1;
    return;
  }
  const auto table =
      inputType_ == PASSWORD || inputType_ == ALNUM ? kPlainKeypadTable : kKeypadTable;
  const std::vector<std::string_view> chars = splitChars(table[static_cast<std::size_t>(key)]);
  // The same key in time swaps the letter before the caret for the next in its string: three
  // presses of 2 give a, b, then c, and after the last entry it wraps to the first. Length and
  // caret stay, though the byte count may change, as from "2" to "á". Being tested before the
  // length, this also works in a full field.
  if (key == s.lastKey && tapPending_ > 0 && caretPos_ > 0) {
    tapIndex_ = (tapIndex_ + 1) % static_cast<int>(chars.size());
    const std::size_t end = byteAt(caretPos_);
    const std::size_t begin = byteAt(caretPos_ - 1);
    text_.replace(begin, end - begin, chars[static_cast<std::size_t>(tapIndex_)]);
    tapPending_ = timeout;
    refreshMask();
    refreshShown();
  } else if (length_ < maxLength) {
    tapIndex_ = 0;
    insertAtCaret(chars[0]);
    tapPending_ = timeout;
    refreshMask();
    adjustScroll();
  }
  s.lastKey = key;
  syncKeyboard();
}

// Checks neither room nor allowed characters; callers do both first. The shown text is stale until
// they refresh it.
void TextField::insertAtCaret(std::string_view piece) {
  if (piece.empty()) return;
  text_.insert(byteAt(caretPos_), piece);
  const int added = countChars(piece);
  length_ += added;
  caretPos_ += added;
}

// Refused characters use up no room: an ALNUM field with room for 3 makes "abc" of "a-b c1".
std::string TextField::fitted(std::string_view piece, int room) const {
  std::string out;
  if (room <= 0) return out;
  // Malformed bytes become U+FFFD, as typed text does on its way in.
  const std::string clean = utf8::sanitize(piece);
  int taken = 0;
  for (std::string_view ch : splitChars(clean)) {
    if (taken >= room) break;
    if (engine::utf8::isHiddenControl(engine::utf8::codePointAt(ch, 0, ch.size()))) continue;
    if ((inputType_ == PASSWORD || inputType_ == ALNUM) && !isAsciiAlnum(ch)) continue;
    out += ch;
    ++taken;
  }
  return out;
}

std::size_t TextField::byteAt(int chars) const { return byteOffset(text_, chars); }

// While the c of "abc" is being composed the mask reads "**c". Only stars stand before the
// composed letter, so its character index is also its byte index.
void TextField::refreshMask() {
  if (inputType_ != PASSWORD) return;
  maskedText_.assign(static_cast<std::size_t>(length_), '*');
  // The letter being composed on the keypad shows until it is committed.
  if (tapPending_ > 0 && caretPos_ > 0) {
    const std::size_t begin = byteAt(caretPos_ - 1);
    const std::size_t end = byteAt(caretPos_);
    maskedText_.replace(static_cast<std::size_t>(caretPos_ - 1), 1,
                        text_.substr(begin, end - begin));
  }
}

void TextField::refreshShown() {
  shownText_ = inputType_ == PASSWORD ? maskedText_ : text_;
  // The text may have changed under an unmoved caret, so the cached width is dropped.
  caretWidthAt_ = -1;
}

int TextField::caretWidth() {
  if (caretWidthAt_ != caretPos_) {
    // Measuring with a trailing letter keeps the width of trailing spaces.
    const TextFont& font = fieldFont();
    const std::string before =
        std::string(std::string_view(shownText_).substr(0, byteOffset(shownText_, caretPos_))) +
        "a";
    caretWidth_ = font.getWidth(before) - font.getWidth("a");
    caretWidthAt_ = caretPos_;
  }
  return caretWidth_;
}

int TextField::shownWidthTo(int chars) const {
  // The mask is one byte per character, except the composed one.
  return fieldFont().getWidth(
      std::string_view(shownText_).substr(0, byteOffset(shownText_, chars)));
}

// Puts the caret 12 pixels inside the right edge, or leaves the text unshifted if it fits: at
// width 100 a caret at 120 gives -32, one at 50 gives 0.
void TextField::scrollToCaret() {
  refreshShown();
  const int p = shownWidthTo(caretPos_);
  scrollX_ = std::min(0, width - p - 12);
}

void TextField::adjustScroll() {
  refreshShown();
  if (shownText_.empty()) return;
  const int w = fieldFont().getWidth(shownText_);
  // After a deletion the shifted text may end short of the right edge; this pulls it back to fill
  // the field.
  if (scrollX_ < 0 && scrollX_ + w < width - 17) scrollX_ = width - w - 10;
  const int p = shownWidthTo(caretPos_);
  // Moves only when the caret has left the view. At width 100 and no shift, a caret at 150 passes
  // 88, so the shift becomes -68 and the caret lands at 82.
  if (scrollX_ + p <= 0)
    scrollX_ = 40 - p;
  else if (scrollX_ + p >= width - 12)
    scrollX_ = width - p - 18;
  if (scrollX_ > 0) scrollX_ = 0;
}

void TextField::perform(int action, const ActionParam&) {
  if (action == kDeleteAction) backspace();
}

// Malformed bytes are repaired, but length and type are not enforced. Resetting the tap state
// keeps the next key press from replacing a letter of the new text.
void TextField::setText(std::string_view s) {
  text_ = utf8::sanitize(s);
  length_ = countChars(text_);
  caretPos_ = length_;
  state().lastKey = kNoKey;
  tapPending_ = 0;
  tapIndex_ = 0;
  refreshMask();
  refreshShown();
  adjustScroll();
}

void TextField::clearText() {
  text_.clear();
  length_ = 0;
  caretPos_ = 0;
  clearKeyboardText();
  refreshMask();
  scrollToCaret();
}

void TextField::backspace() {
  if (caretPos_ < 1 || text_.empty()) return;
  // Both offsets are taken before the erase, while caret and text still agree.
  const std::size_t end = byteAt(caretPos_);
  const std::size_t begin = byteAt(caretPos_ - 1);
  text_.erase(begin, end - begin);
  --caretPos_;
  --length_;
  refreshMask();
  scrollToCaret();
  syncKeyboard();
}

void TextField::clearAll() {
  if (caretPos_ < 1 || text_.empty()) return;
  text_.erase(byteAt(length_ - 1));
  --length_;
  caretPos_ = std::min(caretPos_ - 1, length_);
  refreshMask();
  adjustScroll();
  focus();
  clearKeyboardText();
}

// Off the main thread only the focus marks are set, and the keyboard is opened on an iPhone alone.
void TextField::focus() {
  State& s = state();
  s.lastKey = kNoKey;
  focused = true;
  s.focusedField = this;
  if (!Tab::onMainThread()) return;
  engine::Keyboard::setHideInput(!keyboardShowsInput);
  if (!DeviceInfo::state().isIPhone) return;
  engine::KeyboardOptions options;
  options.text = text_;
  options.kind =
      inputType_ == NUMBER ? engine::KeyboardKind::NumberPad : engine::KeyboardKind::AsciiCapable;
  options.secure = inputType_ == PASSWORD;
  options.placeholder = hint;
  options.characterLimit = static_cast<std::size_t>(std::max(0, maxLength));
  s.keyboard = engine::Keyboard::open(std::move(options));
  if (s.keyboard) s.keyboard->setText(text_);
}

// Takes the focus without opening a keyboard. Dropping it leaves focusedField as it was, so
// update() still notices when this field's keyboard closes.
void TextField::setFocusQuiet(bool on) {
  State& s = state();
  s.lastKey = kNoKey;
  focused = on;
  if (!on) return;
  s.focusedField = this;
  syncKeyboard();
}

void TextField::clearKeyboardText() {
  const State& s = state();
  if (s.keyboard && s.keyboard->active()) s.keyboard->setText({});
}

void TextField::setInputType(int type) {
  inputType_ = type;
  // The limit falls back to the default, so a caller with its own maxLength sets it after the
  // type.
  maxLength = kDefaultMaxLength;
  refreshMask();
  refreshShown();
}

void TextField::syncKeyboard() const {
  const State& s = state();
  if (s.focusedField == this && s.keyboard && s.keyboard->active()) s.keyboard->setText(text_);
}

void TextField::takeKeyboardText(const std::string& s) {
  // What the keyboard shows is what the field sends: a text that does not fit is cut, and
  // the keyboard gets the cut text back.
  const std::string fit = fitted(s, maxLength);
  if (fit != s) state().keyboard->setText(fit);
  // setText() moves the caret to the end and breaks off a multi-tap sequence, so it runs only on a
  // real difference, not on every poll.
  if (fit != text_) setText(fit);
}

void TextField::update() {
  // The automation's account window stands over the login fields: while it is open they take
  // no tap and no keyboard text, and their frame does not advance.
  if (AutomationHooks::get().accountManagerOpen()) return;
  State& s = state();
  updated = true;
  if (DeviceInfo::state().isPC && backspaceGuard_ > 0) --backspaceGuard_;
  if (focused && DeviceInfo::state().isPC && !s.keyboard) s.textEntry = Area{x, y, width, height};
  if (s.keyboard && s.focusedField == this) {
    if (s.keyboard->active()) {
      if (focused) takeKeyboardText(s.keyboard->text());
    } else {
      // Closed by the player or by the root; a finished one runs the done command once.
      const bool done = s.keyboard->done();
      // The final text is taken before the keyboard is released, so the done command sees what the
      // player entered.
      if (done && focused) takeKeyboardText(s.keyboard->text());
      // Released before the command runs, so that a keyboard opened by the command is not dropped
      // here.
      s.keyboard.reset();
      // The rest of update() still uses this field, so the command must not destroy it.
      if (done && doneCommand) doneCommand->performAction();
    }
  }
  ++frameCount_;
  // When the time runs out the letter is committed: a password now hides it, and the same key
  // starts a new character.
  if (tapPending_ > 0 && --tapPending_ == 0) {
    tapIndex_ = 0;
    s.lastKey = kNoKey;
    refreshMask();
    refreshShown();
  }
  if (caretHold_ > 0) --caretHold_;
  Canvas* canvas = Canvas::instanceOrNull();
  // The release is left set, so other fields updated in this frame see it too and give up their
  // focus.
  if (canvas && canvas->input().pointerReleased) handlePointerRelease();
}

void TextField::handlePointerRelease() {
  const Canvas& canvas = Canvas::instance();
  // The clear zone reaches 20 pixels to either side of the right edge: a field at 10 with width
  // 100 clears from 90 to 130. The focus area below stops where it begins.
  if (canvas.isPointerIn(x + width - kClearZone, y, 2 * kClearZone, height)) {
    clearText();
    focused = true;
  } else if (canvas.isPointerIn(x, y, width - kClearZone, height)) {
    focus();
  } else {
    setFocusQuiet(false);
  }
}

void TextField::paintBox(DrawContext& g, int bx, int by, int bw, int bh, int tx, int ty) const {
  g.setColor(0x000000);
  const State& s = state();
  // The hint and the typed text are too far apart in colour for one ground: the hint has a
  // dark one of its own, the second pair of tile sets. A word being composed takes its place.
  const bool showsHint = shownText_.empty() && !(focused && !s.composing.empty());
  // A set is three tiles stacked as left, middle and right. A focused field showing its hint uses
  // the fourth set, at 3 * 3 * 27 = 243.
  const int base = ((showsHint ? 2 : 0) + (focused ? 1 : 0)) * 3 * kTileHeight;
  g.drawRegion(s.frameImage, 0, base, kTile, kTileHeight, DrawContext::TRANS_NONE, bx, by, 0);
  g.drawRegion(s.frameImage, 0, base + 2 * kTileHeight, kTile, kTileHeight, DrawContext::TRANS_NONE,
               bx + bw - kTile, by, 0);
  // This middle tile sits against the right one and covers what whole tiles leave over. At width
  // 100 the loop fills 29 to 58, and this one spans 42 to 71.
  g.drawRegion(s.frameImage, 0, base + kTileHeight, kTile, kTileHeight, DrawContext::TRANS_NONE,
               bx + bw - 2 * kTile, by, 0);
  const int middle = bw - 2 * kTile;
  if (middle >= kTile) {
    for (int i = 0; i < middle / kTile; ++i)
      g.drawRegion(s.frameImage, 0, base + kTileHeight, kTile, kTileHeight, DrawContext::TRANS_NONE,
                   bx + kTile * (i + 1), by, 0);
  }
  // Scrolled text may start left of the field or run beyond it; the clip keeps it inside the
  // frame.
  g.setClip(bx + 3, by + 1, bw - 4, bh);
  if (showsHint) {
    if (!hint.empty())
      TextFont::font(focused ? kHintFontFocused : kHintFont)
          .drawString(g, hint, tx, ty, TextFont::LEFT);
  } else {
    fieldFont().drawString(g, shownText_, tx, ty, TextFont::LEFT);
  }
}

void TextField::paint(DrawContext& g) {
  Canvas* canvas = Canvas::instanceOrNull();
  const int screenW = canvas ? canvas->viewport().screenWidth : g.canvasWidth();
  const int screenH = canvas ? canvas->viewport().screenHeight : g.canvasHeight();
  g.setClip(0, 0, screenW, screenH);
  const TextFont& font = fieldFont();
  paintBox(g, x, y - 1, width, height + 5, x + scrollX_ + 5,
           y + (height - font.getHeight()) / 2 + 2);
  // paintBox() left its own clip; the composed word and the caret get a tighter one.
  g.setClip(x + 3, y + 1, width - 4, height - 2);
  g.setColor(0x000000);
  const State& s = state();
  // One pixel left of where the next letter starts, as the text is drawn from 5 and the caret from
  // 4.
  const int cx = x + scrollX_ + 4 + caretWidth();
  if (focused && !s.composing.empty() && inputType_ != PASSWORD) {
    // Underlined, as input methods show a word not yet typed.
    const int ty = y + (height - font.getHeight()) / 2 + 2;
    font.drawString(g, s.composing, cx + 1, ty, TextFont::LEFT);
    g.setColor(kCaretColor);
    g.fillRect(cx + 1, ty + font.getHeight() - 1, font.getWidth(s.composing), 1);
  }
  // Lit for 5 frames out of 20 unless held. It stays hidden before the first update() and while a
  // keypad letter is being composed.
  if (focused && showCaret && updated && tapPending_ == 0 &&
      (caretHold_ > 0 || (frameCount_ / 5) % 4 == 0)) {
    g.setColor(kCaretColor);
    g.fillRect(cx, y + (height - s.caretHeight) / 2 + 5, 1, s.caretHeight);
  }
  // Owners paint on after the field: give them the whole screen back.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, screenW, screenH);
  if (!text_.empty() && canvas && canvas->viewport().isTouch && canvas->clearIcon)
    g.drawImage(canvas->clearIcon, x + width - 13, y + height / 2 + 3,
                DrawContext::HCENTER | DrawContext::VCENTER);
}

}  // namespace game
