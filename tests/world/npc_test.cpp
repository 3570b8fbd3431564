// Non-player characters: construction, the map list's task filter, the task pointer, the
// countdown and the burst of their special templates, and their paint and name layer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "tests/fixtures/counting_root.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::Char;
using game::Npc;
using Names = std::vector<std::string>;

// Places in the part table that SetUp fills with ten entries; the NPC templates refer to the parts
// by them.
constexpr int kHeadPart = 5;
constexpr int kLegPart = 6;
constexpr int kBodyPart = 7;

game::ImagePtr solid(int w, int h, Rgba c) {
  return std::make_shared<game::Image>(engine::Texture::create(w, h, c));
}

// The lists are all as long as the number of steps, so a stepIndex from 0 to steps - 1 has an
// entry in each.
std::shared_ptr<game::TaskRecord> task(int16_t id, int stepIndex, int steps) {
  return std::make_shared<game::TaskRecord>(
      id, stepIndex, "Tìm ngọc", "", std::vector<std::optional<std::string>>(steps, "bước"),
      std::vector<int16_t>(steps, 0), int16_t{0},
      std::vector<std::optional<std::string>>(steps, "bước"), 200);
}

// Gives each picture a texture of its own and remembers its name by the texture's address, so a
// test can read what was painted as a list of names.
class NpcTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& templates = game::GameData::state().npcTemplates;
    // Each template's id equals its place in the table, and 60 entries take in the special ids 23,
    // 50 and 51 while leaving 200 outside.
    for (int id = 0; id < 60; ++id) {
      auto t = std::make_shared<game::NpcTemplate>();
      t->templateId = id;
      t->name = "Ông Ba";
      t->headPart = kHeadPart;
      t->legPart = kLegPart;
      t->bodyPart = kBodyPart;
      templates.push_back(t);
    }
    // putSmall writes by index and does not grow the table, so the room has to be made first.
    game::ImageStore::state().smallImages.resize(1000);
    putSmall(100, solid(16, 16, {240, 200, 160, 255}), "head");
    putSmall(200, solid(16, 7, {60, 60, 90, 255}), "leg");
    putSmall(300, solid(18, 12, {40, 110, 220, 255}), "body");
    putSmall(265, solid(20, 30, {150, 100, 50, 255}), "sign");
    putSmall(400, solid(20, 20, {200, 50, 50, 255}), "box");
    // All the pieces of a part share one picture at offset 0, so the name found does not depend on
    // the frame of the animation.
    auto part = [](int kind, int image) {
      auto p = std::make_shared<game::PartTemplate>(kind);
      for (auto& piece : p->pieces) piece = {static_cast<int16_t>(image), 0, 0};
      return p;
    };
    auto& parts = game::GameData::state().partTemplates;
    parts.assign(10, nullptr);
    parts[kHeadPart] = part(0, 100);
    parts[kLegPart] = part(1, 200);
    parts[kBodyPart] = part(2, 300);
    game::TileMap::state().shadowImage = solid(20, 6, {10, 10, 10, 255});
    names_[game::TileMap::state().shadowImage->texture().get()] = "shadow";
    // With the view at the origin, the characters that the paint tests put at 100, 100 lie inside
    // it.
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    cam.cameraX = 0;
    cam.cameraY = 0;
  }
  void putSmall(int id, game::ImagePtr image, const std::string& name) {
    // The name is recorded before the image is moved into the table, as the pointer is empty
    // afterwards.
    names_[image->texture().get()] = name;
    game::ImageStore::state().smallImages[static_cast<std::size_t>(id)] =
        std::make_shared<game::Small>(std::move(image), id);
  }
  // Each call is exactly one paint, which the burst test counts on. The names come in drawing
  // order, and a texture that was not registered shows as "?".
  Names painted(Npc& n) {
    renderer.clear();
    game::DrawContext g(renderer);
    n.paint(g);
    Names out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const auto it = names_.find(c.texture);
      out.push_back(it == names_.end() ? "?" : it->second);
    }
    return out;
  }
  std::map<const engine::Texture*, std::string> names_;
};

TEST_F(NpcTest, ConstructionTakesItsTemplateOnlyFromAListIndex) {
  // The first argument of -1 keeps the template out, although 12 is a valid id in the table.
  const Npc speaker(-1, 0, 0, 0, 12, 7);
  EXPECT_EQ(speaker.npcTemplate, nullptr);
  EXPECT_EQ(speaker.avatarId, 7);
  const Npc tall(0, 1, 50, 60, 23, 0);
  EXPECT_EQ(tall.templateId(), 23);
  EXPECT_EQ(tall.bodyHeight, 45);
  EXPECT_EQ(tall.groundY, 60);
  // The second argument, 4, becomes the picture's index for this template.
  const Npc timer(0, 4, 0, 0, 51, 0);
  EXPECT_FALSE(timer.hasShadow);
  EXPECT_EQ(timer.imageIndex, 4);
  // A template id past the table leaves no template.
  EXPECT_EQ(Npc(0, 1, 0, 0, 200, 0).npcTemplate, nullptr);
  // Without a template nothing is drawn or named.
  Npc lone(-1, 1, 100, 100, 1, 0);
  EXPECT_TRUE(painted(lone).empty());
}

TEST_F(NpcTest, ThePointerNamesTheMasterOrTheTasksCharacter) {
  // Only step 0 names a character, template 12; a 0 stands for none.
  game::World::instance().taskNpcTable = {12, 0, 0, 0};  // by the task's step
  // The pointer animations exist; on odd frames the character's own step leaves them be.
  game::GameData::state().effectTemplates.assign(100, {0, {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}});
  view->frame = 1;
  struct Row {
    int progressStage;
    int classId;
    int templateId;
    int16_t taskId;  // -1: none
    int stepIndex;
    int pointer;
  };
  // Without a task, class 1 gets pointer 58 at template 9. The last row repeats that with a task
  // at step 0 and the pointer goes, while the second row, whose task is at step 3, keeps its 63.
  // Template 12 gets 99 from the task whatever the class, and nothing without one.
  const Row rows[] = {
      {9, 1, 9, -1, 0, 58}, {10, 3, 10, 3, 3, 63}, {9, 5, 11, 3, 1, 0},  {9, 0, 9, -1, 0, 0},
      {9, 0, 12, 3, 0, 99}, {2, 1, 12, 3, 0, 99},  {2, 1, 12, -1, 0, 0}, {9, 1, 9, 3, 0, 0},
  };
  for (const Row& r : rows) {
    Char& p = Char::player();
    p.progressStage = r.progressStage;
    auto cls = std::make_shared<game::CharClass>();
    cls->id = r.classId;
    p.charClass = cls;
    game::World::instance().playerLists().task =
        r.taskId < 0 ? nullptr : task(r.taskId, r.stepIndex, 4);
    Npc n(0, 1, 100, 100, r.templateId, 0);
    n.update();
    EXPECT_EQ(n.pointerAnim, r.pointer)
        << r.progressStage << " " << r.classId << " " << r.templateId;
    // A chosen pointer starts at frame 0, and -1 means that none is running.
    EXPECT_EQ(n.pointerFrame, r.pointer ? 0 : -1);
  }
  // Clearing the pointers makes every character of the map choose again.
  auto n = std::make_shared<Npc>(0, 1, 100, 100, 12, 0);
  n->update();
  // clearPointers goes through the world's list, so the character has to be in it to be reached.
  game::World::instance().npcs = {n};
  Npc::clearPointers();
  EXPECT_EQ(n->pointerAnim, 0);
  EXPECT_EQ(n->pointerFrame, -1);
}

TEST_F(NpcTest, TheCountdownStepsOncePerUpdateAndStopsAtZero) {
  Npc n(0, 0, 100, 100, 51, 0);
  n.setCountdown(260, 2);
  // 260 - 256 = 4.
  EXPECT_EQ(n.imageIndex, 4);  // taken as an unsigned byte
  clock.advanceMillis(5000);
  // Five seconds have passed, yet the count drops only from 2 to 1: missed seconds are not made
  // up. The second update finds no new second and changes nothing.
  n.update();
  EXPECT_EQ(n.countdown, 1);
  n.update();
  EXPECT_EQ(n.countdown, 1);
  // One more step reaches 0, and the other two show that it does not go below.
  for (int i = 0; i < 3; ++i) {
    clock.advanceMillis(1000);
    n.update();
  }
  EXPECT_EQ(n.countdown, 0);
}

TEST_F(NpcTest, TheBurstEndsAfter110FramesAndTheTemplateDrawsNothingAfter) {
  auto n = std::make_shared<Npc>(0, 1, 100, 100, 50, 0);
  n->images = std::vector<int32_t>{400};
  Npc::state().burstActive = true;
  // The burst is counted in paints and not in time, as the clock stands still here. The 109 paints
  // leave it active and the next one ends it.
  for (int i = 0; i < 109; ++i) EXPECT_FALSE(painted(*n).empty());
  EXPECT_TRUE(Npc::state().burstActive);
  painted(*n);
  EXPECT_FALSE(Npc::state().burstActive);
  // Every character of that template is template 4 now.
  EXPECT_EQ(Npc(0, 1, 0, 0, 50, 0).templateId(), 4);
  EXPECT_TRUE(painted(*n).empty());
}

TEST_F(NpcTest, AFigureDrawsItsShadowAndThreePartsAndIsHiddenByTheServer) {
  Npc n(0, 1, 100, 100, 1, 0);
  EXPECT_EQ(painted(n), (Names{"shadow", "head", "leg", "body"}));
  EXPECT_EQ(n.pointerLift, 65);
  n.hidden = true;
  EXPECT_TRUE(painted(n).empty());
  // The flag is taken back first, so that the second empty paint is due to the status alone.
  n.hidden = false;
  n.status = Char::kHidden;
  EXPECT_TRUE(painted(n).empty());
  // A sign: its picture only.
  Npc sign(0, 1, 100, 100, 3, 0);
  // Template 3 draws small picture 265 in place of the three parts.
  EXPECT_EQ(painted(sign), (Names{"shadow", "sign"}));
  EXPECT_EQ(sign.pointerLift, 60);
}

TEST_F(NpcTest, TheNameLayerIsYellowOverGreyAboveTheHead) {
  Npc n(0, 1, 100, 100, 1, 0);
  const auto names = [&](Npc& who) {
    renderer.clear();
    game::DrawContext g(renderer);
    who.drawNameLayer(g);
    return renderer.texts();
  };
  EXPECT_EQ(names(n), (Names{"Ông Ba", "Ông Ba"}));
  // These are the calls of the last paint, so they have to be read before the next one clears the
  // renderer.
  const auto calls = renderer.callsOf(Kind::Text);
  // The shadow one pixel lower, first.
  EXPECT_NEAR(calls[0].rect.y - calls[1].rect.y, 1.0f, 0.01f);
  // On map 113 no names; template 4 never.
  game::TileMap::state().mapId = 113;
  EXPECT_TRUE(names(n).empty());
  // The map is put back first, so that the missing name below is due to template 4 and not to the
  // map.
  game::TileMap::state().mapId = 1;
  Npc special(0, 1, 100, 100, 4, 0);
  EXPECT_TRUE(names(special).empty());

  // The second tab names the template too.
  game::Tab second{2};
  // From here on the state is the second tab's own, so its templates and camera have to be set up
  // again. The tab's number then goes in front of the name.
  game::TabScope scope{second};
  auto t = std::make_shared<game::NpcTemplate>();
  t->templateId = 2;
  t->name = "Bà Tư";
  game::GameData::state().npcTemplates = {nullptr, nullptr, t};
  Npc other(0, 1, 100, 100, 2, 0);
  game::Camera::instance().setView(240, 144);
  game::Camera::instance().cameraX = 24;  // no map: past its first column, as on a map in view
  game::Camera::instance().cameraY = 0;
  EXPECT_EQ(names(other), (Names{"[2] Bà Tư", "[2] Bà Tư"}));
}

// The second tab leaves its NPCs' auras out while the first tab draws light, whatever its own
// setting says.
TEST_F(NpcTest, TheSecondTabsAurasGoWhileTheFirstTabDrawsLight) {
  int exits = 0;
  fixtures::CountingRoot firstRoot(tab_, exits);
  fixtures::SettableWorldView* firstView = view;
  game::Tab second{2};
  game::TabScope scope{second};
  // This tab's own view is never changed below, so a difference in the strips can only come from
  // the first tab's setting.
  auto secondView = std::make_unique<fixtures::SettableWorldView>();
  game::TabLink<game::PictureScreen>::set(std::make_unique<ViewPictureScreen>(*secondView));
  game::TabLink<game::PictureRequests>::set(std::make_unique<SentPictureRequests>());
  // The picture screen above holds a reference to this view, so the view is handed over last. The
  // move passes on ownership only; the object stays where it is and the reference remains valid.
  game::TabLink<game::WorldView>::set(std::move(secondView));
  // The 3 in the names matches the npcAura set below, and the two strips serve the back and the
  // front.
  for (const char* name : {"aura_3_0", "aura_3_1"})
    game::ImageCache::put(name, solid(20, 40, {120, 200, 250, 255}), 2);
  auto t = std::make_shared<game::NpcTemplate>();
  t->templateId = 1;
  t->name = "Ông Năm";
  game::GameData::state().npcTemplates = {nullptr, t};
  Npc n(0, 1, 100, 100, 1, 0);
  n.npcAura = 3;
  // Back and front draw one strip each, which makes the 2 expected in full light.
  const auto auraStrips = [&] {
    renderer.clear();
    game::DrawContext g(renderer);
    n.drawAuraBack(g);
    n.drawAuraFront(g);
    return renderer.callsOf(Kind::Texture).size();
  };
  for (bool firstLow : {false, true}) {
    firstView->low = firstLow;
    EXPECT_EQ(auraStrips(), firstLow ? 0u : 2u) << firstLow;
  }
}

}  // namespace
}  // namespace worldtest
