// The panel's per-update step and the selection it performs.
#include "ui/automation_hooks.h"
#include "ui/panel/panel.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/panel_page.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/input_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/notice.h"
#include "world/world.h"

namespace game {

namespace {

using CommandList = std::vector<std::shared_ptr<UiCommand>>;

}  // namespace

// The dialogs, the deferred price prompt, the chooser, the slide, the armed selection, then
// the combine effect; a step that ends the update skips the rest.
void Panel::updatePanel() {
  // The box takes its input the one way the canvas gives it, through the panel.
  if (inputBoxOpen()) {
    updateInputBox();
    return;
  }
  if (sellGoldPending || sellGemsPending) {
    if (++promptFrames < 10) return;
    promptFrames = 0;
    const bool gold = sellGoldPending;
    (gold ? sellGoldPending : sellGemsPending) = false;
    ShopPage::openPricePrompt(*this, gold);
    return;
  }
  if (taskScroller) taskScroller->advance();
  if (updateIconChoice()) return;
  updateScroll();
  if (fireDelay > 0 && --fireDelay == 0) runSelection();
  // The timed items are the buff icons: they count down with the game screen's frame.
  updateCombineEffect();
}

void Panel::runSelection() {
  if (currentTab >= 0 && static_cast<std::size_t>(currentTab) < tabSelected.size())
    tabSelected[static_cast<std::size_t>(currentTab)] = selectedRow;
  if (const PanelPage* page = PanelPage::of(*this)) page->select(*this);
}

// An item without commands shows no menu, but still its details.
void Panel::showRowMenu(CommandList commands) {
  Canvas& c = Canvas::instance();
  if (!commands.empty())
    if (auto m = std::dynamic_pointer_cast<Menu>(c.menu))
      m->openAt(std::move(commands), frameX,
                listY() + rowHeight * (selectedRow + 1) - scrollOffset);
  if (selectedItem) buildItemInfo(selectedItem);
}

// Each part is remembered once, so that previewing one item after another still gives the
// player's own look back.
void Panel::previewLook(const std::shared_ptr<Item>& item) {
  if (!item) return;
  Char& player = Char::player();
  const std::pair<int32_t, std::pair<int32_t*, int32_t*>> parts[] = {
      {item->previewHead, {&player.head, &player.savedHead}},
      {item->previewBody, {&player.body, &player.savedBody}},
      {item->previewLeg, {&player.leg, &player.savedLeg}},
      {item->previewBag, {&player.bag, &player.savedBag}},
  };
  for (const auto& [shown, place] : parts) {
    if (shown == -1) continue;
    if (*place.second == -1) *place.second = *place.first;
    *place.first = shown;
  }
}

// The second argument clears the selection when the bag list is laid out again.
void Panel::setPage(int slots, int tab) {
  const int pages = pagesFor(slots);
  Canvas* c = Canvas::instanceOrNull();
  const int pointerX = c ? c->input().pointerX : listX();
  const int column = pageButtonWidth > 0 ? (pointerX - listX()) / pageButtonWidth : 0;
  int page = column < pages ? column : pages - 1;
  if (pointerX < listX()) page = 0;
  itemPage = std::max(page, 0);
  // The box page's painter keeps its page in range itself.
  if (type != TYPE_BOX) BagPage::layoutList(*this, tab != 0);
}

}  // namespace game
