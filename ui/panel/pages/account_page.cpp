#include "ui/panel/pages/account_page.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/text_table.h"
#include "engine/browser.h"
#include "protocol/requests.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/panel/page_kit.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/world.h"

namespace game {
namespace {

constexpr const char* kProtectionCode = "Nhập mã bảo vệ";
// The card top-up is for players past the six-star ball task.
constexpr int kLastTaskBeforeTopUp = 10;
constexpr const char* kTopUpQuery = "coda/?username=";

using pagekit::sizeOf;

bool onPhone() { return DeviceInfo::state().isIPhone; }

void openTopUp() {
  Panel::main().closeNow();
  if (TextTable::instance().language == TextTable::kLanguage2) {
    AppObject* app = AppObject::instanceOrNull();
    // No host set, nothing to open; a browser that cannot start changes nothing here. The
    // name is encoded so that it cannot add keys to the address.
    if (!app || app->topUpWebHost.empty()) return;
    app->openLink("http://" + app->topUpWebHost + "/" + std::string(kTopUpQuery) +
                  engine::browser::encodeQueryValue(pagekit::loginUserName()));
    return;
  }
  const auto& task = World::instance().playerLists().task;
  if (!task || task->taskId <= kLastTaskBeforeTopUp) {
    Canvas::instance().showMessage(
        "Bạn phải hoàn thành nhiệm vụ tìm ngọc 6 sao mới có thể nạp tiền");
    return;
  }
  TopUpCardScreen::instance().switchTo();
}

}  // namespace

std::optional<PanelTitle> AccountPage::title(const Panel&) const {
  return PanelTitle{"Tài khoản", true};
}

Panel::HeaderChoice AccountPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kAccountInfo;
  return h;
}

void AccountPage::paint(Panel& p, DrawContext& g) const {
  pagekit::paintOptionRows(p, g, Panel::state().accountEntries, true);
}

void AccountPage::select(Panel& p) const {
  const std::vector<std::string>& rows = Panel::state().accountEntries;
  if (p.selectedRow < 0 || static_cast<std::size_t>(p.selectedRow) >= rows.size()) return;
  // By caption: on a phone the top-up row is missing and the later rows move up.
  const std::string& row = rows[static_cast<std::size_t>(p.selectedRow)];
  if (row == "Mã bảo vệ") {
    Canvas::instance().closeDialog();
    InputDialog& box = pagekit::ensureTextBox(p);
    const std::string title = kProtectionCode;
    box.open(title,
             std::make_shared<UiCommand>("OK", &Panel::main(), Panel::kTextEntered,
                                         ActionParam(title)),
             TextField::NUMBER);
    TextField& f = box.textField;
    f.hint = title;
    f.maxLength = TextField::kDefaultMaxLength;
    if (Panel::touchScreen()) f.prepareTouchInput();
    // Only the phone's own keyboard opens by itself; the others wait for a tap.
    if (onPhone()) f.focus();
  } else if (row == "Bạn bè") {
    // Both lists end their wait as they come (a plain wait would end at once after a while
    // in the game, before any answer).
    Requests::instance().friendAction(0, -1);
    Canvas::instance().waitForAnswer();
  } else if (row == "Kẻ thù") {
    Requests::instance().addEnemy(0, -1);
    Canvas::instance().waitForAnswer();
  } else if (row == "Tin nhắn") {
    p.showMessages();
    pagekit::ensureTextBox(p);
  } else if (row == "Nạp tiền") {
    openTopUp();
  } else if (row == "Chức năng auto") {
    p.openAutoFunctionPage();
  }
}

void AccountPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

bool AccountPage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  if (title != kProtectionCode) return false;
  const std::string field = pagekit::typedText(p, text);
  if (field.empty() || text.empty()) {
    pagekit::hideTextBox(p);
    return true;
  }
  const auto code = pagekit::wholeNumber(field);
  if (!code) {
    pagekit::refuseKeepingBox(p, "Mật khẩu bảo vệ chỉ cho nhập số.");
    return true;
  }
  pagekit::hideTextBox(p);
  pagekit::resetToFreeText(p);
  p.hide();
  if (field.size() != 6)
    pagekit::showMessage("Mã bảo vệ phải có độ dài là 6 số.");
  else
    Requests::instance().setLockInventory(*code);
  return true;
}

void Panel::openAccountList() {
  std::vector<std::string>& rows = state().accountEntries;
  rows = {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn"};
  if (!DeviceInfo::state().isIPhone) rows.emplace_back("Nạp tiền");
  if (World::instance().autoFunctionAllowed) rows.emplace_back("Chức năng auto");
  setRows(sizeOf(rows.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

}  // namespace game
