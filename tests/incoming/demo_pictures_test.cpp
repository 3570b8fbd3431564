// What the demo world shows a player of its items, skills and people, as its messages carry
// them: each kind of item a picture and a text of its own, the skill its icon, each person a
// figure of their own, among the pictures the world sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "incoming/game_data_readers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_overlay.h"
#include "tests/incoming/world_seeds.h"
#include "tests/incoming/world_wheel.h"
#include "tools/pictures/server_set.h"
#include "world/char.h"
#include "world/effects/small_animation.h"
#include "world/game_data.h"
#include "world/items/item_template.h"

namespace incomingtest {
namespace {

class DemoPicturesTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    for (net::Message& m : worldScenarioMessages()) {
      net::DataReader& r = m.reader();
      if (m.command() == -67) {
        const int id = r.readInt();
        const int32_t size = r.readInt();
        const auto rest = r.rest();
        auto& png = sent[id];
        for (std::size_t i = 0; i < static_cast<std::size_t>(size) && i < rest.size(); ++i)
          png.push_back(static_cast<uint8_t>(rest[i]));
      } else if (m.command() == -87) {
        // The version, then six blocks each after its size; the third is the effect table.
        r.readByte();
        for (int block = 0; block < 6; ++block) {
          const int32_t size = r.readInt();
          if (block == 2) {
            game::SmallAnimation::readTable(r, effects);
            break;
          }
          r.skip(static_cast<std::size_t>(size));
        }
      } else if (m.command() == -28) {
        const int sub = r.readByte();
        if (sub == 8) game::incoming::readItemData(r, false);
        if (sub == 7) game::incoming::readSkillData(r);
        if (sub == 6) game::incoming::readMapData(r);
      }
    }
  }

  // Small images by id, as the world sends them at zoom 2.
  std::map<int, std::vector<uint8_t>> sent;
  // The general data's effect table, entry n - 1 the effect numbered n.
  std::vector<game::SmallAnimation> effects;
};

TEST_F(DemoPicturesTest, EveryKindOfItemShowsAPictureAndATextOfItsOwn) {
  // The world's goods: the shirt, the trousers, the letter, the bean and the tonic.
  std::set<int> icons;
  std::set<std::string> texts;
  for (const int id : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(id);
    const auto item = game::ItemTemplates::get(static_cast<int16_t>(id));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(icons.insert(item->iconId).second) << item->name << " shares its picture";
    EXPECT_TRUE(sent.contains(item->iconId)) << item->name << "'s picture is never sent";
    EXPECT_GE(item->description.size(), 20u) << item->name << ": " << item->description;
    EXPECT_TRUE(texts.insert(item->description).second) << item->name << " shares its text";
  }
  // No two pictures sent for them are the same.
  std::set<std::vector<uint8_t>> pictures;
  for (const int icon : icons) EXPECT_TRUE(pictures.insert(sent[icon]).second) << icon;
}

TEST_F(DemoPicturesTest, TheSkillListShowsTheSkillsAndTheBasePointsIcons) {
  const auto& classes = game::GameData::state().charClasses;
  ASSERT_FALSE(classes.empty());
  ASSERT_FALSE(classes[0]->skills.empty());
  const int icon = classes[0]->skills[0]->iconId;
  // The generator's icon, and no other picture at its id (such as a figure's piece).
  const pictures::ServerSet set = pictures::makeServerSet(2);
  EXPECT_EQ(sent[icon], set.smallImages.at(set.skillIcons.at("wave")).png);
  // Beside it, the base points' icons the list names, inside the image count the world gives.
  const WorldLook look = drawnLook(2);
  for (const auto& [id, stat] : kStatIcons) {
    EXPECT_EQ(sent[id], set.smallImages.at(set.statIcons.at(stat)).png) << stat;
    EXPECT_LT(id, look.smallImageCount) << stat;
  }
}

TEST_F(DemoPicturesTest, EveryPersonWearsAFigureOfTheirOwn) {
  struct Person {
    std::string name;
    int head, body, legs;
  };
  // The player wears the scenario's first head, shirt and trousers.
  std::vector<Person> people{{"player", WorldCharacter{}.head, 57, 58}};
  const auto& npcs = game::GameData::state().npcTemplates;
  // The keeper, the draper, the smith, the wheel's keeper and the crystal smith.
  for (const int id : {0, kMarketDraper, kMarketSmith, kWheelKeeper, kCrystalSmith}) {
    ASSERT_LT(static_cast<std::size_t>(id), npcs.size());
    const auto& npc = *npcs[static_cast<std::size_t>(id)];
    people.push_back({npc.name, npc.headPart, npc.bodyPart, npc.legPart});
  }
  // The boss walks in as a character.
  enterMeadow();
  const fixtures::FakeGameServer::Frame arrival = overlayChatAnswer().front();
  receive(
      net::Message(arrival.command, net::Bytes(arrival.payload.begin(), arrival.payload.end())));
  const auto boss = game::World::instance().characters.find(kOverlayBossId);
  ASSERT_NE(boss, nullptr);
  people.push_back({kOverlayBossName, boss->head, boss->body, boss->leg});
  // So does the visitor of the meadow.
  const OtherCharacter visitor = meadowVisitor();
  people.push_back({visitor.name, visitor.head, visitor.body, visitor.legs});

  // The fake server's parts: each of these a figure drawn, every picture of it sent.
  std::map<int, const WorldLook::Part*> drawn;
  const WorldLook look = drawnLook(2);
  for (const WorldLook::Part& part : look.parts) drawn[part.partId] = &part;
  std::set<int> worn;
  for (const Person& p : people) {
    SCOPED_TRACE(p.name);
    for (const int part : {p.head, p.body, p.legs}) {
      EXPECT_TRUE(worn.insert(part).second) << "part " << part << " is another's";
      ASSERT_TRUE(drawn.contains(part)) << "part " << part << " is not drawn";
      for (const WorldLook::Piece& piece : drawn[part]->pieces)
        EXPECT_TRUE(sent.contains(piece.imageId)) << "part " << part << " image " << piece.imageId;
    }
  }
}

TEST_F(DemoPicturesTest, TheFocusMarksPlayTheirOwnPicturesAndTheOtherEffectsStay) {
  ASSERT_EQ(effects.size(), 136u);
  for (std::size_t k = 0; k < effects.size(); ++k)
    EXPECT_EQ(effects[k].id, static_cast<int>(k) + 1) << "entry " << k;
  // The swing's slash and the hit's burst keep their numbers; the slots between are empty.
  EXPECT_EQ(effects[kWorldSlashEffect - 1].imageIdAt(0), kWorldSlashImage);
  EXPECT_EQ(effects[kWorldBurstEffect - 1].imageIdAt(0), kWorldBurstImage);
  for (int n = kWorldBurstEffect + 1; n < kWorldFoeMarkEffect; ++n)
    EXPECT_TRUE(effects[static_cast<std::size_t>(n - 1)].frames.empty()) << "effect " << n;

  // Each mark a few frames of pictures the world sends, centred on the point; its own colour
  // (the foe's red before green, the other's green before blue) over most of what is drawn.
  const auto reddish = [](const engine::Rgba& p) { return p.r > p.g + 60; };
  const auto greenish = [](const engine::Rgba& p) { return p.g > p.b + 60 && p.g + 40 > p.r; };
  struct Mark {
    int effect;
    bool (*colour)(const engine::Rgba&);
  };
  for (const Mark& mark :
       {Mark{kWorldFoeMarkEffect, +reddish}, {kWorldOtherMarkEffect, +greenish}}) {
    SCOPED_TRACE(mark.effect);
    const game::SmallAnimation& a = effects[static_cast<std::size_t>(mark.effect - 1)];
    ASSERT_GE(a.frames.size(), 3u);
    std::set<int> pictures;
    for (const game::SmallAnimationFrame& f : a.frames) {
      EXPECT_TRUE(f.dx == 0 && f.dy == 0);
      pictures.insert(f.imageId);
    }
    EXPECT_GE(pictures.size(), 3u) << "the ring does not close in";
    for (const int id : pictures) {
      ASSERT_TRUE(sent.contains(id)) << "picture " << id << " is never sent";
      EXPECT_LT(id, drawnLook(2).smallImageCount);
      const auto picture = engine::Texture::decode(sent[id]);
      ASSERT_NE(picture, nullptr) << id;
      int drawn = 0;
      int coloured = 0;
      for (const engine::Rgba& p : picture->pixels()) {
        if (p.a < 255) continue;
        ++drawn;
        coloured += mark.colour(p);
      }
      EXPECT_GT(drawn, 40) << id;
      EXPECT_GT(coloured * 2, drawn) << id;
    }
  }
  // The narrower pictures come later: the ring closes in.
  const game::SmallAnimation& foe = effects[kWorldFoeMarkEffect - 1];
  const auto width = [&](int id) {
    const auto picture = engine::Texture::decode(sent[id]);
    int left = picture->width();
    int right = -1;
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x)
        if (picture->pixels()[static_cast<std::size_t>(y * picture->width() + x)].a > 0) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return right - left;
  };
  EXPECT_GT(width(foe.imageIdAt(0)), width(foe.imageIdAt(static_cast<int>(foe.frames.size()) - 1)));
}

}  // namespace
}  // namespace incomingtest
