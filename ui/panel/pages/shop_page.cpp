/*
 * Paints a shop's goods, turns the chosen row into a menu of purchase, sale or consignment
 * actions, and sends the request for the action picked. showShop fixes the tab and shop kind,
 * layoutRows sizes the list, and chooseRow puts the row's item in selectedItem and in the commands
 * that perform receives later. Kind 2 is the paged consignment shop, whose list 4 holds the own
 * sales. Consigning a stack takes two typed answers: textEntered stores the quantity on the item
 * and leaves a pending flag, and openPricePrompt then asks for the price.
 */
#include "ui/panel/pages/shop_page.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "world/npc.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace game {
namespace {

using itemrow::drawQuantity;
using itemrow::drawSmall;
using itemrow::kNameCodes;
using itemrow::kOptionHidden;
using itemrow::kOptionStars;
using itemrow::nameLineOf;
using itemrow::NameLine;
using itemrow::optionIdOf;
using itemrow::optionsOf;
using pagekit::at;
using pagekit::command;
using pagekit::CommandList;

// The questions of the consignment, told apart by their titles alone: the trailing blanks
// name the currency and whether one piece or the chosen quantity is sold.
constexpr const char* kGoldPriceOne = "Bán bằng vàng";
constexpr const char* kGoldPriceChosen = "Bán bằng vàng ";
constexpr const char* kGemPriceOne = "Bán bằng ngọc";
constexpr const char* kGemPriceChosen = "Bán bằng ngọc  ";
// One trailing blank means gold and two mean gems. Trimming these titles would make the two equal,
// and textEntered would then take a gem sale for a gold one.
constexpr const char* kConsignCountGold = "Nhập số lượng ";
constexpr const char* kConsignCountGems = "Nhập số lượng  ";

// The actions of the shop's menus and of the consignment's questions.
constexpr int kBuyWithGold = 3000;
constexpr int kBuyWithGems = 3001;
constexpr int kSell = 3002;
constexpr int kSaleConfirmed = 3003;
constexpr int kLearn = 3004;
constexpr int kBuySpecial = 3005;
constexpr int kBuyTwenty = 3006;
// Kind 8 shops reuse this action and the next one for buying with gold and with gems, since both
// send the row number under the codes 0 and 1.
constexpr int kTake = 30001;
constexpr int kDelete = 30002;
constexpr int kTakeAll = 30003;
constexpr int kConsignForGold = 10012;
constexpr int kConsignForGems = 10013;
constexpr int kWithdraw = 10014;
constexpr int kCollect = 10015;
constexpr int kBuyConsignedGold = 10016;
constexpr int kBuyConsignedGems = 10017;
constexpr int kUpTop = 10018;
// The answers to the question confirmGemPrice asks: sell one piece, sell the chosen quantity, or
// give up.
constexpr int kGemsOne = 11000;
constexpr int kGemsChosen = 11001;
constexpr int kGemsRefused = 11002;

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
// The index among the shop lists that holds the player's own sales. The side shop reads this list
// whatever tab it has open.
constexpr std::size_t kOwnSalesTab = 4;

// Without a canvas the count is 0, which keeps the blinking badge hidden.
int frameCount() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

bool secondTab() { return Tab::current().isSecond(); }

bool hasSecondPanel() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->secondPanel;
}

// Points into World's own lists, so the result is for use at once and must not be kept across a
// change of the shop. An index past the end gives null.
const std::vector<std::shared_ptr<Item>>* shopTab(std::size_t tab) {
  const auto& tabs = World::instance().playerLists().shop;
  return tab < tabs.size() ? &tabs[tab] : nullptr;
}

bool emptyTab(const std::vector<std::shared_ptr<Item>>* list) { return !list || list->empty(); }

// The first option's text (options 102 and 107 show none), and the style that marks an item
// weaker than the worn one.
void drawOptionLine(DrawContext& g, const Item& item, int x, int y) {
  const auto& options = optionsOf(item);
  if (options.empty()) return;
  const int id = optionIdOf(options.front());
  const std::string text =
      (id == kOptionStars || id == kOptionHidden) ? std::string() : options.front().text();
  // Type 5 is left out of the comparison: a compareValue of -1 gives style 15 for type 4 but 16
  // for type 5.
  const int style = item.compareValue < 0 && item.type() != 5 ? 15 : 16;
  TextFont::font(style).drawString(g, text, x, y, TextFont::LEFT);
}

void drawEmptyShopText(const Panel& p, DrawContext& g) {
  TextFont::font(14).drawString(g, "Chưa có vật phẩm rao bán", p.listX() + p.listW() / 2,
                                p.listY() + p.listH() / 2 - 10, TextFont::CENTER);
}

// The pull hints of the paged shop: the list dragged past an end asks for the next page.
void drawPullHints(const Panel& p, DrawContext& g) {
  // Only draws; the request for the page is not sent from here. An offset of -20 shows the text
  // and -51 the spinner. With a scrollLimit of 300, offsets 301 to 350 show the lower text and 351
  // the spinner. A negative limit shows no lower hint.
  const Canvas* c = Canvas::instanceOrNull();
  const int cx = p.listX() + p.listW() / 2;
  const TextFont& font = TextFont::font(14);
  if (p.scrollOffset < -50) {
    if (c) c->paintSpinner(cx, p.listY() + 30, g);
  } else if (p.scrollOffset < 0) {
    font.drawString(g, "Kéo xuống để cập nhật thêm", cx, p.listY() + 15, TextFont::CENTER);
  } else if (p.scrollLimit >= 0) {
    if (p.scrollOffset > p.scrollLimit + 50) {
      if (c) c->paintSpinner(cx, p.listY() + p.listH() - 30, g);
    } else if (p.scrollOffset > p.scrollLimit) {
      font.drawString(g, "Kéo lên để cập nhật thêm", cx, p.listY() + p.listH() - 25,
                      TextFont::CENTER);
    }
  }
}

// The texts and styles drawRowPrice has worked out, ready to draw. The default styles are those of
// an affordable price; style 1 replaces them where the player has too little.
struct PriceLayout {
  ImagePtr goldImage;
  std::string gold;
  std::string gems;
  int goldStyle = 4;
  int gemStyle = 7;
};

// One price on the first line, or gold above gems on two.
void drawPrices(DrawContext& g, const Item& item, const PriceLayout& l, int px, int tx, int top) {
  const Panel::State::Images& im = Panel::state().images;
  // Prices of 0 and -1 both count as absent, so a row with gold 500 and gems -1 gets a single line
  // at the top.
  const bool gold = item.goldPrice >= 1;
  const bool gems = item.gemPrice >= 1;
  if (gold && gems) {
    g.drawImage(l.goldImage, px, top + 7, kCentred);
    TextFont::font(l.goldStyle).drawString(g, l.gold, tx, top + 1, TextFont::RIGHT);
    g.drawImage(im.diamond, px, top + 18, kCentred);
    TextFont::font(l.gemStyle).drawString(g, l.gems, tx, top + 12, TextFont::RIGHT);
  } else if (gold) {
    g.drawImage(l.goldImage, px, top + 7, kCentred);
    TextFont::font(l.goldStyle).drawString(g, l.gold, tx, top + 1, TextFont::RIGHT);
  } else if (gems) {
    g.drawImage(im.diamond, px, top + 7, kCentred);
    TextFont::font(l.gemStyle).drawString(g, l.gems, tx, top + 1, TextFont::RIGHT);
  }
}

// An own sale's state: on sale or sold, with the price it was put up at.
void drawSaleState(DrawContext& g, const Item& item, int right, int px, int tx, int top) {
  const Panel::State::Images& im = Panel::state().images;
  const TextFont& goldFont = TextFont::font(4);
  const TextFont& gemFont = TextFont::font(1);
  // Here -1 alone marks an unset price, and gold is tested first, so one currency is shown even if
  // both are set. A state other than 1 or 2 draws nothing.
  if (item.saleState == 1) {
    TextFont::font(17).drawString(g, "Đang bán", right - 5, top + 1, TextFont::RIGHT);
    if (item.goldPrice != -1) {
      g.drawImage(im.goldBar, px, top + 19, kCentred);
      goldFont.drawString(g, Util::formatThousands(item.goldPrice), tx, top + 13, TextFont::RIGHT);
    } else if (item.gemPrice != -1) {
      g.drawImage(im.lockedDiamond, px, top + 17, kCentred);
      gemFont.drawString(g, Util::formatThousands(item.gemPrice), tx, top + 11, TextFont::RIGHT);
    }
  } else if (item.saleState == 2) {
    TextFont::font(2).drawString(g, "Đã bán", right - 5, top + 1, TextFont::RIGHT);
    if (item.goldPrice != -1) {
      g.drawImage(im.goldBar, px, top + 17, kCentred);
      goldFont.drawString(g, Util::formatThousands(item.goldPrice), tx, top + 11, TextFont::RIGHT);
    } else if (item.gemPrice != -1) {
      g.drawImage(im.lockedDiamond, px, top + 17, kCentred);
      gemFont.drawString(g, Util::formatThousands(item.gemPrice), tx, top + 11, TextFont::RIGHT);
    }
  }
}

// The price of a row: the NPC's goods in millions (in thousands, red where too dear, on the
// second tab of play), the paged shop's own tabs in thousands with the gold bar.
void drawRowPrice(DrawContext& g, const Item& item, bool paged, bool ownTabs, int px, int tx,
                  int top) {
  const Char& player = Char::player();
  const Panel::State::Images& im = Panel::state().images;
  const bool tab2 = secondTab();
  PriceLayout l;
  // An item learnt with potential shows no price in an unpaged shop: ownTabs implies a paged shop,
  // so the other branch is closed to it as well. The own sales also match neither branch, and
  // drawSaleState shows their price.
  if (!paged && item.potentialCost == 0) {
    l.goldImage = im.money;
    if (tab2) {
      l.gold = Util::formatThousands(item.goldPrice);
      l.gems = Util::formatThousands(item.gemPrice);
      l.goldStyle = player.gold < item.goldPrice ? 1 : 4;
      l.gemStyle = player.gems < item.gemPrice ? 1 : 7;
    } else {
      l.gold = Util::formatMillions(item.goldPrice);
      l.gems = Util::formatMillions(item.gemPrice);
    }
    drawPrices(g, item, l, px, tx, top);
  } else if (ownTabs) {
    l.goldImage = im.goldBar;
    l.gold = Util::formatThousands(item.goldPrice);
    l.gems = Util::formatThousands(item.gemPrice);
    // The red marking works the other way round from the NPC's goods: here it applies when the
    // second tab of play is not the current one.
    if (!tab2) {
      l.goldStyle = player.gold < item.goldPrice ? 1 : 4;
      l.gemStyle = player.gems < item.gemPrice ? 1 : 7;
    }
    drawPrices(g, item, l, px, tx, top);
  }
}

// The worn slots come first, then the bag: the row after the page buttons is slot 0.
std::shared_ptr<Item> bagItemAt(const Panel& panel, int row) {
  // Rows that hold no slot, such as the page buttons, give no value and so no item. The sale
  // request asks slotOfRow the same question, so the item shown and the slot sent agree while the
  // row and page stay unchanged.
  const std::optional<Panel::RowSlot> slot = panel.slotOfRow(row, false);
  if (!slot) return nullptr;
  const Char& player = Char::player();
  if (slot->place == 0) return at(player.bodyItems, slot->index);
  return at(World::instance().playerLists().bag, slot->index);
}

// Unlike shopTab this takes a signed tab, so a currentTab below 0 gives null instead of turning
// into a huge index.
const std::vector<std::shared_ptr<Item>>* shopTabOf(int tab) {
  PlayerLists& own = World::instance().playerLists();
  if (tab < 0 || static_cast<std::size_t>(tab) >= own.shop.size()) return nullptr;
  return &own.shop[static_cast<std::size_t>(tab)];
}

// The seller's side: an own sale's actions in the consignment shop, else selling from the bag.
// False where the row holds nothing and the details are dropped.
bool chooseOnSellerSide(Panel& p, int kind, CommandList& cmds) {
  if (kind != 0) {
    // A missing list leaves selectedItem null, and the function still returns true; chooseRow then
    // drops the details itself.
    const auto* list = shopTabOf(p.type == Panel::TYPE_SIDE_SHOP ? 4 : p.currentTab);
    if (list) p.selectedItem = at(*list, p.selectedRow);
    if (p.selectedItem) {
      // State 0 is an item not yet put up, 1 is on sale and 2 is sold. An item's state therefore
      // decides whether it can be offered, withdrawn or paid out.
      switch (p.selectedItem->saleState) {
        case 2:
          cmds.push_back(command("Nhận tiền", &p, kCollect, p.selectedItem));
          break;
        case 1:
          cmds.push_back(command("Hủy\nkí gửi", &p, kWithdraw, p.selectedItem));
          cmds.push_back(command("Up Top", &p, kUpTop, p.selectedItem));
          break;
        case 0:
          // Option 87 decides the currency: an item that has it can be put up for gems only, and
          // one without it for gold only.
          if (p.selectedItem->hasOption(87))
            cmds.push_back(command("Bán bằng\nngọc", &p, kConsignForGems, p.selectedItem));
          else
            cmds.push_back(command("Bán bằng\nvàng", &p, kConsignForGold, p.selectedItem));
          break;
        default:
          break;
      }
    }
  } else if (p.selectedRow == 0) {
    // Row 0 of the bag holds the page buttons. It selects no item, so chooseRow ends without a
    // menu.
    p.setPage(Panel::bagSlotCount(), 0);
  } else {
    p.selectedItem = bagItemAt(p, p.selectedRow);
    if (!p.selectedItem) {
      p.infoBox = nullptr;
      return false;
    }
    cmds.push_back(command("Bán", &p, kSell, p.selectedItem));
  }
  return true;
}

// The buyer's side: the goods of the open tab, bought as the shop's kind and the prices say.
bool chooseGoods(Panel& p, int kind, CommandList& cmds) {
  const auto* list = shopTabOf(p.currentTab);
  p.selectedItem = list ? at(*list, p.selectedRow) : nullptr;
  if (!p.selectedItem) {
    p.infoBox = nullptr;
    return false;
  }
  // The reference stays valid because selectedItem is not reassigned below. Each command holds its
  // own shared pointer, so the item outlives a later change of the selection.
  const Item& it = *p.selectedItem;
  auto add = [&](std::string caption, int action) {
    cmds.push_back(
        std::make_shared<UiCommand>(std::move(caption), &p, action, ActionParam{p.selectedItem}));
  };
  // Both captions are built before the prices are checked; the branches below add one only when
  // its price is valid for that kind of shop.
  const std::string gold = "Mua bằng\n" + Canvas::formatThousands(it.goldPrice) + "\nvàng";
  const std::string gems = "Mua bằng\n" + Canvas::formatThousands(it.gemPrice) + "\nngọc";
  if (it.buyWithSpecial) {
    // Special goods are tested before the shop kind, so their gold and gem prices are never
    // offered.
    if (it.specialPrice > 0) {
      add("Mua bằng\n" + Canvas::formatThousands(it.specialPrice), kBuySpecial);
      add("Mua 20 lần", kBuyTwenty);
    }
  } else if (kind == 4) {
    // These three act on the row number instead of the item's template, so the list must keep its
    // order while the menu is open.
    add("Nhận", kTake);
    add("Xóa", kDelete);
    add("Nhận tất", kTakeAll);
  } else if (it.goldPrice == 0 && it.gemPrice == 0) {
    // With no price in either currency the item is learnt if it costs potential, and otherwise
    // free. A free item goes out as a gold purchase.
    if (it.potentialCost != 0)
      add("Học với\n" + Util::formatMillions(it.potentialCost) + " \ntiềm năng", kLearn);
    else
      add("Nhận\nMiễn phí", kBuyWithGold);
  } else if (kind == 2) {
    // In the consignment shop -1 marks the currency the seller did not ask for. Goods with gold
    // 500 and gems -1 offer the gold button alone.
    if (it.goldPrice != -1) add(gold, kBuyConsignedGold);
    if (it.gemPrice != -1) add(gems, kBuyConsignedGems);
  } else if (kind == 8) {
    if (it.goldPrice >= 1) add(gold, kTake);
    if (it.gemPrice >= 1) add(gems, kDelete);
  } else {
    if (it.goldPrice > 0) add(gold, kBuyWithGold);
    if (it.gemPrice > 0) add(gems, kBuyWithGems);
    // This does not buy by itself: the action hands the item to the automation.
    add("Mua 20 lần", kBuyTwenty);
  }
  return true;
}

// The price or quantity question of an own sale, in the panel's box; its answer goes to the
// second panel where there is one.
void consignBox(Panel& p, bool gold) {
  if (!p.selectedItem) return;
  Panel* listener = Panel::second() ? Panel::second() : &Panel::main();
  const bool one = p.selectedItem->quantity == 1;
  // A single piece needs no quantity, so the price is asked at once. A stack is asked for its
  // quantity first, and the price follows in openPricePrompt.
  const std::string title = one ? (gold ? kGoldPriceOne : kGemPriceOne)
                                : (gold ? kConsignCountGold : kConsignCountGems);
  InputDialog& box = pagekit::ensureTextBox(p);
  // The title travels as the command's parameter as well, because textEntered has nothing else to
  // tell the questions apart.
  box.open(title,
           std::make_shared<UiCommand>("OK", listener, Panel::kTextEntered, ActionParam(title)),
           pagekit::kDigits);
  box.textField.hint = one ? "Nhập số tiền" : "Nhập số lượng";
  // The box is shared: a gold price's length limit must not stay for the next text.
  box.textField.maxLength = TextField::kDefaultMaxLength;
  if (gold) box.textField.maxLength = 9;
  // A price is typed on the on-screen keyboard; its limit is set first.
  if (Panel::touchScreen()) box.textField.focus();
}

// The shop's buying and the server's sale confirmation.
bool performPurchase(Panel& p, int action, const ActionParam& param) {
  Requests& rq = Requests::instance();
  // A parameter that is not an item gives null. The buying actions then send nothing, but still
  // return true so that no other handler tries them.
  const auto item = pagekit::paramAs<Item>(param);
  switch (action) {
    case kBuyWithGold:
      if (!item) break;
      DebugLog::logInfo("mua do");
      rq.buyItem(0, item->templateId(), 0);
      break;
    case kBuyWithGems:
      if (!item) break;
      if (Canvas* c = Canvas::instanceOrNull(); c && c->messageDialog) c->messageDialog->showWait();
      rq.buyItem(1, item->templateId(), 0);
      break;
    case kSell: {
      // The item actions of the bag rows name the row's slot.
      const auto bagSlot = p.slotOfRow(p.selectedRow, false);
      if (!bagSlot) break;
      pagekit::endDialog();
      // false marks the first request for a sale. The sale is repeated with true once the player
      // has agreed, under kSaleConfirmed.
      rq.sellItem(false, bagSlot->place, bagSlot->index);
      break;
    }
    case kSaleConfirmed: {
      // The slot comes from the confirmation record and not from the selected row, which may have
      // changed while the question was open.
      const auto* rec = std::any_cast<Panel::ItemConfirmation>(&param);
      if (!rec) break;
      pagekit::endDialog();
      rq.sellItem(true, rec->kind, rec->index);
      break;
    }
    case kLearn:
    case kBuySpecial:
      // Learning and special purchases share request type 3, beside 0 for gold and 1 for gems.
      if (item) rq.buyItem(3, item->templateId(), 0);
      break;
    case kBuyTwenty:
      // The automation's repeated purchase keeps a copy of the item.
      if (item) AutomationHooks::get().setRepeatPurchase(*item);
      break;
    case kTake:
      DebugLog::logInfo("nhan do");
      // The row number takes the place of the template id here, and the first argument tells the
      // three actions apart: 0, 1 and 2.
      rq.buyItem(0, p.selectedRow, 0);
      break;
    case kDelete:
      DebugLog::logInfo("xoa do");
      rq.buyItem(1, p.selectedRow, 0);
      break;
    case kTakeAll:
      DebugLog::logInfo("nhan tat");
      rq.buyItem(2, p.selectedRow, 0);
      break;
    default:
      // Tells perform that the action is not a purchase, so that it goes on to performConsignment.
      return false;
  }
  return true;
}

bool performConsignment(Panel& p, int action, const ActionParam& param) {
  Requests& rq = Requests::instance();
  const auto item = pagekit::paramAs<Item>(param);
  switch (action) {
    case kConsignForGold:
      consignBox(p, true);
      break;
    case kConsignForGems:
      consignBox(p, false);
      break;
    case kWithdraw:
    case kCollect:
    case kUpTop:
      if (!item) break;
      // The first argument is the operation: 1 withdraws, 2 collects the money and 5 moves the
      // sale up. Elsewhere in this function 3 buys and 0 puts an item up.
      rq.consignmentAction(action == kWithdraw ? 1 : action == kCollect ? 2 : 5, item->itemId, 0, 0,
                           0);
      pagekit::showWaiting();
      break;
    case kBuyConsignedGold:
      if (!item) break;
      // The third argument names the currency, 0 for gold and 1 for gems, and the price shown to
      // the buyer goes along with it.
      rq.consignmentAction(3, item->itemId, 0, item->goldPrice, 0);
      pagekit::showWaiting();
      break;
    case kBuyConsignedGems:
      if (!item) break;
      rq.consignmentAction(3, item->itemId, 1, item->gemPrice, 0);
      pagekit::showWaiting();
      break;
    case kGemsOne:
    case kGemsChosen:
      if (!item) break;
      // The price was left on the item by confirmGemPrice. The quantity typed earlier is used only
      // for a stack, so a single piece cannot pick up an old chosenQuantity.
      rq.consignmentAction(0, item->itemId, 1, item->typedPrice,
                           action == kGemsOne ? 1 : item->chosenQuantity);
      pagekit::endDialog();
      break;
    case kGemsRefused:
      pagekit::hideTextBox(p);
      pagekit::endDialog();
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

Panel::HeaderChoice ShopPage::header(const Panel& p) const {
  Panel::HeaderChoice h;
  h.lines = Panel::HeaderLines::kShopInfo;
  // The last tab is the player's own side while no second panel is open, so it shows the player's
  // face. The other tabs show the NPC's, or -1 when the targeted NPC no longer exists.
  if (p.currentTab == p.tabCount() - 1 && !Panel::second()) {
    h.avatar = Char::player().headAvatar();
    return h;
  }
  const std::shared_ptr<Npc> npc = Char::player().targetNpc.lock();
  h.avatar = npc ? npc->avatarId : -1;
  return h;
}

void ShopPage::paint(Panel& p, DrawContext& g) const {
  const bool paged = p.shopType == 2;
  // The same test as in the header, narrowed to unpaged shops: kind 2 has no bag tab and lists the
  // own sales there through paintGoods.
  if (p.type == Panel::TYPE_SHOP && !paged && p.currentTab == p.tabCount() - 1 &&
      !Panel::second()) {
    BagPage::paintList(p, g);
    return;
  }
  paintGoods(p, g);
}

void ShopPage::paintGoods(Panel& p, DrawContext& g) {
  const bool paged = p.shopType == 2;
  const bool isSecond = Panel::second() == &p;
  // A bad entry ends the page for this frame, never the client.
  try {
    const int x0 = p.listX();
    const int y0 = p.listY();
    const int right = x0 + p.listW();
    const int d = p.rowHeight - 1;
    g.setClip(x0, y0, p.listW(), p.listH());
    // The four tabs of other sellers' goods in the main panel. The second panel is excluded, as it
    // shows sale states instead.
    const bool ownTabs = paged && p.currentTab >= 0 && p.currentTab <= 3 && !isSecond;
    if (paged && p.isMainPanel()) {
      // The hints are drawn before the translation below, so they stay in place on the screen
      // while the rows move.
      if (p.currentTab >= 0 && p.currentTab <= 3 && Panel::touchScreen()) drawPullHints(p, g);
      if (p.type != Panel::TYPE_SIDE_SHOP &&
          emptyTab(p.currentTab < 0 ? nullptr : shopTab(static_cast<std::size_t>(p.currentTab)))) {
        drawEmptyShopText(p, g);
        return;
      }
    }
    // From here on rows are placed by their position in the whole list, and the shift brings the
    // scrolled part into view.
    g.translate(0, -p.scrollOffset);
    const bool ownSales = paged && (p.currentTab == 4 || p.type == Panel::TYPE_SIDE_SHOP);
    const std::vector<std::shared_ptr<Item>>* list =
        ownSales ? shopTab(kOwnSalesTab)
                 : (p.currentTab < 0 ? nullptr : shopTab(static_cast<std::size_t>(p.currentTab)));
    if (ownSales && emptyTab(list)) {
      drawEmptyShopText(p, g);
      return;
    }
    const Panel::State::Images& im = Panel::state().images;
    // The cap of 65536 keeps j * rowHeight within an int: at a height of 24 the largest offset is
    // about 1.57 million.
    const int rows = list ? static_cast<int>(std::min<std::size_t>(list->size(), 1u << 16)) : 0;
    for (int j = 0; j < rows; ++j) {
      const int top = y0 + j * p.rowHeight;
      if (!p.rowTopShown(top)) continue;
      const bool selected = j == p.selectedRow;
      const int px = right - 7;
      const int tx = right - 15;
      g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
      g.fillRect(x0 + 26, top, p.listW() - 26, d);
      g.setColor(selected ? Panel::kCellSelected : Panel::kCellNormal);
      g.fillRect(x0, top, 24, d);
      const std::shared_ptr<Item>& entry = (*list)[static_cast<std::size_t>(j)];
      // The empty row stays visible, so the later rows keep the positions that selectedRow refers
      // to.
      if (!entry) continue;
      const Item& item = *entry;

      const NameLine name = nameLineOf(item);
      // A choice of 0 or more picks the name's colour from the code table. A negative one falls
      // back to style 12, or 7 for a highlighted item in the sellers' tabs.
      const int nameStyle = name.choice >= 0
                                ? Panel::fontForCode(kNameCodes[static_cast<std::size_t>(name.choice)])
                                : (ownTabs && item.highlight != 0 ? 7 : 12);
      TextFont::font(nameStyle).drawString(g, name.text, x0 + 31, top + 1, TextFont::LEFT);
      // A sold item in the paged shop drops its option line.
      if (!paged || item.saleState <= 1) drawOptionLine(g, item, x0 + 31, top + 11);

      if (item.specialPrice > 0) {
        drawSmall(g, item.specialCurrencyIcon, px, top + 9, kCentred);
        TextFont::font(2).drawString(g, Util::formatMillions(item.specialPrice), tx, top + 1,
                                     TextFont::RIGHT);
      }
      if (item.goldPrice != 0 || item.gemPrice != 0)
        drawRowPrice(g, item, paged, ownTabs, px, tx, top);

      drawSmall(g, item.itemTemplate ? item.itemTemplate->iconId : -1, x0 + 12, top + d / 2,
                kCentred);
      drawQuantity(g, item, x0 + 24, top + d, 2);
      // The badge shows for frames 6 to 9 of every ten and is hidden for the other six.
      if (item.blinkMarker && frameCount() % 10 > 5)
        g.drawImage(im.newBadge, x0 + 12, top + 19, kCentred);
      if (paged && (isSecond || p.currentTab == 4)) drawSaleState(g, item, right, px, tx, top);
    }
    p.paintScrollArrows(g);
  } catch (const std::exception&) {
  }
}

void ShopPage::layoutRows(Panel& p) {
  // The bag tab exists only where the player sells from the same panel. Paged shops and a second
  // panel both take the branch that counts the shop's list.
  const bool bagTab = p.currentTab == p.tabCount() - 1 && !hasSecondPanel() && p.shopType != 2;
  if (bagTab) {
    const int slots = Panel::bagSlotCount();
    // The page count is set before itemPage is read for the number of rows on that page.
    p.setItemPages(slots);
    p.setRows(p.rowsOnPage(slots, p.itemPage), 24, Panel::ScrollRule::kClamp);
  } else {
    p.setRows(pagekit::sizeAt(World::instance().playerLists().shop, p.currentTab), 24,
              Panel::ScrollRule::kClamp);
  }
  // The old selection may point past the end of the new list, so it is cleared with every layout.
  p.selectedRow = Panel::clearedSelection();
}

void ShopPage::shown(Panel& p) const { layoutRows(p); }

void ShopPage::updateRows(Panel& p) {
  // Only kind 0 sells from the bag, whose rows need the bag's own input for the page buttons. The
  // side shop of that kind follows the same path.
  if (p.shopType == 0 && ((p.currentTab == p.tabCount() - 1 && !Panel::second()) ||
                          p.type == Panel::TYPE_SIDE_SHOP))
    BagPage::inputList(p);
  else
    p.updateList();
}

void ShopPage::input(Panel& p) const { updateRows(p); }

void ShopPage::chooseRow(Panel& p) {
  p.selectedItem = nullptr;
  if (p.selectedRow < 0) return;
  CommandList cmds;
  // With a second panel the seller's side moves there, and the limit is put beyond the last tab.
  // With 5 tabs, tab 4 sells when the panel is alone (limit 4) but holds goods beside a second
  // panel (limit 5).
  const int sellerTab = Panel::second() ? p.tabCount() : p.tabCount() - 1;
  const int kind = p.shopType < 0 ? 0 : p.shopType;
  if (p.currentTab >= sellerTab || p.type == Panel::TYPE_SIDE_SHOP) {
    // On false the helper has already dropped the details, so no menu may be opened.
    if (!chooseOnSellerSide(p, kind, cmds)) return;
  } else if (!chooseGoods(p, kind, cmds)) {
    return;
  }
  // Reached by the page button row and by an empty own-sales slot, where the helper returns true
  // without an item.
  if (!p.selectedItem) {
    p.infoBox = nullptr;
    return;
  }
  // The tried-on look changes the player's appearance until closed puts the own parts back.
  p.previewLook(p.selectedItem);
  p.showRowMenu(std::move(cmds));
}

void ShopPage::select(Panel& p) const { chooseRow(p); }

// The look tried on from the shop's goods goes back to the player's own.
void ShopPage::closed(Panel&) const { Char::player().restoreParts(); }

bool ShopPage::perform(Panel& p, int action, const ActionParam& param) const {
  // The two groups share no action number, so their order does not matter; the second is asked
  // only when the first returns false.
  return performPurchase(p, action, param) || performConsignment(p, action, param);
}

bool ShopPage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  const bool goldPrice = title == kGoldPriceOne || title == kGoldPriceChosen;
  const bool gemPrice = title == kGemPriceOne || title == kGemPriceChosen;
  const bool count = title == kConsignCountGold || title == kConsignCountGems;
  // A title from another question is left for its own handler.
  if (!goldPrice && !gemPrice && !count) return false;
  const std::string field = pagekit::typedText(p, text);
  // An empty answer cancels the question without a message.
  if (field.empty() || text.empty()) {
    pagekit::hideTextBox(p);
    return true;
  }
  // The local pointer keeps the item alive while the box is closed and the request sent.
  const std::shared_ptr<Item> item = p.selectedItem;
  // Tested before the missing item, because confirmGemPrice makes that check itself. It also reads
  // the price from the box again, so hiding the box must leave its text in place.
  if (gemPrice) {
    pagekit::hideTextBox(p);
    confirmGemPrice(p, title == kGemPriceChosen);
  } else if (!item) {
    pagekit::hideTextBox(p);
  } else if (goldPrice) {
    const auto price = pagekit::wholeNumber(field);
    // A bad gold price keeps the box open for another try, and nothing is stored or sent.
    if (!price || *price <= 0) {
      pagekit::refuseKeepingBox(p, pagekit::kBadMoney);
      return true;
    }
    item->typedPrice = *price;
    Requests::instance().consignmentAction(0, item->itemId, 0, *price,
                                           title == kGoldPriceOne ? 1 : item->chosenQuantity);
    pagekit::hideTextBox(p);
  } else {
    const auto n = pagekit::wholeNumber(field);
    // For a stack of 10, the numbers 1 to 10 pass, while 0 and 11 are refused with the box kept
    // open.
    if (!n || *n <= 0 || *n > item->quantity) {
      pagekit::refuseKeepingBox(p, pagekit::kBadCount);
      return true;
    }
    // The quantity waits on the item until the price is known. The flag records which currency is
    // still to be asked for, and promptFrames starts again from 0.
    item->chosenQuantity = *n;
    (title == kConsignCountGold ? p.sellGoldPending : p.sellGemsPending) = true;
    p.promptFrames = 0;
    pagekit::hideTextBox(p);
  }
  return true;
}

void ShopPage::openPricePrompt(Panel& p, bool gold) {
  // The quantity prompt that left the price pending made the dialog; without one there is
  // nothing to show the price in.
  if (!p.inputDialog) return;
  // The box still holds the typed quantity, which would otherwise be read as the price.
  TextField& f = p.inputDialog->textField;
  f.setText("");
  const std::string title = gold ? kGoldPriceChosen : kGemPriceChosen;
  p.inputDialog->titleLines = {title};
  // The answer is told by this title, not by the quantity prompt's it replaces.
  if (p.inputDialog->rightCommand) p.inputDialog->rightCommand->param = ActionParam(title);
  f.hint = "Nhập số tiền";
  f.setInputType(TextField::NUMBER);
  // Nine digits allow at most 999999999, which fits in a 32-bit int.
  f.maxLength = 9;
  if (Panel::touchScreen()) f.prepareTouchInput();
  // Shown last, once the title, the command's parameter and the limits all belong to the price
  // question.
  p.inputDialog->show();
}

// Runs after a gem price has been typed and sends nothing itself. The player must first accept
// that the sale pays in Hồng Ngọc instead of Ngọc; the request goes out from performConsignment.
void ShopPage::confirmGemPrice(Panel& p, bool chosenQuantity) {
  Canvas* c = Canvas::instanceOrNull();
  const std::shared_ptr<Item> item = p.selectedItem;
  if (!c || !item) return;
  const auto price =
      pagekit::wholeNumber(p.inputDialog ? p.inputDialog->textField.text() : std::string());
  // Unlike the gold price, a bad number closes the box, so the player has to start the sale again.
  if (!price || *price <= 0) {
    pagekit::hideTextBox(p);
    c->showMessage(pagekit::kBadMoney);
    return;
  }
  // Stored before the question appears, because the commands carry only the item and the request
  // reads the price from it.
  item->typedPrice = *price;
  c->showTwoCommands(
      "Khi bán thành công sẽ nhận lại Hồng Ngọc không phải Ngọc, bạn có muốn tiếp tục kí gửi?",
      std::make_shared<UiCommand>("Có", &p, chosenQuantity ? kGemsChosen : kGemsOne, item),
      std::make_shared<UiCommand>("Không", &p, kGemsRefused));
}

// setType comes first, and layoutRows last because it reads both the tab and the shop kind.
// Swapping them would size the list for the previous shop.
void Panel::showShop(int kind) {
  type = TYPE_SHOP;
  setType(0);
  // The rows are laid out for the new shop's first tab, not the tab and kind of the last one.
  currentTab = 0;
  shopType = kind;
  ShopPage::layoutRows(*this);
}

}  // namespace game
