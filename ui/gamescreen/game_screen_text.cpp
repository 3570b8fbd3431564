// What the player types into the chat box, the prompt form and the map's zone list.
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/chat_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/world.h"

namespace game {

namespace {

// Routes typed text and builds the prompt form. Text entered in the chat box goes to the
// automation first, then to a private chat, then to a prompt and last to public chat. The box's
// own title tells a prompt from plain chat, so whoever changes the title changes where the next
// text goes. showPromptDialog fills the shared dialog state, and paintDialogTitle reads its
// position and current line back when drawing.
constexpr const char* kChatTitle = "Chat";
constexpr const char* kChatFieldName = "chat";
// These titles are keys as well as captions: answerPrompt compares the box's title with them, so a
// prompt opened under any other wording is treated as chat.
constexpr const char* kGameSpeedTitle = "Nhập tốc độ game";
constexpr const char* kRaiseTargetTitle = "Tăng đến mức";
constexpr const char* kHpThresholdTitle = "% HP";
constexpr const char* kKiThresholdTitle = "% MP";
constexpr int kPromptTextFont = 10;
constexpr int kTitleFont = 19;
// The prompt's lines start below its title box.
constexpr int kPromptLinesTop = 30;
constexpr int kTitleArrowImage = 989;

// Hands a prompt's answer to the automation; false for a title that is no prompt.
bool answerPrompt(const std::string& title, const std::string& text) {
  if (title == kGameSpeedTitle) {
    AutomationHooks::get().setGameSpeed(text);
  } else if (title == kRaiseTargetTitle) {
    AutomationHooks::get().setStatRaiseTarget(text);
  } else if (title == kHpThresholdTitle) {
    // Both thresholds share one setter; the flag is false for the HP title and true for the MP
    // title.
    AutomationHooks::get().setBeanThreshold(text, false);
  } else if (title == kKiThresholdTitle) {
    AutomationHooks::get().setBeanThreshold(text, true);
  } else {
    return false;
  }
  return true;
}

// The box back in its public chat form, closed.
void resetChatBox(ChatBox& box) {
  // The title has to go back to the chat title, or the next public message would still be taken as
  // an answer to the old prompt.
  box.prompt = kChatTitle;
  box.textField.hint = kChatFieldName;
  box.textField.setInputType(TextField::TEXT);
  box.hide();
}

}  // namespace

void GameScreen::TextInput::onChatSubmit(const std::string& text, const std::string& kind) {
  GameScreen::onTextEntered(text, kind);
}

void GameScreen::TextInput::onChatCancel() { GameScreen::onTextInputClosed(); }

void GameScreen::onTextEntered(const std::string& text, const std::string& kind) {
  State& s = state();
  ChatBox& box = ChatBox::instance();
  // A keyboard prompt on a device without touch keeps the box for its next answer.
  if (!(s.keyboardPromptOpen && !canvasView::touchScreen())) box.hide();
  // The automation sees the text before any other receiver. When it returns true, nothing is sent
  // and a prompt title stays in place.
  if (AutomationHooks::get().chat(text)) return;
  Requests& requests = Requests::instance();
  // A private message ends here in either case, so text addressed to the player's own id is
  // dropped and does not leak into public chat.
  if (kind == ChatBox::kPrivateTarget) {
    if (s.privateChatTarget != Char::player().charId)
      requests.chatPlayer(text, s.privateChatTarget);
    return;
  }
  // The title is tested before the text is sent, so a prompt's answer does not show up in public
  // chat. Empty text answers no prompt and is not sent.
  if (!text.empty() && answerPrompt(box.prompt, text)) {
    resetChatBox(box);
    return;
  }
  if (!text.empty()) requests.chat(text);
}

void GameScreen::onTextInputClosed() {
  State& s = state();
  if (!s.keyboardPromptOpen) return;
  s.keyboardPromptOpen = false;
  ChatBox::instance().deleteCommand.reset();
}

void GameScreen::showPromptDialog(const std::string& leftCaption, const std::string& rightCaption,
                                  const ActionParam& leftArgument, const std::string& title,
                                  const std::string& message) {
  State& s = state();
  s.promptOpen = true;
  s.promptBlocksInput = true;
  // The layout comes before the wrapping and the scroller setup, which both read the dialog's
  // size.
  layoutDialogBox(175, 200);
  s.dialogLine = 0;
  s.promptTitle = title;
  const TextFont& font = TextFont::font(kPromptTextFont);
  s.promptLines = font.splitToArray(message, s.dialogWidth - 30);
  // The lines run below the title box; the scroller moves them there and, on touch screens,
  // tells which line a tap chose.
  s.chatScroller.reset();
  s.chatScroller.selectedIndex = -1;
  // The scroller starts 30 pixels below the dialog's top and is 30 shorter, so both end at the
  // same bottom: a dialog at 100 with height 200 gives lines from 130 to 300.
  s.chatScroller.setUp(static_cast<int>(s.promptLines.size()), font.getHeight(), s.dialogX,
                       s.dialogY + kPromptLinesTop, s.dialogWidth, s.dialogHeight - kPromptLinesTop,
                       true, 1);
  if (GameScreen* screen = instanceOrNull()) {
    // The commands get a plain pointer into the shared state, not a copy of the listener.
    ActionListener* listener = &s.actions;
    screen->centre.reset();
    screen->left = std::make_shared<UiCommand>(leftCaption, listener, kPromptLeft, leftArgument);
    screen->right = std::make_shared<UiCommand>(rightCaption, listener, kPromptRight);
  }
}

void GameScreen::showNumberPromptDialog(const std::string& leftCaption,
                                        const std::string& rightCaption, int /*number*/,
                                        const std::string& /*secondText*/, const std::string& title,
                                        const std::string& message) {
  showPromptDialog(leftCaption, rightCaption, {}, title, message);
  if (GameScreen* screen = instanceOrNull()) {
    // The form is the same as the plain prompt; only the action ids are swapped afterwards, so the
    // answer reaches the number prompt's handling.
    screen->left->actionId = kNumberPromptLeft;
    screen->right->actionId = kNumberPromptRight;
  }
}

void GameScreen::paintDialogTitle(DrawContext& g, const std::string& title, bool arrows) {
  const State& s = state();
  const TextFont& font = TextFont::font(kTitleFont);
  const int cx = Camera::instance().viewWidth / 2;
  const int w = font.getWidth(title);
  // The frame leaves 12 pixels left of the text and 10 right of it: with a centre of 160 and a
  // text width of 100, it runs from 98 to 220 around text from 110 to 210.
  const int boxX = cx - w / 2 - 12;
  const int boxY = s.dialogY + 4;
  g.setColor(0x3C1400);
  g.fillRect(boxX, boxY, w + 22, 24);
  const Canvas* canvas = Canvas::instanceOrNull();
  // Without touch the arrows show only while the title is the current line; on touch screens they
  // stay.
  if (arrows && (s.dialogLine == 0 || canvasView::touchScreen())) {
    // The arrows breathe outwards on half of every eight frames.
    const int out = canvas && canvas->frameCount % 8 < 4 ? 2 : 0;
    ImageStore::drawImageById(g, kTitleArrowImage, cx - w / 2 - 22 - out, s.dialogY + 16, 2, 3);
    ImageStore::drawImageById(g, kTitleArrowImage, cx + w / 2 + 20 + out, s.dialogY + 16, 0, 3);
  }
  g.setColor(s.dialogLine == 0 ? 0xFFFFFF : 0xE84F00);
  g.drawRect(boxX, boxY, w + 22, 24);
  font.drawString(g, title, cx, s.dialogY + 9, TextFont::CENTER);
}

}  // namespace game
