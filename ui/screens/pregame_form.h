#pragma once

#include <string>
#include <string_view>

namespace game {

class DrawContext;
class TextField;
class TextFont;

// What the forms before play (login, registration, character creation) share.
struct PregameForm {
  // Asked before a guest leaves the account it plays with.
  static constexpr const char* kGuestLossText =
      "Bạn sẽ mất tài khoản đang chơi và không thể khôi phục được nếu đổi tài khoản khác, bạn có "
      "đồng ý không ?";

  static constexpr const char* kLowGraphicsRecord = "lowGraphic";
  static constexpr const char* kRestartForDataText = "Xin khởi động lại game để cập nhật dữ liệu";

  // Stores the graphics choice of the login screen's or the server list's menu, then asks for
  // the restart that applies it.
  static void chooseGraphics(bool low);
  // A one-line field's height: the canvas's input line, or a soft key's before it has one.
  static int fieldHeight();
  // The login and the registration trim alike, every byte up to the space, as the server's
  // accounts were made: the account made is the one logged in with.
  static std::string trimmed(std::string_view s);
  // On a narrow screen (175 or less) the account and password fields get short labels on
  // their left, and the server's name after serverLabel under them; elsewhere nothing is drawn.
  // A corner label or a title outlined as its screen draws it, on a plate of the plain sky's
  // colour: the sky's ground below it is too light for a light text, and where the line
  // between them falls moves with the window's height.
  static void drawPlatedLabel(DrawContext& g, const TextFont& font, std::string_view text, int x,
                              int y, int align, const TextFont& outline);
  static void paintNarrowLabels(DrawContext& g, const TextField& account, const TextField& password,
                                std::string_view serverLabel);
};

}  // namespace game
