// The lucky wheel, the repeated purchase and the stat raising: steps of the hub's driver.
#include <cstdint>
#include <memory>
#include <string>

#include "automation/mod_controller.h"
#include "automation/timed_menu.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"

namespace game {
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
  ModController::State& s = ModController::state();
  s.autoWheel = false;
  s.wheelWaitSince = 0;
  s.wheelStep = 0;
  GameScreen::addInfoLine(text);
}

// A menu step needs the server's menu: without one it waits (the step is tried again at the
// driver's next tick) until the server has been silent too long.
bool wheelMenuReady(int64_t now) {
  ModController::State& s = ModController::state();
  if (timedmenu::shown()) {
    s.wheelWaitSince = 0;
    return true;
  }
  if (s.wheelWaitSince == 0) s.wheelWaitSince = now;
  if (now - s.wheelWaitSince > ModController::kWheelReplyTimeoutMillis)
    switchWheelOff(ModController::kWheelSilentText);
  return false;
}

void askWheelNpc(ModController::State& s, int64_t now) {
  Requests::instance().openNpcMenu(ModController::kWheelNpc);
  s.wheelStep = 1;
  s.wheelWaitSince = now;
}

}  // namespace

int ModController::findWheelMenuEntry() {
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

namespace {

// The talk, the wheel's entry, then the last choice: the spin (entry 0) or, with a full chest,
// the wheel's entry again and the prizes taken out of the chest it opens.
void wheelSequenceStep(bool emptyChest) {
  ModController::State& s = ModController::state();
  const int64_t now = PlatformServices::nowMillis();
  switch (s.wheelStep) {
    case 0:
      askWheelNpc(s, now);
      break;
    case 1:
      if (!wheelMenuReady(now)) return;
      timedmenu::choose(ModController::findWheelMenuEntry());
      s.wheelStep = 2;
      s.wheelWaitSince = now;
      break;
    default:
      if (!wheelMenuReady(now)) return;
      timedmenu::choose(emptyChest ? ModController::findWheelMenuEntry() : 0);
      s.wheelStep = -1;
      if (emptyChest) Requests::instance().buyItem(2, 0, 0);
      timedmenu::close();
      s.wheelStep = 0;
      break;
  }
  s.lastWheelStep = now;
}

}  // namespace

void ModController::wheelOpenStep() { wheelSequenceStep(false); }
void ModController::wheelEmptyChestStep() { wheelSequenceStep(true); }

void ModController::autoWheelStep() {
  State& s = state();
  if (TileMap::state().mapId != kWheelMap) return;
  Char& player = Char::player();
  if (player.x != kWheelX) {
    stepMoveTo(kWheelX, kWheelY);
    return;
  }
  const int64_t now = PlatformServices::nowMillis();
  if (now - s.lastWheelStep <= 500) return;
  if (s.wheelChestFull) {
    wheelEmptyChestStep();
    // A chest sequence waiting for its menu keeps the flag until it has run through.
    if (s.wheelStep == 0 || !s.autoWheel) s.wheelChestFull = false;
    return;
  }
  Canvas& canvas = Canvas::instance();
  if (canvas.currentScreen && canvas.currentScreen == canvas.world.luckyWheelScreen) {
    if (player.gold <= kWheelMinGold) {
      switchWheelOff(kWheelLowGoldText);
      return;
    }
    // Every spin costs gold: gold that stays the same for too long means no spin was answered.
    if (player.gold != s.wheelSpinGold || s.wheelWaitSince == 0) {
      s.wheelSpinGold = player.gold;
      s.wheelWaitSince = now;
    } else if (now - s.wheelWaitSince > kWheelReplyTimeoutMillis) {
      switchWheelOff(kWheelSilentText);
      return;
    }
    const bool noticeShown = canvas.noticeBox && canvas.noticeBox->isShowing();
    if (noticeShown || Panel::main().isShowing()) {
      TopNotice::instance().clearTopNotice();
      Panel::main().hide();
    }
    Requests::instance().spinLuckyWheel(2, 7);
    return;
  }
  if (s.wheelStep == 0) s.wheelSpinGold = -1;
  wheelOpenStep();
}

void ModController::autoBuyStep() {
  State& s = state();
  if (!s.autoBuyItem) return;
  if (s.buysLeft < 1) {
    const auto& tmpl = s.autoBuyItem->itemTemplate;
    GameScreen::addInfoLine(kBoughtText + std::to_string(s.buyRepeat) + " " +
                            (tmpl ? tmpl->name : std::string()));
    s.autoBuyItem.reset();
    s.buysLeft = s.buyRepeat;
    return;
  }
  Requests::instance().buyItem(3, s.autoBuyItem->templateId(), 0);
  s.lastBuyTime = PlatformServices::nowMillis();
  --s.buysLeft;
}

void ModController::raiseStatStep() {
  State& s = state();
  Char& owner = s.raiseStatOwner == 16   ? Char::player()
                : s.raiseStatOwner == 18 ? Char::disciple()
                                         : Char::secondDisciple();
  int64_t value = 0;
  switch (s.raiseStatIndex) {
    case 0:
      value = owner.baseHp;
      break;
    case 1:
      value = owner.baseKi;
      break;
    case 2:
      value = owner.baseDamage;
      break;
    case 3:
      value = owner.baseArmor;
      break;
    case 4:
      value = owner.baseCritical;
      break;
    default:
      // Not a stat of the request: nothing to raise.
      s.raiseStatIndex = -1;
      s.raiseStatTarget = 0;
      return;
  }
  if (value >= s.raiseStatTarget) {
    s.raiseStatIndex = -1;
    s.raiseStatTarget = 0;
    GameScreen::addInfoLine(kStatReachedText);
  } else {
    Requests::instance().increaseStat(s.raiseStatOwner, s.raiseStatIndex, 100);
  }
  s.lastRaiseTime = PlatformServices::nowMillis();
}

}  // namespace game
