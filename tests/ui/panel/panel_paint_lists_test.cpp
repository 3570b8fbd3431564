// The shop page's rows, the trade's offer lists, the pet's pages, the ranking, the
// achievements and the notices, as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "tests/ui/panel/option_templates.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/pages/achievements_page.h"
#include "ui/panel/pages/notice_text_page.h"
#include "ui/panel/pages/notices_page.h"
#include "ui/panel/pages/rank_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/monsters/monster.h"
#include "world/notice.h"
#include "world/skill.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Item;
using game::ItemOption;
using game::ItemTemplate;
using game::Panel;
using game::World;
using Call = fixtures::RecordingRenderer::Call;
using Kind = fixtures::RecordingRenderer::Kind;
using Texts = std::vector<std::string>;

// Expected colours are looked up from the font by style number, not written as RGB, so the tables
// below name a style and hold whatever colour that style has.
engine::Color colourOf(int style) { return game::TextFont::font(style).textColor(); }

// Sends the RGB value through DrawContext::unpack and Rgba and packs it again, so an expected
// colour carries the same rounding as that conversion and can be compared for equality with what
// fillAt returns. Alpha is dropped.
int asDrawn(int rgb) {
  const engine::Rgba p = game::DrawContext::unpack(rgb, 1).toRgba();
  return p.r << 16 | p.g << 8 | p.b;
}

// Fills are drawn as solid textures: the colour of the last one at that place and width.
int fillAt(const std::vector<Call>& calls, float x, float y, float w) {
  // Packed colours run from 0 to 0xFFFFFF, so -1 means that no fill matched. Starting at 0 would
  // make a missing fill look like a black one.
  int colour = -1;
  for (const Call& c : calls) {
    const engine::RectF r = c.outputRect();
    // The floats are compared exactly, which works because the tests ask for whole pixel
    // positions. Height is not compared, and a later fill replaces an earlier one, as it would on
    // the screen.
    if (c.kind != Kind::Texture || !c.texture || r.x != x || r.y != y || r.w != w) continue;
    const engine::Rgba p = c.texture->pixel(0, 0);
    colour = p.r << 16 | p.g << 8 | p.b;
  }
  return colour;
}

// A small image of that size under that id.
void putSmallImage(int id, int w, int h) {
  auto& smalls = game::ImageStore::state().smallImages;
  // The store is indexed by image id, so id 902 needs 903 entries. It is grown but never shrunk
  // here, which keeps pictures already stored under other ids.
  if (smalls.size() <= static_cast<std::size_t>(id))
    smalls.resize(static_cast<std::size_t>(id) + 1);
  smalls[static_cast<std::size_t>(id)] =
      std::make_shared<game::Small>(game::Image::createOfSize(w, h), id);
}

constexpr int kListX = 2;
constexpr int kListY = 20;

// The pages read shared state: the main panel, the player, the world's lists and the notices.
// SetUp puts that state at a known start, each test then changes what it needs, paints a page into
// the recording renderer and reads back the texts and textures. Positions in the tests are worked
// out from the list area set here.
class PanelPaintListsTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    paneltest::fillOptionTemplates("Sức mạnh +#");
    // The images are loaded once and kept by GameScreen's state, so later tests skip the load.
    if (!game::GameScreen::state().imagesLoaded) game::GameScreen::loadImages();
    canvas->secondPanel.reset();
    panel = &Panel::main();
    // At 24 pixels a row, the height of 120 holds five whole rows. The width of 236 gives the
    // right edge at x 238 and the centre at x 120.
    panel->listArea = {kListX, kListY, 236, 120};
    panel->rowHeight = 24;
    panel->scrollOffset = 0;
    panel->scrollLimit = 0;
    // No row is selected, so a row drawn in its chosen look comes from a test that set the
    // selection itself.
    panel->selectedRow = -1;
    Char& player = Char::player();
    // The ranking test gives one entry this same id to have it recognised as the player's own.
    player.charId = 1;
    // The price tests compare against this purse: 12000 gold is too dear, 500 gold and 5 gems are
    // within reach.
    player.gold = 1000;
    player.gems = 10;
    // These lists hang on the world instance and not on the fixture, so they are emptied before
    // each test fills its own.
    game::World::instance().playerLists().shop.clear();
    game::World::instance().playerLists().achievements.clear();
    game::Notice::state().notices.clear();
  }

  static std::shared_ptr<Item> item(const std::string& name, std::vector<ItemOption> options = {},
                                    int type = 0) {
    auto i = std::make_shared<Item>();
    // Every item made here has template id 31, the number that appears in "[31] Áo lụa" when the
    // second tab is painted.
    i->itemTemplate = std::make_shared<const ItemTemplate>(31, static_cast<int8_t>(type), 0, name,
                                                           "", 1, 0, 400, -1, false);
    // Without options the item keeps the list it was constructed with instead of being handed an
    // empty one.
    if (!options.empty()) i->options = std::move(options);
    return i;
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

  // The pictures drawn at that size (the fills are textures too).
  std::vector<engine::RectF> marksOfSize(float w, float h) const {
    // Pictures are told apart by size alone, so a test gives its picture a size that nothing else
    // on the page has. It reads whatever the renderer holds, so clear the renderer before the
    // paint being examined.
    std::vector<engine::RectF> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const engine::RectF r = c.outputRect();
      if (r.w == w && r.h == h) out.push_back(r);
    }
    return out;
  }

  Panel* panel = nullptr;
};

// --- The shop page.

class PanelShopPageTest : public PanelPaintListsTest {
 protected:
  void SetUp() override {
    PanelPaintListsTest::SetUp();
    panel->type = Panel::TYPE_SHOP;
    // Three captions make tab 2 the last one, which decides what the plain shop draws there.
    panel->tabCaptions = Panel::CaptionSet(3, Panel::Caption{"a"});
    panel->currentTab = 0;
  }

  // Makes one entry the whole stock of the chosen tab and paints the page. A null entry still
  // takes up a row, so the tab does not count as empty.
  std::vector<Call> shopRow(int kind, int tab, const std::shared_ptr<Item>& entry) {
    panel->shopType = kind;
    panel->currentTab = tab;
    auto& tabs = World::instance().playerLists().shop;
    // Drops the goods of the previous call and leaves five tabs, enough for the highest index
    // used, 4.
    tabs.assign(5, {});
    tabs[static_cast<std::size_t>(tab)] = {entry};
    return paintTexts([&](game::DrawContext& g) { game::ShopPage{}.paint(*panel, g); });
  }
};

TEST_F(PanelShopPageTest, PricesAndCaptionsByShopKind) {
  struct Case {
    const char* what;
    int kind;
    int tab;
    std::shared_ptr<Item> entry;
    // Expected texts with their colour style and their top, relative to the row.
    std::vector<std::tuple<std::string, int, int>> shown;
    std::vector<std::string> absent;
  };
  // Each priced item carries option 0 with value 5, so "Sức mạnh +5" shows whether its option line
  // was drawn.
  const auto priced = [&](int gold, int gems, int64_t potential = 0) {
    auto i = item("Áo lụa", {ItemOption(0, 5)});
    i->goldPrice = gold;
    i->gemPrice = gems;
    i->potentialCost = potential;
    return i;
  };
  // Option 72 with value 12 is what becomes the "[+12]" after the name.
  auto upgraded = item("Kiếm đá", {ItemOption(72, 12), ItemOption(41, 2)});
  auto weaker = item("Mũ rơm", {ItemOption(3, 1)});
  weaker->compareValue = -1;
  auto special = priced(0, 0);
  special->specialPrice = 2500000;
  auto sold = priced(3000, -1);
  sold->saleState = 2;
  auto selling = priced(-1, 40000);
  selling->saleState = 1;
  auto ownSale = priced(500, 0);
  ownSale->highlight = 1;
  // Against a purse of 1000 gold, kind 0 keeps 1500000 in style 4, so it does not mark what the
  // player cannot pay. Kind 2 turns 12000 to style 1 on tab 0 but leaves 500 in style 4. On tab 4
  // even 3000 stays in style 4.
  const std::vector<Case> cases{
      {"both prices",
       0,
       0,
       priced(1500000, 20),
       {{"Áo lụa", 12, 1}, {"Sức mạnh +5", 16, 11}, {"1,5Tr", 4, 1}, {"20", 7, 12}},
       {}},
      {"gems only on the first line", 0, 0, priced(0, 20), {{"20", 7, 1}}, {}},
      {"a potential price hides the others", 0, 0, priced(1500000, 20, 300), {}, {"1,5Tr", "20"}},
      {"upgrade suffix and name style", 0, 0, upgraded, {{"Kiếm đá [+12]", 2, 1}}, {}},
      {"weaker than the worn item", 0, 0, weaker, {{"Sức mạnh +1", 15, 11}}, {}},
      {"special price", 0, 0, special, {{"2,5Tr", 2, 1}}, {}},
      {"paged: dearer than the purse", 2, 0, priced(12000, 5), {{"12k", 1, 1}, {"5", 7, 12}}, {}},
      {"paged: own sale named in green", 2, 1, ownSale, {{"Áo lụa", 7, 1}, {"500", 4, 1}}, {}},
      {"paged: sold", 2, 4, sold, {{"Đã bán", 2, 1}, {"3000", 4, 11}}, {"Sức mạnh +5"}},
      {"paged: on sale",
       2,
       4,
       selling,
       {{"Đang bán", 17, 1}, {"Sức mạnh +5", 16, 11}, {"40k", 1, 11}},
       {}},
  };
  for (const Case& c : cases) {
    const auto calls = shopRow(c.kind, c.tab, c.entry);
    for (const auto& [text, style, dy] : c.shown) {
      const Call* call = find(calls, text);
      ASSERT_NE(call, nullptr) << c.what << ": " << text;
      EXPECT_EQ(call->color, colourOf(style)) << c.what << ": " << text;
      // For dy 11 the expected top is 20 + 11 - 4 = 27, and anything from 25 to 29 passes, so a
      // small shift of the font does not fail the test.
      EXPECT_NEAR(call->outputRect().y, kListY + dy - 4, 2) << c.what << ": " << text;
    }
    for (const std::string& text : c.absent)
      EXPECT_EQ(find(calls, text), nullptr) << c.what << ": " << text;
  }
}

// The same goods lie in tab 2 both times and the shop kind alone differs, so the kind decides
// whether the last tab shows them.
TEST_F(PanelShopPageTest, ThePlainShopsLastTabIsTheBagNotTheGoods) {
  auto goods = item("Áo lụa");
  goods->goldPrice = 10;
  const auto last = shopRow(0, 2, goods);
  EXPECT_EQ(find(last, "Áo lụa"), nullptr);
  // The paged shop has no bag tab.
  EXPECT_NE(find(shopRow(2, 2, goods), "Áo lụa"), nullptr);
}

TEST_F(PanelShopPageTest, TheSecondTabNamesTheTemplateAndWeighsThePurse) {
  game::Tab second{2};
  // The scope is declared after the tab and is therefore destroyed before it. Everything below,
  // the purse and the goods included, is set inside the scope, so it lands where the page will
  // look for it.
  game::TabScope inSecond{second};
  Char::player().gold = 1000;
  Char::player().gems = 10;
  auto i = item("Áo lụa");
  i->goldPrice = 5000;
  i->gemPrice = 3;
  const auto calls = shopRow(0, 0, i);
  EXPECT_NE(find(calls, "[31] Áo lụa"), nullptr);
  ASSERT_NE(find(calls, "5000"), nullptr);
  // 5000 gold is over the purse of 1000 and takes style 1, while 3 gems out of 10 stay in style 7.
  // Unlike in the first tab, kind 0 does weigh the purse here.
  EXPECT_EQ(find(calls, "5000")->color, colourOf(1));
  EXPECT_EQ(find(calls, "3")->color, colourOf(7));
}

TEST_F(PanelShopPageTest, ThePagedShopHintsWhilePulledAndSaysWhenATabIsEmpty) {
  canvas->viewport().isTouch = true;
  panel->scrollLimit = 0;
  struct Case {
    int offset;
    Texts want;
  };
  // With a scroll limit of 0 every offset here is a pull past an end. The hint is still drawn at
  // 50 pixels either way and is gone at 51.
  for (const Case& c : std::vector<Case>{{-51, {}},
                                         {-50, {"Kéo xuống để cập nhật thêm"}},
                                         {51, {}},
                                         {50, {"Kéo lên để cập nhật thêm"}}}) {
    panel->scrollOffset = c.offset;
    Texts drawn;
    // The null entry keeps the "empty tab" text away and draws no text of its own, so the hint is
    // all that can appear.
    for (const Call& call : shopRow(2, 0, nullptr)) drawn.push_back(call.text);
    EXPECT_EQ(drawn, c.want) << c.offset;
  }
  panel->scrollOffset = 0;
  World::instance().playerLists().shop.assign(5, {});
  // Painted directly, since shopRow would put an entry into the tab. The shop kind is still 2 from
  // the loop above.
  for (int tab : {0, 4}) {
    panel->currentTab = tab;
    EXPECT_EQ(texts([&](game::DrawContext& g) { game::ShopPage{}.paint(*panel, g); }),
              Texts{"Chưa có vật phẩm rao bán"})
        << tab;
  }
}

TEST_F(PanelShopPageTest, AnEmptyPagedTabEndsBeforeTheScrollArrows) {
  auto& monsters = game::Monster::state();
  // A sheet made here and flagged as loaded gives the page arrows to draw without a picture file.
  monsters.arrowSheet = game::Image::createOfSize(9, 6);
  monsters.arrowSheetLoaded = true;
  game::World::instance().shopPages.reset(5);
  // Tab 0 is given three pages, so the lack of arrows over an empty tab comes from the missing
  // goods and not from a missing page count.
  game::World::instance().shopPages.setCount(0, 3);
  panel->shopType = 2;
  const auto arrows = [&](std::vector<std::shared_ptr<Item>> goods) {
    World::instance().playerLists().shop.assign(5, {});
    World::instance().playerLists().shop[0] = std::move(goods);
    paintTexts([&](game::DrawContext& g) { game::ShopPage{}.paint(*panel, g); });
    int n = 0;
    // The arrows are recognised by their left edge at 2 + 236 - 12 = 226. This counts textures
    // left in the renderer by the paint just above.
    for (const Call& c : renderer.callsOf(Kind::Texture))
      if (c.outputRect().x == kListX + 236 - 12) ++n;
    return n;
  };
  EXPECT_EQ(arrows({}), 0);
  EXPECT_EQ(arrows({item("Áo lụa")}), 2);
}

// --- The trade's offer lists.

class PanelTradeListTest : public PanelPaintListsTest {
 protected:
  Texts closingRows(bool own) {
    panel->type = Panel::TYPE_TRADE;
    // The layout runs before the paint so that the panel's rows match the offer as the test has
    // just set it.
    game::TradePage::layoutOffer(*panel, own);
    return texts([&](game::DrawContext& g) { game::TradePage::paintOffer(*panel, g, own); });
  }
};

// Own lock alone swaps "Khóa" for "Hủy", both locks together add "Xong", and acceptance removes
// the buttons and the player's own status line, leaving the peer's.
TEST_F(PanelTradeListTest, TheClosingRowsFollowBothLocksAndTheAcceptance) {
  struct Case {
    bool own;
    bool locked;
    bool peerLocked;
    bool accepted;
    Texts want;
  };
  const std::string money = "Số tiền giao dịch";
  const std::vector<Case> cases{
      {true,
       false,
       false,
       false,
       {"1.500 vàng", money, "Khóa", "Bạn chưa khóa giao dịch", "Đối phương chưa khóa giao dịch"}},
      {true,
       false,
       true,
       false,
       {"1.500 vàng", money, "Khóa", "Bạn chưa khóa giao dịch", "Đối phương đã khóa giao dịch"}},
      {true,
       true,
       false,
       false,
       {"1.500 vàng", money, "Hủy", "Bạn đã khóa giao dịch", "Đối phương chưa khóa giao dịch"}},
      {true,
       true,
       true,
       false,
       {"1.500 vàng", money, "Hủy", "Bạn đã khóa giao dịch", "Xong",
        "Đối phương đã khóa giao dịch"}},
      {true, true, true, true, {"1.500 vàng", money, "Đối phương đã khóa giao dịch"}},
      {false, false, false, false, {"70 vàng", money, "Chưa khóa giao dịch"}},
      {false, true, true, false, {"70 vàng", money, "Đã khóa giao dịch"}},
  };
  // The two sums differ so that the money row shows whose list was painted: 1500 is drawn as
  // "1.500 vàng" in the own list, 70 in the peer's.
  panel->tradeMoney = 1500;
  panel->peerMoney = 70;
  for (const Case& c : cases) {
    panel->tradeLocked = c.locked;
    panel->peerLocked = c.peerLocked;
    panel->tradeAccepted = c.accepted;
    EXPECT_EQ(closingRows(c.own), c.want) << c.own << c.locked << c.peerLocked << c.accepted;
  }
}

TEST_F(PanelTradeListTest, ItemRowsShowNameOptionsAndCount) {
  // All options share one name, so the values identify them. The 12 of option 72 appears twice, in
  // the name's suffix and as the first option listed; the 3 of option 102 must not appear in the
  // option line.
  auto offered =
      item("Găng da", {ItemOption(72, 12), ItemOption(0, 4), ItemOption(102, 3), ItemOption(1, 2)});
  offered->quantity = 3;
  panel->tradeOffer.add(offered);
  const Texts drawn = closingRows(true);
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], "Găng da [+12]");
  // Stars and the hidden option are left out after the first.
  EXPECT_EQ(drawn[1], "Sức mạnh +12,Sức mạnh +4,Sức mạnh +2");
  EXPECT_EQ(drawn[2], "3");
}

TEST_F(PanelTradeListTest, CellColoursFollowTheLockTheSelectionAndTheUpgrade) {
  panel->tradeOffer.add(item("Găng da"));
  panel->tradeOffer.add(item("Khiên gỗ", {ItemOption(72, 12)}));
  struct Case {
    bool locked;
    int selected;
    // Icon cells of the two items and of the money row (row 2).
    int first, upgraded, money;
  };
  for (const Case& c : std::vector<Case>{{false, -1, 0x987B55, 0xBF4E02, 0x987B55},
                                         {false, 0, 0x919600, 0xBF4E02, 0x987B55},
                                         {false, 2, 0x987B55, 0xBF4E02, 0x6F6455},
                                         {true, 2, 0xD1C9BB, 0xD1C9BB, 0xD1C9BB}}) {
    panel->tradeLocked = c.locked;
    panel->type = Panel::TYPE_TRADE;
    game::TradePage::layoutOffer(*panel, true);
    // Set after the layout, so nothing the layout does to the selection can undo it.
    panel->selectedRow = c.selected;
    // fillAt takes the last match, so a cell left over from the previous case could hide one that
    // was not drawn.
    renderer.clear();
    game::DrawContext g(renderer);
    game::TradePage::paintOffer(*panel, g, true);
    const auto& calls = renderer.calls();
    // The icon cells are the fills 34 wide, at y 20, 44 and 68 for the three rows. A lock gives
    // all three the same colour, even over the selection and the upgrade.
    EXPECT_EQ(fillAt(calls, kListX, kListY, 34), asDrawn(c.first)) << c.locked << c.selected;
    EXPECT_EQ(fillAt(calls, kListX, kListY + 24, 34), asDrawn(c.upgraded))
        << c.locked << c.selected;
    EXPECT_EQ(fillAt(calls, kListX, kListY + 48, 34), asDrawn(c.money)) << c.locked << c.selected;
  }
}

TEST_F(PanelTradeListTest, AStaleRowCountOverAnEmptyOfferDrawsNothing) {
  panel->type = Panel::TYPE_TRADE;
  // The row count is set by hand and layoutOffer is not called, so the panel claims five rows
  // while this test adds no item.
  panel->rowCount = 5;
  EXPECT_TRUE(texts([&](game::DrawContext& g) { game::TradePage::paintOffer(*panel, g, true); }).empty());
}

// --- The pet's pages.

TEST_F(PanelPaintListsTest, PetInformationShowsTheRaiseCostAndTheSlots) {
  Char& pet = Char::disciple();
  pet.baseHp = 2000;
  pet.hpPerPoint = 20;
  pet.baseArmor = 3;
  auto learned = std::make_shared<game::Skill>();
  auto t = std::make_shared<game::SkillTemplate>();
  t->name = "Chưởng gió";
  learned->skillTemplate = t;
  learned->level = 4;
  auto locked = std::make_shared<game::Skill>();
  locked->caption = "Mở ở sức mạnh 1Tr";
  // The second slot has a caption and no template, which is how a slot that is not open yet is
  // described: its caption stands in for the name and its level reads 0.
  pet.skillSlots = {learned, locked};
  panel->type = Panel::TYPE_PET;
  panel->rowHeight = 30;
  // Five stat rows and two skill slots need seven rows of 30 pixels, so none is left out for being
  // off the screen.
  panel->listArea.h = 7 * 30;
  for (const auto& [critical, cost] : {std::pair{20, "170Tỉ"}, std::pair{0, "50Tr"}}) {
    pet.baseCritical = critical;
    pet.criticalPerPoint = 1;
    const Texts drawn = texts([&](game::DrawContext& g) { game::PetPage::paintInfo(*panel, g); });
    // Seven rows of two texts each. Stats take 0 to 9 in the order HP, KI, damage, armour,
    // critical, and the slots take 10 to 13.
    ASSERT_EQ(drawn.size(), 14u) << critical;
    EXPECT_EQ(drawn[0], "HP gốc: 2.000");
    // The HP cost is the base plus 1000, here 2000 + 1000. Armour of 3 costs (3 + 5) * 100000 =
    // 800.000.
    EXPECT_EQ(drawn[1], "3.000 tiềm năng: tăng 20");
    EXPECT_EQ(drawn[7], "800.000 tiềm năng: tăng 1");
    EXPECT_EQ(drawn[8], "Chí mạng gốc: " + std::to_string(critical) + "%");
    EXPECT_EQ(drawn[9], std::string(cost) + " tiềm năng: tăng 1");
    EXPECT_EQ(drawn[10], "Chưởng gió");
    EXPECT_EQ(drawn[11], "Cấp: 4");
    EXPECT_EQ(drawn[12], "Mở ở sức mạnh 1Tr");
    EXPECT_EQ(drawn[13], "Cấp: 0");
  }
  // The unopened slot shows the first frame of effect 98.
  auto& effects = game::GameData::state().effectTemplates;
  effects.resize(99);
  // The frame's last number is the small image's id, which is why a picture of an unusual size is
  // put under 902.
  effects[98].frames = {{0, 0, 902}};
  putSmallImage(902, 11, 9);
  renderer.clear();
  {
    game::DrawContext g(renderer);
    game::PetPage::paintInfo(*panel, g);
  }
  const auto lockIcon = marksOfSize(11, 9);
  ASSERT_EQ(lockIcon.size(), 1u);
  EXPECT_EQ(lockIcon[0].x, kListX + 8);
  // The locked slot is row 6, so the icon's top is 20 + 180 + 7 = 207.
  EXPECT_EQ(lockIcon[0].y, kListY + 6 * 30 + 7);

  // A huge base from the server is held at the end of the range.
  pet.baseDamage = std::numeric_limits<int64_t>::max();
  // Adding 1000 to the largest int64 would overflow, so the cost must stop at that value and not
  // wrap round to a negative number.
  pet.baseHp = std::numeric_limits<int64_t>::max();
  const Texts huge = texts([&](game::DrawContext& g) { game::PetPage::paintInfo(*panel, g); });
  ASSERT_GE(huge.size(), 6u);
  EXPECT_EQ(huge[1], "9.223.372.036.854.775.807 tiềm năng: tăng 20");
  EXPECT_EQ(huge[5], "9.223.372.036.854.775.807 tiềm năng: tăng 0");
  pet.skillSlots.clear();
}

TEST_F(PanelPaintListsTest, PetOrdersAreCentredCaptions) {
  panel->petCommands = {"Đi theo", "Về nhà"};
  const auto calls = paintTexts([&](game::DrawContext& g) { game::PetPage::paintOrders(*panel, g); });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].text, "Về nhà");
  EXPECT_NEAR(calls[1].outputRect().y, kListY + 24 + 6 - 4, 2);
  // The middle of the caption is checked, not its left edge, so the result does not depend on how
  // wide the font draws it.
  EXPECT_NEAR(calls[1].outputRect().x + calls[1].outputRect().w / 2, kListX + 118, 2);
}

// --- The ranking.

TEST_F(PanelPaintListsTest, TheRankingMarksThePlayerAndDrawsOnlyTheRowsOnScreen) {
  panel->type = Panel::TYPE_RANK;
  game::World::instance().social.clearRanks();
  panel->rowCount = 0;
  EXPECT_TRUE(texts([&](game::DrawContext& g) { game::RankPage{}.paint(*panel, g); }).empty());

  for (int k = 0; k < 12; ++k) {
    auto e = std::make_shared<game::RankEntry>();
    // Entry 1 carries the player's id and the others start at 100, so exactly one row can be
    // marked.
    e->playerId = k == 1 ? 1 : 100 + k;
    e->name = "Người " + std::to_string(k);
    e->rank = k + 1;
    e->firstText = "Sức mạnh " + std::to_string(k);
    game::World::instance().social.addRank(e);
  }
  panel->rowCount = 12;
  auto calls = paintTexts([&](game::DrawContext& g) { game::RankPage{}.paint(*panel, g); });
  // 120 high: rows 0 to 5 (the one under the edge included).
  ASSERT_EQ(calls.size(), 6u * 3);
  EXPECT_EQ(calls[0].color, colourOf(7));
  EXPECT_EQ(calls[3].text, "Người 1");
  EXPECT_EQ(calls[3].color, colourOf(1));
  EXPECT_EQ(calls[4].text, "Sức mạnh 1");
  EXPECT_EQ(calls[5].text, "Hạng: 2");

  // 144 pixels bring row 6 to the top. Six entries remain, so the last rank drawn is 12.
  panel->scrollOffset = 6 * 24;
  calls = paintTexts([&](game::DrawContext& g) { game::RankPage{}.paint(*panel, g); });
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().text, "Người 6");
  EXPECT_EQ(calls.back().text, "Hạng: 12");
}

TEST_F(PanelPaintListsTest, ARankRowWithAnIconDrawsItInPlaceOfTheHead) {
  putSmallImage(901, 13, 17);
  panel->type = Panel::TYPE_RANK;
  game::World::instance().social.clearRanks();
  // -1 stands for no icon and keeps the head. The second entry has one, so its picture must be the
  // single one of that size, in row 1.
  for (const int icon : {-1, 901}) {
    auto e = std::make_shared<game::RankEntry>();
    e->icon = icon;
    game::World::instance().social.addRank(e);
  }
  panel->rowCount = 2;
  renderer.clear();
  game::DrawContext g(renderer);
  game::RankPage{}.paint(*panel, g);
  const auto icons = marksOfSize(13, 17);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].x, kListX);
  EXPECT_EQ(icons[0].y, kListY + 24);
}

// --- The achievements.

TEST_F(PanelPaintListsTest, AchievementsOfferTheClaimOnlyWhenFinishedAndNotReceived) {
  panel->type = Panel::TYPE_ACHIEVEMENT;
  panel->rowCount = 0;
  EXPECT_EQ(texts([&](game::DrawContext& g) { game::AchievementsPage{}.paint(*panel, g); }),
            Texts{"Không có nhiệm vụ"});

  auto& list = World::instance().playerLists().achievements;
  // After the reward come "finished" and "received". The three entries cover unfinished, already
  // received, and ready to claim.
  list = {{"Săn sói", "Hạ 10 con sói", 5, false, false},
          {"Leo núi", "Lên đỉnh", 7, true, true},
          {"Câu cá", "Bắt 3 con cá", 9, true, false}};
  // Three achievements against a row count of two: while the two disagree the page draws no text
  // at all.
  panel->rowCount = 2;
  EXPECT_TRUE(texts([&](game::DrawContext& g) { game::AchievementsPage{}.paint(*panel, g); }).empty());

  auto& images = game::GameScreen::state().images;
  images.button = game::Image::createOfSize(30, 18);
  // The focused button is given another size than the plain one so that marksOfSize can tell which
  // was drawn.
  images.buttonFocused = game::Image::createOfSize(32, 20);
  panel->rowCount = 3;
  panel->selectedRow = 2;
  renderer.clear();
  game::DrawContext g(renderer);
  game::AchievementsPage{}.paint(*panel, g);
  EXPECT_EQ(renderer.texts(),
            (Texts{"Săn sói", "Hạ 10 con sói", "5 hồng ngọc", "Leo núi", "Lên đỉnh", "Đã nhận",
                   "Câu cá", "Hoàn thành, thưởng 9 hồng ngọc", "Nhận"}));
  EXPECT_TRUE(marksOfSize(30, 18).empty());
  const auto focused = marksOfSize(32, 20);
  ASSERT_EQ(focused.size(), 1u);
  // The button is centred 20 pixels from the right edge and 11 below the top of row 2. Half of 32
  // by 20 is taken off, which gives x 202 and y 69.
  EXPECT_EQ(focused[0].x, kListX + 236 - 20 - 16);
  EXPECT_EQ(focused[0].y, kListY + 48 + 11 - 10);
}

// --- The notices.

TEST_F(PanelPaintListsTest, NoticeTitlesBlinkTheirUnreadMark) {
  auto& notices = game::Notice::state().notices;
  for (const auto& [title, read] : {std::pair{"Bảo trì", true}, std::pair{"Sự kiện mới", false}}) {
    auto n = std::make_shared<game::Notice>();
    n->title = title;
    n->read = read;
    notices.push_back(n);
  }
  panel->type = Panel::TYPE_NOTICE;
  EXPECT_EQ(texts([&](game::DrawContext& g) { game::NoticesPage{}.paint(*panel, g); }),
            (Texts{"Bảo trì", "Sự kiện mới"}));
  // The badge picture is set after the titles have been checked, and its size is what marks looks
  // for.
  Panel::state().images.newBadge = game::Image::createOfSize(20, 10);
  const auto marks = [&](int frame) {
    canvas->frameCount = frame;
    renderer.clear();
    game::DrawContext g(renderer);
    game::NoticesPage{}.paint(*panel, g);
    return marksOfSize(20, 10);
  };
  // The badge is hidden at frame 10, shown at 11 and 19, and hidden again at 20, which pins both
  // ends of one blink.
  EXPECT_TRUE(marks(10).empty());
  const auto shown = marks(11);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, kListX + 10 - 10);
  // The unread notice is row 1. The badge's centre lies 10 pixels in and 10 down, so its top is 20
  // + 24 + 10 - 5 = 49; the read notice has none.
  EXPECT_EQ(shown[0].y, kListY + 24 + 10 - 5);
  EXPECT_EQ(marks(19).size(), 1u);
  EXPECT_TRUE(marks(20).empty());
}

TEST_F(PanelPaintListsTest, NoticeTextShowsTheLinesInsideTheScrolledWindow) {
  auto& lines = Panel::state().noticeLines;
  lines.clear();
  for (int k = 0; k < 30; ++k) lines.push_back("dòng " + std::to_string(k));
  panel->type = Panel::TYPE_NOTICE_TEXT;
  panel->rowHeight = 16;
  panel->scrollOffset = 150;
  const auto calls = paintTexts([&](game::DrawContext& g) { game::NoticeTextPage{}.paint(*panel, g); });
  // Tops from 20 - 16 to 20 + 120 on screen: lines 9 to 18.
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls.front().text, "dòng 9");
  EXPECT_EQ(calls.back().text, "dòng 18");
  EXPECT_NEAR(calls.front().outputRect().y, kListY + 6 + 15 * 9 - 150 - 4, 2);
  // The lines belong to the panel's shared state, so they are removed again for whatever test
  // paints next.
  lines.clear();
}

}  // namespace
}  // namespace worldtest
