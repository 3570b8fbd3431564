// The hub's chat words, the answers of its number prompts and the small
// actions the panel, the game screen and the training call.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/lucky_wheel.h"
#include "automation/mod_controller.h"
#include "core/automation_log.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "engine/engine.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

void say(const std::string& text) { GameScreen::addInfoLine(text); }

std::optional<int32_t> parseInt(std::string_view text) {
  return PlatformServices::parseInteger(text);
}

// A text shorter than the prefix needs no length check: substr stops at its end, so the comparison
// just fails.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Every occurrence goes, not only the leading one: "s s 2" is the speed 2.
std::string removeEvery(std::string_view text, std::string_view word) {
  // The word must not be empty, since an empty match would never move from forward. With "s s 2"
  // and "s ", matches at 0 and 2 move from to 2 and then 4, nothing is copied between them, and
  // the tail "2" is what remains.
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, from)) {
    out.append(text.substr(from, at - from));
    from = at + word.size();
  }
  out.append(text.substr(from));
  return out;
}

// The hub is the listener of the entry, so the command passed here has to be one that its perform
// handles.
UiCommandPtr hubEntry(std::string caption, int command, ActionParam param = {}) {
  return std::make_shared<UiCommand>(std::move(caption), &ModController::instance(), command,
                                     std::move(param));
}

// The phones' own text entry opens with the focus; elsewhere the focus takes the keys.
void focusForTyping(TextField& field) { field.focus(); }

// Matches the whole text, case included, and returns true once a word has been carried out. A word
// meant for the other tab fails its condition and falls through to false, like ordinary chat.
bool exactWord(const std::string& text) {
  ModController::State& s = ModController::state();
  ModController& hub = ModController::instance();
  const bool second = Tab::current().isSecond();
  if (!second && text == "_rint_") {
    // The flip and the save come before the canvas is looked up, so they hold even when there is
    // none to show the restart message.
    net::Message::setLongAsInt(!net::Message::longAsInt());
    ModController::saveSettings();
    if (Canvas* canvas = Canvas::instanceOrNull())
      canvas->showMessageAction(Canvas::kRestartText, Canvas::kQuitGame, {});
  } else if (!second && text == "debug") {
    AutomationLog::setDebugMode(!AutomationLog::debugMode());
    say(std::string("Debugging Mode: ") + (AutomationLog::debugMode() ? "ON" : "OFF"));
  } else if (text == "loadskill") {
    hub.perform(ModController::kFillSkillSlots, {});
  } else if (text == "ak") {
    hub.perform(ModController::kAutoAttack, {});
  } else if (text == "ts") {
    hub.perform(ModController::kSlaughter, {});
  } else if (second && text == "tsnguoi") {
    hub.perform(ModController::kSlaughterCharacters, {});
  } else if (!second && text == "menu") {
    hub.perform(ModController::kCategoryMenu, {});
  } else if (text == "vqmm") {
    // The old value is kept because the line below reports by it: a wheel that was on is now
    // "Tắt".
    const bool wasOn = s.autoWheel;
    s.autoWheel = !wasOn;
    // Switching off also drops the full-chest mark and what the wheel remembers, so the next
    // switching on does not start from a stale stop.
    if (!s.autoWheel) {
      s.wheelChestFull = false;
      luckywheel::forget();
    }
    say(std::string("Auto VQMM: ") + (wasOn ? "Tắt" : "Bật"));
  } else if (text == "ukhu") {
    // Here the flag is read after the flip, so "Bật" goes with true, the reverse of the wheel's
    // line above.
    s.autoZoneUpdate = !s.autoZoneUpdate;
    say(std::string("Tự động cập nhật khu: ") + (s.autoZoneUpdate ? "Bật" : "Tắt"));
  } else {
    return false;
  }
  return true;
}

// The zone goes out as one byte: a larger number would name another zone.
void changeZone(const std::string& rest) {
  // Text that gives no number, or one outside 0 to 127, sends nothing and says nothing: "k 12"
  // asks for zone 12, "k 128" is dropped.
  const std::optional<int32_t> zone = parseInt(rest);
  if (zone && *zone >= 0 && *zone <= std::numeric_limits<int8_t>::max())
    Requests::instance().changeZone(*zone);
}

// Each prefix ends in a space, so "atctg hi" cannot be taken for "atc " and the order of the tests
// does not matter. True means the prefix was known, even if its argument was then refused, as in
// "s 9".
bool prefixWord(const std::string& text) {
  if (startsWith(text, "k ")) {
    changeZone(removeEvery(text, "k "));
  } else if (startsWith(text, "s ")) {
    ModController::setGameSpeed(removeEvery(text, "s "));
  } else if (startsWith(text, "atc ")) {
    chatwords::setAutoChatText(removeEvery(text, "atc "));
  } else if (startsWith(text, "atctg ")) {
    chatwords::setAutoWorldChatText(removeEvery(text, "atctg "));
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Whole words are tried first, and the prefixes only when none matched. False means the text is no
// command of the hub.
bool ModController::chat(const std::string& text) { return exactWord(text) || prefixWord(text); }

// Refused input leaves the speed as it was. The speed is not saved here, and resetAtStart sets the
// scale to 1.5 again.
void ModController::setGameSpeed(const std::string& text) {
  const std::optional<int32_t> n = parseInt(text);
  if (!n || *n < 1 || *n > 3) {
    say("Chỉ nhập số từ 1 đến 3");
    return;
  }
  // The engine's time scale is the process's: both tabs run at this speed.
  if (engine::Engine* e = engine::Engine::current()) e->setTimeScale(*n);
  say("Tốc độ game: " + std::to_string(*n));
}

// Stores the percentage for MP when forKi is set, else for HP, and saves at once. "30" with forKi
// makes beanMpPercent 30; "0" or "101" changes nothing and only shows the allowed range.
void ModController::setBeanThreshold(const std::string& text, bool forKi) {
  const std::optional<int32_t> v = parseInt(text);
  if (!v || *v < 1 || *v > 100) {
    say("Chỉ nhập số từ 1 đến 100");
    return;
  }
  State& s = state();
  (forKi ? s.beanMpPercent : s.beanHpPercent) = *v;
  say(std::string("Ăn đậu khi ") + (forKi ? "MP" : "HP") + " dưới " + std::to_string(*v) + "%");
  saveSettings();
}

// The field limits just the kind and length of what is typed. The range is left to the code that
// takes the text, as setGameSpeed and setBeanThreshold check theirs.
void ModController::openNumberInput(InputDialog& box, UiCommandPtr ok, const std::string& title,
                                    const std::string& hint) {
  box.open(title, std::move(ok), TextField::NUMBER);
  box.textField.hint = hint;
  box.textField.maxLength = kNumberInputLength;
  focusForTyping(box.textField);
}

void ModController::requestTeleportTo(int32_t charId) {
  Requests::instance().teleportToCharacter(charId);
}

void ModController::openWorldChatInput() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas) return;
  // The open dialog goes first, so that neither the refusal below nor the text box has to share
  // the screen with it.
  canvas->closeDialog();
  // Holding exactly kWorldChatGems is enough. Nothing is spent here.
  if (Char::player().totalGems() < kWorldChatGems) {
    canvas->showMessage("Bạn không đủ ngọc để chat kênh thế giới");
    return;
  }
  Panel& panel = Panel::main();
  // The title is also the parameter of the OK command, so the panel receives the same text that
  // heads the box; one constant keeps the two equal.
  static constexpr const char* kTitle = "Chat kênh thế giới";
  InputDialog& box = panel.textBox();
  box.open(kTitle,
           std::make_shared<UiCommand>("OK", &panel, Panel::kTextEntered,
                                       ActionParam(std::string(kTitle))),
           TextField::TEXT);
  box.textField.hint = "Chat";
  focusForTyping(box.textField);
}

// Nothing travels yet: the map's id goes into the caption and, as text, into the entry's
// parameter, so for map 5 kTravelToBoss is given "5". Without a canvas or a menu the offer is
// dropped.
void ModController::offerBossTravel(int32_t mapId) {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->menu) return;
  const std::string id = std::to_string(mapId);
  canvas->menu->show({hubEntry("Đi tới\nMAP " + id, kTravelToBoss, ActionParam(id)),
                      hubEntry("Huỷ", kCancelBossTravel)},
                     0);
}

void ModController::walkToTarget(const std::shared_ptr<Targetable>& target) {
  GameScreen::focusAndAct(target, false);
}

}  // namespace game
