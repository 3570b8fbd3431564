// The chat words: the typed line said in the map every four seconds and in the world chat
// every thirty. Their texts have records of their own, written when typed.
#include "automation/behaviours/chat_words.h"

#include <exception>
#include <string>
#include <utility>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/record_store.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game::chatwords {
namespace {

// Sends two repeating lines, one to the map chat and one to the world chat, from state kept with
// the current tab. For each line, due compares the clock with the last send time, and step sends
// the text and then restamps that time. The texts reach the state through load, through the
// setters that also store them, or through the fallback after failed settings. The send functions
// only read the state, so a newly typed text is used at the next send.
class AutoChat final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const State& s = state();
    // The comparison is strict on whole milliseconds, so 3999 is too early and 4000 is due. The
    // last time starts at 0, which makes the first line due as soon as the switch goes on, given a
    // clock already past 4000.
    return s.autoChat && now - s.lastAutoChatTime > 3999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoChat;
  }
  void step(int64_t now) override {
    sendAutoChat();
    // Stamped even when sendAutoChat found no text, so the notice about the missing text also
    // comes every four seconds and not at each check.
    state().lastAutoChatTime = now;
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    rows.push_back(
        {30, hubmenu::entry(std::string("Tự động\nChat ") + hubmenu::onOff(state().autoChat),
                            ModController::kAutoChat)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoChat) return false;
    hubmenu::flip(state().autoChat, "Tự động chat ");
    return true;
  }
  void load(const SettingsRecord&) override {
    // The settings record is ignored because the text has its own. A missing record leaves the
    // optional empty, with no credit line put in its place.
    state().autoChatText = RecordStore::loadString(ModController::kAutoChatRecord);
  }
};

class WorldChat final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const State& s = state();
    return s.autoWorldChat && now - s.lastWorldChatTime > 29999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::WorldChat;
  }
  void step(int64_t now) override {
    sendAutoWorldChat();
    state().lastWorldChatTime = now;
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    rows.push_back({40, hubmenu::entry(std::string("Tự động\nChat Thế\nGiới ") +
                                           hubmenu::onOff(state().autoWorldChat),
                                       ModController::kAutoWorldChat)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoWorldChat) return false;
    hubmenu::flip(state().autoWorldChat, "Tự động chat thế giới ");
    return true;
  }
  void load(const SettingsRecord&) override {
    // Unlike storedOrCredit, this catches nothing: an exception from the read passes to the
    // caller.
    state().autoWorldChatText = RecordStore::loadString(ModController::kAutoWorldChatRecord);
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

namespace {

std::string storedOrCredit(const char* record) {
  try {
    // A stored but empty text counts as stored and is returned as it is; the credit line covers
    // just an absent record or a read that throws.
    if (std::optional<std::string> text = RecordStore::loadString(record)) return *text;
  } catch (const std::exception&) {
    // The credit line stands in, as for a text never typed.
  }
  return kCreditText;
}

}  // namespace

// A text the player stored outlives a failed read of the settings; only where none is stored
// does the credit line take its place.
void loadTextsAfterFailedSettings() {
  State& s = state();
  s.autoChatText = storedOrCredit(ModController::kAutoChatRecord);
  s.autoWorldChatText = storedOrCredit(ModController::kAutoWorldChatRecord);
}

void setAutoChatText(std::string text) {
  State& s = state();
  s.autoChatText = std::move(text);
  // Reads the member because text has been moved from by now.
  RecordStore::saveString(ModController::kAutoChatRecord, *s.autoChatText);
}

void setAutoWorldChatText(std::string text) {
  State& s = state();
  s.autoWorldChatText = std::move(text);
  RecordStore::saveString(ModController::kAutoWorldChatRecord, *s.autoWorldChatText);
}

void sendAutoChat() {
  const std::optional<std::string>& text = state().autoChatText;
  // An absent text and an empty one are treated alike, so no blank line goes out.
  if (!text || text->empty()) {
    hubmenu::say("Chưa cài nội dung tự động chat");
    return;
  }
  Requests::instance().chat(*text);
}

void sendAutoWorldChat() {
  const std::optional<std::string>& text = state().autoWorldChatText;
  if (!text || text->empty()) {
    hubmenu::say("Chưa cài nội dung tự động chat thế giới");
    return;
  }
  Requests::instance().chatWorld(*text);
}

}  // namespace game::chatwords

namespace game::behaviours {

AutomationBehaviour& autoChat() {
  static chatwords::AutoChat behaviour;
  return behaviour;
}

AutomationBehaviour& worldChat() {
  static chatwords::WorldChat behaviour;
  return behaviour;
}

}  // namespace game::behaviours
