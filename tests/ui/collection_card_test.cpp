// Collection cards and the battlefield event record.
#include "ui/screens/collection_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "protocol/commands.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/screens/radar_screen.h"
#include "world/battlefield_event.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/game_data.h"
#include "world/monsters/monster.h"

namespace worldtest {
namespace {

using game::BattlefieldEvent;
using game::CollectionCard;
using game::ItemOption;

// Builds an option whose '#' is filled from the value when the card prints it: "HP +#" with 5
// reads "HP +5". The level is the card level at which the option takes effect, with 0 for the
// unlock block.
ItemOption option(const std::string& text, int level, int64_t value = 0) {
  ItemOption o;
  o.optionTemplate =
      std::make_shared<const game::ItemOptionTemplate>(game::ItemOptionTemplate{1, text, 0});
  o.param = value;
  o.level = static_cast<int8_t>(level);
  return o;
}

class CollectionCardTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The expected headings are Vietnamese, so the texts must be loaded before a card lays out its
    // information.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  }

  // Makes card 40. Without a monster template the fifth argument of setUp is 1, with one it is 0.
  // Level and use are set after setUp, so the laid-out text follows the final values.
  std::shared_ptr<CollectionCard> card(std::vector<ItemOption> options, int level, int inUse,
                                       int monsterTemplate = -1) {
    auto c = std::make_shared<CollectionCard>();
    c->setUp(40, 3, 700, 2, monsterTemplate == -1 ? 1 : 0, monsterTemplate, "Sky wolf",
             "Howls at dawn", nullptr, std::move(options));
    c->setLevel(static_cast<int8_t>(level));
    c->setInUse(static_cast<int8_t>(inUse));
    return c;
  }

  // The monster template requests sent since the last call.
  int templateRequests() {
    int n = 0;
    // take() empties the log, so a call also drops the other requests and the next count starts
    // from zero.
    for (const auto& m : sent.take())
      n += m.command == static_cast<int>(game::Request::MONSTER_TEMPLATE) ? 1 : 0;
    return n;
  }
};

TEST_F(CollectionCardTest, TheInfoTextListsTheOptionsByLevelWithTheirColours) {
  const std::string head = "\n|6|Howls at dawn\n--";
  const std::string unlock = "\n|6|2|--Mở khóa--";
  const auto use = [](int p) { return "\n|6|2|--Sử dụng Lv." + std::to_string(p) + "--"; };
  // The list is deliberately out of order: "Speed +1" comes last but belongs to level 0, so it
  // prints right after "HP +5". The option with the empty text adds no line.
  const std::vector<ItemOption> fourLevels = {option("HP +#", 0, 5), option("", 0),
                                              option("KI +#", 1, 3), option("Armour +2", 2),
                                              option("Dodge +1", 3), option("Speed +1", 0)};
  const struct {
    const char* name;
    std::vector<ItemOption> options;
    int level, inUse;
    std::string text;
  } cases[] = {
      {"not obtained: every line inactive", fourLevels, 0, 1,
       head + unlock + "\n|2|1|HP +5\n|2|1|Speed +1" + use(1) + "\n|2|1|KI +3" + use(2) +
           "\n|2|1|Armour +2" + use(3) + "\n|2|1|Dodge +1"},
      {"obtained, not in use: only the unlock block", fourLevels, 2, 0,
       head + unlock + "\n|1|1|HP +5\n|1|1|Speed +1" + use(1) + "\n|2|1|KI +3" + use(2) +
           "\n|2|1|Armour +2" + use(3) + "\n|2|1|Dodge +1"},
      {"in use at level 2: up to level 2", fourLevels, 2, 1,
       head + unlock + "\n|1|1|HP +5\n|1|1|Speed +1" + use(1) + "\n|1|1|KI +3" + use(2) +
           "\n|1|1|Armour +2" + use(3) + "\n|2|1|Dodge +1"},
      {"a level without options ends the list",
       {option("HP +1", 0), option("KI +1", 2), option("", 1)},
       1,
       1,
       head + unlock + "\n|1|1|HP +1"},
      {"no options", {}, 1, 1, head},
  };
  // Lines starting with |1| are active and those with |2| inactive. In the fourth case level 1
  // holds only an empty text, so the listing stops there and the level-2 "KI +1" does not print.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(card(c.options, c.level, c.inUse)->infoText(), c.text);
  }
  auto plain = std::make_shared<CollectionCard>();
  // Absent options, as opposed to an empty list, must also give just the description.
  plain->setUp(1, 1, 1, 0, 1, -1, "n", "Bare", nullptr, std::nullopt);
  EXPECT_EQ(plain->infoText(), "\n|6|Bare\n--");
}

TEST_F(CollectionCardTest, TheInfoBoxIsLaidOutInTheDescriptionArea) {
  std::vector<ItemOption> many;
  for (int i = 0; i < 12; ++i) many.push_back(option("Power +" + std::to_string(i), 0));
  auto c = card(many, 1, 0);
  // Held by reference, so the checks further down see the box after each new layout.
  const game::TalkBox& box = c->infoBox;
  EXPECT_EQ(box.width, 120);
  EXPECT_EQ(box.x, 119);  // the 240 x 144 screen's centre - 1
  EXPECT_EQ(box.y, -8);   // its centre - 80
  EXPECT_EQ(box.delay, 10000000);
  EXPECT_EQ(box.textShift, 10);
  ASSERT_GE(box.lines.size(), 15u);  // the head, the level line and twelve options
  EXPECT_EQ(box.height, 12 * static_cast<int>(box.lines.size()));
  // Each line takes 12 units and 80 are visible: fifteen lines would be 180 high and scroll by
  // 100.
  EXPECT_EQ(box.maxScroll, box.height - 80);
  // A short text would make that difference negative; the scroll range stays at zero instead.
  EXPECT_EQ(card({}, 0, 0)->infoBox.maxScroll, 0);
  // A change of level lays the new text out.
  const auto before = box.lines;
  c->setInUse(1);
  EXPECT_EQ(box.lines, before);  // level-0 options do not depend on the use
  // Level 0 means not obtained, so all twelve options turn inactive and their lines change.
  c->setLevel(0);
  EXPECT_NE(box.lines, before);
}

TEST_F(CollectionCardTest, AMonsterCardAsksForItsDataAtMostEveryOneAndAHalfSeconds) {
  auto& templates = game::GameData::state().monsterTemplates;
  templates.resize(13);
  // The template exists but has no picture data, which is what makes painting ask the server for
  // it.
  templates[12] = std::make_shared<game::MonsterTemplate>();
  auto c = card({}, 1, 0, 12);
  ASSERT_TRUE(c->monsterFigure);
  EXPECT_EQ(c->monsterFigure->templateId, 12);
  game::DrawContext g(renderer);
  canvas->frameTime = 10'000;
  c->paintFigure(g, 50, 50);
  EXPECT_EQ(templateRequests(), 1);
  // The wait must be exceeded, not just reached: 10,000 + 1,500 = 11,500 still asks for nothing,
  // and 11,501 asks again.
  canvas->frameTime = 11'500;
  c->paintFigure(g, 50, 50);
  EXPECT_EQ(templateRequests(), 0);
  canvas->frameTime = 11'501;
  c->paintFigure(g, 50, 50);
  EXPECT_EQ(templateRequests(), 1);

  // A card whose template is unknown draws nothing and asks for nothing.
  auto lost = card({}, 1, 0, 90);
  // Far past the wait, so the silence comes from the missing template 90 and not from the time
  // limit.
  canvas->frameTime = 50'000;
  lost->paintFigure(g, 0, 0);
  EXPECT_EQ(templateRequests(), 0);
}

TEST_F(CollectionCardTest, TheFigureShowsFrameZeroForFivePaintsThenFrameOne) {
  auto& templates = game::GameData::state().monsterTemplates;
  templates.resize(13);
  templates[12] = std::make_shared<game::MonsterTemplate>();
  templates[12]->data = std::make_shared<game::EffectData>();
  game::EffectData& data = *templates[12]->data;
  data.image = game::Image::createOfSize(16, 8);
  // Region 0 is 4 wide and region 1 is 6 wide, and each frame uses one of them, so the width drawn
  // tells which frame was shown.
  data.regions = {{0, 0, 0, 4, 4}, {1, 4, 0, 6, 6}};
  data.frames = {{{0}, {0}, {0}}, {{0}, {0}, {1}}};
  auto c = card({}, 1, 0, 12);
  std::string widths;
  for (int i = 0; i < 12; ++i) {
    renderer.clear();
    game::DrawContext g(renderer);
    c->paintFigure(g, 30, 30);
    const auto calls = renderer.callsOf(Kind::Texture);
    ASSERT_EQ(calls.size(), 1u);
    widths += std::to_string(static_cast<int>(calls[0].outputRect().w));
  }
  // One digit per paint. The opening run has four 4s where a full run has five, which fits a
  // counter that steps before drawing: counts 1 to 4 show frame 0, 5 to 9 frame 1, and then the
  // cycle starts over.
  EXPECT_EQ(widths, "444466666444");
  // With the picture data in place there is nothing to ask for.
  EXPECT_EQ(templateRequests(), 0);
}

TEST_F(CollectionCardTest, ACompleteCardSparklesUntilItsSparklesHavePlayedOut) {
  game::RadarScreen::state().sparkleImage = game::Image::createOfSize(11, 33);  // three cells
  auto c = card({}, 1, 0);
  // At 3 of 5 the card is incomplete, so painting must create no sparkles.
  c->setProgress(3, 5);
  game::DrawContext g(renderer);
  c->paintSparkles(g, 100, 40);
  EXPECT_TRUE(c->sparkles.empty());

  c->setProgress(5, 5);
  canvas->frameCount = 0;  // cell 0 shows
  renderer.clear();
  c->paintSparkles(g, 100, 40);
  ASSERT_GE(c->sparkles.size(), 1u);
  ASSERT_LE(c->sparkles.size(), 4u);
  for (std::size_t j = 0; j < c->sparkles.size(); ++j) {
    const game::Spot& s = c->sparkles[j];
    EXPECT_GE(s.x, 5);
    EXPECT_LE(s.x, 24);
    EXPECT_GE(s.y, 5);
    EXPECT_LE(s.y, 24);
    // A delay is a multiple of the sparkle's index, up to seven times it: sparkle 3 may wait 0, 3,
    // 6 and so on to 21. The max keeps the first sparkle from dividing by zero.
    EXPECT_EQ(s.delay % std::max<int>(1, static_cast<int>(j)), 0);
    EXPECT_LE(s.delay, 7 * static_cast<int>(j));
  }
  // The first sparkle has no delay: it is drawn centred on its offset at once.
  const auto calls = renderer.callsOf(Kind::Texture);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].outputRect().x, 100 + c->sparkles[0].x - 5);  // 11 / 2 to the left

  // The cell one past the strip ends a sparkle once its delay has passed.
  canvas->frameCount = 9;
  // With at most four sparkles the longest delay is 7 * 3 = 21 paints, so 22 paints are enough for
  // the last one to end.
  for (int i = 0; i < 22 && !c->sparkles.empty(); ++i) c->paintSparkles(g, 100, 40);
  EXPECT_TRUE(c->sparkles.empty());
  canvas->frameCount = 0;
  c->paintSparkles(g, 100, 40);
  EXPECT_FALSE(c->sparkles.empty());  // still complete: new ones
}

TEST_F(CollectionCardTest, FiguresAndLookups) {
  const auto figure = CollectionCard::makeFigure(11, 12, 13, 14);
  EXPECT_EQ(figure->head, 11);
  EXPECT_EQ(figure->body, 12);
  EXPECT_EQ(figure->leg, 13);
  EXPECT_EQ(figure->bag, 14);

  auto a = card({}, 1, 0);
  auto b = std::make_shared<CollectionCard>();
  b->setUp(41, 4, 700, 0, 1, -1, "Reed cat", "", figure, std::nullopt);
  EXPECT_FALSE(b->monsterFigure);
  // The null entry stands before the card looked for, so finding 41 proves that the search steps
  // over it.
  const std::vector<std::shared_ptr<CollectionCard>> list = {a, nullptr, b};
  EXPECT_EQ(CollectionCard::findCard(&list, 41), b);
  EXPECT_EQ(CollectionCard::findCard(&list, 42), nullptr);
  EXPECT_EQ(CollectionCard::findCard(nullptr, 41), nullptr);
}

TEST_F(CollectionCardTest, TheBattlefieldRecordKeepsAMaximumOfAtLeastOne) {
  canvas->frameTime = 7'000;
  // Zero and negative maxima are raised to 1; from 1 upwards the value is kept as given.
  for (const auto& [given, kept] : {std::pair{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {900, 900}}) {
    SCOPED_TRACE(given);
    EXPECT_EQ(BattlefieldEvent(0, 8, "Dawn", "Dusk", given, 300).maxScore, kept);
  }
  BattlefieldEvent e(0, 8, "Dawn", "Dusk", 50, 300);
  EXPECT_EQ(e.startedAt, 7'000);
  EXPECT_EQ(e.leftColour, 4);
  EXPECT_EQ(e.rightColour, 6);
  EXPECT_EQ(e.lifeCells, 1);
  EXPECT_TRUE(e.showsBarOn(8));
  EXPECT_FALSE(e.showsBarOn(9));
  // The first argument is the mode. Leaving mode 0 hides the bar but keeps the event on its map.
  e.setScores(1, 20, 30);
  EXPECT_EQ(e.leftScore, 20);
  EXPECT_EQ(e.rightScore, 30);
  EXPECT_FALSE(e.showsBarOn(8));  // another mode shows the scores as numbers instead
  EXPECT_TRUE(e.isOnMap(8));
  e.setCells(0, 2, 1);
  EXPECT_EQ(e.leftFilled, 2);
  EXPECT_EQ(e.rightFilled, 1);
  canvas->frameTime = 9'000;
  e.setTime(0, 60);
  EXPECT_EQ(e.durationSeconds, 60);
  // Setting the time restarts the count from the current frame time, so the 7,000 taken at
  // construction is replaced.
  EXPECT_EQ(e.startedAt, 9'000);
  EXPECT_TRUE(e.showsBarOn(8));
}

}  // namespace
}  // namespace worldtest
