#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/action_listener.h"
#include "ui/ui_command.h"
#include "ui/widgets/text_field.h"

namespace game {

class DrawContext;

// Receives what the player typed into a ChatBox.
class ChatListener {
 public:
  virtual ~ChatListener() = default;
  virtual void onChatSubmit(const std::string& text, const std::string& chatTarget) = 0;
  virtual void onChatCancel() = 0;
};

// The one-line box for chat, also used to ask for a value: a text field with an "OK" and a
// "Xóa"/"Đóng" command, handing the text to a listener.
class ChatBox : public ActionListener {
 public:
  enum Action : int { kOkAction = 8000, kDeleteAction = 8001 };
  static constexpr int kMaxLength = 80;
  static constexpr int64_t kSendInterval = 999;  // ms between two sends
  static constexpr const char* kPrivateTarget = "Chat player";

  // The tab's shared box, made on first use (it needs the canvas).
  static ChatBox& instance();

  ChatBox();

  void layout();
  void open(ChatListener* listener, std::string chatTarget);
  void openWithKey(int code, ChatListener* listener, std::string chatTarget);
  void keyPress(int code);
  void update();
  void paint(DrawContext& g);
  void hide();
  // Escape: closed as an emptied box closes, its listener told of the cancel.
  void close();
  void perform(int action, const ActionParam& param) override;

  TextField textField;
  bool isShown = false;
  ChatListener* listener = nullptr;
  int64_t lastSendTime = 0;
  UiCommandPtr okCommand;
  UiCommandPtr deleteCommand;
  UiCommandPtr centreCommand;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string chatTarget;
  std::string prompt = "Chat ";

 private:
  void setShown(bool shown);
  void refreshDeleteCaption();
};

}  // namespace game
