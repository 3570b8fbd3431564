/*
 * Keeps the tab's list of text boxes anchored to points of the map, and also offers paintShade and
 * paintBox for drawing frames. A box is wrapped and placed once by layout in map coordinates;
 * after that updateAllPopups decides whether it is near enough and due to be shown, and
 * paintAllPopups draws it. A press and its command are separate steps: pressAt flashes the box,
 * and updatePopup performs the command when the countdown ends.
 */
#include "ui/widgets/popup_box.h"

#include <algorithm>
#include <cstdlib>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "core/util.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kTextFont = 5;
// paintPopup centres its text with 6 * n, half of this per line, so the two have to change
// together.
constexpr int kLineHeight = 12;
constexpr int kCell = 10;

// Goes up to the next multiple of ten and leaves exact ones alone: 62 becomes 70, 60 stays. Meant
// for sizes of zero or more.
int roundUpTen(int v) { return (v + 9) / 10 * 10; }

int mapWidth() { return TileMap::state().pixelWidth; }

}  // namespace

PopupBox::State& PopupBox::state() { return Tab::current().get<State>(); }

PopupBox::PopupBox(std::string_view text, int ax, int ay) {
  const Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->viewport().screenWidth == 128)
    wrapWidth = 128;
  else
    wrapWidth = utf8::length(text) <= 9 ? 60 : 100;
  lines = TextFont::font(kTextFont).splitLines(text, wrapWidth - 10);
  layout(ax, ay);
}

void PopupBox::setLines(std::vector<std::string> newLines, int ax, int ay) {
  lines = std::move(newLines);
  const TextFont& font = TextFont::font(kTextFont);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, font.getWidth(line));
  // The lines are taken as they are, without wrapping, and the box widens to the longest of them.
  wrapWidth = widest + 20;
  layout(ax, ay);
}

// Puts the box above the anchor and centred on it. Two lines give a height of 37 rounded up to 40
// and a top at ay - 42, so the bottom edge is 2 above the anchor.
void PopupBox::layout(int ax, int ay) {
  const int n = static_cast<int>(lines.size());
  x = ax - wrapWidth / 2 - 1;
  y = ay - kLineHeight * n - 18;
  boxWidth = roundUpTen(wrapWidth + 2);
  boxHeight = roundUpTen(kLineHeight * n + 13);
  const int m = mapWidth();
  // An anchor close to a map edge first moves the box well to the inner side of it. With ax = 10
  // and a wrapWidth of 60, x goes from -21 to 44.
  if (ax >= 0 && ax <= 24) x += boxWidth / 2 + 30;
  if (m > 0 && ax >= m - 24 && ax <= m) x -= boxWidth / 2 + 6;
  // In steps of two, as far as needed: away from the left edge, then from the right. Before a
  // map is loaded (width 0) there is no right edge to keep off.
  if (x <= 30) x += ((30 - x) / 2 + 1) * 2;
  // With a map 1000 wide and a box of 70 at 918, the right edge 988 passes the limit 970, so x
  // drops by 20 to 898. This test runs last, so on a very narrow map the right edge wins over the
  // left.
  if (m > 0 && x + boxWidth >= m - 30) x -= ((x + boxWidth - (m - 30)) / 2 + 1) * 2;
}

std::shared_ptr<PopupBox> PopupBox::addPopup(int ax, int ay, std::string_view text) {
  auto box = std::make_shared<PopupBox>(text, ax, ay);
  state().popups.push_back(box);
  return box;
}

void PopupBox::registerPopup(std::shared_ptr<PopupBox> box) {
  // Duplicates are not filtered: a box registered twice is updated twice per round, and its
  // countdown runs twice as fast.
  if (box) state().popups.push_back(std::move(box));
}

void PopupBox::clearPopups() { state().popups.clear(); }

void PopupBox::loadPopupImages() {
  State& s = state();
  // Images already present are kept, so repeated calls load only what is still null.
  if (!s.popupCorner) s.popupCorner = Canvas::loadImageX4(kCornerPath);
  if (!s.popupTiles) s.popupTiles = Canvas::loadImageX4(kTilesPath);
  if (!s.popupTilesAlt) s.popupTilesAlt = Canvas::loadImageX4(kTilesAltPath);
}

void PopupBox::updateAllPopups() {
  // A command may change the list; walk a copy.
  const std::vector<std::shared_ptr<PopupBox>> boxes = state().popups;
  // The copied pointers also keep each box alive, so a command that clears the list does not
  // destroy the box whose update is still running.
  for (const auto& box : boxes) box->updatePopup();
}

void PopupBox::paintAllPopups(DrawContext& g) {
  for (const auto& box : state().popups) box->paintPopup(g);
}

// Coordinates are those of the map, not the screen. The first visible box in list order takes the
// press, and the result tells the caller whether one did.
bool PopupBox::pressAt(int worldX, int worldY) {
  for (const auto& box : state().popups) {
    if (!box->visible) continue;
    if (Util::insideRect(box->x, box->y, box->boxWidth, box->boxHeight, worldX, worldY)) {
      box->setFlash(kPressFrames);
      return true;
    }
  }
  return false;
}

void PopupBox::updatePopup() {
  const Canvas* canvas = Canvas::instanceOrNull();
  const int viewW = canvas ? canvas->viewport().screenWidth : 0;
  const int viewH = canvas ? canvas->viewport().screenHeight : 0;
  const Camera& camera = Camera::instance();
  const int camX = camera.cameraX;
  const int camY = camera.cameraY;
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // While this task runs a box counts as near whenever it is on screen; otherwise its centre must
  // lie within 100 pixels of the player horizontally.
  const bool firstTask = task && task->taskId == 0;
  const bool outsideVertically = y + boxHeight < camY || y > camY + viewH;
  if (firstTask)
    culled = x + boxWidth < camX || x > camX + viewW || outsideVertically;
  else
    culled = std::abs(x + boxWidth / 2 - Char::player().x) > 100 || outsideVertically;

  // Performs the command once, on the step from 1 to 0; a box that was not pressed stays at 0 and
  // does nothing. This runs before the visibility checks, so a box hidden after the press still
  // acts.
  if (pressCountdown > 0 && --pressCountdown == 0 && command) command->performAction();
  if (!delayedShow) return;
  if (firstTask) {
    // Visibility follows the task's step here: shown at step 1, hidden at 0 and 2 to 5, and left
    // as it was at later steps.
    switch (task->stepIndex) {
      case 0:
      case 2:
      case 3:
      case 4:
      case 5:
        visible = false;
        break;
      case 1:
        visible = true;
        break;
      default:
        break;
    }
    return;
  }
  if (visible) return;
  // Without a task record the pointing hand is hidden while the box waits and appears together
  // with it.
  bool& guideVisible = TutorialPointer::state().showHand;
  if (!task) guideVisible = false;
  // Tests for exactly 10, so the box is switched on by the tenth waiting update. The counter is
  // not reset here, and a box hidden later is not shown again by this line.
  if (++showDelay == 10) {
    visible = true;
    if (!task) guideVisible = true;
  }
}

void PopupBox::paintPopup(DrawContext& g) const {
  const Canvas* canvas = Canvas::instanceOrNull();
  // Hidden under a conversation; the canvas's box layer outlives the conversations, so it is
  // the conversation's slot that tells.
  if (!visible || lines.empty() || culled || TalkBox::state().pagedBox) return;
  // The lift the world's objects are drawn with: the background's, once one is loaded.
  const int offset = canvas ? canvas->groundOffset : 0;
  // A pressed box is drawn on a light shade with another font for as long as the countdown lasts.
  const bool pressed = pressCountdown != 0;
  paintShade(g, x, y - offset, boxWidth, boxHeight, pressed);
  const int n = static_cast<int>(lines.size());
  const TextFont& font = TextFont::font(pressed ? 6 : 3);
  for (int j = 0; j < n; ++j)
    font.drawString(g, lines[static_cast<std::size_t>(j)], x + boxWidth / 2,
                    y + boxHeight / 2 - 6 * n - offset + kLineHeight * j, TextFont::CENTER);
}

void PopupBox::paintShade(DrawContext& g, int x, int y, int w, int h, bool light) {
  g.fillRectAlpha(x, y, w, h, light ? 0xFFFFFF : 0x000000, 0.5f);
}

// Draws with the images loaded by loadPopupImages, in one of two styles. With imageStyle set, rgb
// is not a colour: 1 picks the highlighted tiles and any other value the normal ones.
void PopupBox::paintBox(DrawContext& g, int x, int y, int w, int h, int rgb, bool imageStyle) {
  const State& s = state();
  if (!imageStyle) {
    // Two crossed black bars leave the corners open, and the same shape in rgb slightly further in
    // leaves a thin black outline. One corner picture, mirrored and turned, then fills the four
    // gaps.
    g.setColor(0x000000);
    g.fillRect(x + 6, y, w - 13, h);
    g.fillRect(x, y + 6, w, h - 11);
    g.setColor(rgb);
    g.fillRect(x + 6, y + 1, w - 12, h - 2);
    g.fillRect(x + 1, y + 6, w - 2, h - 12);
    const ImagePtr& c = s.popupCorner;
    g.drawRegion(c, 0, 0, 7, 6, DrawContext::TRANS_NONE, x, y, 0);
    g.drawRegion(c, 0, 0, 7, 6, DrawContext::TRANS_MIRROR, x + w - 7, y, 0);
    g.drawRegion(c, 0, 0, 7, 6, DrawContext::TRANS_MIRROR_ROT180, x, y + h - 6, 0);
    g.drawRegion(c, 0, 0, 7, 6, DrawContext::TRANS_ROT180, x + w - 7, y + h - 6, 0);
    return;
  }
  const bool highlighted = rgb == 1;
  const ImagePtr& tiles = highlighted ? s.popupTilesAlt : s.popupTiles;
  const auto cell = [&](int sourceY, int px, int py) {
    g.drawRegion(tiles, 0, sourceY, kCell, kCell, DrawContext::TRANS_NONE, px, py, 0);
  };
  // Counts the cells between two corners, rounding up so that no gap remains. A length of 70 needs
  // exactly 5; 65 also needs 5, and the last one then overlaps the corner by 5 pixels, so
  // multiples of ten fit best.
  const auto cellsFor = [](int length) {
    const int inner = length - 2 * kCell;
    return inner <= 0 ? 0 : (inner + kCell - 1) / kCell;
  };
  const int nx = cellsFor(w);
  const int ny = cellsFor(h);
  cell(0, x, y);
  cell(20, x + w - kCell, y);
  cell(50, x, y + h - kCell);
  cell(70, x + w - kCell, y + h - kCell);
  for (int k = 0; k < nx; ++k) cell(10, x + kCell + kCell * k, y);
  for (int k = 0; k < ny; ++k) cell(30, x, y + kCell + kCell * k);
  for (int k = 0; k < nx; ++k) cell(60, x + kCell + kCell * k, y + h - kCell);
  for (int k = 0; k < ny; ++k) cell(40, x + w - kCell, y + kCell + kCell * k);
  g.setColor(highlighted ? 0xB7E8B0 : 0xFFE5C7);
  g.fillRect(x + kCell, y + kCell, w - 2 * kCell, h - 2 * kCell);
}

}  // namespace game
