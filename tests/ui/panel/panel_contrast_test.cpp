// Every text of the panel stands out from what lies under it: the header's lines, the bag with
// its worn and carried rows, upgraded and named items, the selected row, the money bar, the
// storage box with its counts and the details box beside the panel; the skill and functions
// tabs, the settings, account, automation and player information pages, the clan's page, the
// combine with its header lines, a server line long enough to scroll, and the shop, the trade
// and the friend list. Each text is read against what lies past its outline or shadow too. Each
// frame read is saved under $CLIENT_BUILD_DIR/test-frames/contrast/ for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_table.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/panel/option_templates.h"
#include "tests/ui/panel/panel_screen.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_records.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace {

using game::Item;
using game::ItemOption;
using game::ItemTemplate;
using game::Panel;

constexpr int kLevelOption = 72;
constexpr int kNameStyleOption = 41;

std::shared_ptr<Item> item(const std::string& name, std::vector<ItemOption> options = {},
                           int quantity = 1, int type = 0) {
  auto i = std::make_shared<Item>();
  i->itemTemplate = std::make_shared<const ItemTemplate>(7, static_cast<int8_t>(type), 0, name,
                                                         "Vải thô, may tay.", 1, 0, 321, -1, false);
  i->quantity = quantity;
  if (!options.empty()) i->options = std::move(options);
  return i;
}

class PanelContrastTest : public fighttest::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    paneltest::useTouchScreen(*canvas, 176);
    paneltest::fillOptionTemplates("Chỉ số +#");
    paneltest::setOption(0, "Sức mạnh +#");
    Panel::loadImages();
    panel = std::make_shared<Panel>();
    canvas->panel = panel;
    player->goldText = "1.250";
    player->gemText = "48";
    player->rubyText = "7";
    player->bodyItems.assign(10, nullptr);
    player->bodyItems[0] = item("Áo Đồng Nội", {ItemOption(0, 12)});
    player->bodyItems[2] = item("Giày Cỏ", {ItemOption(0, 3), ItemOption(kLevelOption, 9)});
    game::World::instance().playerLists().bag = {
        item("Thư Tay", {}, 2),
        item("Nhẫn Sương", {ItemOption(0, 1), ItemOption(kLevelOption, 14)}),
        item("Gậy Tre", {ItemOption(0, 5), ItemOption(kNameStyleOption, 2)}),
        item("Khiên Gỗ", {ItemOption(0, 4), ItemOption(kNameStyleOption, 3)}),
        item("Đai Lá", {ItemOption(0, 2), ItemOption(kNameStyleOption, 4)}),
        nullptr};
    game::World::instance().playerLists().bag[1]->compareValue = -3;
    game::World::instance().playerLists().box = {item("Áo Đồng Nội", {ItemOption(0, 12)}),
                                                 item("Hạt Giống", {}, 40), nullptr,
                                                 item("Ấm Đất", {ItemOption(kLevelOption, 11)})};
  }

  void open(int type, int tab, int tabs) {
    panel->type = type;
    Panel::CaptionSet captions;
    for (int j = 0; j < tabs; ++j) captions.push_back({"Trang", std::to_string(j + 1)});
    panel->captionsByType[static_cast<std::size_t>(type)] = captions;
    panel->setType(0);
    panel->currentTab = tab;
    panel->slideOffset = panel->slideTarget;
    panel->isShown = true;
  }

  void read(const std::string& name) {
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          panel->paint(g);
        },
        "contrast/panel_" + name + ".png");
    EXPECT_FALSE(readings.empty()) << name;
    for (const auto& reading : readings) {
      EXPECT_GE(reading.ratio, 4.5) << name << ": " << fixtures::describe(reading);
      // What a player reads the text against is what lies past its outline or shadow.
      EXPECT_GE(fixtures::contrastRatio(reading.color, reading.beyond), 4.5)
          << name << ": " << reading.text << " against what lies behind it";
    }
  }

  std::shared_ptr<Panel> panel;
};

TEST_F(PanelContrastTest, TheItemPagesAndTheDetailsRead) {
  open(Panel::TYPE_MAIN, 1, 4);
  read("bag");
  panel->selectedRow = 3;
  read("bag_selected");
  open(Panel::TYPE_BOX, 0, 2);
  read("box");
  open(Panel::TYPE_MAIN, 1, 4);
  panel->selectedRow = 12;
  panel->selectedItem = game::World::instance().playerLists().bag[1];
  panel->buildItemInfo(game::World::instance().playerLists().bag[1]);
  read("details");
}

TEST_F(PanelContrastTest, TheTabsAndTheOptionPagesRead) {
  open(Panel::TYPE_MAIN, 2, 4);
  read("skills");
  open(Panel::TYPE_MAIN, 3, 4);
  panel->selectedRow = 1;
  read("functions");
  // Each on its own page type, as the functions page opens them (the information page sets its
  // type itself); the settings with their check boxes.
  const struct {
    const char* name;
    int type;
    void (Panel::*opener)();
  } pages[] = {{"settings", Panel::TYPE_SETTINGS, &Panel::openSettingsList},
               {"account", Panel::TYPE_ACCOUNT, &Panel::openAccountList},
               {"automation", Panel::TYPE_AUTO_SETTINGS, &Panel::openAutoList},
               {"information", Panel::TYPE_MAIN, &Panel::showPlayerInfo}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    panel->type = page.type;
    panel->setType(0);
    (panel.get()->*page.opener)();
    panel->slideOffset = panel->slideTarget;
    panel->isShown = true;
    read(page.name);
  }
}

TEST_F(PanelContrastTest, TheClanPageReads) {
  auto clan = std::make_shared<game::Clan>();
  clan->id = 12;
  clan->name = "Hội Đồng Xanh";
  clan->slogan = "Cùng nhau gặt lúa";
  clan->level = 2;
  clan->members = 2;
  clan->leader = "Đào Hạnh";
  player->clan = clan;
  auto member = [](int id, const std::string& name, int role) {
    auto m = std::make_shared<game::ClanMember>();
    m->id = id;
    m->name = name;
    m->role = static_cast<int8_t>(role);
    m->powerText = "1,2m";
    return m;
  };
  game::World::instance().social.setClanMembers(std::vector<std::shared_ptr<game::ClanMember>>{
      member(1, "Đào Hạnh", 0), member(2, "Tôn Vĩnh", 2)});
  auto message = [](int id, int kind, const std::string& sender, std::vector<std::string> lines) {
    auto m = std::make_shared<game::ClanMessage>();
    m->id = id;
    m->kind = kind;
    m->senderId = id;
    m->senderName = sender;
    m->lines = std::move(lines);
    return m;
  };
  auto beans = message(2, game::ClanMessage::kBeans, "Tôn Vĩnh", {"Xin đậu thần"});
  beans->wanted = 5;
  beans->received = 2;
  game::ClanMessage::state().messages = {
      message(1, game::ClanMessage::kChat, "Đào Hạnh", {"Tối nay gặt ở bãi cỏ"}), beans};
  open(Panel::TYPE_MAIN, 3, 5);
  game::ClanPage::refresh(*panel);
  read("clan");
}

// The combine page with the server's lines in its header, and the account's server line long
// enough to scroll in its window.
TEST_F(PanelContrastTest, TheCombineAndTheScrollingServerLineRead) {
  game::World::instance().trade.setCombineInfo(
      {"Ghép hai món đồ thành một món tốt hơn", "Chọn hai món đồ trong túi rồi chọn Ghép"});
  panel->showCombine();
  panel->slideOffset = panel->slideTarget;
  panel->isShown = true;
  read("combine");

  game::ServerListState& servers = game::ServerListState::instance();
  servers.entries.assign(1, {});
  servers.entries[0].name = "Ferrowick Đồi Gió Phía Nam";
  servers.selectedServer = 0;
  panel->type = Panel::TYPE_ACCOUNT;
  panel->setType(0);
  panel->openAccountList();
  panel->slideOffset = panel->slideTarget;
  panel->isShown = true;
  read("account_scrolling");
}

TEST_F(PanelContrastTest, TheShopTheTradeAndTheFriendsRead) {
  // A priced shop tab (the bag is the last tab on a narrow screen): gold and gem prices and an
  // upgraded item.
  auto cheap = item("Bánh Gạo", {}, 1, 6);
  cheap->goldPrice = 500;
  auto dear = item("Áo Gió", {ItemOption(0, 8)});
  dear->gemPrice = 12;
  auto upgraded = item("Mũ Rơm", {ItemOption(0, 2), ItemOption(kLevelOption, 10)}, 1, 2);
  upgraded->goldPrice = 25000;
  game::World::instance().playerLists().shop = {{cheap, dear, upgraded}};
  panel->captionsByType[Panel::TYPE_SHOP] = Panel::CaptionSet{{"Quầy", "Bánh"}, {"Hành", "Trang"}};
  panel->showShop(0);
  panel->slideOffset = panel->slideTarget;
  panel->isShown = true;
  read("shop");

  // Both sides of a trade: the own offer and the other side's, with its money.
  auto partner = std::make_shared<game::Char>();
  partner->name = "Lý Nhạn";
  open(Panel::TYPE_TRADE, 1, 3);
  panel->targetCharacter = partner;
  panel->tradeOffer.add(game::World::instance().playerLists().bag[0]);
  game::World::instance().trade.addPartnerItem(item("Ngọc Bích", {}, 3));
  panel->peerMoney = 2000;
  game::TradePage::layoutOffer(*panel, true);
  read("trade_own");
  panel->currentTab = 2;
  game::TradePage::layoutOffer(*panel, false);
  read("trade_other");

  // The friend list, one friend online and one away.
  auto friendOf = [](const std::string& name, bool online) {
    auto e = std::make_shared<game::FriendEntry>();
    e->character = std::make_shared<game::Char>();
    e->character->name = name;
    e->text = "Sức mạnh 1,2m";
    e->online = online;
    return e;
  };
  panel->showFriends();
  game::World::instance().social.addFriend(friendOf("Đào Hạnh", true));
  game::World::instance().social.addFriend(friendOf("Tôn Vĩnh", false));
  game::FriendsPage::layoutRows(*panel);
  panel->slideOffset = panel->slideTarget;
  panel->isShown = true;
  read("friends");
}

}  // namespace
