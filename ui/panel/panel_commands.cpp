// The panel's command handler.
#include <memory>
#include <string>

#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "net/connection.h"
#include "protocol/requests.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/screens/login_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/skill.h"

namespace game {

namespace {

template <typename T>
std::shared_ptr<T> paramAs(const ActionParam& p) {
  if (const auto* v = std::any_cast<std::shared_ptr<T>>(&p)) return *v;
  return nullptr;
}

Canvas* canvasOrNull() { return Canvas::instanceOrNull(); }

void endDialog() {
  if (Canvas* c = canvasOrNull()) c->closeDialog();
}

void showWaiting() {
  if (Canvas* c = canvasOrNull()) c->showWaiting();
}

// The canvas's own yes/no answers to the canvas; these answer to the main panel.
void askYesNo(Canvas& c, const std::string& text, int yesAction, ActionParam yesParam) {
  c.showTwoCommands(text, std::make_shared<UiCommand>("Có", &Panel::main(), yesAction, yesParam),
                    std::make_shared<UiCommand>("Không", &Panel::main(), 4005));
}

// The change of account forgets the stored login and shows an emptied login screen.
void leaveForOtherAccount() {
  Requests::instance().connection(true).close();
  LoginScreen::storeAccount("", "");
  Canvas* c = canvasOrNull();
  if (!c) return;
  Screen* screen = c->ensureLoginScreen();
  if (auto* login = dynamic_cast<LoginScreen*>(screen)) {
    login->accountField.setText("");
    login->passwordField.setText("");
    login->remember = false;
    // The guest left its account: the next login is with the one typed.
    login->guestMode = false;
  }
  if (screen) screen->switchTo();
}

}  // namespace

std::optional<Panel::RowSlot> Panel::slotOfRow(int row, bool boxList) const {
  if (row < 1) return std::nullopt;
  const int k = row + kItemsPerPage * itemPage - 1;
  if (boxList) return RowSlot{2, k};
  const int worn = static_cast<int>(Char::player().bodyItems.size());
  if (itemPage == 0 && k < worn) return RowSlot{0, k};
  return RowSlot{1, k - worn};
}

void Panel::confirmItemAction(int8_t kind, const std::string& text, int8_t place, int8_t index) {
  Canvas* c = canvasOrNull();
  if (!c) return;
  c->closeDialog();
  askYesNo(*c, text, 2004, ItemConfirmation{kind, place, index});
}

void Panel::confirmItemRequest(int8_t kind, const std::string& text, int16_t value) {
  Canvas* c = canvasOrNull();
  if (!c) return;
  askYesNo(*c, text, 3003, ItemConfirmation{kind, 0, value});
}

void Panel::perform(int action, const ActionParam& param) {
  for (const PanelPage* page : PanelPage::all())
    if (page->perform(*this, action, param)) return;
  Requests& rq = Requests::instance();
  const auto item = paramAs<Item>(param);

  switch (action) {
    // --- Friends, enemies, messages and ranking.
    case 8000:
      break;

    // --- Skills and potential.
    case 9000:
    case 9006:
    case 9007: {
      const int count = action == 9000 ? 1 : action == 9006 ? 10 : 100;
      rq.increaseStat(paramInt(param).value_or(16), selectedRow, count);
      endDialog();
      showWaiting();
      break;
    }

    // --- Dialog answers and the rest.
    case kClose:
      hide();
      break;
    case 4005:
    case 4007:
    case 10020:
      endDialog();
      break;
    case 10019:
      leaveForOtherAccount();
      endDialog();
      hide();
      break;
    case kTextEntered:
      // The title names the step; the shown lines may have lost a blank where they wrap.
      if (inputDialog) {
        std::string title;
        if (const auto carried = paramText(param))
          title = *carried;
        else
          for (const auto& line : inputDialog->titleLines) title += line;
        onTextEntered(inputDialog->textField.text(), title);
      }
      break;
    default:
      // The later menus' own actions.
      if (performInputResult(action, param)) break;
      break;
  }
}

}  // namespace game
