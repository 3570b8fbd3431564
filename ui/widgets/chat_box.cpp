/*
 * Runs one shared line of text input per tab and passes the result to a listener. Opening builds
 * the two commands on first use and publishes them to the screens' shared state, where the soft
 * keys can reach them; desktop keys trigger the same commands in update. Both routes end in
 * perform, which sends, deletes or closes. The listener is held as a plain pointer, so it has to
 * outlive its use here.
 */
#include "ui/widgets/chat_box.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/widgets/popup_box.h"

namespace game {

namespace {

constexpr int kPromptFont = 6;
// perform compares the prompt with these exactly to tell a value question from chat, so a caller's
// prompt has to match one letter for letter for the chat settings to come back on cancel.
constexpr std::array<std::string_view, 4> kValuePrompts = {"Nhập tốc độ game", "Tăng đến mức",
                                                           "% HP", "% MP"};

struct ChatBoxState {
  std::unique_ptr<ChatBox> box;
};

}  // namespace

ChatBox& ChatBox::instance() {
  ChatBoxState& s = Tab::current().get<ChatBoxState>();
  if (!s.box) s.box = std::make_unique<ChatBox>();
  return *s.box;
}

ChatBox::ChatBox() {
  const Canvas& canvas = Canvas::instance();
  const DeviceInfo& root = DeviceInfo::state();
  const int W = canvas.viewport().screenWidth;
  textField.hint = "chat";
  textField.width = W - 6;
  if (root.isPC) textField.width = std::min(textField.width, 250);
  textField.height = Screen::state().inputLineHeight + 2;
  textField.x = W / 2 - textField.width / 2;
  textField.focused = true;
  textField.maxLength = kMaxLength;
  if (root.isWindowsPhone) textField.keyboardShowsInput = false;
  if (root.isIPhone) textField.showCaret = false;
}

void ChatBox::layout() {
  const Canvas& canvas = Canvas::instance();
  const int W = canvas.viewport().screenWidth;
  const int H = canvas.viewport().screenHeight;
  const int commandY = H - Screen::softKeyHeight() + 1;
  okCommand = std::make_shared<UiCommand>("OK", this, kOkAction, ActionParam{}, 0, commandY);
  deleteCommand =
      std::make_shared<UiCommand>("Xóa", this, kDeleteAction, ActionParam{}, 0, commandY);
  centreCommand.reset();
  width = textField.width + 20;
  if (DeviceInfo::state().isPC) width = std::min(width, 320);
  height = textField.height + 26;
  x = W / 2 - width / 2;
  y = textField.y - 18;
  okCommand->x = x;
  deleteCommand->x = x + width - 68;
  if (canvas.viewport().isTouch) {
    textField.y -= 5;
    y -= 20;
    height += 30;
    // With W at 320, OK starts at 87 and the delete command at 165; at 68 wide each, that leaves a
    // gap of 10 around the centre.
    okCommand->x = W / 2 - 73;
    deleteCommand->x = W / 2 + 5;
    okCommand->y = deleteCommand->y = H - 30;
  }
}

void ChatBox::setShown(bool shown) {
  isShown = shown;
  // The screens' soft keys answer for the box while it is open.
  Screen::State& screens = Screen::state();
  screens.chatBoxOpen = shown;
  screens.chatBoxLeft = shown ? okCommand : nullptr;
  screens.chatBoxRight = shown ? deleteCommand : nullptr;
}

void ChatBox::refreshDeleteCaption() {
  if (deleteCommand) deleteCommand->caption = textField.text().empty() ? "Đóng" : "Xóa";
}

void ChatBox::open(ChatListener* listener_, std::string chatTarget_) {
  if (!okCommand) layout();
  deleteCommand->caption = "Đóng";
  chatTarget = std::move(chatTarget_);
  listener = listener_;
  // Behind an open dialog the box stays hidden, though target and listener are already set.
  if (!Canvas::instance().currentDialog) {
    setShown(true);
    textField.focus();
  }
  textField.clearText();
}

void ChatBox::openWithKey(int code, ChatListener* listener_, std::string chatTarget_) {
  if (!okCommand) layout();
  deleteCommand->caption = "Đóng";
  chatTarget = std::move(chatTarget_);
  textField.keyPressed(code);
  // The key is typed before the box is shown, so a key that leaves no text opens nothing.
  if (!textField.text().empty() && !Canvas::instance().currentDialog) {
    listener = listener_;
    setShown(true);
  }
}

void ChatBox::keyPress(int code) {
  if (!isShown) return;
  // On the desktop Backspace reaches the box as the canvas's clear key too (update clicks
  // the delete command); taking it here as well would delete two characters.
  if (!(code == -8 && DeviceInfo::state().isPC)) textField.keyPressed(code);
  refreshDeleteCaption();
}

void ChatBox::update() {
  if (!isShown) return;
  textField.update();
  if (!DeviceInfo::state().isPC) return;
  // The box's one line keeps the typing while it is open: a click on its own "Xóa" or beside
  // it must not leave the keys with nowhere to go.
  if (!textField.focused) textField.setFocusQuiet(true);
  Canvas& canvas = Canvas::instance();
  if (canvas.input().keyPressed[KeySlot::kBack]) {
    canvas.input().keyPressed[KeySlot::kBack] = false;
    close();
    // Leaving here keeps an Enter or clear press of the same frame from acting on the closed box.
    return;
  }
  if (canvas.input().keyPressed[KeySlot::kEnter] || canvas.input().keyPressed[KeySlot::kFire]) {
    // Enter on an empty field is swallowed without sending.
    if (!textField.text().empty() && okCommand) okCommand->performAction();
    canvas.input().keyPressed[KeySlot::kEnter] = canvas.input().keyPressed[KeySlot::kFire] = false;
  }
  if (canvas.input().keyPressed[KeySlot::kClear]) {
    if (deleteCommand) deleteCommand->performAction();
    canvas.input().keyPressed[KeySlot::kClear] = false;
  }
}

void ChatBox::paint(DrawContext& g) {
  if (!isShown) return;
  const Canvas& canvas = Canvas::instance();
  const DeviceInfo& root = DeviceInfo::state();
  if (root.isWindowsPhone)
    PopupBox::paintBox(g, 0, textField.y - 5, canvas.viewport().screenWidth, height, 0xFFFFFF,
                       true);
  else
    PopupBox::paintBox(g, x, y, width, height, 0xFFFFFF, true);
  if (root.isPC) {
    TextFont::font(kPromptFont)
        .drawString(g, prompt + chatTarget, textField.x,
                    textField.y - (canvas.viewport().isTouch ? 17 : 12), TextFont::LEFT);
    canvas.resetClip(g);
    Screen::paintSoftKeyBar(g, okCommand.get(), centreCommand.get(), deleteCommand.get());
  }
  textField.paint(g);
}

void ChatBox::close() {
  // Emptied first, the delete command closes the box as its last press would.
  textField.clearText();
  // With the field empty this takes the cancel path: box hidden, chat settings restored after a
  // value prompt, listener told.
  perform(kDeleteAction, ActionParam{});
}

// Unlike close, this tells the listener nothing and leaves the prompt and input type as they are.
void ChatBox::hide() {
  textField.clearText();
  setShown(false);
}

void ChatBox::perform(int action, const ActionParam&) {
  if (action == kDeleteAction) {
    if (textField.text().empty()) {
      setShown(false);
      if (std::find(kValuePrompts.begin(), kValuePrompts.end(), prompt) != kValuePrompts.end()) {
        prompt = "Chat";
        textField.hint = "chat";
        textField.setInputType(TextField::TEXT);
        textField.maxLength = kMaxLength;
      }
      if (listener) listener->onChatCancel();
    }
    textField.backspace();
    refreshDeleteCaption();
  } else if (action == kOkAction && listener) {
    const int64_t now = PlatformServices::nowMillis();
    // A gap of 999 ms is refused and 1000 passes; a refused text stays in the field to be sent
    // again.
    if (now - lastSendTime <= kSendInterval) return;
    lastSendTime = now;
    const std::string text = textField.text();
    // The field is emptied after the listener returns, so text the listener puts there is lost.
    // The box is not closed here, and an OK press on an empty field hands over an empty string.
    listener->onChatSubmit(text, chatTarget);
    textField.clearText();
    if (deleteCommand) deleteCommand->caption = "Đóng";
    textField.clearKeyboardText();
  }
}

}  // namespace game
