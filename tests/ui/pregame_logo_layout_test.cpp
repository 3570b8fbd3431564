// The logo heads the server list and the account form without covering what they draw: at the
// window sizes a player meets and at zooms 1 and 2, its rectangle meets no button, field or
// text in the corner, and stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "engine/texture.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using Kind = fixtures::RecordingRenderer::Kind;

// Width and height are real pixels; the canvas gets them divided by the zoom, so 800 by 450 at
// zoom 2 is laid out as 400 by 225.
struct Window {
  int width;
  int height;
  int zoom;
};
constexpr Window kWindows[] = {{1280, 800, 1}, {1280, 800, 2}, {1024, 600, 1},
                               {1024, 600, 2}, {800, 450, 1},  {800, 450, 2}};

// Strict comparisons: rectangles that only share an edge do not meet, so a logo ending at y 40 may
// sit on a button starting at 40.
bool meet(const engine::RectF& a, const engine::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class PregameLogoLayoutTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    makeApp(false, true, true);
    canvas->serverSelectScreen = std::make_shared<game::ServerListScreen>();
    // A texture made here needs no picture file, and its pointer is how expectLogoClear finds the
    // logo among the recorded calls.
    canvas->world.logoImage =
        std::make_shared<game::Image>(engine::Texture::create(480, 240, {200, 80, 20, 255}));
    game::ServerListState& list = game::ServerListState::instance();
    ASSERT_TRUE(list.parse("Gò Sậy:127.0.0.1:1:0,0,0"));
    list.selectedServer = 0;
    list.firstShow = true;
    list.connectionState = 2;
  }
  // The zoom is static and outlives the test, so it goes back to 1 for the tests that follow.
  void TearDown() override { game::DrawContext::setZoom(1); }

  void useWindow(const Window& w) {
    game::DrawContext::setZoom(w.zoom);
    canvas->resize(w.width / w.zoom, w.height / w.zoom);
  }
  // Screens lay out in canvas units while the recorder works in real pixels, so x 10 becomes 20 at
  // zoom 2 before rectangles are compared.
  engine::RectF device(int x, int y, int w, int h) const {
    const auto z = static_cast<float>(game::DrawContext::zoom());
    return {x * z, y * z, w * z, h * z};
  }

  // Paints the screen and checks the logo against every text drawn and the given rectangles.
  void expectLogoClear(game::Screen& screen, const Window& w,
                       const std::vector<engine::RectF>& others) {
    fixtures::RecordingRenderer rec{{w.width, w.height}};
    game::DrawContext g(rec);
    screen.paint(g);
    std::vector<engine::RectF> logos;
    for (const auto& call : rec.callsOf(Kind::Texture))
      if (call.texture == canvas->world.logoImage->texture().get())
        logos.push_back(call.outputRect());
    // Guards front() below. A failed ASSERT leaves only this helper, so the caller goes on with
    // its next window.
    ASSERT_EQ(logos.size(), 1u) << "the logo is drawn once";
    const engine::RectF logo = logos.front();
    EXPECT_GE(logo.x, 0);
    EXPECT_GE(logo.y, 0);
    EXPECT_LE(logo.x + logo.w, static_cast<float>(w.width));
    // Still a logo: not shrunk to a stamp.
    EXPECT_GE(logo.h, 30.0f * w.zoom);
    for (const auto& r : others) EXPECT_FALSE(meet(logo, r)) << r.x << "," << r.y;
    // The corner's texts, right-aligned at the top: the version line and the address above it.
    for (const auto& call : rec.callsOf(Kind::Text)) {
      if (call.text.starts_with("v") || call.text == game::ServerListState::kSiteText) {
        const game::TextFont& font = game::TextFont::font(18);
        const int width = font.getWidth(call.text);
        // The rectangle is worked out from the font and these tops, not from the recorded call, so
        // 17 and 2 must follow the screen if it moves the lines.
        const int top = call.text.starts_with("v") ? 17 : 2;
        const engine::RectF text =
            device(canvas->viewport().screenWidth - 2 - width, top, width, font.getHeight());
        EXPECT_FALSE(meet(logo, text)) << "over the text " << call.text;
      }
    }
  }
};

TEST_F(PregameLogoLayoutTest, TheListsLogoStandsAboveItsButtons) {
  for (const bool account : {false, true}) {
    game::RecordStore::saveString(game::LoginScreen::kAccountRecord, account ? "tho.rung" : "");
    for (const Window& w : kWindows) {
      SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " zoom " << w.zoom
                                      << (account ? " with an account" : ""));
      // The record and the window size are set before switchTo, so the buttons read after it fit
      // both: three with an empty record, four with a stored account.
      useWindow(w);
      auto& list = static_cast<game::ServerListScreen&>(*canvas->serverSelectScreen);
      list.switchTo();
      std::vector<engine::RectF> buttons;
      for (const auto& c : list.commands())
        buttons.push_back(device(c->x, c->y, c->width, c->height));
      ASSERT_EQ(buttons.size(), account ? 4u : 3u);
      expectLogoClear(list, w, buttons);
    }
  }
}

TEST_F(PregameLogoLayoutTest, TheAccountFormsLogoStandsAboveItsBox) {
  canvas->loginScreen = std::make_shared<game::LoginScreen>();
  auto& login = static_cast<game::LoginScreen&>(*canvas->loginScreen);
  login.switchTo();
  for (const Window& w : kWindows) {
    SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " zoom " << w.zoom);
    useWindow(w);
    // Every canvas here is at least 400 wide, so the width is 180. The rectangles below are read
    // before expectLogoClear paints, so they are as useWindow left them, and the box's one spans
    // boxY - 10 to boxY + 95.
    const int boxWidth = canvas->viewport().screenWidth < 200 ? 160 : 180;
    expectLogoClear(login, w,
                    {device(login.boxX, login.boxY - 10, boxWidth, 105),
                     device(login.okCommand->x, login.okCommand->y, login.okCommand->width,
                            login.okCommand->height)});
  }
}

}  // namespace
