// The zone and icon list pages, the region map page, and the combine scene's
// character with its lights and effects.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;
constexpr int kTopCentre = DrawContext::TOP | DrawContext::HCENTER;
constexpr int kBottomCentre = DrawContext::BOTTOM | DrawContext::HCENTER;

// The icon list visits its rows by this pitch whatever the row height.
constexpr int kIconListStep = 24;
constexpr int kIconTextWidth = 140;
// A map on none of the planet's places is shown at the planet's fifth place.
constexpr std::size_t kFallbackPlace = 4;
constexpr int kPlaceBox = 30;

// Rows past this are never on screen; it keeps a server count from overflowing row tops.
int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 16)); }

void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  if (id >= 0) ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

// The image of the standing head of a figure part, -1 when the part table lacks it.
int standingHeadImage(int partId) {
  const auto& parts = GameData::state().partTemplates;
  if (partId < 0 || static_cast<std::size_t>(partId) >= parts.size() || !parts[partId]) return -1;
  const Char::PartFrame& pose = Char::frameLayouts[0][0];
  const auto& pieces = parts[static_cast<std::size_t>(partId)]->pieces;
  if (pose.frame < 0 || static_cast<std::size_t>(pose.frame) >= pieces.size()) return -1;
  return pieces[static_cast<std::size_t>(pose.frame)].imageId;
}

// A place label over the map: yellow over a grey line one pixel lower.
void drawMapLabel(DrawContext& g, const std::string& text, int x, int y, int align) {
  TextFont::font(4).drawStringShadow(g, text, x, y, align, TextFont::font(14));
}

// Near the picture's edges a label leans inwards so that it stays readable.
int labelAlign(int x, int leftBelow, int rightFrom) {
  if (x < leftBelow) return TextFont::LEFT;
  if (x >= rightFrom) return TextFont::RIGHT;
  return TextFont::CENTER;
}

const std::string& mapNameOf(int mapId) {
  static const std::string none;
  const auto& names = TileMap::state().mapNames;
  if (mapId < 0 || static_cast<std::size_t>(mapId) >= names.size()) return none;
  return names[static_cast<std::size_t>(mapId)];
}

template <typename T>
const T* at(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? &v[i] : nullptr;
}

}  // namespace

void Panel::paintZonePage(DrawContext& g) {
  beginList(g);
  const std::vector<Zone>& zones = World::instance().zones.list();
  const int rows = rowsOf(zones.size());
  const int x0 = listX();
  const int d = rowHeight - 1;
  for (int j = 0; j < rows; ++j) {
    if (!rowShown(j)) continue;
    const Zone& zone = zones[static_cast<std::size_t>(j)];
    const int top = rowTop(j);
    g.setColor(j == selectedRow ? kRowSelected : kRowNormal);
    g.fillRect(x0 + 36, top, listW() - 36, d);
    const int crowd = zone.crowd;
    // A crowd level the colours do not know leaves the cell to the panel's fill.
    if (crowd >= 0 && static_cast<std::size_t>(crowd) < kZoneColours.size()) {
      g.setColor(kZoneColours[static_cast<std::size_t>(crowd)]);
      g.fillRect(x0, top, 34, d);
    }
    if (zone.id != -1) {
      TextFont::font(crowd == 1 ? 14 : 13)
          .drawString(g, std::to_string(zone.id), x0 + 17, top + 6, TextFont::CENTER);
      TextFont::font(12).drawString(
          g, std::to_string(zone.players) + "/" + std::to_string(zone.capacity), x0 + 41, top + 6,
          TextFont::LEFT);
    }
    if (!zone.topName1.empty() || !zone.topName2.empty()) {
      const TextFont& font = TextFont::font(14);
      const auto leader = [](const std::string& name, int32_t rank) {
        return name + "(Top " + std::to_string(rank) + ")";
      };
      const int right = x0 + listW() - 2;
      font.drawString(g, leader(zone.topName1, zone.topRank1), right, top + 1, TextFont::RIGHT);
      font.drawString(g, leader(zone.topName2, zone.topRank2), right, top + 11, TextFont::RIGHT);
    }
  }
  paintScrollArrows(g);
}

void Panel::paintIconListPage(DrawContext& g) {
  if (rowCount <= 0) return;
  beginList(g);
  const int h = listH();
  const int last =
      std::min(std::max((scrollOffset + h) / kIconListStep, h / kIconListStep) + 1, rowCount);
  const int first = std::max(0, std::min(scrollOffset / kIconListStep, last - 1));
  const auto tab = static_cast<std::size_t>(std::max(currentTab, 0));
  static const std::vector<std::string> noTexts;
  static const std::vector<int16_t> noIcons;
  const auto& allTexts = Char::player().statChoices;
  const std::vector<std::string>& texts =
      currentTab >= 0 && tab < allTexts.size() ? allTexts[tab] : noTexts;
  const std::vector<int16_t>& icons =
      currentTab >= 0 && tab < iconListIcons.size() ? iconListIcons[tab] : noIcons;
  const int x0 = listX();
  const int d = rowHeight - 1;
  const TextFont& font = TextFont::font(14);
  for (int j = first; j < last; ++j) {
    const auto i = static_cast<std::size_t>(j);
    const int top = rowTop(j);
    paintRowBack(g, j, 24, 24);
    if (const int16_t* icon = at(icons, i)) drawSmall(g, *icon, x0 + 12, top + d / 2, kCentred);
    if (i >= texts.size()) continue;
    // A long text runs on below its row; the next row's fill covers what overlaps.
    const std::vector<std::string> lines = font.splitLines(texts[i], kIconTextWidth);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      font.drawString(g, lines[k], x0 + 29, top + 11 * static_cast<int>(k) + 1, TextFont::LEFT);
    }
  }
  paintScrollArrows(g);
}

void Panel::paintMapPage(DrawContext& g) {
  const int x0 = listX();
  const int y0 = listY();
  const int w = listW();
  const int h = listH();
  const TileMap::State& map = TileMap::state();
  const std::vector<RegionPlace>& places = regionPlaces(map.regionId);
  g.setClip(x0, y0, w, h);
  g.translate(-mapScrollX, -mapScrollY);
  g.drawImage(state().images.map, x0, y0, 0);

  drawSmall(g, standingHeadImage(Char::player().head), ownMapX, ownMapY + 5, kCentred);
  drawMapLabel(g, map.mapName, ownMapX, ownMapY - 12, labelAlign(ownMapX, 41, 220));

  // The task's place: its map on this planet, else the planet's fifth place.
  const RegionPlace* task = nullptr;
  if (const int taskMap = GameScreen::taskStepValue(); taskMap != -1) {
    const auto found = std::find_if(places.begin(), places.end(),
                                    [&](const RegionPlace& p) { return p.mapId == taskMap; });
    task = found != places.end() ? &*found : at(places, kFallbackPlace);
  }
  if (task && canvasView::frameCounter() % 4 > 0) {
    g.drawImage(MapItem::images().flareImage, x0 + task->x, y0 + task->y, kCentred);
  }

  const ImagePtr& hand = state().images.hand;
  const auto placeAt = [&](int px, int py) -> const RegionPlace* {
    for (const RegionPlace& p : places) {
      if (Util::insideRect(x0 + p.x - 15, y0 + p.y - 15, kPlaceBox, kPlaceBox, px, py)) return &p;
    }
    return nullptr;
  };
  if (!touchScreen()) {
    g.drawImage(hand, cursorX, cursorY, kTopRight);
    if (const RegionPlace* p = placeAt(cursorX, cursorY)) {
      const int px = x0 + p->x;
      drawMapLabel(g, mapNameOf(p->mapId), px, y0 + p->y - 12, labelAlign(px, 21, 220));
    }
  } else if (!mapDragging) {
    if (const RegionPlace* p = placeAt(touchX, touchY)) {
      const int px = x0 + p->x;
      const int py = y0 + p->y;
      g.drawImage(hand, px, py, kTopRight);
      drawMapLabel(g, mapNameOf(p->mapId), px, py - 12, labelAlign(px, 31, 220));
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());

  if (!task) return;
  // The horizontal tests count the list's x in the place's x, the vertical ones do not.
  const ImagePtr& sheet = Monster::arrowSheet();
  const int tx = x0 + task->x;
  if (tx < mapScrollX) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_ROT90, x0 + 5, y0 + h / 2 - 4, 0);
  }
  if (mapScrollX + w < tx) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_ROT270, x0 + w - 5, y0 + h / 2 - 4,
                 kTopRight);
  }
  if (task->y < mapScrollY) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_MIRROR_ROT180, x0 + w / 2, y0 + 5,
                 kTopCentre);
  }
  if (mapScrollY + h < task->y) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_NONE, x0 + w / 2, y0 + h - 5, kBottomCentre);
  }
}

void Panel::paintCombineNpc(DrawContext& g) {
  // The combining character stands where the world shows it, whatever the panel's place.
  const Camera& camera = Camera::instance();
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.translate(-camera.cameraX, -camera.cameraY);
  if (combineKind >= 0 && combineKind <= 2) {
    const Canvas* c = Canvas::instanceOrNull();
    const int lift = c ? c->groundOffset : 0;
    for (const std::shared_ptr<Npc>& npc : World::instance().npcsByTemplate(combineNpcId)) {
      npc->paint(g);
      if (npc->chatBubble) {
        npc->chatBubble->paint(g, npc->x, npc->y - npc->bodyHeight - lift, npc->direction);
      }
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());

  const int cx = combineCentreX;
  const int cy = combineCentreY;
  if ((canvasView::frameCounter() & 3) == 0) {
    const ImagePtr& flare = MapItem::images().flareImage;
    g.drawImage(flare, cx - 5, cy + 15, kBottomCentre);
    g.drawImage(flare, cx + 5, cy + 15, kBottomCentre);
    g.drawImage(flare, cx, cy + 15, kBottomCentre);
  }
  ShortEffect::state().pointAnimations.paintAll(g);
}

}  // namespace game
