#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_listener.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"
#include "world/game_ui.h"

namespace game {

// A form the server asks for: its text at the top and one-line fields below, over the world,
// with "Đóng" and "OK". "OK" sends the texts of all fields back in one request; "Đóng"
// returns to the world. One per tab, made on first use.
class InputFormScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kClose = 1, kOk = 2 };
  // Field kinds of the request.
  static constexpr int kNumbers = 0;
  static constexpr int kAnyText = 1;
  static constexpr int kPassword = 2;
  static constexpr const char* kIncompleteText = "Vui lòng nhập đủ thông tin";

  // Per tab: the form. It is painted over the canvas's world screen and returns to it.
  struct State {
    std::unique_ptr<InputFormScreen> form;
  };
  static State& state();
  static InputFormScreen& instance();
  // Forgets the tab's form; the next instance() makes a new one.
  static void release();

  // Lays the form out for n fields under text and shows it; the caller then gives each field
  // its title and kind.
  void setup(int n, std::string_view text);
  void setField(int index, std::string_view title, int kind);
  // The server's request: its text and each field's title and kind; shows the form.
  void open(const std::string& text, const std::vector<ServerFormField>& fields);
  void switchToMe();

  void keyTyped(int code) override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  const std::vector<std::unique_ptr<TextField>>& fields() const { return fields_; }
  const std::vector<std::string>& textLines() const { return textLines_; }
  int focus() const { return focus_; }
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

 private:
  void focusField(int index);
  void backToWorld();
  // The canvas's world screen; null before there is one.
  static Screen* worldScreen();

  std::vector<std::unique_ptr<TextField>> fields_;
  std::vector<std::string> textLines_;
  int focus_ = 0;
};

}  // namespace game
