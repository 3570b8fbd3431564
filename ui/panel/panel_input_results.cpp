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
constexpr const char* kWorldChat = "Chat kênh thế giới";

// Hides only the panel's own dialog: a message or a confirmation shown over it stays.
void hideBox(const std::shared_ptr<InputDialog>& box) {
  Canvas* c = Canvas::instanceOrNull();
  if (box && c && c->currentDialog == box.get()) c->closeDialog();
}

}  // namespace

void Panel::onTextEntered(const std::string& text, const std::string& title) {
  for (const PanelPage* page : PanelPage::all())
    if (page->textEntered(*this, title, text)) return;
  Requests& rq = Requests::instance();
  const std::string field = inputDialog ? inputDialog->textField.text() : text;
  const auto hideDialog = [this] { hideBox(inputDialog); };
  if (field.empty() || text.empty()) {
    hideDialog();
    return;
  }

  if (title == kWorldChat) {
    rq.chatWorld(text);
    hideDialog();
  }
}

InputDialog& Panel::textBox() {
  if (!inputDialog) {
    inputDialog = std::make_shared<InputDialog>();
    if (Canvas* c = Canvas::instanceOrNull())
      inputDialog->textField.y = c->viewport().screenHeight - inputDialog->textField.height - 35;
  }
  // Every asking path comes through here, also for a box made before the panel listened; the
  // panel owns the box, so the box never outlives the panel it tells.
  inputDialog->setCancelListener([this] { onTextCancelled(); });
  return *inputDialog;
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
