#include "ui/canvas_actions.h"

#include <charconv>
#include <exception>

#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"

namespace game {

namespace {

constexpr const char* kPasswordLength = "Mật khẩu phải có độ dài là 6 ký tự.";
constexpr const char* kPasswordDigits = "Mật khẩu bảo vệ chỉ cho nhập số.";

// A whole signed 32-bit decimal number, or nothing.
std::optional<int32_t> parseInt(std::string_view text) {
  if (!PlatformServices::isInteger(text)) return std::nullopt;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void Canvas::perform(int action, const ActionParam& param) {
  Requests& requests = Requests::instance();
  ServerListState& list = ServerListState::instance();
  const auto inputText = [this] { return inputDialogText ? inputDialogText() : std::string(); };
  const auto menuIndex = [this] { return menu ? menu->selectedIndex() : 0; };

  switch (action) {
    case kCloseDialog:
    case kCloseDialog2:
    case kCloseDialog3:
    case kCloseDialog4:
    case kCloseDialog5:
      closeDialog();
      break;
    case kOpenLink:
      if (const auto link = paramText(param); link && AppObject::instanceOrNull())
        AppObject::instance().openLink(*link);
      currentDialog = nullptr;
      break;
    case kDismiss:
      if (links_.hideNoticeBox) links_.hideNoticeBox();
      currentDialog = nullptr;
      list.autoConnect = false;
      list.connectPolls = 0;
      break;
    case kShowLogin:
      closeDialog();
      if (Screen* screen = ensureLoginScreen()) screen->switchTo();
      break;
    case kQuitGame:
      if (AppObject* app = AppObject::instanceOrNull()) app->quit();
      break;
    case kSendText53:
      closeDialog();
      if (const auto text = paramText(param)) requests.sendDialogText53(*text);
      break;
    case kSendNumber76:
      closeDialog();
      if (const auto n = paramInt(param)) requests.sendDialogNumber76(*n);
      break;
    case kSendNumber77:
      // Sent before the dialog closes.
      if (const auto n = paramInt(param)) requests.sendDialogNumber77(*n);
      closeDialog();
      break;
    case kSendText17:
      closeDialog();
      if (const auto text = paramText(param)) requests.sendDialogText17(*text);
      break;
    case kPrepareGameData:
      closeDialog();
      if (links_.dropLogoImage) links_.dropLogoImage();
      if (links_.loadBigImages) links_.loadBigImages();
      PlatformServices::freeMemory();
      list.listLoaded = true;
      list.firstShow = true;
      if (links_.initScreenData) links_.initScreenData();
      if (!loginScreen || currentScreen != loginScreen.get()) {
        if (list.setUpAgain) list.setUpAgain();
      }
      break;
    case kConnectAndLogin:
      closeDialog();
      connectMain();
      sendClientInfoOfMain();
      ensureLoginScreen();
      if (login.startLogin) login.startLogin();
      break;
    case kSendNumber37:
      closeDialog();
      if (const auto n = paramInt(param)) requests.sendDialogNumber37(*n);
      break;
    case kSendCommand50:
      closeDialog();
      requests.sendDialogCommand50();
      break;
    case kSendItems13:
      closeDialog();
      if (const auto* items = paramItems(param)) requests.sendItemIndexes13(*items);
      break;
    case kNpcMenu:
    case kNpcMenuAgain:
      if (const auto npc = links_.targetNpcTemplate ? links_.targetNpcTemplate() : std::nullopt)
        requests.menu(*npc, menuIndex(), 0);
      break;
    case kNpcMenuOption:
      if (const auto n = paramInt(param)) requests.sendDialogText88(*n, inputText());
      closeDialog();
      break;
    case kSendShort27:
      if (const auto n = paramInt(param)) requests.sendDialogShort27(*n);
      break;
    case kNpcSubMenu: {
      const auto npc = links_.targetNpcTemplate ? links_.targetNpcTemplate() : std::nullopt;
      if (!npc) break;
      const auto* entries = paramTexts(param);
      if (!entries || entries->size() < 2 || !menu) {
        requests.menu(*npc, menuIndex(), 0);
        break;
      }
      // Entry 0 is the menu's title; every choice carries the index of the entry it came from.
      std::vector<UiCommandPtr> commands;
      const int32_t selected = menuIndex();
      for (std::size_t i = 1; i < entries->size(); ++i)
        commands.push_back(
            std::make_shared<UiCommand>((*entries)[i], this, kNpcSubMenuChoice, selected));
      menu->show(std::move(commands), kNpcSubMenuKind);
      break;
    }
    case kNpcSubMenuChoice: {
      const auto npc = links_.targetNpcTemplate ? links_.targetNpcTemplate() : std::nullopt;
      const auto n = paramInt(param);
      if (npc && n) requests.menu(*npc, *n, menuIndex());
      break;
    }
    case kMessageSentWait:
      showMessage("Đã gửi tin nhắn, xin chờ tin nhắn xác nhận.");
      break;
    case kMessageNotSentMoney:
      showMessage("Không thể gởi tin nhắn. Xin kiểm tra tiền và thử khởi động lại game.");
      break;
    case kMessageSentOk:
      showCancelable("Gửi tin nhắn thành công");
      break;
    case kMessageNotSent:
      showCancelable("Không thể gửi tin nhắn");
      break;
    case kPredictionSent:
      showMessage("Chúc mừng bạn đã gởi tin nhắn dự đoán thành công.");
      break;
    case kMessageFailed:
      showMessage("Tin nhắn gửi không thành công.");
      break;
    case kRenameCharacter: {
      const std::string text = inputText();
      const auto n = paramInt(param);
      if (text.empty() || !n) break;
      requests.renameCharacter(text, *n);
      if (links_.showNoticeWait) links_.showNoticeWait("Xin chờ", 100);
      break;
    }
    case kAskProtectionPassword:
      if (setInputDialogMode) setInputDialogMode(kProtectionInputMode);
      if (openInputDialog)
        openInputDialog("Nhập mật khẩu bảo vệ",
                        std::make_shared<UiCommand>("Đồng ý", this, kSendProtectionPassword),
                        kNumericInputType);
      break;
    case kSendProtectionCode: {
      const std::string text = inputText();
      closeDialog();
      if (const auto code = parseInt(Util::trim(text)))
        requests.sendProtectionCode(*code);
      else
        PlatformServices::logError("Loi tai 88837 not a number");
      break;
    }
    case kAskCancelProtection: {
      const std::string text = inputText();
      closeDialog();
      if (text.size() < 6)
        showMessage(kPasswordLength);
      else if (!parseInt(text))
        showMessage(kPasswordDigits);
      else
        showYesNo("Bạn có muốn huỷ chức năng bảo vệ tài khoản không ?", kCancelProtection, text,
                  kDismiss, {});
      break;
    }
    case kSendProtectionPassword: {
      const std::string text = inputText();
      closeDialog();
      if (text.size() < 6) {
        showMessage(kPasswordLength);
      } else if (const auto password = parseInt(text)) {
        requests.sendProtectionPassword(*password);
      } else {
        showMessage(kPasswordDigits);
        PlatformServices::logError("Loi tai 888361 Gamescavas not a number");
      }
      break;
    }
    case kCancelProtection:
      closeDialog();
      if (const auto text = paramText(param))
        if (const auto password = parseInt(*text)) requests.cancelProtection(*password);
      break;
    case kMenuOfFour:
      requests.menu(4, menuIndex(), 0);
      break;
    case kStartLogin:
      ensureLoginScreen();
      if (login.startLogin) login.startLogin();
      if (links_.hideSystemKeyboard) links_.hideSystemKeyboard();
      break;
    case kResetQuitCounter:
      if (links_.resetQuitCounter) links_.resetQuitCounter();
      break;
    case kShowServerList:
      closeDialog();
      if (list.firstShow) {
        if (Screen* screen = ensureServerSelectScreen()) screen->switchTo();
      } else if (list.resetAndShow) {
        list.resetAndShow();
      }
      break;
    default:
      break;
  }
}

}  // namespace game
