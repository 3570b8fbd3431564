/*
 * Runs a trade between two players: the bag to pick from, the own offer, and the partner's offer.
 * Both offers are row lists ending in money, lock and acceptance rows, found by counting back from
 * rowCount, so layout, paint and select must agree on that order. The own items, money and lock
 * flags live in the panel, the partner's items in World's trade. Panel::showTrade resets all of it
 * first. A bag item then goes through perform, and for a stack through the quantity dialog and
 * textEntered, before it joins the offer; locking, accepting and closing follow, with requests
 * sent along the way.
 */
#include "ui/panel/pages/trade_page.h"

#include <memory>
#include <string>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace game {
namespace {

using namespace itemrow;
using pagekit::at;
using pagekit::command;

// These titles are also keys: the dialog's answer brings its title back, and textEntered picks the
// branch by comparing it with them.
constexpr const char* kCountTitle = "Nhập số lượng muốn giao dịch";
constexpr const char* kMoneyTitle = "Nhập số tiền muốn giao dịch";

constexpr int kRowHeight = 24;
// The rows after the items. Paint and select use the literal offsets 1, 2 and 3 from the end, so a
// change here has to be made there too.
constexpr int kClosingRows = 3;

constexpr int32_t kLockedFill = 0xD1C9BB;
constexpr int32_t kMoneyCellSelectedFill = 0x6F6455;
constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;

// The actions of the offer's menus.
constexpr int kOffer = 7000;
constexpr int kAccept = 7002;
// perform has no case for this action or for kCloseMenu: both reach its default and return false.
constexpr int kNo = 4005;
constexpr int kCloseMenu = 8000;

// Compares identity, because both panels of a trade carry TYPE_TRADE and the type cannot tell them
// apart.
bool onSecondPanel(const Panel& p) { return Panel::second() == &p; }

// The button of the lock and acceptance rows, and the text left of it.
void drawButton(const Panel& p, DrawContext& g, int y, bool selected, const std::string& caption,
                const std::string& text) {
  const GameScreen::State::Images& im = GameScreen::state().images;
  // The image hangs from its top right corner, 5 pixels inside the list's edge; the caption is
  // centred 17 pixels further left, so a button image of another width needs that offset changed
  // as well.
  g.drawImage(selected ? im.buttonFocused : im.button, p.listX() + p.listW() - 5, y + 2, kTopRight);
  TextFont::font(selected ? 6 : 5)
      .drawString(g, caption, p.listX() + p.listW() - 22, y + 7, TextFont::CENTER);
  // The row's last pixel line is left as a gap to the next one: at height 24 the fill is 23 high,
  // its middle is y + 11 and the text starts at y + 7.
  const int cy = y + (p.rowHeight - 1) / 2;
  TextFont::font(14).drawString(g, text, p.listX() + 5, cy - 4, TextFont::LEFT);
}

void drawCentredRowText(const Panel& p, DrawContext& g, int style, const std::string& text, int y) {
  const int cy = y + (p.rowHeight - 1) / 2;
  TextFont::font(style).drawString(g, text, p.listX() + p.listW() / 2, cy - 4, TextFont::CENTER);
}

// The leading blank matters: callers put "Bạn" or "Đối phương" directly in front.
std::string lockText(bool locked) { return locked ? " đã khóa giao dịch" : " chưa khóa giao dịch"; }

// The last row: the partner's lock, and the own "Xong" once both sides locked.
void paintPartnerRow(Panel& p, DrawContext& g, int y, bool selected) {
  g.setColor(Panel::kRowNormal);
  g.fillRect(p.listX(), y, p.listW(), p.rowHeight - 1);
  // The button appears in just one state, both sides locked and the own acceptance not yet given,
  // which is the same test selectOnOwnOffer makes before it asks for confirmation. The other
  // states show plain text.
  if (!p.tradeLocked) {
    drawCentredRowText(p, g, 14, "Đối phương" + lockText(p.peerLocked), y);
  } else if (!p.peerLocked) {
    drawCentredRowText(p, g, 14, "Đối phương" + lockText(false), y);
  } else if (!p.tradeAccepted) {
    drawButton(p, g, y, selected, "Xong", "Đối phương" + lockText(true));
  } else {
    drawCentredRowText(p, g, 14, "Đối phương" + lockText(true), y);
  }
}

// The row before it: the own lock ("Khóa" / "Hủy"), or the partner's lock on their offer.
void paintLockRow(Panel& p, DrawContext& g, int y, bool selected, bool own) {
  // The partner's lock can be read here but not changed, so their list gets text without a button.
  if (!own) {
    drawCentredRowText(p, g, 5, p.peerLocked ? "Đã khóa giao dịch" : "Chưa khóa giao dịch", y);
    return;
  }
  g.setColor(Panel::kRowNormal);
  g.fillRect(p.listX(), y, p.listW(), p.rowHeight - 1);
  // Once accepted, the row keeps its background but shows neither text nor button.
  if (p.tradeAccepted) return;
  if (p.tradeLocked)
    drawButton(p, g, y, selected, "Hủy", "Bạn" + lockText(true));
  else
    drawButton(p, g, y, selected, "Khóa", "Bạn" + lockText(false));
}

void paintMoneyRow(Panel& p, DrawContext& g, int y, bool selected, bool own) {
  const int x = p.listX();
  const int h = p.rowHeight - 1;
  // The locked colour is tested first and so hides the selection: a locked offer looks the same
  // whichever row is selected.
  g.setColor(p.tradeLocked ? kLockedFill : selected ? Panel::kRowSelected : Panel::kRowNormal);
  g.fillRect(x + 36, y, p.listW() - 36, h);
  g.setColor(p.tradeLocked ? kLockedFill : selected ? kMoneyCellSelectedFill : Panel::kCellNormal);
  g.fillRect(x, y, 34, h);
  g.drawImage(Panel::state().images.money, x + 17, y + h / 2, kCentred);
  TextFont::font(12).drawString(g, Format::formatGrouped(own ? p.tradeMoney : p.peerMoney) + " vàng",
                                x + 41, y + 11, TextFont::LEFT);
  TextFont::font(17).drawString(g, "Số tiền giao dịch", x + 41, y, TextFont::LEFT);
}

// A null item still paints the two backgrounds, so a row without an item shows as an empty slot.
void paintItemRow(Panel& p, DrawContext& g, int y, bool selected,
                  const std::shared_ptr<Item>& item) {
  const int x = p.listX();
  const int h = p.rowHeight - 1;
  g.setColor(p.tradeLocked ? kLockedFill : selected ? Panel::kRowSelected : Panel::kRowNormal);
  g.fillRect(x + 36, y, p.listW() - 36, h);
  int32_t cell = p.tradeLocked ? kLockedFill : selected ? Panel::kCellSelected : Panel::kCellNormal;
  // An upgraded item's tint replaces even the selected cell colour; only the lock colour goes
  // before it.
  if (item && !p.tradeLocked) cell = upgradeTint(*item).value_or(cell);
  g.setColor(cell);
  g.fillRect(x, y, 34, h);
  if (!item) return;

  const NameLine name = nameLineOf(*item);
  // A negative choice means the name has no class colour, and it must not be used as an index into
  // kNameCodes.
  const TextFont& nameFont = name.choice >= 0
                                 ? Panel::fontOfClass(kNameCodes[static_cast<std::size_t>(name.choice)])
                                 : TextFont::font(12);
  nameFont.drawString(g, name.text, x + 41, y + 1, TextFont::LEFT);

  const auto& options = optionsOf(*item);
  if (!options.empty()) {
    // The first option starts the text whatever its id; the star and hidden ids are skipped from
    // the second on. Options A, stars, B therefore read "A,B".
    std::string text = options.front().text();
    for (std::size_t k = 1; k < options.size(); ++k) {
      const int id = optionIdOf(options[k]);
      if (id == kOptionStars || id == kOptionHidden) continue;
      text += "," + options[k].text();
    }
    const int style = item->compareValue < 0 && item->type() != 5 ? 15 : 16;
    TextFont::font(style).drawString(g, text, x + 41, y + 11, TextFont::LEFT);
  }
  drawSmall(g, item->itemTemplate ? item->itemTemplate->iconId : -1, x + 17, y + h / 2, kCentred);
  // Two passes over the options, so that the star lights land on top of the marks of all options
  // and not just of their own.
  for (const ItemOption& o : options) p.paintOptionMark(g, optionIdOf(o), x, y, h);
  for (const ItemOption& o : options)
    Panel::paintStarLights(g, optionIdOf(o), optionValueOf(o), x, y, 34, h);
  drawQuantity(g, *item, x + 34, y + h, 2);
}

// The dialog belongs to the panel given, but its OK command is addressed to the main panel, so the
// answer arrives in textEntered there.
void askMoney(Panel& p) {
  InputDialog& box = pagekit::ensureTextBox(p);
  // The title goes with the answer: the wrapped lines shown may have lost a blank.
  const std::string title = kMoneyTitle;
  box.open(title,
           std::make_shared<UiCommand>("OK", &Panel::main(), Panel::kTextEntered, ActionParam(title)),
           TextField::NUMBER);
  TextField& f = box.textField;
  f.hint = "Nhập số tiền";
  // Nine digits allow at most 999999999, which still fits a signed 32-bit integer.
  f.maxLength = 9;
  if (Panel::touchScreen()) f.prepareTouchInput();
}

// The caller must have put the item into the main panel's selectedItem: the dialog carries only
// its title, and textEntered takes the item from there.
void askQuantity(Panel& p) {
  InputDialog& box = pagekit::ensureTextBox(p);
  box.open(kCountTitle,
           std::make_shared<UiCommand>("OK", &Panel::main(), Panel::kTextEntered,
                                       ActionParam(std::string(kCountTitle))),
           pagekit::kDigits);
  box.textField.hint = "Nhập số lượng";
  box.textField.maxLength = TextField::kDefaultMaxLength;
}

// An item of the bag put on the offer: a copy, so that the bag's own stays as it is.
void offerItem(Panel& m, const std::shared_ptr<Item>& item, int quantity) {
  // The mark goes on the bag's own item, not on the copy made below.
  item->inCombine = true;
  auto offered = std::make_shared<Item>();
  offered->itemTemplate = item->itemTemplate;
  // The bag index identifies the copy later: offerFromBag compares it to refuse the same slot
  // twice.
  offered->index = item->index;
  offered->options = item->options;
  // Zero stands for an item offered without asking for a count: the copy then keeps the quantity a
  // new Item has, while the request still carries the 0.
  if (quantity > 0) offered->quantity = quantity;
  m.tradeOffer.add(offered);
  Requests::instance().trade(2, -1, item->index, quantity);
}

void offerFromBag(const std::shared_ptr<Item>& item) {
  Panel& m = Panel::main();
  if (m.tradeLocked) {
    pagekit::showMessage("Vui lòng mở khóa trước khi sử dụng vật phẩm để giao dịch");
    return;
  }
  // Duplicates are judged by bag index and not by kind, so two stacks of one item in slots 3 and 8
  // can both be offered.
  for (const auto& have : m.tradeOffer) {
    if (have && have->index == item->index) {
      pagekit::showMessage("Đã có vật phẩm này");
      return;
    }
  }
  // A stack is not offered yet: the item is remembered and the count asked for, and textEntered
  // finishes the job. A single item goes straight in.
  if (item->quantity > 1) {
    m.selectedItem = item;
    askQuantity(m);
    return;
  }
  offerItem(m, item, 0);
}

// The lock row locks the offer; unlocking closes the trade (the close cancels it), except a
// close refused right after opening, which cancels it here.
void toggleLock(Panel& p) {
  Panel& m = Panel::main();
  if (m.tradeAccepted) {
    // With an acceptance given, this takes back just that flag; the lock stays and no request is
    // sent. Otherwise the next condition flips the lock as it tests it, so its branch runs when
    // the offer has just become locked.
    m.tradeAccepted = false;
  } else if ((m.tradeLocked = !m.tradeLocked)) {
    Requests::instance().trade(5, -1, 255, -1);
  } else {
    // Read before hide(), so that the decision rests on the guard as it stood when the close was
    // asked for.
    const bool closes = p.openGuard < 1;
    p.hide();
    Canvas::instance().showWaiting();
    if (!closes) Requests::instance().trade(3, -1, 255, -1);
  }
}

void selectOnOwnOffer(Panel& p) {
  Panel& m = Panel::main();
  const int row = p.selectedRow;
  // With 4 items rowCount is 7: rows 0 to 3 are items, 4 is the money, 5 the lock and 6 the
  // acceptance. The closing rows are tested first, so what remains is an item row.
  if (row == p.rowCount - 3) {
    if (!m.tradeLocked) askMoney(p);
  } else if (row == p.rowCount - 2) {
    toggleLock(p);
  } else if (row == p.rowCount - 1) {
    // The canvas's own yes/no would answer to the canvas: these answers are the panel's.
    if (m.tradeLocked && !m.tradeAccepted && m.peerLocked)
      Canvas::instance().showTwoCommands(
          "Bạn có chắc muốn giao dịch với những vật phẩm trên không ?",
          std::make_shared<UiCommand>("Có", &m, kAccept),
          std::make_shared<UiCommand>("Không", &m, kNo));
  } else if (!m.tradeLocked) {
    // The row may lie past the items if the offer has shrunk since the last layout; the lookup
    // then gives null and the info box is dropped instead of a menu opening.
    p.selectedItem = at(m.tradeOffer, row);
    if (!p.selectedItem) {
      p.infoBox = nullptr;
      return;
    }
    p.showRowMenu({command("Đóng", &p, kCloseMenu, p.selectedItem)});
  }
}

}  // namespace

std::optional<PanelTitle> TradePage::title(const Panel& p) const {
  if (!p.isMainPanel()) return PanelTitle{"Item nhận", true};
  return std::nullopt;
}

// The partner's summary goes with the partner's offer, but on a second panel it covers tab 1 as
// well. The own tabs show the steps of the trade.
Panel::HeaderChoice TradePage::header(const Panel& p) const {
  Panel::HeaderChoice h;
  const int tab = p.currentTab;
  if (tab == 2 || (tab < 2 && onSecondPanel(p))) {
    // The partner's header: nothing at all while there is none.
    if (!p.targetCharacter) return {};
    h.avatar = p.targetCharacter->headAvatar();
    h.lines = Panel::HeaderLines::kCharacterSummary;
    h.character = p.targetCharacter;
    return h;
  }
  if (tab < 0 || tab >= 2) return {};
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kTradeSteps;
  return h;
}

// Tab 0 has two meanings: the bag on the main panel, the partner's offer on the second, whose
// single caption is that tab. shown, input and select make the same split and have to change
// together with this.
void TradePage::paint(Panel& p, DrawContext& g) const {
  switch (p.currentTab) {
    case 0:
      if (p.isMainPanel())
        BagPage::paintList(p, g);
      else
        paintOffer(p, g, false);
      break;
    case 1:
      paintOffer(p, g, true);
      break;
    case 2:
      paintOffer(p, g, false);
      break;
    default:
      break;
  }
}

void TradePage::paintOffer(Panel& p, DrawContext& g, bool own) {
  p.beginList(g);
  const ObjectList<std::shared_ptr<Item>>& offer =
      own ? p.tradeOffer : World::instance().trade.partnerItems();
  // rowCount dates from the last layoutOffer, while the offer is read afresh each frame. Rows are
  // therefore placed by rowCount, and an index past the current items is passed on as null.
  for (int j = 0; j < p.rowCount; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    const bool selected = j == p.selectedRow;
    if (j == p.rowCount - 1) {
      if (own) paintPartnerRow(p, g, y, selected);
    } else if (j == p.rowCount - 2) {
      paintLockRow(p, g, y, selected, own);
    } else if (j == p.rowCount - 3) {
      paintMoneyRow(p, g, y, selected, own);
    } else {
      // Item rows: a row count left over from a fuller list stops at the first of them.
      if (offer.count() == 0) return;
      paintItemRow(p, g, y, selected, j < offer.count() ? offer.get(j) : nullptr);
    }
  }
}

// Must run again after items come or go, since rowCount is fixed here. An empty offer still has
// its 3 closing rows, 72 pixels in all.
void TradePage::layoutOffer(Panel& p, bool own) {
  const int items = own ? p.tradeOffer.count() : World::instance().trade.partnerItems().count();
  p.selectedRow = Panel::clearedSelection();
  p.setRows(items + kClosingRows, kRowHeight, Panel::ScrollRule::kClamp);
}

void TradePage::shown(Panel& p) const {
  switch (p.currentTab) {
    case 0:
      if (p.isMainPanel())
        BagPage::layoutList(p, true);
      else
        layoutOffer(p, false);
      break;
    case 1:
      layoutOffer(p, true);
      break;
    case 2:
      layoutOffer(p, false);
      break;
    default:
      break;
  }
}

void TradePage::input(Panel& p) const {
  if (p.currentTab == 0 && p.isMainPanel())
    BagPage::inputList(p);
  else
    p.updateList();
}

void TradePage::select(Panel& p) const {
  const bool isSecond = onSecondPanel(p);
  if (p.currentTab == 0 && !isSecond) {
    BagPage::selectItem(p);
  } else if (p.currentTab == 2 || (p.currentTab == 0 && isSecond)) {
    p.selectedItem = at(World::instance().trade.partnerItems(), p.selectedRow);
    if (!p.selectedItem)
      p.infoBox = nullptr;
    else
      p.showRowMenu({command("Đóng", &p, kCloseMenu, p.selectedItem)});
  } else if (p.currentTab == 1 && p.selectedRow >= 0) {
    selectOnOwnOffer(p);
  }
  // Touch screens keep no highlighted row after a tap. This has to come last, because the branches
  // above read selectedRow.
  if (Panel::touchScreen()) p.selectedRow = -1;
}

// Closing is what cancels an unfinished trade: unless tradeAccepted is set, the request with 3
// goes out here, however the panel came to close.
void TradePage::closed(Panel& p) const {
  if (p.inputDialog) {
    pagekit::hideTextBox(p);
    p.inputDialog.reset();
  }
  if (!p.tradeAccepted) Requests::instance().trade(3, -1, 255, -1);
}

bool TradePage::perform(Panel& p, int action, const ActionParam& param) const {
  switch (action) {
    case kOffer:
      if (const auto item = pagekit::paramAs<Item>(param)) offerFromBag(item);
      return true;
    case kAccept:
      // Set before hide(), because closed() reads it: with the flag still false, closing would
      // send the cancel right after the acceptance.
      p.tradeAccepted = true;
      pagekit::endDialog();
      Requests::instance().trade(7, -1, 255, -1);
      p.hide();
      return true;
    default:
      return false;
  }
}

bool TradePage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  // A title from some other dialog is left alone, with its text box still open, and reported as
  // not handled.
  if (title != kCountTitle && title != kMoneyTitle) return false;
  // The text is fetched before the box is hidden.
  const std::string typed = pagekit::typedText(p, text);
  pagekit::hideTextBox(p);
  // Nothing typed is no answer to refuse.
  if (typed.empty() || text.empty()) return true;
  pagekit::resetToFreeText(p);
  const auto n = pagekit::wholeNumber(typed);
  if (title == kCountTitle) {
    const std::shared_ptr<Item> item = p.selectedItem;
    // The count must lie between 1 and the stack's size: of a stack of 20, 20 passes while 0 and
    // 21 are refused, as is text that is not a whole number.
    if (!item || !n || *n <= 0 || *n > item->quantity) {
      pagekit::showMessage(pagekit::kBadCount);
      return true;
    }
    offerItem(Panel::main(), item, *n);
  } else if (!n || *n < 0) {
    pagekit::showMessage(pagekit::kBadMoney);
  } else if (*n > Char::player().gold) {
    pagekit::showMessage("Bạn không đủ tiền, vui lòng nhập lại");
  } else {
    // The new sum replaces the earlier one. Zero and the player's whole gold are both accepted:
    // with 500 gold, 0 to 500 pass and 501 is refused.
    Panel::main().tradeMoney = *n;
    Requests::instance().trade(2, -1, 255, *n);
  }
  return true;
}

// The opening: a fresh trade, the partner's offer on a second panel where two fit.
void Panel::showTrade(const std::shared_ptr<Char>& partner) {
  State& s = state();
  type = TYPE_TRADE;
  captionsByType[TYPE_TRADE] = s.tradeTabs;
  // Flags and both offers are cleared before any layout below, since the layouts count the items
  // and leftovers from an earlier trade would add rows.
  tradeAccepted = tradeLocked = peerLocked = false;
  tradeOffer.clear();
  World::instance().trade.clearPartnerItems();
  tradeMoney = peerMoney = 0;
  Canvas* c = Canvas::instanceOrNull();
  const CaptionSet& tabs = s.tradeTabs;
  // The split reads captions 0 to 2, so it needs exactly the full set of three. With fewer, or on
  // a narrow screen, all tabs stay on this panel.
  if (c && twoPanelsFit() && tabs.size() == 3) {
    auto peer = std::make_shared<Panel>();
    c->secondPanel = peer;
    peer->type = TYPE_TRADE;
    peer->captionsByType[TYPE_TRADE] = CaptionSet{tabs[2]};
    peer->setType(1);
    TradePage::layoutOffer(*peer, false);
    // The main panel gives up its third tab, as the partner's offer now stands on the second
    // panel.
    main().captionsByType[TYPE_TRADE] = CaptionSet{tabs[0], tabs[1]};
    peer->show();
    peer->targetCharacter = partner;
  }
  if (isMainPanel()) setType(0);
  switch (currentTab) {
    case 0:
      BagPage::layoutList(*this, true);
      break;
    case 1:
      TradePage::layoutOffer(*this, true);
      break;
    case 2:
      TradePage::layoutOffer(*this, false);
      break;
    default:
      break;
  }
  targetCharacter = partner;
}

}  // namespace game
