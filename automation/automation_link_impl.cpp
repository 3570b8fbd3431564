/*
 * Connects the tab's AutomationLink to the automation hub: calls made through the link become
 * changes to ModController's state or calls into single behaviours. installAutomationLink() puts
 * the link in place and also makes the hub the listener for one command of the server list. The
 * link object holds no data, so whatever one call leaves behind for another lives in
 * ModController::state().
 */
#include "automation/automation_link_impl.h"

#include <memory>
#include <string>

#include "automation/behaviours/intrinsic_cycle.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/behaviours/ticker.h"
#include "automation/mod_controller.h"
#include "automation/xmap/map_travel.h"
#include "incoming/automation_link.h"
#include "tab/tab_link.h"
#include "ui/screens/server_list_state.h"

namespace game {
namespace {

class ModControllerLink : public AutomationLink {
 public:
  // A loaded map starts the hub's per-frame driver for good; nothing else waits for the map,
  // so no separate ready flag is kept.
  void mapReady() override { ModController::state().enabled = true; }
  void statsAtMaximum() override { raisestat::stop(); }
  void serverTextShown() override {
    if (auto& autoLogin = ModController::state().autoLoginState) autoLogin->done = false;
  }
  void downloadTransformChanged() override { ModController::saveSettings(); }
  void intrinsicReported(const std::string& text) override { intrinsic::checkResult(text); }
  // Reading the request also clears it: the first call after it was set gives true, and later
  // calls give false until it is set again.
  bool takeSecondDiscipleRequest() override {
    bool& asked = ModController::state().showSecondDiscipleOnLoad;
    const bool was = asked;
    asked = false;
    return was;
  }
  bool shopItemsCarryOwner() const override { return ModController::state().extraItemField; }
  // True comes back only with slaughterMonsters on, after the hub has been told to perform
  // kSlaughter; with it off nothing is performed.
  bool holdNpcPopup() override {
    if (!ModController::state().slaughterMonsters) return false;
    ModController::instance().perform(ModController::kSlaughter, true);
    return true;
  }
  void starForgingAtMaximum() override {
    ModController::State& mod = ModController::state();
    mod.crystallizeTargetStars = mod.crystallizeStars;
  }
  void showTickerText(const std::string& text) override { ticker::show(text); }
  void destinationListArrived() override { MapTravel::onDestinationList(); }
};

}  // namespace

void installAutomationLink() {
  TabLink<AutomationLink>::set(std::make_unique<ModControllerLink>());
  // The server list's debug entry "Đổi IP" is the hub's command.
  ServerListState::instance().changeIpListener = &ModController::instance();
}

}  // namespace game
