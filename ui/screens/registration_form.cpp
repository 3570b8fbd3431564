/*
 * Builds, lays out and runs the account creation form, in one of two shapes that second_ fixes
 * when the form is made. showForm is the way in: it keeps one form per tab and shows it again with
 * the texts left in it. Each frame update ticks the fields, updateKeys moves focusIndex by key or
 * tap, and paint sets the field positions that the taps are tested against. The two commands come
 * back through perform, where okStep checks the texts and sends the request and exitStep goes to
 * the server select screen. keyTyped needs focusIndex and the field's own focused flag to agree.
 */
#include "ui/screens/registration_form.h"

#include <array>
#include <memory>
#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "engine/log.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/pregame_form.h"
#include "ui/screens/server_list_screen.h"
#include "world/effects/short_effect.h"
#include "world/game_sound.h"

namespace game {

namespace {

constexpr const char* kExampleAccount = "vidu@gmail.com";
constexpr const char* kExamplePasswordHint = "Mật khẩu ví dụ: matkhau123";

// Per-tab storage for the form, reached through Tab::get. The pointer starts null, which showForm
// takes as the sign to make the form.
struct FormSlot {
  std::shared_ptr<RegisterScreen> form;
};

}  // namespace

// flag counts only on the call that makes the form; later calls do not run the constructor, so a
// different flag then changes nothing. The dialog and both waiting flags are cleared before the
// switch, so that no old wait stays over the form.
RegisterScreen& RegisterScreen::showForm(int8_t flag) {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  c.login.waitingForServer = false;
  c.waiting = false;
  FormSlot& slot = Tab::current().get<FormSlot>();
  if (!slot.form) slot.form = std::make_shared<RegisterScreen>(flag);
  slot.form->switchTo();
  return *slot.form;
}

// The tab is read once and kept in second_, so the form must be made while its own tab is current.
// Field positions are left to paint. The button positions set below serve tab 2, since paint
// places tab 1's buttons itself.
RegisterScreen::RegisterScreen(int8_t flag) : second_(Tab::current().isSecond()) {
  Canvas& c = Canvas::instance();
  Background::setUpNow();
  const int width = second_ ? 220 : 180;
  for (TextField* field : {&nameField, &passwordField, &thirdField_}) {
    field->width = width;
    field->height = PregameForm::fieldHeight();
  }
  nameField.setInputType(TextField::TEXT);
  passwordField.setInputType(TextField::PASSWORD);
  // The repeated password is typed as a password like the first one, while a referral code is
  // plain text.
  thirdField_.setInputType(second_ ? TextField::TEXT : TextField::PASSWORD);
  if (second_) {
    nameField.hint = "Tên tài khoản";
    passwordField.hint = "Mật khẩu";
    thirdField_.hint = "Mã giới thiệu";
    logo = c.world.logoImage;
  } else {
    nameField.hint = "Tên Tài Khoản Bạn Muốn Đăng Kí";
    passwordField.hint = "Nhập Mật Khẩu Cần Đăng Kí";
    thirdField_.hint = "Nhập Lại Mật Khẩu";
    if (flag == 1) {
      nameField.setText(kExampleAccount);
      // An example password is only a hint: as the field's text it would be sent as typed.
      passwordField.hint = kExamplePasswordHint;
    }
  }
  nameField.focused = true;

  okCommand = std::make_shared<UiCommand>("OK", this, kOk);
  exitCommand = std::make_shared<UiCommand>("Thoát", this, kExit);
  if (second_) {
    // Narrow screens get the buttons side by side on the bottom row, wider ones get them stacked:
    // a width of 240 gives x 40 and 130, a width of 320 gives x 120 for both, 30 apart in height.
    if (c.viewport().screenWidth <= 249) {
      okCommand->x = c.viewport().screenWidth / 2 - 80;
      okCommand->y = c.viewport().screenHeight - 25;
      exitCommand->x = c.viewport().screenWidth / 2 + 10;
      exitCommand->y = c.viewport().screenHeight - 25;
    } else {
      okCommand->x = exitCommand->x = c.viewport().screenWidth / 2 - 40;
      okCommand->y = c.viewport().screenHeight - 70;
      exitCommand->y = c.viewport().screenHeight - 40;
    }
  }
  centre = okCommand;
  left = exitCommand;
}

// Null for an index outside 0 to 2, such as the -1 that switchTo stores on a touch screen, so a
// caller that passes focusIndex has to test the result.
TextField* RegisterScreen::fieldAt(int index) {
  switch (index) {
    case 0:
      return &nameField;
    case 1:
      return &passwordField;
    case 2:
      return &thirdField_;
    default:
      return nullptr;
  }
}

// Made afresh for each use over the same three field pointers; the position that lasts between
// frames is focusIndex.
FormKeys RegisterScreen::keyWalk() { return FormKeys(fields_, DeviceInfo::state().isPC); }

void RegisterScreen::focusOnly(int index) { keyWalk().show(index, okCommand.get()); }

void RegisterScreen::switchTo() {
  Canvas& c = Canvas::instance();
  GameSound::instance().stopAllSounds();
  if (!second_) engine::log::debug("registration form shown");
  focusIndex = 0;
  if (second_)
    nameField.focused = true;
  else
    focusOnly(0);
  // A desktop types at once, whatever the layout: the form opens on its first field.
  if (c.viewport().isTouch && !DeviceInfo::state().isPC) {
    // With no field focused and the index at -1, typed keys reach no field until a tap or the key
    // walk chooses one, so the form opens without a field waiting for text.
    nameField.focused = false;
    focusIndex = -1;
  }
  Screen::switchTo();
}

void RegisterScreen::keyTyped(int code) {
  if (TextField* field = fieldAt(focusIndex); field && field->focused) field->keyPressed(code);
  Screen::keyTyped(code);
}

void RegisterScreen::update() {
  Canvas& c = Canvas::instance();
  nameField.update();
  passwordField.update();
  thirdField_.update();
  ShortEffect::updateMainList();
  Background::slideNow();
  if (c.talkBox && c.talkBox->isShowing()) return;
  // Tab 1 puts its two soft keys back each frame, so a change made to them elsewhere lasts until
  // the next update. While the talk box shows they are left alone.
  if (!second_) {
    centre = okCommand;
    left = exitCommand;
  }
}

void RegisterScreen::updateKeys() {
  Canvas& c = Canvas::instance();
  // Enter in the last field or on the button confirms (the centre command, below).
  if (keyWalk().walk(focusIndex, c.input().keyPressed, kArrowKeys)) {
    // The press is used up before Screen::updateKeys runs below, so that one press does not both
    // move the focus and run a soft key.
    c.clearKeyPressedStates();
    focusOnly(focusIndex);
  }
  if (c.input().pointerReleased) {
    auto inside = [&c](const TextField& f) { return c.isPointerIn(f.x, f.y, f.width, f.height); };
    // The first field hit ends the loop, so the order matters only where two boxes overlap: tab 2
    // tests the password row before the name row.
    const std::array<int, 3> order = second_ ? std::array{1, 0, 2} : std::array{0, 1, 2};
    for (const int i : order) {
      if (inside(*fieldAt(i))) {
        focusIndex = i;
        focusOnly(i);
        break;
      }
    }
  }
  Screen::updateKeys();
  c.clearKeyPressedStates();
}

void RegisterScreen::perform(int action, const ActionParam& /*param*/) {
  if (action == kOk)
    okStep();
  else if (action == kExit)
    exitStep();
}

// The checks and the request use the same trimmed copies, so what is tested is what is sent, while
// the fields keep their text as typed. Each failed check shows its message and returns with
// nothing sent, and the player can correct the form.
void RegisterScreen::okStep() {
  Canvas& c = Canvas::instance();
  const std::string name = PregameForm::trimmed(nameField.text());
  const std::string password = PregameForm::trimmed(passwordField.text());
  const std::string third = PregameForm::trimmed(thirdField_.text());
  if (second_) {
    if (name.empty() || password.empty()) {
      c.showMessage(kIncompleteText);
      return;
    }
    c.showMessage("Xin chờ");
    // Position gives these strings their meaning: the referral code is seventh, the name eighth
    // and the password last. A blank code goes as kNoReferral, so the list keeps its length.
    const std::array<std::string, 9> fields{
        "1",  "1",     "1", "1", "1", "1", third.empty() ? std::string(kNoReferral) : third,
        name, password};
    Requests::instance().sendRegisterForm(fields);
    return;
  }
  // Blanks are reported before the comparison, so an empty confirmation gets the incomplete
  // message and not the mismatch one.
  if (name.empty() || password.empty() || third.empty()) {
    c.showMessage(kIncompleteText);
    return;
  }
  if (password != third) {
    c.showMessage(kMismatchText);
    return;
  }
  c.showMessage("Xin chờ");
  Requests::instance().sendRegisterForm(name, password);
}

void RegisterScreen::exitStep() {
  Canvas& c = Canvas::instance();
  if (!second_) net::Session::instance().close();
  if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
}

void RegisterScreen::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  Background::paintBackground(g);
  // While a talk or say box shows, the background alone is drawn, and the fields keep the
  // positions of the last full paint.
  if ((c.talkBox && c.talkBox->isShowing()) || (c.sayBox && c.sayBox->isShowing())) return;
  const bool noDialog = !c.currentDialog;
  if (noDialog && c.uiPaint) {
    if (!second_) {
      // Positions are worked out on each paint, so they follow a resized window. On 320 by 240 the
      // frame starts at 40, 38, the fields stand at x 70 and y 58, 88 and 118, and both buttons at
      // y 158.
      const int x = (c.viewport().screenWidth - 240) / 2;
      const int y = (c.viewport().screenHeight - 163) / 2;
      c.uiPaint->paintRoundFrame(x, y, 240, 163, g);
      const int fx = c.viewport().halfWidth - 90;
      nameField.x = passwordField.x = thirdField_.x = fx;
      nameField.y = y + 20;
      passwordField.y = y + 50;
      thirdField_.y = y + 80;
      nameField.paint(g);
      passwordField.paint(g);
      thirdField_.paint(g);
      okCommand->x = fx;
      okCommand->y = thirdField_.y + 40;
      exitCommand->x = fx + 100;
      exitCommand->y = thirdField_.y + 40;
      okCommand->paint(g);
      exitCommand->paint(g);
    } else {
      // The frame grows with the field height while the rows stay 30 apart: with fields 20 high on
      // a screen 240 high, it is 110 high, starts at y 65 and has its rows at 80, 110 and 140.
      const int h = nameField.height;
      const int x = c.viewport().screenWidth <= 259 ? (c.viewport().screenWidth - 240) / 2
                                                    : (c.viewport().screenWidth - 220) / 2 - 10;
      const int y = (c.viewport().screenHeight - 3 * h - 50) / 2;
      c.uiPaint->paintRoundFrame(x, y, 240, 3 * h + 50, g);
      nameField.x = passwordField.x = thirdField_.x = x + 10;
      nameField.y = y + 15;
      passwordField.y = y + 45;
      thirdField_.y = y + 75;
      if (c.viewport().screenHeight > 160 && logo) {
        const engine::RectI box = ServerListScreen::fitLogo(
            DrawContext::imageWidth(logo), DrawContext::imageHeight(logo), nameField.y - 40, y - 4);
        // An empty box means that there is no room above the frame or that the image has no size,
        // so nothing is drawn.
        if (box.w > 0 && box.h > 0) g.drawImageFixed(logo, box.x, box.y, box.w, box.h);
      }
      nameField.paint(g);
      passwordField.paint(g);
      thirdField_.paint(g);
      PregameForm::paintNarrowLabels(g, nameField, passwordField, "Máy chủ: ");
    }
  }
  // This patch of sky colour is laid down before the version text, which tab 1 centres on it: it
  // starts 40 from the right edge and is 36 wide, so its middle is 22 from that edge.
  g.setColor(Background::state().bgSkyColour);
  g.fillRect(c.viewport().screenWidth - 40, 4, 36, 11);
  if (!second_)
    if (const AppObject* app = AppObject::instanceOrNull())
      TextFont::font(0).drawString(g, app->gameVersion, c.viewport().screenWidth - 22, 4,
                                   TextFont::CENTER);
  c.resetClip(g);
  if (!second_ && noDialog) {
    // Light on its shadow: black did not read on the dark sky.
    const TextFont& font = TextFont::font(18);
    const TextFont& shadow = TextFont::font(14);
    if (c.viewport().screenWidth > 250) {
      font.drawStringShadow(g, "Dưới 18 tuổi", 260, 10, TextFont::LEFT, shadow);
      font.drawStringShadow(g, "chỉ có thể chơi", 260, 25, TextFont::LEFT, shadow);
      font.drawStringShadow(g, "180p 1 ngày", 260, 40, TextFont::LEFT, shadow);
    } else {
      font.drawStringShadow(g, "Dưới 18 tuổi chỉ có thể chơi", c.viewport().screenWidth / 2, 5,
                            TextFont::CENTER, shadow);
      font.drawStringShadow(g, "180p 1 ngày", c.viewport().screenWidth / 2, 15, TextFont::CENTER,
                            shadow);
    }
  }
  Screen::paint(g);
}

}  // namespace game
