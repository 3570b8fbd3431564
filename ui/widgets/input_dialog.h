#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "ui/form_keys.h"
#include "ui/widgets/soft_key_dialog.h"
#include "ui/widgets/text_field.h"

namespace game {

class Canvas;
class DrawContext;

// The canvas's one-line input dialog: a titled box over the soft-key bar with one text
// field; the typed text goes out with the right command.
class InputDialog : public SoftKeyDialog, public ActionListener {
 public:
  // Makes the tab's dialog and gives it to the canvas.
  static InputDialog& install(Canvas& canvas);
  // The tab's dialog; null before install.
  static InputDialog* instanceOrNull();

  InputDialog();

  void open(const std::string& title, UiCommandPtr command, int inputType);
  void show() override;
  void paint(DrawContext& g) override;
  void keyPressed(int keyCode) override;
  void update() override;
  // On a desktop the arrows walk between the field and the sending command, and Enter sends
  // where the fire key would only clear the field; the keys the walk used are cleared.
  void takeDesktopKeys();

  // The owner that asked the question hears when the player leaves it with the field empty:
  // from then on "Xóa" with nothing left to delete hides the dialog, then tells it. A dialog
  // with no such owner keeps the field's own "Xóa".
  void setCancelListener(std::function<void()> listener);
  void perform(int action, const ActionParam& param) override;

  std::vector<std::string> titleLines;
  TextField textField;
  int margin = 40;

 private:
  bool centreDeletes() const;
  FormKeys keyWalk();

  TextField* const fields_[1] = {&textField};
  int focus_ = 0;
  std::function<void()> onCancel_;
  UiCommandPtr clearOrLeave_;
};

}  // namespace game
