// What the panel does with a text typed into its input dialog.
#include <memory>
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/icon_choice_dialog.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace game {

namespace {

// The questions, told apart by their titles alone.
constexpr const char* kWantedValue = "Nhập chỉ số mong muốn";
constexpr const char* kProtectionCode = "Nhập mã bảo vệ";
constexpr const char* kWorldChat = "Chat kênh thế giới";

std::optional<int32_t> wholeNumber(const std::string& text) {
  return PlatformServices::parseInteger(text);
}

void showMessage(const std::string& text) {
  if (Canvas* c = Canvas::instanceOrNull()) c->showMessage(text);
}

// Hides only the panel's own dialog: a message or a confirmation shown over it stays.
void hideBox(const std::shared_ptr<InputDialog>& box) {
  Canvas* c = Canvas::instanceOrNull();
  if (box && c && c->currentDialog == box.get()) c->closeDialog();
}

using pagekit::refuseKeepingBox;

}  // namespace

void Panel::onTextEntered(const std::string& text, const std::string& title) {
  for (const PanelPage* page : PanelPage::all())
    if (page->textEntered(*this, title, text)) return;
  Requests& rq = Requests::instance();
  const std::string field = inputDialog ? inputDialog->textField.text() : text;
  const auto hideDialog = [this] { hideBox(inputDialog); };
  const auto anyText = [this] {
    if (!inputDialog) return;
    inputDialog->textField.setInputType(TextField::TEXT);
    inputDialog->textField.maxLength = TextField::kDefaultMaxLength;
  };

  // The automation's number prompt answers in the notice lines, not in a message.
  if (title == kWantedValue && !field.empty()) {
    if (const auto n = wholeNumber(text))
      AutomationHooks::get().setIntrinsicTarget(*n);
    else
      GameScreen::addInfoLine("Chỉ số đã nhập không hợp lệ");
    hideDialog();
  }
  if (field.empty() || text.empty()) {
    hideDialog();
    return;
  }

  if (title == kProtectionCode) {
    const auto code = wholeNumber(field);
    if (!code) {
      refuseKeepingBox(*this, "Mật khẩu bảo vệ chỉ cho nhập số.");
      return;
    }
    hideDialog();
    anyText();
    hide();
    if (field.size() != 6)
      showMessage("Mã bảo vệ phải có độ dài là 6 số.");
    else
      rq.setLockInventory(*code);
  } else if (title == kWorldChat) {
    rq.chatWorld(text);
    hideDialog();
  }
}

void Panel::onTextCancelled() {
  if (!inputDialog) return;
  inputDialog->textField.setInputType(TextField::TEXT);
  inputDialog->textField.maxLength = TextField::kDefaultMaxLength;
}

void Panel::paintPopup(DrawContext& g) {
  if (iconChoiceShown()) iconChoice->paint(g);
}

bool Panel::performInputResult(int action, const ActionParam&) {
  if (action != kRefusalSeen) return false;
  Canvas* c = Canvas::instanceOrNull();
  if (c) c->currentDialog = nullptr;
  if (c && inputDialog) inputDialog->show();
  return true;
}

}  // namespace game
