// The header's lines: the character, the pet, the place, the clan and the account.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image.h"
#include "core/image/image_store.h"
#include "core/scrolling_text.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/tick_badge.h"
#include "world/world.h"

namespace game {
namespace {

// Paints the top of the panel, one Panel method for each kind of page, from the live state of the
// player, disciples, clan, map, shop and box. Text goes out through plain, whiteOnBrown and
// yellowOnGrey, which fix the fonts, so a page chooses only words and positions. Most pages stack
// up to four lines roughly 12 pixels apart inside the 50-pixel header. The stamina bar narrows the
// clip of the shared drawing context, so a page that paints it must call wholeScreenClip before it
// draws more text or returns.
constexpr int kBottomCentre = DrawContext::BOTTOM | DrawContext::HCENTER;
constexpr int kTopLeft = 0;

// The fonts of the header: plain styles, and the two shadowed pairs.
constexpr int kWhite = 3;
constexpr int kBrown = 5;
constexpr int kYellow = 13;
constexpr int kGrey = 14;
constexpr int kLime = 17;
constexpr int kLightGrey = 18;

// The pages whose header lines stand at fixed x open at the panel's left edge.
constexpr int kLineX = 60;
// Between two texts that share a header line.
constexpr int kLineGap = 6;
// The combine's lines: right of the head, left of the close button, in the 50-pixel header.
constexpr int kCombineLeft = 48;
constexpr int kCloseRoom = 22;
constexpr int kHeaderHeight = 50;
// With the bottom-centre anchor this is the middle of the head, and kHeadY is its lower edge,
// resting on the bottom of the header.
constexpr int kHeadX = 25;
constexpr int kHeadY = 50;
constexpr int kPagedShop = 2;

// A badge's name leaves room for the tick before it.
const std::string kBadgeRoom = "      ";

void plain(DrawContext& g, int font, const std::string& text, int x, int y,
           int align = TextFont::LEFT) {
  TextFont::font(font).drawString(g, text, x, y, align);
}

// The font passed last is the shadow; yellowOnGrey pairs its fonts the same way.
void whiteOnBrown(DrawContext& g, const std::string& text, int x, int y) {
  TextFont::font(kWhite).drawStringShadow(g, text, x, y, TextFont::LEFT, TextFont::font(kBrown));
}

void yellowOnGrey(DrawContext& g, const std::string& text, int x, int y) {
  TextFont::font(kYellow).drawStringShadow(g, text, x, y, TextFont::LEFT, TextFont::font(kGrey));
}

// Undoes the clip that paintStaminaBar leaves behind; without it the next lines would be cut to
// the filled part of the bar.
void wholeScreenClip(DrawContext& g) {
  g.setClip(0, 0, canvasView::screenWidth(), canvasView::screenHeight());
}

void playerHead(DrawContext& g) {
  const int id = Char::player().headAvatar();
  // A negative id means there is no head to draw, while 0 is a valid picture.
  if (id >= 0)
    ImageStore::drawImageById(g, id, kHeadX, kHeadY, DrawContext::TRANS_NONE, kBottomCentre);
}

// The stamina bar: its back, then as much of the fill as the stamina covers. A stamina past
// the maximum (or below zero) from the server shows a full (or empty) bar.
void paintStaminaBar(DrawContext& g, const Char& c, int x, int y) {
  const GameScreen::State::Images& images = GameScreen::state().images;
  g.drawImage(images.mpLost, x, y, kTopLeft);
  // With no fill picture the width counts as 0, so the visible part comes out as 0 too and no null
  // image is read.
  const int fillWidth = images.mp ? images.mp->getWidth() : 0;
  // Callers check that maxStamina is above zero first: it is the upper bound here, which may not
  // lie below 0, and the divisor in the next step.
  const int64_t stamina = std::clamp<int64_t>(c.stamina, 0, c.maxStamina);
  // Multiplies in 64 bits before dividing, so the fraction is not lost: stamina 50 of 200 with a
  // 40-pixel fill shows 50 * 40 / 200 = 10 pixels.
  const auto shown = static_cast<int>(stamina * fillWidth / c.maxStamina);
  // The fill is drawn at full size and the clip cuts it to length. The clip is still set on
  // return, so the caller has to restore it.
  g.setClip(x, y, shown, 20);
  g.drawImage(images.mp, x, y, kTopLeft);
}

// The title line: the own character's level, else the title the server gave.
std::string titleOf(Char& c) { return c.isPlayer ? c.levelText() : c.levelCaption; }

std::string plainNumber(int64_t n) { return std::to_string(n); }

Char& discipleOf(bool companion) { return companion ? Char::secondDisciple() : Char::disciple(); }

// The disciple's HP, KI, critical and armour: the first three lines of its info and status.
void paintDiscipleVitals(DrawContext& g, const Char& d, int x) {
  // Uses the lines at 4, 16 and 27 and leaves the one at 38 for the caller: potential in
  // paintDiscipleInfo, the current order in paintDiscipleStatus.
  whiteOnBrown(g, "HP: " + plainNumber(d.hp) + "/" + plainNumber(d.maxHp), x, 4);
  whiteOnBrown(g, "MP: " + plainNumber(d.currentKi) + "/" + plainNumber(d.maxKi), x, 16);
  yellowOnGrey(g, "Chí mạng: " + plainNumber(d.critical) + "   Giáp: " + plainNumber(d.armor), x,
               27);
}

std::string serverName() {
  const ServerListState& servers = ServerListState::instance();
  // The selected server may have no entry; this check must come before the index is cast to an
  // unsigned type and used.
  if (!servers.hasEntry(servers.selectedServer)) return {};
  return servers.entries[static_cast<std::size_t>(servers.selectedServer)].name;
}

std::string accountText() {
  const Canvas* c = Canvas::instanceOrNull();
  // The cast gives null when there is no login screen or the screen is of another type. Both then
  // count as an empty name and end in the fallback text, as an empty account field does.
  const auto* login = c ? dynamic_cast<const LoginScreen*>(c->loginScreen.get()) : nullptr;
  const std::string name = login ? login->accountField.text() : std::string();
  return name.empty() ? "Chưa đăng ký" : name;
}

std::string pageText(std::size_t tab) {
  const ShopPages& pages = World::instance().shopPages;
  const int index = pages.index(static_cast<int>(tab));
  const int count = pages.count(static_cast<int>(tab));
  // The index counts from 0 and the text from 1, so index 0 of 3 pages reads "Trang 1/3". Widening
  // before the addition keeps the largest int from overflowing.
  return "Trang " + std::to_string(static_cast<int64_t>(index) + 1) + "/" + std::to_string(count);
}

// The floors of the tower maps carry their zone number.
constexpr int kFirstFloorMap = 135;
constexpr int kLastFloorMap = 138;

}  // namespace

// Maps the codes 0 to 3 to their order texts; any other code gives the placeholder text instead of
// failing.
std::string Panel::discipleStatusText(int code) {
  switch (code) {
    case 0:
      return "Đi theo";
    case 1:
      return "Bảo vệ";
    case 2:
      return "Tấn công";
    case 3:
      return "Về nhà";
    default:
      return "aaa";
  }
}

void Panel::paintMySummary(DrawContext& g) { paintCharacterSummary(g, Char::playerPtr()); }

void Panel::paintCharacterSummary(DrawContext& g, const std::shared_ptr<Char>& character) {
  // A missing character leaves the header lines blank, so callers may pass an empty pointer.
  if (!character) return;
  Char& c = *character;
  const int x = frameX + kLineX;
  // The tick is a picture drawn over the start of this line, so the name is pushed right with
  // spaces when either tick is set.
  whiteOnBrown(g, (c.redTick || c.blueTick ? kBadgeRoom : std::string()) + c.name, x, 4);
  // The red tick wins when both flags are set, so only one badge is drawn.
  if (c.redTick) {
    TickBadge::draw(g, true, x - 1, 4);
  } else if (c.blueTick) {
    TickBadge::draw(g, false, x, 4);
  }
  // Guards the division inside paintStaminaBar as well as hiding the bar of a character without
  // stamina.
  if (c.maxStamina > 0) {
    yellowOnGrey(g, "Thể lực", x, 16);
    paintStaminaBar(g, c, frameX + 95, 19);
  }
  // Has to stand before the two lines below, which would otherwise be drawn through the bar's
  // clip.
  wholeScreenClip(g);
  if (c.power > 0) yellowOnGrey(g, titleOf(c), x, 27);
  yellowOnGrey(g, "Sức mạnh: " + Format::formatGrouped(c.power), x, 38);
}

// The origin comes from the caller, so the block is not tied to the header; paintMyStats places it
// at the usual left edge with y 0.
void Panel::paintStatsBlock(DrawContext& g, int x, int y) {
  const Char& p = Char::player();
  yellowOnGrey(g, "HP: " + plainNumber(p.hp) + " / " + plainNumber(p.maxHp), x, y + 2);
  yellowOnGrey(g, "KI: " + plainNumber(p.currentKi) + " / " + plainNumber(p.maxKi), x, y + 14);
  yellowOnGrey(g, "Sức đánh: " + plainNumber(p.damage), x, y + 26);
  yellowOnGrey(g, "Giáp: " + plainNumber(p.armor) + ", Chí mạng: " + plainNumber(p.critical) + "%",
               x, y + 38);
}

void Panel::paintMyStats(DrawContext& g) { paintStatsBlock(g, frameX + kLineX, 0); }

void Panel::paintStandingInfo(DrawContext& g) {
  const Char& p = Char::player();
  // Centres the lines in the part of the header right of the head: a frame 176 wide gives 126 / 2
  // + 45 = 108 from its left edge.
  const int cx = frameX + (frameW - 50) / 2 + 45;
  // The two numbers shiver by a pixel for 9 frames of every 20.
  const int t = canvasView::frameCounter();
  // Frames 0 to 10 of each 20 give 0. After that the offset follows t % 4, so frame 11 gives 3 / 2
  // = 1, frames 12 and 13 give 0, and 14 and 15 give 1.
  const int j = t % 20 < 11 ? 0 : (t % 4) / 2;
  plain(g, kLightGrey, "Top " + std::to_string(p.topRank), cx, 2, TextFont::CENTER);
  plain(g, kYellow, "Điểm tiềm năng", cx, 14, TextFont::CENTER);
  plain(g, kLightGrey, Format::formatGrouped(p.potential), cx + j, 26, TextFont::CENTER);
  plain(g, kYellow, "Năng động: " + Format::formatGrouped(p.activityPoints), cx + j, 38,
        TextFont::CENTER);
}

void Panel::paintDiscipleSummary(DrawContext& g, bool companion) {
  // Not const, unlike in the two methods below, because titleOf takes a Char it may change.
  Char& d = discipleOf(companion);
  const int x = frameX + kLineX;
  yellowOnGrey(g, "Sức mạnh: " + Format::formatGrouped(d.power), x, 4);
  if (d.power > 0) yellowOnGrey(g, titleOf(d), x, 16);
  if (d.damage > 0) yellowOnGrey(g, "Sức đánh: " + plainNumber(d.damage), x, 27);
  if (d.maxStamina > 0) {
    yellowOnGrey(g, "Thể lực", x, 38);
    paintStaminaBar(g, d, frameX + 100, 41);
  }
  // Runs whether or not the bar was drawn, so the page painted next starts with a full clip.
  wholeScreenClip(g);
}

void Panel::paintDiscipleInfo(DrawContext& g, bool companion) {
  const Char& d = discipleOf(companion);
  const int x = frameX + kLineX;
  paintDiscipleVitals(g, d, x);
  yellowOnGrey(g, "Tiềm năng: " + Format::formatGrouped(d.potential), x, 38);
}

void Panel::paintDiscipleStatus(DrawContext& g, bool companion) {
  const Char& d = discipleOf(companion);
  const int x = frameX + kLineX;
  paintDiscipleVitals(g, d, x);
  // A status the orders do not list leaves the line out.
  const int status = d.discipleStatus;
  // The status is an index into petCommands, the same list that paintPetCommands shows as rows.
  // Negative values are refused before the cast, which would turn them into huge indexes.
  if (status < 0 || static_cast<std::size_t>(status) >= petCommands.size()) return;
  yellowOnGrey(g, "Trạng thái: " + petCommands[static_cast<std::size_t>(status)], x, 38);
}

void Panel::paintClanInfo(DrawContext& g) {
  const Char& player = Char::player();
  playerHead(g);
  // Everything below relies on the player's own clan, even when another clan's members are on
  // view, so a player without one gets only this centred text.
  if (!player.clan) {
    plain(g, kWhite, "Chưa vào bang", (listW() - 50) / 2 + 50, 20, TextFont::CENTER);
    return;
  }
  const Clan* clan = player.clan.get();
  int sloganX = kLineX;
  if (clanMembersView) {
    // The members view shows the clan being looked at and falls back to the player's own when none
    // is set.
    if (currentClan) clan = currentClan.get();
    whiteOnBrown(g, clan->name, kLineX, 4);
    yellowOnGrey(
        g, "Thành viên: " + std::to_string(clan->members) + "/" + std::to_string(clan->maxMembers),
        kLineX, 16);
    yellowOnGrey(g, "Bang chủ: " + clan->leader, kLineX, 27);
  } else {
    whiteOnBrown(g, clan->name, kLineX, 4);
    yellowOnGrey(g, "Điểm thành tích: " + clan->power, kLineX, 16);
    yellowOnGrey(g, "Capsule bang: " + std::to_string(clan->capsules), kLineX, 27);
    const std::string level = "Cấp: " + std::to_string(clan->level);
    yellowOnGrey(g, level, kLineX, 38);
    // The slogan shares the level's line: its window starts after the level, not under it.
    sloganX += TextFont::font(kYellow).getWidth(level) + kLineGap;
  }
  // The window ends 10 pixels short of the list's width. With a list 176 wide and a level text of
  // 30, it starts at 60 + 30 + 6 = 96 and is 70 wide; a level too long for the line gives width 0,
  // not a negative one.
  ScrollingText::drawScrolling(g, clan->slogan, sloganX, 38, std::max(0, listW() - 10 - sloganX),
                               rowHeight, TextFont::font(kYellow));
}

void Panel::paintAccountInfo(DrawContext& g) {
  const Char& player = Char::player();
  whiteOnBrown(g, "Brennmark " + Canvas::gameVersion(), kLineX, 4);
  // The spaces make room for the tick drawn below, and red again comes before blue, so prefix and
  // badge agree.
  const std::string prefix = player.redTick ? "      " : player.blueTick ? "     " : "";
  yellowOnGrey(g, prefix + player.name, kLineX, 16);
  if (player.redTick) {
    TickBadge::draw(g, true, 58, 17);
  } else if (player.blueTick) {
    TickBadge::draw(g, false, 58, 17);
  }
  // Wider than the header with a long name or server: it scrolls in its line, as a slogan does.
  const std::string server = "Máy chủ " + serverName() + ": " + accountText();
  // The line keeps the same 10-pixel margin at the right as the clan slogan.
  const int room = listW() - 10 - kLineX;
  if (TextFont::font(kYellow).getWidth(server) <= room) {
    yellowOnGrey(g, server, kLineX, 27);
  } else {
    ScrollingText::drawScrolling(g, server, kLineX, 27, room, rowHeight, TextFont::font(kYellow));
  }
}

void Panel::paintTradeSteps(DrawContext& g) {
  yellowOnGrey(g, "Chọn vật phẩm", kLineX, 4);
  yellowOnGrey(g, "Khóa giao dịch", kLineX, 16);
  yellowOnGrey(g, "Chờ đối thủ khóa", kLineX, 27);
  yellowOnGrey(g, "Nhất nút 'Xong'", kLineX, 38);
}

void Panel::paintZoneInfo(DrawContext& g) {
  const TileMap::State& map = TileMap::state();
  const std::string zone = std::to_string(map.zoneId);
  whiteOnBrown(g, "Khu vực " + zone, kLineX, 4);
  yellowOnGrey(g, map.mapName, kLineX, 16);
  // The zone number takes the column where other pages show the head.
  plain(g, kWhite, zone, kHeadX, 27, TextFont::CENTER);
}

void Panel::paintMapInfo(DrawContext& g) {
  const TileMap::State& map = TileMap::state();
  const auto& planets = TextTable::instance().raceNames;
  const int planet = map.regionId;
  // A region outside the list of names draws an empty text, leaving the line blank.
  plain(g, kWhite,
        planet >= 0 && static_cast<std::size_t>(planet) < planets.size()
            ? planets[static_cast<std::size_t>(planet)]
            : std::string(),
        kLineX, 4);
  std::string name = map.mapName;
  // Both ends belong to the range: map 136 in zone 4 gets " tầng4" after its name.
  if (map.mapId >= kFirstFloorMap && map.mapId <= kLastFloorMap) {
    name += " tầng" + std::to_string(map.zoneId);
  }
  plain(g, kYellow, name, kLineX, 16);
  plain(g, kWhite, "Địa điểm nhiệm vụ: ", kLineX, 27);
  const int task = GameScreen::taskStepValue();
  const auto& places = map.taskPlaceNames;
  // The task step picks the place from the map's list. A step below 0 or past its end shows "Bất
  // kì" instead.
  plain(g, kYellow,
        task >= 0 && static_cast<std::size_t>(task) < places.size()
            ? places[static_cast<std::size_t>(task)]
            : std::string("Bất kì"),
        kLineX, 38);
}

void Panel::paintShopInfo(DrawContext& g) {
  // The last tab shows the player's own summary instead of shop goods, but only while there is no
  // second panel.
  if (currentTab == tabCount() - 1 && !Panel::second()) {
    paintMySummary(g);
    return;
  }
  const int x = frameX + kLineX;
  // Clamped so that the greeting branch can ask for a page text even with a negative tab; the item
  // branch tests currentTab itself.
  const auto tab = static_cast<std::size_t>(std::max(currentTab, 0));
  const bool paged = shopType == kPagedShop;
  if (selectedRow < 0) {
    const std::string& greeting = state().shopGreeting;
    // The paged shop needs a third line for the page number, so its text starts at 5 instead of 14
    // to fit.
    if (paged) {
      plain(g, kLightGrey, "Xin chào!", x, 5);
      plain(g, kLightGrey, greeting, x, 17);
      plain(g, kLightGrey, pageText(tab), x, 29);
    } else {
      plain(g, kLightGrey, "Xin chào!", x, 14);
      plain(g, kLightGrey, greeting, x, 26);
    }
    return;
  }
  const auto& tabs = World::instance().playerLists().shop;
  const auto row = static_cast<std::size_t>(selectedRow);
  // The selection can point past a list that has since become shorter, so tab and row are both
  // checked at each paint. The line after next does the same for an empty slot or an item without
  // a template.
  if (currentTab < 0 || tab >= tabs.size() || row >= tabs[tab].size()) return;
  const std::shared_ptr<Item>& item = tabs[tab][row];
  if (!item || !item->itemTemplate) return;
  const int ix = frameX + 55;
  if (isMainPanel() && currentTab <= 3 && paged) plain(g, kWhite, pageText(tab), ix, 4);
  plain(g, kWhite, item->itemTemplate->name, ix, 24);
  const int64_t required = item->itemTemplate->requiredPower;
  // Yellow marks a requirement the player's power does not reach; power equal to it already counts
  // as enough and shows lime.
  plain(g, Char::player().power < required ? kYellow : kLime,
        "Sức mạnh yêu cầu " + Util::formatMillions(required), ix, 35);
}

void Panel::paintBoxInfo(DrawContext& g) {
  plain(g, kWhite, "Rương đồ", kLineX, 4);
  // The used count is kept separately in the world, while the total is the length of the box list.
  plain(g, kYellow,
        "Đã dùng: " + std::to_string(World::instance().boxUsedSlots) + "/" +
            std::to_string(World::instance().playerLists().box.size()) + " ô",
        kLineX, 16);
}

void Panel::paintCombineInfo(DrawContext& g) {
  // The server's lines are wrapped to the header between the head and the close button, and
  // stand closer when the wrapping makes more of them than the header holds 14 apart.
  const int left = frameX + kCombineLeft;
  // The text column is frameW - 70 wide; both the wrapping and the centring use these two edges,
  // so change them together.
  const int right = frameX + frameW - kCloseRoom;
  const int cx = (left + right) / 2;
  const TextFont& font = TextFont::font(kLightGrey);
  const std::vector<std::string> lines =
      pagekit::rewrapped(World::instance().trade.combineInfo(), font, right - left);
  const int count = static_cast<int>(lines.size());
  // Up to three lines stand 14 apart, which also keeps a count of 0 away from the division. Four
  // lines get 44 / 4 = 11 unless the font's height less 2 is larger; that floor limits how far
  // lines may overlap.
  const int step = count <= 3 ? 14 : std::max(font.getHeight() - 2, (kHeaderHeight - 6) / count);
  for (int j = 0; j < count; ++j) {
    plain(g, kLightGrey, lines[static_cast<std::size_t>(j)], cx, 5 + step * j, TextFont::CENTER);
  }
}

}  // namespace game
