// The clan tab's row choices, the message rows and the trade lists.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/text_table.h"
#include "ui/input_state.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kClanTabCount = 5;
// Rows 0 (the buttons) and 1 (the title) come before the entries of every clan view.
constexpr int kFixedClanRows = 2;
constexpr int kAnswerButtonWidth = 40;
// Money, lock and acceptance close every offer list.

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 20)); }

bool onClanTab(const Panel& p) {
  return p.type == Panel::TYPE_MAIN && p.mainTabCaptions &&
         p.mainTabCaptions->size() == static_cast<std::size_t>(kClanTabCount) &&
         p.currentTab == Panel::kClanTab;
}

int buttonsOf(const std::shared_ptr<ClanMessage>& message) {
  return message && message->buttons ? sizeOf(message->buttons->size()) : 0;
}

int membersIn(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list) {
  return list ? sizeOf(list->size()) : 0;
}

Panel::CaptionSet clanButtonsFor(const Panel& p) {
  const TextTable& t = TextTable::instance();
  const Char& player = Char::player();
  const bool crowded = membersIn(World::instance().social.clanMembers()) > 1;
  if (!player.clan) return {t.findClanTab, t.createClanTab};
  if (p.clanMembersView) {
    if (player.roleInClan >= 1) return {t.messagesTab, t.leaveClanTab};
    if (crowded) return {t.messagesTab, t.leaveClanTab, t.sloganTab, t.emblemTab};
    return {t.messagesTab, t.sloganTab, t.emblemTab};
  }
  if (crowded) return {t.clanChatTab, t.askBeansTab, t.membersTab};
  return {t.membersTab};
}

}  // namespace

// --- The clan tab.

void Panel::updateRowChoices() {
  subMenuOpen = false;
  if (!onClanTab(*this)) return;
  if (selectedRow == 1 || selectedRow < 0) return;
  if (selectedRow == 0) {
    rowChoices.resize(clanButtons.size());
    for (std::size_t i = 0; i < rowChoices.size(); ++i) rowChoices[i] = static_cast<int>(i);
    if (clanMembersView) return;
    subMenuOpen = true;
    return;
  }
  if (clanListView) return;
  rowChoices = {0};
  subMenuOpen = true;
}

void Panel::moveRowChoice() {
  // Never opened yet: the keys have nothing to move.
  if (rowChoices.empty()) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  const bool desktop = DeviceInfo::state().isPC;
  const KeyStates& pressed = c->input().keyPressed;
  const bool left = pressed[desktop ? KeySlot::kLeft : KeySlot::kDigit4];
  const bool right = !left && pressed[desktop ? KeySlot::kRight : KeySlot::kDigit6];
  if (!left && !right) return;
  currentClanMessage = selectedClanMessage();
  // The choices may predate a change of the buttons; a column past them would name no button.
  const int last = selectedRow == 0 ? sizeOf(std::min(rowChoices.size(), clanButtons.size())) - 1
                   : selectedRow >= kFixedClanRows && clanMessagesView
                       ? buttonsOf(currentClanMessage) - 1
                       : -1;
  // Only row 0 and a message row with answers wrap; elsewhere the value just moves.
  const bool wraps = last >= 0;
  if (left) {
    --selectedColumn;
    if (wraps && selectedColumn < 0) selectedColumn = last;
  } else {
    ++selectedColumn;
    if (wraps && selectedColumn > last) selectedColumn = 0;
  }
}

void Panel::pickRowChoice() {
  if (!onClanTab(*this) || selectedRow == -1) return;
  const Canvas* c = Canvas::instanceOrNull();
  const int pointerX = c ? c->input().pointerX : 0;
  int left = 0;
  int buttons = 0;
  if (selectedRow == 0) {
    buttons = sizeOf(clanButtons.size());
    left = listX() + listW() / 2 - tabWidth * buttons / 2;
    if (tabWidth > 0) selectedColumn = (pointerX - left) / tabWidth;
  } else {
    currentClanMessage = selectedClanMessage();
    buttons = buttonsOf(currentClanMessage);
    if (currentClanMessage && currentClanMessage->buttons) {
      left = listX() + listW() - kAnswerButtonWidth * buttons - 2;
      selectedColumn = (pointerX - left) / kAnswerButtonWidth;
    }
  }
  if (pointerX < left) {
    selectedColumn = -1;
  } else if (buttons > 0 && selectedColumn > buttons - 1) {
    // A tap right of the last button takes that button: the clan actions index by it.
    selectedColumn = buttons - 1;
  }
}

void Panel::refreshClanRows() {
  const TextTable& t = TextTable::instance();
  if (clanListView) {
    rowCount = (clanSearchResult ? sizeOf(clanSearchResult->size()) : 0) + kFixedClanRows;
    clanTitle = t.clanList;
  } else if (clanMembersView) {
    clanStatus.clear();
    const Social& social = World::instance().social;
    const auto& viewed = social.viewedClanMembers();
    rowCount = membersIn(viewed ? viewed : social.clanMembers()) + kFixedClanRows;
    const std::shared_ptr<Clan>& clan = currentClan ? currentClan : Char::player().clan;
    clanTitle = t.membersLabel + " " + (clan ? clan->name : std::string());
  } else if (clanMessagesView) {
    rowCount = sizeOf(ClanMessage::state().messages.size()) + kFixedClanRows;
    clanTitle = t.messagesLabel;
    clanStatus.clear();
  }
  clanButtons = clanButtonsFor(*this);
  // A view with fewer buttons leaves no chosen column past its last one.
  if (selectedRow == 0) selectedColumn = std::min(selectedColumn, sizeOf(clanButtons.size()) - 1);
  scrollLimit = std::max(0, rowCount * rowHeight - listH());
  restoreScroll(ScrollRule::kClamp);
}

// --- The pages of texts per tab and the message list.

void Panel::refreshInfoText() {
  const auto& texts = Char::player().statChoices;
  const bool known = currentTab >= 0 && static_cast<std::size_t>(currentTab) < texts.size();
  const int rows = known ? sizeOf(texts[static_cast<std::size_t>(currentTab)].size()) : 0;
  setRows(rows, 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

}  // namespace game
