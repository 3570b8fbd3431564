// The chat words: the typed line said in the map every four seconds and in the world chat
// every thirty. Their texts have records of their own, written when typed.
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/record_store.h"

namespace game::behaviours {
namespace {

class AutoChat final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.autoChat && now - s.lastAutoChatTime > 3999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoChat;
  }
  void step(int64_t now) override {
    ModController::sendAutoChat();
    ModController::state().lastAutoChatTime = now;
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    rows.push_back({30, hubmenu::entry(std::string("Tự động\nChat ") +
                                           hubmenu::onOff(ModController::state().autoChat),
                                       ModController::kAutoChat)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoChat) return false;
    hubmenu::flip(ModController::state().autoChat, "Tự động chat ");
    return true;
  }
  void load(const SettingsRecord&) override {
    ModController::state().autoChatText = RecordStore::loadString(ModController::kAutoChatRecord);
  }
};

class WorldChat final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.autoWorldChat && now - s.lastWorldChatTime > 29999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::WorldChat;
  }
  void step(int64_t now) override {
    ModController::sendAutoWorldChat();
    ModController::state().lastWorldChatTime = now;
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    rows.push_back({40, hubmenu::entry(std::string("Tự động\nChat Thế\nGiới ") +
                                           hubmenu::onOff(ModController::state().autoWorldChat),
                                       ModController::kAutoWorldChat)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoWorldChat) return false;
    hubmenu::flip(ModController::state().autoWorldChat, "Tự động chat thế giới ");
    return true;
  }
  void load(const SettingsRecord&) override {
    ModController::state().autoWorldChatText =
        RecordStore::loadString(ModController::kAutoWorldChatRecord);
  }
};

}  // namespace

AutomationBehaviour& autoChat() {
  static AutoChat behaviour;
  return behaviour;
}

AutomationBehaviour& worldChat() {
  static WorldChat behaviour;
  return behaviour;
}

}  // namespace game::behaviours
