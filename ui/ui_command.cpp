/*
 * Tests a button against the pointer, draws it and runs its action. isClicked() leaves isPressed
 * behind for paint(), which uses it to choose the lit look. performAction() reports to the
 * command's own listener or, without one, to the tab's fallback listener. The frame and flare
 * images are shared through the tab's State, while size and caption position belong to each
 * command.
 */
#include "ui/ui_command.h"

#include "core/draw_context.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "world/game_sound.h"

namespace game {

namespace {
constexpr int kPieceWidth = 10;
constexpr int kPieceHeight = 24;
constexpr int kPlainPaintWidth = 76;
constexpr int kWideWidth = 160;
}  // namespace

UiCommand::State& UiCommand::state() { return Tab::current().get<State>(); }

UiCommand::UiCommand() { takeSoftKeySize(); }

UiCommand::UiCommand(std::string caption_, ActionListener* listener_, int actionId_,
                     ActionParam param_)
    : caption(std::move(caption_)),
      listener(listener_),
      actionId(actionId_),
      param(std::move(param_)) {
  takeSoftKeySize();
}

// Delegates first, so the soft-key size is set in one place and only the position is added.
UiCommand::UiCommand(std::string caption_, ActionListener* listener_, int actionId_,
                     ActionParam param_, int x_, int y_)
    : UiCommand(std::move(caption_), listener_, actionId_, std::move(param_)) {
  x = x_;
  y = y_;
}

// The null listener makes performAction() turn to the tab's fallback listener.
UiCommand::UiCommand(std::string caption_, int actionId_, ActionParam param_)
    : UiCommand(std::move(caption_), nullptr, actionId_, std::move(param_)) {}

UiCommand::UiCommand(std::string caption_, int actionId_, int x_, int y_)
    : UiCommand(std::move(caption_), nullptr, actionId_, {}, x_, y_) {}

void UiCommand::takeSoftKeySize() {
  width = Screen::kSoftKeyWidth;
  height = Screen::softKeyHeight();
}

void UiCommand::setType() {
  type = kWide;
  width = kWideWidth;
  // Half of the wide frame's 160, as the caption is drawn centred on this point.
  captionX = 80;
}

void UiCommand::setTypeSmall() {
  type = kSmall;
  width = 50;
  captionX = 28;
}

// Clears isPressed on each call, so the button goes dark once the pointer leaves it. A click needs
// both the pressed and the released flag while the pointer is inside; holding alone only lights
// the button.
bool UiCommand::isClicked() {
  isPressed = false;
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->isPointerIn(x, y, width, height)) return false;
  if (canvas->input().pointerDown) isPressed = true;
  return canvas->input().pointerPressed && canvas->input().pointerReleased;
}

void UiCommand::performAction() {
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->clearPointer();
  State& s = state();
  // The talk caption counts as none, so such a command clicks only with an image or
  // forceClickSound. With playClickSound off, even forceClickSound stays silent.
  const bool captioned = !caption.empty() && caption != kTalkCaption;
  if (playClickSound && (captioned || image || forceClickSound))
    GameSound::instance().playButtonClick();
  // An id of 0 or below may still click but reaches no listener.
  if (actionId <= 0) return;
  // The listener may replace this command while it runs; keep what it needs.
  const int action = actionId;
  const ActionParam argument = param;
  if (listener) {
    listener->perform(action, argument);
  } else if (s.fallbackListener) {
    s.fallbackListener->perform(action, argument);
  }
}

// Tiles the middle piece in steps of 10 and fills the remainder with a cut piece before the right
// end. At width 76 the tiles start at 10 to 50, a 6-pixel strip covers 60 to 66, and the right end
// starts at 66.
void UiCommand::paintFrame(const ImagePtr& left, const ImagePtr& middle, const ImagePtr& right,
                           int x, int y, int width, DrawContext& g) {
  for (int offset = kPieceWidth; offset <= width - 2 * kPieceWidth; offset += kPieceWidth)
    g.drawImage(middle, x + offset, y, 0);
  if (const int rest = width % kPieceWidth; rest != 0)
    g.drawRegion(middle, 0, 0, rest, kPieceHeight, DrawContext::TRANS_NONE,
                 x + width - rest - kPieceWidth, y, 0);
  g.drawImage(left, x, y, 0);
  g.drawImage(right, x + width - kPieceWidth, y, 0);
}

void UiCommand::paint(DrawContext& g) const {
  const State& s = state();
  // The entry that the keys have reached is drawn as the one under a finger.
  const bool lit = isPressed || isMarked;
  const TextFont& font = TextFont::font(lit ? 6 : 5);
  if (!image) {
    if (!caption.empty()) {
      // A plain command is drawn 76 wide whatever its width field holds, which is why its caption
      // is centred at 38 below.
      const int frameWidth = type == kWide ? kWideWidth : type == kSmall ? width : kPlainPaintWidth;
      if (lit)
        paintFrame(s.frameLeftPressed, s.frameMidPressed, s.frameRightPressed, x, y, frameWidth, g);
      else
        paintFrame(s.frameLeft, s.frameMid, s.frameRight, x, y, frameWidth, g);
    }
    const int textX = (type == kWide || type == kSmall) ? x + captionX : x + 38;
    font.drawString(g, caption, textX, y + 7, TextFont::CENTER);
    return;
  }
  const int shift = DrawContext::keyboardLift();
  g.drawImage(image, x, y + shift, 0);
  if (lit) {
    if (pressedImage) {
      g.drawImage(pressedImage, x, y + shift, 0);
    } else if (flareCentered) {
      g.drawImage(s.flareImage, x + 8, y + shift + 8, DrawContext::HCENTER | DrawContext::VCENTER);
    } else {
      const int dx = (s.menuButtonImage && image == s.menuButtonImage) ? -10 : 0;
      g.drawImage(s.flareImage, x + dx, y + shift, 0);
    }
  }
  // The caption is centred across the image: on one 60 by 24 it is drawn at x + 30, y + 7. The
  // caption "menu" is left out.
  if (!caption.empty() && caption != "menu") {
    font.drawString(g, caption, x + DrawContext::imageWidth(image) / 2,
                    y + DrawContext::imageHeight(image) / 2 - 5, TextFont::CENTER);
  }
}

void UiCommand::invokeChat(const std::string& text) const {
  // Calling an empty std::function throws, so a command without a chat callback ignores the text.
  if (chatAction) chatAction(text);
}

}  // namespace game
