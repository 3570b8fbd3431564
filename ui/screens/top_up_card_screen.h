#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"

namespace game {

// Redeems a prepaid card over the running world: which cards count, the card's serial and
// code, "Đóng" and "Nạp thẻ". Both texts go to the server once and the screen is forgotten, so
// nothing of the card stays in the client. One per tab, made on first use.
class TopUpCardScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kClose = 1, kTopUp = 2 };
  static constexpr const char* kDescription = "Nạp thẻ Vina, Mobi, Viettel, Gate";
  static constexpr const char* kNoSerialText = "Vui lòng nhập số serial";
  static constexpr const char* kNoCodeText = "Vui lòng nhập mã code";

  struct State {
    std::unique_ptr<TopUpCardScreen> screen;
  };
  static State& state();
  static TopUpCardScreen& instance();
  // The next instance() builds a fresh screen with empty fields for the current screen size.
  static void releaseInstance();

  TopUpCardScreen();

  void switchTo() override;
  void keyTyped(int code) override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  TextField serialField;
  TextField codeField;
  int boxX = 0;
  int boxY = 0;
  int boxWidth = 0;
  int boxHeight = 0;
  std::vector<std::string> descriptionLines;
  // 0 the serial field, 1 the code field, other values none.
  int focusIndex = 0;

 private:
  void focusOn(int index);
  void backToWorld();
};

}  // namespace game
