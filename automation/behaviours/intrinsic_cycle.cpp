// The intrinsic reroll: one step of its menu every half second while it has a target.
#include "automation/behaviours/intrinsic_cycle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"

namespace game::intrinsic {
namespace {

constexpr const char* kPlus = "+";
constexpr const char* kBelow = "dưới";
constexpr const char* kBelowWord = "dưới ";
constexpr const char* kUpTo = "đến ";

// The piece after the first separator, up to the next one.
std::string_view secondPiece(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = text.substr(at + separator.size());
  return rest.substr(0, rest.find(separator));
}

std::string_view before(std::string_view text, std::string_view separator) {
  return text.substr(0, text.find(separator));
}

std::optional<int32_t> percentOf(std::string_view piece) {
  return PlatformServices::parseInteger(Util::trim(before(piece, "%")));
}

Menu* openMenu() {
  Canvas* canvas = Canvas::instanceOrNull();
  auto* menu = canvas ? dynamic_cast<Menu*>(canvas->menu.get()) : nullptr;
  return menu && menu->isShowing() ? menu : nullptr;
}

// The server's menus are answered by position. The menu closes before the entry acts, so that
// a menu the entry opens stays open.
void chooseMenuEntry(int index) {
  Menu* menu = openMenu();
  if (!menu || index < 0 || index >= static_cast<int>(menu->items.size())) return;
  const UiCommandPtr chosen = menu->items[static_cast<std::size_t>(index)];
  menu->selected = index;
  menu->hide();
  if (chosen) chosen->performAction();
}

void chooseLastMenuEntry() {
  if (const Menu* menu = openMenu()) chooseMenuEntry(static_cast<int>(menu->items.size()) - 1);
}

void closeMenu() {
  if (Menu* menu = openMenu()) menu->hide();
}

void clearIntrinsicTarget() {
  State& s = state();
  s.intrinsicTargetPercent = -1;
  s.intrinsicTargetName.clear();
}

class IntrinsicCycle final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const State& s = state();
    return s.intrinsicTargetPercent != -1 && now - s.intrinsicStepTime > 500;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::IntrinsicCycle;
  }
  void step(int64_t) override { intrinsic::step(); }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

// The chosen option reads like "<name> +a% đến b%" or "<name> dưới a% đến b%": b is the most
// the wanted value may be.
void setTarget(int32_t percent) {
  State& s = state();
  if (s.intrinsicTargetName.empty()) {
    hubmenu::say("Chỉ số đã chọn không đúng! (1)");
    return;
  }
  const std::string_view name = s.intrinsicTargetName;
  const std::optional<int32_t> most = percentOf(secondPiece(name, kUpTo));
  if (percent <= 0 || !most || *most < percent) {
    hubmenu::say("Chỉ số đã chọn không đúng! (0)");
    return;
  }
  s.intrinsicTargetPercent = percent;
  if (name.find(kPlus) != std::string_view::npos) {
    s.intrinsicTargetName = std::string(Util::trim(before(name, kPlus)));
  } else if (name.find(kBelow) != std::string_view::npos) {
    s.intrinsicTargetName = std::string(Util::trim(before(name, kBelowWord)));
  } else {
    clearIntrinsicTarget();
    hubmenu::say("Có lỗi xảy ra, vui lòng liên hệ ADMIN!");
  }
}

// The request, then entry 2 of the menu the server opens, then entry 0 of the one after it.
void step() {
  State& s = state();
  switch (s.intrinsicStep) {
    case 1:
      chooseMenuEntry(2);
      s.intrinsicStep = 2;
      break;
    case 2:
      chooseMenuEntry(0);
      s.intrinsicStep = 0;
      break;
    default:
      Requests::instance().requestIntrinsic(0);
      s.intrinsicStep = 1;
      break;
  }
  s.intrinsicStepTime = PlatformServices::nowMillis();
}

// The server reports the intrinsic every time its page opens; only a reroll in progress
// answers it, so that a player looking at the page keeps the menu.
void checkResult(const std::string& text) {
  State& s = state();
  if (s.intrinsicTargetPercent == -1) return;
  const std::string_view all = text;
  std::string_view separator;
  if (all.find(kPlus) != std::string_view::npos) {
    separator = kPlus;
  } else if (all.find(kBelow) != std::string_view::npos) {
    separator = kBelowWord;
  } else {
    clearIntrinsicTarget();
    closeMenu();
    return;
  }
  const std::string name(Util::trim(before(all, separator)));
  const std::optional<int32_t> value = percentOf(secondPiece(all, separator));
  if (!value || name != s.intrinsicTargetName || *value < s.intrinsicTargetPercent) return;
  hubmenu::say("Mở nội tại " + name + " " + std::to_string(s.intrinsicTargetPercent) +
               "% thành công!");
  clearIntrinsicTarget();
  chooseLastMenuEntry();
}

}  // namespace game::intrinsic

namespace game::behaviours {

AutomationBehaviour& intrinsicCycle() {
  static intrinsic::IntrinsicCycle behaviour;
  return behaviour;
}

}  // namespace game::behaviours
