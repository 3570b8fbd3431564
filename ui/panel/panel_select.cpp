// The panel's per-update step and the selection it performs.
#include "ui/automation_hooks.h"
#include "ui/panel/panel.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/panel_page.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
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

template <typename T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

std::shared_ptr<Item> at(const ObjectList<std::shared_ptr<Item>>& list, int index) {
  if (index < 0 || index >= list.count()) return nullptr;
  return list.get(index);
}

std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   const std::shared_ptr<Item>& item) {
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{item});
}

// The worn slots come first, then the bag: the row after the page buttons is slot 0.
struct BagSlot {
  std::shared_ptr<Item> item;
  bool worn = false;
};

BagSlot bagSlot(const Panel& panel, int row) {
  const std::optional<Panel::RowSlot> slot = panel.slotOfRow(row, false);
  if (!slot) return {};
  const Char& player = Char::player();
  if (slot->place == 0) return {at(player.bodyItems, slot->index), true};
  return {at(World::instance().playerLists().bag, slot->index), false};
}

}  // namespace

// The dialogs, the deferred price prompt, the chooser, the slide, the armed selection, then
// the timers and the combine effect; a step that ends the update skips the rest.
void Panel::updatePanel() {
  Canvas* c = Canvas::instanceOrNull();
  if (inputDialog && c && c->currentDialog == inputDialog.get()) {
    inputDialog->update();
    return;
  }
  if (sellGoldPending || sellGemsPending) {
    if (++promptFrames < 10) return;
    promptFrames = 0;
    const bool gold = sellGoldPending;
    (gold ? sellGoldPending : sellGemsPending) = false;
    openPricePrompt(gold);
    return;
  }
  if (taskScroller) taskScroller->advance();
  if (updateIconChoice()) return;
  updateScroll();
  if (fireDelay > 0 && --fireDelay == 0) runSelection();
  tickItemTimers();
  updateCombineEffect();
}

void Panel::openPricePrompt(bool gold) {
  // The quantity prompt that left the price pending made the dialog; without one there is
  // nothing to show the price in.
  if (!inputDialog) return;
  TextField& f = inputDialog->textField;
  f.setText("");
  const std::string title = gold ? "Bán bằng vàng " : "Bán bằng ngọc  ";
  inputDialog->titleLines = {title};
  // The answer is told by this title, not by the quantity prompt's it replaces.
  if (inputDialog->rightCommand) inputDialog->rightCommand->param = ActionParam(title);
  f.hint = "Nhập số tiền";
  f.setInputType(TextField::NUMBER);
  f.maxLength = 9;
  if (touchScreen()) f.prepareTouchInput();
  inputDialog->show();
}

Panel::SelectHandler Panel::selectHandlerFor(int type, bool /*isSecondBesideBox*/) {
  switch (type) {
    case TYPE_SHOP:
    case TYPE_SIDE_SHOP:
      return &Panel::selectOnShopPage;
    case TYPE_ZONE:
    case TYPE_TRAVEL:
      return &Panel::selectOnZonePage;
    case TYPE_MAP:
      return &Panel::selectOnMapPage;
    case TYPE_MESSAGE:
      return &Panel::selectOnMessagePage;
    case TYPE_ACHIEVEMENT:
      return &Panel::selectOnAchievementPage;
    case TYPE_CHARACTER_MENU:
      return &Panel::selectOnCommandPage;
    case TYPE_FRIEND:
      return &Panel::selectOnFriendPage;
    case TYPE_COMBINE:
      return &Panel::selectOnCombinePage;
    case TYPE_RANK:
      return &Panel::selectOnTopPage;
    case TYPE_ENEMY:
      return &Panel::selectOnEnemyPage;
    case TYPE_SETTINGS:
      return &Panel::selectOnSettingsPage;
    case TYPE_ACCOUNT:
      return &Panel::selectOnAccountPage;
    case TYPE_PET:
      return &Panel::selectOnDisciplePanel;
    case TYPE_NOTICE:
      return &Panel::selectOnNoticePage;
    case TYPE_INFO_TEXT:
      return &Panel::selectOnStatChoicePage;
    case TYPE_AUTO_SETTINGS:
      return &Panel::selectOnAutoOptionsPage;
    case TYPE_PET2:
      return &Panel::selectOnCompanionPanel;
    default:
      return nullptr;
  }
}

void Panel::runSelection() {
  if (currentTab >= 0 && static_cast<std::size_t>(currentTab) < tabSelected.size())
    tabSelected[static_cast<std::size_t>(currentTab)] = selectedRow;
  const bool besideBox = second() == this && main().type == TYPE_BOX;
  if (const PanelPage* page = PanelPage::of(*this))
    page->select(*this);
  else if (SelectHandler h = selectHandlerFor(type, besideBox))
    (this->*h)();
}

// The zone or destination is acted on once the panel has slid out.
void Panel::selectOnZonePage() {
  if (selectedRow == -1) return;
  Util::log("FIRE ZONE");
  actOnClose = true;
  main().hide();
}

void Panel::selectOnCommandPage() {
  if (selectedRow == -1) return;
  runCommandOnClose = true;
  hide();
}

void Panel::selectOnMapPage() {
  State& s = state();
  s.images.map.reset();
  s.mapImageRegion = -1;
  // The next region map loads its picture again.
  TileMap::state().loadedRegionId = -1;
  PlatformServices::freeMemory();
  ImageStore::loadBigImages();
  showMain();
  slideOffset = slideTarget = 0;
}

// On touch devices only the claim button at the row's right end claims.
void Panel::selectOnAchievementPage() {
  const auto& rows = World::instance().playerLists().achievements;
  if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= rows.size()) return;
  const AchievementEntry& row = rows[static_cast<std::size_t>(selectedRow)];
  if (!row.finished || row.received) return;
  if (touchScreen() && Canvas::instance().input().pointerX <= listX() + listW() - 40) return;
  Requests::instance().claimAchievement(selectedRow);
}

void Panel::selectOnNoticePage() {
  const auto& notices = Notice::state().notices;
  const std::shared_ptr<Notice> n = at(notices, selectedRow);
  if (!n) return;
  selectedNotice = selectedRow;
  n->markRead();
  openNoticeText();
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

namespace {

void selectOnPetPanel(Panel& panel, Char& pet, int takeOffAction) {
  switch (panel.currentTab) {
    case 0: {
      if (panel.selectedRow < 0 ||
          static_cast<std::size_t>(panel.selectedRow) >= pet.bodyItems.size())
        return;
      auto item = at(pet.bodyItems, panel.selectedRow);
      panel.selectedItem = item;
      if (!item) {
        panel.infoBox = nullptr;
        return;
      }
      panel.showRowMenu({command("Bỏ ra", &panel, takeOffAction, item)});
      break;
    }
    case 1:
      panel.showStatRaiseMenu();
      break;
    case 2:
      panel.selectOnDiscipleStatus();
      break;
    case 3:
      BagPage::selectItem(panel);
      break;
    default:
      break;
  }
}

}  // namespace

void Panel::selectOnDisciplePanel() { selectOnPetPanel(*this, Char::disciple(), 2006); }
void Panel::selectOnCompanionPanel() { selectOnPetPanel(*this, Char::secondDisciple(), 2008); }

void Panel::selectOnShopPage() {
  selectedItem = nullptr;
  if (selectedRow < 0) return;
  CommandList cmds;
  PlayerLists& own = World::instance().playerLists();
  auto shopTab = [&](int tab) -> const std::vector<std::shared_ptr<Item>>* {
    if (tab < 0 || static_cast<std::size_t>(tab) >= own.shop.size()) return nullptr;
    return &own.shop[static_cast<std::size_t>(tab)];
  };
  const int sellerTab = second() ? tabCount() : tabCount() - 1;
  const int kind = shopType < 0 ? 0 : shopType;
  if (currentTab >= sellerTab || type == TYPE_SIDE_SHOP) {
    if (kind != 0) {
      const auto* list = shopTab(type == TYPE_SIDE_SHOP ? 4 : currentTab);
      if (list) selectedItem = at(*list, selectedRow);
      if (selectedItem) {
        switch (selectedItem->saleState) {
          case 2:
            cmds.push_back(command("Nhận tiền", this, 10015, selectedItem));
            break;
          case 1:
            cmds.push_back(command("Hủy\nkí gửi", this, 10014, selectedItem));
            cmds.push_back(command("Up Top", this, 10018, selectedItem));
            break;
          case 0:
            if (selectedItem->hasOption(87))
              cmds.push_back(command("Bán bằng\nngọc", this, 10013, selectedItem));
            else
              cmds.push_back(command("Bán bằng\nvàng", this, 10012, selectedItem));
            break;
          default:
            break;
        }
      }
    } else if (selectedRow == 0) {
      setPage(bagSlotCount(), 0);
    } else {
      selectedItem = bagSlot(*this, selectedRow).item;
      if (!selectedItem) {
        infoBox = nullptr;
        return;
      }
      cmds.push_back(command("Bán", this, 3002, selectedItem));
    }
  } else {
    const auto* list = shopTab(currentTab);
    selectedItem = list ? at(*list, selectedRow) : nullptr;
    if (!selectedItem) {
      infoBox = nullptr;
      return;
    }
    const Item& it = *selectedItem;
    auto add = [&](std::string caption, int action) {
      cmds.push_back(
          std::make_shared<UiCommand>(std::move(caption), this, action, ActionParam{selectedItem}));
    };
    const std::string gold = "Mua bằng\n" + Canvas::formatThousands(it.goldPrice) + "\nvàng";
    const std::string gems = "Mua bằng\n" + Canvas::formatThousands(it.gemPrice) + "\nngọc";
    if (it.buyWithSpecial) {
      if (it.specialPrice > 0) {
        add("Mua bằng\n" + Canvas::formatThousands(it.specialPrice), 3005);
        add("Mua 20 lần", 3006);
      }
    } else if (kind == 4) {
      add("Nhận", 30001);
      add("Xóa", 30002);
      add("Nhận tất", 30003);
    } else if (it.goldPrice == 0 && it.gemPrice == 0) {
      if (it.potentialCost != 0)
        add("Học với\n" + Util::formatMillions(it.potentialCost) + " \ntiềm năng", 3004);
      else
        add("Nhận\nMiễn phí", 3000);
    } else if (kind == 2) {
      if (it.goldPrice != -1) add(gold, 10016);
      if (it.gemPrice != -1) add(gems, 10017);
    } else if (kind == 8) {
      if (it.goldPrice >= 1) add(gold, 30001);
      if (it.gemPrice >= 1) add(gems, 30002);
    } else {
      if (it.goldPrice > 0) add(gold, 3000);
      if (it.gemPrice > 0) add(gems, 3001);
      add("Mua 20 lần", 3006);
    }
  }
  if (!selectedItem) {
    infoBox = nullptr;
    return;
  }
  previewLook(selectedItem);
  showRowMenu(std::move(cmds));
}

void Panel::selectOnCombinePage() {
  if (currentTab == 1) {
    BagPage::selectItem(*this);
    return;
  }
  if (currentTab != 0) return;
  Panel& m = main();
  if (selectedRow == -1 || m.combineList.count() == 0) return;
  if (selectedRow > m.combineList.count()) return;
  if (selectedRow == m.combineList.count()) {
    // The remembered row would bring the combine row back with the result.
    if (currentTab >= 0 && static_cast<std::size_t>(currentTab) < tabSelected.size())
      tabSelected[static_cast<std::size_t>(currentTab)] = -1;
    selectedRow = clearedSelection();
    Canvas::instance().showWaiting();
    std::vector<std::optional<int32_t>> slots;
    for (int i = 0; i < m.combineList.count(); ++i)
      if (const auto& item = m.combineList.get(i)) slots.emplace_back(item->index);
    Requests::instance().combine(1, slots);
    return;
  }
  selectedItem = at(m.combineList, selectedRow);
  if (!selectedItem) {
    infoBox = nullptr;
    return;
  }
  CommandList cmds{command("Lấy ra", this, 6001, selectedItem)};
  if (AutomationHooks::get().isOn(AutomationHooks::Switch::kCrystallize))
    cmds.push_back(command("Nhập số sao", this, 8010, selectedItem));
  showRowMenu(std::move(cmds));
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
void Panel::tickItemTimers() {
  const int64_t now = PlatformServices::nowMillis();
  for (ItemTimer& timer : Char::state().itemTimers) timer.tick(now);
}

}  // namespace game
