/*
 * Shows the friend list and sends its changes to the server. Of the menu's three actions only the
 * removal is carried out here; perform declines the chat and the teleport. It also accepts the
 * befriend action, which this page's own menu does not offer.
 */
#include "ui/panel/pages/friends_page.h"

#include "protocol/requests.h"
#include "ui/panel/people_rows.h"
#include "world/social.h"
#include "world/world.h"

namespace game {
namespace {

using namespace peoplerows;

// The actions of the row menus: the chat and the teleport are the message page's.
constexpr int kChat = 8001;
constexpr int kRemove = 8002;
constexpr int kBefriend = 8003;
constexpr int kTeleport = 8004;

}  // namespace

std::optional<PanelTitle> FriendsPage::title(const Panel&) const {
  return PanelTitle{"Bạn bè", true};
}

Panel::HeaderChoice FriendsPage::header(const Panel&) const { return ownSummary(); }

void FriendsPage::paint(Panel& p, DrawContext& g) const {
  paintPeople(p, g, World::instance().social.friends(), "Không có bạn bè", RowLine::kWhole);
}

void FriendsPage::select(Panel& p) const {
  const auto entry = entryAt(World::instance().social.friends(), p.selectedRow);
  if (!entry) return;
  p.selectedEntry = p.selectedRow;
  p.selectedItem.reset();
  // Chat and removal carry the whole entry, while the teleport carries only the speaker id of its
  // character.
  p.showRowMenu({command("Chat", &p, kChat, entry), command("Xóa", &p, kRemove, entry),
                 command("Dịch \nchuyển tới", &p, kTeleport, speakerId(entry->character))});
  p.showFriendDetail(entry);
}

void FriendsPage::stepBack(Panel& p) const { backToAccount(p); }

bool FriendsPage::perform(Panel&, int action, const ActionParam& param) const {
  // False tells the caller that the action was not handled here.
  if (action != kRemove && action != kBefriend) return false;
  // The request takes 2 to remove and 1 to befriend; an id of -1 sends nothing.
  if (const int32_t id = charIdOf(param); id != -1)
    Requests::instance().friendAction(action == kRemove ? 2 : 1, id);
  return true;
}

void FriendsPage::layoutRows(Panel& p) {
  p.setRows(World::instance().social.friends().count(), p.rowHeight, Panel::ScrollRule::kClamp);
  keepSelectionIn(p);
}

void Panel::showFriends() {
  type = TYPE_FRIEND;
  setType(0);
  rowHeight = 24;
  // Cleared first, because layoutRows keeps whatever selection it finds.
  selectedRow = clearedSelection();
  FriendsPage::layoutRows(*this);
}

}  // namespace game
