// The menus of the people and list pages, and the disciple's stat raise and orders.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/int32.h"
#include "core/record_store.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

namespace {

using CommandList = std::vector<std::shared_ptr<UiCommand>>;

std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   ActionParam param = {}) {
  return std::make_shared<UiCommand>(caption, listener, action, std::move(param));
}

// Server numbers may be anything: the prices hold at the ends of the 64-bit range.
int64_t times(int64_t value, int64_t factor) { return int32::scaleSaturated64(value, factor, 1); }
int64_t plus(int64_t a, int64_t b) { return int32::addSaturated64(a, b); }

constexpr int kDiscipleTarget = 18;
constexpr int kCompanionTarget = 20;

void notEnough(const std::string& have, const std::string& need) {
  Canvas::instance().showCancelable("Bạn chỉ có " + have +
                                    " điểm tiềm năng. Hãy luyện tập thêm để có đủ " + need);
}

}  // namespace

void Panel::selectOnStatChoicePage() {
  // The rows shown are the current tab's texts: the choice is the text of the row shown.
  const auto& tabs = Char::player().statChoices;
  if (currentTab < 0 || static_cast<std::size_t>(currentTab) >= tabs.size()) return;
  const auto& texts = tabs[static_cast<std::size_t>(currentTab)];
  if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= texts.size()) return;
  const std::string text = texts[static_cast<std::size_t>(selectedRow)];
  GameScreen::addInfoLine(text);
  selectedItem.reset();
  showRowMenu({command("Chọn chỉ số", this, 8011, text)});
}

void Panel::showStatRaiseMenu() {
  if (selectedRow < 0 || selectedRow > 4) return;
  const bool companion = type == TYPE_PET2;
  const Char& f = companion ? Char::secondDisciple() : Char::disciple();
  const Char& player = Char::player();
  const int target = companion ? kCompanionTarget : kDiscipleTarget;
  const ActionParam targetParam(int32_t{target});
  const int64_t p = f.potential;
  Canvas& canvas = Canvas::instance();

  auto ask = [&](const std::string& cost, int step, const char* suffix) {
    canvas.showTwoCommands(
        "Bạn có muốn dùng " + cost + " tiềm năng để tăng vào " + std::to_string(step) + suffix,
        std::make_shared<UiCommand>("Tăng", this, 9000, targetParam),
        std::make_shared<UiCommand>("Hủy", this, 4007));
  };
  // The raises the potential reaches (1, 10 or 100 of them), then the automation's entry.
  auto menu = [&](int raises, const std::string(&captions)[3]) {
    static constexpr int kActions[3] = {9000, 9006, 9007};
    CommandList cmds;
    for (int i = 0; i < raises; ++i)
      cmds.push_back(std::make_shared<UiCommand>(captions[i], this, kActions[i], targetParam));
    cmds.push_back(std::make_shared<UiCommand>(
        AutomationHooks::raiseToCaption, &AutomationHooks::get().menuListener(),
        AutomationHooks::kStatRaiseInput,
        ActionParam(std::to_string(selectedRow) + "-" + std::to_string(target))));
    selectedItem.reset();
    showRowMenu(std::move(cmds));
    showPotentialCost(selectedRow);
  };

  switch (selectedRow) {
    case 0:
    case 1: {
      const bool hp = selectedRow == 0;
      const int64_t c1 = plus(hp ? f.baseHp : f.baseKi, 1000);
      const int64_t c10 = plus(times(c1, 10), 900);
      const int64_t c100 = plus(times(c1, 100), 99000);
      const int step = hp ? player.hpPerPoint : player.kiPerPoint;
      const char* label = hp ? "HP" : "KI";
      if (p < c1) {
        notEnough(std::to_string(p), std::to_string(c1));
      } else if (p < c10) {
        ask(std::to_string(c1), step, hp ? " HP không?" : " KI không?");
      } else {
        auto caption = [&](int amount, int64_t cost) {
          return "Tăng\n" + std::to_string(amount) + label + "\n-" + Util::formatThousands(cost);
        };
        const std::string captions[3] = {caption(step, c1), caption(step * 10, c10),
                                         caption(step * 100, c100)};
        menu(p < c100 ? 2 : 3, captions);
      }
      break;
    }
    case 2: {
      const int64_t base = f.baseDamage;
      const int64_t factor = player.damageCostFactor;
      // The single raise is shown at the factor 100; what it takes is the player's factor.
      const int64_t shown = times(base, 100);
      const int64_t need = times(base, factor);
      const int64_t c10 = times(plus(times(base, 10), 45), factor);
      const int64_t c100 = times(plus(times(base, 100), 4950), factor);
      const int step = player.damagePerPoint;
      if (p < need) {
        notEnough(std::to_string(p), std::to_string(shown));
      } else if (p < c10) {
        ask(std::to_string(shown), step, " sức đánh không?");
      } else {
        auto caption = [&](int amount, int64_t cost) {
          return "Tăng\n" + std::to_string(amount) + "\nSức đánh\n-" + Util::formatThousands(cost);
        };
        const std::string captions[3] = {caption(step, shown), caption(step * 10, c10),
                                         caption(step * 100, c100)};
        menu(p < c100 ? 2 : 3, captions);
      }
      break;
    }
    case 3: {
      const int64_t base = f.baseArmor;
      const int64_t need = plus(times(base, 1000), 50000);
      if (p < need) {
        notEnough(Format::formatGrouped(p), Format::formatGrouped(need));
        break;
      }
      const int64_t costs[3] = {times(base + 5, 100000), times(2 * base + 19, 500000),
                                times(2 * base + 109, 5000000)};
      // Past the first threshold all three raises are offered; the server judges the rest.
      const std::string captions[3] = {"Tăng\n1 Giáp\n" + Util::formatThousands(costs[0]),
                                       "Tăng\n10 Giáp\n" + Util::formatThousands(costs[1]),
                                       "Tăng\n100 Giáp\n" + Util::formatThousands(costs[2])};
      menu(3, captions);
      break;
    }
    default: {
      const int64_t cost = powerStep(f.baseCritical);
      if (p < cost)
        notEnough(Util::formatThousands(p), Util::formatThousands(cost));
      else
        ask(Util::formatMillions(cost), player.criticalPerPoint, " chí mạng không?");
      break;
    }
  }
}

void Panel::selectOnDiscipleStatus() {
  if (selectedRow < 0 || selectedRow >= static_cast<int>(petCommands.size())) return;
  const bool companion = type == TYPE_PET2;
  if (selectedRow == 5) {
    // Both answers belong to the game screen's own handler.
    ActionListener* screen = &GameScreen::state().actions;
    Canvas::instance().showTwoCommands(
        "Bạn có chắc muốn kết hợp vĩnh viễn với đệ tử của mình không? Bạn sẽ mất đệ tử và toàn "
        "bộ trang bị đệ tử đang mặc, toàn bộ sức mạnh của đệ tử sẽ chuyển thành tiềm năng của bạn",
        std::make_shared<UiCommand>(
            "Có", screen, companion ? GameScreen::kConfirmSecondPet : GameScreen::kConfirmDisciple),
        std::make_shared<UiCommand>("Không", screen, GameScreen::kDeclineFusion));
    return;
  }
  Requests& rq = Requests::instance();
  if (companion)
    rq.setSecondPetStatus(selectedRow);
  else
    rq.setDiscipleStatus(selectedRow);
  // The status row shows the new order before the server answers; a fusion is no status.
  if (selectedRow <= 3)
    (companion ? Char::secondDisciple() : Char::disciple()).discipleStatus =
        static_cast<int8_t>(selectedRow);
}

// Every command these menus open is one of perform's own cases.
bool Panel::performPeopleMenu(int, const ActionParam&) { return false; }

}  // namespace game
