// The header's line sets as drawn: their texts, fonts and places for a character, a pet, the
// places, the clan, the account, the shop, the box and the combine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "engine/texture.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Panel;
using game::World;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;

// A line expected: its text, font style and the point it is drawn at.
struct Line {
  std::string text;
  int style;
  int x;
  int y;
  // With LEFT, x is the text's left edge; the centred lines below pass the middle instead.
  int align = game::TextFont::LEFT;
};

// Each test calls a paint method of the panel directly on a recording renderer and compares the
// recorded text calls with lines given as text, font style and point. No frame of the canvas needs
// to run for this.
class PanelHeaderTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The pictures sit in the game screen's state, so they are loaded just when that state does
    // not have them yet. The two stamina pictures below are replaced for each test.
    if (!game::GameScreen::state().imagesLoaded) game::GameScreen::loadImages();
    // The stamina bar's two pictures, 60 pixels wide.
    auto& images = game::GameScreen::state().images;
    images.mp = std::make_shared<game::Image>(engine::Texture::create(60, 6, {30, 90, 200, 255}));
    images.mpLost =
        std::make_shared<game::Image>(engine::Texture::create(60, 6, {40, 40, 40, 255}));
    // Without a second panel, the shop's last tab falls to the player's own summary, which
    // ShopLines relies on.
    canvas->secondPanel.reset();
    panel = &Panel::main();
    // The expected x values count from this edge: a line at 60 here moves to 70 when a test sets
    // frameX to 10. The width 176 and the list width 172 enter the centred positions worked out in
    // the tests.
    panel->frameX = 0;
    panel->frameW = 176;
    panel->listArea = {2, 80, 172, 200};
    panel->rowHeight = 24;
    resetPlayer();
  }

  // A representative player: a name, a level, a big power and half its stamina.
  static void resetPlayer() {
    Char& p = Char::player();
    p.name = "Tavin";
    p.redTick = p.blueTick = false;
    p.power = 1234567890;
    p.levelNames = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"Tân binh", "Chiến binh"});
    // The index counts from 0, so 1 picks "Chiến binh", the second name.
    p.levelIndex = 1;
    p.levelPercent = 4207;
    p.stamina = 500;
    p.maxStamina = 1000;
    p.clan.reset();
  }

  // Clearing first means that the returned texts, and what clips() reads afterwards, belong to
  // this one painting. A test that wants the clips has to read them before it paints again.
  std::vector<Call> paint(const std::function<void(game::DrawContext&)>& f) {
    renderer.clear();
    game::DrawContext g(renderer);
    f(g);
    return renderer.callsOf(Kind::Text);
  }

  // Where the font draws that text at that point, found by drawing it alone.
  engine::RectF placeOf(const Line& l) {
    // A renderer of its own keeps this trial drawing out of the calls being checked. The expected
    // place thus comes from the font itself, alignment included, and no text width is written into
    // the tests.
    fixtures::RecordingRenderer alone{{240, 144}};
    game::DrawContext g(alone);
    game::TextFont::font(l.style).drawString(g, l.text, l.x, l.y, l.align);
    return alone.callsOf(Kind::Text).front().outputRect();
  }

  // The text drawn in the font's own colour (a shadow pass has the shadow's), or none.
  static const Call* find(const std::vector<Call>& calls, const std::string& text, int style) {
    // The first match wins. The style is recognised by its text colour alone, so two styles of the
    // same colour would not be told apart. The returned pointer points into calls and is good for
    // as long as that vector lives.
    for (const Call& c : calls)
      if (c.text == text && c.color == game::TextFont::font(style).textColor()) return &c;
    return nullptr;
  }

  // Compares the whole string in whatever colour. "Tavin" therefore does not match "      Tavin",
  // which the badge case needs when it lists the unpadded name as absent.
  static bool hasText(const std::vector<Call>& calls, const std::string& text) {
    for (const Call& c : calls)
      if (c.text == text) return true;
    return false;
  }

  // Texts beyond the given lines pass unnoticed, so a test that wants something left out checks
  // that with hasText or with the number of calls.
  void expectLines(const std::vector<Call>& calls, const std::vector<Line>& lines,
                   const std::string& what) {
    for (const Line& l : lines) {
      const Call* c = find(calls, l.text, l.style);
      // The assertion leaves this helper before c is dereferenced. The test that called it goes
      // on, but the remaining lines of this set are not compared.
      ASSERT_NE(c, nullptr) << what << ": \"" << l.text << "\" in font " << l.style;
      const engine::RectF want = placeOf(l);
      EXPECT_EQ(c->outputRect().x, want.x) << what << ": " << l.text;
      EXPECT_EQ(c->outputRect().y, want.y) << what << ": " << l.text;
    }
  }

  // The clip rectangles set, in order.
  std::vector<engine::RectF> clips() const {
    // Reads the renderer as the last paint left it; placeOf does not add to it.
    std::vector<engine::RectF> out;
    for (const Call& c : renderer.callsOf(Kind::BeginClip)) out.push_back(c.outputRect());
    return out;
  }

  Panel* panel = nullptr;
};

TEST_F(PanelHeaderTest, CharacterSummaryLines) {
  // Here set changes the freshly reset player, shown lists lines that must be drawn at their
  // places, and absent lists texts that must not appear in whatever font.
  struct Case {
    const char* what;
    std::function<void(Char&)> set;
    std::vector<Line> shown;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases{
      {"the player",
       [](Char&) {},
       {{"Tavin", 3, 60, 4},
        {"Thể lực", 13, 60, 16},
        {"Chiến binh+42.7%", 13, 60, 27},
        {"Sức mạnh: 1.234.567.890", 13, 60, 38}},
       {}},
      {"a badge leaves room before the name",
       [](Char& c) { c.blueTick = true; },
       {{"      Tavin", 3, 60, 4}},
       {"Tavin"}},
      {"zero power: no title, the power line still",
       [](Char& c) { c.power = 0; },
       {{"Sức mạnh: 0", 13, 60, 38}},
       {"Chiến binh+42.7%"}},
      {"no stamina: no stamina line",
       [](Char& c) { c.maxStamina = 0; },
       {{"Sức mạnh: 1.234.567.890", 13, 60, 38}},
       {"Thể lực"}},
  };
  for (const Case& c : cases) {
    // Undoes the case before: without it the zero power of the third case would still stand in the
    // fourth, which expects 1.234.567.890.
    resetPlayer();
    c.set(Char::player());
    const auto calls = paint([&](game::DrawContext& g) { panel->paintMySummary(g); });
    expectLines(calls, c.shown, c.what);
    for (const std::string& text : c.absent) EXPECT_FALSE(hasText(calls, text)) << c.what;
  }
}

// The caption comes from levelCaption and is drawn without a percentage, on the row at y 27 where
// the player's level stands. With frameX at 10 the lines start at 70.
TEST_F(PanelHeaderTest, AnotherCharacterShowsItsTitleNotALevel) {
  auto other = std::make_shared<Char>();
  other->name = "Mirelda";
  other->power = 25000;
  other->levelCaption = "Đệ tử kiếm";
  other->maxStamina = 0;
  panel->frameX = 10;
  const auto calls = paint([&](game::DrawContext& g) { panel->paintCharacterSummary(g, other); });
  expectLines(calls,
              {{"Mirelda", 3, 70, 4}, {"Đệ tử kiếm", 13, 70, 27}, {"Sức mạnh: 25.000", 13, 70, 38}},
              "other");
  // Nothing at all without a character.
  EXPECT_TRUE(
      paint([&](game::DrawContext& g) { panel->paintCharacterSummary(g, nullptr); }).empty());
}

// The fill is drawn through a clip whose width is the picture's width times stamina over maximum,
// held between zero and the full width. With a picture of 60, 250 of 1000 gives 15, 5000 of 1000
// stays at 60 and -3 gives 0.
TEST_F(PanelHeaderTest, StaminaBarFillFollowsTheStamina) {
  const int fill = game::GameScreen::state().images.mp->getWidth();
  // Confirms that the picture made in SetUp is the one in use; 60 also divides evenly by four for
  // the quarter case.
  ASSERT_EQ(fill, 60);
  struct Case {
    int stamina;
    int maxStamina;
    float width;
  } cases[] = {{1000, 1000, static_cast<float>(fill)},
               {0, 1000, 0.0f},
               {250, 1000, static_cast<float>(fill / 4)},
               {5000, 1000, static_cast<float>(fill)},  // more than the maximum: full
               {-3, 1000, 0.0f}};
  for (const auto& c : cases) {
    Char& p = Char::player();
    p.stamina = c.stamina;
    p.maxStamina = static_cast<int16_t>(c.maxStamina);
    paint([&](game::DrawContext& g) { panel->paintMySummary(g); });
    bool found = false;
    for (const engine::RectF& r : clips()) {
      // The bar is recognised by its corner, as the painting may set other clips too. It sits 3
      // below the y of its caption, which is drawn at 16.
      if (r.x == 95 && r.y == 19) {
        found = true;
        EXPECT_EQ(r.w, c.width) << "stamina " << c.stamina;
      }
    }
    // A zero-wide clip may not reach the renderer; the full ones must.
    if (c.width > 0) {
      EXPECT_TRUE(found) << "stamina " << c.stamina;
    }
  }
}

// The same values go to both disciples, and the flag passed to the paint methods chooses which one
// is drawn. Both must give identical line sets.
TEST_F(PanelHeaderTest, DiscipleLineSetsForThePetAndTheCompanion) {
  for (bool companion : {false, true}) {
    Char& d = companion ? Char::secondDisciple() : Char::disciple();
    d.power = 2500000;
    d.levelCaption = "Cấp 3";
    d.damage = 12345;
    d.hp = 15000;
    d.maxHp = 20000;
    d.currentKi = 9000;
    d.maxKi = 10000;
    d.critical = 5;
    d.armor = 1200;
    d.potential = 3000000;
    d.stamina = 10;
    d.maxStamina = 10;
    // Order 2 is the one the status painting below spells "Tấn công".
    d.discipleStatus = 2;
    const std::string who = companion ? "companion" : "pet";
    auto calls = paint([&](game::DrawContext& g) { panel->paintDiscipleSummary(g, companion); });
    expectLines(calls,
                {{"Sức mạnh: 2.500.000", 13, 60, 4},
                 {"Cấp 3", 13, 60, 16},
                 {"Sức đánh: 12345", 13, 60, 27},
                 {"Thể lực", 13, 60, 38}},
                who);
    // Taken before the next paint clears the recorded clips. The caption is at y 38 here, so the
    // bar lies at 41, again 3 lower.
    bool bar = false;
    for (const engine::RectF& r : clips()) bar = bar || (r.x == 100 && r.y == 41);
    EXPECT_TRUE(bar) << who << ": the bar sits at (100, 41)";

    // Plain decimals, save the grouped potential.
    const std::vector<Line> vitals{{"HP: 15000/20000", 3, 60, 4},
                                   {"MP: 9000/10000", 3, 60, 16},
                                   {"Chí mạng: 5   Giáp: 1200", 13, 60, 27}};
    // The info and the status paintings share their first three lines; the fourth holds the
    // potential in one and the current order in the other.
    calls = paint([&](game::DrawContext& g) { panel->paintDiscipleInfo(g, companion); });
    expectLines(calls, vitals, who);
    expectLines(calls, {{"Tiềm năng: 3.000.000", 13, 60, 38}}, who);
    calls = paint([&](game::DrawContext& g) { panel->paintDiscipleStatus(g, companion); });
    expectLines(calls, vitals, who);
    expectLines(calls, {{"Trạng thái: Tấn công", 13, 60, 38}}, who);
  }
}

TEST_F(PanelHeaderTest, AStatusOutsideTheOrdersLeavesTheLineOut) {
  for (int status : {5, 6, -1, 100}) {
    Char::disciple().discipleStatus = static_cast<int8_t>(status);
    const auto calls = paint([&](game::DrawContext& g) { panel->paintDiscipleStatus(g, false); });
    // The number of orders comes from petCommands, so a status that this list does cover is not
    // held to the missing line.
    const bool listed = status >= 0 && status < static_cast<int>(panel->petCommands.size());
    for (const Call& c : calls) {
      if (!listed) {
        EXPECT_EQ(c.text.find("Trạng thái"), std::string::npos) << status;
      }
    }
    // The other lines stay when the status line is left out: the disciple's hp and maximum are
    // both 0 here and are still drawn.
    EXPECT_TRUE(hasText(calls, "HP: 0/0")) << status;
  }
  const struct {
    int code;
    const char* word;
  } words[] = {{0, "Đi theo"}, {1, "Bảo vệ"}, {2, "Tấn công"},
               {3, "Về nhà"},  {4, "aaa"},    {-1, "aaa"}};
  // Asked directly, the function answers "aaa" for 4 and -1, whereas the painting drops its line
  // for -1. The words for 0 to 3 are fixed by position.
  for (const auto& w : words) EXPECT_EQ(Panel::discipleStatusText(w.code), w.word);
}

// Both methods must draw the same four texts. The numbers are written without grouping, unlike
// power and potential elsewhere in the header.
TEST_F(PanelHeaderTest, StatLinesAtTheHeaderAndAnywhere) {
  Char& p = Char::player();
  p.hp = 1500000;
  p.maxHp = 2000000;
  p.currentKi = 700;
  p.maxKi = 900;
  p.damage = 45000;
  p.armor = 80;
  p.critical = 7;
  const std::vector<std::string> texts{"HP: 1500000 / 2000000", "KI: 700 / 900", "Sức đánh: 45000",
                                       "Giáp: 80, Chí mạng: 7%"};
  auto calls = paint([&](game::DrawContext& g) { panel->paintMyStats(g); });
  expectLines(calls,
              {{texts[0], 13, 60, 2},
               {texts[1], 13, 60, 14},
               {texts[2], 13, 60, 26},
               {texts[3], 13, 60, 38}},
              "header");
  // The rows begin 2 below the given y and are 12 apart: from 100 they fall at 102, 114, 126 and
  // 138, as the header's do at 2, 14, 26 and 38.
  calls = paint([&](game::DrawContext& g) { panel->paintStatsBlock(g, 20, 100); });
  expectLines(calls,
              {{texts[0], 13, 20, 102},
               {texts[1], 13, 20, 114},
               {texts[2], 13, 20, 126},
               {texts[3], 13, 20, 138}},
              "block");
}

TEST_F(PanelHeaderTest, StandingLinesShiverDuringPartOfEveryTwentyFrames) {
  Char& p = Char::player();
  p.topRank = 17;
  p.potential = 9876543;
  p.activityPoints = 1200;
  // Half of 176 - 50 is 63, and 45 more gives 108 as the middle of the lines.
  const int cx = (176 - 50) / 2 + 45;
  const int c = game::TextFont::CENTER;
  // Frame 10: still; 13: 13 mod 4 = 1 -> 0; 14: 14 mod 4 = 2 -> 1.
  for (const auto& [frame, j] : {std::pair{10, 0}, std::pair{13, 0}, std::pair{14, 1}}) {
    // Set by hand, since the shift depends on the frame number. At frame 14 the potential and the
    // activity line move from 108 to 109, while the two lines above them stay.
    canvas->frameCount = frame;
    const auto calls = paint([&](game::DrawContext& g) { panel->paintStandingInfo(g); });
    expectLines(calls,
                {{"Top 17", 18, cx, 2, c},
                 {"Điểm tiềm năng", 13, cx, 14, c},
                 {"9.876.543", 18, cx + j, 26, c},
                 {"Năng động: 1.200", 13, cx + j, 38, c}},
                "frame " + std::to_string(frame));
  }
}

TEST_F(PanelHeaderTest, ClanLines) {
  auto own = std::make_shared<game::Clan>();
  own->name = "Sói Bạc";
  own->power = "4500";
  own->capsules = 320;
  own->level = 6;
  own->slogan = "Cùng nhau";
  own->members = 12;
  own->maxMembers = 30;
  own->leader = "Tavin";
  auto viewed = std::make_shared<game::Clan>();
  viewed->name = "Quạ Đêm";
  viewed->members = 3;
  viewed->maxMembers = 20;
  viewed->leader = "Orrin";

  // No clan: only the head and the notice.
  auto calls = paint([&](game::DrawContext& g) { panel->paintClanInfo(g); });
  // The list is 172 wide, so the notice is centred at 61 + 50 = 111.
  expectLines(calls, {{"Chưa vào bang", 3, (172 - 50) / 2 + 50, 20, game::TextFont::CENTER}},
              "no clan");
  // The count proves that nothing else is written. It holds because this font records one call for
  // the text, with no second pass for a shadow.
  EXPECT_EQ(calls.size(), 1u);

  Char::player().clan = own;
  calls = paint([&](game::DrawContext& g) { panel->paintClanInfo(g); });
  expectLines(calls,
              {{"Sói Bạc", 3, 60, 4},
               {"Điểm thành tích: 4500", 13, 60, 16},
               {"Capsule bang: 320", 13, 60, 27},
               {"Cấp: 6", 13, 60, 38}},
              "own clan");
  // Looked for without a place: just its presence is checked.
  EXPECT_TRUE(hasText(calls, "Cùng nhau")) << "the slogan";

  // In the members view the viewed clan comes before the player's own, although the player still
  // has one. Its lines are the member count and the leader in place of points, capsules and level.
  panel->clanMembersView = true;
  panel->currentClan = viewed;
  calls = paint([&](game::DrawContext& g) { panel->paintClanInfo(g); });
  expectLines(
      calls,
      {{"Quạ Đêm", 3, 60, 4}, {"Thành viên: 3/20", 13, 60, 16}, {"Bang chủ: Orrin", 13, 60, 27}},
      "viewed clan");
  EXPECT_FALSE(hasText(calls, "Cấp: 6"));
  // No clan viewed: the player's own members.
  panel->currentClan.reset();
  // The members view is still on, so the fallback shows 12/30 from the player's clan in the same
  // rows.
  calls = paint([&](game::DrawContext& g) { panel->paintClanInfo(g); });
  expectLines(calls, {{"Thành viên: 12/30", 13, 60, 16}, {"Bang chủ: Tavin", 13, 60, 27}},
              "own members");
  panel->clanMembersView = false;
}

// The account name is read from the login screen's text field, and an empty field reads "Chưa đăng
// ký". The server's name comes from the entry at selectedServer, counted from 0, so 1 gives "Tây
// Sơn".
TEST_F(PanelHeaderTest, AccountLines) {
  auto& servers = game::ServerListState::instance();
  servers.entries = {{"Đông Lâm", "127.0.0.1", 14445, 0}, {"Tây Sơn", "127.0.0.1", 14446, 0}};
  servers.selectedServer = 1;
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  const std::string version = game::Canvas::gameVersion();
  // The padding before the name depends on the ticks: none without a tick, five spaces for the
  // blue one alone and six for both. Texts are compared whole, so the number of spaces counts.
  struct Case {
    bool red, blue;
    std::string account;
    std::string name, server;
  } cases[] = {{false, false, "", "Tavin", "Máy chủ Tây Sơn: Chưa đăng ký"},
               {true, true, "tavin01", "      Tavin", "Máy chủ Tây Sơn: tavin01"},
               {false, true, "tavin01", "     Tavin", "Máy chủ Tây Sơn: tavin01"}};
  for (const Case& c : cases) {
    Char::player().redTick = c.red;
    Char::player().blueTick = c.blue;
    login->accountField.setText(c.account);
    const auto calls = paint([&](game::DrawContext& g) { panel->paintAccountInfo(g); });
    expectLines(calls,
                {{"Brennmark " + version, 3, 60, 4}, {c.name, 13, 60, 16}, {c.server, 13, 60, 27}},
                c.name);
  }
  // A selected index past the list names no server.
  servers.selectedServer = 7;
  Char::player().redTick = Char::player().blueTick = false;
  login->accountField.setText("");
  const auto calls = paint([&](game::DrawContext& g) { panel->paintAccountInfo(g); });
  // Index 7 is past the two entries, so the name is empty and the spaces on both its sides remain
  // before the colon.
  EXPECT_TRUE(hasText(calls, "Máy chủ : Chưa đăng ký"));
}

TEST_F(PanelHeaderTest, MapLinesNameTheFloorsOfTheTower) {
  game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  game::TileMap::State& map = game::TileMap::state();
  map.mapName = "Tháp Gió";
  map.zoneId = 4;
  map.regionId = 1;
  map.taskPlaceNames = {"Làng Cỏ", "Đồi Đá"};
  // The floor is added for maps 135 to 138 and takes its number from zoneId, 4 here. The cases
  // stand on both ends of that range and on the maps just outside it, 134 and 139.
  struct Case {
    int mapId;
    std::string name;
  } cases[] = {
      {134, "Tháp Gió"}, {135, "Tháp Gió tầng4"}, {138, "Tháp Gió tầng4"}, {139, "Tháp Gió"}};
  for (const Case& c : cases) {
    map.mapId = c.mapId;
    const auto calls = paint([&](game::DrawContext& g) { panel->paintMapInfo(g); });
    expectLines(calls,
                {{"Velani", 3, 60, 4},
                 {c.name, 13, 60, 16},
                 {"Địa điểm nhiệm vụ: ", 3, 60, 27},
                 {"Bất kì", 13, 60, 38}},
                "map " + std::to_string(c.mapId));
  }
  // The task's step names its place while the table holds it.
  World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      int16_t{3}, 0, "Tìm đá", "", std::vector<std::optional<std::string>>{},
      std::vector<int16_t>{}, int16_t{0}, std::vector<std::optional<std::string>>{}, 150);
  auto& steps = game::World::instance().taskMapTable;
  // The place is an index into taskPlaceNames, which has two entries: 1 gives "Đồi Đá", while 2 is
  // past the end and gives "Bất kì", the same text as with no task.
  for (const auto& [place, text] : {std::pair{1, "Đồi Đá"}, std::pair{2, "Bất kì"}}) {
    steps = {static_cast<int16_t>(place)};
    const auto calls = paint([&](game::DrawContext& g) { panel->paintMapInfo(g); });
    expectLines(calls, {{text, 13, 60, 38}}, "task place " + std::to_string(place));
  }
  // The task lives in the shared world's lists, so it is taken out again once the lines have been
  // checked.
  World::instance().playerLists().task.reset();
}

TEST_F(PanelHeaderTest, ZoneBoxTradeAndCombineLines) {
  game::TileMap::State& map = game::TileMap::state();
  map.mapName = "Làng Cỏ";
  map.zoneId = 7;
  auto calls = paint([&](game::DrawContext& g) { panel->paintZoneInfo(g); });
  expectLines(
      calls,
      {{"Khu vực 7", 3, 60, 4}, {"Làng Cỏ", 13, 60, 16}, {"7", 3, 25, 27, game::TextFont::CENTER}},
      "zone");

  // All 40 slots are empty, yet the line must read 13/40: the total is the size of the box, and
  // the used count comes from boxUsedSlots instead of being counted from the slots.
  World::instance().playerLists().box.assign(40, nullptr);
  game::World::instance().boxUsedSlots = 13;
  calls = paint([&](game::DrawContext& g) { panel->paintBoxInfo(g); });
  expectLines(calls, {{"Rương đồ", 3, 60, 4}, {"Đã dùng: 13/40 ô", 13, 60, 16}}, "box");

  calls = paint([&](game::DrawContext& g) { panel->paintTradeSteps(g); });
  expectLines(calls,
              {{"Chọn vật phẩm", 13, 60, 4},
               {"Khóa giao dịch", 13, 60, 16},
               {"Chờ đối thủ khóa", 13, 60, 27},
               {"Nhất nút 'Xong'", 13, 60, 38}},
              "trade");

  panel->frameX = 8;
  // The server's text, split by the message's handler, is wrapped again to the header's room.
  game::World::instance().trade.setCombineInfo({"Nâng cấp", "bằng đá"});
  // Centred between the head (to x 48) and the close button (its 22 pixels at the right).
  const int cx = 8 + (48 + 176 - 22) / 2;
  // With frameX at 8 the middle is 8 + 202 / 2 = 109. The two pieces come back as one line because
  // together they fit the room.
  calls = paint([&](game::DrawContext& g) { panel->paintCombineInfo(g); });
  expectLines(calls, {{"Nâng cấp bằng đá", 18, cx, 5, game::TextFont::CENTER}}, "combine");
  // An empty info must leave the header without text, not with an empty line.
  game::World::instance().trade.setCombineInfo({});
  EXPECT_TRUE(paint([&](game::DrawContext& g) { panel->paintCombineInfo(g); }).empty());
}

// Walks one shop through its states: greeting, paged greeting, a chosen item, places without
// goods, and the last tab. The steps build on each other, as shopType and the pages stay set from
// one to the next.
TEST_F(PanelHeaderTest, ShopLines) {
  panel->type = Panel::TYPE_SHOP;
  panel->tabCaptions = Panel::CaptionSet(3, Panel::Caption{"a"});
  panel->currentTab = 0;
  game::ShopPages& pages = game::World::instance().shopPages;
  pages.reset(3);
  // Tab 0 has five pages and stands on index 2, which is drawn counted from 1 as "Trang 3/5".
  pages.setPage(0, 5, 2);
  pages.setPage(1, 1, 0);
  pages.setPage(2, 1, 0);
  Panel::state().shopGreeting = "Mời xem hàng";
  auto sword = std::make_shared<game::Item>();
  sword->itemTemplate =
      std::make_shared<const game::ItemTemplate>(31, int8_t{0}, int8_t{0}, "Kiếm đá", "", int8_t{1},
                                                 1500000, int16_t{400}, int16_t{-1}, false);
  // One list for each of the three tabs, with a single item in the first.
  World::instance().playerLists().shop = {{sword}, {}, {}};

  // No row: the greeting, with the page on a paged shop.
  panel->selectedRow = -1;
  panel->shopType = 0;
  auto calls = paint([&](game::DrawContext& g) { panel->paintShopInfo(g); });
  expectLines(calls, {{"Xin chào!", 18, 60, 14}, {"Mời xem hàng", 18, 60, 26}}, "plain");
  // Type 2 adds the page line at 29 and moves the two greeting lines up by 9, from 14 and 26 to 5
  // and 17.
  panel->shopType = 2;
  calls = paint([&](game::DrawContext& g) { panel->paintShopInfo(g); });
  expectLines(calls,
              {{"Xin chào!", 18, 60, 5}, {"Mời xem hàng", 18, 60, 17}, {"Trang 3/5", 18, 60, 29}},
              "paged");

  // A row: the item and its power need, lime once the player has it.
  panel->selectedRow = 0;
  // The two powers lie on either side of the item's need of 1500000. One short keeps style 13, and
  // exactly the need already gives style 17, so the comparison includes equality.
  for (const auto& [power, style] :
       {std::pair{int64_t{1499999}, 13}, std::pair{int64_t{1500000}, 17}}) {
    Char::player().power = power;
    calls = paint([&](game::DrawContext& g) { panel->paintShopInfo(g); });
    expectLines(calls,
                {{"Trang 3/5", 3, 55, 4},
                 {"Kiếm đá", 3, 55, 24},
                 {"Sức mạnh yêu cầu 1,5Tr", style, 55, 35}},
                "power " + std::to_string(power));
  }
  // Rows and tabs outside the goods, and empty slots, draw nothing.
  for (const auto& [tab, row] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{5, 0}}) {
    // The pairs are a row after the tab's one item, a tab whose list is empty, and a tab index
    // beyond the three captions.
    panel->currentTab = tab;
    panel->selectedRow = row;
    EXPECT_TRUE(paint([&](game::DrawContext& g) { panel->paintShopInfo(g); }).empty())
        << tab << "/" << row;
  }
  // The last tab without a second panel is the player's own summary.
  panel->currentTab = 2;
  calls = paint([&](game::DrawContext& g) { panel->paintShopInfo(g); });
  EXPECT_TRUE(hasText(calls, "Tavin"));
}

}  // namespace
}  // namespace worldtest
