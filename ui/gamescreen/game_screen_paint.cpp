// The game screen's frame: the world's layers in their fixed order, then the heads-up display.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/random_source.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/canvas_puffs.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/effects/skill_effect_list.h"
#include "world/items/map_item.h"
#include "world/landing_ship.h"
#include "world/map/bg_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kEventMap = 120;
constexpr int kClanRowTop = 88;
constexpr int kClanRowStep = 12;

// A layer that was never created counts as not showing, so callers need no null check of their
// own.
bool showing(const std::shared_ptr<CanvasLayer>& layer) { return layer && layer->isShowing(); }

Canvas& canvas() { return Canvas::instance(); }
int screenWidth() { return canvas().viewport().screenWidth; }
int screenHeight() { return canvas().viewport().screenHeight; }
int tick() { return canvas().frameCount; }
bool lowGraphics() { return canvas().settings().lowGraphics; }
bool touch() { return canvas().viewport().isTouch; }
bool panelOpen() { return showing(canvas().panel); }
// The full-screen flag is read only while the panel is open, so a flag left set by a closed panel
// has no effect here.
bool panelFullScreen() { return panelOpen() && Panel::state().fullScreen; }
// Vertical shift of the figures against the map; paintActors adds it to the translation and takes
// it off again.
int objectsOffset() { return canvas().groundOffset; }

void fillScreen(DrawContext& g, int rgb) {
  g.setColor(rgb);
  g.fillRect(0, 0, screenWidth(), screenHeight());
}

// One character's layer; a failure of one character never ends the frame.
template <class F>
void eachCharacter(const char* logText, F&& paintOne) {
  // The try stands inside the loop, so an exception costs one character the rest of its layer and
  // the next one is still painted. A null logText drops the failure without a log entry. The
  // player is painted apart from this list by the callers.
  for (const auto& c : World::instance().characters) {
    if (!c) continue;
    try {
      paintOne(*c);
    } catch (const std::exception& e) {
      if (logText) DebugLog::logError(std::string(logText) + e.what());
    }
  }
}

const UiCommandPtr& menuButton() {
  // The function returns a reference, so the empty answer has to be an object that outlives the
  // call.
  static const UiCommandPtr kNone;
  const GameScreen* screen = GameScreen::instanceOrNull();
  return screen ? screen->menuCommand : kNone;
}

// The weather's groups: ships behind the world, the back pass, the front pass and the strip
// along the front.
void paintWeather(DrawContext& g, int group) {
  switch (group) {
    case 1:
      WeatherLayer::paintAllShips(g);
      break;
    case 2:
      WeatherLayer::paintAllBack(g);
      break;
    case 3:
      WeatherLayer::paintAllFront(g);
      break;
    // Every number other than 1 to 3 lands here; paintFrontLayers passes 4.
    default:
      WeatherLayer::paintFog(g);
      break;
  }
}

// The list number picks the depth through the place of the call: 3 goes behind the figures, 2 and
// then 1 in front of them, and 0 last of all, over the display.
void paintSkillEffects(DrawContext& g, int list) { SkillEffectList::of(list).paint(g); }

// Map 48's repeated ground strip along its bottom.
void paintFrontStrip(DrawContext& g) {
  const ImagePtr& strip = Background::state().bgStrip;
  const int w = DrawContext::imageWidth(strip);
  // A picture without width would make the loop bound below divide by zero.
  if (w <= 0) return;
  const TileMap::State& map = TileMap::state();
  const int y = map.pixelHeight - DrawContext::imageHeight(strip) - 70;
  // The bound is inclusive so that the remainder is covered too: a map 1000 wide with a strip 300
  // wide draws at 0, 300, 600 and 900, the last copy running past the map's edge.
  for (int k = 0; k <= map.pixelWidth / w; ++k) g.drawImage(strip, k * w, y, 0);
}

// The buff icons in a row beside the menu button with their time under them, and the timed
// texts below the row; without icons the texts move up and in.
std::size_t effectTextCount() { return TimedEffect::effectTexts().size(); }
void paintTimedEffects(DrawContext& g, int menuX) {
  // Positions follow the list index, so an empty entry leaves a gap instead of pulling its
  // neighbours together. The icon at index 2 stands at menuX + 80.
  const auto& buffs = TimedEffect::buffs();
  for (std::size_t k = 0; k < buffs.size(); ++k)
    if (buffs[k]) buffs[k]->paintIcon(g, menuX + 32 + 24 * static_cast<int>(k), 55);
  const bool noIcons = buffs.empty();
  const auto& texts = TimedEffect::effectTexts();
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!texts[k]) continue;
    // With icons the first text is at menuX + 5, y 90; without them it is at menuX + 25, y 45.
    // Each further index adds 12 to y in both cases.
    texts[k]->paintText(g, menuX + 5 + (noIcons ? 20 : 0),
                        90 + 12 * static_cast<int>(k) - (noIcons ? 45 : 0));
  }
}

}  // namespace

void GameScreen::resetClip(DrawContext& g) {
  // The translation goes back to zero first, because clip coordinates are relative to it. The clip
  // then starts 200 above the screen and still ends at the screen's bottom edge.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, -200, screenWidth(), screenHeight() + 200);
}

void GameScreen::paintMark(DrawContext& g, const char* layer) {
  // Callers announce a layer just before painting it, so a hook sees the names in paint order
  // together with the live context. Without a hook this does nothing.
  if (const auto& hook = state().paintHook) hook(layer, g);
}

// Returns true when the frame is already complete, in which case paint skips the world and the
// display. An open talk box holds the dragon's flash back, but not a blinded player's. The counter
// moves on every call that gets past the first test, including those that leave the frame to the
// world.
bool GameScreen::paintWhiteFlash(DrawContext& g) {
  State& s = state();
  const bool dragon = s.dragonTransitionPending && !showing(canvas().talkBox);
  if (!dragon && !World::instance().fight.whiteOutBlind) return false;
  const int f = ++s.flashFrame;
  // The flash thickens in stages: calls 1 to 29 are white on every fourth tick, 30 to 50 on every
  // third, and from 51 on without gaps. A false return in between lets the normal world show
  // through.
  if (f < 30) {
    if (tick() % 4 != 0) return false;
    paintMark(g, "flash");
    fillScreen(g, kWhite);
    return true;
  }
  if (f <= 50) {
    if (tick() % 3 != 0) return false;
    paintMark(g, "flash");
    fillScreen(g, kWhite);
    return true;
  }
  paintMark(g, "flash");
  fillScreen(g, kWhite);
  // Only the dragon's own flash ends in its summon or departure; a blinded player stays alone on
  // white every frame.
  if (dragon) {
    // Both are cleared as the flash ends, so the next frame does not start it again and a later
    // dragon counts from 1.
    s.dragonTransitionPending = false;
    s.flashFrame = 0;
    if (s.dragonAppearing)
      summonDragonAt(s.dragonX, s.dragonY);
    else
      removeDragon();
  }
  paintMark(g, "infoBar");
  paintInfoBar(g);
  const Camera& cam = Camera::instance();
  // The white frame has not been through translateToCamera, so the world's position is set up here
  // by hand, without shake or jitter. resetClip undoes it before the display is painted.
  g.translate(-cam.cameraX, -cam.cameraY);
  g.translate(0, objectsOffset());
  paintMark(g, "player");
  Char::player().paint(g);
  paintMark(g, "flyingTexts");
  paintFlyingTexts(g);
  resetClip(g);
  paintMark(g, "hud");
  paintHud(g);
  return true;
}

void GameScreen::paintClientBackground(DrawContext& g) {
  if (PlatformServices::clientType() != 5) return;
  State& s = state();
  if (!s.clientBackground) {
    // Requested again every frame until it loads.
    const bool odd = (canvas().backgroundType & 1) != 0;
    // The parity of the background type picks the picture at load time only; once one is held,
    // this method does not choose again. Until then it returns before the white fill, so the
    // ordinary background stays visible.
    s.clientBackground =
        ImageLoader::loadImageX4(std::string("/bg/bg_ios_") + (odd ? "1" : "2") + ".png");
    return;
  }
  fillScreen(g, kWhite);
  g.drawImage(s.clientBackground, screenWidth() / 2, screenHeight() / 2,
              DrawContext::HCENTER | DrawContext::VCENTER);
}

// Back to front, each call covering the ones before it. The backdrop is painted in screen
// coordinates, so it must come before translateToCamera; everything after it relies on the
// translation that call leaves behind.
void GameScreen::paintWorld(DrawContext& g) {
  paintBackdrop(g);
  translateToCamera(g);
  paintGroundLayer(g);
  paintActors(g);
  paintOverActors(g);
  paintChatBubbles(g);
  paintFrontLayers(g);
}

void GameScreen::paintBackdrop(DrawContext& g) {
  State& s = state();
  paintMark(g, "background");
  Background::paintBackground(g);
  paintClientBackground(g);
  // Painted after the background and before the world, so it darkens the backdrop while the map
  // and its figures keep their full brightness.
  if ((s.dragonShown || s.serverTicker.highlight) && canvas().backgroundType != 3 &&
      !lowGraphics()) {
    paintMark(g, "dim");
    g.fillRectAlpha(0, 0, screenWidth(), screenHeight(), 0x000000, 0.5f);
  }
}

void GameScreen::translateToCamera(DrawContext& g) {
  State& s = state();
  const Camera& cam = Camera::instance();
  int dx = -cam.cameraX;
  int dy = -cam.cameraY;
  // Painting itself counts the shake down, one step per frame. The remainder picks the offset:
  // with 6 frames left the indices run 2, 1, 0, 3, 2, 1, and at zero the shake is over.
  if (s.shakeFrames >= 1) {
    const auto i = static_cast<std::size_t>(s.shakeFrames % 4);
    dx += s.shakeOffsetsX[i];
    dy += s.shakeOffsetsY[i];
    --s.shakeFrames;
  }
  g.translate(dx, dy);
  // While the power wave lives the world jitters sideways, 3 pixels left on two ticks of three and
  // 3 right on the third. This goes on after the white has ended, until paintPowerWave clears the
  // flag.
  if (s.powerWaveActive) g.translate(tick() % 3 != 0 ? -3 : 3, 0);
}

void GameScreen::paintGroundLayer(DrawContext& g) {
  State& s = state();
  const Camera& cam = Camera::instance();
  const TileMap::State& map = TileMap::state();
  Char& player = Char::player();
  paintMark(g, "weather1");
  paintWeather(g, 1);
  paintMark(g, "effects1");
  EffectList::paintLayer(g, 1);
  // The map's lower painter: decorations of layer 1, the items' rings, the tiles in view.
  paintMark(g, "mapLower");
  TileMap::paintTiles(g);
  if (!lowGraphics()) {
    paintMark(g, "overlayTiles");
    TileMap::paintWaterSurface(g);
  }
  if (TileMap::isGrumoCaptiveMap(map.mapId)) {
    paintMark(g, "heads");
    for (const auto& c : World::instance().characters)
      if (c && c->captured) c->paintHead(g, c->x, c->y, DrawContext::TRANS_NONE);
    if (player.captured) player.paintHead(g, player.x, player.y, DrawContext::TRANS_NONE);
  }
  paintMark(g, "objects2");
  paintMapObjects(g, 2);
  // The "Menu" over a close focused character: its point is on the screen, the layer is the
  // world's, so it shakes with the world.
  if (touch() && player.menuCommand) {
    const UiCommand& b = *player.menuCommand;
    paintMark(g, "actionButton");
    // Adding the camera cancels the translation: a command at x 100 under a camera at 500 is drawn
    // at 600 and lands on 100 again, moved only by shake and jitter.
    g.drawImage(Screen::state().pressedWorldButton == 20 ? s.images.chat2 : s.images.chat,
                b.x + cam.cameraX, b.y + cam.cameraY, DrawContext::HCENTER | DrawContext::VCENTER);
  }
  paintMark(g, "weather2");
  paintWeather(g, 2);
  paintMark(g, "footsteps");
  ShortEffect::state().footstepPuffs.paintAll(g);
  paintMark(g, "skillEffectsBack");
  paintSkillEffects(g, 3);
  paintMark(g, "scene");
  ShortEffect::state().timedEffects.paintAll(g);
  paintMark(g, "shipGround");
  // A ship is painted in two passes: its crater here with the ground, its body in paintActors
  // among the figures.
  for (const auto& ship : LandingShip::state().ships) ship->drawCrater(g);
  paintMark(g, "npcs");
  // Shadows get a loop of their own before the bodies, so no npc's shadow falls across another
  // npc. An npc without hp loses its shadow but is still painted below.
  for (const auto& npc : World::instance().npcs)
    if (npc && npc->hp > 0) npc->paintShadow(g);
  for (const auto& npc : World::instance().npcs)
    if (npc) npc->paint(g);
}

void GameScreen::paintActors(DrawContext& g) {
  World& world = World::instance();
  Char& player = Char::player();
  // Must stay paired with the opposite translate at the end; leaving this method in between would
  // shift every later world layer by the offset.
  g.translate(0, objectsOffset());
  // Under a full-screen panel the other characters are skipped in all three passes, while the
  // player, the monsters and the items are still painted.
  const bool skipOthers = panelFullScreen();
  paintMark(g, "shadows");
  if (!skipOthers) {
    eachCharacter("Loi ham paint char gamesc: ", [&](Char& c) {
      if (c.hasShadow) c.paintShadow(g);
    });
  }
  player.paintShadow(g);
  paintMark(g, "effects2");
  EffectList::paintLayer(g, 2);
  paintMark(g, "monsters");
  for (const auto& m : world.monsters)
    if (m) m->paint(g);
  paintMark(g, "shipBody");
  for (const auto& ship : LandingShip::state().ships) ship->drawShip(g);
  paintMark(g, "characters");
  // No log text here, so a character that fails in this pass is skipped silently; the shadow and
  // cast passes do log.
  if (!skipOthers) eachCharacter(nullptr, [&](Char& c) { c.paint(g); });
  player.paint(g);
  paintMark(g, "casts");
  // A playing skill animation draws over every character, the front of its mount over it.
  const auto paintCast = [&g](Char& c) {
    if (!c.skillAnimationRunning()) return;
    c.paintSkillBody(g);
    c.paintMountFront(g);
  };
  try {
    paintCast(player);
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("Loi ham paint char gamescr: ") + e.what());
  }
  if (!skipOthers) eachCharacter("Loi ham paint char gamescr: ", paintCast);
  paintMark(g, "mapItems");
  for (const auto& item : world.mapItems)
    if (item) item->paint(g);
  // The dust and splashes rise from the feet the characters stand on.
  paintMark(g, "puffs");
  CanvasPuffs::paintPuffs(g);
  g.translate(0, -objectsOffset());
}

void GameScreen::paintOverActors(DrawContext& g) {
  paintMark(g, "sparks");
  paintHitSparks(g);
  paintMark(g, "worldEffects");
  paintWorldEffects(g);
  // Layer 2 was painted with the ground, under the figures; layer 3 comes here, over them, and
  // brings the front strip with it on maps that have one.
  paintMapObjects(g, 3);
  paintMark(g, "npcTop");
  // Names wait until the figures are done, otherwise a character standing before an npc would
  // cover its name.
  for (const auto& npc : World::instance().npcs)
    if (npc) npc->drawNameLayer(g);
  EffectList::paintLayer(g, 3);
}

void GameScreen::paintChatBubbles(DrawContext& g) {
  World& world = World::instance();
  Char& player = Char::player();
  paintMark(g, "bubbles");
  for (const auto& npc : world.npcs) {
    if (npc && npc->chatBubble)
      npc->chatBubble->paint(g, npc->x, npc->y - npc->bodyHeight - objectsOffset(), npc->direction);
  }
  for (const auto& c : world.characters) {
    if (!c || !c->chatBubble) continue;
    // A bubble that fails is dropped without a log entry and the loop goes on to the next
    // character.
    try {
      c->chatBubble->paint(g, c->x, c->y - c->bodyHeight, c->direction);
    } catch (const std::exception&) {
    }
  }
  if (player.chatBubble)
    player.chatBubble->paint(g, player.x, player.y - player.bodyHeight, player.direction);
}

void GameScreen::paintFrontLayers(DrawContext& g) {
  const TileMap::State& map = TileMap::state();
  paintMark(g, "skillEffectsFront");
  // List 2 goes first, so the effects of list 1 lie over it.
  paintSkillEffects(g, 2);
  paintSkillEffects(g, 1);
  paintWeather(g, 3);
  // Placed items above layer 3 are the map's foremost objects and cover the figures. An imageId of
  // -1 marks an item that is not drawn here.
  for (const auto& item : map.placedItems)
    if (item && item->layer > 3 && item->imageId != -1) item->paint(g);
  PopupBox::paintAllPopups(g);

  if (map.mapId == kEventMap) paintEventProgress(g);
  if (PlatformServices::clientType() != 1 && !lowGraphics()) {
    paintMark(g, "weatherFront");
    paintWeather(g, 4);
  }
  paintMark(g, "clouds");
  TileMap::paintLightBand(g);
  paintMark(g, "flyingTexts");
  // Still under the camera's translation, as flying texts keep world positions.
  paintFlyingTexts(g);
  paintMark(g, "taskArrow");
  paintTaskArrow(g);
}

// Works in map coordinates around the middle of the map, so it scrolls with the world. The bar is
// left out at a progress of exactly 100; the celebration runs on its own flag, whatever the
// progress.
void GameScreen::paintEventProgress(DrawContext& g) {
  State& s = state();
  const TileMap::State& map = TileMap::state();
  const int half = map.pixelWidth / 2;
  const int progress = World::instance().eventProgress;
  if (progress != 100) {
    paintMark(g, "eventProgress");
    const ImagePtr& bar = s.images.hpLost;
    const int w = DrawContext::imageWidth(bar);
    const int x = half - w / 2;
    g.drawImage(bar, x, 220, 0);
    // The empty bar is drawn whole and the full one over it, cut by the clip: at progress 25 a bar
    // 80 wide shows its first 20 pixels.
    g.setClip(x, 220, progress * w / 100, 10);
    g.drawImage(s.images.hp, x, 220, 0);
    // The translation is still the camera's, so the screen's corner is at minus the translation:
    // shifted by -300, the clip has to start at x 300. Without this the later layers would stay
    // cut to the bar.
    g.setClip(-g.getTranslateX(), -g.getTranslateY(), screenWidth(), screenHeight());
  }
  if (!s.celebrationActive) return;
  // Counts painted frames, while the effects below go by the canvas tick.
  ++s.celebrationFrames;
  RandomSource& random = s.random;
  if (tick() % 3 == 0)
    EffectList::add(std::make_shared<Effect>(19, half - 50 + random.nextInt(100), 340, 2, 1, -1));
  if (tick() % 15 == 0) {
    EffectList::add(std::make_shared<Effect>(18, half - 5 + random.nextInt(10),
                                             300 + random.nextInt(20), 2, 1, -1));
  }
  // The wave starts 10 frames before the celebration ends. Resetting the counter at 110 lets a
  // later celebration begin from zero.
  if (s.celebrationFrames == 100) startPowerWave(half, 300);
  if (s.celebrationFrames >= 110) {
    s.celebrationFrames = 0;
    s.celebrationActive = false;
  }
}

void GameScreen::paintWorldEffects(DrawContext& g) {
  ShortEffect::State& lists = ShortEffect::state();
  // The npc talk pop-ups share the main list but paint themselves with their npc.
  lists.generalEffects.paintAll(g);
  if (!lowGraphics()) lists.lowDetailEffects.paintAll(g);
  for (ShortEffectList& popups : lists.popupEffects) popups.paintAll(g);
}

void GameScreen::paintMapObjects(DrawContext& g, int layer) {
  const TileMap::State& map = TileMap::state();
  TileMap::paintBgItemsOfLayer(g, layer);
  // The strip belongs to layer 3 alone and goes over that layer's objects; the call for layer 2
  // returns here.
  if (layer != 3 || !TileMap::hasFrontStrip(map.mapId)) return;
  paintFrontStrip(g);
}

void GameScreen::paintBackgroundOverlay(DrawContext& g) {
  // A plain half-black fill dims the world: no picture needed.
  if (!lowGraphics()) g.fillRectAlpha(0, 0, screenWidth(), screenHeight(), 0x000000, 0.5f);
}

void GameScreen::paintHitSparks(DrawContext& g) {
  const State& s = state();
  for (std::size_t j = 0; j < s.sparkFrame.size(); ++j) {
    // A frame of -1 marks a free slot. Nothing is advanced here, painting only reads the sparks.
    if (s.sparkFrame[j] == -1) continue;
    // Keeps the index inside the three pictures: a stored 5 uses picture 2, a negative value
    // picture 0.
    const auto picture = static_cast<std::size_t>(std::clamp(s.sparkPicture[j], 0, 2));
    const ImagePtr& image = s.images.sparkles[picture];
    g.drawRegion(image, 0, 0, DrawContext::imageWidth(image), DrawContext::imageHeight(image),
                 s.sparkDir[j] == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                 s.sparkX[j], s.sparkY[j], DrawContext::HCENTER | DrawContext::VCENTER);
  }
}

void GameScreen::paintLuckyNumberBox(DrawContext& g) {
  const State& s = state();
  // Zero hides the box. Otherwise the shown numbers are joined with a space after each, so 1, 4
  // and 7 give "1 4 7 ".
  if (s.luckyDisplay == 0) return;
  std::string digits;
  for (const int d : s.luckyShown) digits += std::to_string(d) + " ";
  PopupBox::paintBox(g, 20, 45, 95, 35, kWhite, false);
  const TextFont& font = TextFont::font(5);
  font.drawString(g, "Con số may mắn", 68, 50, TextFont::CENTER);
  font.drawString(g, digits, 68, 65, TextFont::CENTER);
}

// Lists the clan members outside the camera's horizontal view, those left of the player in a left
// column and the rest in a right one, with name and hp bar. Without a clan, a negative id, nothing
// is painted.
void GameScreen::paintClanMembers(DrawContext& g) {
  const Char& player = Char::player();
  if (player.clanId < 0) return;
  const Camera& cam = Camera::instance();
  const bool icons = !TimedEffect::buffs().empty();
  // Room is kept for the timed texts only when there are icons, because without icons
  // paintTimedEffects moves the texts up out of the way.
  const int texts = icons ? static_cast<int>(effectTextCount()) : 0;
  const int top = kClanRowStep * texts;
  // The timed texts' column takes its rows on both sides.
  const int rows = (screenHeight() - 160) / kClanRowStep - texts;
  const TextFont& name = TextFont::font(17);
  const TextFont& shadow = TextFont::font(14);
  int left = 0;
  int right = 0;
  for (const auto& c : World::instance().characters) {
    if (!c || c->clanId != player.clanId ||
        (c->x >= cam.cameraX && c->x <= cam.cameraX + cam.viewWidth))
      continue;
    if (c->x < player.x) {
      // A full column skips the member instead of ending the loop, since the other side may still
      // have room.
      if (left >= rows) continue;
      const int y = top + kClanRowStep * left + kClanRowTop;
      name.drawStringShadow(g, c->name, 20, y, TextFont::LEFT, shadow);
      c->paintHpBar(g, 10, y + 7);
      ++left;
    } else {
      if (right >= rows) continue;
      const int y = top + kClanRowStep * right + kClanRowTop;
      name.drawStringShadow(g, c->name, screenWidth() - 25, y, TextFont::RIGHT, shadow);
      c->paintHpBar(g, screenWidth() - 15, y + 7);
      ++right;
    }
  }
}

// Runs the wave one step per painted frame. A radius of zero or more is the growing phase, painted
// as a fully white screen and not as a ring; a negative radius counts the quiet frames that
// follow.
void GameScreen::paintPowerWave(DrawContext& g) {
  State& s = state();
  if (!s.powerWaveActive) return;
  s.powerWaveSpeed += 5;
  // The speed grows as well, so a wave starting with radius and speed 0 goes 5, 15, 30, 50 and so
  // on.
  if (s.powerWaveRadius >= 0) s.powerWaveRadius += s.powerWaveSpeed;
  DebugLog::logInfo("power wave at x " + std::to_string(s.powerWaveCenterX));
  if (s.powerWaveRadius < 0) {
    // From -1 this takes 19 frames to reach -20. The active flag stays set meanwhile, which keeps
    // translateToCamera jittering without any white.
    if (--s.powerWaveRadius <= -20) {
      s.powerWaveActive = false;
      s.powerWaveRadius = 0;
      s.powerWaveSpeed = 0;
    }
    return;
  }
  int radius = s.powerWaveRadius;
  // The wave ends once it has passed the map's left edge and is at least as wide as the map. With
  // the centre at 500 on a map 1000 wide, radius 950 is still white and 1050 ends it.
  if (s.powerWaveCenterX - radius < 1 && radius >= TileMap::state().pixelWidth) radius = 0;
  if (radius < 1) {
    s.powerWaveRadius = -1;
    return;
  }
  fillScreen(g, kWhite);
}

void GameScreen::paintTimedIcons(DrawContext& g) {
  // Without a menu button the row is laid out from the screen's left edge.
  const int menuX = menuButton() ? menuButton()->x : 0;
  paintTimedEffects(g, menuX);
}

void GameScreen::paintScreenLayers(DrawContext& g) {
  State& s = state();
  Canvas& c = canvas();
  if (s.tutorialStage == 1 && !panelOpen()) {
    paintMark(g, "infoBar");
    paintInfoBar(g);
  }
  // The world's camera translation ends here; what follows is placed in screen coordinates.
  resetClip(g);
  paintMark(g, "expStrip");
  paintExpStrip(g);
  paintMark(g, "overlay");
  AutomationHooks::get().paintOverlay(g);
  g.translate(-g.getTranslateX(), -g.getTranslateY());

  const int mapId = TileMap::state().mapId;
  if (TileMap::isGrumoMap(mapId) && s.bossBarWidth != 0) {
    paintMark(g, "bossBar");
    g.setColor(0x000000);
    g.fillRect(3, 88, 54, 8);
    // The clip sets the length of the red part: a width of 20 shows 20 of the 50 pixels inside the
    // black frame. A width of 0 hides the whole bar, name included.
    g.setClip(5, 90, s.bossBarWidth, 4);
    g.setColor(0xFF0000);
    g.fillRect(5, 90, 50, 4);
    // Opens the clip wide again, or the name below would be cut away with the bar.
    g.setClip(0, 0, 3000, 3000);
    TextFont::font(3).drawStringShadow(g, "Grumo", 30, 98, TextFont::CENTER, TextFont::font(5));
  }

  // The bursts fill the whole screen, so they come before the display, which stays readable on top
  // of them.
  paintCharacterFlashes(g);
  resetClip(g);
  paintMark(g, "hud");
  paintHud(g);
  resetClip(g);
  if (touch() && screenWidth() > 239) paintChatButton(g);
  resetClip(g);
  paintMark(g, "ticker");
  paintServerTicker(g);

  // The soft keys show only when this screen has the input to itself, with no panel, dialog or
  // talk box over it.
  if (!panelOpen() && !c.currentDialog && !showing(c.talkBox) && c.currentScreen == this) {
    paintMark(g, "softKeys");
    Screen::paint(g);
    if (Screen::state().hoveredWorldButton == 1 && menuCommand) {
      // On the key where it is drawn: the bar's right slot, or the command's own place.
      const Screen::KeyArea bar = Screen::softKeyArea(2);
      const bool inBar = menuKeyInBar();
      g.drawImage(MapItem::images().flareImage, inBar ? bar.x + 7 : menuCommand->x + 7,
                  inBar ? bar.y + 15 : menuCommand->y + 15,
                  DrawContext::HCENTER | DrawContext::VCENTER);
    }
  }
  resetClip(g);
  paintMark(g, "clan");
  paintClanMembers(g);
  paintMark(g, "chatBox");
  ChatBox::instance().paint(g);
  if (s.newMessageMark && !panelOpen() && tick() % 4 == 0 && menuCommand)
    g.drawImage(MapItem::images().flareImage, menuCommand->x + 15, menuCommand->y + 30,
                DrawContext::HCENTER | DrawContext::BOTTOM);
  // The white covers the display painted so far; the timed icons, the lucky number, the clock and
  // the top text come later and stay visible.
  paintPowerWave(g);
  paintMark(g, "timedIcons");
  paintTimedIcons(g);
  paintLuckyNumberBox(g);
  if (TextTable::instance().language == TextTable::kLanguage1) {
    // The offset corrects the device's clock, in milliseconds, to the server's.
    const int64_t serverNow = PlatformServices::nowMillis() + s.serverClockOffset;
    TextFont::font(3).drawStringShadow(g, Format::formatTimeOfDay(serverNow), 10,
                                       screenHeight() - 65, TextFont::LEFT, TextFont::font(5));
  }
  if (!s.topText.empty()) {
    for (std::size_t i = 0; i < s.topTextLines.size(); ++i) {
      TextFont::font(3).drawStringShadow(g, s.topTextLines[i], 5, 85 + 18 * static_cast<int>(i),
                                         TextFont::LEFT, TextFont::font(5));
    }
  }
}

void GameScreen::paintCharacterFlashes(DrawContext& g) {
  const Camera& cam = Camera::instance();
  // A fusion's white burst; the character's own update counts the same ticks.
  const auto flash = [&](Char& c) {
    if (!c.fusing) return;
    // This counter moves while painting, and past 99 the painter itself ends the fusion.
    ++c.fusionTick;
    if (tick() % 3 == 0) fillScreen(g, kWhite);
    if (c.fusionTick > 99) c.endFusion();
  };
  flash(Char::player());
  for (const auto& c : World::instance().characters) {
    if (!c || c->status == Char::kDead || c->status == Char::kHidden) continue;
    // Another character out of view neither whitens the screen nor has its fusion counted or ended
    // here. The player was handled above without such a test.
    if (c->x < cam.cameraX || c->x > cam.cameraX + screenWidth() || c->y < cam.cameraY + 10 ||
        c->y > cam.cameraY + cam.viewHeight)
      continue;
    flash(*c);
  }
}

void GameScreen::paintFlyingTexts(DrawContext& g) {
  // Like the map and its figures, nothing of the world while the next map is being built.
  if (Char::state().mapLoading) return;
  // Adapter through which the platform's routine asks about visibility and draws; it lives only
  // for the one call below and works in world coordinates.
  struct Painter : PlatformServices::FloatingTextPainter {
    DrawContext& g;
    const Camera& cam = Camera::instance();
    explicit Painter(DrawContext& context) : g(context) {}
    // The extra 30 pixels at the bottom admit texts that are just below the view.
    bool isVisible(int32_t x, int32_t y) override {
      return x >= cam.cameraX && x <= cam.cameraX + cam.viewWidth && y >= cam.cameraY &&
             y <= cam.cameraY + cam.viewHeight + 30;
    }
    void drawCentred(const std::string& text, int32_t x, int32_t y, int32_t font,
                     int32_t outline) override {
      // A negative outline number means plain text; otherwise it names the font of the outline.
      if (outline < 0)
        TextFont::font(font).drawString(g, text, x, y, TextFont::CENTER);
      else
        TextFont::font(font).drawStringOutlined(g, text, x, y, TextFont::CENTER,
                                                TextFont::font(outline));
    }
  } painter(g);
  const State& s = state();
  std::array<PlatformServices::FloatingText, State::kFlySlots> slots;
  // The slots are handed over whole and in order, idle ones included; no choice is made on this
  // side.
  for (std::size_t i = 0; i < slots.size(); ++i)
    slots[i] = {s.flyText[i], s.flyX[i], s.flyY[i], s.flyTravel[i], s.flyColor[i]};
  PlatformServices::drawFloatingTexts(slots, painter);
}

void GameScreen::paint(DrawContext& g) {
  State& s = state();
  // Reset ahead of the early returns, so the count starts from zero even in a frame that paints
  // nothing.
  ShortEffect::state().animationPaintCount = 0;
  // An inactive scene skips its frame without sleeping: the other tab paints on this thread.
  if (!s.sceneActive) return;
  if (paintWhiteFlash(g)) return;
  paintWorld(g);
  // With another screen active the world is still painted but the display is not; the event bar
  // and the topmost effects follow in both cases.
  if (!s.otherScreenActive) paintScreenLayers(g);
  paintMark(g, "eventBar");
  // Half the screen's width but never more than 200: 160 on a screen 320 wide, 200 on one 800
  // wide.
  paintEventBar(g, screenWidth() / 2, 0, std::min(screenWidth() / 2, 200));
  paintMark(g, "skillEffectsTop");
  paintSkillEffects(g, 0);
}

}  // namespace game
