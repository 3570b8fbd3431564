/*
 * Paints the automation overlay on the game screen and answers taps on its rows. paintOverlay runs
 * the parts in a fixed order and hands y positions along: the boss notices decide where the zone
 * list starts, the disciple block where the route lines start. Painting also leaves state behind
 * for input: the widths of the notices, the listed characters and the anchor of the quick buttons.
 * Tap handling reads that state and repeats the same row arithmetic, so a change to the layout has
 * to be made on both sides.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/behaviours/crystallization.h"
#include "automation/behaviours/focus_boss.h"
#include "automation/behaviours/ticker.h"
#include "automation/mod_controller.h"
#include "automation/xmap/map_travel.h"
#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "engine/engine.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "ui/screens/top_up_card_screen.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/tick_badge.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kOutlineFont = 14;
constexpr std::int32_t kBracketColour = 0xFFEB04;
constexpr int kBracketThickness = 3;
constexpr std::array<int, 5> kMapsWithoutLogo = {51, 52, 113, 129, 165};

const TextFont& font(int style) { return TextFont::font(style); }

void outlined(DrawContext& g, int style, const std::string& text, int x, int y, int align) {
  font(style).drawStringOutlined(g, text, x, y, align, font(kOutlineFont));
}

void plain(DrawContext& g, int style, const std::string& text, int x, int y, int align) {
  font(style).drawString(g, text, x, y, align);
}

// The texts on the bars and on the sky stand on a dark plate: they keep their colour and read
// against it, not against what happens to be behind.
void plated(DrawContext& g, int style, const std::string& text, int x, int y, int align,
            bool outline) {
  // The plate goes down first; drawn later it would cover the text.
  font(style).drawPlate(g, text, x, y, align, TextFont::kDarkPlateOpacity);
  if (outline)
    outlined(g, style, text, x, y, align);
  else
    plain(g, style, text, x, y, align);
}

// Gives 0 while there is no canvas, as do the two helpers below, so callers can go on calculating
// without a check.
int screenWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}

int screenHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}

int frameCount() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

// The numbers are those the crystallization loop stores: 0 on the wrong map, 1 while upgrading, 2
// when the target stars are reached, 3 while selling gold. Any other value shows as dots.
std::string crystallizeStatusText(int status) {
  switch (status) {
    case 0:
      return "Cần đến Đảo Ruvo để sử dụng Tự động pha lê hóa";
    case 1:
      return "Đang pha lê hóa";
    case 2:
      return "Sẵn sàng pha lê hóa";
    case 3:
      return "Đang bán vàng";
    default:
      return "...";
  }
}

// 1 / the unscaled length of the last frame; a frame of no length reads as the smallest int.
int frameRate() {
  const engine::Engine* e = engine::Engine::current();
  const double seconds = e ? e->unscaledDeltaTime() : 0.0;
  // Written as a negated comparison so that zero, a negative length and NaN all end here, before
  // the division.
  if (!(seconds > 0)) return std::numeric_limits<int32_t>::min();
  const double rate = std::floor(1.0 / seconds);
  // Converting a double beyond the int range is undefined, so a tiny frame time is capped first.
  // In the usual case 0.016 s gives 62.5, shown as 62.
  if (rate >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int>(rate);
}

std::string mapLine() {
  const TileMap::State& m = TileMap::state();
  return m.mapName + " - K" + std::to_string(m.zoneId);
}

// Tab 2 takes the logo's frame count from tab 1.
int32_t logoFrameCount() {
  if (!Tab::current().isSecond()) return ModController::state().logoFrameCount;
  TabRoot* first = TabRoot::of(1);
  // Without a root for tab 1 the count is 1, which keeps the logo on its first frame.
  return first ? first->tab().get<ModController::State>().logoFrameCount : 1;
}

// The monster bar's small arrow, turned to point at a header.
void paintMarker(DrawContext& g, int x, int y) {
  g.drawRegion(Monster::arrowSheet(), 0, 18, 9, 6, DrawContext::TRANS_MIRROR_ROT270, x, y,
               DrawContext::HCENTER | DrawContext::VCENTER);
}

void bracketLine(DrawContext& g, int x1, int y1, int x2, int y2) {
  g.setColor(kBracketColour);
  g.drawThickLine(x1, y1, x2, y2, kBracketThickness);
}

// The bracket that joins a header at y to a block of rows m wide ending at bottom.
void paintBracket(DrawContext& g, int w, int t, int m, int y, int bottom) {
  // Four strokes: header to corner, down the left side, along the bottom, and a short stub at the
  // right edge. With w 400, t 100, m 150, y 46 and bottom 88, the first runs from x 284 to 239,
  // the second goes down x 240 from 45 to 88, and the third follows y 87 to the edge.
  bracketLine(g, w - t - 16, y, w - m - 11, y);
  bracketLine(g, w - m - 10, y - 1, w - m - 10, bottom);
  bracketLine(g, w - m - 11, bottom - 1, w, bottom - 1);
  bracketLine(g, w, y, w - 5, y);
}

void paintHeaderBox(DrawContext& g, int w, int t, int y) {
  g.fillRectAlpha(w - t - 8, y, t + 2, font(18).getHeight() - 2, 0x000000, 0.8F);
}

void paintPlayerLines(DrawContext& g) {
  // The player's own figures are left out while the chat box is open.
  if (Screen::state().chatBoxOpen) return;
  const Char& p = Char::player();
  const GameScreen::State::Images& im = GameScreen::state().images;
  // Centres the number at 84 plus half the picture's width; the next call does the same with the
  // other bar's picture.
  plated(g, 15, Format::formatGrouped(p.hp), DrawContext::imageWidth(im.hp) / 2 + 84, 4,
         TextFont::CENTER, true);
  plated(g, 11, Format::formatGrouped(p.currentKi), DrawContext::imageWidth(im.mp) / 2 + 84, 17,
         TextFont::CENTER, true);
  plated(g, 18, mapLine(), 84, 28, TextFont::LEFT, true);
}

void paintCrystallizeLines(DrawContext& g, int w) {
  const ModController::State& s = ModController::state();
  const int x = w / 2;
  if (s.autoCrystallize) {
    // Points into the optional held by the state, so it is good only while that item is not reset.
    // Without an item the name reads "Chưa có" (none yet) and the star count -1.
    const Item* item = s.crystallizeItem ? &*s.crystallizeItem : nullptr;
    const std::string name =
        item && item->itemTemplate ? item->itemTemplate->name : std::string("Chưa có");
    plain(g, 1, "Trạng thái: " + crystallizeStatusText(s.crystallizeStatus), x, 72,
          TextFont::CENTER);
    plain(g, 1, name, x, 82, TextFont::CENTER);
    plain(g, 1, "Số sao: " + std::to_string(item ? s.crystallizeStars : -1), x, 92,
          TextFont::CENTER);
    plain(g, 1, "Số sao cần đập: " + std::to_string(s.crystallizeTargetStars) + " sao", x, 102,
          TextFont::CENTER);
  }
  // The currency lines below serve the wheel automation too, so they are painted when either
  // switch is on.
  if (!s.autoCrystallize && !s.autoWheel) return;
  const Char& p = Char::player();
  int64_t bars = 0;
  const int32_t index = ModController::bagIndexOfTemplate(crystallize::kGoldBarTemplate);
  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  // The index is checked against the bag's size and the slot against null before it is read; if
  // either fails, the count stays 0.
  if (index >= 0 && static_cast<std::size_t>(index) < bag.size() && bag[index])
    bars = bag[static_cast<std::size_t>(index)]->quantity;
  plain(g, 1,
        "Ngọc xanh: " + Format::formatGrouped(p.gems) +
            " - Hồng ngọc: " + Format::formatGrouped(p.rubies),
        x, 112, TextFont::CENTER);
  plain(g, 1,
        "Vàng: " + Format::formatGrouped(p.gold) + " - Thỏi vàng : " + Format::formatGrouped(bars),
        x, 122, TextFont::CENTER);
}

int menuButtonY() {
  const GameScreen* screen = GameScreen::instanceOrNull();
  // Falls back to 0 without a screen or menu command, which puts the left block at y 40.
  return screen && screen->menuCommand ? screen->menuCommand->y : 0;
}

// The disciple's block; returns the y under it.
int paintDiscipleLines(DrawContext& g, int y) {
  ModController::State& s = ModController::state();
  const int64_t now = PlatformServices::nowMillis();
  // Painting drives the polling, at most one request in about two seconds. The stamp is set on
  // sending, not on the answer, so a slow server is not asked again every frame.
  if (now - s.disciplePollTime > 2000) {
    Requests::instance().requestDiscipleInfo();
    s.disciplePollTime = now;
  }
  const Char& d = Char::disciple();
  const bool second = Tab::current().isSecond();
  outlined(g, 4, second ? "Đệ tử :" : "Đệ tử:", 10, y, TextFont::LEFT);
  const std::array<std::string, 6> lines = {
      "SM: " + Format::formatGrouped(d.power),      "TN: " + Format::formatGrouped(d.potential),
      "SĐ: " + Format::formatGrouped(d.damage),     "HP : " + Format::formatGrouped(d.hp),
      "MP : " + Format::formatGrouped(d.currentKi), "Giáp: " + Format::formatGrouped(d.armor)};
  for (const std::string& line : lines) {
    // Moves down before drawing, because the heading already stands at the starting y. From y 40
    // the six lines land on 50 to 100 and the function returns 110.
    y += 10;
    outlined(g, 18, line, 10, y, TextFont::LEFT);
  }
  return y + 10;
}

// The overlay's lists at the right edge: the first row's top, the rows' height, and the room of
// the boss notices' header and bracket before the zone list.
constexpr int kFirstRowY = 52;
// tapOverlayRows steps by this height for both lists, while paintZoneList moves by a literal 10; a
// new value has to be put there as well.
constexpr int kRowHeight = 10;
constexpr int kAfterBossNotices = 20;
// The tap strip of a zone row has this fixed width, whatever the width of the painted text.
constexpr int kZoneRowWidth = 130;

// The boss notices at the right edge; returns where the zone list starts.
int paintBossNotices(DrawContext& g, int w) {
  ModController::State& s = ModController::state();
  if (!s.bossNotices) return kFirstRowY;
  int m = 0;
  int k = 0;
  for (BossNotice& notice : s.bossNoticeList) {
    notice.paint(g, w - 5, kFirstRowY + kRowHeight * k);
    // Read after paint, since tapOverlayRows relies on a notice having no width until it has been
    // painted.
    m = std::max(m, notice.lineWidth);
    ++k;
  }
  // Three notices give 52 + 30 + 20 = 102 for the first zone row. tapOverlayRows must reach the
  // same number, or taps land on the wrong row.
  const int d = kFirstRowY + kRowHeight * k + kAfterBossNotices;
  if (m > 0) {
    const std::string header = ModController::bossNoticeHeader;
    const int t = font(18).getWidth(header);
    paintMarker(g, w - t - 12, 46);
    paintBracket(g, w, t, m, 46, d - 14);
    paintHeaderBox(g, w, t, 42);
    plated(g, 18, header, w - 5, 40, TextFont::RIGHT, false);
  }
  return d;
}

int rowFont(const Char& c, const Char& player, const Char* focused) {
  // The order of the tests is the priority: a focused clan member gets font 13, not 17. Ids from
  // -999 to -1, except -114, come before the clan test.
  if (&c == focused) return 13;
  if (c.charId >= -999 && c.charId <= -1 && c.charId != -114) return 15;
  if (player.clan && c.clanId == player.clan->id) return 17;
  return 18;
}

bool leftOutOfZoneList(const Char& c) {
  // The name is lower-cased first, so "Trọng tài" (referee) is left out in any capitalisation.
  return c.name.empty() || c.nameMarkedDollar || c.nameMarkedHash ||
         utf8::toLower(c.name) == "trọng tài";
}

// Where the bottom controls begin: the skill bar, or the screen's edge before it is laid out.
int controlAreaTop() {
  const int y = GameScreen::state().skillBarY;
  return y > 0 ? y : screenHeight();
}

void paintZoneList(DrawContext& g, int w, int d) {
  ModController::State& s = ModController::state();
  s.listedCharacters.clear();
  const Char& player = Char::player();
  const std::shared_ptr<Char> focused = player.targetChar.lock();
  // Keeps the rows clear of the bottom controls. With the skill bar at 300 the limit is 260:
  // starting at 52, rows are painted down to 252, and at 262 the dots end the list.
  const int limit = controlAreaTop() - 40;
  int r = d;
  int m = 0;
  for (const std::shared_ptr<Char>& c : World::instance().characters) {
    if (!c || c.get() == &player || c->isPlayer) continue;
    if (r > limit) {
      plated(g, 18, "...", w - 2, r, TextFont::RIGHT, true);
      break;
    }
    if (leftOutOfZoneList(*c)) continue;
    const std::string row = c->name + " [" + Format::formatAbbreviated(c->hp) + "/" +
                            Format::formatAbbreviated(c->maxHp) + "] - " +
                            ModController::characterTag(*c);
    const int style = rowFont(*c, player, focused.get());
    plated(g, style, row, w - 2, r, TextFont::RIGHT, true);
    const int x = font(style).getWidth(row);
    g.fillRectAlpha(w - x - 5, r + 1, x + 2, 10, 0x000000, 0.2F);
    // Added only when the row is really painted, so the order matches the rows on screen. The list
    // holds weak references and does not keep a departed character alive.
    s.listedCharacters.push_back(c);
    r += 10;
    m = std::max(m, x);
  }
  // The header comes after the rows because its bracket needs the widest row and the final y. It
  // stands at d - 12, in the room that kAfterBossNotices leaves.
  const std::string header = mapLine();
  const int t = font(18).getWidth(header);
  paintMarker(g, w - t - 12, d - 6);
  paintHeaderBox(g, w, t, d - 10);
  plated(g, 18, header, w - 5, d - 12, TextFont::RIGHT, false);
  if (m > 0) paintBracket(g, w, t, m, d - 6, r + 6);
}

void paintFocusedCharacter(DrawContext& g, int w) {
  const std::shared_ptr<Char> c = Char::player().targetChar.lock();
  if (!c || !Char::canTarget(c.get())) return;
  plated(
      g, 1,
      c->name + " [" + Format::formatGrouped(c->hp) + " / " + Format::formatGrouped(c->maxHp) + "]",
      w / 2, 70, TextFont::CENTER, true);
  std::vector<std::string> states;
  // Each state that applies adds a line, so the lines stack from y 80 in steps of 10 without gaps.
  if (c->energyShield) states.emplace_back("Khiên năng lượng");
  if (c->transform == 1) states.emplace_back("Biến khỉ");
  if (c->hypnotized) states.emplace_back("Bị thôi miên");
  if (c->bound != 0) states.emplace_back("Bị trói");
  if (c->freezeHit) states.push_back("Bị TDHS: " + std::to_string(c->freezeSecondsLeft));
  if (c->stunned) states.emplace_back("Bị choáng");
  int y = 80;
  for (const std::string& line : states) {
    plated(g, 1, line, w / 2, y, TextFont::CENTER, false);
    y += 10;
  }
}

void paintBossLines(DrawContext& g) {
  const Char& p = Char::player();
  const Camera& cam = Camera::instance();
  constexpr int kBossKind = 5;
  g.setColor(0xFF0000);
  for (const std::shared_ptr<Char>& c : World::instance().characters) {
    if (!c || c->pkType != kBossKind || c->name.starts_with("Đ")) continue;
    // Subtracting the camera turns world positions into screen positions: a player at x 500 with
    // the camera at 300 starts the line at 200.
    g.drawLine(p.x - cam.cameraX, p.y - cam.cameraY, c->x - cam.cameraX, c->y - cam.cameraY);
  }
}

void paintLogo(DrawContext& g, int w) {
  const int mapId = TileMap::state().mapId;
  if (std::find(kMapsWithoutLogo.begin(), kMapsWithoutLogo.end(), mapId) != kMapsWithoutLogo.end())
    return;
  const ModController::State& s = ModController::state();
  const int32_t count =
      std::clamp<int32_t>(logoFrameCount(), 1, static_cast<int32_t>(s.logoFrames.size()));
  // Each picture stays for four canvas frames: with three pictures, frames 0 to 3 show the first,
  // 4 to 7 the second, 8 to 11 the third, and 12 starts again.
  const auto i = static_cast<std::size_t>((frameCount() / 4) % count);
  const ImagePtr& frame = s.logoFrames[i];
  if (!frame) return;
  const int z = DrawContext::zoom();
  const int fw = DrawContext::imageWidth(frame) * z / 4;
  const int fh = DrawContext::imageHeight(frame) * z / 4;
  g.drawImageStretched(frame, (w - fw) / 2, 5, fw, fh, false);
}

void paintAutomationIcon(DrawContext& g) {
  if (!DeviceInfo::state().isIPhone) return;
  // Tab 2 shows it only once tab 1 forbids the second tab, which nothing does.
  if (Tab::current().isSecond() && ModController::tabTwoAllowed()) return;
  const GameScreen::State::Images& im = GameScreen::state().images;
  g.drawImage(im.modButton, DrawContext::imageWidth(im.panel) + 20, 15,
              DrawContext::HCENTER | DrawContext::VCENTER);
}

// The map travel's planned route, under the left-hand block; under the frame rate when that
// block would push it off the screen (the menu button stands low on a desktop).
void paintExtraLines(DrawContext& g, int y) {
  constexpr int kUnderFrameRate = 48;
  // On a screen 320 high, a y of 301 or more moves the route to 48, and so does a hidden disciple
  // block.
  if (!ModController::state().showDiscipleInfo || y > screenHeight() - 20) y = kUnderFrameRate;
  for (const std::string& line : MapTravel::state().routeLines) {
    outlined(g, 18, line, 10, y, TextFont::LEFT);
    y += 10;
  }
}

struct ButtonPlace {
  // Offset of the button's centre from the anchor, before any shift.
  int dx;
  int dy;
  // The map-exit buttons stand one button further up and left.
  bool shifted;
};
// Same order as kQuickButtonActions: the first three belong to the shortcut switch, the last three
// to the map travel switch.
constexpr std::array<ButtonPlace, ModController::kQuickButtons> kButtonPlaces = {{
    {-46, 38, false},
    {-21, 20, false},
    {-64, 64, false},
    {-19, 22, true},
    {-44, 40, true},
    {-62, 66, true},
}};

// Two paths per button, the normal picture and then the pressed one. Entry 7 is button 7 / 2 = 3,
// picture 7 % 2 = 1.
constexpr std::array<const char*, ModController::kQuickButtons* 2> kButtonPaths = {
    "/mainimage/btnCapsule.png", "/mainimage/btnCapsuleF.png", "/mainimage/btnLissel.png",
    "/mainimage/btnLisselF.png", "/mainimage/btnZone.png",     "/mainimage/btnZoneF.png",
    "/mainimage/btnNextMap.png", "/mainimage/btnNextMapF.png", "/mainimage/btnMidMap.png",
    "/mainimage/btnMidMapF.png", "/mainimage/btnPreMap.png",   "/mainimage/btnPreMapF.png",
};

}  // namespace

void ModController::paintOverlay(DrawContext& g) {
  // An exception in one part costs the rest of this frame's overlay and leaves a log line, but
  // does not escape into the caller's painting.
  try {
    const int w = screenWidth();
    plated(g, 15, std::to_string(frameRate()), 6, 34, TextFont::LEFT, false);
    paintPlayerLines(g);
    paintCrystallizeLines(g, w);
    int leftY = menuButtonY() + 40;
    if (state().showDiscipleInfo) leftY = paintDiscipleLines(g, leftY);
    const int d = paintBossNotices(g, w);
    if (state().showZoneCharacters) paintZoneList(g, w, d);
    paintFocusedCharacter(g, w);
    if (focusboss::state().drawBossLines) paintBossLines(g);
    paintLogo(g, w);
    paintAutomationIcon(g);
    paintExtraLines(g, leftY);
    ticker::paint(g);
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("overlay not painted: ") + e.what());
  }
}

bool ModController::tapOverlayRows() {
  State& s = state();
  Canvas& canvas = Canvas::instance();
  const InputState& input = canvas.input();
  // Only a completed tap counts; the result is true only when a row has taken it.
  if (!input.pointerPressed || !input.pointerReleased) return false;
  const int w = screenWidth();
  int r = kFirstRowY;
  if (s.bossNotices) {
    for (const BossNotice& notice : s.bossNoticeList) {
      // A line never painted has no width yet, and nothing to tap.
      const int lw = notice.lineWidth;
      if (lw > 0 && canvas.isPointerIn(w - lw - 5, r + 3, lw, kRowHeight)) {
        offerBossTravel(notice.mapId);
        GameScreen::consumePointer();
        return true;
      }
      r += kRowHeight;
    }
    r += kAfterBossNotices;
  }
  if (!s.showZoneCharacters) return false;
  Char& player = Char::player();
  for (const std::weak_ptr<Char>& row : s.listedCharacters) {
    const std::shared_ptr<Char> c = row.lock();
    if (!c) continue;
    if (canvas.isPointerIn(w - kZoneRowWidth, r, kZoneRowWidth, kRowHeight)) {
      // The first tap on a row focuses the character; a tap on the one already focused walks to it
      // instead.
      if (player.targetChar.lock() == c) {
        stepMoveTo(c->x, c->y);
      } else {
        player.setFocus(c);
        // Picked by hand from the list: the automatic search leaves it focused.
        World::instance().fight.focusLocked = true;
      }
      player.currentMove.reset();
      // The tap is used up here, so the game screen does not also treat it as a tap on the map.
      GameScreen::consumePointer();
      return true;
    }
    r += kRowHeight;
  }
  return false;
}

void ModController::paintTickFrame(DrawContext& g, bool blue, int x, int y) {
  TickBadge::draw(g, !blue, x, y);
}

bool ModController::quickButtonsHidden() {
  if (!DeviceInfo::state().isIPhone) return true;
  const Canvas* c = Canvas::instanceOrNull();
  if (!c) return true;
  const auto showing = [](const auto& layer) { return layer && layer->isShowing(); };
  const PlayerLists& own = World::instance().playerLists();
  const Screen* topUp = TopUpCardScreen::state().screen.get();
  // Anything lying over the game hides the buttons, as does a missing task or task id 0; the null
  // test has to stand before the id is read. Painting and touch handling both ask this function,
  // so a hidden button cannot be pressed.
  return c->currentDialog || showing(c->talkBox) || showing(c->menu) ||
         GameScreen::isPromptOpen() || showing(c->panel) || !own.task || own.task->taskId == 0 ||
         Screen::state().chatBoxOpen || (topUp && c->currentScreen == topUp);
}

bool ModController::quickButtonShown(int button) {
  const State& s = state();
  // The range test comes first, so an index outside the six buttons is simply not shown.
  if (button < 0 || button >= kQuickButtons) return false;
  return button < 3 ? s.showShortcutButtons : s.showMapTravelButtons;
}

ModController::QuickButtonSquare ModController::quickButtonSquare(int button) {
  const State& s = state();
  const auto& place = kButtonPlaces[static_cast<std::size_t>(std::clamp(button, 0, 5))];
  const int side = s.buttonSize;
  const int shift = place.shifted ? side : 0;
  // With the anchor at 300, 200 and a side of 28, button 3 is shifted: its centre is 300 - 28 - 19
  // = 253 and 200 - 28 + 22 = 194, so the square begins at 239, 180.
  const int cx = s.quickButtonAnchorX - shift + place.dx;
  const int cy = s.quickButtonAnchorY - shift + place.dy;
  return {cx - side / 2, cy - side / 2, side};
}

void ModController::paintQuickButtons(DrawContext& g, int x, int y) {
  if (quickButtonsHidden()) return;
  State& s = state();
  if (!s.showShortcutButtons && !s.showMapTravelButtons) return;
  // Stored before the loop, because quickButtonSquare works from the anchor. testQuickButtons uses
  // it later, so the touch squares are where the buttons were last painted.
  s.quickButtonAnchorX = x;
  s.quickButtonAnchorY = y;
  const InputState& input = Canvas::instance().input();
  for (int b = 0; b < kQuickButtons; ++b) {
    if (!quickButtonShown(b)) continue;
    const QuickButtonSquare sq = quickButtonSquare(b);
    const bool pressed = input.pointerDown && input.isPointerIn(sq.x, sq.y, sq.side, sq.side);
    const auto& images = s.quickButtonImages[static_cast<std::size_t>(b)];
    // Drawn around the square's centre, so a picture of another size than the capsule's still sits
    // in the middle of its touch area.
    g.drawImage(pressed ? images[1] : images[0], sq.x + sq.side / 2, sq.y + sq.side / 2,
                DrawContext::HCENTER | DrawContext::VCENTER);
  }
}

void ModController::loadOverlayImages() {
  State& s = state();
  // Tries a picture for each slot of the array; paintLogo skips a frame that has none.
  for (std::size_t i = 0; i < s.logoFrames.size(); ++i)
    s.logoFrames[i] = ImageLoader::loadImagePlain("/logo/" + std::to_string(i));
  // The logo's picture and backdrop are the pre-game screens' own (the start-up screen's logo,
  // which the canvas hands on, and the server list's backdrop): each is loaded once, there.
  for (std::size_t i = 0; i < kButtonPaths.size(); ++i)
    s.quickButtonImages[i / 2][i % 2] = ImageLoader::loadImageX4(kButtonPaths[i]);
  // Without the capsule picture the squares keep the size the picture is drawn at.
  constexpr int kDefaultButtonSize = 28;
  const ImagePtr& capsule = s.quickButtonImages[0][0];
  // Has to follow the loop above, which fills the capsule picture. This side sets the drawing
  // position and touch area of all six buttons.
  s.buttonSize = capsule && capsule->getWidth() > 0 ? capsule->getWidth() : kDefaultButtonSize;
}

void ModController::loadTickImages() {
  State& s = state();
  // One loop bound serves both colours, so the two arrays must have the same length.
  for (std::size_t i = 0; i < s.blueTicks.size(); ++i) {
    s.blueTicks[i] = ImageLoader::loadImageX4("/blue_ticks/tick_" + std::to_string(i));
    s.redTicks[i] = ImageLoader::loadImageX4("/red_ticks/tick_" + std::to_string(i));
  }
  TickBadge::useFrames(s.redTicks, s.blueTicks);
}

}  // namespace game
