#pragma once

#include <string>
#include <string_view>

namespace game {

// What the forms before play (login, registration, character creation) share.
struct PregameForm {
  // A one-line field's height: the canvas's input line, or a soft key's before it has one.
  static int fieldHeight();
  // The login and the registration trim alike, every byte up to the space, as the server's
  // accounts were made: the account made is the one logged in with.
  static std::string trimmed(std::string_view s);
};

}  // namespace game
