// The lucky wheel: walks to its npc, spins, and empties the full chest, once a second.
#include "automation/behaviours/lucky_wheel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/timed_menu.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace game::luckywheel {
namespace {

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

std::string joinedCaption(const UiCommand& command) {
  if (command.captionLines.empty()) {
    std::string caption = command.caption;
    for (char& c : caption)
      if (c == '\n') c = ' ';
    return caption;
  }
  std::string joined;
  for (const std::string& line : command.captionLines) {
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

void switchWheelOff(const char* text) {
  State& w = state();
  ModController::state().autoWheel = false;
  w.wheelWaitSince = 0;
  w.wheelStep = 0;
  GameScreen::addInfoLine(text);
}

// A menu step needs the server's menu: without one it waits (the step is tried again at the
// driver's next tick) until the server has been silent too long.
bool wheelMenuReady(int64_t now) {
  State& w = state();
  if (timedmenu::shown()) {
    w.wheelWaitSince = 0;
    return true;
  }
  if (w.wheelWaitSince == 0) w.wheelWaitSince = now;
  if (now - w.wheelWaitSince > kReplyTimeoutMillis) switchWheelOff(kSilentText);
  return false;
}

void askWheelNpc(State& w, int64_t now) {
  Requests::instance().openNpcMenu(kNpc);
  w.wheelStep = 1;
  w.wheelWaitSince = now;
}

// The talk, the wheel's entry, then the last choice: the spin (entry 0) or, with a full chest,
// the wheel's entry again and the prizes taken out of the chest it opens.
void wheelSequenceStep(bool emptyChest) {
  State& w = state();
  const int64_t now = PlatformServices::nowMillis();
  switch (w.wheelStep) {
    case 0:
      askWheelNpc(w, now);
      break;
    case 1:
      if (!wheelMenuReady(now)) return;
      timedmenu::choose(findMenuEntry());
      w.wheelStep = 2;
      w.wheelWaitSince = now;
      break;
    default:
      if (!wheelMenuReady(now)) return;
      timedmenu::choose(emptyChest ? findMenuEntry() : 0);
      w.wheelStep = -1;
      if (emptyChest) Requests::instance().buyItem(2, 0, 0);
      timedmenu::close();
      w.wheelStep = 0;
      break;
  }
  w.lastWheelStep = now;
}

// On the wheel's own screen: spin while the gold lasts and the server answers.
void spin(Canvas& canvas, State& w, int64_t now) {
  const Char& player = Char::player();
  if (player.gold <= kMinGold) {
    switchWheelOff(kLowGoldText);
    return;
  }
  // Every spin costs gold: gold that stays the same for too long means no spin was answered.
  if (player.gold != w.wheelSpinGold || w.wheelWaitSince == 0) {
    w.wheelSpinGold = player.gold;
    w.wheelWaitSince = now;
  } else if (now - w.wheelWaitSince > kReplyTimeoutMillis) {
    switchWheelOff(kSilentText);
    return;
  }
  const bool noticeShown = canvas.noticeBox && canvas.noticeBox->isShowing();
  if (noticeShown || Panel::main().isShowing()) {
    TopNotice::instance().clearTopNotice();
    Panel::main().hide();
  }
  Requests::instance().spinLuckyWheel(2, 7);
}

class LuckyWheel final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    return ModController::state().autoWheel && now - state().lastWheelTick > 1000;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Wheel;
  }
  void step(int64_t now) override {
    tick();
    state().lastWheelTick = now;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

int findMenuEntry() {
  Canvas* canvas = Canvas::instanceOrNull();
  const auto* menu = canvas ? dynamic_cast<const Menu*>(canvas->menu.get()) : nullptr;
  if (!menu || !menu->showing) return 0;
  const std::size_t count = std::min<std::size_t>(menu->items.size(), 256);
  for (std::size_t i = 0; i < count; ++i) {
    const UiCommandPtr& entry = menu->items[i];
    if (!entry) return 0;
    const std::string caption = utf8::toLower(joinedCaption(*entry));
    if ((contains(caption, "rương") && contains(caption, "món")) || contains(caption, "quay số") ||
        contains(caption, "vòng quay") || contains(caption, "may mắn"))
      return static_cast<int>(i);
  }
  return 0;
}

void tick() {
  ModController::State& hub = ModController::state();
  State& w = state();
  if (TileMap::state().mapId != kMap) return;
  const Char& player = Char::player();
  if (player.x != kX) {
    ModController::stepMoveTo(kX, kY);
    return;
  }
  const int64_t now = PlatformServices::nowMillis();
  if (now - w.lastWheelStep <= 500) return;
  if (hub.wheelChestFull) {
    wheelSequenceStep(true);
    // A chest sequence waiting for its menu keeps the flag until it has run through.
    if (w.wheelStep == 0 || !hub.autoWheel) hub.wheelChestFull = false;
    return;
  }
  Canvas& canvas = Canvas::instance();
  if (canvas.currentScreen && canvas.currentScreen == canvas.world.luckyWheelScreen) {
    spin(canvas, w, now);
    return;
  }
  if (w.wheelStep == 0) w.wheelSpinGold = -1;
  wheelSequenceStep(false);
}

void forget() {
  State& w = state();
  w.lastWheelTick = 0;
  w.lastWheelStep = 0;
  w.wheelStep = 0;
}

}  // namespace game::luckywheel

namespace game::behaviours {

AutomationBehaviour& luckyWheel() {
  static luckywheel::LuckyWheel behaviour;
  return behaviour;
}

}  // namespace game::behaviours
