// The panel's information texts, the box's place beside the panel and over the command menu,
// the comparison with the worn item, and the text blocks and clan-page look-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/panel/option_templates.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/pages/task_page.h"
#include "ui/panel/panel.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/skill.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::Item;
using game::ItemOption;
using game::ItemTemplate;
using game::Panel;
using game::TalkBox;
using Kind = fixtures::RecordingRenderer::Kind;
using Lines = std::vector<std::string>;

// The race shared by the player and, by default, the test items. An item of race 1 gets the extra
// "Dành cho" line.
constexpr int kRace0 = 0;

// Expected colours are read from the fonts themselves, so changing a font's colour does not break
// these tests.
engine::Color colourOf(int style) { return game::TextFont::font(style).textColor(); }
// A style's colour as it reads on the details box's white.
engine::Color onBox(int style) { return game::DrawContext::readableOn(colourOf(style), 0xFFFFFF); }

// Checks the panel's texts at two levels: the coded lines a builder leaves in `infoBox`, and the
// texts the recording renderer receives when the box is painted. A coded line reads "|style|text"
// or "|style|align|text"; the style code is not the font number, as code 0 paints with font 5,
// code 3 with 15 and code 4 with 17.
class PanelInfoTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::TextTable::instance().loadTexts(0);
    // The general text goes in first, so that the four set after it keep their own. A "#" is
    // replaced by the option's value: option 0 with 9 reads "Tấn công +9".
    paneltest::fillOptionTemplates("Chỉ số +#");
    setOption(0, "Tấn công +#");
    // An option text starting with "$" shows no number; its value picks the style instead. Value 1
    // gives "|1|1|", value 0 gives "|0|1|", and value 2 gives no line at all.
    setOption(30, "$Không thể giao dịch");
    setOption(41, "");
    setOption(72, "Cấp +#");
    Char& player = Char::player();
    player.race = kRace0;
    player.power = 500;
    player.bodyItems.assign(5, nullptr);
    panel = &Panel::main();
    panel->frameX = 0;
    panel->frameW = 240;
    menu = dynamic_cast<game::Menu*>(canvas->menu.get());
    ASSERT_NE(menu, nullptr);
    // With its top at the bottom of the screen the menu takes no room from the box until a test
    // moves it.
    menu->itemsY = canvas->viewport().screenHeight;
  }

  static void setOption(int id, const std::string& name) { paneltest::setOption(id, name); }

  // An empty option list leaves the item's `options` untouched, which is how the tests get an item
  // without options. The template's 321 is the icon that later shows up in `infoIcon`.
  static std::shared_ptr<Item> item(std::vector<ItemOption> options, int race = kRace0,
                                    int requiredPower = 0, int type = 0) {
    auto i = std::make_shared<Item>();
    i->itemTemplate = std::make_shared<const ItemTemplate>(7, static_cast<int8_t>(type),
                                                           static_cast<int8_t>(race), "Giáp gỗ",
                                                           "Nhẹ", 1, requiredPower, 321, -1, false);
    if (!options.empty()) i->options = std::move(options);
    return i;
  }

  // When an item cannot be described the panel keeps its earlier box, so after such an item this
  // would return the previous item's lines.
  Lines itemLines(const std::shared_ptr<Item>& i) {
    panel->buildItemInfo(i);
    return panel->infoBox ? panel->infoBox->lines : Lines{};
  }

  // The texts the box draws, with their colours and alignments.
  std::vector<fixtures::RecordingRenderer::Call> paintedTexts() {
    // Earlier drawing is cleared first, so the result holds this one painting. `infoBox` must
    // already be set.
    renderer.clear();
    game::DrawContext g(renderer);
    panel->infoBox->paint(g);
    return renderer.callsOf(Kind::Text);
  }

  Panel* panel = nullptr;
  game::Menu* menu = nullptr;
};

TEST_F(PanelInfoTest, ItemTextsByRaceQualityUpgradeAndPower) {
  const Lines tail{"--", "|6|Nhẹ"};
  const auto with = [&](Lines head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    const char* what;
    std::shared_ptr<Item> item;
    Lines lines;
  };
  // Option 41 sets the style of the name and has no line of its own: values 1 to 4 give styles 0,
  // 2, 8 and 7, while 5 leaves the name line empty. Of several option 72 entries the last wins, so
  // 3 then 5 reads "[+5]". A required power of 800 against the player's 500 adds the player's own
  // power in style 3; 400 shows just the requirement; zero still leaves the bare "|6|1|" line.
  const std::vector<Case> cases{
      {"own race", item({}), with({"|0|1|Giáp gỗ", "|6|1|"})},
      {"other race", item({}, 1), with({"", "|7|1|Dành cho Velani", "|0|1|Giáp gỗ", "|6|1|"})},
      {"quality 1", item({ItemOption(41, 1)}), with({"|0|1|Giáp gỗ", "|6|1|"})},
      {"quality 2", item({ItemOption(41, 2)}), with({"|2|1|Giáp gỗ", "|6|1|"})},
      {"quality 3", item({ItemOption(41, 3)}), with({"|8|1|Giáp gỗ", "|6|1|"})},
      {"quality 4", item({ItemOption(41, 4)}), with({"|7|1|Giáp gỗ", "|6|1|"})},
      {"quality 5", item({ItemOption(41, 5)}), with({"", "|6|1|"})},
      {"two upgrades", item({ItemOption(72, 3), ItemOption(0, 9), ItemOption(72, 5)}),
       with({"|0|1|Giáp gỗ [+5]", "|1|1|Tấn công +9", "|6|1|"})},
      {"text options", item({ItemOption(30, 1), ItemOption(30, 0), ItemOption(30, 2)}),
       with({"|0|1|Giáp gỗ", "|1|1|Không thể giao dịch", "|0|1|Không thể giao dịch", "|6|1|"})},
      {"below the power", item({}, kRace0, 800),
       with({"|0|1|Giáp gỗ", "|3|1|Sức mạnh yêu cầu: 800", "|3|1|Sức mạnh của bạn: 500"})},
      {"above the power", item({}, kRace0, 400),
       with({"|0|1|Giáp gỗ", "|6|1|Sức mạnh yêu cầu: 400"})},
  };
  for (const Case& c : cases) EXPECT_EQ(itemLines(c.item), c.lines) << c.what;
}

TEST_F(PanelInfoTest, ItemStarsInfoTextAndPictureFields) {
  // Parts and character are set beforehand so that finding them empty later proves that describing
  // an item takes the character's picture away in favour of the icon.
  panel->infoParts = std::array<int, 3>{1, 2, 3};
  panel->infoCharacter = std::make_shared<Char>();
  // Options 102 and 107 become the filled stars and the star slots of the box and add no line to
  // the text.
  auto i = item({ItemOption(102, 3), ItemOption(107, 5)});
  // The note of a shop's item shows under the description; the bag item's two texts never do.
  i->extraText = "Hàng hiếm";
  i->infoText = "Kho 3";
  i->contentText = "Bền hơn";
  EXPECT_EQ(itemLines(i),
            (Lines{"|0|1|Giáp gỗ", "|6|1|", "--", "|6|Nhẹ", "--", "|2|Hàng hiếm", ""}));
  EXPECT_EQ(panel->infoBox->filledStars, 3);
  EXPECT_EQ(panel->infoBox->starSlots, 5);
  EXPECT_EQ(panel->infoIcon, 321);
  EXPECT_FALSE(panel->infoParts);
  EXPECT_EQ(panel->infoCharacter, nullptr);

  // An item that cannot be described leaves the box as it was.
  const auto before = panel->infoBox;
  // A bare item has no template. Comparing pointers shows that the very same box stays, not an
  // equal new one.
  panel->buildItemInfo(std::make_shared<Item>());
  EXPECT_EQ(panel->infoBox, before);
}

TEST_F(PanelInfoTest, TheComparisonWithTheWornItemIsWrittenOnTheItem) {
  auto bare = item({}, kRace0, 0, 0);
  auto worn = item({ItemOption(6, 1000)}, kRace0, 0, 0);
  // The item without options stands first, so the comparison has to go past it to reach the one
  // with 1000.
  Char::player().bodyItems = {bare, worn};
  // Option 22 carries option 6 in thousands.
  auto i = item({ItemOption(22, 3)});
  // Option 22 with 3 counts as 3000 of option 6; less the worn 1000 that leaves 2000, which is
  // both returned and stored on the item.
  EXPECT_EQ(panel->compareWithWorn(i), 2000);
  EXPECT_EQ(i->compareValue, 2000);
  // The worn item without options is passed over; with none left the value stands alone.
  Char::player().bodyItems = {bare};
  EXPECT_EQ(panel->compareWithWorn(i), 3000);
  // No item gives -1, and there is nothing to store the result on.
  EXPECT_EQ(panel->compareWithWorn(nullptr), -1);
  panel->buildItemInfo(i);
  EXPECT_EQ(i->compareValue, 3000);
}

TEST_F(PanelInfoTest, TheBoxStandsBesideThePanelAndOverTheMenu) {
  canvas->viewport().screenHeight = 320;
  // A scroll position left from an earlier box, which placing a new one must return to 0.
  TalkBox::state().scrollY = 50;
  std::string forty = "a";
  for (int k = 1; k < 40; ++k) forty += "\na";
  TalkBox box;
  // The heights checked here fit 12 a line plus 18: one line gives 30 and eleven give 150. Forty
  // lines would need 498, more than the 320 high screen, so the box stops at 240 and scrolls
  // itself.
  panel->placeInfoBox(box, forty);
  EXPECT_EQ(box.lines.size(), 40u);
  EXPECT_EQ(box.width, 180);
  EXPECT_EQ(box.x, 3);
  EXPECT_EQ(box.height, 240);
  EXPECT_TRUE(box.selfScroll);
  EXPECT_EQ(box.maxScroll, 257);
  EXPECT_EQ(TalkBox::state().scrollY, 0);
  EXPECT_EQ(box.delay, 10000000);
  EXPECT_EQ(box.y, 10);

  // Eleven lines make a box 150 high: over a menu at 100 it would start above the top.
  std::string eleven = "a";
  for (int k = 1; k < 11; ++k) eleven += "\na";
  menu->itemsY = 100;
  panel->placeInfoBox(box, eleven);
  EXPECT_EQ(box.height, 150);
  EXPECT_FALSE(box.selfScroll);
  EXPECT_EQ(box.y, 10);
  // Ending at the menu's top, the box would start at 100 - 150 = -50. It is put at 10 instead and
  // the menu is moved down to 10 + 150 = 160, so the two do not overlap.
  EXPECT_EQ(menu->itemsY, 160);

  menu->itemsY = 300;
  panel->frameX = 400;
  panel->placeInfoBox(box, "a");
  // With the panel at 400 the box goes to its left, at 335, and not inside its left edge as
  // before.
  EXPECT_EQ(box.x, 400 + 3 - 8 - 60);
  // A box 30 high above a menu at 300 starts at 270, which is on the screen, so the menu stays
  // where it is.
  EXPECT_EQ(box.y, 300 - 30);
  EXPECT_EQ(menu->itemsY, 300);
}

TEST_F(PanelInfoTest, ClanMessageAndMemberTexts) {
  auto member = std::make_shared<game::ClanMember>();
  member->id = 9;
  member->name = "Tira";
  member->role = 1;
  member->powerText = "1,2Tr";
  member->clanCapsules = 4;
  member->ownCapsules = 6;
  member->beansGiven = 2;
  member->beansReceived = 3;
  member->joinedText = "1/2/2026";
  member->parts = {10, 11, 12};
  game::World::instance().social.setClanMembers(
      std::vector<std::shared_ptr<game::ClanMember>>{member});
  // The four count lines come from the member's record and appear unchanged in both the message
  // text and the member text.
  const Lines counts{"|5|Capsule cho bang: 4", "|5|Capsule cá nhân: 6", "|4|Cho đậu: 2 lần",
                     "|4|Nhận đậu: 3 lần"};

  auto message = std::make_shared<game::ClanMessage>();
  // The sender is matched to a member by id; that match supplies the counts and the picture. Name
  // and role come from the message, which is why they still show for an unknown sender below.
  message->senderId = 9;
  message->senderName = "Tira";
  message->senderRole = 1;
  message->kind = game::ClanMessage::kBeans;
  message->lines = {"Cho xin đậu"};
  message->received = 1;
  message->wanted = 5;
  panel->buildClanMessageInfo(message);
  Lines expected{"|0|Tira", "|1|Phó bang"};
  expected.insert(expected.end(), counts.begin(), counts.end());
  expected.insert(expected.end(), {"--", "Cho xin đậu", "|6|Đã nhận 1/5"});
  EXPECT_EQ(panel->infoBox->lines, expected);
  EXPECT_EQ(panel->infoParts, member->parts);
  // A new bean count replaces the last line.
  panel->setReceivedCount(2, 5);
  EXPECT_EQ(panel->infoBox->lines.back(), "Đã nhận 2/5");

  // A sender who is not among the members has no counts and no picture.
  message->senderId = 77;
  // A chat message ends with its own lines, as the received count belongs to the beans kind.
  message->kind = game::ClanMessage::kChat;
  panel->buildClanMessageInfo(message);
  EXPECT_EQ(panel->infoBox->lines, (Lines{"|0|Tira", "|1|Phó bang", "--", "Cho xin đậu"}));
  EXPECT_FALSE(panel->infoParts);

  // Set so that the null check at the end proves that showing a member drops the selected item.
  panel->selectedItem = item({});
  panel->buildClanMemberInfo(member);
  expected = {"|0|1|Tira", "|1|1|Phó bang", "|2|1|Sức mạnh: 1,2Tr", "--"};
  expected.insert(expected.end(), counts.begin(), counts.end());
  expected.push_back("|6|Ngày gia nhập: 1/2/2026");
  EXPECT_EQ(panel->infoBox->lines, expected);
  EXPECT_EQ(panel->infoParts, member->parts);
  EXPECT_EQ(panel->selectedItem, nullptr);
}

TEST_F(PanelInfoTest, ClanAndRankTexts) {
  auto emblem = std::make_shared<game::ClanEmblem>();
  emblem->id = 4;
  // The clan's emblem id is looked up in the catalogue, and the first of the frames becomes the
  // icon.
  emblem->frames = std::vector<int32_t>{2201, 2202};
  game::ClanEmblem::state().catalogue.push_back(emblem);
  auto clan = std::make_shared<game::Clan>();
  clan->name = "Gió Bắc";
  clan->slogan = "Cùng nhau";
  clan->emblemId = 4;
  clan->leader = "Mavo";
  clan->power = "3Tỉ";
  clan->members = 12;
  clan->maxMembers = 20;
  clan->level = 3;
  // Seconds since 1970. The exact time is 22:13:20, of which the text keeps just the hour.
  clan->founded = 1700000000;  // 14/11/2023 22h UTC
  panel->listArea = {0, 0, 220, 200};
  panel->infoParts = std::array<int, 3>{1, 2, 3};
  panel->buildClanInfo(clan);
  EXPECT_EQ(panel->infoBox->lines,
            (Lines{"|0|Gió Bắc", "|2|Cùng nhau", "--", "|7|Bang chủ: Mavo", "|1|Điểm sức mạnh: 3Tỉ",
                   "|4|Thành viên: 12/20", "|4|Cấp: 3", "|4|Ngày thành lập: 14/11/2023 22h"}));
  EXPECT_EQ(panel->infoIcon, 2201);
  EXPECT_FALSE(panel->infoParts);
  // An emblem whose pictures have not come draws nothing.
  clan->emblemId = 99;
  panel->buildClanInfo(clan);
  // -1 stands for no icon here, unlike the skill text below, which leaves 0.
  EXPECT_EQ(panel->infoIcon, -1);

  auto entry = std::make_shared<game::RankEntry>();
  entry->name = "Kelo";
  entry->rank = 2;
  entry->firstText = "Sức mạnh 5Tr";
  entry->secondText = "Velani";
  entry->parts = {4, 5, 6};
  panel->buildRankInfo(entry);
  EXPECT_EQ(panel->infoBox->lines,
            (Lines{"|0|1|Kelo", "|1|Top 2", "|1|Sức mạnh 5Tr", "|2|Velani"}));
  // A rank entry brings its own parts, so no look-up among members is involved.
  EXPECT_EQ(panel->infoParts, entry->parts);
}

TEST_F(PanelInfoTest, SkillTextsLearntAtTheTopLearntBelowAndNotLearnt) {
  auto t = std::make_shared<game::SkillTemplate>();
  t->name = "Chưởng lửa";
  t->maxLevel = 3;
  t->kiCostKind = 1;
  t->kind = 1;
  t->descriptionLines = {"Đánh xa"};
  t->effectText = "Sát thương #%";
  // Builds level n with an effect of 100 * n and a cost of 10 * n, so a number in the text tells
  // which level it came from. The cooldown is in milliseconds: 1500 reads "1.5s".
  const auto level = [&](int n, int64_t needed) {
    auto s = std::make_shared<game::Skill>();
    s->skillTemplate = t;
    s->level = n;
    s->effectValue = static_cast<int16_t>(100 * n);
    s->kiCost = 10 * n;
    s->cooldown = 1500;
    s->potentialNeeded = needed;
    return s;
  };
  const Lines head{"|0|Chưởng lửa", "|4|Đánh xa", "--"};
  const auto with = [&](Lines rest) {
    Lines l = head;
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  };
  panel->infoIcon = 55;
  // Level 3 equals the template's maximum and there is no next level, so the text ends with the
  // note that the top is reached.
  panel->buildSkillInfo(t, level(3, 0), nullptr);
  EXPECT_EQ(panel->infoBox->lines,
            with({"|2|Cấp độ: 3", "|5|Sát thương 300%", "|5|KI tiêu hao: 30%", "|5|Hồi chiêu: 1.5s",
                  "--", "|0|Đã đạt cấp tối đa"}));
  EXPECT_EQ(panel->infoIcon, 0);

  // For a learnt skill the next level adds its potential and its effect, but not its cost or
  // cooldown. The potential is shortened, 2500000 to "2,5Tr", while 1000 further down is written
  // in full.
  panel->buildSkillInfo(t, level(1, 0), level(2, 2500000));
  EXPECT_EQ(panel->infoBox->lines,
            with({"|2|Cấp độ: 1", "|5|Sát thương 100%", "|5|KI tiêu hao: 10%", "|5|Hồi chiêu: 1.5s",
                  "--", "|1|Cấp kế cần 2,5Tr tiềm năng", "|4|Sát thương 200%"}));

  // The ultimate kind names no potential; a fixed cost has no cost text.
  t->kind = 4;
  // Without a cost text the line stays as a bare "|5|" and is not left out, so the cooldown keeps
  // its place.
  t->kiCostKind = 0;
  panel->buildSkillInfo(t, level(1, 0), level(2, 2500000));
  EXPECT_EQ(panel->infoBox->lines, with({"|2|Cấp độ: 1", "|5|Sát thương 100%", "|5|",
                                         "|5|Hồi chiêu: 1.5s", "--", "|4|Sát thương 200%"}));

  t->kiCostKind = 1;
  // The template is still of kind 4 here, yet the potential is named: the kind hides it for the
  // next level of a learnt skill, not for one that has still to be learnt. With no current level,
  // cost and cooldown are taken from the next one.
  panel->buildSkillInfo(t, nullptr, level(1, 1000));
  EXPECT_EQ(panel->infoBox->lines,
            with({"|2|Chưa học", "|1|Để học cần 1000 tiềm năng", "|4|Sát thương 100%",
                  "|4|KI tiêu hao: 10%", "|4|Hồi chiêu: 1.5s"}));
}

TEST_F(PanelInfoTest, FriendDetailOnlineAndOffline) {
  auto friendChar = std::make_shared<Char>();
  friendChar->name = "Lưu Sa";
  auto entry = std::make_shared<game::FriendEntry>();
  entry->character = friendChar;
  entry->text = "2Tr";
  entry->online = true;
  // Friend details are not about an item, so an earlier selection must not survive them.
  panel->selectedItem = item({});
  panel->showFriendDetail(entry);
  EXPECT_EQ(panel->infoBox->lines,
            (Lines{"|0|1|Lưu Sa", "|4|1|Đang online", "--", "|5|Sức mạnh: 2Tr"}));
  EXPECT_EQ(panel->infoCharacter, friendChar);
  EXPECT_EQ(panel->selectedItem, nullptr);
  auto texts = paintedTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Lưu Sa");
  EXPECT_EQ(texts[0].color, onBox(5));
  EXPECT_EQ(texts[1].text, "Đang online");
  // Online is drawn with font 17 and offline with font 15, both adjusted for the white of the box.
  EXPECT_EQ(texts[1].color, onBox(17));
  EXPECT_EQ(texts[1].style.align, engine::TextAlign::UpperRight);

  entry->online = false;
  panel->showFriendDetail(entry);
  EXPECT_EQ(panel->infoBox->lines[1], "|3|1|Đang offline");
  texts = paintedTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1].color, onBox(15));
}

TEST_F(PanelInfoTest, ChatDetailShowsTheThirdPart) {
  auto speaker = std::make_shared<Char>();
  speaker->name = "Bàng Tư";
  // The text is cut at the bars into name, a middle part and the message. The middle "0" is not
  // shown; the line below the name stays empty.
  auto entry = std::make_shared<game::ChatBubbleEntry>("Bàng Tư|0|Chào cả nhà");
  entry->speaker = speaker;
  panel->showChatDetail(entry);
  EXPECT_EQ(panel->infoBox->lines, (Lines{"|0|1|Bàng Tư", "", "--", "|5|Chào cả nhà"}));
  EXPECT_EQ(panel->infoCharacter, speaker);
  const auto texts = paintedTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().color, onBox(5));
  EXPECT_EQ(texts.front().style.align, engine::TextAlign::UpperRight);
  EXPECT_EQ(texts.back().text, "Chào cả nhà");
}

TEST_F(PanelInfoTest, CodeOnlyLinesDrawNoCodes) {
  auto box = std::make_shared<TalkBox>();
  // Lines of this kind do occur: an item without a power requirement ends its head with a bare
  // "|6|1|". Such a line may draw an empty text or nothing, but not its codes.
  panel->placeInfoBox(*box, "|5|\n|6|1|\n|1|1|Hết");
  panel->infoBox = box;
  for (const auto& call : paintedTexts()) {
    EXPECT_TRUE(call.text.empty() || call.text == "Hết") << call.text;
  }
}

TEST_F(PanelInfoTest, WrappedTextDrawsAWindowAndCountsEveryLine) {
  std::string text = "dòng 0";
  for (int k = 1; k < 20; ++k) text += "\ndòng " + std::to_string(k);
  // Wide enough that no line wraps, so the twenty lines stay twenty.
  panel->textWidth = 200;
  panel->lineY = 40;
  panel->lineCount = 1;
  renderer.clear();
  game::DrawContext g(renderer);
  panel->drawWrappedText(g, 0, text, 10, 40, 0);
  const auto drawn = renderer.texts();
  // Just the first fourteen lines, 0 to 13, reach the renderer, but the later ones still move the
  // position and the count.
  ASSERT_EQ(drawn.size(), 14u);
  EXPECT_EQ(drawn.front(), "dòng 0");
  EXPECT_EQ(drawn.back(), "dòng 13");
  // Both advance by the lines after the first: 19 steps of 12 make 228, and the count goes from 1
  // to 20. The caller has to account for the first line itself.
  EXPECT_EQ(panel->lineY, 40 + 228);
  EXPECT_EQ(panel->lineCount, 1 + 19);
}

// The task page sets the width it wraps in: a text that fits the width of the task's own lines
// stays on one line, a longer one breaks. Nothing sets the width by hand here.
TEST_F(PanelInfoTest, TheTaskPageGivesWrappedTextsTheWidthOfItsLines) {
  canvas->viewport().isTouch = false;
  // Zero makes sure that the width checked below was set by painting the page.
  panel->textWidth = 0;
  {
    renderer.clear();
    game::DrawContext g(renderer);
    game::TaskPage{}.paint(*panel, g);
  }
  const int lineWidth = Panel::state().panelWidth - 20;
  // Wrapping takes 10 off `textWidth`. With a panel 240 wide, for example, the task's own lines
  // are 220 wide, so the page must set 230.
  EXPECT_EQ(panel->textWidth - 10, lineWidth);
  const game::TextFont& f = game::TextFont::font(0);
  std::string fits = "ba chữ thôi";
  // If this text were already too wide, the loop after it would not run and both cases would test
  // the same string.
  ASSERT_LE(f.getWidth(fits), lineWidth);
  std::string longer = fits;
  while (f.getWidth(longer) <= lineWidth) longer += " nữa";
  // The longer text is over the width by no more than its last word, so it breaks exactly once.
  for (const auto& [text, lines] : {std::pair{fits, 1u}, std::pair{longer, 2u}}) {
    renderer.clear();
    game::DrawContext g(renderer);
    panel->drawWrappedText(g, 0, text, 0, 0, 0);
    EXPECT_EQ(renderer.texts().size(), lines) << text;
  }
}

TEST_F(PanelInfoTest, AWideTouchScreenWrapsTenPixelsNarrower) {
  const std::string text = "một hai";
  const int w = game::TextFont::font(0).getWidth(text);
  panel->textWidth = w + 15;  // fits in width - 10, not in width - 20
  // The narrower wrap needs touch and a screen at least 320 wide. At 319 the limit is w + 5 and
  // the text fits; at 320 it is w - 5 and the two words are split.
  canvas->viewport().isTouch = true;
  game::DrawContext g(renderer);
  for (const auto& [screenWidth, lines] : {std::pair{319, 1u}, std::pair{320, 2u}}) {
    canvas->viewport().screenWidth = screenWidth;
    renderer.clear();
    panel->drawWrappedText(g, 0, text, 0, 0, 0);
    EXPECT_EQ(renderer.texts().size(), lines) << screenWidth;
  }
}

TEST_F(PanelInfoTest, ColouredLinesSwitchFontsByPrefix) {
  // A "c" followed by a digit switches the font and is cut from the text, and the font then holds
  // for the following lines. "cá vẫn xanh" starts with a "c" too, but without a digit, so it is
  // drawn whole in the font set by "c2".
  const Lines lines{"c1", "cam", "c2xanh", "cá vẫn xanh", "c0nâu"};
  renderer.clear();
  game::DrawContext g(renderer);
  panel->drawColouredLines(g, 0, lines, 10, 40, 0);
  std::vector<std::pair<std::string, engine::Color>> seen;
  for (const auto& call : renderer.callsOf(Kind::Text)) seen.emplace_back(call.text, call.color);
  const std::vector<std::pair<std::string, engine::Color>> want{{"cam", colourOf(4)},
                                                                {"xanh", colourOf(7)},
                                                                {"cá vẫn xanh", colourOf(7)},
                                                                {"nâu", colourOf(5)}};
  // The empty orange line may or may not reach the renderer.
  if (!seen.empty() && seen.front().first.empty()) seen.erase(seen.begin());
  EXPECT_EQ(seen, want);
  // As with wrapped text, the count grows by the lines after the first, five lines adding 4 and
  // forty adding 39. The line holding nothing but a code is counted as well.
  EXPECT_EQ(panel->lineCount, 4);

  // Forty lines: 29 are drawn, all counted.
  panel->lineCount = 0;
  renderer.clear();
  panel->drawColouredLines(g, 0, Lines(40, "x"), 10, 40, 0);
  EXPECT_EQ(renderer.texts().size(), 29u);
  EXPECT_EQ(panel->lineCount, 39);
}

TEST_F(PanelInfoTest, ClanPageLookUpsSkipTheFixedRowsAndStayInRange) {
  auto a = std::make_shared<game::ClanMember>();
  auto b = std::make_shared<game::ClanMember>();
  // Two fixed rows stand above the entries, so row 2 is entry 0. On an empty list that is already
  // out of range and gives null.
  panel->selectedRow = 2;
  game::World::instance().social.setClanMembers(std::vector<std::shared_ptr<game::ClanMember>>{});
  EXPECT_EQ(panel->selectedMember(), nullptr);
  game::World::instance().social.addClanMember(a);
  EXPECT_EQ(panel->selectedMember(), a);
  // A viewed clan's members take the place of the own clan's.
  game::World::instance().social.setViewedClanMembers(
      std::vector<std::shared_ptr<game::ClanMember>>{b});
  EXPECT_EQ(panel->selectedMember(), b);
  // Rows -1 to 1 would turn into negative indexes, and row 3 is one past a single entry. All three
  // look-ups have to refuse both sides.
  for (int row : {-1, 0, 1, 3, 100}) {
    panel->selectedRow = row;
    EXPECT_EQ(panel->selectedMember(), nullptr) << row;
    EXPECT_EQ(panel->selectedClan(), nullptr) << row;
    EXPECT_EQ(panel->selectedClanMessage(), nullptr) << row;
  }

  auto clan = std::make_shared<game::Clan>();
  panel->clanSearchResult = std::vector<std::shared_ptr<game::Clan>>{clan};
  auto message = std::make_shared<game::ClanMessage>();
  game::ClanMessage::state().messages = {message};
  // Now that clans and messages hold one entry each, row 2 finds it and row 3 does not, so the
  // nulls in the loop are not the only answer these look-ups give.
  panel->selectedRow = 2;
  EXPECT_EQ(panel->selectedClan(), clan);
  EXPECT_EQ(panel->selectedClanMessage(), message);
  panel->selectedRow = 3;
  EXPECT_EQ(panel->selectedClan(), nullptr);
  EXPECT_EQ(panel->selectedClanMessage(), nullptr);
}

// The details box shown beside a menu goes with the menu: a choice takes the panel's and the
// second panel's (the bag beside a shop shows its item's box there), a cancel also the
// characters' shared box; while the pointer lies on the box a tap there is the box's.
TEST_F(PanelInfoTest, TheDetailsBoxGoesWithTheMenuAndKeepsItsOwnTaps) {
  auto* menu = dynamic_cast<game::Menu*>(canvas->menu.get());
  ASSERT_NE(menu, nullptr);
  uitest::RecordingListener listener;
  const auto second = std::make_shared<Panel>();
  canvas->secondPanel = second;
  // Gives both panels new boxes and opens a menu of two commands with ids 1 and 2, then lets it
  // come to rest before any input is tried. The main panel's box spans x from 10 to 110, so that
  // the tap at (50, 40) lands on it.
  const auto open = [&] {
    second->infoBox = std::make_shared<TalkBox>();
    panel->infoBox = std::make_shared<TalkBox>();
    panel->infoBox->x = 10;
    panel->infoBox->width = 100;
    panel->infoBox->height = 80;
    std::vector<game::UiCommandPtr> commands;
    for (int i = 1; i <= 2; ++i)
      commands.push_back(std::make_shared<game::UiCommand>("Lệnh", &listener, i));
    menu->openAt(std::move(commands), 0, 200);
    while (menu->isMoving()) menu->update();
  };
  // One press of the key, then frames until the menu has gone.
  const auto press = [&](game::KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    menu->handleInput();
    // Keys are released after the first frame; otherwise the later frames would take them for
    // further presses.
    canvas->input().keyPressed.fill(false);
    // The limit of 100 frames lets a menu that does not close fail the checks instead of hanging
    // the test.
    for (int i = 0; i < 100 && menu->isShowing(); ++i) {
      menu->update();
      menu->handleInput();
    }
  };
  // The test keeps its own hold on this box. The characters' state merely watches it, so expired()
  // turns true when the state lets go, not because the box was destroyed.
  const auto shared = std::make_shared<TalkBox>();

  open();
  Char::state().activeTalkBox = shared;
  canvas->pointerPressedAt(50, 40);
  canvas->pointerReleasedAt(50, 40);
  menu->handleInput();
  EXPECT_TRUE(menu->isShowing()) << "a tap on the box closed the menu";
  EXPECT_NE(panel->infoBox, nullptr);
  // The right soft key cancels: both panels' boxes and the shared one go with the menu.
  press(game::KeySlot::kRightSoft);
  EXPECT_EQ(panel->infoBox, nullptr);
  EXPECT_EQ(second->infoBox, nullptr);
  EXPECT_TRUE(Char::state().activeTalkBox.expired());

  open();
  Char::state().activeTalkBox = shared;
  menu->selected = 0;
  press(game::KeySlot::kLeftSoft);
  // Action 1 belongs to the first command. Being the sole entry, it also shows that neither the
  // tap on the box nor the cancel ran a command.
  EXPECT_EQ(listener.actions, std::vector<int>{1});
  EXPECT_EQ(panel->infoBox, nullptr);
  EXPECT_EQ(second->infoBox, nullptr) << "the second panel's box outlived the choice";
  // Unlike a cancel, a choice leaves the shared box in place.
  EXPECT_FALSE(Char::state().activeTalkBox.expired());
}

}  // namespace
}  // namespace worldtest
