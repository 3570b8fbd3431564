// The message, friend and enemy pages and the plain text pages, as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/image/image.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/pages/account_page.h"
#include "ui/panel/pages/auto_options_page.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/pages/enemies_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/settings_page.h"
#include "ui/panel/pages/stats_page.h"
#include "ui/panel/pages/travel_page.h"
#include "ui/panel/panel.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Panel;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;
using Texts = std::vector<std::string>;

// Reads the expected colour from the font itself, so the tests pin which style a page picks and
// not a literal colour value.
engine::Color colourOf(int style) { return game::TextFont::font(style).textColor(); }

// The list rectangle spans x 2 to 238 and y 20 to 140. With 24-high rows, row k has its top at 20
// + 24k minus the scroll, so five rows fit exactly and a sixth starts on the bottom edge.
constexpr int kListX = 2;
constexpr int kListY = 20;
constexpr int kListW = 236;
constexpr int kListH = 120;

// A solid fill as drawn: its rectangle and colour.
struct Fill {
  // Output rectangle, after the one-pixel texture has been stretched.
  engine::RectF rect;
  // Packed as 0xRRGGBB without alpha, so it compares directly with the panel's colour constants.
  int32_t rgb;
};

// Paints single pages on the main panel and inspects what the recording renderer collected. The
// panel, the world's social lists and the static states are shared by all tests here, so SetUp
// puts the ones it needs back to a known start. The helpers that count fills and pictures read the
// latest recording, so they belong after a paint and before the next one.
class PanelPaintPeopleTest : public WorldScreenTest {
 protected:
  // Gives each test an unscrolled panel with no selection (-1), no rows and empty message, friend,
  // enemy and command lists. Tests that rely on other shared state, such as the world chat switch
  // or the notice lines, have to set it themselves.
  void SetUp() override {
    WorldScreenTest::SetUp();
    // Comes before the button pictures are replaced below, so that whatever it loads cannot
    // overwrite the marks.
    if (!game::GameScreen::state().imagesLoaded) game::GameScreen::loadImages();
    canvas->secondPanel.reset();
    panel = &Panel::main();
    panel->frameX = 0;
    panel->listArea = {kListX, kListY, kListW, kListH};
    panel->rowHeight = 24;
    panel->scrollOffset = 0;
    panel->scrollLimit = 0;
    panel->selectedRow = -1;
    panel->rowCount = 0;
    panel->messageList.clear();
    game::World::instance().social.clearFriends();
    game::World::instance().social.clearEnemies();
    panel->commandList.clear();
    // Marks that tell the pictures apart by size.
    auto& images = game::GameScreen::state().images;
    // The plain button, the focused button and the arrow each get a size of their own, which is
    // how picturesOfSize recognises them. Changing one of these sizes means changing the counts
    // asked for in the tests.
    images.button2 = game::Image::createOfSize(30, 18);
    images.buttonFocused2 = game::Image::createOfSize(32, 20);
    auto& monsters = game::Monster::state();
    monsters.arrowSheet = game::Image::createOfSize(9, 6);
    monsters.arrowSheetLoaded = true;
  }

  template <typename Paint>
  std::vector<Call> paintTexts(Paint paint) {
    return paneltest::paintTexts(renderer, paint);
  }
  template <typename Paint>
  Texts texts(Paint paint) {
    return paneltest::texts(renderer, paint);
  }
  static const Call* find(const std::vector<Call>& calls, const std::string& text) {
    return paneltest::find(calls, text);
  }

  // The solid fills of the last paint (one-pixel textures stretched).
  std::vector<Fill> fills() const {
    std::vector<Fill> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      // Only a 1 by 1 texture counts as a solid fill; pictures, which are larger, are passed over.
      if (!c.texture || c.texture->width() != 1 || c.texture->height() != 1) continue;
      // The colour is taken from the texture's single pixel and packed, for example 120, 80, 40
      // becomes 0x785028.
      const engine::Rgba p = c.texture->pixel(0, 0);
      out.push_back({c.outputRect(), (p.r << 16) | (p.g << 8) | p.b});
    }
    return out;
  }

  // A fill at that place and size in that colour (each channel within the texture's rounding);
  // rgb -1: any colour.
  bool filled(float x, float y, float w, float h, int32_t rgb = -1) const {
    // Compares channel by channel, since one rounded channel must not spill into its neighbour.
    // 0x785028 and 0x775129 match because each channel is off by one; 0x785028 and 0x765028 do
    // not.
    const auto near = [](int32_t a, int32_t b) {
      for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 1) return false;
      return true;
    };
    // Coordinates must match exactly, which works because the tests expect whole pixels. One
    // matching fill is enough: extra fills elsewhere, or a later fill over the same place, do not
    // change the answer.
    for (const Fill& f : fills()) {
      if (f.rect.x == x && f.rect.y == y && f.rect.w == w && f.rect.h == h &&
          (rgb == -1 || near(f.rgb, rgb)))
        return true;
    }
    return false;
  }

  // Counts by drawn size and not by texture identity, so two different pictures drawn at the same
  // size are counted together.
  int picturesOfSize(float w, float h) const {
    int n = 0;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const engine::RectF r = c.outputRect();
      if (r.w == w && r.h == h) ++n;
    }
    return n;
  }

  // The caller has to hold the returned pointer for as long as a chat entry refers to it, because
  // those entries do not keep their speaker alive.
  static std::shared_ptr<Char> person(const std::string& name, bool red = false,
                                      bool blue = false) {
    auto c = std::make_shared<Char>();
    c->name = name;
    c->redTick = red;
    c->blueTick = blue;
    return c;
  }

  // Not owned; SetUp points it at the main panel before each test body runs.
  Panel* panel = nullptr;
};

// --- The message page.

TEST_F(PanelPaintPeopleTest, AnEmptyMessageListKeepsTheSwitchRowAndSaysSoBelowTheCentre) {
  Panel::state().viewWorldChat = true;
  // The single row is the switch row, which is counted even when there are no messages.
  panel->rowCount = 1;
  const auto calls = paintTexts([&](game::DrawContext& g) { game::MessagesPage{}.paint(*panel, g); });
  // The text for the empty list is drawn first, followed by the two texts of the switch row.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, "Không có tin nhắn");
  EXPECT_EQ(calls[0].color, colourOf(12));
  // The same text without the switch row's 24 stands at the list's centre.
  const auto centred = paintTexts([&](game::DrawContext& g) {
    // Draws a reference text to compare positions with, so no glyph measurements are written into
    // the test. Font 12 draws it, but half the height of font 10 is taken off the centre, and both
    // must stay in step with the page. The earlier calls were returned by value and survive this
    // second paint.
    game::TextFont::font(12).drawString(
        g, "Không có tin nhắn", kListX + kListW / 2,
        kListY + kListH / 2 - game::TextFont::font(10).getHeight() / 2, game::TextFont::CENTER);
  });
  EXPECT_EQ(calls[0].outputRect().y, centred[0].outputRect().y + 24);
  EXPECT_NEAR(calls[0].outputRect().x, centred[0].outputRect().x, 1);
}

TEST_F(PanelPaintPeopleTest, TheSwitchRowFollowsTheWorldChatAndTheSelection) {
  struct Case {
    bool worldChat;
    int selected;
    const char* text;
    int captionStyle;
    bool focusedButton;
  };
  // The two cases flip the world chat state and the selection together: the text follows the
  // first, the caption style and button picture follow the second.
  for (const Case& c : {Case{true, -1, "Chọn để ẩn chat thế giới", 5, false},
                        Case{false, 0, "Chọn để hiện chat thế giới", 6, true}}) {
    SCOPED_TRACE(c.text);
    Panel::state().viewWorldChat = c.worldChat;
    panel->rowCount = 1;
    panel->selectedRow = c.selected;
    const auto calls = paintTexts([&](game::DrawContext& g) { game::MessagesPage{}.paint(*panel, g); });
    const Call* caption = find(calls, "Chọn");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->color, colourOf(c.captionStyle));
    const Call* text = find(calls, c.text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, colourOf(14));
    EXPECT_NEAR(text->outputRect().x, kListX + 5, 1);
    // Checks both sizes, so that drawing the two buttons on top of each other would fail as well.
    EXPECT_EQ(picturesOfSize(32, 20), c.focusedButton ? 1 : 0);
    EXPECT_EQ(picturesOfSize(30, 18), c.focusedButton ? 0 : 1);
    // Selected or not, the switch row keeps the plain colour.
    EXPECT_TRUE(filled(kListX, kListY, kListW, 23, Panel::kRowNormal));
  }
}

TEST_F(PanelPaintPeopleTest, MessageRowsShowTheSenderAndTheThirdPartOfTheText) {
  Panel::state().viewWorldChat = true;
  auto said = [](const std::string& text, const std::shared_ptr<Char>& from, bool highlighted) {
    auto e = std::make_shared<game::ChatBubbleEntry>(text);
    e->speaker = from;
    // The flag decides the style of the message line: 15 when set, 16 when not. The sender's name
    // has style 6 either way.
    e->speakerFlag = highlighted;
    return e;
  };
  // Kept alive: the entries hold their senders weakly.
  const auto both = person("Lan Chi", true, true);
  const auto blue = person("Minh Tú", false, true);
  const auto plain = person("Bảo Khang");
  panel->messageList.add(said("1|Lan Chi|Hẹn gặp ở chợ", both, true));
  panel->messageList.add(said("2|Minh Tú", blue, false));
  panel->messageList.add(said("3|Bảo Khang|Đi săn không?", plain, false));
  panel->rowCount = 4;
  // Row 0 is the switch row, so row 2 is the message at index 1 of the list.
  panel->selectedRow = 2;
  const auto calls = paintTexts([&](game::DrawContext& g) { game::MessagesPage{}.paint(*panel, g); });
  // The text without a third part leaves its line empty.
  ASSERT_EQ(calls.size(), 2u + 5);
  // A sender with a tick gets six spaces before the name, leaving room for it. Having both ticks
  // does not double the indent, a blue tick alone is enough for it, and a sender without ticks
  // gets none.
  const std::vector<std::pair<std::string, int>> want = {{"      Lan Chi", 6},
                                                         {"Hẹn gặp ở chợ", 15},
                                                         {"      Minh Tú", 6},
                                                         {"Bảo Khang", 6},
                                                         {"Đi săn không?", 16}};
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    const Call& c = calls[2 + k];
    EXPECT_EQ(c.text, want[k].first);
    EXPECT_EQ(c.color, colourOf(want[k].second));
    // The text starts 5 to the right of the 24-wide cell at the row's left.
    EXPECT_NEAR(c.outputRect().x, kListX + 29, 1);
  }
  // Row 2 (the second message) is the selected one: its row and its cell.
  const float top1 = kListY + 24;
  // Each fill is 23 high in a row of 24, which leaves a one-pixel gap between neighbouring rows.
  const float top2 = kListY + 48;
  EXPECT_TRUE(filled(kListX + 24, top2, kListW - 24, 23, Panel::kRowSelected));
  EXPECT_TRUE(filled(kListX, top2, 24, 23, Panel::kCellSelected));
  EXPECT_TRUE(filled(kListX + 24, top1, kListW - 24, 23, Panel::kRowNormal));
  EXPECT_TRUE(filled(kListX, top1, 24, 23, Panel::kCellNormal));
}

// The row count and the message list are separate values, so the page has to check the list before
// it reads an entry. Rows 2 to 4 lie inside the visible area but have no message, so clipping by
// position alone would not keep them out.
TEST_F(PanelPaintPeopleTest, AMessageRowCountPastTheListDrawsOnlyTheEntriesThere) {
  Panel::state().viewWorldChat = true;
  const auto from = person("Hà My");
  auto e = std::make_shared<game::ChatBubbleEntry>("1|Hà My|Chào");
  e->speaker = from;
  panel->messageList.add(e);
  panel->rowCount = 500;
  EXPECT_EQ(texts([&](game::DrawContext& g) { game::MessagesPage{}.paint(*panel, g); }),
            (Texts{"Chọn", "Chọn để ẩn chat thế giới", "Hà My", "Chào"}));
}

// --- The friend and enemy pages.

struct PeoplePage {
  // One variant of the people pages, so that the same test body can run for both. The name only
  // labels failures; the flag picks the page as well as the social list that is filled.
  const char* what;
  bool enemies;
  const char* emptyText;
};

const PeoplePage kPeoplePages[] = {
    {"friends", false, "Không có bạn bè"},
    {"enemies", true, "Không có kẻ thù"},
};

// Builds a new page object for each paint, so nothing kept in a page can carry over between
// paints.
void paintPeople(Panel& p, const PeoplePage& page, game::DrawContext& g) {
  if (page.enemies) {
    game::EnemiesPage{}.paint(p, g);
  } else {
    game::FriendsPage{}.paint(p, g);
  }
}

TEST_F(PanelPaintPeopleTest, EmptyPeoplePagesShowOnlyTheirTextWithoutArrows) {
  for (const PeoplePage& page : kPeoplePages) {
    SCOPED_TRACE(page.what);
    panel->rowCount = 0;
    // An offset of 30 out of 100 leaves room to scroll both ways. That makes the missing arrows a
    // result of the empty list and not of the scroll position.
    panel->scrollOffset = 30;
    panel->scrollLimit = 100;
    const auto calls = paintTexts([&](game::DrawContext& g) { paintPeople(*panel, page, g); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, page.emptyText);
    EXPECT_EQ(calls[0].color, colourOf(12));
    EXPECT_EQ(picturesOfSize(9, 6), 0);
  }
}

TEST_F(PanelPaintPeopleTest, PeopleRowsShowWhoIsOnlineWithoutTickPrefixes) {
  for (const PeoplePage& page : kPeoplePages) {
    SCOPED_TRACE(page.what);
    game::Social& social = game::World::instance().social;
    // Only the chosen branch runs, so the entry is moved once, into the list that belongs to the
    // page under test.
    const auto add = [&](std::shared_ptr<game::FriendEntry> e) {
      page.enemies ? social.addEnemy(std::move(e)) : social.addFriend(std::move(e));
    };
    const auto clear = [&] { page.enemies ? social.clearEnemies() : social.clearFriends(); };
    clear();
    auto entry = [](const std::shared_ptr<Char>& c, const std::string& text, bool online) {
      auto e = std::make_shared<game::FriendEntry>();
      e->character = c;
      e->text = text;
      e->online = online;
      return e;
    };
    // An enemy's line comes as "a|b|text" and its row shows the text; a friend's whole line.
    const auto line = [&](const std::string& text) {
      // For the enemies page "Sức mạnh 1200" becomes "Đánh lén|Đồi Gió|Sức mạnh 1200", so both
      // pages are expected to show the same second line.
      return page.enemies ? "Đánh lén|Đồi Gió|" + text : text;
    };
    // This character has the red tick, yet the name is expected without leading spaces, unlike on
    // the message page.
    add(entry(person("Thu Trang", true), line("Sức mạnh 1200"), true));
    add(entry(person("Quốc Việt"), line("Sức mạnh 800"), false));
    panel->rowCount = 2;
    panel->selectedRow = 0;
    panel->scrollOffset = 0;
    panel->scrollLimit = 100;
    const auto calls = paintTexts([&](game::DrawContext& g) { paintPeople(*panel, page, g); });
    ASSERT_EQ(calls.size(), 4u);
    // An online entry uses style 7 for the name and 16 for its line; an offline one uses 14 for
    // both.
    const std::vector<std::pair<std::string, int>> want = {
        {"Thu Trang", 7}, {"Sức mạnh 1200", 16}, {"Quốc Việt", 14}, {"Sức mạnh 800", 14}};
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(calls[k].text, want[k].first);
      EXPECT_EQ(calls[k].color, colourOf(want[k].second)) << want[k].first;
    }
    EXPECT_TRUE(filled(kListX + 24, kListY, kListW - 24, 23, Panel::kRowSelected));
    EXPECT_TRUE(filled(kListX, kListY + 24, 24, 23, Panel::kCellNormal));
    // More below: the down arrow.
    EXPECT_EQ(picturesOfSize(9, 6), 1);
    // Empties the shared list again, so that the entries do not outlive this round.
    clear();
  }
}

// An enemy line without its two leading pieces has nothing to show in its second line.
TEST_F(PanelPaintPeopleTest, EnemyRowShowsOnlyTheThirdPieceOfItsLine) {
  game::Social& social = game::World::instance().social;
  // The pieces are counted from the left and split at each bar: "a|b|Hạ gục|lần hai" has four, and
  // only the third, "Hạ gục", is shown. With fewer than three pieces, or an empty third one, the
  // second line stays blank.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"a|b|Hạ gục bạn", "Hạ gục bạn"},
      {"a|b|Hạ gục|lần hai", "Hạ gục"},
      {"a|b|", ""},
      {"Hạ gục bạn", ""},
      {"a|Hạ gục bạn", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    social.clearEnemies();
    auto e = std::make_shared<game::FriendEntry>();
    e->character = person("Quốc Việt");
    e->text = c.text;
    social.addEnemy(e);
    panel->rowCount = 1;
    const Texts shown = texts([&](game::DrawContext& g) { game::EnemiesPage{}.paint(*panel, g); });
    // A blank second line yields no text call at all, so the expected list then holds the name
    // alone.
    EXPECT_EQ(shown, (std::string(c.shown).empty() ? Texts{"Quốc Việt"}
                                                    : Texts{"Quốc Việt", c.shown}));
  }
  social.clearEnemies();
}

// --- The text pages.

TEST_F(PanelPaintPeopleTest, CommandsTakeOneOrTwoLinesAndSkipMissingEntries) {
  auto command = [](const std::string& caption, const std::string& second) {
    auto c = std::make_shared<game::UiCommand>(caption, 0);
    c->subCaption = second;
    return c;
  };
  panel->commandList.add(command("Kết bạn", ""));
  // The missing entry keeps its slot: the next command stays in row 2, with its top 48 below the
  // first, and the selection index counts the gap too.
  panel->commandList.add(nullptr);
  panel->commandList.add(command("Thách đấu", "10 vàng"));
  panel->selectedRow = 2;
  const auto calls = paintTexts([&](game::DrawContext& g) { game::CharacterMenuPage{}.paint(*panel, g); });
  ASSERT_EQ(calls.size(), 3u);
  const auto centreX = [](const Call& c) { return c.outputRect().x + c.outputRect().w / 2; };
  // A text that was not drawn gives a position far off the screen, so a comparison with a drawn
  // text fails instead of reading through a null pointer.
  const auto topOf = [&](const std::string& text) {
    const Call* c = find(calls, text);
    return c ? c->outputRect().y : -1000.f;
  };
  EXPECT_NEAR(centreX(calls[0]), kListX + kListW / 2, 1);
  EXPECT_EQ(calls[0].color, colourOf(5));
  // One line 6 below the row top, two lines from 1 and 11.
  EXPECT_EQ(topOf("10 vàng") - topOf("Thách đấu"), 10);
  // The two-line caption starts at 48 + 1 and the one-line caption at 0 + 6, so they are 49 - 6 =
  // 43 apart.
  EXPECT_EQ(topOf("Thách đấu") - topOf("Kết bạn"), 48 - 5);
  EXPECT_TRUE(filled(kListX, kListY + 48, kListW - 1, 23, Panel::kRowSelected));
  // No colour is given, so this rules out a fill of any colour in the row of the missing entry.
  EXPECT_FALSE(filled(kListX, kListY + 24, kListW - 1, 23));
}

TEST_F(PanelPaintPeopleTest, TravelRowsNameThePlaceAndItsNote) {
  game::TravelNames& places = game::World::instance().travelNames;
  places.replace({"Làng Sương [3]", "Đồi Gió [7]"}, {"Gần nhà", ""});
  const auto calls = paintTexts([&](game::DrawContext& g) { game::TravelPage{}.paint(*panel, g); });
  // Two names and one note; the empty note of the second place draws nothing.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, "Làng Sương [3]");
  EXPECT_EQ(calls[0].color, colourOf(2));
  // The 5 is measured from the panel's left edge. Measured from the list's left edge it would be
  // 7, which is outside the tolerance.
  EXPECT_NEAR(calls[0].outputRect().x, 5, 1);
  EXPECT_EQ(calls[1].text, "Gần nhà");
  EXPECT_EQ(calls[1].color, colourOf(14));
  // The two fonts' boxes differ by a pixel.
  EXPECT_NEAR(calls[1].outputRect().y - calls[0].outputRect().y, 10, 1);
  EXPECT_EQ(calls[2].outputRect().y - calls[0].outputRect().y, 24);
  EXPECT_TRUE(filled(kListX, kListY + 24, kListW, 23, Panel::kRowNormal));
  // Notes shorter than the names leave the row's second line empty.
  places.replace(places.names());
  EXPECT_EQ(texts([&](game::DrawContext& g) { game::TravelPage{}.paint(*panel, g); }),
            (Texts{"Làng Sương [3]", "Đồi Gió [7]"}));
}

TEST_F(PanelPaintPeopleTest, OptionRowsShowOneRowAboveTheTopAndDownToTheBottomEdge) {
  auto& entries = Panel::state().accountEntries;
  entries.clear();
  for (int k = 0; k < 10; ++k) entries.push_back("dòng " + std::to_string(k));
  // A row is drawn while its top lies from -4, one row above the list, to 140, both included. At
  // scroll 24 row 0 has its top at -4 and row 6 at 140, so both show. At scroll 25 row 0 moves to
  // -5 and drops out. At scroll 130 row 5 is at 10 and the last entry, row 9, at 106.
  struct Case {
    int scroll;
    int first;
    int last;
  };
  // 120 high: a row at the bottom edge is still drawn; a row 25 above the top is not.
  for (const Case& c : {Case{0, 0, 5}, Case{24, 0, 6}, Case{25, 1, 6}, Case{130, 5, 9}}) {
    SCOPED_TRACE(c.scroll);
    panel->scrollOffset = c.scroll;
    const Texts drawn = texts([&](game::DrawContext& g) { game::AccountPage{}.paint(*panel, g); });
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.last - c.first + 1));
    EXPECT_EQ(drawn.front(), "dòng " + std::to_string(c.first));
    EXPECT_EQ(drawn.back(), "dòng " + std::to_string(c.last));
  }
}

TEST_F(PanelPaintPeopleTest, TheSettingsAndAutomationRowsShowTheirSwitches) {
  // The expected captions are Vietnamese, so that language has to be loaded before the settings
  // list is built.
  game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  auto& settings = canvas->settings();
  game::Char::state().isPaintAura = true;
  game::Char::state().isPaintAura2 = false;
  settings.soundOn = false;
  settings.lowGraphics = true;
  panel->type = Panel::TYPE_SETTINGS;
  panel->setType(0);
  panel->openSettingsList();
  // Set again after the page has been opened, so the positions checked below rest on a known
  // rectangle, offset and selection whatever those calls left behind.
  panel->listArea = {kListX, kListY, kListW, kListH};
  panel->scrollOffset = 0;
  panel->selectedRow = 1;
  // The rows keep their prefixed texts; each shows its prefix as a check box, ticked or empty,
  // with the rest of the text after it.
  const std::string on = game::SettingsLists::kOn;
  const std::string off = game::SettingsLists::kOff;
  EXPECT_EQ(Panel::state().settingsEntries,
            (Texts{on + "Hào quang đặc biệt", off + "Hào quang sức mạnh", off + "Âm thanh",
                   on + "Màn hình lớn", on + "Cấu hình thấp"}));
  // The strip's cells from its bottom: ticked, then empty (each enabled), 18 of its 72 high.
  const auto boxes = [&] {
    // Collects one value per box in drawing order, so the result lines up with the row texts. It
    // also checks each box's left edge on the way.
    std::vector<bool> ticked;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      // Matches the part cut from the strip, 20 by 18, and not a whole picture.
      if (c.rect.w != 20 || c.rect.h != 18) continue;
      EXPECT_NEAR(c.outputRect().x, kListX + 10, 1);
      ticked.push_back(c.uv.v < 0.25F);
    }
    return ticked;
  };
  // The picture has to be registered before the strip is loaded from that path. Its 20 by 72 size
  // is what gives the cells the shape that the box check looks for.
  addPicture("mainImage/myTexture2dcheck.png", 20, 72, {120, 80, 40, 255});
  game::FramePainter::state().checkStrip =
      game::Canvas::loadImageX4("/mainImage/myTexture2dcheck.png");
  auto calls = paintTexts([&](game::DrawContext& g) { game::SettingsPage{}.paint(*panel, g); });
  Texts drawn;
  for (const Call& c : calls) drawn.push_back(c.text);
  EXPECT_EQ(drawn, (Texts{"Hào quang đặc biệt", "Hào quang sức mạnh", "Âm thanh", "Màn hình lớn",
                          "Cấu hình thấp"}));
  EXPECT_EQ(boxes(), (std::vector<bool>{true, false, false, true, true}));
  // The text follows the box, which starts 10 into the list, after the box width and a gap of 6.
  EXPECT_NEAR(calls[0].outputRect().x, kListX + 10 + game::pagekit::kCheckBoxWidth + 6, 1);
  EXPECT_EQ(calls[0].color, colourOf(5));
  EXPECT_TRUE(filled(kListX, kListY + 24, kListW - 1, 23, Panel::kRowSelected));

  auto& hub = uitest::recordingHooks().switches;
  // One switch on and the other off, so a page that showed the same box for each row would fail
  // one of the two checks.
  hub[game::AutomationHooks::Switch::kHighFrameRate] = true;
  hub[game::AutomationHooks::Switch::kRevive] = false;
  panel->openAutoList();
  // Set after the list has been opened. It scrolls the first rows out of view, which makes the
  // revive switch the first text drawn and its box the first box.
  panel->scrollOffset = 150;
  calls = paintTexts([&](game::DrawContext& g) { game::AutoOptionsPage{}.paint(*panel, g); });
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().text, "Tự Động Hồi Sinh");
  EXPECT_FALSE(boxes().front());
  // Back at the top of the same list, the high frame rate switch comes first.
  panel->scrollOffset = 0;
  calls = paintTexts([&](game::DrawContext& g) { game::AutoOptionsPage{}.paint(*panel, g); });
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().text, "FPS Cao");
  EXPECT_TRUE(boxes().front());
}

TEST_F(PanelPaintPeopleTest, InformationLinesStandFifteenApartAndTestTheirBareTop) {
  auto& lines = Panel::state().noticeLines;
  lines.clear();
  for (int k = 0; k < 30; ++k) lines.push_back("dòng " + std::to_string(k));
  // The lines stand 15 apart although the row height is 16, so the page's spacing is its own and
  // does not come from the panel.
  panel->rowHeight = 16;
  struct Case {
    int scroll;
    int first;
    int last;
  };
  // Line 8's top is the bottom edge at scroll 0: its text starts below it, yet it is drawn.
  for (const Case& c : {Case{0, 0, 8}, Case{40, 2, 10}}) {
    SCOPED_TRACE(c.scroll);
    panel->scrollOffset = c.scroll;
    const auto calls = paintTexts([&](game::DrawContext& g) { game::StatsPage{}.paint(*panel, g); });
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(c.last - c.first + 1));
    EXPECT_EQ(calls.front().text, "dòng " + std::to_string(c.first));
    EXPECT_EQ(calls.back().text, "dòng " + std::to_string(c.last));
    EXPECT_EQ(calls[1].outputRect().y - calls[0].outputRect().y, 15);
    EXPECT_NEAR(calls[0].outputRect().x, kListX + 5, 1);
  }
  // This page draws text only, with no row backgrounds; the check covers the last paint of the
  // loop.
  EXPECT_TRUE(fills().empty());
  lines.clear();
}

}  // namespace
}  // namespace worldtest
