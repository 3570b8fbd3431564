/*
 * Gives the forms a shared field height and a way to trim typed text.
 */
#include "ui/pregame_form.h"

#include "ui/screen.h"

namespace game {

int PregameForm::fieldHeight() {
  const int line = Screen::shared().inputLineHeight;
  return (line > 0 ? line : Screen::softKeyHeight()) + 2;
}

// Returns a copy; text of nothing but blanks comes back empty, as begin meets end.
std::string PregameForm::trimmed(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && static_cast<unsigned char>(s[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(s[end - 1]) <= ' ') --end;
  return std::string(s.substr(begin, end - begin));
}

}  // namespace game
