// The conversation box: paging with its guard, the waiting text, the box's size, the line
// codes, the refused link, and two headless pictures of a conversation and of a mounted
// character with an aura.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/device_info.h"
#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/text_font.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/app_object.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/npc.h"
#include "world/overlay.h"
#include "world/small_records.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::Char;
using game::TalkBox;

constexpr int kDelay = TalkBox::kConversationDelay;

game::ImagePtr solid(int w, int h, Rgba c) {
  return std::make_shared<game::Image>(engine::Texture::create(w, h, c));
}

// Frames of an aura: a band of colour around a clear middle, so that the figure shows through.
game::ImagePtr ring(int w, int frameH, int frames, Rgba c, int band) {
  auto t = engine::Texture::create(w, frameH * frames, c);
  for (int y = 0; y < frameH * frames; ++y) {
    const int fy = y % frameH;
    for (int x = band; x < w - band; ++x) {
      if (fy >= band && fy < frameH - band) t->setPixel(x, y, {0, 0, 0, 0});
    }
  }
  return std::make_shared<game::Image>(std::move(t));
}

class TalkBoxTest : public WorldScreenTest {
 protected:
  static TalkBox::State& box() { return TalkBox::state(); }
  static void press() { box().pagedBox->centreCommand->performAction(); }
  static void updates(int n) {
    for (int i = 0; i < n; ++i) box().pagedBox->update();
  }
};

TEST_F(TalkBoxTest, PagesTurnAfterTheGuardAndTheLastOneUnlocks) {
  TalkBox::sayPaged("Trang một\nTrang hai\n\nTrang bốn", kDelay, nullptr);
  EXPECT_TRUE(Char::state().inputLocked);
  auto first = box().pagedBox;
  EXPECT_EQ(first->pages.size(), 4u);  // the empty page is kept
  EXPECT_EQ(first->centreCommand->caption, "Tiếp tục");
  // During the first 10 updates the page command does nothing.
  updates(9);
  press();
  EXPECT_EQ(box().pagedBox, first);
  updates(1);
  press();
  ASSERT_NE(box().pagedBox, first);
  EXPECT_EQ(box().pagedBox->pageIndex, 1);
  EXPECT_EQ(box().pagedBox->lines, (std::vector<std::string>{"Trang hai"}));
  EXPECT_EQ(box().pagedBox->centreCommand, first->centreCommand);
  for (int page = 2; page < 4; ++page) {
    updates(10);
    press();
  }
  EXPECT_EQ(box().pagedBox->pageIndex, 3);
  EXPECT_EQ(box().pagedBox->centreCommand->caption, "Tiếp tục");  // also on the last page
  updates(10);
  press();
  EXPECT_EQ(box().pagedBox, nullptr);
  EXPECT_FALSE(Char::state().inputLocked);
  EXPECT_TRUE(Char::state().activeTalkBox.expired());

  TalkBox::sayPaged("Một trang", kDelay, nullptr);
  EXPECT_EQ(box().pagedBox->centreCommand->caption, "Đóng");
}

TEST_F(TalkBoxTest, AWaitingTextFollowsTheConversationAndOnlyTheLatestWaits) {
  auto guide = std::make_shared<game::Npc>(-1, 0, 0, 0, 0, 12);
  TalkBox::sayWhenFree("Chào cháu", guide);
  ASSERT_NE(box().pagedBox, nullptr);
  EXPECT_TRUE(box().pendingText.empty());
  TalkBox::sayWhenFree("Lời thứ hai", guide);
  TalkBox::sayWhenFree("Lời thứ ba", guide);
  EXPECT_EQ(box().pendingText, "Lời thứ ba");
  updates(10);
  press();
  ASSERT_NE(box().pagedBox, nullptr);
  EXPECT_EQ(box().pagedBox->lines, (std::vector<std::string>{"Lời thứ ba"}));
  EXPECT_EQ(box().pagedBox->speaker, guide);
  EXPECT_TRUE(box().pendingText.empty());
}

TEST_F(TalkBoxTest, TheBoxFitsItsText) {
  auto shortBox = TalkBox::open("Vâng ạ", kDelay, nullptr);
  EXPECT_EQ(shortBox->width, 64);
  auto wide = TalkBox::open("Cháu hãy đi về phía đông, qua cây cầu gỗ", kDelay, nullptr);
  EXPECT_EQ(wide->width, 240 - 30);
  EXPECT_EQ(wide->height, 12 * static_cast<int>(wide->lines.size()) + 25);
  // A box taller than the screen allows is cut to the screen's height - 80.
  std::string tall;
  for (int i = 0; i < 20; ++i) tall += "Dòng chữ số " + std::to_string(i) + " ";
  auto cut = TalkBox::open(tall, kDelay, nullptr);
  EXPECT_EQ(cut->height, 144 - 80);
  // The newest box is the active one; a box with a speaker leaves once another is active.
  auto speaker = std::make_shared<game::Npc>(-1, 0, 0, 0, 0, 12);
  auto spoken = TalkBox::open("Xin chào bạn nhỏ", kDelay, speaker);
  EXPECT_EQ(TalkBox::active(), spoken);
  TalkBox::open("Một hộp khác", kDelay, nullptr);
  spoken->update();
  const auto& overlays = game::Overlay::state().overlays;
  EXPECT_EQ(std::count(overlays.begin(), overlays.end(), spoken), 0);
}

TEST_F(TalkBoxTest, LineCodesSetColourAndAlignmentAndCarryTheColourOn) {
  auto b = TalkBox::open("x", kDelay, nullptr);
  b->width = 200;
  b->x = 10;
  b->y = 20;
  b->lines = {"|3|2|Đỏ nhạt giữa", "Vẫn đỏ nhạt", "|3|0|Không vẽ", "--",
              "|1|Xanh lá",        "<5>giây",     "|x|2|Sai mã"};
  renderer.clear();
  game::DrawContext g(renderer);
  b->paint(g);
  const auto texts = renderer.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 4u);
  // A style's colour as it reads on the box's white.
  const auto colourOf = [](int style) {
    return game::DrawContext::readableOn(game::TextFont::font(style).textColor(), 0xFFFFFF);
  };
  EXPECT_NE(colourOf(7), game::TextFont::font(7).textColor());
  EXPECT_EQ(texts[0].text, "Đỏ nhạt giữa");
  EXPECT_EQ(texts[0].color, colourOf(15));
  EXPECT_EQ(texts[1].text, "Vẫn đỏ nhạt");
  EXPECT_EQ(texts[1].color, colourOf(15));
  EXPECT_EQ(texts[2].text, "Xanh lá");
  EXPECT_EQ(texts[2].color, colourOf(7));
  EXPECT_EQ(texts[3].text, "5 giây");
  // The countdown steps once a second.
  clock.advanceMillis(1000);
  renderer.clear();
  b->paint(g);
  EXPECT_EQ(renderer.callsOf(Kind::Text)[3].text, "4 giây");
}

TEST_F(TalkBoxTest, TheLinkOpensOnlyAsAWebAddressAndNeverEndsTheClient) {
  TalkBox::sayScroll("Tin từ máy chủ", kDelay, nullptr);
  auto notice = box().scrollBox;
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(box().scroller, nullptr);
  EXPECT_TRUE(Char::state().inputLocked);
  notice->perform(TalkBox::kOpenLink, std::string("file:///etc/passwd"));
  EXPECT_EQ(box().scrollBox, nullptr);
  EXPECT_EQ(box().scroller, nullptr);
  EXPECT_FALSE(Char::state().inputLocked);
  EXPECT_EQ(exits_, 0);
  TalkBox::sayScroll("Tin thứ hai", kDelay, nullptr);
  box().scrollBox->perform(TalkBox::kOpenLink, std::string("javascript:alert(1)"));
  EXPECT_EQ(exits_, 0);
}

// The server's pop-up is a scrolling notice: it locks the controls, scrolls with the keys and
// closes with its own button through the canvas.
TEST_F(TalkBoxTest, AServerPopupScrollsAndClosesWithItsButton) {
  game::GameScreen::show();
  std::string text;
  for (int i = 0; i < 30; ++i) text += "Dòng " + std::to_string(i) + " của thông báo\n";
  game::GameScreen::showNpcPopup(12, text, 0, "", "");
  const std::shared_ptr<TalkBox> notice = box().scrollBox;
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(box().scroller, nullptr);
  EXPECT_TRUE(Char::state().inputLocked);
  ASSERT_TRUE(notice->leftCommand);
  EXPECT_EQ(notice->leftCommand->actionId, TalkBox::kClose);
  EXPECT_FALSE(notice->rightCommand);

  game::InputState& in = canvas->input();
  const game::KeySlot down = game::directionKeys(game::DeviceInfo::state().isPC).down;
  in.keyDown[down] = true;
  canvas->update();
  in.keyDown[down] = false;
  EXPECT_GT(box().scroller->targetY, 0);

  in.keyPressed[game::KeySlot::kLeftSoft] = true;
  canvas->update();
  EXPECT_EQ(box().scrollBox, nullptr);
  EXPECT_EQ(box().scroller, nullptr);
  EXPECT_FALSE(Char::state().inputLocked);
  canvas->update();
  const auto& overlays = game::Overlay::state().overlays;
  EXPECT_TRUE(std::none_of(overlays.begin(), overlays.end(),
                           [&](const auto& o) { return o.get() == notice.get(); }));

  // A kind without buttons has nothing to close a notice with: a plain box, no lock.
  game::GameScreen::showNpcPopup(12, "Không nút", 2, "", "");
  EXPECT_EQ(box().scrollBox, nullptr);
  EXPECT_FALSE(Char::state().inputLocked);
  ASSERT_TRUE(TalkBox::active());
  EXPECT_EQ(TalkBox::active()->lines, std::vector<std::string>{"Không nút"});
}

// The conversation's button takes a click where it is drawn, on a computer as on a phone, as
// a quick click or a held press: one click turns one page and the last one closes the box. A
// click beside the button and the key it already had keep their meaning.
TEST_F(TalkBoxTest, AClickOnTheConversationsButtonRunsItOnce) {
  struct Case {
    const char* name;
    bool desktop;
    int heldFrames;  // frames between the press and the release; 0 is one instant
  };
  const Case cases[] = {
      {"quick click on a computer", true, 0},
      {"held click on a computer", true, 4},
      {"quick tap on a phone", false, 0},
      {"held tap on a phone", false, 4},
  };
  game::GameScreen::show();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) canvas->update();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::DeviceInfo::state().isPC = c.desktop;
    TalkBox::sayPaged("Trang một\nTrang hai", kDelay, nullptr);
    frames(10);  // past the page guard
    const game::UiCommand& button = *box().pagedBox->centreCommand;
    const int bx = button.x + button.width / 2;
    const int by = button.y + button.height / 2;
    const auto click = [&](int px, int py) {
      canvas->pointerPressedAt(px, py);
      frames(c.heldFrames);
      canvas->pointerReleasedAt(px, py);
      frames(1);
    };

    click(bx, button.y - 20);  // above the button, on the box
    ASSERT_NE(box().pagedBox, nullptr);
    EXPECT_EQ(box().pagedBox->pageIndex, 0);

    click(bx, by);
    ASSERT_NE(box().pagedBox, nullptr);
    EXPECT_EQ(box().pagedBox->pageIndex, 1);
    frames(10);  // the click is spent: the new page stays
    ASSERT_NE(box().pagedBox, nullptr);
    EXPECT_EQ(box().pagedBox->pageIndex, 1);

    click(button.x + 1, button.y + button.height - 1);  // the button's corner
    EXPECT_EQ(box().pagedBox, nullptr);
    EXPECT_FALSE(Char::state().inputLocked);
  }

  // Enter pages as before.
  game::DeviceInfo::state().isPC = true;
  TalkBox::sayPaged("Một trang", kDelay, nullptr);
  frames(10);
  canvas->input().keyPressed[game::KeySlot::kEnter] = true;
  frames(1);
  EXPECT_EQ(box().pagedBox, nullptr);
}

// On a phone a link the browser takes hands the player over and the client quits, leaving the
// notice for the return; a refused link (as in the test above) closes it on every device.
TEST_F(TalkBoxTest, APhoneQuitsForTheLinkAndKeepsTheNotice) {
  std::vector<std::string> opened;
  game::AppObject::instanceOrNull()->linkOpener = [&](std::string_view link) {
    opened.emplace_back(link);
    return true;
  };
  game::DeviceInfo::state().isPC = false;
  TalkBox::sayScroll("Tin từ máy chủ", kDelay, nullptr);
  box().scrollBox->perform(TalkBox::kOpenLink, std::string("https://tin.example/"));
  EXPECT_NE(box().scrollBox, nullptr);
  EXPECT_EQ(exits_, 1);
  game::DeviceInfo::state().isPC = true;
  box().scrollBox->perform(TalkBox::kOpenLink, std::string("https://tin.example/"));
  EXPECT_EQ(box().scrollBox, nullptr);
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(opened.size(), 2u);
}

// --- Pictures to look at.

class TalkPictureTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::installGameLinks();
    game::ImageStore::state().smallImages.resize(1000);
    putSmall(100, solid(14, 14, {240, 200, 160, 255}));
    putSmall(200, solid(14, 8, {70, 60, 140, 255}));
    putSmall(300, solid(16, 12, {200, 60, 40, 255}));
    putSmall(12, solid(24, 24, {240, 200, 160, 255}));
    auto part = [](int kind, int image, int8_t dx, int8_t dy) {
      auto p = std::make_shared<game::PartTemplate>(kind);
      for (auto& piece : p->pieces) piece = {static_cast<int16_t>(image), dx, dy};
      return p;
    };
    auto& parts = game::GameData::state().partTemplates;
    parts.assign(10, nullptr);
    parts[5] = part(0, 100, 6, 0);
    parts[6] = part(1, 200, 1, 2);
    parts[7] = part(2, 300, 1, -4);
    game::TileMap::state().shadowImage = solid(18, 4, {20, 20, 20, 255});
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    cam.cameraX = 0;
    cam.cameraY = 0;
  }
  static void putSmall(int id, game::ImagePtr image) {
    game::ImageStore::state().smallImages[static_cast<std::size_t>(id)] =
        std::make_shared<game::Small>(std::move(image), id);
  }
};

TEST_F(TalkPictureTest, AGuideWithItsNameAndAConversationOfTwoPages) {
  auto t = std::make_shared<game::NpcTemplate>();
  t->templateId = 1;
  t->name = "Ông Già Làng";
  t->headPart = 5;
  t->legPart = 6;
  t->bodyPart = 7;
  game::GameData::state().npcTemplates = {nullptr, t};
  auto guide = std::make_shared<game::Npc>(0, 1, 120, 60, 1, 12);
  TalkBox::sayPaged(
      "Chào cháu! Ngôi làng này đang gặp nguy, hãy giúp ông tìm viên ngọc.\nĐi qua cây cầu gỗ "
      "rồi rẽ trái.",
      kDelay, guide);
  auto page = TalkBox::state().pagedBox;
  page->update();

  fixtures::HeadlessFrame frame(240, 144);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        g.setColor(0x6FA86A);
        g.fillRect(0, 60, 240, 84);
        guide->paint(g);
        guide->drawNameLayer(g);
        page->paint(g);
      },
      engine::Color::fromRgb24(0x8FC8F0));
  ASSERT_TRUE(frame.savePng("world/npc_conversation.png"));
  // The white box at the bottom, the name in yellow above the guide's head (on its dark
  // plate, the small glyphs' edges soften towards it).
  const engine::RectI inside{page->x + 4, page->y + 4, page->width - 8, page->height - 8};
  EXPECT_GT(frame.countColor(inside, {255, 255, 255, 255}, 8), 200);
  EXPECT_GT(
      frame.count({90, 10, 60, 30}, [](Rgba p) { return p.r > 160 && p.g > 160 && p.b < 90; }), 5);
  EXPECT_EQ(page->centreCommand->caption, "Tiếp tục");
}

TEST_F(TalkPictureTest, APopupsLinkShowsItsHostAboveTheButtons) {
  game::GameScreen::showNpcPopup(12, "Lễ hội mùa gặt đã mở, mời bạn xem.", 1,
                                 "https://le-hoi.example/mua-gat?ma=7", "Xem");
  auto box = TalkBox::active();
  ASSERT_TRUE(box);
  box->update();
  fixtures::HeadlessFrame frame(240, 144);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        box->paint(g);
      },
      engine::Color::fromRgb24(0x6FA86A));
  ASSERT_TRUE(frame.savePng("world/npc_popup_link.png"));
  ASSERT_FALSE(box->lines.empty());
  EXPECT_EQ(box->lines.back(), "→ le-hoi.example");
  // The host's line is dark text inside the white box, above the buttons' row.
  const int hostY = box->y + static_cast<int>(box->lines.size()) * 12 - 12;
  ASSERT_TRUE(box->rightCommand);
  EXPECT_LT(hostY + 12, box->rightCommand->y);
  EXPECT_GT(frame.count({box->x + 4, hostY, box->width - 8, 12},
                        [](Rgba p) { return p.r < 90 && p.g < 90 && p.b < 90; }),
            10);
}

TEST_F(TalkPictureTest, AMountedCharacterWithAnAura) {
  auto rider = std::make_shared<Char>();
  rider->x = 120;
  rider->y = 100;
  rider->head = 5;
  rider->leg = 6;
  rider->body = 7;
  rider->bag = -1;
  rider->status = Char::kStand;
  rider->auraId = 3;
  rider->levelIndex = 17;
  // Both aura options on, as a player who keeps them.
  Char::state().isPaintAura = true;
  Char::state().isPaintAura2 = true;
  game::ImageStore::state().smallImages.resize(8000);
  putSmall(7598, solid(30, 24, {255, 230, 80, 255}));
  putSmall(7599, solid(20, 16, {255, 250, 180, 255}));
  game::ImageCache::put("aura_3_0", ring(44, 60, 2, {120, 80, 230, 255}, 6), 2);
  game::ImageCache::put("aura_3_1", ring(30, 44, 2, {190, 160, 255, 255}, 2), 2);
  auto& im = const_cast<Char::Images&>(Char::images());
  im.mounts[1] = solid(50, 120, {120, 70, 30, 255});   // race 1, back
  im.mounts[2] = solid(50, 120, {150, 100, 50, 255});  // race 1, front
  rider->race = 1;
  rider->mountRace = 1;
  rider->mountCarrying = true;
  rider->mountX = 120;
  rider->mountY = 100;
  rider->mountDx = -25;
  rider->mountDy = -10;
  clock.advanceMillis(2000);

  fixtures::HeadlessFrame frame(240, 144);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        g.setColor(0x6FA86A);
        g.fillRect(0, 100, 240, 44);
        rider->paint(g);
      },
      engine::Color::fromRgb24(0x8FC8F0));
  ASSERT_TRUE(frame.savePng("world/mounted_aura.png"));
  // The back aura's band around the rider, the rider's head inside it, the mount below.
  EXPECT_GT(frame.count({95, 35, 50, 60}, [](Rgba p) { return p.b > 200 && p.r < 140; }), 50);
  EXPECT_TRUE(fixtures::near(frame.at(120, 72), {240, 200, 160, 255}, 8));
  EXPECT_GT(
      frame.count({95, 90, 50, 30}, [](Rgba p) { return p.r > 100 && p.g < 110 && p.b < 60; }), 50);
}

}  // namespace
}  // namespace worldtest
