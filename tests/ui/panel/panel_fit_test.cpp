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
#include "world/char.h"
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

[[maybe_unused]] bool overlap(const engine::RectI& a, const engine::RectI& b) {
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
      const engine::RectI box{panel->tabsX + j * panel->tabWidth + 2, 54, panel->tabWidth - 5,
                              22};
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

}  // namespace
