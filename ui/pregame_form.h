#pragma once

#include <string>
#include <string_view>

namespace game {

// What the account forms before play share.
struct PregameForm {
  // The login and the registration trim alike, every byte up to the space, as the server's
  // accounts were made: the account made is the one logged in with.
  static std::string trimmed(std::string_view s);
};

}  // namespace game
