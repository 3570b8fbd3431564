/*
 * Keeps one waiting text per tab; a later call replaces both the text and its speaker.
 */
#include "world/talk_box.h"

#include "tab/tab.h"

namespace game {

TalkBox::State& TalkBox::state() { return Tab::current().get<State>(); }

void TalkBox::sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker) {
  State& s = state();
  s.pendingText = text;
  s.pendingSpeaker = speaker;
}

}  // namespace game
