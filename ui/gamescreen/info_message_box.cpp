/*
 * Keeps messages in arrival order, gives kind 1 the near-endless display time, and judges expiry
 * by the oldest entry, not by the newest.
 */
#include "ui/gamescreen/info_message_box.h"

#include <utility>

namespace game {

void InfoMessageBox::addMessage(std::string text, int kind) {
  if (!entries.empty() && entries.back().text == text) return;
  entries.push_back({std::move(text), kind, kind == 1 ? kUntilRemoved : kDefaultDisplayTime});
  if (entries.size() > 10) entries.erase(entries.begin(), entries.begin() + 5);
}

bool InfoMessageBox::expired() const {
  return entries.empty() || elapsed >= entries.front().displayTime;
}

}  // namespace game
