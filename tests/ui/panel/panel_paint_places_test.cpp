// The functions, zone and icon list pages, the region map page and the combine scene's
// character, as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/text_font.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/pages/info_text_page.h"
#include "ui/panel/pages/map_page.h"
#include "ui/panel/pages/zone_page.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_records.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Panel;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;
using Texts = std::vector<std::string>;

// With rows 24 high, five of them fill the height of 120. The list spans x 2 to 238 and y 20 to
// 140, so its middle is (120, 80).
constexpr int kListX = 2;
constexpr int kListY = 20;
constexpr int kListW = 236;
constexpr int kListH = 120;

// The recorded calls carry a colour and no style number, so a style is recognised by its text
// colour. Two styles of one colour could not be told apart this way.
engine::Color colourOf(int style) { return game::TextFont::font(style).textColor(); }

// Packs the channels as 0xRRGGBB and drops the alpha, so the result can be compared with plain
// colour constants.
uint32_t hex(engine::Rgba c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

bool near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0}) {
    // Both channels become signed before the subtraction; unsigned, a slightly smaller first value
    // would wrap to a huge difference. A difference of 2 per channel still passes, 3 does not.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
      return false;
  }
  return true;
}

// The x a text was anchored at, from the alignment it was drawn with (its label box starts a
// pixel to the left).
float anchorX(const Call& c) {
  const engine::RectF r = c.outputRect();
  // Each case undoes the one pixel shift for its own edge. For a right-aligned text the box ends
  // one pixel short of the anchor, hence x + w + 1.
  switch (c.style.align) {
    case engine::TextAlign::UpperRight:
      return r.x + r.w + 1;
    case engine::TextAlign::UpperCenter:
      return r.x + r.w / 2 + 1;
    default:
      return r.x + 1;
  }
}

// Shared fixture for the painted pages: it puts the global panel, images and notices into a known
// state, and its helpers read back what the recording renderer noted during the latest paint.
class PanelPaintPlacesTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The images live in static state that outlasts a single test, so they are loaded once and
    // kept for the tests that follow.
    if (!game::GameScreen::state().imagesLoaded) game::GameScreen::loadImages();
    canvas->secondPanel.reset();
    canvas->viewport().isTouch = false;
    // Pictures of known sizes, told apart by their textures.
    game::Tab::current().get<game::MapItem::Images>().flareImage =
        game::Image::createOfSize(18, 18);
    game::Monster::State& monsters = game::Monster::state();
    // The pages draw pieces of this sheet, 9 by 6 each, which is the size arrowsDrawn() looks for.
    monsters.arrowSheet = game::Image::createOfSize(9, 60);
    monsters.arrowSheetLoaded = true;
    // The panel is one object shared by the tests, so its geometry, scroll and selection are
    // written anew here; otherwise a test would start from what the one before it left.
    panel = &Panel::main();
    panel->listArea = {kListX, kListY, kListW, kListH};
    panel->rowHeight = 24;
    panel->scrollOffset = 0;
    panel->scrollLimit = 0;
    panel->selectedRow = -1;
    game::Notice::state().notices.clear();
  }

  template <typename Paint>
  std::vector<Call> paintCalls(Paint paint) {
    // Clearing first means the calls belong to this paint alone. They stay in the renderer
    // afterwards, which is what picturesOfSize(), picturesOf() and arrowsDrawn() rely on.
    renderer.clear();
    game::DrawContext g(renderer);
    paint(g);
    return renderer.calls();
  }

  template <typename Paint>
  std::vector<Call> paintTexts(Paint paint) {
    // The whole paint is recorded although just the texts are returned, so a test can ask for the
    // pictures of the same paint next.
    paintCalls(paint);
    return renderer.callsOf(Kind::Text);
  }

  // The texts drawn in that style, once each (a bordered label draws its shadow pass too).
  static Texts textsIn(const std::vector<Call>& calls, int style) {
    Texts out;
    for (const Call& c : calls)
      if (c.color == colourOf(style)) out.push_back(c.text);
    return out;
  }

  // Returns the first match in drawing order, or null. The pointer leads into the given vector, so
  // that vector must be a named variable that outlives its use. Without a style, a label's shadow
  // may match before its top pass.
  static const Call* find(const std::vector<Call>& calls, const std::string& text,
                          std::optional<int> style = std::nullopt) {
    for (const Call& c : calls)
      if (c.text == text && (!style || c.color == colourOf(*style))) return &c;
    return nullptr;
  }

  // The pictures drawn at that size (the fills are textures too).
  std::vector<engine::RectF> picturesOfSize(float w, float h) const {
    // Sizes are compared exactly, so a picture looked up this way needs a size that nothing else
    // on the page has, and must be drawn unscaled and whole.
    std::vector<engine::RectF> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const engine::RectF r = c.outputRect();
      if (r.w == w && r.h == h) out.push_back(r);
    }
    return out;
  }

  // Where that picture was drawn.
  std::vector<engine::RectF> picturesOf(const game::ImagePtr& image) const {
    std::vector<engine::RectF> out;
    // A missing image gives an empty list rather than matching calls that carry no texture. A test
    // expecting "not drawn" would then pass for the wrong reason, so tests using flare() first
    // assert that it exists.
    const engine::Texture* texture = image ? image->texture().get() : nullptr;
    for (const Call& c : renderer.callsOf(Kind::Texture))
      if (texture && c.texture == texture) out.push_back(c.outputRect());
    return out;
  }

  static const game::ImagePtr& flare() { return game::MapItem::images().flareImage; }

  Panel* panel = nullptr;
};

// --- The functions page.

TEST_F(PanelPaintPlacesTest, FunctionsPageCentresItsCaptionsAndBlinksTheNoticeMark) {
  Panel::state().functionCaptions = {"Đổi cờ", "Thông báo", "Cấu hình"};
  Panel::state().images.newBadge = game::Image::createOfSize(20, 10);
  const auto calls = paintTexts([&](game::DrawContext& g) { game::FunctionsPage{}.paint(*panel, g); });
  ASSERT_EQ(calls.size(), 3u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.color, colourOf(5)) << c.text;
    // The anchor is the list's middle, 2 + 236 / 2 = 120, whatever the caption's length.
    EXPECT_EQ(anchorX(c), kListX + kListW / 2) << c.text;
  }
  // This caption is the second row, which is why the mark below is expected one row height down.
  EXPECT_EQ(calls[1].text, "Thông báo");

  auto& notices = game::Notice::state().notices;
  const auto notice = [](bool read) {
    auto n = std::make_shared<game::Notice>();
    n->read = read;
    return n;
  };
  struct Case {
    const char* what;
    std::vector<bool> read;
    int frame;
    bool marked;
  };
  // Frames 11 and 19 are the two ends of the stretch in which the mark shows; 10 and 20 lie just
  // outside it. The first two cases use frame 11, so that the missing mark is due to the notices
  // and not to the blink.
  const Case cases[] = {
      {"no notices", {}, 11, false},
      {"all read", {true, true}, 11, false},
      {"one unread, mark phase", {true, false}, 11, true},
      {"one unread, mark phase end", {true, false}, 19, true},
      {"one unread, dark phase", {true, false}, 10, false},
      {"one unread, dark phase again", {true, false}, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices.clear();
    for (bool read : c.read) notices.push_back(notice(read));
    canvas->frameCount = c.frame;
    paintCalls([&](game::DrawContext& g) { game::FunctionsPage{}.paint(*panel, g); });
    const auto marks = picturesOfSize(20, 10);
    ASSERT_EQ(marks.size(), c.marked ? 1u : 0u);
    // Centred on the notices row's left end.
    if (c.marked) {
      // The mark is centred on a point 10 right of and 10 below the row's corner. Half its 20 by
      // 10 size comes off, which gives x 2 and y 20 + 24 + 10 - 5 = 49.
      EXPECT_EQ(marks[0].x, kListX + 10 - 10);
      EXPECT_EQ(marks[0].y, kListY + 24 + 10 - 5);
    }
  }
  // The notices are global state, so they are emptied again for later tests.
  notices.clear();
}

// --- The zone page.

TEST_F(PanelPaintPlacesTest, ZoneRowsColourTheirCellByCrowdAndNameTheirLeaders) {
  // Free, crowded, full, a zone without a number, and a crowd level no colour stands for.
  struct Zone {
    int id, crowd, players;
    std::string top1;
    int rank1;
    std::string top2;
    int rank2;
  };
  // The fourth zone has id -1: neither its number nor its load "0/20" is expected among the texts,
  // yet its leaders and its coloured cell are. The fifth has crowd 7: its number and load are
  // still drawn, on a cell left black.
  const Zone zones[] = {{0, 0, 3, "", 0, "", 0},
                        {1, 1, 14, "", 0, "", 0},
                        {2, 2, 20, "Mây Trắng", 1, "Đá Xanh", 2},
                        {-1, 2, 0, "Lá Thu", 3, "Gió Nam", 4},
                        {4, 7, 1, "", 0, "", 0}};
  std::vector<game::Zone> list;
  for (const Zone& z : zones)
    list.push_back({z.id, z.crowd, z.players, 20, z.top1, z.rank1, z.top2, z.rank2});
  game::World::instance().zones.replace(std::move(list));

  const auto calls = paintTexts([&](game::DrawContext& g) { game::ZonePage{}.paint(*panel, g); });
  // A crowded zone's number is grey; a free or full one's yellow on its cell.
  EXPECT_EQ(textsIn(calls, 13), (Texts{"0", "2", "4"}));
  // The texts come in drawing order: the number of the crowded row 1 first, then the leaders of
  // rows 2 and 3, each with the rank added in brackets.
  EXPECT_EQ(textsIn(calls, 14),
            (Texts{"1", "Mây Trắng(Top 1)", "Đá Xanh(Top 2)", "Lá Thu(Top 3)", "Gió Nam(Top 4)"}));
  EXPECT_EQ(textsIn(calls, 12), (Texts{"3/20", "14/20", "20/20", "1/20"}));
  const Call* number = find(calls, "1");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(anchorX(*number), kListX + 17);
  const Call* load = find(calls, "14/20");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(anchorX(*load), kListX + 41);
  EXPECT_EQ(load->style.align, engine::TextAlign::UpperLeft);
  // The leaders stand right-aligned, one above the other.
  const Call* top1 = find(calls, "Lá Thu(Top 3)");
  const Call* top2 = find(calls, "Gió Nam(Top 4)");
  ASSERT_TRUE(top1 && top2);
  EXPECT_EQ(anchorX(*top1), kListX + kListW - 2);
  EXPECT_EQ(top2->outputRect().y - top1->outputRect().y, 10);

  // The recorded calls settle texts and places; the fill colours are checked on real pixels, so
  // the page is painted again into a frame that holds the whole list.
  fixtures::HeadlessFrame frame(240, 144);
  frame.render([&](engine::Renderer& r) {
    game::DrawContext hg(r);
    game::ZonePage{}.paint(*panel, hg);
  });
  // One colour per row. Rows 2 and 3 share crowd 2 and so the same red; the last one is black,
  // like the bare gap beside the cells.
  const uint32_t cells[] = {0x00AA00, 0xE0F812, 0xD80000, 0xD80000, 0x000000};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    // The sample lies 20 down in a row of 24. For the last row that is y 20 + 96 + 20 = 136, still
    // inside the frame's 144.
    const int y = kListY + row * 24 + 20;
    EXPECT_PRED2(near, hex(frame.at(kListX + 2, y)), cells[row]);
    EXPECT_PRED2(near, hex(frame.at(kListX + 35, y)), 0x000000);  // between cell and row
    EXPECT_PRED2(near, hex(frame.at(kListX + 120, y)), Panel::kRowNormal);
  }
  game::World::instance().zones.replace({});
}

// --- The icon list page.

TEST_F(PanelPaintPlacesTest, IconListVisitsTheRowsInViewAndWrapsLongTexts) {
  panel->type = Panel::TYPE_INFO_TEXT;
  panel->currentTab = 0;
  // This is a reference to the player's own lists, so each assignment below changes what the page
  // reads. The outer index is the tab, and currentTab is 0.
  auto& texts = Char::player().statChoices;

  // A tab without rows draws nothing at all, not even its arrows.
  texts = {{}};
  panel->rowCount = 0;
  panel->scrollLimit = 100;
  // This counts calls of every kind, not just texts. The scroll limit of 100 is there so that an
  // arrow drawn before the check for rows would show up.
  EXPECT_TRUE(paintCalls([&](game::DrawContext& g) { game::InfoTextPage{}.paint(*panel, g); }).empty());

  texts = {{}};
  for (int j = 0; j < 10; ++j) texts[0].push_back("Dòng " + std::to_string(j));
  // The server's count may exceed its texts; the rows without one are drawn empty.
  panel->rowCount = 12;
  panel->scrollOffset = 48;
  // Row 7 starts at 7 * 24 - 48 = 120, exactly on the list's lower edge, and is visited all the
  // same. That makes six rows where five fit.
  const Texts shown = [&] {
    Texts out;
    for (const Call& c : paintTexts([&](game::DrawContext& g) { game::InfoTextPage{}.paint(*panel, g); }))
      out.push_back(c.text);
    return out;
  }();
  // From row 48 / 24 to (48 + 120) / 24 inclusive.
  EXPECT_EQ(shown, (Texts{"Dòng 2", "Dòng 3", "Dòng 4", "Dòng 5", "Dòng 6", "Dòng 7"}));

  // Scrolled past the end, the last row is still visited.
  panel->scrollOffset = 400;
  // 400 / 24 is row 16, past the last row, 11. Row 11 is one of the two rows without a text, so
  // visiting it must neither draw a text nor read beyond the ten that exist.
  const auto last = paintTexts([&](game::DrawContext& g) { game::InfoTextPage{}.paint(*panel, g); });
  EXPECT_TRUE(last.empty());

  texts = {{"Tăng sức đánh thêm mười phần trăm khi đứng gần đồng đội cùng bang"}};
  panel->rowCount = 1;
  panel->scrollOffset = 0;
  const auto lines = paintTexts([&](game::DrawContext& g) { game::InfoTextPage{}.paint(*panel, g); });
  // The text has to wrap for this check to mean anything, and lines[1] is read further down, so
  // fewer than two lines ends the test here.
  ASSERT_GE(lines.size(), 2u);
  for (const Call& c : lines) {
    EXPECT_EQ(c.color, colourOf(14));
    EXPECT_EQ(anchorX(c), kListX + 29);
    // Each wrapped line must fit 140 pixels, measured in the font it is drawn with.
    EXPECT_LE(game::TextFont::font(14).getWidth(c.text), 140) << c.text;
  }
  EXPECT_EQ(lines[1].outputRect().y - lines[0].outputRect().y, 11);
  texts.clear();
}

// --- The region map page.

class PanelMapPageTest : public PanelPaintPlacesTest {
 protected:
  // Adds the map's pictures, names and position to the base set-up. The base must run first, as it
  // creates the arrow sheet and the flare that are asserted here.
  void SetUp() override {
    PanelPaintPlacesTest::SetUp();
    ASSERT_TRUE(game::Monster::arrowSheet());
    panel->type = Panel::TYPE_MAP;
    Panel::State::Images& im = Panel::state().images;
    // The picture is larger than the list's 236 by 120, so parts of it lie outside the view, which
    // the arrow cases need.
    im.map = game::Image::createOfSize(250, 220);
    im.hand = game::Image::createOfSize(14, 16);
    ASSERT_TRUE(flare());
    game::TileMap::State& map = game::TileMap::state();
    map.regionId = 0;
    map.mapId = 21;
    map.mapName = "Bến Sương";
    // Map ids index this table directly, so its 50 entries cover the ids used in these tests, up
    // to 47. Places without a name here have an empty one.
    map.mapNames.assign(50, "");
    map.mapNames[24] = "Suối Đỏ";
    map.mapNames[47] = "Đỉnh Mây";
    map.mapNames[46] = "Vực Sâu";
    panel->ownMapX = 120;
    panel->ownMapY = 60;
    panel->cursorX = 0;
    panel->cursorY = 0;
    panel->mapScrollX = 0;
    panel->mapScrollY = 0;
    panel->mapDragging = false;
    canvas->frameCount = 1;
    setTask(-1);
  }

  // The task's current step leads to that map (-1 no task).
  static void setTask(int mapId) {
    game::PlayerLists& own = game::World::instance().playerLists();
    if (mapId == -1) {
      // A null task alone means "no task"; the map table keeps its earlier entry, which must then
      // have no effect.
      own.task = nullptr;
      return;
    }
    own.task = std::make_shared<game::TaskRecord>(
        3, 0, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
        std::vector<std::optional<std::string>>{}, 100);
    // The table gets a single entry, so the task made above has to be on its first step to find
    // its map here.
    game::World::instance().taskMapTable = {static_cast<int16_t>(mapId)};
  }

  std::vector<Call> paintMap() {
    return paintTexts([&](game::DrawContext& g) { game::MapPage{}.paint(*panel, g); });
  }

  // The edge arrows drawn, by the way they point, with their centres (a turned arrow's
  // rectangle comes out mirrored, so only its centre is compared).
  struct Arrow {
    std::string way;
    float cx, cy;
  };
  std::vector<Arrow> arrowsDrawn() const {
    std::vector<Arrow> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const engine::RectF r = c.outputRect();
      // A mirrored rectangle has a negative width or height, so the size is taken without its
      // sign. The centre below uses the signed values and comes out right either way.
      const float w = std::abs(r.w), h = std::abs(r.h);
      const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
      // A piece lying on its side, 6 by 9, is a left or right arrow; an unturned one, 9 by 6, is
      // up or down. Which of the two is told by the half of the list its centre is in, split at x
      // 120 and y 80.
      if (w == 6 && h == 9) out.push_back({cx < kListX + kListW / 2 ? "left" : "right", cx, cy});
      if (w == 9 && h == 6) out.push_back({cy < kListY + kListH / 2 ? "up" : "down", cx, cy});
    }
    return out;
  }
  Texts arrows() const {
    Texts out;
    for (const Arrow& a : arrowsDrawn()) out.push_back(a.way);
    return out;
  }

  // The place labels drawn (their top pass only).
  static Texts labels(const std::vector<Call>& calls) { return textsIn(calls, 4); }
};

TEST_F(PanelMapPageTest, TheTaskFlareAndTheEdgeArrowsPointAtTheTaskPlace) {
  struct Case {
    const char* what;
    int taskMap;
    // The scroll is taken off the place and the list's corner added. At scroll (30, 30) the place
    // (61, 88) is shown at (2 + 61 - 30, 20 + 88 - 30) = (33, 78).
    int scrollX, scrollY;
    int frame;
    bool flare;
    // The flare's centre on screen, where it lies wholly inside the list.
    std::optional<std::pair<float, float>> flareAt;
    Texts arrows;
  };
  // Map 24 is planet 0's fifth place, at (61, 88); map 29 is at (220, 167).
  const Case cases[] = {
      {"no task", -1, 100, 100, 1, false, std::nullopt, {}},
      {"task on another planet", 14, 0, 0, 1, true, {{kListX + 61, kListY + 88}}, {}},
      {"task on another planet, scrolled",
       14,
       30,
       30,
       3,
       true,
       {{kListX + 61 - 30, kListY + 88 - 30}},
       {}},
      // Wholly off the screen, the flare is not drawn at all.
      {"task on another planet, scrolled past it",
       14,
       100,
       100,
       1,
       false,
       std::nullopt,
       {"left", "up"}},
      {"task here, below the view", 29, 0, 0, 1, false, std::nullopt, {"down"}},
      {"task here, the flare's dark frame", 29, 0, 80, 4, false, std::nullopt, {}},
      {"task here, the flare's light frame",
       29,
       0,
       80,
       5,
       true,
       {{kListX + 220, kListY + 167 - 80}},
       {}},
      // The x test counts the list's x in, the y test does not.
      {"task left of the view by the list's x only", 24, 62, 88, 1, true, std::nullopt, {}},
      {"task left of the view", 24, 64, 89, 1, true, std::nullopt, {"left", "up"}},
      {"task right of the view", 29, -20, 50, 2, true, std::nullopt, {"right"}},
  };
  // Map 24 shows the differing tests: at scroll (62, 88) its x is 2 + 61 - 62 = 1 and its y 88 -
  // 88 = 0, so no arrow; at (64, 89) they are -1 and -1, giving left and up. Map 14 is not on
  // planet 0, so the flare stands at map 24 instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setTask(c.taskMap);
    panel->mapScrollX = c.scrollX;
    panel->mapScrollY = c.scrollY;
    canvas->frameCount = c.frame;
    paintMap();
    const auto flares = picturesOf(flare());
    ASSERT_EQ(flares.size(), c.flare ? 1u : 0u);
    if (c.flareAt) {
      EXPECT_EQ(flares[0].x + flares[0].w / 2, c.flareAt->first);
      EXPECT_EQ(flares[0].y + flares[0].h / 2, c.flareAt->second);
    }
    // The order counts too: a side arrow is expected before an up or down one.
    EXPECT_EQ(arrows(), c.arrows);
  }

  // Where each arrow stands: at the middle of its edge, 5 pixels in.
  setTask(29);
  // Map 29 at (220, 167) now lies 80 left of the view and 47 below its height of 120, which gives
  // the left and down arrows.
  panel->mapScrollX = 300;
  panel->mapScrollY = 0;
  paintMap();
  std::vector<Arrow> placed = arrowsDrawn();
  setTask(21);
  // The opposite corner: a scroll of -300 moves the place beyond the right edge and 100 moves it
  // above the top.
  panel->mapScrollX = -300;
  panel->mapScrollY = 100;
  paintMap();
  // These arrows go behind the first two, so the order becomes left, down, right, up, as in the
  // expected list.
  for (const Arrow& a : arrowsDrawn()) placed.push_back(a);
  const struct {
    const char* way;
    float cx, cy;
  } expected[] = {
      {"left", kListX + 5 + 4.5f, kListY + kListH / 2 - 4 + 3},
      {"down", kListX + kListW / 2 + 0.5f, kListY + kListH - 5 - 3},
      {"right", kListX + kListW - 5 - 4.5f, kListY + kListH / 2 - 4 + 3},
      {"up", kListX + kListW / 2 + 0.5f, kListY + 5 + 3},
  };
  ASSERT_EQ(placed.size(), 4u);
  for (std::size_t k = 0; k < placed.size(); ++k) {
    SCOPED_TRACE(expected[k].way);
    EXPECT_EQ(placed[k].way, expected[k].way);
    // One pixel of slack allows for rounding; the arrow's turn and half sizes such as 4.5 do not
    // fall on whole pixels.
    EXPECT_NEAR(placed[k].cx, expected[k].cx, 1);
    EXPECT_NEAR(placed[k].cy, expected[k].cy, 1);
  }
}

TEST_F(PanelMapPageTest, ThePointerNamesTheFirstPlaceUnderIt) {
  // Maps 47 and 46 share (125, 20) on planet 0; a point 15 from it is still on it.
  const int px = kListX + 125;
  const int py = kListY + 20;
  struct Case {
    const char* what;
    bool touch;
    bool dragging;
    int x, y;
    Texts labels;
    // The hand's top-right corner, or none.
    std::optional<std::pair<float, float>> hand;
  };
  // By keys the hand stands at the cursor itself, even away from places. By touch it jumps to the
  // place, so a touch at px + 3 still gives px, and without a place there is no hand. The player's
  // own map name is drawn in every case, and "Vực Sâu", the second name on the spot, in none.
  const Case cases[] = {
      {"keys, on the shared place", false, false, px, py, {"Bến Sương", "Đỉnh Mây"}, {{px, py}}},
      {"keys, on its box's edge",
       false,
       false,
       px + 15,
       py - 15,
       {"Bến Sương", "Đỉnh Mây"},
       {{px + 15, py - 15}}},
      {"keys, off every place",
       false,
       false,
       px + 40,
       py + 40,
       {"Bến Sương"},
       {{px + 40, py + 40}}},
      {"touch, on the shared place",
       true,
       false,
       px + 3,
       py + 3,
       {"Bến Sương", "Đỉnh Mây"},
       {{px, py}}},
      {"touch while dragging", true, true, px, py, {"Bến Sương"}, std::nullopt},
      {"touch off every place", true, false, px + 40, py + 40, {"Bến Sương"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->viewport().isTouch = c.touch;
    panel->mapDragging = c.dragging;
    // Cursor and touch point get the same spot, so the isTouch flag alone makes the difference
    // between the cases.
    panel->cursorX = panel->touchX = c.x;
    panel->cursorY = panel->touchY = c.y;
    const auto calls = paintMap();
    EXPECT_EQ(labels(calls), c.labels);
    const auto hands = picturesOfSize(14, 16);
    if (c.hand) {
      ASSERT_EQ(hands.size(), 1u);
      // The hand hangs left of its point: its right edge, x plus the width of 14, is what touches
      // it.
      EXPECT_EQ(hands[0].x + 14, c.hand->first);
      EXPECT_EQ(hands[0].y, c.hand->second);
    } else {
      EXPECT_TRUE(hands.empty());
    }
    // The name stands 12 above the place, in yellow over a grey copy a pixel lower.
    if (const Call* name = find(calls, "Đỉnh Mây", 4)) {
      EXPECT_EQ(anchorX(*name), px);
      const Call* shadow = find(calls, "Đỉnh Mây", 14);
      ASSERT_NE(shadow, nullptr);
      EXPECT_EQ(shadow->outputRect().y - name->outputRect().y, 1);
    }
  }
}

TEST_F(PanelMapPageTest, NamesLeanInwardsNearThePicturesEdges) {
  // The player's own map name, by the marker's x.
  const struct {
    int x;
    engine::TextAlign align;
  } own[] = {
      {40, engine::TextAlign::UpperLeft},
      {41, engine::TextAlign::UpperCenter},
      {219, engine::TextAlign::UpperCenter},
      {220, engine::TextAlign::UpperRight},
  };
  for (const auto& c : own) {
    SCOPED_TRACE(c.x);
    panel->ownMapX = c.x;
    const auto calls = paintMap();
    const Call* name = find(calls, "Bến Sương", 4);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->style.align, c.align);
    // The alignment changes the side the name runs to, not its anchor, which stays at the marker's
    // x.
    EXPECT_EQ(anchorX(*name), c.x);
  }

  // A pointed place's name: left below 21 by keys, below 31 by touch; right above 219. Map 42
  // stands at x 10 (12 on the list), map 5 at 165 and map 30 at 233.
  const struct {
    bool touch;
    int mapId;
    int x, y;
    engine::TextAlign align;
  } places[] = {
      {false, 42, 12, 130, engine::TextAlign::UpperLeft},
      {true, 42, 12, 130, engine::TextAlign::UpperLeft},
      {false, 5, 167, 115, engine::TextAlign::UpperCenter},
      {false, 30, 235, 140, engine::TextAlign::UpperRight},
      {true, 30, 235, 140, engine::TextAlign::UpperRight},
  };
  game::TileMap::State& map = game::TileMap::state();
  map.mapNames[42] = "Bãi Cát";
  map.mapNames[5] = "Chợ Chiều";
  map.mapNames[30] = "Cầu Gỗ";
  // The loop above left the marker at 220; it goes back to the middle for the cases below.
  panel->ownMapX = 120;
  for (const auto& c : places) {
    SCOPED_TRACE(map.mapNames[static_cast<std::size_t>(c.mapId)]);
    canvas->viewport().isTouch = c.touch;
    panel->cursorX = panel->touchX = c.x;
    panel->cursorY = panel->touchY = c.y;
    const auto calls = paintMap();
    const Call* name = find(calls, map.mapNames[static_cast<std::size_t>(c.mapId)], 4);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->style.align, c.align);
    EXPECT_EQ(anchorX(*name), c.x);
  }
  // Between the two left limits (map 42 moved to x 24 with the list): centred by keys,
  // left-aligned by touch.
  panel->listArea = {kListX + 12, kListY, kListW, kListH};
  // The pointer's x is 2 + 12 + 10 = 24, above the keys' limit of 21 and below the touch limit of
  // 31, so one spot gives both alignments.
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keys");
    canvas->viewport().isTouch = touch;
    panel->cursorX = panel->touchX = kListX + 12 + 10;
    panel->cursorY = panel->touchY = kListY + 110;
    const auto calls = paintMap();
    const Call* name = find(calls, "Bãi Cát", 4);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->style.align,
              touch ? engine::TextAlign::UpperLeft : engine::TextAlign::UpperCenter);
  }
}

TEST_F(PanelMapPageTest, AMapNameOutsideTheTableDrawsNoLabel) {
  // The names came short: the place is pointed at, its name is simply not there.
  game::TileMap::state().mapNames.assign(10, "x");
  // Both maps on this spot, 47 and 46, lie beyond the ten names. The label still expected comes
  // from mapName, which is kept apart from the table.
  panel->cursorX = kListX + 125;
  panel->cursorY = kListY + 20;
  EXPECT_EQ(labels(paintMap()), (Texts{"Bến Sương"}));
  // An unknown planet has no places, and a task there no flare.
  game::TileMap::state().regionId = 9;
  setTask(21);
  paintMap();
  EXPECT_TRUE(picturesOf(flare()).empty());
  EXPECT_TRUE(arrows().empty());
}

// --- The combine scene.

class CountingEffect : public game::ShortEffect {
 public:
  explicit CountingEffect(int& paints) : paints_(paints) {}
  void paint(game::DrawContext&) override { ++paints_; }

 private:
  // The counter belongs to the test, so the effect must be gone from the global list before that
  // variable is.
  int& paints_;
};

TEST_F(PanelPaintPlacesTest, CombineSceneDrawsTheCombiningCharacterItsFlaresAndEffects) {
  game::Camera& camera = game::Camera::instance();
  camera.cameraX = 100;
  camera.cameraY = 50;
  camera.viewWidth = 240;
  camera.viewHeight = 144;
  game::TileMap::state().shadowImage = game::Image::createOfSize(14, 8);
  ASSERT_TRUE(flare());
  // Builds a character with a chat bubble. The bubble's text shows in the recording who was drawn,
  // and the template id is what the panel's combineNpcId picks.
  const auto npcOf = [](int templateId, int x, const std::string& says) {
    auto npc = std::make_shared<game::Npc>(-1, 0, x, 100, templateId, 0);
    auto t = std::make_shared<game::NpcTemplate>();
    t->templateId = templateId;
    npc->npcTemplate = t;
    npc->chatBubble = std::make_shared<game::ChatBubble>();
    npc->chatBubble->add(says, game::ChatBubble::kSaid, nullptr, false);
    return npc;
  };
  auto& npcs = game::World::instance().npcs;
  // The second character also stands within the camera's view, so its missing words prove that the
  // scene picks one character and does not draw them all.
  npcs = {npcOf(9, 150, "Xong ngay"), npcOf(5, 180, "Chào khách")};
  int effectPaints = 0;
  game::ShortEffect::state().pointAnimations.add(std::make_shared<CountingEffect>(effectPaints));
  panel->combineNpcId = 9;
  // The centre is in screen coordinates and is not moved by the camera, unlike the character's
  // place.
  panel->combineCentreX = 120;
  panel->combineCentreY = 70;

  struct Case {
    int kind;
    int frame;
    bool characterShown;
    bool flares;
  };
  // The kind decides whether the character shows: 0 to 2 yes, 3 and 4 no. The frame decides the
  // flares: shown on 4 and 8, not on 5 and 7, with or without the character.
  const Case cases[] = {
      {0, 4, true, true},  {1, 5, true, false},  {2, 8, true, true},
      {3, 4, false, true}, {4, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.frame);
    panel->combineKind = c.kind;
    canvas->frameCount = c.frame;
    effectPaints = 0;
    game::DrawContext g(renderer);
    // The panel's own place must not move the world's character.
    g.translate(30, 0);
    renderer.clear();
    panel->paintCombineNpc(g);
    const Texts said = renderer.texts();
    const auto shadows = picturesOfSize(14, 8);
    if (c.characterShown) {
      ASSERT_EQ(shadows.size(), 1u);
      // The camera turns the world place (150, 100) into (50, 50), and half the shadow's size
      // comes off, leaving (43, 46). Had the offset of 30 stayed in force, x would be 73.
      EXPECT_EQ(shadows[0].x, 150 - 100 - 7);
      EXPECT_EQ(shadows[0].y, 100 - 50 - 4);
      EXPECT_NE(std::find(said.begin(), said.end(), "Xong ngay"), said.end());
    } else {
      EXPECT_TRUE(shadows.empty());
      EXPECT_TRUE(said.empty());
    }
    EXPECT_EQ(std::find(said.begin(), said.end(), "Chào khách"), said.end());
    const auto flares = picturesOf(flare());
    if (c.flares) {
      ASSERT_EQ(flares.size(), 3u);
      // Standing on the centre's line 15 below it, 5 either side and at the centre.
      std::vector<float> xs;
      for (const auto& f : flares) {
        EXPECT_EQ(f.y + f.h, 70 + 15);
        xs.push_back(f.x + f.w / 2);
      }
      // The order is the drawing order, so the middle flare comes last, on top of the other two.
      EXPECT_EQ(xs, (std::vector<float>{115, 125, 120}));
    } else {
      EXPECT_TRUE(flares.empty());
    }
    // The effects are painted once per scene, even when the character is hidden.
    EXPECT_EQ(effectPaints, 1);
    // The scene leaves the context at the origin; it does not bring back the caller's offset of
    // 30, so a caller has to set its own again afterwards.
    EXPECT_EQ(g.getTranslateX(), 0);
    EXPECT_EQ(g.getTranslateY(), 0);
  }
  // The counting effect refers to the local effectPaints, so it is dropped before the test returns
  // and that variable ends.
  game::ShortEffect::state().pointAnimations.clear();
  npcs.clear();
}

}  // namespace
}  // namespace worldtest
