// The skill and clan pages' selections.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/int32.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {

namespace {

using CommandList = std::vector<std::shared_ptr<UiCommand>>;

constexpr int kIntrinsicRow = 5;
constexpr int kFirstSkillRow = 6;
constexpr int kCriticalRow = 4;
constexpr int kArmourRow = 3;
// Rows 0 (the buttons) and 1 (the title) come before the entries of every clan view.
constexpr int kFirstClanEntryRow = 2;
// The player's own stats; the disciples' raises name their own targets.
constexpr int kOwnTarget = 16;
// The icon byte of a clan set-up that names no icon.
constexpr int kNoIcon = 255;
constexpr int kRoleLeader = 0;
constexpr int kRoleDeputy = 1;
constexpr int kRoleMember = 2;

// Server numbers may sit near the ends of the 64-bit range: the costs are held there.
int64_t add(int64_t a, int64_t b) { return int32::addSaturated64(a, b); }
int64_t mul(int64_t a, int64_t b) { return int32::scaleSaturated64(a, b, 1); }
std::string str(int64_t n) { return std::to_string(n); }

// One stat row's costs: one raise as its captions show it, ten and a hundred raises, and what
// the player must hold for any raise at all.
struct StatCosts {
  int64_t one = 0;
  int64_t ten = 0;
  int64_t hundred = 0;
  int64_t needed = 0;
};

StatCosts costsOf(const Char& p, int row) {
  StatCosts c;
  switch (row) {
    case 0:
    case 1: {
      const int64_t base = row == 0 ? p.baseHp : p.baseKi;
      c.one = add(base, 1000);
      c.ten = add(mul(c.one, 10), 900);
      c.hundred = add(mul(c.one, 100), 99000);
      c.needed = c.one;
      break;
    }
    case 2:
      // The captions show the factor 100; the server charges by its own factor.
      c.one = mul(p.baseDamage, 100);
      c.ten = mul(add(mul(p.baseDamage, 10), 45), p.damageCostFactor);
      c.hundred = mul(add(mul(p.baseDamage, 100), 4950), p.damageCostFactor);
      c.needed = mul(p.baseDamage, p.damageCostFactor);
      break;
    case kArmourRow:
      c.one = mul(add(p.baseArmor, 5), 100000);
      c.ten = mul(add(mul(p.baseArmor, 10), 95), 100000);
      c.hundred = mul(add(mul(p.baseArmor, 100), 5450), 100000);
      c.needed = add(mul(p.baseArmor, 1000), 50000);
      break;
    default:
      c.one = Panel::powerStep(p.baseCritical);
      c.needed = c.one;
      break;
  }
  return c;
}

Canvas* canvasOrNull() { return Canvas::instanceOrNull(); }

template <typename T>
std::shared_ptr<UiCommand> command(const std::string& caption, ActionListener* listener, int action,
                                   const std::shared_ptr<T>& payload) {
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{payload});
}

int countOf(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list) {
  return list ? static_cast<int>(std::min<std::size_t>(list->size(), 1u << 20)) : 0;
}

}  // namespace

// --- The skill page.

void Panel::selectOnSkillPage() {
  if (selectedRow < 0) return;
  Canvas* c = canvasOrNull();
  if (!c) return;
  const Char& p = Char::player();
  if (p.status == Char::kDead) {
    c->showMessage("Không thể thực hiện khi đang kiệt sức");
    return;
  }
  const auto showMenu = [&](CommandList commands) {
    if (auto m = std::dynamic_pointer_cast<Menu>(c->menu))
      m->openAt(std::move(commands), frameX,
                listY() + rowHeight * (selectedRow + 1) - scrollOffset);
  };

  if (selectedRow >= kFirstSkillRow) {
    const auto index = static_cast<std::size_t>(selectedRow - kFirstSkillRow);
    if (!p.charClass || index >= p.charClass->skills.size()) return;
    const std::shared_ptr<SkillTemplate> templ = p.charClass->skills[index];
    if (!templ) return;
    const std::shared_ptr<Skill> learned = p.findSkill(templ->templateId);
    const auto levelRecord = [&](int32_t level) -> std::shared_ptr<Skill> {
      if (level < 0 || static_cast<std::size_t>(level) >= templ->levels.size()) return nullptr;
      return templ->levels[static_cast<std::size_t>(level)];
    };
    std::shared_ptr<Skill> next;
    CommandList commands;
    if (learned && learned->level >= templ->maxLevel) {
      commands.push_back(command("Gán ô\nphím tắt", this, 9003, templ));
      // No listener: the game screen's handler closes the menu.
      commands.push_back(std::make_shared<UiCommand>("Đóng", 2));
    } else if (learned) {
      next = levelRecord(learned->level);
      commands.push_back(command("Nâng cấp", this, 9002, next));
      commands.push_back(command("Gán ô\nphím tắt", this, 9003, templ));
    } else {
      next = levelRecord(0);
      commands.push_back(command("Học", this, 9004, next));
    }
    showMenu(std::move(commands));
    buildSkillInfo(templ, learned, next);
    return;
  }
  if (selectedRow == kIntrinsicRow) {
    Requests::instance().requestIntrinsic(0);
    return;
  }

  const int row = selectedRow;
  const StatCosts cost = costsOf(p, row);
  if (p.potential < cost.needed) {
    // The attack row names its shown cost, not the one it tested.
    const std::string needed = row <= 2            ? str(cost.one)
                               : row == kArmourRow ? Format::formatGrouped(cost.needed)
                                                   : Util::formatThousands(cost.needed);
    const std::string text =
        "Bạn chỉ có " + str(p.potential) + " điểm tiềm năng. Hãy luyện tập thêm để có đủ " + needed;
    if (row == 0)
      c->showCancelable(text);
    else
      c->showMessage(text);
    return;
  }
  const auto confirm = [&](const std::string& amount, int step, const char* suffix) {
    c->showTwoCommands(
        "Bạn có muốn dùng " + amount + " tiềm năng để tăng vào " + str(step) + suffix,
        std::make_shared<UiCommand>("Tăng", this, 9000),
        std::make_shared<UiCommand>("Hủy", this, 4007));
  };
  if (row == kCriticalRow) {
    confirm(Util::formatMillions(cost.one), p.criticalPerPoint, " chí mạng không?");
    return;
  }
  static constexpr const char* kSuffixes[] = {" HP không?", " KI không?", " sức đánh không?"};
  const int step = row == 0 ? p.hpPerPoint : row == 1 ? p.kiPerPoint : p.damagePerPoint;
  if (row != kArmourRow && p.potential < cost.ten) {
    confirm(str(cost.one), step, kSuffixes[row]);
    return;
  }
  // One caption per raise count: the gain, then the cost.
  const auto caption = [&](int times, int64_t amount) {
    const std::string spent = Util::formatThousands(amount);
    switch (row) {
      case 0:
        return "Tăng\n" + str(int64_t{step} * times) + "HP\n-" + spent;
      case 1:
        return "Tăng\n" + str(int64_t{step} * times) + "KI\n-" + spent;
      case 2:
        return "Tăng\n" + str(int64_t{step} * times) + "\nSức đánh\n-" + spent;
      default:
        return "Tăng\n" + str(times) + " Giáp\n" + spent;
    }
  };
  CommandList commands;
  // The one-raise caption of the attack row shows the factor 100, as the confirmation does.
  commands.push_back(std::make_shared<UiCommand>(caption(1, cost.one), this, 9000));
  commands.push_back(std::make_shared<UiCommand>(caption(10, cost.ten), this, 9006));
  if (row == kArmourRow || p.potential >= cost.hundred)
    commands.push_back(std::make_shared<UiCommand>(caption(100, cost.hundred), this, 9007));
  commands.push_back(std::make_shared<UiCommand>(
      AutomationHooks::raiseToCaption, &AutomationHooks::get().menuListener(),
      AutomationHooks::kStatRaiseInput,
      ActionParam(std::to_string(row) + "-" + std::to_string(kOwnTarget))));
  showMenu(std::move(commands));
  showPotentialCost(row);
}

void Panel::showPotentialCost(int row) {
  const Char& p = Char::player();
  int64_t value = 0;
  switch (row) {
    case 0:
      value = add(p.baseHp, 1000);
      break;
    case 1:
      value = add(p.baseKi, 1000);
      break;
    case 2:
      value = mul(p.baseDamage, p.damageCostFactor);
      break;
    case kArmourRow:
      value = add(mul(p.baseArmor, 100000), 500000);
      break;
    default:
      break;
  }
  static constexpr const char* kHints[] = {"để tăng 20 HP gốc", "để tăng 20 MP gốc",
                                           "để tăng 1 sức mạnh gốc", "để tăng 1 sức mạnh gốc"};
  std::string text = "|5|2|Sử dụng " + str(value) + " tiềm năng";
  if (row >= 0 && row <= kArmourRow) text += std::string("\n|5|2|") + kHints[row];
  selectedItem.reset();
  infoParts.reset();
  infoCharacter.reset();
  infoIcon = -1;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
}

// --- The clan page.

void Panel::selectOnClanPage() {
  infoParts.reset();
  infoCharacter.reset();
  if (selectedRow < 0) {
    selectedColumn = -1;
    return;
  }
  Canvas* c = canvasOrNull();
  if (!c) return;
  Requests& rq = Requests::instance();
  const Char& p = Char::player();
  const int column = selectedColumn;
  const bool crowded = countOf(World::instance().social.clanMembers()) > 1;
  // A chosen column past the view's buttons names none of them.
  const bool onButton = column >= 0 && static_cast<std::size_t>(column) < clanButtons.size();
  const int rowY = listY() + rowHeight * (selectedRow + 1) - scrollOffset;
  const auto showMenu = [&](CommandList commands, int x) {
    if (auto m = std::dynamic_pointer_cast<Menu>(c->menu)) m->openAt(std::move(commands), x, rowY);
  };
  const auto toMembers = [&] {
    // The own clan's members: no other clan is viewed any more.
    currentClan.reset();
    World::instance().social.setViewedClanMembers(std::nullopt);
    clanListView = clanMessagesView = false;
    clanMembersView = true;
    rowCount = countOf(World::instance().social.clanMembers()) + kFirstClanEntryRow;
    refreshClanRows();
  };
  const auto toMessages = [&] {
    clanListView = clanMembersView = false;
    clanMessagesView = true;
    rowCount =
        static_cast<int>(std::min<std::size_t>(ClanMessage::state().messages.size(), 1u << 20)) +
        kFirstClanEntryRow;
    refreshClanRows();
  };
  const auto clanRowMenu = [&](bool canJoin) {
    currentClan = selectedClan();
    if (!currentClan) return;
    CommandList commands;
    if (canJoin) commands.push_back(command("Xin vào", this, 4000, currentClan));
    commands.push_back(command("Xem thành\nviên", this, 4001, currentClan));
    showMenu(std::move(commands), frameX);
    buildClanInfo(currentClan);
  };

  if (p.clan) {
    if (selectedRow == 0 && clanMessagesView && onButton) {
      if (column == 0) {
        if (crowded)
          askClanChat();
        else
          toMembers();
      } else if (column == 1) {
        rq.sendClanMessage(1, "", -1);
      } else if (column == 2) {
        toMembers();
        updateRowChoices();
      }
    } else if (selectedRow == 0 && clanMembersView && onButton) {
      if (column == 0) {
        toMessages();
      } else if (column == 1) {
        if (crowded)
          rq.leaveClan();
        else
          askClanSlogan();
      } else if (column == 2) {
        if (crowded)
          askClanSlogan();
        else
          rq.clanIconAction(3, kNoIcon, "");
      } else if (column == 3) {
        rq.clanIconAction(3, kNoIcon, "");
      }
    } else if (selectedRow == 1 && clanListView) {
      rq.searchClan("");
    } else if (selectedRow >= kFirstClanEntryRow && clanListView) {
      clanRowMenu(false);
    } else if (selectedRow >= kFirstClanEntryRow && clanMembersView) {
      if (const std::shared_ptr<ClanMember> member = selectedMember()) {
        currentClanMember = member;
        CommandList commands;
        const int myRole = p.roleInClan;
        if (World::instance().social.viewedClanMembers()) {
          commands.push_back(std::make_shared<UiCommand>("Đóng", this, 8000));
        } else {
          if (member->id == p.charId || myRole == kRoleMember) {
            commands.push_back(command("Đóng", this, 8000, member));
          } else if (myRole == kRoleLeader || myRole == kRoleDeputy) {
            if (member->role == kRoleLeader || member->role == kRoleDeputy)
              commands.push_back(std::make_shared<UiCommand>("Đóng", this, 8000));
            if (member->role == kRoleMember)
              commands.push_back(command("Phong\nphó bang", this, 5002, member));
            if (myRole == kRoleLeader) {
              commands.push_back(command("Phong\nchủ bang", this, 5001, member));
              if (member->role == kRoleDeputy)
                commands.push_back(command("Cắt chức", this, 5003, member));
            }
          }
          if (myRole < member->role)
            commands.push_back(command("Loại thành viên", this, 5004, member));
        }
        commands.push_back(std::make_shared<UiCommand>(AutomationHooks::teleportCaption, this, 8004,
                                                       ActionParam(int32_t{member->id})));
        showMenu(std::move(commands), frameX);
        buildClanMemberInfo(member);
      }
    } else if (selectedRow >= kFirstClanEntryRow && clanMessagesView) {
      if (const std::shared_ptr<ClanMessage> message = selectedClanMessage()) {
        currentClanMessage = message;
        if (message->kind == ClanMessage::kJoin) {
          if (message->buttons && column == 0) rq.answerClanJoin(message->id, 1);
          if (message->buttons && column == 1) rq.answerClanJoin(message->id, 0);
        } else if (message->kind == ClanMessage::kBeans) {
          if (message->senderId != p.charId && column >= 0) rq.giveClanBeans(message->id);
        } else if (message->kind == ClanMessage::kChat) {
          showMenu({command("Đóng", this, 8000, message)}, frameX);
          buildClanMessageInfo(message);
        }
      }
    }
  } else {
    if (selectedRow == 0 && onButton) {
      if (column == 0) {
        askClanSearchName();
      } else if (column == 1) {
        c->showWaiting();
        askNewClanName();
        // The server answers with the icons to choose from.
        rq.clanIconAction(1, kNoIcon, "");
      }
    } else if (selectedRow == 1 && clanListView) {
      rq.searchClan("");
    } else if (selectedRow == 1 && clanMembersView && currentClan) {
      c->showTwoCommands("Bạn có muốn xin vào bang " + currentClan->name,
                         command("Có", this, 4000, currentClan),
                         std::make_shared<UiCommand>("Không", this, 4005));
    } else if (selectedRow >= kFirstClanEntryRow && clanListView) {
      clanRowMenu(true);
    } else if (selectedRow >= kFirstClanEntryRow && clanMembersView) {
      if (const std::shared_ptr<ClanMember> member = selectedMember()) {
        currentClanMember = member;
        const auto close = [&] { return CommandList{command("Đóng", this, 8000, currentClan)}; };
        showMenu(close(), frameX);
        showMenu(close(), 0);
        buildClanMemberInfo(member);
      }
    }
  }
  if (touchScreen()) selectedRow = selectedColumn = -1;
}

namespace {

// The panel's dialog, made on first use, asking for a free text under the title.
void askText(Panel& panel, const std::string& title, const std::string& hint, bool focus) {
  if (!panel.inputDialog) {
    panel.inputDialog = std::make_shared<InputDialog>();
    if (Canvas* c = canvasOrNull())
      panel.inputDialog->textField.y =
          c->viewport().screenHeight - panel.inputDialog->textField.height - 35;
  }
  InputDialog& box = *panel.inputDialog;
  box.open(title,
           std::make_shared<UiCommand>("OK", &panel, Panel::kTextEntered, ActionParam(title)),
           TextField::TEXT);
  box.textField.hint = hint;
  // The dialog is shared: a price's length limit must not stay for this text.
  box.textField.maxLength = TextField::kDefaultMaxLength;
  // The platform's own text entry opens at once where there is one.
  if (focus || DeviceInfo::state().isIPhone) box.textField.focus();
}

}  // namespace

void Panel::askClanSearchName() { askText(*this, "Nhập tên bang", "Tên bang", true); }
void Panel::askClanChat() { askText(*this, "Chat bang", "Chat", true); }
void Panel::askNewClanName() { askText(*this, "Nhập tên bang cần tạo", "Nhập tên bang", false); }
void Panel::askClanSlogan() { askText(*this, "Nhập khẩu hiệu bang", "Nhập khẩu hiệu bang", true); }

// Every command these pages make is one the command handler knows already.
bool Panel::performSkillOrClan(int, const ActionParam&) { return false; }

}  // namespace game
