// The task, skill and clan pages, as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/text_font.h"
#include "core/util.h"
#include "engine/color.h"
#include "protocol/commands.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/pages/task_page.h"
#include "ui/panel/panel.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Panel;
using game::World;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;
using Texts = std::vector<std::string>;

// Takes the expected colour from the font by its style number, so the tables below hold style
// numbers and no RGB values.
engine::Color colourOf(int style) { return game::TextFont::font(style).textColor(); }

constexpr int kListX = 2;
constexpr int kListY = 20;
// Half of this width, 86, places the list's centre at x 88; the right edge is at x 174.
constexpr int kListW = 172;

// The three pages are painted straight into a recording renderer, without opening the panel. SetUp
// first registers stand-alone pictures and resets the shared state, then paint clears the
// renderer, draws one page and returns its texts, while the textures and clips of that same frame
// stay in the renderer for further checks.
class PanelPagesTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The pictures these pages draw: the arrows, the buttons, the skill slot.
    addPicture("mainImage/myTexture2dmobHP.png", 9, 12, {200, 0, 0, 255});
    // The pictures have to be registered before loadImages below, which is what fetches them.
    addPicture("mainImage/myTexture2dbtnl.png", 64, 22, {90, 60, 20, 255});
    addPicture("mainImage/myTexture2dbtnlf.png", 64, 22, {200, 160, 20, 255});
    addPicture("mainImage/myTexture2dbtnl2.png", 34, 16, {90, 60, 20, 255});
    addPicture("mainImage/myTexture2dbtnlf2.png", 34, 16, {200, 160, 20, 255});
    addPicture("mainImage/myTexture2dskill.png", 28, 28, {60, 60, 60, 255});
    game::GameScreen::loadImages();
    canvas->secondPanel.reset();
    panel = &Panel::main();
    panel->type = Panel::TYPE_MAIN;
    panel->listArea = {kListX, kListY, kListW, 120};
    panel->rowHeight = 24;
    panel->scrollOffset = 0;
    panel->scrollLimit = 0;
    panel->selectedRow = -1;
    panel->selectedColumn = -1;
    panel->slideOffset = 0;
    // The task page makes this scroller on its first paint and keeps it with the range it had
    // then, so one left by another test would carry the wrong range.
    panel->taskScroller.reset();
    canvas->frameCount = 0;
    Char& player = Char::player();
    game::World::instance().playerLists().task.reset();
    player.skills.clear();
    player.charClass.reset();
    player.progressStage = 0;
    // The map button is drawn on map 1 with the map enabled, so its caption is the first text of
    // every task page that is not testing the button itself.
    game::TileMap::state().mapId = 1;
    Panel::state().mapEnabled = true;
    game::World::instance().intrinsicText.clear();
    // The emblem test counts the catalogue's entries and requests, so it has to start from an
    // empty catalogue.
    game::ClanEmblem::state().catalogue.clear();
    game::ClanMessage::state().messages.clear();
  }

  template <typename Paint>
  std::vector<Call> paint(Paint page) {
    // Clearing first means that every later look at the renderer sees exactly one frame.
    renderer.clear();
    game::DrawContext g(renderer);
    page(g);
    return renderer.callsOf(Kind::Text);
  }

  std::vector<Call> paintTask() {
    return paint([&](game::DrawContext& g) { game::TaskPage{}.paint(*panel, g); });
  }
  std::vector<Call> paintSkills() {
    return paint([&](game::DrawContext& g) { game::SkillPage{}.paint(*panel, g); });
  }
  std::vector<Call> paintClan() {
    return paint([&](game::DrawContext& g) { game::ClanPage{}.paint(*panel, g); });
  }

  static Texts textsOf(const std::vector<Call>& calls) {
    Texts out;
    for (const Call& c : calls) out.push_back(c.text);
    return out;
  }

  // The result points into the vector passed in, so the caller must keep that vector alive while
  // using it. Null means the text was not drawn.
  static const Call* find(const std::vector<Call>& calls, const std::string& text) {
    for (const Call& c : calls)
      if (c.text == text) return &c;
    return nullptr;
  }

  // A fill is drawn as a solid texture of its colour, one per colour.
  static const engine::Texture* solidOf(int32_t colour) {
    // The colour is drawn on a recorder of its own, so asking for it does not add calls to the
    // frame being examined.
    fixtures::RecordingRenderer probe;
    game::DrawContext g(probe);
    g.setColor(colour);
    g.fillRect(0, 0, 1, 1);
    const std::vector<Call> calls = probe.callsOf(Kind::Texture);
    return calls.empty() ? nullptr : calls.front().texture;
  }

  // The fills of a colour, in output space.
  std::vector<engine::RectF> fillsOf(int32_t colour) const {
    // Textures are compared by pointer and never read. If no texture came back for the colour,
    // nothing matches and the list is empty.
    const engine::Texture* solid = solidOf(colour);
    std::vector<engine::RectF> out;
    for (const Call& c : renderer.callsOf(Kind::Texture))
      if (solid && c.texture == solid) out.push_back(c.outputRect());
    return out;
  }

  Panel* panel = nullptr;
};

// --- The task page.

std::shared_ptr<game::TaskRecord> task(int stepIndex, std::vector<std::optional<std::string>> names,
                                       std::vector<int16_t> counts, int16_t count) {
  // The title and detail strings stay empty and their split lines are set below instead, as those
  // are what the page draws. The fixed one title line and two detail lines let the tests work out
  // how many texts to expect.
  auto t =
      std::make_shared<game::TaskRecord>(5, stepIndex, "", "", std::move(names), std::move(counts),
                                         count, std::vector<std::optional<std::string>>{}, 500);
  t->nameLines = {"Lá thư của bà Mơ"};
  t->detailLines = {"Mang lá thư", "về làng Sương"};
  return t;
}

TEST_F(PanelPagesTest, TaskStepsByStateAndCount) {
  struct Line {
    std::string text;
    int style;
  };
  struct Case {
    const char* name;
    int stepIndex;
    std::vector<std::optional<std::string>> names;
    std::vector<int16_t> counts;
    // How far the current step has got; the steps' targets are in counts, where -1 means that
    // nothing is counted.
    int16_t count;
    std::vector<Line> steps;
  };
  // Done steps take style 18, the current one 16, or 10 once its target is reached, and later ones
  // 14. With 3 of 3 the next step opens too, as "0/2" without brackets. A leading unnamed step
  // before the current one gives no line, and a trailing one repeats the text before it. The last
  // case has fewer counts than names.
  const std::vector<Case> cases{
      {"done, current with count, later hidden",
       1,
       {"Gặp ông Tre", "Hái nấm", "Về nhà", "Ngủ"},
       {-1, 5, 3, -1},
       2,
       {{"- Gặp ông Tre", 18}, {"- Hái nấm (2/5)", 16}, {"- ...", 14}, {"- ...", 14}}},
      {"a counted step done shows its full count",
       1,
       {"Bắt cá", "Nấu cơm"},
       {4, -1},
       0,
       {{"- Bắt cá (4/4)", 18}, {"- Nấu cơm", 16}}},
      {"current step reached is black, the next open",
       0,
       {"Bắt cá", "Nấu cơm"},
       {3, 2},
       3,
       {{"- Bắt cá (3/3)", 10}, {"- Nấu cơm 0/2", 16}}},
      {"a single count shows no count while open",
       0,
       {"Tìm chìa khóa"},
       {1},
       0,
       {{"- Tìm chìa khóa", 16}}},
      {"a single count reached", 0, {"Tìm chìa khóa"}, {1}, 1, {{"- Tìm chìa khóa", 10}}},
      {"unnamed steps repeat the last named one",
       1,
       {std::nullopt, "Gặp ông Tre", std::nullopt},
       {-1, -1, -1},
       0,
       {{"- Gặp ông Tre", 16}, {"- Gặp ông Tre", 14}}},
      {"an unnamed step leaves the next open step its text",
       0,
       {std::nullopt, "Hái nấm"},
       {-1},
       0,
       {{"- ", 16}, {"- Hái nấm", 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::instance().playerLists().task = task(c.stepIndex, c.names, c.counts, c.count);
    // Each case starts without a scroller, because a kept one would still hold the previous case's
    // line count.
    panel->taskScroller.reset();
    const std::vector<Call> calls = paintTask();
    // The map button's caption, the title, the steps, the two detail lines.
    ASSERT_EQ(calls.size(), c.steps.size() + 4);
    EXPECT_EQ(calls[1].text, "Lá thư của bà Mơ");
    EXPECT_EQ(calls[1].color, colourOf(14));
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(calls[2 + k].text, c.steps[k].text);
      EXPECT_EQ(calls[2 + k].color, colourOf(c.steps[k].style));
    }
    EXPECT_EQ(calls[calls.size() - 2].text, "Mang lá thư");
    // The closing detail line takes its own style, 12, whatever state the steps are in.
    EXPECT_EQ(calls.back().color, colourOf(12));
  }
}

TEST_F(PanelPagesTest, TaskLinesStepTwelvePixelsAndScrollRangeIsKeptFromTheFirstFrame) {
  World::instance().playerLists().task = task(0, {"Hái nấm", std::nullopt}, {-1, -1}, 0);
  const std::vector<Call> calls = paintTask();
  // Title, two step lines, five pixels, then the details.
  const float title = find(calls, "Lá thư của bà Mơ")->rect.y;
  std::vector<float> ys;
  // Starts at 2 to pass over the map caption and the title. The heights are taken relative to the
  // title, so the test does not depend on where the page begins.
  for (std::size_t k = 2; k < calls.size(); ++k) ys.push_back(calls[k].rect.y - title);
  ASSERT_EQ(ys.size(), 4u);
  EXPECT_EQ(ys[1] - ys[0], 12);
  // The gap from the last step to the details is the usual 12 pixels and the extra 5.
  EXPECT_EQ(ys[2] - ys[1], 17);
  EXPECT_EQ(ys[3] - ys[2], 12);
  // The unnamed step's line is neither counted nor a step of its own.
  EXPECT_EQ(panel->lineCount, 4);
  ASSERT_TRUE(panel->taskScroller);
  EXPECT_EQ(panel->taskScroller->itemCount, 4);
  // The scroller's window is the list height less 15 and 40: 65 pixels.
  EXPECT_EQ(panel->taskScroller->viewHeight, 120 - 15 - 40);

  World::instance().playerLists().task->detailLines.push_back("thêm một dòng");
  paintTask();
  EXPECT_EQ(panel->lineCount, 5);
  // The panel's count follows the new detail line to 5, while the scroller keeps the 4 it was made
  // with. Code that needs the new range has to reset the scroller.
  EXPECT_EQ(panel->taskScroller->itemCount, 4);
}

// Three states without a task: a player with no class set, then class 0 at stage 9, then class 0
// at stage 8. Stage 9 is the one that brings a hint and a scroller.
TEST_F(PanelPagesTest, TaskPageWithoutTask) {
  Char& player = Char::player();
  EXPECT_EQ(textsOf(paintTask()), Texts{"Bản đồ"});
  EXPECT_FALSE(panel->taskScroller);

  auto classless = std::make_shared<game::CharClass>();
  classless->id = 0;
  player.charClass = classless;
  player.progressStage = 9;
  const std::vector<Call> calls = paintTask();
  ASSERT_GT(calls.size(), 2u);
  // Index 0 is the map caption, so the hint's lines start at 1.
  for (std::size_t k = 1; k < calls.size(); ++k) EXPECT_EQ(calls[k].color, colourOf(18));
  EXPECT_EQ(calls[2].rect.y - calls[1].rect.y, 12);
  ASSERT_TRUE(panel->taskScroller);
  // The hint's lines are drawn but not entered into the scroller, which therefore has nothing to
  // scroll.
  EXPECT_EQ(panel->taskScroller->itemCount, 0);
  // Only the master gives a task to a player of no class at that stage.
  panel->taskScroller.reset();
  player.progressStage = 8;
  EXPECT_EQ(textsOf(paintTask()), Texts{"Bản đồ"});
  EXPECT_FALSE(panel->taskScroller);
}

TEST_F(PanelPagesTest, MapButtonPlaceAndGating) {
  // Returns the caption's height, or no value when the button is missing, so one helper serves
  // both the place and the gating checks.
  const auto captionY = [&] {
    const std::vector<Call> calls = paintTask();
    const Call* caption = find(calls, "Bản đồ");
    return caption ? std::optional<float>(caption->rect.y) : std::nullopt;
  };
  canvas->viewport().screenHeight = 300;
  const std::optional<float> low = captionY();
  canvas->viewport().screenHeight = 301;
  const std::optional<float> tall = captionY();
  ASSERT_TRUE(low && tall);
  // The layout changes between a screen height of 300 and 301. Since y grows downwards, the button
  // sits 5 pixels lower on the smaller screen.
  EXPECT_EQ(*low - *tall, 5);

  game::TileMap::state().mapId = 53;
  EXPECT_FALSE(captionY());
  // The map id is moved off 53 first, so the switched-off map flag is what this last check is
  // about.
  game::TileMap::state().mapId = 52;
  Panel::state().mapEnabled = false;
  EXPECT_FALSE(captionY());
}

TEST_F(PanelPagesTest, TaskScrollArrowsFollowTheScroller) {
  World::instance().playerLists().task = task(0, {"Hái nấm"}, {-1}, 0);
  // The first paint makes the scroller. Its limit and position can then be set by hand, because
  // later paints go on using the same one.
  paintTask();
  ASSERT_TRUE(panel->taskScroller);
  const auto arrows = [&] {
    paintTask();
    int n = 0;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const engine::RectF r = c.outputRect();
      // An arrow is a texture 9 wide with its left edge at 2 + 172 - 12 = 162. Both conditions are
      // needed to leave out other pictures.
      if (r.x == kListX + kListW - 12 && r.w == 9) ++n;
    }
    return n;
  };
  panel->taskScroller->limitY = 30;
  panel->taskScroller->scrollY = 0;
  // At the top there is one arrow, between the ends there are two, and at the limit of 30 there is
  // one again.
  EXPECT_EQ(arrows(), 1);
  panel->taskScroller->scrollY = 10;
  EXPECT_EQ(arrows(), 2);
  panel->taskScroller->scrollY = 30;
  EXPECT_EQ(arrows(), 1);
}

// --- The skill page.

class PanelSkillPageTest : public PanelPagesTest {
 protected:
  void SetUp() override {
    PanelPagesTest::SetUp();
    Char& p = Char::player();
    p.baseHp = 1200;
    p.baseKi = 900;
    p.baseDamage = 35;
    // Chosen to pass the 32-bit range: (21470 + 5) * 100000 = 2147500000, while the largest int32
    // is 2147483647. A cost worked out in 32 bits would not give the expected text.
    p.baseArmor = 21470;
    p.baseCritical = 15;
    p.hpPerPoint = 20;
    p.kiPerPoint = 20;
    p.damagePerPoint = 1;
    p.armorPerPoint = 1;
    p.criticalPerPoint = 1;
    classSkills = std::make_shared<game::CharClass>();
    classSkills->id = 2;
    p.charClass = classSkills;
    // Eight full rows of 24 fit, enough for the five stats, the intrinsic row and the one skill
    // that a test adds.
    panel->listArea.h = 200;
  }

  std::shared_ptr<game::SkillTemplate> addTemplate(int id, int kind, int maxLevel,
                                                   const std::string& name) {
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = static_cast<int8_t>(id);
    t->kind = kind;
    t->maxLevel = maxLevel;
    t->name = name;
    for (int level = 1; level <= maxLevel; ++level) {
      auto s = std::make_shared<game::Skill>();
      s->skillTemplate = t;
      s->level = level;
      // Level n costs 10000 * n, so the number in a row's text shows which level's cost was used.
      s->potentialNeeded = 10000LL * level;
      t->levels.push_back(s);
    }
    // Adding the template to the class is enough for a row to appear; without learn it is drawn as
    // not learnt.
    classSkills->skills.push_back(t);
    return t;
  }

  // The learnt skill is an object of its own that shares the template. It is tied to the class's
  // entry through that template and not by being one of its levels. The percent is in tenths, so
  // 455 is shown as 45.5%.
  void learn(const std::shared_ptr<game::SkillTemplate>& t, int level, int percent = 0) {
    auto s = std::make_shared<game::Skill>();
    s->skillTemplate = t;
    s->level = level;
    s->percent = static_cast<int16_t>(percent);
    Char::player().skills.push_back(s);
  }

  std::shared_ptr<game::CharClass> classSkills;
};

TEST_F(PanelSkillPageTest, StatRowsShowValuesCostsAndRaises) {
  const Texts texts = textsOf(paintSkills());
  // HP and KI cost their base plus 1000 (1200 gives 2.200) and damage costs a hundred times its
  // base (35 gives 3.500). The gain named at the end of each line comes from the per-point fields.
  const Texts expected{
      "HP gốc: 1.200",     "2.200 tiềm năng: tăng 20",
      "KI gốc: 900",       "1.900 tiềm năng: tăng 20",
      "Sức đánh gốc: 35",  "3.500 tiềm năng: tăng 1",
      "Giáp gốc: 21.470",  "2.147.500.000 tiềm năng: tăng 1",
      "Chí mạng gốc: 15%", game::Util::formatThousands(170000000000LL) + " tiềm năng: tăng 1"};
  EXPECT_EQ(texts, expected);
}

TEST_F(PanelSkillPageTest, SkillRowsByLearntLevelAndKind) {
  struct Case {
    const char* name;
    int id;
    int kind;
    int maxLevel;
    std::optional<int> level;
    int percent;
    Texts texts;
    int nameStyle;
    int barWidth;  // -1 no bar
  };
  // A learnt row names the cost of the next level: at level 2 that is level 3's 30000. The top
  // level hides the mastery even with a percent of 500. Mastery fills a bar of 50 pixels, and 50 *
  // 455 / 1000 = 22.75 is cut to 22. A skill not yet learnt shows the first level's cost, and
  // template 25 names a different teacher.
  const std::vector<Case> cases{
      {"learnt, next level's cost",
       3,
       1,
       5,
       2,
       0,
       {"Chưởng gió", "Cấp: 2", "Cấp 3 cần " + game::Util::formatThousands(30000) + " tiềm năng"},
       2,
       -1},
      {"at the top level even of the mastery kind",
       4,
       4,
       3,
       3,
       500,
       {"Chưởng gió", "Cấp: 3", "Đã đạt cấp tối đa"},
       2,
       -1},
      {"mastery part way",
       4,
       4,
       3,
       1,
       455,
       {"Chưởng gió", "Cấp: 1", "Thành thạo: ", "(45.5%)"},
       2,
       22},
      {"mastery complete",
       4,
       4,
       3,
       1,
       1000,
       {"Chưởng gió", "Cấp: 1", "Thành thạo: ", "(MAX)"},
       2,
       50},
      {"not learnt",
       3,
       1,
       5,
       std::nullopt,
       0,
       {"Chưởng gió", "Đủ " + game::Util::formatThousands(10000) + " tiềm năng đến Sư phụ để học"},
       7,
       -1},
      {"not learnt, taught elsewhere",
       25,
       1,
       5,
       std::nullopt,
       0,
       {"Chưởng gió", "Đủ " + game::Util::formatThousands(10000) + " tiềm năng đến Oster học"},
       7,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied, or the rows of earlier cases would be drawn as well and shift the
    // texts.
    classSkills->skills.clear();
    Char::player().skills.clear();
    const auto t = addTemplate(c.id, c.kind, c.maxLevel, "Chưởng gió");
    if (c.level) learn(t, *c.level, c.percent);
    const std::vector<Call> calls = paintSkills();
    // The first ten texts are the five stat rows. The intrinsic text is empty in this test and
    // adds none, so the skill's texts begin at index 10.
    ASSERT_EQ(calls.size(), 10 + c.texts.size());
    const Texts all = textsOf(calls);
    EXPECT_EQ(Texts(all.begin() + 10, all.end()), c.texts);
    EXPECT_EQ(calls[10].color, colourOf(c.nameStyle));
    const std::vector<engine::RectF> bars = fillsOf((0xB6FD36));
    if (c.barWidth < 0) {
      EXPECT_TRUE(bars.empty());
    } else {
      ASSERT_EQ(bars.size(), 1u);
      EXPECT_EQ(bars[0].w, c.barWidth);
      // The bar's background keeps the full 50 pixels however much of it is filled.
      ASSERT_EQ(fillsOf((0x6D646E)).size(), 1u);
      EXPECT_EQ(fillsOf((0x6D646E))[0].w, 50);
    }
  }
}

TEST_F(PanelSkillPageTest, IntrinsicRowKeepsItsOwnColour) {
  paintSkills();
  // Row 5 at y0 + 5 * 24, from the slot's right.
  const auto intrinsicFill = [&](uint32_t colour) {
    for (const engine::RectF& r : fillsOf(static_cast<int32_t>(colour)))
      if (r.y == kListY + 120 && r.x == kListX + 30) return true;
    return false;
  };
  EXPECT_TRUE(intrinsicFill(0xFFD084));
  panel->selectedRow = 5;
  paintSkills();
  // Selecting the row changes it to a second colour of its own.
  EXPECT_TRUE(intrinsicFill(0xFFFB84));

  game::World::instance().intrinsicText = "Tăng 5% sức đánh khi trời mưa";
  const std::vector<Call> calls = paintSkills();
  ASSERT_GT(calls.size(), 10u);
  EXPECT_EQ(calls[10].color, colourOf(12));
  // A long text may be split over several lines, so the pieces are joined and just a short part of
  // it is searched for.
  std::string joined;
  for (std::size_t k = 10; k < calls.size(); ++k) joined += calls[k].text;
  EXPECT_NE(joined.find("Tăng 5%"), std::string::npos);
}

// --- The clan page.

class PanelClanPageTest : public PanelPagesTest {
 protected:
  void SetUp() override {
    PanelPagesTest::SetUp();
    panel->tabWidth = 34;
    panel->clanButtons = {{"Tìm", "bang"}, {"Lập", "bang"}};
    panel->clanTitle.clear();
    panel->clanStatus.clear();
    panel->clanListView = panel->clanMembersView = panel->clanMessagesView = false;
    panel->clanSearchResult.reset();
    // No value at all, as opposed to an empty list, stands for a clan whose members are not known.
    game::World::instance().social.setClanMembers(std::nullopt);
    game::World::instance().social.setViewedClanMembers(std::nullopt);
    panel->rowCount = 2;
  }

  // Every member has the same power text and capsule count, so the tests tell members apart by
  // name and role.
  static std::shared_ptr<game::ClanMember> member(const std::string& name, int role) {
    auto m = std::make_shared<game::ClanMember>();
    m->name = name;
    m->role = static_cast<int8_t>(role);
    m->powerText = "1,2Tr";
    m->clanCapsules = 7;
    return m;
  }
};

TEST_F(PanelClanPageTest, NoClanShowsButtonsTitleAndStatus) {
  panel->clanListView = true;
  panel->clanStatus = "Đang tìm bang";
  panel->clanTitle = "Danh sách bang";
  panel->selectedRow = 0;
  panel->selectedColumn = 1;
  const std::vector<Call> calls = paintClan();
  // The status text is drawn before the rows and so comes first, each button adds its two caption
  // lines, and the title closes the list.
  EXPECT_EQ(textsOf(calls),
            (Texts{"Đang tìm bang", "Tìm", "bang", "Lập", "bang", "Danh sách bang"}));
  // The empty text sits below the middle of the list.
  EXPECT_GT(calls[0].outputRect().y, kListY + 60);
  // Two buttons of one tab width round the centre; the chosen one is lit.
  const int left = kListX + kListW / 2 - 34;
  const std::vector<engine::RectF> plain = fillsOf(Panel::kButtonColour);
  const std::vector<engine::RectF> lit = fillsOf(Panel::kRowSelected);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_EQ(plain[0].x, left);
  EXPECT_EQ(lit[0].x, left + 34);
  EXPECT_EQ(lit[0].w, 33);
}

TEST_F(PanelClanPageTest, SearchResultRowsAndEmblemRequestedOnce) {
  panel->clanListView = true;
  auto clan = std::make_shared<game::Clan>();
  // The drawn name keeps 23 letters and gains three dots. Its accented letters take more than one
  // byte in UTF-8, so a cut that counted bytes would land elsewhere and could split a letter.
  clan->name = "Những người gác đèn biển";  // 24 characters
  clan->slogan = "Đèn không tắt";
  clan->emblemId = 40000;  // past the 16 bits the catalogue keys by
  clan->members = 3;
  clan->maxMembers = 50;
  panel->clanSearchResult = std::vector<std::shared_ptr<game::Clan>>{clan};
  panel->rowCount = 3;
  // Empties the record of sent messages, so that the requests counted below all come from these
  // paints.
  sent.take();
  const std::vector<Call> calls = paintClan();
  EXPECT_EQ(textsOf(calls), (Texts{"Tìm", "bang", "Lập", "bang", "Những người gác đèn biể...",
                                   "Đèn không tắt", "3/50"}));
  EXPECT_EQ(find(calls, "Đèn không tắt")->color, colourOf(16));
  paintClan();
  paintClan();
  // The page has been painted three times by now. The first paint enters the emblem in the
  // catalogue and asks for it, and the entry stops the later paints from asking again.
  int asked = 0;
  for (const auto& m : sent.take())
    if (m.command == static_cast<int>(game::Request::CLAN_ICON)) ++asked;
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(game::ClanEmblem::state().catalogue.size(), 1u);

  // Drawn from the frame its pictures are known.
  game::ClanEmblem::state().catalogue[0]->frames = std::vector<int32_t>{567};
  paintClan();
  int centredIcons = 0;
  for (const Call& c : renderer.callsOf(Kind::Texture)) {
    const engine::RectF r = c.outputRect();
    // The emblem is found by its centre, 12 pixels from the list's left edge, so the size of its
    // picture does not matter.
    if (r.x + r.w / 2 == kListX + 12) ++centredIcons;
  }
  EXPECT_EQ(centredIcons, 1);
  for (const auto& m : sent.take())
    EXPECT_NE(m.command, static_cast<int>(game::Request::CLAN_ICON));
}

TEST_F(PanelClanPageTest, SlidingPageMovesWithTheSlideAndKeepsItsClip) {
  panel->clanListView = true;
  auto clan = std::make_shared<game::Clan>();
  clan->name = "Gió Nam";
  clan->slogan = "Đi cùng nhau";
  panel->clanSearchResult = std::vector<std::shared_ptr<game::Clan>>{clan};
  panel->rowCount = 3;
  const auto nameX = [&] {
    const std::vector<Call> calls = paintClan();
    const Call* name = find(calls, "Gió Nam");
    // A value far off the screen stands for a name that was not drawn, so that the comparison
    // below fails instead of a null pointer being followed.
    return name ? name->outputRect().x : -1000.0f;
  };
  const float atRest = nameX();
  panel->slideOffset = 10;
  // A positive slide moves the content to the left by the same number of pixels.
  EXPECT_EQ(nameX(), atRest - 10);
  // The list's clip after the slogan's own is the one the page began with.
  const std::vector<Call> clips = renderer.callsOf(Kind::BeginClip);
  // These are the clips of the slid frame, the last one painted. The slogan sets a narrower clip
  // of its own, and if the list's were not put back after it, the rows that follow would be cut to
  // the slogan's box.
  ASSERT_GE(clips.size(), 3u);
  EXPECT_EQ(clips.back().outputRect().x, clips.front().outputRect().x);
  EXPECT_EQ(clips.back().outputRect().y, clips.front().outputRect().y);
  EXPECT_EQ(clips.back().outputRect().w, clips.front().outputRect().w);
}

TEST_F(PanelClanPageTest, MemberRowsNameFontsByRole) {
  panel->clanMembersView = true;
  game::World::instance().social.setClanMembers(std::vector<std::shared_ptr<game::ClanMember>>{
      member("Bà Lụa", 0), member("Chú Gạo", 1), member("Bé Mận", 2), member("Ông Khói", 9)});
  // The viewed clan's list goes before the player's own.
  game::World::instance().social.setViewedClanMembers(game::World::instance().social.clanMembers());
  game::World::instance().social.setClanMembers(
      std::vector<std::shared_ptr<game::ClanMember>>{member("Khác", 2)});
  panel->rowCount = 6;
  // Six rows of 24 take 144 pixels, more than the usual 120, so the list is made taller to keep
  // the last member in view.
  panel->listArea.h = 200;
  const std::vector<Call> calls = paintClan();
  // Roles 0, 1 and 2 have styles of their own; a role outside them, such as 9, falls to style 5.
  const std::vector<std::pair<std::string, int>> names{
      {"Bà Lụa", 1}, {"Chú Gạo", 7}, {"Bé Mận", 6}, {"Ông Khói", 5}};
  for (const auto& [name, style] : names) {
    SCOPED_TRACE(name);
    const Call* c = find(calls, name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->color, colourOf(style));
  }
  EXPECT_FALSE(find(calls, "Khác"));
  const Call* power = find(calls, "Sức mạnh: 1,2Tr");
  ASSERT_TRUE(power);
  EXPECT_EQ(power->color, colourOf(16));
  EXPECT_TRUE(find(calls, "7"));
}

// A member's face is the avatar picture when the member has one, else the standing head.
TEST_F(PanelClanPageTest, MemberRowsShowTheAvatarOrElseTheHead) {
  constexpr int kAvatar = 1234;
  constexpr int kHeadImage = 1235;
  auto& smalls = game::ImageStore::state().smallImages;
  // The head image has the higher of the two ids, so making room for it makes room for the avatar
  // as well.
  if (smalls.size() <= kHeadImage) smalls.resize(kHeadImage + 1);
  smalls[kAvatar] = std::make_shared<game::Small>(game::Image::createOfSize(13, 11), kAvatar);
  smalls[kHeadImage] = std::make_shared<game::Small>(game::Image::createOfSize(7, 5), kHeadImage);
  auto head = std::make_shared<game::PartTemplate>(0);
  // All pieces get the same image and offset, so the expected place does not depend on which frame
  // of the head the page picks.
  for (auto& piece : head->pieces) piece = {kHeadImage, 4, -2};
  // The member's parts[0] of 1 is an index into this list, which is why entry 0 is filled with
  // null.
  game::GameData::state().partTemplates = {nullptr, head};
  const auto pictureAt = [](const std::vector<Call>& calls, int w, int h) {
    for (const Call& c : calls) {
      // The avatar and the head are told apart by the size of their textures, 13 by 11 and 7 by 5.
      if (c.kind == Kind::Texture && c.texture && c.texture->width() == w &&
          c.texture->height() == h)
        return std::optional<std::pair<float, float>>({c.outputRect().x, c.outputRect().y});
    }
    return std::optional<std::pair<float, float>>();
  };
  const struct {
    const char* what;
    int avatar;
    bool avatarShown;
  } cases[] = {{"with an avatar", kAvatar, true}, {"without one", -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = member("Bà Lụa", 0);
    m->parts[0] = 1;
    m->avatarId = c.avatar;
    panel->clanMembersView = true;
    game::World::instance().social.setClanMembers(std::vector<std::shared_ptr<game::ClanMember>>{m});
    panel->rowCount = 3;
    paintClan();
    const std::vector<Call> calls = renderer.callsOf(Kind::Texture);
    // The first member is row 2, below the buttons and the title.
    const float top = static_cast<float>(panel->listY() + 2 * panel->rowHeight);
    const auto avatar = pictureAt(calls, 13, 11);
    const auto face = pictureAt(calls, 7, 5);
    // Both are checked in each case, so drawing the head behind an avatar would fail as well.
    EXPECT_EQ(avatar.has_value(), c.avatarShown);
    EXPECT_EQ(face.has_value(), !c.avatarShown);
    if (avatar) {
      EXPECT_EQ(*avatar, std::make_pair(float(panel->listX()), top));
    }
    if (face) {
      // The head is moved by its piece's offset of 4 and -2 and then 3 pixels down, so it lands 1
      // pixel below the row's top.
      EXPECT_EQ(*face, std::make_pair(float(panel->listX() + 4), top - 2 + 3));
    }
  }

  // A head frame that stands higher than the row (as a character's head stands over its feet)
  // is lowered to the row's top, not cut by it.
  for (auto& piece : head->pieces) piece = {kHeadImage, 4, -30};
  auto m = member("Bà Lụa", 0);
  m->parts[0] = 1;
  game::World::instance().social.setClanMembers(std::vector<std::shared_ptr<game::ClanMember>>{m});
  paintClan();
  const auto face = pictureAt(renderer.callsOf(Kind::Texture), 7, 5);
  ASSERT_TRUE(face);
  // With an offset of -30 the same sum would put the head 27 pixels above the row. It is held at 1
  // pixel below the top instead, the same height as with the offset of -2.
  EXPECT_EQ(face->second, static_cast<float>(panel->listY() + 2 * panel->rowHeight + 1));
  game::GameData::state().partTemplates.clear();
}

TEST_F(PanelClanPageTest, MessageViewCountsRowsAndExplainsALoneMember) {
  panel->clanMessagesView = true;
  panel->clanStatus = "Chưa có tin nhắn";
  game::World::instance().social.setClanMembers(
      std::vector<std::shared_ptr<game::ClanMember>>{member("Bà Lụa", 0)});
  const std::vector<Call> calls = paintClan();
  // The status text comes first and the note to a lone member takes the next five lines, at 1 to
  // 5.
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "Chưa có tin nhắn");
  EXPECT_EQ(calls[1].text, "Hiện tại bang chỉ có");
  EXPECT_EQ(calls[5].text, " khác để mời họ vào bang");
  EXPECT_EQ(calls[1].color, colourOf(5));

  // With a second member the note goes; the row count follows the message list.
  game::World::instance().social.addClanMember(member("Chú Gạo", 1));
  auto msg = std::make_shared<game::ClanMessage>();
  msg->senderName = "Chú Gạo";
  msg->lines = {"Chào cả nhà"};
  // The same message is listed twice, which is enough here because the row count goes by entries.
  game::ClanMessage::state().messages = {msg, msg};
  const std::vector<Call> withTwo = paintClan();
  EXPECT_FALSE(find(withTwo, "Hiện tại bang chỉ có"));
  // Two messages and the two rows above them. The paint itself sets this count; the test did not.
  EXPECT_EQ(panel->rowCount, 4);
}

// A message's age follows the game's clock while the messages show, and stands still behind
// the member list.
TEST_F(PanelClanPageTest, AMessagesAgeFollowsTheClockWhileTheMessagesShow) {
  fixtures::FakeClock clock(1'900'000'000'000);
  panel->clanMessagesView = true;
  auto chat = std::make_shared<game::ClanMessage>();
  chat->senderName = "Chú Gạo";
  chat->lines = {"Chào cả nhà"};
  // The clock counts milliseconds and a message's time is in seconds, hence the division.
  chat->time = clock.millis() / 1000;
  game::ClanMessage::state().messages = {chat};
  const auto ageShown = [&](const std::string& text) { return find(paintClan(), text) != nullptr; };

  // Ages are brought up to date by input and not by painting, so each step of the clock needs an
  // input call before the text is read. An age of 0 is shown as one minute.
  game::ClanPage{}.input(*panel);
  EXPECT_TRUE(ageShown("1p trước"));
  // 3700 seconds are one hour, one minute and 40 seconds, and the odd seconds are dropped from the
  // text.
  clock.advanceMillis(3'700'000);
  game::ClanPage{}.input(*panel);
  EXPECT_TRUE(ageShown("1h1' trước"));

  // The messages flag stays on, so the member view takes precedence over it. A day passes, yet the
  // age keeps the 3700 seconds of the last update.
  panel->clanMembersView = true;
  clock.advanceMillis(86'400'000);
  game::ClanPage{}.input(*panel);
  EXPECT_EQ(chat->age, 3700);
}

TEST_F(PanelClanPageTest, MessageWithAnswersIsChosenByItsButtons) {
  panel->clanMessagesView = true;
  auto chat = std::make_shared<game::ClanMessage>();
  chat->lines = {"Chào cả nhà"};
  auto ask = std::make_shared<game::ClanMessage>();
  ask->kind = game::ClanMessage::kJoin;
  ask->lines = {"Xin vào bang"};
  ask->buttons = std::vector<std::string>{"Nhận", "Bỏ"};
  game::ClanMessage::state().messages = {chat, ask};
  // A lit row is a fill of the selection colour over the full list width at that row's top. The
  // width keeps a lit button from being taken for one.
  const auto rowLit = [&](int row) {
    for (const engine::RectF& r : fillsOf(Panel::kRowSelected))
      if (r.y == kListY + 24 * row && r.w == kListW) return true;
    return false;
  };

  // Row 2 is the first message, which has no buttons, so the row itself shows the selection.
  panel->selectedRow = 2;
  paintClan();
  EXPECT_TRUE(rowLit(2));

  panel->selectedRow = 3;
  panel->selectedColumn = 1;
  const std::vector<Call> calls = paintClan();
  // A message with buttons leaves its row unlit and shows the selection on the button in the
  // chosen column: "Bỏ", at index 1, takes style 6 and "Nhận" stays in style 5.
  EXPECT_FALSE(rowLit(3));
  const Call* take = find(calls, "Nhận");
  const Call* drop = find(calls, "Bỏ");
  ASSERT_TRUE(take && drop);
  EXPECT_EQ(take->color, colourOf(5));
  EXPECT_EQ(drop->color, colourOf(6));
  // Buttons 40 pixels apart, the last 22 pixels from the right edge.
  EXPECT_NEAR(drop->rect.x + drop->rect.w / 2 - (take->rect.x + take->rect.w / 2), 40, 1);
  const auto& images = game::GameScreen::state().images;
  int focused = 0;
  int plain = 0;
  for (const Call& c : renderer.callsOf(Kind::Texture)) {
    // Pictures are recognised by their texture pointer, after checking that the image was loaded.
    // One focused and one plain button show that the focus went to a single button.
    if (images.buttonFocused2 && c.texture == images.buttonFocused2->texture().get()) ++focused;
    if (images.button2 && c.texture == images.button2->texture().get()) ++plain;
  }
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(plain, 1);
}

}  // namespace
}  // namespace worldtest
