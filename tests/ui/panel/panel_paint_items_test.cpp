// The item pages as drawn: the icon cell's tint, marks and lights, the name and option lines,
// the bag's worn-then-carried rows and its page bar, the box's pages, the combine list and
// its button, the flag list, the pet's equipment, and the page buttons' taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/texture.h"
#include "tests/ui/panel/option_templates.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/box_page.h"
#include "ui/panel/pages/flag_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::DrawContext;
using game::Item;
using game::ItemOption;
using game::ItemTemplate;
using game::Panel;
using game::World;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;
using Items = std::vector<std::shared_ptr<Item>>;

// Expected positions are worked out from this corner, so row k of an unscrolled list has its top
// at kListY + k * rowHeight: row 1 stands at 104 when rows are 24 high.
constexpr int kListX = 2;
constexpr int kListY = 80;
// The cell colour of worn items, of empty slots and of combine rows below upgrade level 9. Carried
// bag rows have a different one, 0xB49F84.
constexpr int32_t kCellNormal = 0x987B55;

// For text calls only, which carry their colour in the call itself. Fills keep theirs in the
// texture and are read with fillRgb.
int rgbOf(const Call& c) { return DrawContext::colorToRgb(c.color); }
// A colour as a fill draws it.
int asDrawn(int rgb) {
  // The expected colour goes through the same unpacking and conversion as a painted one, so both
  // sides of a comparison lose or round the same bits.
  const engine::Rgba p = DrawContext::unpack(rgb, 1).toRgba();
  return p.r << 16 | p.g << 8 | p.b;
}
// Fills are drawn as solid textures.
int fillRgb(const Call& c) {
  // One pixel is enough because a fill has the same colour all over. A call without a texture
  // reads as a default Rgba instead of dereferencing null.
  const engine::Rgba p = c.texture ? c.texture->pixel(0, 0) : engine::Rgba{};
  return p.r << 16 | p.g << 8 | p.b;
}
// Lets a test check which font style a text was drawn in by comparing the colours.
int styleColour(int style) {
  return DrawContext::colorToRgb(game::TextFont::font(style).textColor());
}

// Builds an item whose template has id 7 and icon 321, whatever its name. Tests lean on both
// numbers: the automation entry {321, 7} matches any item made here, and the second tab shows the
// id as "[7]".
std::shared_ptr<Item> item(const std::string& name, std::vector<ItemOption> options = {},
                           int type = 0) {
  auto i = std::make_shared<Item>();
  i->itemTemplate = std::make_shared<const ItemTemplate>(7, static_cast<int8_t>(type), 0, name, "",
                                                         1, 0, 321, -1, false);
  // Without options the item's option list stays as a new Item has it, which is the case that must
  // draw no option line.
  if (!options.empty()) i->options = std::move(options);
  return i;
}

// Numbers the names from 0, so named("túi ", 25) runs from "túi 0" to "túi 24" and a text on the
// screen tells the index it came from.
Items named(const std::string& stem, int n) {
  Items list;
  for (int k = 0; k < n; ++k) list.push_back(item(stem + std::to_string(k)));
  return list;
}

// Each test sets up the panel and the player's lists, records one paint call through draw, then
// examines the recorded calls. Order matters in the results: the helpers keep the order of
// drawing, so front() is the first text and back() the last.
class PanelPaintItemsTest : public WorldScreenTest {
 protected:
  // The player, the world's lists and the panel are reached through global accessors, so the
  // fields that paging, selection and rows depend on are put back to known values here before a
  // test changes them.
  void SetUp() override {
    WorldScreenTest::SetUp();
    // Gives the option templates one common text first; the two calls after it must follow, or
    // their names would be overwritten. The # stands for the option's value, so ItemOption(0, 4)
    // reads "Sức mạnh +4" and ItemOption(5, 6) reads "Chỉ số +6".
    paneltest::fillOptionTemplates("Chỉ số +#");
    setOption(0, "Sức mạnh +#");
    setOption(102, "Sao +#");
    canvas->viewport().isTouch = true;
    Char& player = Char::player();
    player.bodyItems.clear();
    game::World::instance().playerLists().bag.clear();
    game::World::instance().playerLists().box.clear();
    panel = &Panel::main();
    panel->type = Panel::TYPE_MAIN;
    // Room for 21 rows of 24: the page row and a full page of 20 items, so no row of a full page
    // is cut off.
    panel->listArea = {kListX, kListY, 236, 21 * 24};
    panel->rowHeight = 24;
    panel->scrollOffset = 0;
    panel->selectedRow = -1;
    panel->itemPage = 0;
  }

  static void setOption(int id, const std::string& name) { paneltest::setOption(id, name); }

  // Clears the recorder before painting, so the result holds the calls of this one paint only. It
  // is returned by value and stays valid after a later draw has cleared the recorder again.
  template <typename F>
  std::vector<Call> draw(F paint) {
    renderer.clear();
    DrawContext g(renderer);
    paint(*panel, g);
    return renderer.calls();
  }

  // One item placed for combining, drawn as row 0 of the combine list.
  std::vector<Call> combineRowOf(const std::shared_ptr<Item>& i) {
    // Emptied first, so repeated calls in a loop always place the item at row 0, with its cell at
    // kListY.
    panel->combineList.clear();
    panel->combineList.add(i);
    return draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); });
  }

  // The colour of the last fill of the icon cell of the row whose top is y.
  static int cellColour(const std::vector<Call>& calls, int y) {
    // Stays -1 when no fill matches, which no expected colour equals, so a missing cell fails the
    // comparison.
    int colour = -1;
    for (const Call& c : calls) {
      // A cell is known by its left edge, its top and its width of 34. The height is left out, so
      // the 29 high cells of the pet page are found as well. Later matches replace earlier ones,
      // because what is drawn last is what shows.
      if (c.kind == Kind::Texture && c.outputRect().x == kListX && c.outputRect().y == y &&
          c.outputRect().w == 34) {
        colour = fillRgb(c);
      }
    }
    return colour;
  }

  // Keeps the whole calls, for tests that need a text's colour or place as well as its words.
  static std::vector<Call> textsOf(const std::vector<Call>& calls) {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == Kind::Text) out.push_back(c);
    return out;
  }

  // The words alone, in the order drawn, so that a whole page can be compared with one list.
  static std::vector<std::string> stringsOf(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : textsOf(calls)) out.push_back(c.text);
    return out;
  }

  // The dots of the running lights: the only pictures of at most 2 x 2.
  static std::vector<Call> dotsOf(const std::vector<Call>& calls) {
    // The order of drawing is kept: the dots of one chain follow each other, head first, then
    // comes the next chain.
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == Kind::Texture && c.outputRect().w <= 2 && c.outputRect().h <= 2)
        out.push_back(c);
    return out;
  }

  Panel* panel = nullptr;
};

// A cell has no tint of its own up to level 8, a separate colour for each level from 9 to 14, and
// the colour of 14 from there on, as 200 shows. The name gets the plain number at every level, 0
// included.
TEST_F(PanelPaintItemsTest, TheUpgradeLevelTintsTheCellAndNamesTheLevel) {
  struct Case {
    int level;
    int cell;
  };
  // Both sides of the first step are covered (8 and 9), and a value far above the last step.
  const std::vector<Case> cases{
      {0, kCellNormal}, {1, kCellNormal}, {8, kCellNormal}, {9, 0x135D9A},  {10, 0x2A8600},
      {11, 0xCAA200},   {12, 0xBF4E02},   {13, 0x6C0099},   {14, 0xB10000}, {200, 0xB10000}};
  for (const Case& c : cases) {
    const auto calls = combineRowOf(item("Giáp gỗ", {ItemOption(72, c.level)}));
    EXPECT_EQ(cellColour(calls, kListY), asDrawn(c.cell)) << c.level;
    EXPECT_EQ(stringsOf(calls).front(), "Giáp gỗ [+" + std::to_string(c.level) + "]") << c.level;
  }
  // Two levels: the last one both tints and names.
  const auto calls = combineRowOf(item("Giáp gỗ", {ItemOption(72, 13), ItemOption(72, 9)}));
  // Level 13 would have given 0x6C0099 and "[+13]". Colour and name must come from the same
  // option, the later one with 9.
  EXPECT_EQ(cellColour(calls, kListY), asDrawn(0x135D9A));
  EXPECT_EQ(stringsOf(calls).front(), "Giáp gỗ [+9]");
  // The second tab names the template too.
  {
    const auto third = item("Giáp gỗ", {ItemOption(72, 3)});
    // The scope makes this tab the current one until the block ends, so the checks after it run in
    // the first tab again.
    game::Tab second{2};
    game::TabScope scope{second};
    // Set while the second tab is current, because the link belongs to a tab and the row is then
    // drawn under this one.
    game::TabLink<game::PictureRequests>::set(std::make_unique<SentPictureRequests>());
    EXPECT_EQ(stringsOf(combineRowOf(third)).front(), "[7] Giáp gỗ [+3]");
  }
  // A negative level falls into class 0 instead of indexing below the table, and -1 is the answer
  // for a class without a colour, on both sides of the valid ones.
  EXPECT_EQ(Panel::levelColourClass(-4), 0);
  EXPECT_EQ(Panel::colourOfClass(0), -1);
  EXPECT_EQ(Panel::colourOfClass(7), -1);
}

// Each star above seven adds a chain of lights, and from five chains on a chain is a dot shorter.
// So 9 stars give 2 chains of 3, or 6 dots; 11 give 4 of 3, or 12; but 12 give 5 of 2, or 10.
TEST_F(PanelPaintItemsTest, StarsAboveSevenRunLightsAroundTheCell) {
  struct Case {
    int stars;
    std::size_t dots;
    std::vector<int> firstColours;
  };
  // One ramp per colour class, brightness step by step: the head of a chain takes entry 0 and the
  // dots behind it the next entries. With two dots a chain, the third dot drawn is the head of the
  // second chain and so takes entry 0 again.
  const auto& ramps = Panel::dotColours();
  const std::vector<Case> cases{
      {7, 0, {}},
      {8, 3, {ramps[0][0], ramps[0][1], ramps[0][2]}},  // one chain, class 0
      {9, 6, {ramps[4][0], ramps[4][1], ramps[4][2]}},  // two chains, blue
      {11, 12, {ramps[5][0], ramps[5][1], ramps[5][2]}},
      {12, 10, {ramps[3][0], ramps[3][1], ramps[3][0]}},  // five chains of two dots
  };
  for (const Case& c : cases) {
    const auto dots = dotsOf(combineRowOf(item("Nhẫn", {ItemOption(102, c.stars)})));
    // Stops the test on a wrong count, so the loop below never indexes past the dots that were
    // drawn.
    ASSERT_EQ(dots.size(), c.dots) << c.stars;
    for (std::size_t k = 0; k < c.firstColours.size(); ++k)
      EXPECT_EQ(fillRgb(dots[k]), asDrawn(c.firstColours[k])) << c.stars << " dot " << k;
  }
  // Lights belong to the star option only.
  EXPECT_TRUE(dotsOf(combineRowOf(item("Nhẫn", {ItemOption(101, 12)}))).empty());
}

// A position is start + pos wrapped into the outline of 4 * 24 = 96 pixels, and each side covers
// 24 of them: top, right, bottom, left. The size of the dot is taken off at the right and bottom
// edges so that it stays inside the cell.
TEST_F(PanelPaintItemsTest, TheLightsWalkTheOutlineClockwise) {
  struct Case {
    int start, pos, x, y;
  };
  // A 24 x 24 cell, a dot of size 2 (margin 2).
  const std::vector<Case> cases{{0, 5, 5, 0},   {0, 30, 22, 6}, {20, 30, 20, 22},
                                {0, 80, 0, 14}, {0, -4, 0, 2},  {96, 5, 5, 0}};
  for (const Case& c : cases) {
    // The same arguments give both coordinates; x and y come from separate functions that have to
    // agree on the side a position lies on.
    EXPECT_EQ(Panel::dotOffsetX(c.start, c.pos, 24, 24, 2), c.x) << c.start << "+" << c.pos;
    EXPECT_EQ(Panel::dotOffsetY(c.start, c.pos, 24, 24, 2), c.y) << c.start << "+" << c.pos;
  }
  // The first dot moves one pixel a canvas update; the trailing ones follow 4 and 8 behind.
  renderer.clear();
  // Shared by both paints in this test; the recorder is cleared again between them.
  DrawContext g(renderer);
  // With one chain the head stands at position 30 and the others at 26 and 22. The trailing dots
  // are 1 x 1, so at 26 the x is 24 - 1 = 23, not 22.
  canvas->frameCount = 30;
  Panel::paintDotBorder(0, 0, 24, 24, 1, 0, g);
  const auto dots = dotsOf(renderer.calls());
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_EQ(dots[0].outputRect(), (engine::RectF{22, 6, 2, 2}));
  EXPECT_EQ(dots[1].outputRect(), (engine::RectF{23, 2, 1, 1}));
  EXPECT_EQ(dots[2].outputRect(), (engine::RectF{22, 0, 1, 1}));
  // More chains than the outline has pixels draw without hanging or overflowing.
  renderer.clear();
  // 1 << 30 chains of 2 dots would make 2^31 dots, one more than a 32-bit int can hold, so the
  // number of chains must not be multiplied out or looped over as given.
  Panel::paintDotBorder(0, 0, 24, 24, 1 << 30, 9, g);
  EXPECT_EQ(Panel::state().dotsPerChain, 2);
  EXPECT_EQ(dotsOf(renderer.calls()).size(), 2u);
}

// A mark is two pictures on the same spot: a frame that all marked options share and the option's
// own sign over it. Neither is there when a row is first drawn, since the drawing itself asks for
// them.
TEST_F(PanelPaintItemsTest, OptionMarksLoadOnTheFirstFrameAndSitOnTheCellsBottomLeft) {
  // Marks are recognised by their size of 10 x 10 alone, the size given to the pictures added
  // below.
  const auto marks = [](const std::vector<Call>& calls) {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == Kind::Texture && c.outputRect().w == 10 && c.outputRect().h == 10)
        out.push_back(c);
    return out;
  };
  for (int k = 0; k < 4; ++k) {
    addPicture("mainImage/o_" + std::to_string(k) + ".png", 10, 10, {40, 30, 20, 255});
  }
  const auto marked = item("Áo choàng", {ItemOption(35, 1)});
  // This paint is needed even though it shows no mark: it starts the loading that lets the next
  // one find the pictures.
  EXPECT_TRUE(marks(combineRowOf(marked)).empty());
  const auto second = marks(combineRowOf(marked));
  ASSERT_EQ(second.size(), 2u);  // the frame, then the mark
  EXPECT_NE(second[0].texture, second[1].texture);
  // The cell is 23 high in a row of 24, so a mark of 10 starts at 80 + 23 - 10 = 93 and ends on
  // the cell's bottom edge.
  for (const Call& c : second)
    EXPECT_EQ(c.outputRect(), (engine::RectF{kListX, kListY + 23 - 10, 10, 10}));
  // Each option has its own mark over the shared frame; others have none.
  combineRowOf(item("Áo choàng", {ItemOption(34, 1)}));
  // Again the second paint, as the call before it first has to load this option's own sign. The
  // frame is already there and must be the same texture as before.
  const auto other = marks(combineRowOf(item("Áo choàng", {ItemOption(34, 1)})));
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0].texture, second[0].texture);
  EXPECT_NE(other[1].texture, second[1].texture);
  EXPECT_TRUE(marks(combineRowOf(item("Áo choàng", {ItemOption(37, 1)}))).empty());
}

// Option 41 chooses the name's font by its value, and values it does not know leave the normal
// style 12. The option line depends on something else: it changes from 16 to 15 when the item
// compares as weaker than the worn one, except for type 5.
TEST_F(PanelPaintItemsTest, TheNameStyleAndTheOptionLineFonts) {
  struct Case {
    const char* what;
    std::shared_ptr<Item> item;
    int nameStyle;
    int lineStyle;
  };
  // A negative compareValue marks the item as weaker; the type is the only thing that differs
  // between the two cases using it.
  auto weaker = [](int type) {
    auto i = item("Quần vải", {ItemOption(0, 5)}, type);
    i->compareValue = -1;
    return i;
  };
  const std::vector<Case> cases{
      {"plain", item("Quần vải", {ItemOption(0, 5)}), 12, 16},
      {"style 1", item("Quần vải", {ItemOption(41, 1)}), 5, 16},
      {"style 2", item("Quần vải", {ItemOption(41, 2)}), 2, 16},
      {"style 3", item("Quần vải", {ItemOption(41, 3)}), 4, 16},
      {"style 4", item("Quần vải", {ItemOption(41, 4)}), 1, 16},
      {"style 5 leaves the name", item("Quần vải", {ItemOption(41, 5)}), 12, 16},
      {"the last style wins", item("Quần vải", {ItemOption(41, 4), ItemOption(41, 2)}), 2, 16},
      {"weaker than the worn one", weaker(0), 12, 15},
      {"weaker, of type 5", weaker(5), 12, 16},
  };
  for (const Case& c : cases) {
    const auto texts = textsOf(combineRowOf(c.item));
    // The first text is the name and the second the option line, so both must exist before they
    // are indexed.
    ASSERT_GE(texts.size(), 2u) << c.what;
    EXPECT_EQ(rgbOf(texts[0]), styleColour(c.nameStyle)) << c.what;
    EXPECT_EQ(rgbOf(texts[1]), styleColour(c.lineStyle)) << c.what;
  }
}

// Options 102 and 107 are the hidden ones here. The comma is put before every option but the first
// by position, not by what has been written, so a hidden first option leaves a leading comma:
// ",Sức mạnh +4".
TEST_F(PanelPaintItemsTest, EachPageBuildsItsOptionLineAndQuantity) {
  const auto loaded = [] {
    auto i = item("Đai lưng",
                  {ItemOption(102, 3), ItemOption(0, 4), ItemOption(107, 1), ItemOption(5, 6)});
    i->quantity = 3;
    return i;
  };
  // The combine list leaves the hidden ones out everywhere, the bag reads two options only,
  // the box keeps the first one whatever it is.
  EXPECT_EQ(stringsOf(combineRowOf(loaded())),
            (std::vector<std::string>{"Đai lưng", ",Sức mạnh +4,Chỉ số +6", "3", "Nâng cấp"}));

  // Only 102 and 0 are read in the bag, so option 5 is missing there though it is not hidden. The
  // leading "1" is the caption of the page button.
  World::instance().playerLists().bag = {loaded()};
  const auto bag = stringsOf(draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); }));
  EXPECT_EQ(bag, (std::vector<std::string>{"1", "Đai lưng", ",Sức mạnh +4", "3"}));

  // The first option is shown here even though it is 102, hence "Sao +3", while 107 in third place
  // is still left out.
  World::instance().playerLists().box = {loaded()};
  const auto box = stringsOf(draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); }));
  EXPECT_EQ(box, (std::vector<std::string>{"0", "Đai lưng", "Sao +3,Sức mạnh +4,Chỉ số +6", "3"}));

  // A single piece shows no count; no option list, no option line.
  EXPECT_EQ(stringsOf(combineRowOf(item("Đai lưng"))),
            (std::vector<std::string>{"Đai lưng", "Nâng cấp"}));
}

// The box names an upgrade by the option's own text, the bag by the bare value.
TEST_F(PanelPaintItemsTest, TheBoxNamesTheUpgradeByTheOptionsText) {
  // With this text the option reads "+5" by itself. The box puts that inside "[+" and "]" and gets
  // "[++5]"; the bag puts in the number 5 and gets "[+5]".
  setOption(72, "+#");
  const auto upgraded = [] { return item("Giáp gỗ", {ItemOption(72, 5)}); };
  World::instance().playerLists().box = {upgraded()};
  const auto box = stringsOf(draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); }));
  ASSERT_GE(box.size(), 2u);
  EXPECT_EQ(box[1], "Giáp gỗ [++5]");
  World::instance().playerLists().bag = {upgraded()};
  const auto bag = stringsOf(draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); }));
  ASSERT_GE(bag.size(), 2u);
  EXPECT_EQ(bag[1], "Giáp gỗ [+5]");
}

TEST_F(PanelPaintItemsTest, TheRowsTextsStandBesideTheirCell) {
  using game::TextFont;
  // Where a font puts a text drawn at (x, y).
  const auto placed = [&](int style, int x, int y, int align) {
    // Draws with the font itself and takes the resulting rectangle, so the font's own offsets
    // count on both sides. This clears the recorder, which is harmless as the texts under test
    // were copied out before.
    return textsOf(draw([&](Panel&, DrawContext& g) {
             TextFont::font(style).drawString(g, "0", x, y, align);
           }))
        .front()
        .outputRect();
  };
  // The tested row is the second one, at 104, so that a position that ignores the row's top would
  // be noticed.
  const int top = kListY + 24;
  auto loaded = item("Đai lưng", {ItemOption(0, 4)});
  loaded->quantity = 12;
  panel->combineList.clear();
  panel->combineList.add(item("Ngọc lam"));
  panel->combineList.add(loaded);
  auto texts = textsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); }));
  // One name for the first item; name, option line and count for the second; then the button's
  // caption.
  ASSERT_EQ(texts.size(), 5u);
  // Texts start 7 past the cell: 34 + 7 = 41 here, and 24 + 7 = 31 for the narrower cells of the
  // flag list below.
  EXPECT_EQ(texts[1].outputRect(), placed(12, kListX + 41, top + 1, TextFont::LEFT));
  EXPECT_EQ(texts[2].outputRect(), placed(16, kListX + 41, top + 11, TextFont::LEFT));
  // The count ends at the cell's bottom edge, 23 below the row's top, and is aligned to the cell's
  // right edge at 34.
  const int quantityY = top + 23 - TextFont::font(13).getHeight();
  EXPECT_EQ(texts[3].outputRect(), placed(13, kListX + 34, quantityY, TextFont::RIGHT));

  panel->itemList.clear();
  // A missing entry still takes up its row, which puts the loaded item at the same top as in the
  // combine list.
  panel->itemList.add(nullptr);
  panel->itemList.add(loaded);
  panel->rowCount = 2;
  texts = textsOf(draw([](Panel& p, DrawContext& g) { game::FlagPage{}.paint(p, g); }));
  // The flag list draws no count, although the item's quantity is 12.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].outputRect(), placed(12, kListX + 31, top + 1, TextFont::LEFT));
  EXPECT_EQ(texts[1].outputRect(), placed(16, kListX + 31, top + 11, TextFont::LEFT));
}

// Worn slots and bag are paged as one list of 20 entries a page, with the page bar as row 0. Here
// 10 + 25 = 35 entries make two pages: 20 entries and the bar give 21 rows, the other 15 and the
// bar give 16.
TEST_F(PanelPaintItemsTest, TheBagListsTheWornSlotsFirstThenTheBagByPage) {
  Char& player = Char::player();
  player.bodyItems = named("mặc ", 10);
  // An empty worn slot keeps its row and its cell but has no name, so "mặc 3" is missing from the
  // expected texts.
  player.bodyItems[3] = nullptr;
  game::World::instance().playerLists().bag = named("túi ", 25);
  const auto rowsOf = [&](int page) {
    panel->itemPage = page;
    return draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); });
  };

  const auto first = rowsOf(0);
  EXPECT_EQ(panel->itemPageCount, 2);
  EXPECT_EQ(panel->rowCount, 21);
  // The list's width shared between the pages: 236 / 2.
  EXPECT_EQ(panel->pageButtonWidth, 118);
  std::vector<std::string> expected{"1", "2"};
  for (int k : {0, 1, 2, 4, 5, 6, 7, 8, 9}) expected.push_back("mặc " + std::to_string(k));
  for (int k = 0; k < 10; ++k) expected.push_back("túi " + std::to_string(k));
  EXPECT_EQ(stringsOf(first), expected);
  // The worn rows and the carried rows have colours of their own; an empty slot its cell.
  EXPECT_EQ(cellColour(first, kListY + 24), asDrawn(kCellNormal));
  // Slot k is row k + 1 because of the bar. Row 4 is the empty slot 3 and row 11 the first carried
  // item, after ten worn ones.
  EXPECT_EQ(cellColour(first, kListY + 4 * 24), asDrawn(kCellNormal));
  EXPECT_EQ(cellColour(first, kListY + 11 * 24), asDrawn(0xB49F84));

  const auto second = rowsOf(1);
  EXPECT_EQ(panel->rowCount, 16);
  expected = {"1", "2"};
  for (int k = 10; k < 25; ++k) expected.push_back("túi " + std::to_string(k));
  EXPECT_EQ(stringsOf(second), expected);

  // The list shrank under a later page: the last page is shown.
  game::World::instance().playerLists().bag.resize(10);
  // 10 worn and 10 carried fill exactly one page, so page 1 no longer exists and painting itself
  // puts itemPage back to 0.
  rowsOf(1);
  EXPECT_EQ(panel->itemPage, 0);
  EXPECT_EQ(panel->itemPageCount, 1);
  game::World::instance().playerLists().bag = named("túi ", 30);
  rowsOf(1);
  EXPECT_EQ(panel->rowCount, 21);  // 40 entries: two full pages
}

// 45 entries make three pages with buttons 236 / 3 = 78 apart, so page 1 has its button at x 2 +
// 78 = 80. A button is drawn 77 wide, which leaves a gap of 1 to the next.
TEST_F(PanelPaintItemsTest, TheBagsPageBarMarksAndLiftsTheCurrentPage) {
  World::instance().playerLists().bag = named("túi ", 45);
  panel->itemPage = 1;
  const auto fillsAtX = [](const std::vector<Call>& calls, float x) {
    std::vector<Call> out;
    // The limit on y keeps out the icon cells, which share the first button's x but start at row
    // 1, at 104.
    for (const Call& c : calls)
      if (c.kind == Kind::Texture && c.outputRect().x == x && c.outputRect().y < kListY + 21)
        out.push_back(c);
    return out;
  };
  // Frame 3 lies in the lifted part of the cycle, yet the button stays at 79 as long as row 0 is
  // not selected.
  canvas->frameCount = 3;
  auto calls = draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); });
  const float current = kListX + 78;
  auto fills = fillsAtX(calls, current);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].outputRect(), (engine::RectF{current, 79, 77, 21}));
  EXPECT_EQ(fillRgb(fills[0]), asDrawn(0xF9FF4A));
  EXPECT_EQ(fillRgb(fills[1]), asDrawn(0xCE5E0C));
  EXPECT_EQ(fillRgb(fillsAtX(calls, kListX)[0]), asDrawn(0xEFECE7));
  // While the bar holds the selection, the current button is lifted for 7 frames of 10.
  panel->selectedRow = 0;
  fills = fillsAtX(draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); }), current);
  EXPECT_EQ(fills[0].outputRect().y, 78);
  canvas->frameCount = 7;
  fills = fillsAtX(draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); }), current);
  EXPECT_EQ(fills[0].outputRect().y, 79);
}

// Several colours compete for one cell: combining comes before automatic use, and automatic use
// before the upgrade tint. Selection then picks the brighter or darker variant of the winner.
TEST_F(PanelPaintItemsTest, AutomaticUseAndCombiningRecolourTheBagCell) {
  // Level 12 would tint the cell 0xBF4E02, so each colour expected in the bag proves that the tint
  // was overridden.
  World::instance().playerLists().bag = {item("Đậu thần", {ItemOption(72, 12)})};
  uitest::recordingHooks().items = {{321, 7}};
  const int y = kListY + 24;
  const auto cell = [&] {
    return cellColour(draw([](Panel& p, DrawContext& g) { game::BagPage::paintList(p, g); }), y);
  };
  EXPECT_EQ(cell(), asDrawn(0x890EB7));
  panel->selectedRow = 1;
  EXPECT_EQ(cell(), asDrawn(0xFF1CFF));
  World::instance().playerLists().bag[0]->inCombine = true;
  EXPECT_EQ(cell(), asDrawn(0xFF1CFF));  // only while the main panel combines
  // The item is still listed for automatic use here, so the new colour shows that combining takes
  // precedence.
  panel->type = Panel::TYPE_COMBINE;
  EXPECT_EQ(cell(), asDrawn(0x6B6F0B));
  panel->selectedRow = -1;
  EXPECT_EQ(cell(), asDrawn(0x5C482D));
  uitest::recordingHooks().items.clear();
  // On the combine page and in the box the placed item keeps its upgrade tint.
  EXPECT_EQ(cellColour(combineRowOf(World::instance().playerLists().bag[0]), kListY),
            asDrawn(0xBF4E02));
  // The same shared item as in the bag, still with inCombine set, so only the page drawing it
  // differs.
  World::instance().playerLists().box = {World::instance().playerLists().bag[0]};
  EXPECT_EQ(cellColour(draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); }), kListY + 24),
            asDrawn(0xBF4E02));
}

// 41 items at 20 a page make three pages. Page 7 is brought down to the last, 2, which holds one
// item: with the page row that is 2 rows.
TEST_F(PanelPaintItemsTest, TheBoxPagesAreNumberedFromZero) {
  game::PlayerLists& own = game::World::instance().playerLists();
  own.box = named("rương ", 41);
  panel->itemPage = 7;
  auto calls = draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); });
  EXPECT_EQ(panel->itemPage, 2);
  EXPECT_EQ(panel->itemPageCount, 3);
  EXPECT_EQ(panel->rowCount, 2);
  EXPECT_EQ(panel->pageButtonWidth, 78);
  EXPECT_EQ(stringsOf(calls), (std::vector<std::string>{"0", "1", "2", "rương 40"}));

  panel->itemPage = 0;
  calls = draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); });
  EXPECT_EQ(panel->rowCount, 21);
  const auto texts = stringsOf(calls);
  // Three button captions and 20 names. The names therefore start at index 3.
  ASSERT_EQ(texts.size(), 23u);
  EXPECT_EQ(texts[3], "rương 0");
  EXPECT_EQ(texts.back(), "rương 19");
  // The page buttons stand in row 0 of the scrolled list, 14 high.
  int buttons = 0;
  for (const Call& c : calls)
    if (c.kind == Kind::Texture && c.outputRect().y == kListY + 9 && c.outputRect().h == 14)
      ++buttons;
  EXPECT_EQ(buttons, 3);

  // An empty box: only the page row, without buttons.
  own.box.clear();
  // No items means no pages at all, but the page row still counts, so rowCount is 1 and not 0.
  calls = draw([](Panel& p, DrawContext& g) { game::BoxPage::paintItems(p, g); });
  EXPECT_EQ(panel->itemPageCount, 0);
  EXPECT_EQ(panel->rowCount, 1);
  EXPECT_TRUE(stringsOf(calls).empty());
}

TEST_F(PanelPaintItemsTest, TheCombineListShowsItsHintsOrItsItemsAndTheButton) {
  panel->listArea = {kListX, kListY, 236, 200};
  panel->combineList.clear();
  // The hint comes split for another font: it is wrapped again to the list, 14 apart.
  panel->combineHints = {"Đặt vật phẩm cần nâng cấp vào ô", "trống rồi chọn nút Nâng cấp bên dưới"};
  auto texts = textsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); }));
  ASSERT_GE(texts.size(), 2u);
  const float firstY = texts[0].outputRect().y;
  // A row of hint text is 14 high.
  EXPECT_EQ(texts[1].outputRect().y - firstY, 14);
  for (const auto& t : texts) EXPECT_LE(game::TextFont::font(5).getWidth(t.text), 236 - 12);
  const auto lines = static_cast<float>(texts.size());
  panel->combineHints = {"Đặt vật phẩm"};
  texts = textsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); }));
  // A block of n lines is 14 * n high and starts half of the spare height down. One line instead
  // of n therefore starts 7 * (n - 1) lower: for three lines, 14.
  EXPECT_EQ(texts[0].outputRect().y - firstY, 7 * (lines - 1));  // the block stays centred
  panel->combineHints.clear();
  EXPECT_TRUE(textsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); })).empty());

  panel->combineList.add(item("Ngọc lam"));
  panel->combineList.add(item("Ngọc đỏ"));
  EXPECT_EQ(stringsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); })),
            (std::vector<std::string>{"Ngọc lam", "Ngọc đỏ", "Nâng cấp"}));

  struct Case {
    bool touch;
    int selected;
    bool pressed;
    bool highlighted;
    int captionStyle;
  };
  // The button takes the row after the last item, so with two items its row index is 2, the same
  // number that selectedRow is compared with.
  const int buttonY = kListY + 2 * 24;
  // Without touch, selecting the button's row lights both fill and caption. With touch the fill
  // never changes, and the caption changes only if the row is selected and the button is pressed
  // as well.
  const std::vector<Case> cases{
      {false, 2, false, true, 6}, {false, 1, false, false, 5}, {true, 2, false, false, 5},
      {true, 2, true, false, 6},  {true, 1, true, false, 5},
  };
  for (const Case& c : cases) {
    canvas->viewport().isTouch = c.touch;
    panel->selectedRow = c.selected;
    panel->upgradePressed = c.pressed;
    const auto calls = draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); });
    bool highlighted = false;
    for (const Call& call : calls) {
      if (call.kind == Kind::Texture &&
          call.outputRect() == engine::RectF{kListX, float(buttonY), 236, 25})
        highlighted = fillRgb(call) == asDrawn(0xF9FF4A);
    }
    EXPECT_EQ(highlighted, c.highlighted) << c.touch << c.selected << c.pressed;
    EXPECT_EQ(rgbOf(textsOf(calls).back()), styleColour(c.captionStyle))
        << c.touch << c.selected << c.pressed;
  }
}

// The list shows two rows of 24, and a row that only meets an edge is still drawn. At scroll 24
// row 0 ends exactly at the top and row 3 starts at 72 - 24 = 48, exactly at the bottom, so four
// rows appear.
TEST_F(PanelPaintItemsTest, RowsAreDrawnWhileTheyTouchTheList) {
  panel->listArea = {kListX, kListY, 236, 48};
  for (int k = 0; k < 6; ++k) panel->combineList.add(item("Ngọc " + std::to_string(k)));
  struct Case {
    int scroll;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {0, {"Ngọc 0", "Ngọc 1", "Ngọc 2"}},
      {24, {"Ngọc 0", "Ngọc 1", "Ngọc 2", "Ngọc 3"}},
      {48, {"Ngọc 1", "Ngọc 2", "Ngọc 3", "Ngọc 4"}},
  };
  for (const Case& c : cases) {
    panel->scrollOffset = c.scroll;
    EXPECT_EQ(stringsOf(draw([](Panel& p, DrawContext& g) { p.paintCombineList(g); })), c.names)
        << c.scroll;
  }
}

// Only the option in first place is looked at. "Cờ vàng" begins with the hidden 102 and so gets no
// line, although option 0 after it could be shown.
TEST_F(PanelPaintItemsTest, TheFlagListShowsTheNameAndTheFirstOption) {
  panel->itemList.clear();
  panel->itemList.add(item("Cờ xanh", {ItemOption(0, 2)}));
  panel->itemList.add(item("Cờ đỏ"));
  panel->itemList.add(item("Cờ vàng", {ItemOption(102, 1), ItemOption(0, 2)}));
  panel->itemList.add(nullptr);
  // Painting the flag page works from this count, so it has to match the list.
  panel->rowCount = 4;
  const auto calls = draw([](Panel& p, DrawContext& g) { game::FlagPage{}.paint(p, g); });
  EXPECT_EQ(stringsOf(calls),
            (std::vector<std::string>{"Cờ xanh", "Sức mạnh +2", "Cờ đỏ", "Cờ vàng"}));
  int cells = 0;
  for (const Call& c : calls)
    if (c.kind == Kind::Texture && c.outputRect().x == kListX && c.outputRect().w == 24) ++cells;
  EXPECT_EQ(cells, 4);  // the missing entry keeps its empty row
}

// The panel's type decides whose equipment is read: TYPE_PET the first pet's, TYPE_PET2 the
// second's.
TEST_F(PanelPaintItemsTest, ThePetPagesShowTheirOwnPetsEquipment) {
  Char::disciple().bodyItems = {item("Kiếm tre"), nullptr};
  Char::secondDisciple().bodyItems = {item("Gậy gỗ")};
  panel->rowHeight = 30;
  panel->type = Panel::TYPE_PET;
  auto calls = draw([](Panel& p, DrawContext& g) { game::PetPage::paintEquipment(p, g); });
  EXPECT_EQ(stringsOf(calls), (std::vector<std::string>{"Kiếm tre"}));
  EXPECT_EQ(cellColour(calls, kListY + 30),
            asDrawn(kCellNormal));  // the empty slot's cell, 29 high
  // The automation's items are coloured in the bag only.
  uitest::recordingHooks().items = {{321, 7}};
  EXPECT_EQ(cellColour(draw([](Panel& p, DrawContext& g) { game::PetPage::paintEquipment(p, g); }), kListY),
            asDrawn(kCellNormal));
  uitest::recordingHooks().items.clear();
  panel->type = Panel::TYPE_PET2;
  calls = draw([](Panel& p, DrawContext& g) { game::PetPage::paintEquipment(p, g); });
  EXPECT_EQ(stringsOf(calls), (std::vector<std::string>{"Gậy gỗ"}));
}

// Two separate mappings from the same codes, one to a font and one to a style number. Codes
// outside 0 to 8, such as 9 and -1, fall back to font 10 and style 3.
TEST_F(PanelPaintItemsTest, TheFontsOfLineCodesAndNoticeColours) {
  struct Case {
    int code;
    int ofClass;
    int ofColour;
  };
  const std::vector<Case> cases{{0, 5, 3},  {1, 7, 7},  {2, 2, 3},  {3, 15, 13},
                                {4, 17, 2}, {5, 16, 4}, {6, 10, 1}, {7, 1, 5},
                                {8, 4, 3},  {9, 10, 3}, {-1, 10, 3}};
  for (const Case& c : cases) {
    // Compares addresses: the very same font object is expected, not one that merely looks alike.
    EXPECT_EQ(&Panel::fontOfClass(c.code), &game::TextFont::font(c.ofClass)) << c.code;
    EXPECT_EQ(Panel::fontForColour(c.code), c.ofColour) << c.code;
  }
}

// An entry holds the icon first and the template id second, and only the id is compared. No
// selected item, or one without a template, gives false instead of a null dereference.
TEST_F(PanelPaintItemsTest, AnAutomationEntryStandsForTheSelectedItemByTemplateId) {
  EXPECT_FALSE(panel->isSelectedItemEntry({321, 7}));  // nothing selected
  panel->selectedItem = item("Bình máu");
  EXPECT_TRUE(panel->isSelectedItemEntry({321, 7}));
  EXPECT_TRUE(panel->isSelectedItemEntry({0, 7}));  // the icon does not count
  EXPECT_FALSE(panel->isSelectedItemEntry({321, 8}));
  panel->selectedItem->itemTemplate = nullptr;
  EXPECT_FALSE(panel->isSelectedItemEntry({321, 7}));
  panel->selectedItem = nullptr;
}

// The page is the pointer's distance from the list's left edge divided by the button width, held
// within the existing pages. At 2 * 78 + 5 = 161 that is button 2: page 2 with 41 items, but page
// 1 with 40, which fill only two pages.
TEST_F(PanelPaintItemsTest, APageButtonTapChoosesThePage) {
  panel->type = Panel::TYPE_BOX;
  panel->pageButtonWidth = 78;
  struct Case {
    int items;
    int pointerX;
    int page;
  };
  const std::vector<Case> cases{
      {40, kListX + 2 * 78 + 5, 1},  // a third button past the two pages
      {41, kListX + 2 * 78 + 5, 2}, {41, kListX + 78, 1}, {41, kListX - 1, 0}, {0, kListX + 5, 0},
  };
  for (const Case& c : cases) {
    // A value no case expects, so a page that is not written shows up.
    panel->itemPage = 5;
    canvas->input().pointerX = c.pointerX;
    panel->setPage(c.items, 0);
    EXPECT_EQ(panel->itemPage, c.page) << c.items << " at " << c.pointerX;
  }
  // Elsewhere the bag list is laid out again for its new page.
  World::instance().playerLists().bag = named("túi ", 41);
  panel->type = Panel::TYPE_MAIN;
  panel->selectedRow = 4;
  canvas->input().pointerX = kListX + 2 * 78 + 5;
  // With 41 entries the last page holds one item, so the new layout has 2 rows. The old selection
  // of row 4 would point past them, and is cleared.
  panel->setPage(Panel::bagSlotCount(), 1);
  EXPECT_EQ(panel->itemPage, 2);
  EXPECT_EQ(panel->rowCount, 2);
  EXPECT_EQ(panel->selectedRow, Panel::clearedSelection());
}

}  // namespace
}  // namespace worldtest
