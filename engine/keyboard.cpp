#include "engine/keyboard.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/clipboard.h"
#include "engine/font.h"
#include "engine/renderer.h"
#include "engine/utf8.h"
#include "engine/view_scale.h"

namespace engine {
namespace {

// Process-wide like the platform's own keyboard: one for both tabs.
std::weak_ptr<Keyboard> gActive;
bool gHideInput = false;

struct TextEntryAsker {
  const void* asker = nullptr;
  RectI area;
};
std::vector<TextEntryAsker> gTextEntry;
constexpr RectI kNoArea{-1, -1, -1, -1};
RectI gTextEntryArea = kNoArea;  // the last one given to the platform
ViewScale gAreaScale;            // only its factors are used

constexpr int kLineHeight = 44;
constexpr int kPadding = 10;

std::size_t previousBoundary(std::string_view s, std::size_t pos) {
  if (pos == 0) return 0;
  std::size_t p = pos - 1;
  while (p > 0 && utf8::isContinuation(static_cast<std::uint8_t>(s[p])) && pos - p < 4) --p;
  return p;
}

std::size_t nextBoundary(std::string_view s, std::size_t pos) {
  return pos >= s.size() ? s.size() : utf8::nextChar(s, pos);
}

bool textInputAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The platform passes the area on to the input method, so it hears only of changes.
void setTextInputArea(const RectI& area) {
  if (area == gTextEntryArea) return;
  gTextEntryArea = area;
  const RectI at = gAreaScale.toWindow(area);
  SDL_Rect rect{at.x, at.y, at.w, at.h};
  SDL_SetTextInputRect(&rect);
}

// Text input on while a keyboard is open or a field asks for it.
void applyTextInput() {
  if (!textInputAvailable()) return;
  const bool keyboardOpen = Keyboard::activeKeyboard() != nullptr;
  const bool on = keyboardOpen || !gTextEntry.empty();
  if (on != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (on) {
      SDL_StartTextInput();
      gTextEntryArea = kNoArea;  // told again once text input is back
    } else {
      SDL_StopTextInput();
    }
  }
  // The keyboard's line places the candidates itself.
  if (!keyboardOpen && !gTextEntry.empty()) setTextInputArea(gTextEntry.back().area);
}

}  // namespace

void setTextEntry(const void* asker, bool on, RectI area) {
  auto it = std::find_if(gTextEntry.begin(), gTextEntry.end(),
                         [asker](const TextEntryAsker& a) { return a.asker == asker; });
  if (on && it == gTextEntry.end()) {
    gTextEntry.push_back(TextEntryAsker{asker, area});
  } else if (on) {
    it->area = area;
  } else if (it != gTextEntry.end()) {
    gTextEntry.erase(it);
  } else {
    return;
  }
  applyTextInput();
}

bool textEntryWanted() { return !gTextEntry.empty(); }

void setTextInputScale(float sx, float sy) {
  if (gAreaScale.sx == sx && gAreaScale.sy == sy) return;
  gAreaScale.sx = sx;
  gAreaScale.sy = sy;
  // The platform is told the area again, in the new window pixels.
  const RectI area = gTextEntryArea;
  gTextEntryArea = kNoArea;
  if (area != kNoArea && textInputAvailable()) setTextInputArea(area);
}

std::shared_ptr<Keyboard> Keyboard::open(KeyboardOptions options) {
  if (auto previous = gActive.lock()) previous->finish(KeyboardStatus::LostFocus);
  auto keyboard = std::make_shared<Keyboard>(Token{}, std::move(options));
  gActive = keyboard;
  applyTextInput();
  return keyboard;
}

Keyboard::Keyboard(Token, KeyboardOptions options) : options_(std::move(options)) {
  text_ = options_.text;
  caret_ = text_.size();
}

Keyboard::~Keyboard() {
  // Dropping the last handle of the open keyboard closes it: nothing could read it any more.
  if (status_ == KeyboardStatus::Visible && gActive.expired()) applyTextInput();
}

std::shared_ptr<Keyboard> Keyboard::activeKeyboard() {
  auto k = gActive.lock();
  return k && k->active() ? k : nullptr;
}

bool Keyboard::visible() { return activeKeyboard() != nullptr; }
void Keyboard::setHideInput(bool hide) { gHideInput = hide; }
bool Keyboard::hideInput() { return gHideInput; }

void Keyboard::setText(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
}

void Keyboard::close() {
  if (status_ == KeyboardStatus::Visible) finish(KeyboardStatus::Canceled);
}

void Keyboard::finish(KeyboardStatus status) {
  status_ = status;
  if (gActive.lock().get() == this) {
    gActive.reset();
    applyTextInput();
  }
}

std::string Keyboard::shownText() const {
  if (!options_.secure) return text_;
  return std::string(utf8::length(text_), '*');
}

bool Keyboard::accepts(std::string_view character) const {
  // Pads take ASCII keys only; any other kind takes every character beyond the controls.
  if (utf8::isHiddenControl(utf8::codePointAt(character, 0, character.size()))) return false;
  if (character.size() > 1)
    return options_.kind != KeyboardKind::NumberPad && options_.kind != KeyboardKind::PhonePad;
  const char c = character[0];
  switch (options_.kind) {
    case KeyboardKind::NumberPad: return c >= '0' && c <= '9';
    case KeyboardKind::PhonePad: return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#';
    default: return true;
  }
}

void Keyboard::handleText(std::string_view text) {
  if (!active()) return;
  std::size_t chars = utf8::length(text_);
  std::string insert;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8::sequenceLength(text, i);
    // A malformed byte is dropped rather than stored: the text goes to the game as UTF-8.
    if (len == 0) {
      ++i;
      continue;
    }
    const std::string_view character = text.substr(i, len);
    if (accepts(character) && (options_.characterLimit == 0 || chars < options_.characterLimit)) {
      insert.append(character);
      ++chars;
    }
    i += len;
  }
  text_.insert(caret_, insert);
  caret_ += insert.size();
}

bool Keyboard::handleKey(const Event& event) {
  if (!active()) return false;
  // Releases go on to the game, so that keys held when the keyboard opened do not stick.
  if (event.type != EventType::KeyDown) return false;
  switch (event.key) {
    case Key::Backspace: {
      const std::size_t p = previousBoundary(text_, caret_);
      text_.erase(p, caret_ - p);
      caret_ = p;
      break;
    }
    case Key::Delete:
      text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
      break;
    case Key::Left: caret_ = previousBoundary(text_, caret_); break;
    case Key::Right: caret_ = nextBoundary(text_, caret_); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    case Key::Return:
    case Key::KeypadEnter: finish(KeyboardStatus::Done); break;
    case Key::Escape: finish(KeyboardStatus::Canceled); break;
    case Key::V:
      if (event.control()) {
        // One line: breaks and tabs become blanks (control characters are dropped anyway).
        std::string pasted = clipboard::text().value_or(std::string());
        std::replace_if(pasted.begin(), pasted.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
        handleText(pasted);
      }
      break;
    default: break;  // typed characters arrive as text
  }
  return true;
}

void Keyboard::draw(Renderer& renderer, const std::shared_ptr<const Font>& font, int frameCount) const {
  if (!active() || gHideInput) return;
  const Size out = renderer.outputSize();
  const RectF bar{0, static_cast<float>(out.h - kLineHeight), static_cast<float>(out.w),
                  static_cast<float>(kLineHeight)};
  // The input method shows its candidates beside the line rather than anywhere.
  if (textInputAvailable()) setTextInputArea(RectI{0, out.h - kLineHeight, out.w, kLineHeight});
  renderer.fillRect(bar, Color{0.1f, 0.1f, 0.12f, 0.92f});
  renderer.fillRect(RectF{bar.x, bar.y, bar.w, 1}, Color{0.5f, 0.5f, 0.55f, 1});
  if (!font) return;

  const std::string shown = shownText();
  const RectF textRect{kPadding, bar.y, bar.w - 2 * kPadding, bar.h};
  // Keep the caret in view: shift long texts left so that it stays inside the bar.
  const std::string beforeCaret =
      options_.secure ? std::string(utf8::length(std::string_view(text_).substr(0, caret_)), '*')
                      : text_.substr(0, caret_);
  const float caretX = static_cast<float>(beforeCaret.empty() ? 0 : font->measure(beforeCaret).w);
  const float shift = std::max(0.0f, caretX - (textRect.w - 4));
  renderer.beginClip(textRect);
  const RectF inside{-shift, 0, textRect.w + shift, textRect.h};
  if (shown.empty()) {
    if (!options_.placeholder.empty())
      renderer.drawText(options_.placeholder, inside, TextStyle{font, Color{0.6f, 0.6f, 0.6f, 1}, TextAlign::MiddleLeft});
  } else {
    renderer.drawText(shown, inside, TextStyle{font, Color::white(), TextAlign::MiddleLeft});
  }
  // The caret blinks at half a second on, half off (at 60 frames a second).
  if ((frameCount / 30) % 2 == 0) {
    const float h = static_cast<float>(font->lineHeight());
    renderer.fillRect(RectF{caretX - shift, (textRect.h - h) / 2, 2, h}, Color::white());
  }
  renderer.endClip();
}

}  // namespace engine
