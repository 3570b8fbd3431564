/*
 * Carries out the commands whose listener is the canvas. Canvas::perform offers an action id and
 * its parameter to five families of handlers in turn and stops at the first that knows the id. A
 * handler closes or opens a dialog, changes screen or connection, or turns the parameter, the
 * input dialog's text and the menu's selection into a request to the server. Longer exchanges run
 * as chains: a handler opens a menu or dialog whose commands carry further ids, and the player's
 * choice comes back through perform. The handlers keep nothing between calls, so whatever a later
 * step needs travels in the command's parameter or stays in the canvas's parts.
 */
#include <exception>

#include "core/device_info.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab_root.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "world/char.h"
#include "world/npc.h"

namespace game {

namespace {

constexpr const char* kPasswordLength = "Mật khẩu phải có độ dài là 6 ký tự.";
constexpr const char* kPasswordDigits = "Mật khẩu bảo vệ chỉ cho nhập số.";
// The input dialog's field: the numeric input type, and the field mode set for the
// protection password.
constexpr int kNumericInputType = 1;
constexpr int kProtectionInputMode = 6;

// A whole signed 32-bit decimal number, or nothing.
std::optional<int32_t> parseInt(std::string_view text) {
  return PlatformServices::parseInteger(text);
}

// Each family answers the ids it knows and says whether it knew the id.
class CanvasActions {
 public:
  // Holds references only, so it must not outlive the call that made it: perform builds one on the
  // stack for each action.
  CanvasActions(Canvas& canvas, const ActionParam& param) : c_(canvas), param_(param) {}

  bool dialogs(int action);
  bool session(int action);
  bool dialogRequests(int action);
  bool npcMenus(int action);
  bool protection(int action);

 private:
  // Returns a copy of the field's text, empty when there is no input dialog. Handlers that close
  // the dialog take this copy first, so what closing does to the field cannot change what they
  // send.
  std::string inputText() const {
    return c_.inputDialog ? c_.inputDialog->textField.text() : std::string();
  }
  // Without a menu the index is 0, so the requests built on it still go out.
  int menuIndex() const { return c_.menu ? c_.menu->selectedIndex() : 0; }
  // The template of the player's target non-player character, which the menus of such a
  // character send; a character without a template has no menu to answer.
  static std::optional<int32_t> targetNpc() {
    // The target is held weakly: lock() gives null once the character is gone, and otherwise keeps
    // it alive while its template is read. Template 0 is valid; only negative numbers mean none.
    const std::shared_ptr<Npc> npc = Char::player().targetNpc.lock();
    if (!npc || npc->templateId() < 0) return std::nullopt;
    return npc->templateId();
  }

  Canvas& c_;
  const ActionParam& param_;
};

// A known id returns true even when its parameter or a needed object is absent and nothing was
// done. False only means that another family should be tried.
bool CanvasActions::dialogs(int action) {
  switch (action) {
    case Canvas::kCloseDialog:
    case Canvas::kCloseDialog2:
    case Canvas::kCloseDialog3:
    case Canvas::kCloseDialog4:
    case Canvas::kDeclineServerQuestion:
    // The server's question carries a text for "Có" that no answer of the client sends: the
    // dialog closes as it does for "Không", rather than staying open under the player's tap.
    case Canvas::kAcceptServerQuestion:
      c_.closeDialog();
      return true;
    case Canvas::kOpenLink:
      // The link opens only when the parameter holds text and the application object exists; the
      // dialog goes away in either case.
      if (const auto link = paramText(param_); link && AppObject::instanceOrNull())
        AppObject::instance().openLink(*link);
      c_.currentDialog = nullptr;
      return true;
    case Canvas::kAcknowledge:
      c_.hideNoticeBox();
      c_.currentDialog = nullptr;
      return true;
    case Canvas::kDismiss: {
      c_.hideNoticeBox();
      c_.currentDialog = nullptr;
      ServerListState& list = ServerListState::instance();
      // This sets the id apart from kAcknowledge: besides hiding the box and the dialog, it turns
      // the server list's automatic connecting off and sets its poll count back to 0. The refusal
      // in the cancel-protection question uses this id too.
      list.autoConnect = false;
      list.connectPolls = 0;
      return true;
    }
    case Canvas::kMessageSentWait:
      c_.showMessage("Đã gửi tin nhắn, xin chờ tin nhắn xác nhận.");
      return true;
    case Canvas::kMessageNotSentMoney:
      c_.showMessage("Không thể gởi tin nhắn. Xin kiểm tra tiền và thử khởi động lại game.");
      return true;
    case Canvas::kMessageSentOk:
      c_.showCancelable("Gửi tin nhắn thành công");
      return true;
    case Canvas::kMessageNotSent:
      c_.showCancelable("Không thể gửi tin nhắn");
      return true;
    case Canvas::kPredictionSent:
      c_.showMessage("Chúc mừng bạn đã gởi tin nhắn dự đoán thành công.");
      return true;
    case Canvas::kMessageFailed:
      c_.showMessage("Tin nhắn gửi không thành công.");
      return true;
    default:
      return false;
  }
}

bool CanvasActions::session(int action) {
  ServerListState& list = ServerListState::instance();
  switch (action) {
    case Canvas::kShowLogin:
      c_.closeDialog();
      if (Screen* screen = c_.ensureLoginScreen()) screen->switchTo();
      return true;
    case Canvas::kQuitGame:
      if (AppObject* app = AppObject::instanceOrNull()) app->quit();
      return true;
    case Canvas::kPrepareGameData:
      c_.closeDialog();
      c_.world.logoImage.reset();
      ImageStore::loadBigImages();
      PlatformServices::freeMemory();
      list.listLoaded = true;
      // kShowServerList reads this flag: while it is set the server selection screen is shown,
      // otherwise the download is offered.
      list.firstShow = true;
      GameScreen::prepareMap();
      // The list screen is set up unless the login screen is the current one. The null test
      // matters: with no login screen and no current screen both pointers are null, and comparing
      // them alone would skip the set-up.
      if (!c_.loginScreen || c_.currentScreen != c_.loginScreen.get()) {
        if (ServerListScreen* screen = ServerListScreen::instance()) screen->setUp();
      }
      return true;
    case Canvas::kConnectAndLogin:
      c_.closeDialog();
      c_.connectMain();
      c_.sendClientInfoOfMain();
      // Called for its effect, the pointer being unused: startLogin is static, so the login screen
      // is made before it runs. The connection and the client information come earlier, ahead of
      // the login.
      c_.ensureLoginScreen();
      LoginScreen::startLogin();
      return true;
    // The login step alone, without opening a connection or sending the client information as
    // kConnectAndLogin does.
    case Canvas::kStartLogin:
      c_.ensureLoginScreen();
      LoginScreen::startLogin();
      TabRoot::ofCurrentTab().hideKeyboard();
      return true;
    case Canvas::kResetQuitCounter:
      DeviceInfo::state().numberQuit = 0;
      return true;
    case Canvas::kShowServerList:
      c_.closeDialog();
      if (list.firstShow) {
        if (Screen* screen = c_.ensureServerSelectScreen()) screen->switchTo();
      } else {
        ServerListScreen::offerDownload();
      }
      return true;
    default:
      return false;
  }
}

// The answers of the server's dialogs, each one request.
bool CanvasActions::dialogRequests(int action) {
  Requests& requests = Requests::instance();
  switch (action) {
    case Canvas::kAnswerMenuText53:
      c_.closeDialog();
      if (const auto text = paramText(param_)) requests.answerMenuText53(*text);
      return true;
    case Canvas::kAnswerMenuNumberAfterClosing:
      c_.closeDialog();
      if (const auto n = paramInt(param_)) requests.answerMenuNumberAfterClosing(*n);
      return true;
    case Canvas::kAnswerMenuNumberBeforeClosing:
      // Sent before the dialog closes.
      if (const auto n = paramInt(param_)) requests.answerMenuNumberBeforeClosing(*n);
      c_.closeDialog();
      return true;
    case Canvas::kAnswerMenuText17:
      c_.closeDialog();
      if (const auto text = paramText(param_)) requests.answerMenuText17(*text);
      return true;
    case Canvas::kAnswerServerDialogNumber:
      c_.closeDialog();
      if (const auto n = paramInt(param_)) requests.answerServerDialogNumber(*n);
      return true;
    case Canvas::kConfirmServerDialog:
      c_.closeDialog();
      requests.confirmServerDialog();
      return true;
    case Canvas::kSendChosenBagItems:
      c_.closeDialog();
      if (const auto* items = paramItems(param_)) requests.sendChosenBagItems(*items);
      return true;
    case Canvas::kAnswerServerMenu:
      if (const auto n = paramInt(param_)) requests.answerServerMenu(*n);
      return true;
    case Canvas::kRenameCharacter: {
      const std::string text = inputText();
      const auto n = paramInt(param_);
      // An empty name or a parameter without a number leaves the dialog as it is, so the player
      // can go on typing.
      if (text.empty() || !n) return true;
      requests.renameCharacter(text, *n);
      if (c_.noticeBox) c_.noticeBox->showWaitNotice();
      return true;
    }
    default:
      return false;
  }
}

bool CanvasActions::npcMenus(int action) {
  Requests& requests = Requests::instance();
  switch (action) {
    case Canvas::kNpcMenu:
    case Canvas::kNpcMenuAgain:
      // The last argument is the choice within a sub-menu, 0 here because none was opened.
      if (const auto npc = targetNpc()) requests.menu(*npc, menuIndex(), 0);
      return true;
    case Canvas::kAnswerServerInput:
      if (const auto n = paramInt(param_)) requests.answerServerInput(*n, inputText());
      c_.closeDialog();
      return true;
    case Canvas::kNpcSubMenu: {
      const auto npc = targetNpc();
      if (!npc) return true;
      const auto* entries = paramTexts(param_);
      // With a title alone, or no menu to show the entries in, there is nothing to choose, so the
      // selection is answered at once with sub-choice 0.
      if (!entries || entries->size() < 2 || !c_.menu) {
        requests.menu(*npc, menuIndex(), 0);
        return true;
      }
      // Entry 0 is the menu's title; every choice carries the index of the entry it came from.
      std::vector<UiCommandPtr> commands;
      // Read before show() puts new commands in the menu, and carried by each of them, because the
      // menu's index is read afresh for the second choice. Selecting 2 first and 1 in the sub-menu
      // ends as menu(npc, 2, 1).
      const int32_t selected = menuIndex();
      // Starting at 1 skips the title: entries {T, A, B} give two commands, A and B.
      for (std::size_t i = 1; i < entries->size(); ++i)
        commands.push_back(
            std::make_shared<UiCommand>((*entries)[i], &c_, Canvas::kNpcSubMenuChoice, selected));
      c_.menu->show(std::move(commands), Canvas::kNpcSubMenuKind);
      return true;
    }
    case Canvas::kNpcSubMenuChoice: {
      // The target is looked up again when the choice is made, so a choice made after the
      // character is gone sends nothing.
      const auto npc = targetNpc();
      const auto n = paramInt(param_);
      if (npc && n) requests.menu(*npc, *n, menuIndex());
      return true;
    }
    case Canvas::kMenuOfFour:
      // The template is the fixed number 4, so this works without a target.
      requests.menu(4, menuIndex(), 0);
      return true;
    default:
      return false;
  }
}

// The account protection: its password is six digits.
bool CanvasActions::protection(int action) {
  Requests& requests = Requests::instance();
  switch (action) {
    case Canvas::kAskProtectionPassword:
      // Asks only: the dialog's command comes back as kSendProtectionPassword, which reads the
      // field and sends the number. Without an input dialog nothing happens.
      if (InputDialog* dialog = c_.inputDialog) {
        dialog->textField.setInputType(kProtectionInputMode);
        dialog->open("Nhập mật khẩu bảo vệ",
                     std::make_shared<UiCommand>("Đồng ý", &c_, Canvas::kSendProtectionPassword),
                     kNumericInputType);
      }
      return true;
    case Canvas::kSendProtectionCode: {
      const std::string text = inputText();
      c_.closeDialog();
      // Blanks around the code are trimmed and its length is not tested, unlike the passwords
      // below. A text that is not a number is logged and not sent.
      if (const auto code = parseInt(Util::trim(text)))
        requests.sendProtectionCode(*code);
      else
        PlatformServices::logError("protection code is not a number");
      return true;
    }
    case Canvas::kAskCancelProtection: {
      const std::string text = inputText();
      c_.closeDialog();
      // Length is tested before digits, so "12a" gets the length message and "12345a" the digits
      // message. Only a text that passes both reaches the question, which carries it as the
      // parameter of kCancelProtection.
      if (text.size() < 6)
        c_.showMessage(kPasswordLength);
      else if (!parseInt(text))
        c_.showMessage(kPasswordDigits);
      else
        c_.showYesNo("Bạn có muốn huỷ chức năng bảo vệ tài khoản không ?",
                     Canvas::kCancelProtection, text, Canvas::kDismiss, {});
      return true;
    }
    case Canvas::kSendProtectionPassword: {
      const std::string text = inputText();
      c_.closeDialog();
      if (text.size() < 6) {
        c_.showMessage(kPasswordLength);
      } else if (const auto password = parseInt(text)) {
        requests.sendProtectionPassword(*password);
      } else {
        c_.showMessage(kPasswordDigits);
        PlatformServices::logError("protection password is not a number");
      }
      return true;
    }
    case Canvas::kCancelProtection:
      c_.closeDialog();
      // The password comes from the question's parameter, not from the input dialog, which was
      // closed before the question was shown. It travels as text and is parsed again here; a
      // failure sends nothing.
      if (const auto text = paramText(param_))
        if (const auto password = parseInt(*text)) requests.cancelProtection(*password);
      return true;
    default:
      return false;
  }
}

}  // namespace

// No id is answered by two families, so their order does not change the result. A new id needs a
// case in just one of them; a new family must also be added to this list.
void Canvas::perform(int action, const ActionParam& param) {
  CanvasActions actions(*this, param);
  // Unknown ids do nothing.
  for (const auto family :
       {&CanvasActions::dialogs, &CanvasActions::session, &CanvasActions::dialogRequests,
        &CanvasActions::npcMenus, &CanvasActions::protection})
    if ((actions.*family)(action)) return;
}

}  // namespace game
