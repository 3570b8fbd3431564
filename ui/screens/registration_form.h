#pragma once

#include <cstdint>

#include "core/image/image.h"
#include "core/action_listener.h"
#include "ui/form_keys.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"

namespace game {

// The form on which the player creates an account when the server asks for one. Tab 1 asks
// for a name, a password and the password again; tab 2 for a name, a password and a referral
// code. Both send the registration request of their tab; the answer is the server's.
class RegisterScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kExit = 1003, kOk = 2008 };
  static constexpr const char* kIncompleteText = "Vui lòng điền đầy đủ thông tin";
  static constexpr const char* kMismatchText = "Mật khẩu và mật khẩu nhập lại không khớp";
  static constexpr const char* kNoReferral = "-1";

  // flag: the byte of the server's message; 1 shows an example account on tab 1's form.
  explicit RegisterScreen(int8_t flag = 0);

  // The server's registration-form message: the dialog closed, the waits ended, the tab's form
  // (made on the first message, reused with its texts after) shown.
  static RegisterScreen& showForm(int8_t flag);

  bool secondTab() const { return second_; }
  // The third field: the confirmation on tab 1, the referral code on tab 2.
  TextField& thirdField() { return thirdField_; }

  void switchTo() override;
  void keyTyped(int code) override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  TextField nameField;
  TextField passwordField;
  UiCommandPtr okCommand;
  UiCommandPtr exitCommand;
  int focusIndex = 0;
  ImagePtr logo;

 private:
  void okStep();
  void exitStep();
  FormKeys keyWalk();
  void focusOnly(int index);
  TextField* fieldAt(int index);

  bool second_ = false;
  TextField thirdField_;
  TextField* const fields_[3] = {&nameField, &passwordField, &thirdField_};
};

}  // namespace game
