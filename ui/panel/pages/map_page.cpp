#include "ui/panel/pages/map_page.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/input_state.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"

namespace game {
namespace {

using RegionPlace = Panel::RegionPlace;

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;
constexpr int kTopCentre = DrawContext::TOP | DrawContext::HCENTER;
constexpr int kBottomCentre = DrawContext::BOTTOM | DrawContext::HCENTER;

// A map on none of the planet's places is shown at the planet's fifth place.
constexpr std::size_t kFallbackPlace = 4;
constexpr int kPlaceBox = 30;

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

// A place label over the map: yellow over a grey line one pixel lower, on a plate so that it
// reads over the picture's light and dark parts alike.
void drawMapLabel(DrawContext& g, const std::string& text, int x, int y, int align) {
  const TextFont& font = TextFont::font(4);
  font.drawPlate(g, text, x, y, align, font.plateOpacity());
  font.drawStringShadow(g, text, x, y, align, TextFont::font(14));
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

// The x and y of a map on the current region's picture, -1 when it is not there.
const RegionPlace* placeOf(int mapId) {
  for (const RegionPlace& p : Panel::regionPlaces(TileMap::state().regionId))
    if (p.mapId == mapId) return &p;
  return nullptr;
}

// The arrows at the list's edges towards a task's place scrolled out of sight. The horizontal
// tests count the list's x in the place's x, the vertical ones do not.
void paintTaskArrows(const Panel& p, DrawContext& g, const RegionPlace& task) {
  const int x0 = p.listX();
  const int y0 = p.listY();
  const int w = p.listW();
  const int h = p.listH();
  const ImagePtr& sheet = Monster::arrowSheet();
  const int tx = x0 + task.x;
  if (tx < p.mapScrollX) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_ROT90, x0 + 5, y0 + h / 2 - 4, 0);
  }
  if (p.mapScrollX + w < tx) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_ROT270, x0 + w - 5, y0 + h / 2 - 4,
                 kTopRight);
  }
  if (task.y < p.mapScrollY) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_MIRROR_ROT180, x0 + w / 2, y0 + 5,
                 kTopCentre);
  }
  if (p.mapScrollY + h < task.y) {
    g.drawRegion(sheet, 0, 0, 9, 6, DrawContext::TRANS_NONE, x0 + w / 2, y0 + h - 5, kBottomCentre);
  }
}

// The picture of the current region, its place marks and the player's place.
void layoutMap(Panel& p) {
  Panel::State& s = Panel::state();
  if (!s.mapEnabled) return;
  const int region = TileMap::state().regionId;
  // A picture dropped when a panel closed is loaded again.
  if (s.mapImageRegion != region || !s.images.map) {
    Util::log("LOAD TAM HINH");
    s.images.map = Canvas::loadImageZoomed("/img/map" + std::to_string(region) + ".png");
    s.mapImageRegion = region;
  }
  const int ownX = p.currentMapX();
  const int ownY = p.currentMapY();
  p.mapScrollX = ownX - p.listW() / 2;
  p.mapScrollY = ownY - p.listH() / 2;
  p.mapDragX = p.mapScrollX;
  p.mapDragY = p.mapScrollY;
  p.mapMaxX = std::max(0, Panel::kRegionMapWidth - p.listW());
  p.mapMaxY = std::max(0, Panel::kRegionMapHeight - p.listH());
  if (const RegionPlace* here = placeOf(TileMap::state().mapId)) {
    p.cursorX = here->x + p.listX();
    p.cursorY = here->y + p.listY() + 5;
  }
  p.ownMapX = ownX + p.listX();
  p.ownMapY = ownY + p.listY();
  p.mapTaskX = p.taskMapX() + p.listX();
  p.mapTaskY = p.taskMapY() + p.listY();
  PlatformServices::freeMemory();
}

}  // namespace

std::optional<PanelTitle> MapPage::title(const Panel&) const {
  return PanelTitle{"Bản đồ", false};
}

Panel::HeaderChoice MapPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMapInfo;
  return h;
}

void MapPage::paint(Panel& p, DrawContext& g) const {
  const int x0 = p.listX();
  const int y0 = p.listY();
  const int w = p.listW();
  const int h = p.listH();
  const TileMap::State& map = TileMap::state();
  const std::vector<RegionPlace>& places = Panel::regionPlaces(map.regionId);
  g.setClip(x0, y0, w, h);
  g.translate(-p.mapScrollX, -p.mapScrollY);
  g.drawImage(Panel::state().images.map, x0, y0, 0);

  drawSmall(g, standingHeadImage(Char::player().head), p.ownMapX, p.ownMapY + 5, kCentred);

  // The task's place: its map on this planet, else the planet's fifth place.
  const RegionPlace* task = nullptr;
  if (const int taskMap = GameScreen::taskStepValue(); taskMap != -1) {
    const auto found = std::find_if(places.begin(), places.end(),
                                    [&](const RegionPlace& r) { return r.mapId == taskMap; });
    task = found != places.end() ? &*found : at(places, kFallbackPlace);
  }
  if (task && canvasView::frameCounter() % 4 > 0) {
    g.drawImage(MapItem::images().flareImage, x0 + task->x, y0 + task->y, kCentred);
  }
  // The player's label over the flare, as a pointed place's: the flare at the player's own
  // place would otherwise cross its letters.
  drawMapLabel(g, map.mapName, p.ownMapX, p.ownMapY - 12, labelAlign(p.ownMapX, 41, 220));

  const ImagePtr& hand = Panel::state().images.hand;
  const auto placeAt = [&](int px, int py) -> const RegionPlace* {
    for (const RegionPlace& r : places) {
      if (Util::insideRect(x0 + r.x - 15, y0 + r.y - 15, kPlaceBox, kPlaceBox, px, py)) return &r;
    }
    return nullptr;
  };
  if (!Panel::touchScreen()) {
    g.drawImage(hand, p.cursorX, p.cursorY, kTopRight);
    if (const RegionPlace* r = placeAt(p.cursorX, p.cursorY)) {
      const int px = x0 + r->x;
      drawMapLabel(g, mapNameOf(r->mapId), px, y0 + r->y - 12, labelAlign(px, 21, 220));
    }
  } else if (!p.mapDragging) {
    if (const RegionPlace* r = placeAt(p.touchX, p.touchY)) {
      const int px = x0 + r->x;
      const int py = y0 + r->y;
      g.drawImage(hand, px, py, kTopRight);
      drawMapLabel(g, mapNameOf(r->mapId), px, py - 12, labelAlign(px, 31, 220));
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());

  if (!task) return;
  paintTaskArrows(p, g, *task);
}

namespace {

// The hand walks 5 px a frame while a direction key is held.
void moveHand(Panel& p, const InputState& in, const DirectionKeys& k) {
  if (in.keyDown[k.up]) {
    p.cursorY -= 5;
    p.mapScrollY = p.cursorY - p.listY() - p.listH() / 2;
    p.cursorY = std::max(p.cursorY, p.listY());
  }
  if (in.keyDown[k.down]) {
    p.cursorY += 5;
    p.mapScrollY = p.cursorY - p.listY() - p.listH() / 2;
    p.cursorY = std::min(p.cursorY, p.listY() + 200);
  }
  if (in.keyDown[k.left]) {
    p.cursorX -= 5;
    p.mapScrollX = p.cursorX - p.listW() / 2;
    if (p.cursorX <= 15) p.cursorX = 16;
  }
  if (in.keyDown[k.right]) {
    p.cursorX += 5;
    p.mapScrollX = p.cursorX - p.listW() / 2;
    p.cursorX = std::min(p.cursorX, 250);
  }
}

}  // namespace

void MapPage::input(Panel& p) const {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  InputState& in = c->input();
  const DirectionKeys& k = directionKeys(DeviceInfo::state().isPC);
  if (p.firstHeldKeyPass(c->frameCount)) moveHand(p, in, k);
  if (in.pointerDown) {
    p.dragging = true;
    if (!p.mapDragging) {
      p.mapDragging = true;
      p.mapDragX = p.mapScrollX;
      p.mapDragY = p.mapScrollY;
    }
    p.mapScrollX = in.pressX + p.mapDragX - in.pointerX;
    p.mapScrollY = in.pressY + p.mapDragY - in.pointerY;
  }
  if (in.pointerReleased) {
    p.mapDragging = false;
    in.pressX = in.pointerX;
    in.pressY = in.pointerY;
    p.touchX = in.pointerX + p.mapScrollX;
    p.touchY = in.pointerY + p.mapScrollY;
  }
  if (in.pointerPressed) p.dragging = false;
  p.mapScrollX = std::clamp(p.mapScrollX, 0, std::max(0, p.mapMaxX));
  p.mapScrollY = std::clamp(p.mapScrollY, 0, std::max(0, p.mapMaxY));
}

void MapPage::select(Panel& p) const {
  Panel::State& s = Panel::state();
  s.images.map.reset();
  s.mapImageRegion = -1;
  // The next region map loads its picture again.
  TileMap::state().loadedRegionId = -1;
  PlatformServices::freeMemory();
  ImageStore::loadBigImages();
  p.showMain();
  p.slideOffset = p.slideTarget = 0;
}

void MapPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

void Panel::showMap() {
  if (TileMap::isBeyondRegionMap(TileMap::state().mapId) || !state().mapEnabled) return;
  if (TutorialPointer::isTaskStep(2, 0)) {
    TutorialPointer::state().mapSeenInTask2 = true;
    GameScreen::addInfoLine("Hãy đến vị trí chớp nháy trên bản đồ để làm nhiệm vụ");
  }
  if (TutorialPointer::isTaskStep(3, 0)) TutorialPointer::state().mapSeenInTask3 = true;
  type = TYPE_MAP;
  const std::optional<CaptionSet>& captions = captionsByType[TYPE_MAP];
  tabCaptions = captions && !captions->empty() ? *captions : CaptionSet{{""}};
  tabsX = listX() + listW() / 2 - tabCount() * tabWidth / 2;
  slideTarget = slideOffset = 0;
  layoutMap(*this);
}

}  // namespace game
