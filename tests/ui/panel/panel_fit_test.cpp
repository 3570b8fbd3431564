// The panel's texts stay inside their boxes at the narrowest window, 1024 by 600 at zoom 2: the
// tab captions inside their tab buttons, the header's lines apart and inside the header, clear
// of the close button. Read from the pixels each text leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "engine/geometry.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "ui/panel/panel.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace {

using game::Panel;
using Readings = std::vector<fixtures::TextReading>;

constexpr int kZoom = 2;
constexpr int kWidth = 1024;
constexpr int kHeight = 600;

// Logical pixels as the frame holds them.
engine::RectI logical(const engine::RectI& r) {
  return {r.x / kZoom, r.y / kZoom, (r.x + r.w + kZoom - 1) / kZoom - r.x / kZoom,
          (r.y + r.h + kZoom - 1) / kZoom - r.y / kZoom};
}

bool inside(const engine::RectI& in, const engine::RectI& box) {
  return in.x >= box.x && in.y >= box.y && in.x + in.w <= box.x + box.w &&
         in.y + in.h <= box.y + box.h;
}

bool overlap(const engine::RectI& a, const engine::RectI& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const engine::RectI& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

class PanelFitTest : public fighttest::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    game::DrawContext::setZoom(kZoom);
    game::TextFont::createFonts();
    canvas->viewport().screenWidth = kWidth / kZoom;
    canvas->viewport().screenHeight = kHeight / kZoom;
    canvas->viewport().isTouch = true;
    canvas->secondPanel.reset();
    Panel::state().panelWidth = canvas->viewport().panelWidth;
    Panel::loadImages();
    panel = std::make_shared<Panel>();
    canvas->panel = panel;
  }
  void TearDown() override {
    game::DrawContext::setZoom(1);
    game::TextFont::createFonts();
    FightTest::TearDown();
  }

  void settle() {
    panel->slideOffset = panel->slideTarget;
    panel->isShown = true;
    panel->show();
  }

  Readings read(const std::string& name) {
    return fixtures::readTexts(
        kWidth, kHeight,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          panel->paint(g);
        },
        "fit/panel_" + name + ".png");
  }

  // The text whose glyphs' middle lies across the box, or any of that text without a box.
  static const fixtures::TextReading* find(const Readings& readings, const std::string& text,
                                           const engine::RectI& box = {}) {
    for (const auto& r : readings) {
      if (r.text != text) continue;
      const engine::RectI g = logical(r.glyphs);
      const int middle = g.x + g.w / 2;
      if (box.w == 0 || (middle >= box.x && middle < box.x + box.w)) return &r;
    }
    return nullptr;
  }

  // Every line of every tab caption inside its tab's button, clear of the button's border.
  void expectCaptionsInsideTheirTabs(const std::string& name) {
    const Readings readings = read(name);
    ASSERT_GT(panel->tabCount(), 1) << name;
    for (int j = 0; j < panel->tabCount(); ++j) {
      // The button is 25 high from y 52 with a border of about a pixel and a half.
      const engine::RectI box{panel->tabsX + j * panel->tabWidth + 2, 54, panel->tabWidth - 5, 22};
      for (const std::string& line : panel->tabCaptions[static_cast<std::size_t>(j)]) {
        if (line.empty()) continue;
        const fixtures::TextReading* r = find(readings, line, box);
        ASSERT_NE(r, nullptr) << name << ": " << line;
        EXPECT_TRUE(inside(logical(r->glyphs), box))
            << name << ": \"" << line << "\" at " << describe(logical(r->glyphs)) << " in "
            << describe(box);
      }
    }
  }

  std::shared_ptr<Panel> panel;
};

TEST_F(PanelFitTest, TabCaptionsStayInsideTheirButtons) {
  game::World::instance().playerLists().shop = {{}, {}};
  panel->mainTabCaptions = game::TextTable::instance().mainPanelTabsWithClan;
  panel->captionsByType[Panel::TYPE_MAIN] = panel->mainTabCaptions;
  panel->showMain();
  settle();
  expectCaptionsInsideTheirTabs("main_tabs");

  panel->captionsByType[Panel::TYPE_SHOP] = Panel::CaptionSet{{"Áo", "quần"}, {"Thư", "từ"}};
  panel->showShop(0);
  settle();
  expectCaptionsInsideTheirTabs("shop_tabs");
}

// The own clan's level and slogan share a line: the slogan's window starts after the level.
// The account's server line and the combine's lines stay inside the header, the combine's
// clear of the close button above its right end too; the combine's hint inside its list.
TEST_F(PanelFitTest, HeaderLinesStayApartAndInsideTheHeader) {
  auto clan = std::make_shared<game::Clan>();
  clan->name = "Hội Đồng Xanh";
  clan->slogan = "Cùng nhau ra đồng";
  clan->level = 2;
  player->clan = clan;
  panel->mainTabCaptions = game::TextTable::instance().mainPanelTabsWithClan;
  panel->captionsByType[Panel::TYPE_MAIN] = panel->mainTabCaptions;
  panel->showMain();
  panel->currentTab = 3;
  settle();
  Readings readings = read("clan_header");
  const fixtures::TextReading* level = find(readings, "Cấp: 2");
  const fixtures::TextReading* slogan = find(readings, clan->slogan);
  ASSERT_TRUE(level && slogan);
  EXPECT_FALSE(overlap(logical(level->glyphs), logical(slogan->glyphs)))
      << describe(logical(level->glyphs)) << " and " << describe(logical(slogan->glyphs));

  const engine::RectI header{panel->frameX, 0, panel->frameW, 50};
  const engine::RectI close{panel->closeCommand->x, panel->closeCommand->y, 20, 20};
  game::ServerListState& servers = game::ServerListState::instance();
  servers.entries.clear();
  servers.entries.push_back({});
  servers.entries.back().name = "Ferrowick";
  servers.selectedServer = 0;
  panel->currentTab = 4;
  readings = read("functions_header");
  const fixtures::TextReading* server = nullptr;
  for (const auto& r : readings)
    if (r.text.starts_with("Máy chủ")) server = &r;
  ASSERT_NE(server, nullptr);
  // Its room ends ten pixels short of the list's right edge, as the slogan's does.
  EXPECT_TRUE(inside(logical(server->glyphs), {header.x, 0, panel->listW() - 10, header.h}))
      << describe(logical(server->glyphs));

  // As the server's message leaves them: split in other fonts at the panel's width.
  const int width = Panel::state().panelWidth;
  game::World::instance().trade.setCombineInfo(
      game::TextFont::font(2).splitToArray("Ghép hai món đồ thành một món tốt hơn", width));
  panel->showCombine();
  panel->combineHints =
      game::TextFont::font(10).splitToArray("Chọn hai món đồ trong túi rồi chọn Ghép", width);
  settle();
  readings = read("combine_header");
  const engine::RectI list{panel->listX(), panel->listY(), panel->listW(), panel->listH()};
  int hintLines = 0;
  for (const auto& r : readings) {
    const engine::RectI g = logical(r.glyphs);
    if (g.y < list.y || g.y >= list.y + list.h) continue;
    ++hintLines;
    EXPECT_TRUE(inside(g, list)) << r.text << " at " << describe(g) << " in " << describe(list);
  }
  EXPECT_GE(hintLines, 2);
  int lines = 0;
  for (const auto& r : readings) {
    const engine::RectI g = logical(r.glyphs);
    if (g.y >= header.h) continue;
    ++lines;
    EXPECT_TRUE(inside(g, {header.x + 45, 0, header.w - 45, header.h}))
        << r.text << " at " << describe(g);
    EXPECT_FALSE(overlap(g, close)) << r.text << " at " << describe(g);
  }
  EXPECT_GE(lines, 2);
}

}  // namespace
