// The clan page's selection.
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

// Rows 0 (the buttons) and 1 (the title) come before the entries of every clan view.
constexpr int kFirstClanEntryRow = 2;
// The icon byte of a clan set-up that names no icon.
constexpr int kNoIcon = 255;
// A smaller number is the higher rank. The clan page's member menu relies on this order when it
// compares two roles with <, so the values cannot be rearranged freely.
constexpr int kRoleLeader = 0;
constexpr int kRoleDeputy = 1;
constexpr int kRoleMember = 2;

Canvas* canvasOrNull() { return Canvas::instanceOrNull(); }

template <typename T>
std::shared_ptr<UiCommand> command(const std::string& caption, ActionListener* listener, int action,
                                   const std::shared_ptr<T>& payload) {
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{payload});
}

// An absent list counts as 0, the same as an empty one. The cap of 1048576 is applied before the
// narrowing to int, so adding kFirstClanEntryRow to the result cannot overflow.
int countOf(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list) {
  return list ? static_cast<int>(std::min<std::size_t>(list->size(), 1u << 20)) : 0;
}

}  // namespace

// --- The clan page.

void Panel::selectOnClanPage() {
  // Both figures are dropped before anything else, even when no row is chosen: paintInfoBoxExtras
  // prefers them to the icon, so a leftover would be painted into the next information box.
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
  // Only the player's own clan is counted. The answer shifts the meaning of the button columns
  // below, since a player alone in the clan has no leave action.
  const bool crowded = countOf(World::instance().social.clanMembers()) > 1;
  // A chosen column past the view's buttons names none of them.
  const bool onButton = column >= 0 && static_cast<std::size_t>(column) < clanButtons.size();
  // The menu opens one row height below the start of the chosen row, as scrolled. With listY() 80,
  // rowHeight 24, row 2 and scrollOffset 10 this gives 80 + 72 - 10 = 142.
  const int rowY = listY() + rowHeight * (selectedRow + 1) - scrollOffset;
  const auto showMenu = [&](CommandList commands, int x) {
    if (auto m = std::dynamic_pointer_cast<Menu>(c->menu)) m->openAt(std::move(commands), x, rowY);
  };
  const auto toMembers = [&] {
    // The own clan's members: no other clan is viewed any more.
    currentClan.reset();
    // Clearing this list also steers the member menu below: while a viewed list is present, it
    // offers no promotion or removal.
    World::instance().social.setViewedClanMembers(std::nullopt);
    clanListView = clanMessagesView = false;
    clanMembersView = true;
    // The count has to include the two leading rows: five members give seven rows, with the
    // members on rows 2 to 6.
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
  // The chosen clan is kept in currentClan because the join question on the members view uses it
  // later. When the row yields no clan, currentClan ends up null and no menu opens.
  const auto clanRowMenu = [&](bool canJoin) {
    currentClan = selectedClan();
    if (!currentClan) return;
    CommandList commands;
    if (canJoin) commands.push_back(command("Xin vào", this, 4000, currentClan));
    commands.push_back(command("Xem thành\nviên", this, 4001, currentClan));
    showMenu(std::move(commands), frameX);
    buildClanInfo(currentClan);
  };

  // In both halves the first matching branch wins, so a tap is read by row kind (buttons, title,
  // entries) together with the view that is open. A combination without a branch does nothing.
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
      // With company the columns are messages, leave, slogan, icon. Alone they are messages,
      // slogan, icon, so column 2 asks for a slogan in the first case and for the icons in the
      // second.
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
          // The player's own row, and every row for a plain member, gets no rank commands.
          // Otherwise a leader choosing a deputy gets close, 5001, 5003 and 5004, while a deputy
          // choosing a plain member gets 5002 and 5004.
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
          // The comparison is strict, so equals cannot remove each other: a deputy (1) may remove
          // a member (2) but not another deputy.
          if (myRole < member->role)
            commands.push_back(command("Loại thành viên", this, 5004, member));
        }
        // This entry is added for the own clan and for a viewed one alike. It carries the member's
        // id as an int32_t, not the shared record the other commands carry.
        commands.push_back(std::make_shared<UiCommand>(AutomationHooks::teleportCaption, this, 8004,
                                                       ActionParam(int32_t{member->id})));
        showMenu(std::move(commands), frameX);
        buildClanMemberInfo(member);
      }
    } else if (selectedRow >= kFirstClanEntryRow && clanMessagesView) {
      if (const std::shared_ptr<ClanMessage> message = selectedClanMessage()) {
        currentClanMessage = message;
        if (message->kind == ClanMessage::kJoin) {
          // A join request is answered only while it still has its buttons: column 0 sends 1 and
          // column 1 sends 0. A tap elsewhere on the row leaves column at another value and sends
          // nothing.
          if (message->buttons && column == 0) rq.answerClanJoin(message->id, 1);
          if (message->buttons && column == 1) rq.answerClanJoin(message->id, 0);
        } else if (message->kind == ClanMessage::kBeans) {
          // The player's own request is skipped, so nobody gives beans to themselves.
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
        // A new list is made for each call because showMenu moves its argument away.
        const auto close = [&] { return CommandList{command("Đóng", this, 8000, currentClan)}; };
        showMenu(close(), frameX);
        showMenu(close(), 0);
        buildClanMemberInfo(member);
      }
    }
  }
  // On touch the choice does not outlive the tap. Commands made above must therefore carry their
  // record or use currentClan and its siblings, not selectedRow, when they are answered later.
  if (touchScreen()) selectedRow = selectedColumn = -1;
}

namespace {

// The panel's dialog, made on first use, asking for a free text under the title.
void askText(Panel& panel, const std::string& title, const std::string& hint, bool focus) {
  // The place is set only when the box is made, 35 pixels plus the field's height above the
  // bottom: a 320 pixel screen and a 20 pixel field give y = 265.
  if (!panel.inputDialog) {
    panel.inputDialog = std::make_shared<InputDialog>();
    if (Canvas* c = canvasOrNull())
      panel.inputDialog->textField.y =
          c->viewport().screenHeight - panel.inputDialog->textField.height - 35;
  }
  InputDialog& box = *panel.inputDialog;
  // The title goes into the command as its parameter as well, which lets the handler of
  // kTextEntered tell which question was answered.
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

// The titles act as keys for the answers, so the four must stay distinct and match what the text
// handler compares. The new-clan box has the search title as its hint, which does no harm because
// only the title travels with the command.
void Panel::askClanSearchName() { askText(*this, "Nhập tên bang", "Tên bang", true); }
void Panel::askClanChat() { askText(*this, "Chat bang", "Chat", true); }
void Panel::askNewClanName() { askText(*this, "Nhập tên bang cần tạo", "Nhập tên bang", false); }
void Panel::askClanSlogan() { askText(*this, "Nhập khẩu hiệu bang", "Nhập khẩu hiệu bang", true); }

// Every command these pages make is one the command handler knows already.
bool Panel::performSkillOrClan(int, const ActionParam&) { return false; }

}  // namespace game
