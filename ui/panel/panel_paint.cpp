// The panel's painting: the frame, the header, the money bar, the title or tab bar, the page
// of the type and tab, the information box's extras and the scroll arrows.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/popup_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/small_records.h"
#include "world/world.h"

namespace game {
namespace {

using Title = PanelTitle;

// The titles of the types that show one fixed title in place of the tab bar.
std::optional<Title> fixedTitle(const Panel& p) {
  // Without a page, or with a page that has no title, the result is empty and paintTitleBar draws
  // the tabs instead.
  const PanelPage* page = PanelPage::of(p);
  return page ? page->title(p) : std::nullopt;
}

constexpr int32_t kFrameBorder = 0x664400;
constexpr int32_t kFrameFill = 0xDAC9B4;
constexpr int32_t kHeaderFill = 0x987B55;
constexpr int32_t kTitleLine = 0xCE5E0C;
constexpr int32_t kMoneyBarFill = 0xB49F84;

constexpr int kCentre = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kBottomCentre = DrawContext::BOTTOM | DrawContext::HCENTER;
constexpr int kTwoLineCaptionDrop = 2;

const ImagePtr& flare() { return MapItem::images().flareImage; }

// A negative id stands for no picture, so callers can pass an unset icon such as -1 without
// checking it first.
void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  if (id >= 0) ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

int mainCaptionCount(const Panel& p) {
  return p.mainTabCaptions ? static_cast<int>(p.mainTabCaptions->size()) : 0;
}

// The panels are told apart by address. When there is no second panel the comparison with null is
// false, so the panel counts as the main one.
bool onSecondPanel(const Panel& p) { return Panel::second() == &p; }

// The canvas's panel background: a one-pixel border round the panel's fill.
void paintPanelBack(DrawContext& g, int x, int y, int w, int h) {
  if (Canvas* c = Canvas::instanceOrNull(); c && c->uiPaint) {
    c->uiPaint->paintSmallBox(x, y, w, h, g);
    return;
  }
  g.setColor(kFrameBorder);
  g.fillRect(x, y, w, h);
  g.setColor(kFrameFill);
  g.fillRect(x + 1, y + 1, w - 2, h - 2);
}

// One part of a figure as the pose-0 layout places it, from the map data's part table.
void paintPart(DrawContext& g, int partId, int k, int px, int py) {
  // The table and its entries may not be there yet, so an id outside it, an empty entry or a
  // missing frame just leaves this part of the figure out.
  const auto& parts = GameData::state().partTemplates;
  if (partId < 0 || static_cast<std::size_t>(partId) >= parts.size() || !parts[partId]) return;
  // k picks the row of the layout and is not checked here; paintInfoBoxExtras passes 0 to 2.
  const Char::PartFrame& row = Char::frameLayouts[0][static_cast<std::size_t>(k)];
  const auto& pieces = parts[static_cast<std::size_t>(partId)]->pieces;
  if (row.frame < 0 || static_cast<std::size_t>(row.frame) >= pieces.size()) return;
  const PartPiece& piece = pieces[static_cast<std::size_t>(row.frame)];
  // The layout's dy counts upwards while the piece's own dy counts downwards, hence the opposite
  // signs. With py 100, piece.dy 3 and row.dy 20 the piece is drawn at y 83.
  ImageStore::drawImageById(g, piece.imageId, px + row.dx + piece.dx, py + piece.dy - row.dy,
                            DrawContext::TRANS_NONE, 0);
}

}  // namespace

Panel::HeaderChoice Panel::headerChoice() const {
  const PanelPage* page = PanelPage::of(*this);
  return page ? page->header(*this) : HeaderChoice{};
}

void Panel::paint(DrawContext& g) {
  // The panel's style colours stand on its own light fills: each text is made to read there.
  struct Readable {
    // The old setting is put back by the destructor, so it is restored on the early return of the
    // combine animation and also when a page throws.
    DrawContext& g;
    bool was;
    explicit Readable(DrawContext& context) : g(context), was(context.readableTexts()) {
      g.setReadableTexts(true);
    }
    ~Readable() { g.setReadableTexts(was); }
  } readable{g};
  // The panel stays where it is while the keyboard lifts the rest of the screen.
  g.translate(-g.getTranslateX(), DrawContext::keyboardLift() - g.getTranslateY());
  g.translate(-slideOffset, 0);
  g.translate(frameX, frameY);
  Panel* mainPanel = nullptr;
  if (Canvas* c = Canvas::instanceOrNull()) mainPanel = dynamic_cast<Panel*>(c->panel.get());
  // The main panel's combineResult rules both panels: while it is not -1, the main panel paints
  // only the animation and the other one paints nothing.
  if (mainPanel && mainPanel->combineResult != -1) {
    if (mainPanel == this) paintCombineAnimation(g);
    return;
  }

  paintPanelBack(g, frameX, frameY, frameW, frameH);
  try {
    paintHeader(g);
  } catch (const std::exception&) {
    // A header drawn from half-arrived data must not take the page with it.
  }
  paintMoneyBar(g);
  paintTitleBar(g);
  if (const PanelPage* page = PanelPage::of(*this)) page->paint(*this, g);

  // The page may have left the clip at its list, which would cut off an information box that
  // reaches beyond it.
  GameScreen::resetClip(g);
  paintInfoBoxExtras(g);
  // The close button waits until the slide has reached its target, and it gives way to an open
  // menu.
  if (closeCommand && slideOffset == slideTarget) {
    const Canvas* c = Canvas::instanceOrNull();
    if (!c || !c->menu || !c->menu->isShowing()) closeCommand->paint(g);
  }
  // The canvas draws the panels' text-entry boxes next, in the panel's place.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  // The page may have left any translation behind, so it is cleared and rebuilt from the frame and
  // the slide alone, this time without the keyboard lift.
  g.translate(frameX, frameY);
  g.translate(-slideOffset, 0);
}

void Panel::paintHeader(DrawContext& g) {
  // The clip ends above the list, so header text that is too long or too low cannot run into the
  // rows.
  g.setClip(frameX + 1, frameY, frameW - 2, listY() - 2);
  g.setColor(kHeaderFill);
  g.fillRect(frameX, frameY, frameW - 2, 50);
  const HeaderChoice h = headerChoice();
  // The coloured strip is already filled here, so a page without header lines still gets an empty
  // header.
  if (h.lines == HeaderLines::kNone) return;
  drawSmall(g, h.avatar, frameX + 25, 50, kBottomCentre);
  switch (h.lines) {
    case HeaderLines::kNone:
      break;
    case HeaderLines::kMySummary:
      paintMySummary(g);
      break;
    case HeaderLines::kCharacterSummary:
      paintCharacterSummary(g, h.character);
      break;
    case HeaderLines::kMyStats:
      paintMyStats(g);
      break;
    case HeaderLines::kStandingInfo:
      paintStandingInfo(g);
      break;
    case HeaderLines::kClanInfo:
      paintClanInfo(g);
      break;
    case HeaderLines::kAccountInfo:
      paintAccountInfo(g);
      break;
    case HeaderLines::kShopInfo:
      paintShopInfo(g);
      break;
    case HeaderLines::kBoxInfo:
      paintBoxInfo(g);
      break;
    case HeaderLines::kZoneInfo:
      paintZoneInfo(g);
      break;
    case HeaderLines::kMapInfo:
      paintMapInfo(g);
      break;
    case HeaderLines::kCombineInfo:
      paintCombineInfo(g);
      break;
    case HeaderLines::kTradeSteps:
      paintTradeSteps(g);
      break;
    case HeaderLines::kDiscipleSummary:
      paintDiscipleSummary(g, h.companion);
      break;
    case HeaderLines::kDiscipleInfo:
      paintDiscipleInfo(g, h.companion);
      break;
    case HeaderLines::kDiscipleStatus:
      paintDiscipleStatus(g, h.companion);
      break;
  }
}

void Panel::paintMoneyBar(DrawContext& g) {
  // The trade's own offer and the second panel stand over the main panel's money.
  if ((type == TYPE_TRADE && currentTab == 2) || onSecondPanel(*this)) return;
  // The header left the clip on the strip above the list. Without widening it, this bar at the
  // bottom of the frame would be cut away.
  g.setClip(0, 0, canvasView::screenWidth(), canvasView::screenHeight());
  // The bar is 14 pixels high and leaves the frame's last pixel row free for the border: with
  // frameH 200 it covers rows 185 to 198.
  const int y = frameH - 15;
  g.setColor(kMoneyBarFill);
  g.fillRect(frameX + 1, y, frameW - 2, 14);
  g.setColor(kTitleLine);
  g.fillRect(frameX + 1, y, frameW - 2, 1);
  const State::Images& images = state().images;
  const Char& player = Char::player();
  const TextFont& text = TextFont::font(13);
  const TextFont& shadow = TextFont::font(14);
  g.drawImage(images.money, frameX + 11, frameH - 7, kCentre);
  text.drawStringShadow(g, player.goldText, frameX + 24, frameH - 13, TextFont::LEFT, shadow);
  g.drawImage(images.diamond, frameX + 75, frameH - 8, kCentre);
  text.drawStringShadow(g, player.gemText, frameX + 85, frameH - 13, TextFont::LEFT, shadow);
  g.drawImage(images.lockedDiamond, frameX + 130, frameH - 8, kCentre);
  text.drawStringShadow(g, player.rubyText, frameX + 140, frameH - 13, TextFont::LEFT, shadow);
}

void Panel::paintTitleBar(DrawContext& g) {
  if (const std::optional<Title> title = fixedTitle(*this)) {
    const int x = title->atListCentre ? listX() + listW() / 2 : tabsX + tabWidth / 2;
    TextFont::font(5).drawString(g, title->text, x, 59, TextFont::CENTER);
    g.setColor(kTitleLine);
    g.fillRect(frameX + 1, 78, frameW - 2, 1);
    return;
  }
  // The clan page scrolls sideways with its own rows; the shift stays for the page.
  if (currentTab == 3 && mainCaptionCount(*this) != 4) g.translate(-slideOffset, 0);
  // The mark blinks, being drawn on one frame in four. It needs the five-tab layout because its
  // place is worked out for the tab at index 3.
  const bool clanNews = type == TYPE_MAIN && tabCount() == 5 &&
                        World::instance().social.clanNews() && canvasView::frameCounter() % 4 == 0;
  for (int j = 0; j < tabCount(); ++j) {
    const int x = tabsX + j * tabWidth;
    const int cx = x + tabWidth / 2;
    // One pixel is left between neighbouring boxes. The box covers rows 52 to 76, which keeps it
    // clear of the line at 78.
    PopupBox::paintBox(g, x, 52, tabWidth - 1, 25, j == currentTab ? 1 : 0, true);
    if (j == hoverTab) g.drawImage(flare(), cx, 62, kCentre);
    const Caption& caption = tabCaptions[static_cast<std::size_t>(j)];
    const TextFont& font = TextFont::font(j == currentTab ? 12 : 14);
    // A caption with one line, or with an empty second line, stands in the middle of the box. An
    // empty caption draws an empty text, so caption[0] is never read from an empty list.
    if (caption.size() < 2 || caption[1].empty()) {
      font.drawString(g, caption.empty() ? std::string() : caption[0], cx, 59, TextFont::CENTER);
    } else {
      // Both lines a little lower than the caption's own places: the accents above the first
      // line's capitals would stand on the button's top border.
      font.drawString(g, caption[0], cx, 53 + kTwoLineCaptionDrop, TextFont::CENTER);
      font.drawString(g, caption[1], cx, 64 + kTwoLineCaptionDrop, TextFont::CENTER);
    }
    // The clan tab's mark for news since it was last opened, laid on once per tab.
    if (clanNews) g.drawImage(flare(), tabsX + 3 * tabWidth + tabWidth / 2, 77, kBottomCentre);
  }
  g.setColor(kTitleLine);
  g.fillRect(frameX + 1, 78, frameW - 2, 1);
}

void Panel::paintInfoBoxExtras(DrawContext& g) {
  if (!infoBox) return;
  TalkBox& box = *infoBox;
  box.paint(g);
  // This is the place of a plain item icon. The rank list and the clan page move it, because they
  // show a whole figure that needs more room.
  int px = box.x + 13;
  int py = box.y + 11;
  if (type == TYPE_RANK) {
    px = box.x + 18;
    py = box.y + 37;
  } else if (type == TYPE_MAIN && currentTab == 3) {
    if (clanListView) {
      px = box.x + 8;
    } else if (infoParts || infoCharacter) {
      px = box.x + 21;
      py = box.y + 40;
    }
  }
  // Only one picture is drawn: loose parts come first, then a character, then the icon. Whoever
  // fills the box has to clear the earlier ones, as selectOnClanPage does.
  if (infoParts) {
    for (int k = 0; k < 3; ++k) paintPart(g, (*infoParts)[static_cast<std::size_t>(k)], k, px, py);
  } else if (infoCharacter) {
    infoCharacter->paintParts(g, px + 5, py + 25, 1, 0, true);
  } else if (infoIcon != -1) {
    drawSmall(g, infoIcon, px, py, kCentre);
  }

  if (!selectedItem || selectedItem->type() == 5) return;
  const int v = selectedItem->compareValue;
  // -1 and 0 show no comparison. A value of 3 gives the up arrow with "3", and -5 gives the down
  // arrow with "5", the direction being told by the arrow and not by a sign.
  if (v > -2 && v < 1) return;
  const State::Images& images = state().images;
  g.drawImage(v >= 1 ? images.up : images.down, px - 7, py + 13, kCentre);
  // The value is widened before abs because the lowest 32-bit number has no positive counterpart
  // in 32 bits.
  TextFont::font(v >= 1 ? 7 : 1)
      .drawString(g, std::to_string(std::abs(static_cast<int64_t>(v))), px + 1, py + 8,
                  TextFont::LEFT);
}

void Panel::beginList(DrawContext& g) {
  // The clip is set before the translation, so the window stays put while the rows move under it.
  // After this call rows are drawn at their unscrolled places and must not subtract scrollOffset
  // again.
  g.setClip(listX(), listY(), listW(), listH());
  g.translate(0, -scrollOffset);
}

// A row one height above the list is still drawn (the clip cuts it), so a row half scrolled
// out never pops.
bool Panel::rowTopShown(int top) const {
  // With listY() 80, rowHeight 24 and scrollOffset 30, a row at 104 comes to 74 and is drawn, cut
  // by the clip, while one at 80 comes to 50, below the limit of 56, and is skipped.
  const int y = top - scrollOffset;
  return y >= listY() - rowHeight && y <= listY() + listH();
}

void Panel::paintRowBack(DrawContext& g, int row, int offset, int cellWidth) {
  const bool selected = row == selectedRow;
  const int y = rowTop(row);
  g.setColor(selected ? kRowSelected : kRowNormal);
  // The row's body starts at offset and the cell is painted apart at the left edge, so a cellWidth
  // smaller than offset leaves a gap between them. The height is one less than rowHeight to keep a
  // line between rows.
  g.fillRect(listX() + offset, y, listW() - offset, rowHeight - 1);
  g.setColor(selected ? kCellSelected : kCellNormal);
  g.fillRect(listX(), y, cellWidth, rowHeight - 1);
}

void Panel::paintPlainRowBack(DrawContext& g, int row, int width) {
  g.setColor(row == selectedRow ? kRowSelected : kRowNormal);
  g.fillRect(listX(), rowTop(row), width, rowHeight - 1);
}

void Panel::paintScrollArrows(DrawContext& g) {
  // The scroll translation is dropped so that the arrows stay fixed on the list. It is not put
  // back, so rows have to be drawn before this call.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  const bool paged =
      isMainPanel() && shopType == 2 && World::instance().shopPages.count(currentTab) > 1;
  const ImagePtr& sheet = Monster::arrowSheet();
  const int x = listX() + listW() - 12;
  // The up arrow appears only after more than 24 pixels of scrolling, while the down arrow stays
  // until scrollLimit is reached. A paged shop shows both wherever the list stands.
  if ((scrollOffset > 24 && rowCount > 0) || paged) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_MIRROR_ROT180, x, listY() + 3, 0);
  }
  if ((scrollOffset < scrollLimit && rowCount > 0) || paged) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_NONE, x, listY() + listH() - 8, 0);
  }
}

void Panel::paintCombineAnimation(DrawContext& g) {
  if (!canvasView::lowGraphics()) {
    g.setColorAlpha(0x000000, 0.5f);
    // The negated translation brings the rectangle back to the screen's corner, so the dimming
    // covers the whole screen and not just the panel.
    g.fillRect(-g.getTranslateX(), -g.getTranslateY(), canvasView::screenWidth(),
               canvasView::screenHeight());
  }
  paintCombineNpc(g);
  const int cx = combineCentreX;
  const int cy = combineCentreY;
  if (canvasView::frameCounter() % 4 == 0) g.drawImage(flare(), cx, cy + 15, kBottomCentre);

  const CombineAnimation& a = combine;
  // The slots that exist in every position array.
  const std::size_t slots = std::min(
      {static_cast<std::size_t>(std::max(a.orbitCount, 0)), a.orbitX.size(), a.orbitY.size()});
  // An index without a place is ignored: with orbitCount 5 but only three y positions, slots is 3
  // and the indexes 3 and 4 draw nothing.
  const auto at = [&](int id, std::size_t j) {
    if (j < slots) drawSmall(g, id, a.orbitX[j], a.orbitY[j], kCentre);
  };
  const auto centre = [&](int id) { drawSmall(g, id, cx, cy, kCentre); };
  // For kinds 1 to 4 itemsShown decides between the ingredients and the result; kind 0 keeps its
  // main icon and only adds the extra ones. An unknown kind leaves just the backdrop, the figure
  // and the flare.
  switch (combineKind) {
    case 0:
      for (std::size_t j = 0; j < slots; ++j) {
        // The main icon is drawn inside the loop, so with no slots it does not appear either.
        centre(a.mainIcon);
        if (a.itemsShown) at(a.extraIcon, j);
      }
      break;
    case 1:
      if (!a.itemsShown) {
        centre(a.resultIcon);
        break;
      }
      for (std::size_t j = 0; j < slots; ++j) {
        // The two ingredients have fixed places, 0 and 1. With a single slot the second one is
        // left out by at.
        at(a.mainIcon, 0);
        at(a.extraIcon, 1);
      }
      break;
    case 2:
      if (!a.itemsShown) {
        centre(a.resultIcon);
        break;
      }
      for (std::size_t j = 0; j < slots; ++j) at(a.mainIcon, j);
      break;
    case 3:
      centre(a.itemsShown ? a.mainIcon : a.resultIcon);
      break;
    case 4:
      if (!a.itemsShown) {
        if (a.resultIcon != -1) centre(a.resultIcon);
        break;
      }
      // This loop runs over the icons, not the slots, and relies on at to drop icons that have no
      // position.
      for (std::size_t j = 0; j < a.orbitIcons.size(); ++j) at(a.orbitIcons[j], j);
      break;
    default:
      break;
  }
}

}  // namespace game
