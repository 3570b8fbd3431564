// The decorations of a character: the stand-still gate of its aura and power glow with its
// bursts, the second tab's aura rules, the hat's sideways pictures, the name line's colours and
// hit-point bar, and the mount kinds with their layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/text_font.h"
#include "protocol/commands.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/monsters/monster.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::Char;
using Names = std::vector<std::string>;

// Matches the 3 in the picture names aura_3_0 and aura_3_1 registered in SetUp.
constexpr int kAura = 3;
constexpr int kBurstPuff = 19;

game::ImagePtr solid(int w, int h, Rgba c) {
  return std::make_shared<game::Image>(engine::Texture::create(w, h, c));
}

// Identifies what was painted by texture address: the put helpers register a picture and its name
// together, and drawn() turns the recorded texture calls back into names. A test can then compare
// whole layer sequences, order included.
class DecorationTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // putSmall indexes this table directly by id, so it has to reach past the highest id used,
    // 7678.
    game::ImageStore::state().smallImages.resize(8000);
    for (int id : {7598, 7599, 7676, 7677, 7678}) putSmall(id, solid(20, 40, {250, 220, 40, 255}));
    for (const char* name : {"aura_3_0", "aura_3_1", "set_eff_4_0", "set_eff_4_1", "hat_sau_6",
                             "hat_sau_ngang_6", "hat_truoc_6", "hat_truoc_ngang_6"}) {
      putNamed(name, solid(20, 40, {120, 200, 250, 255}), 2);
    }
    // With the camera at the map's corner, map and screen coordinates are the same, and the view
    // covers x 0 to 240.
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    cam.cameraX = 0;
    cam.cameraY = 0;
    view->frame = 1;
  }

  void putSmall(int id, game::ImagePtr image) {
    // The texture address has to be read before image is moved into the Small below; after the
    // move the pointer is null.
    names_[image->texture().get()] = std::to_string(id);
    game::ImageStore::state().smallImages[static_cast<std::size_t>(id)] =
        std::make_shared<game::Small>(std::move(image), id);
  }
  void putNamed(const std::string& name, game::ImagePtr image, int frames) {
    // Registered before the move for the same reason as in putSmall. Two textures may share one
    // name, which the second tab's copies rely on.
    names_[image->texture().get()] = name;
    game::ImageCache::put(name, std::move(image), static_cast<int8_t>(frames));
  }

  // Only builds the character in the standing state; a test that measures the wait after a stop
  // calls stopWalking as well.
  std::shared_ptr<Char> still(int levelIndex, int16_t auraId) {
    auto c = std::make_shared<Char>();
    c->x = 100;
    c->y = 100;
    c->levelIndex = levelIndex;
    c->auraId = auraId;
    c->status = Char::kStand;
    return c;
  }

  // The four layers in the order of the character's paint.
  Names paintLayers(Char& c) {
    // Clearing first means the result holds this paint only, while effects such as bursts keep
    // adding up in EffectList between calls.
    renderer.clear();
    game::DrawContext g(renderer);
    c.paintPowerGlowBack(g);
    c.paintAuraBack(g);
    c.paintPowerGlowFront(g);
    c.paintAuraFront(g);
    return drawn();
  }

  Names drawn() const {
    Names out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const auto it = names_.find(c.texture);
      // A texture that no helper registered shows up as "?", so an unexpected draw fails the
      // comparison instead of being dropped.
      out.push_back(it == names_.end() ? "?" : it->second);
    }
    return out;
  }

  static int bursts() {
    int n = 0;
    // Adds 1 for each live burst effect; empty slots in the list are skipped before their id is
    // read.
    for (const auto& e : game::EffectList::state().effects) n += e && e->id == kBurstPuff;
    return n;
  }

  // A character that walked for a frame and stopped now.
  void stopWalking(Char& c) {
    // The running state has to be painted, not just set, for the layers to see the walk. The clock
    // doesn't move in between, so later advances count milliseconds since the stop.
    c.status = Char::kRun;
    paintLayers(c);
    c.status = Char::kStand;
  }

  std::map<const engine::Texture*, std::string> names_;
};

TEST_F(DecorationTest, AStoppedFigureShowsItsAuraAfterOneAndAHalfSecondsWithTwoBursts) {
  auto c = still(17, kAura);
  stopWalking(*c);
  struct Step {
    int atMs;
    int bursts;
    bool shown;
  };
  // Bursts at about 0.5 s and 1 s after the stop; the layers from 1501 ms.
  const Step steps[] = {{0, 0, false},    {400, 0, false},  {501, 1, false}, {999, 1, false},
                        {1001, 2, false}, {1500, 2, false}, {1501, 2, true}, {3000, 2, true}};
  int64_t at = 0;
  for (const Step& s : steps) {
    // Steps hold times since the stop, but the clock takes differences: going from 400 to 501
    // advances it by 101.
    clock.advanceMillis(s.atMs - at);
    at = s.atMs;
    const Names layers = paintLayers(*c);
    EXPECT_EQ(bursts(), s.bursts) << s.atMs;
    // The glow and aura alternate because the back layers of both come before the front layers:
    // 7598 and aura_3_0 behind, 7599 and aura_3_1 in front.
    EXPECT_EQ(layers, s.shown ? (Names{"7598", "aura_3_0", "7599", "aura_3_1"}) : Names{})
        << s.atMs;
  }
}

TEST_F(DecorationTest, TheGlowAloneBurstsOnceWhenItComesUpAndOnlyFromLevelIndex14) {
  // Switches the auras off so that the glow is the only decoration left, although the characters
  // still carry an aura id.
  Char::state().isPaintAura = false;
  struct Row {
    int levelIndex;
    int bursts;
    Names layers;
  };
  // Level indexes 14 and 15 burst without showing a glow. From 16 a picture appears, 19 changes
  // the back one, and 22 and 25 draw a single picture in place of the pair.
  const Row rows[] = {{13, 0, {}},
                      {14, 1, {}},
                      {15, 1, {}},
                      {16, 1, {"7598", "7599"}},
                      {19, 1, {"7676", "7599"}},
                      {22, 1, {"7677"}},
                      {25, 1, {"7678"}}};
  for (const Row& r : rows) {
    // Bursts of the previous row would otherwise be counted again in this one.
    game::EffectList::clear();
    auto c = still(r.levelIndex, kAura);
    stopWalking(*c);
    clock.advanceMillis(1500);
    // The limit is exclusive: nothing at exactly 1500 ms, the layers 1 ms later.
    EXPECT_TRUE(paintLayers(*c).empty()) << r.levelIndex;
    clock.advanceMillis(1);
    EXPECT_EQ(paintLayers(*c), r.layers) << r.levelIndex;
    // A further paint with the glow already up must not add a second burst.
    paintLayers(*c);
    EXPECT_EQ(bursts(), r.bursts) << r.levelIndex;
  }
}

TEST_F(DecorationTest, LowGraphicsAndTheOpenPanelTakeLayersAway) {
  auto c = still(17, kAura);
  c->setEffectId = 4;
  // Set before the walk and the wait, so the whole stand-still period passes in low graphics and
  // any burst during it would be counted.
  view->low = true;
  stopWalking(*c);
  clock.advanceMillis(1501);
  // Low graphics: the back aura and both glows, no front aura and no burst.
  EXPECT_EQ(paintLayers(*c), (Names{"7598", "aura_3_0", "7599"}));
  EXPECT_EQ(bursts(), 0);
  view->low = false;

  // With the panel open the auras and glows vanish; the set effect stays (its first paint only
  // loads its picture).
  view->panel = true;
  // The wait is already over and low graphics is off again, so the open panel is the only thing
  // that can hide the layers.
  EXPECT_TRUE(paintLayers(*c).empty());
  renderer.clear();
  game::DrawContext g(renderer);
  for (int i = 0; i < 2; ++i) {
    c->paintSetEffectBack(g);
    c->paintSetEffectFront(g);
  }
  EXPECT_EQ(drawn(), (Names{"set_eff_4_0", "set_eff_4_1"}));
  view->panel = false;
}

TEST_F(DecorationTest, TheSecondTabShowsAurasByItsOwnRules) {
  struct Row {
    bool isPlayer;
    int16_t auraId;
    bool option;
    Names layers;
  };
  // For other characters the option makes no difference. For the player it swaps the back aura for
  // the two glows plus the front aura. Without an aura id another character falls back to the
  // glows alone.
  const Row rows[] = {
      {false, kAura, true, {"aura_3_0", "aura_3_1"}},
      {false, kAura, false, {"aura_3_0", "aura_3_1"}},
      {true, kAura, true, {"7598", "7599", "aura_3_1"}},
      {true, kAura, false, {"aura_3_0"}},
      {false, -1, false, {"7598", "7599"}},
  };
  // Declared before its scope, so that the scope ends first and the tab outlives it. What follows
  // in this test works on the second tab's state.
  game::Tab second{2};
  game::TabScope scope{second};
  // The second tab has a display and pictures of its own.
  auto secondView = std::make_unique<fixtures::SettableWorldView>();
  secondView->frame = 1;
  // Has to precede the move of secondView below, which leaves the pointer null and no view to
  // dereference.
  game::TabLink<game::PictureScreen>::set(std::make_unique<ViewPictureScreen>(*secondView));
  game::TabLink<game::PictureRequests>::set(std::make_unique<SentPictureRequests>());
  game::TabLink<game::WorldView>::set(std::move(secondView));
  for (const char* name : {"aura_3_0", "aura_3_1"})
    putNamed(name, solid(20, 40, {1, 2, 3, 255}), 2);
  game::ImageStore::state().smallImages.resize(8000);
  for (int id : {7598, 7599}) putSmall(id, solid(20, 40, {4, 5, 6, 255}));
  // No walk and no clock advance: the layers are expected in the very first paint, without the
  // wait of the first tab.
  for (const Row& r : rows) {
    Char::state().isPaintAura = r.option;
    auto c = still(17, r.auraId);
    c->isPlayer = r.isPlayer;
    EXPECT_EQ(paintLayers(*c), r.layers) << r.isPlayer << " " << r.auraId << " " << r.option;
  }
}

TEST_F(DecorationTest, AHatOnASidewaysFrameUsesTheSidewaysPicture) {
  auto c = still(0, -1);
  c->hatId = 6;
  game::DrawContext g(renderer);
  renderer.clear();
  // Eight calls give three draws: the first pass over each picture only loads it, and frame 32
  // draws nothing in either pass.
  for (int i = 0; i < 2; ++i) {
    c->paintHatBack(g, 100, 1, 9, 80);
    c->paintHatBack(g, 100, -1, 7, 80);
    c->paintHatFront(g, 100, 1, 9, 80);
    // Frame 32 has no hat offset.
    c->paintHatFront(g, 100, 1, 32, 80);
  }
  EXPECT_EQ(drawn(), (Names{"hat_sau_ngang_6", "hat_sau_6", "hat_truoc_ngang_6"}));
  // Facing left the offset is negated and the picture mirrored.
  const auto calls = renderer.callsOf(Kind::Texture);
  // calls[1] is the left-facing back hat on frame 7. Taking x plus half the width gives the centre
  // even if the mirrored rectangle has a negative width.
  const auto& o = Char::hatOffsets[7];
  EXPECT_FLOAT_EQ(calls[1].rect.x + calls[1].rect.w / 2, static_cast<float>(100 - o[0]));
}

// --- The name line and the hit-point bar.

class NameLineTest : public DecorationTest {
 protected:
  std::shared_ptr<Char> other(const std::string& name) {
    auto c = still(0, -1);
    c->name = name;
    c->charId = 40;
    c->frame = 0;
    return c;
  }
  // Painting also changes the character: the leading marks are taken off its name and kept as
  // flags.
  std::vector<Call> texts(Char& c) {
    renderer.clear();
    game::DrawContext g(renderer);
    c.paintNameLine(g);
    return renderer.callsOf(Kind::Text);
  }
};

TEST_F(NameLineTest, TheNameFontTellsMarksFightModesAndClan) {
  Char::player().clan = std::make_shared<game::Clan>();
  Char::player().clan->id = 77;
  struct Row {
    std::string name;
    int8_t pkType;
    int32_t clanId;
    std::string shown;
    int font;
  };
  // Marks win over everything else: "$#" gives 11 despite the shared clan, and "#" gives 24
  // despite fight mode 3. Next come the fight modes, so mode 5 gives 1 even for a clan mate. Only
  // in mode 0 does the clan decide, 7 for a mate and 3 for others.
  const Row rows[] = {
      {"$#Bóng Đêm", 0, 77, "Bóng Đêm", 11},
      {"#Gió", 3, 0, "Gió", 24},
      {"Lửa", 3, 0, "Lửa", 1},
      {"Lửa", 5, 77, "Lửa", 1},
      {"Sấm", 4, 0, "Sấm", 4},
      {"Mây", 0, 77, "Mây", 7},
      {"Mây", 0, 12, "Mây", 3},
  };
  for (const Row& r : rows) {
    auto c = other(r.name);
    c->pkType = r.pkType;
    c->clanId = r.clanId;
    // Has to run before the checks, since it is the paint that strips the marks from the name.
    texts(*c);
    EXPECT_EQ(c->name, r.shown);
    EXPECT_EQ(c->nameFont(), r.font) << r.name;
  }
  auto marked = other("$#Bóng Đêm");
  texts(*marked);
  EXPECT_TRUE(marked->nameMarkedDollar);
  EXPECT_TRUE(marked->nameMarkedHash);
}

TEST_F(NameLineTest, ClanMatesAndThePlayerAreNamedApart) {
  Char& p = Char::player();
  p.clan = std::make_shared<game::Clan>();
  p.clan->id = 77;
  auto stranger = other("Khách");
  const auto named = texts(*stranger);
  // Stops the test here if nothing was drawn, because back() on an empty vector is undefined.
  ASSERT_FALSE(named.empty());
  // A clan mate not in focus: shifted 10 pixels left and 3 down, left-aligned.
  auto mate = other("Bạn");
  mate->clanId = 77;
  const auto mateNamed = texts(*mate);
  ASSERT_FALSE(mateNamed.empty());
  EXPECT_NEAR(mateNamed.back().rect.y - named.back().rect.y, 3.0f, 0.01f);
  // Left-aligned from 10 pixels left of the feet (a centred label spans the screen).
  EXPECT_NEAR(mateNamed.back().rect.x, 90.0f, 1.5f);
  // Even in a fight mode, and not at all while it focuses someone.
  mate->pkType = 3;
  // The same mate was drawn a moment ago; with the fight mode and a focused character set, its
  // name disappears.
  mate->targetChar = stranger;
  EXPECT_TRUE(texts(*mate).empty());
  // The player's own name is never drawn.
  p.name = "Tôi";
  p.frame = 0;
  EXPECT_TRUE(texts(p).empty());
}

TEST_F(NameLineTest, TheHitPointArrowAndBarFollowThePercentage) {
  // images() hands out a const reference, so the cast is what lets the test put its own bars in
  // place.
  auto& im = const_cast<Char::Images&>(Char::images());
  im.hpBarBack = solid(24, 4, {60, 60, 60, 255});
  im.hpBarRed = solid(24, 4, {250, 0, 0, 255});
  im.hpBarYellow = solid(24, 4, {250, 250, 0, 255});
  im.hpBarGreen = solid(24, 4, {0, 250, 0, 255});
  game::Monster::state().arrowSheet = solid(9, 60, {200, 200, 200, 255});
  game::Monster::state().arrowSheetLoaded = true;
  Char::player().pkType = 0;
  struct Row {
    int64_t hp, maxHp;
    int arrowTop;
    int fill;
    game::ImagePtr image;
  };
  // The fill is the percentage of the 24-pixel bar, rounded down: 45 of 100 gives 10.8, so 10. It
  // isn't capped, so 250 of 100 gives 60, while the arrow stays at its topmost piece. A maximum of
  // 0 counts as empty.
  const Row rows[] = {{0, 0, 54, 0, im.hpBarRed},
                      {5, 100, 54, 1, im.hpBarRed},
                      {45, 100, 36, 10, im.hpBarYellow},
                      {100, 100, 0, 24, im.hpBarGreen},
                      {250, 100, 0, 60, im.hpBarGreen}};
  for (const Row& r : rows) {
    auto c = other("Khách");
    // A fight mode is needed for the bar; the calm character below, left in mode 0, gets the arrow
    // alone.
    c->pkType = 3;
    c->hp = r.hp;
    c->maxHp = r.maxHp;
    renderer.clear();
    game::DrawContext g(renderer);
    c->paintHpBar(g, 100, 50);
    const auto calls = renderer.callsOf(Kind::Texture);
    ASSERT_GE(calls.size(), 2u);
    // The arrow is drawn first, and the top of its source rectangle tells which piece of the sheet
    // was chosen.
    EXPECT_EQ(sourceOf(calls[0]).y, r.arrowTop) << r.hp;
    EXPECT_EQ(c->hpBarFill, r.fill) << r.hp;
    EXPECT_EQ(c->hpBarImage, r.image) << r.hp;
  }
  // Outside a fight mode or a team fight only the arrow.
  auto calm = other("Khách");
  calm->hp = 50;
  calm->maxHp = 100;
  renderer.clear();
  game::DrawContext g(renderer);
  calm->paintHpBar(g, 100, 50);
  EXPECT_EQ(renderer.callsOf(Kind::Texture).size(), 1u);
}

// --- Mounts.

class MountTest : public DecorationTest {
 protected:
  // Puts the item in the second slot behind an empty one, so the search also has to get past a
  // null entry.
  void wear(Char& c, int16_t templateId, int16_t part, int8_t type = 23) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate =
        std::make_shared<game::ItemTemplate>(templateId, type, 0, "Thú", "", 1, 0, 0, part, false);
    c.bodyItems = {nullptr, item};
  }
};

TEST_F(MountTest, TheMountItemChoosesTheMountKind) {
  struct Row {
    int16_t templateId;
    int16_t part;
    int8_t type;
    bool found;
    int16_t mountId;
    bool alt, large, form;
  };
  // A part of 5 gives mount id 30005. With part -1 the id stays -1 and the template decides: 349
  // and 351 take the alternative images, 396 the large mount, 532 the monster form, 346 none of
  // these. Types 23 and 24 count as mounts; 349 with type 5 is not found and sets nothing.
  const Row rows[] = {
      {700, 5, 23, true, 30005, false, false, false}, {349, -1, 24, true, -1, true, false, false},
      {351, -1, 23, true, -1, true, false, false},    {396, -1, 23, true, -1, false, true, false},
      {532, -1, 23, true, -1, false, false, true},    {346, -1, 23, true, -1, false, false, false},
      {349, -1, 5, false, -1, false, false, false},
  };
  for (const Row& r : rows) {
    Char c;
    c.mountLarge = true;  // cleared by every search
    wear(c, r.templateId, r.part, r.type);
    EXPECT_EQ(c.findMount(), r.found) << r.templateId;
    EXPECT_EQ(c.mountId, r.mountId) << r.templateId;
    EXPECT_EQ(c.mountAltImages, r.alt) << r.templateId;
    EXPECT_EQ(c.mountLarge, r.large) << r.templateId;
    EXPECT_EQ(c.mountMonsterForm, r.form) << r.templateId;
  }
}

TEST_F(MountTest, TheLayersDrawTheRacePicturesInView) {
  auto& im = const_cast<Char::Images&>(Char::images());
  const char* names[] = {"thucuoi10", "thucuoi20", "thucuoi21", "thucuoi30", "thucuoi11",
                         "thucuoi22", "thucuoi23", "thucuoi31", "rong",      "canhrong"};
  // Names are matched to mounts by index, so the list above needs an entry for every slot and in
  // the same order.
  for (std::size_t i = 0; i < im.mounts.size(); ++i) {
    im.mounts[i] = solid(60, 180, {static_cast<uint8_t>(20 * i), 90, 90, 255});
    names_[im.mounts[i]->texture().get()] = names[i];
  }
  putNamed("mount_5_0", solid(40, 80, {9, 9, 9, 255}), 2);
  putNamed("mount_5_1", solid(40, 80, {8, 8, 8, 255}), 2);
  const auto layers = [&](Char& c) {
    renderer.clear();
    game::DrawContext g(renderer);
    c.paintMountBack(g);
    c.paintMountFront(g);
    return drawn();
  };
  struct Row {
    int race;
    int16_t templateId;
    int16_t part;
    Names drawn;
  };
  // The race picks the picture within a kind: template 350 gives thucuoi11 for race 0 and
  // thucuoi31 for race 2. With part 5 the pictures come from the part instead, as mount_5_0 and
  // mount_5_1.
  const Row rows[] = {{0, 350, -1, {"thucuoi11"}},
                      {2, 350, -1, {"thucuoi31"}},
                      {1, 346, -1, {"thucuoi20", "thucuoi21"}},
                      {1, 396, -1, {"canhrong", "rong", "thucuoi21"}},
                      {0, 700, 5, {"mount_5_0", "mount_5_1"}}};
  for (const Row& r : rows) {
    auto c = still(0, -1);
    wear(*c, r.templateId, r.part);
    // Derives the mount kind from the worn item, so it has to follow wear and come before the
    // layers are painted.
    c->findMount();
    c->mountRace = r.race;
    c->mountX = 100;
    c->mountCarrying = true;
    EXPECT_EQ(layers(*c), r.drawn) << r.templateId;
  }
  // At exactly the camera's left edge, or at its right edge, nothing.
  auto c = still(0, -1);
  c->mountRace = 1;
  c->mountCarrying = true;
  // With the camera at 0 and a view 240 wide, these are the two borders, and both count as
  // outside.
  for (int edge : {0, 240}) {
    c->mountX = edge;
    EXPECT_TRUE(layers(*c).empty()) << edge;
  }
  // The player's mount shows only while it arrives, carries or leaves.
  Char& p = Char::player();
  // Owning a mount in view isn't enough for the player: nothing is drawn until mountArriving is
  // set.
  p.mountRace = 1;
  p.mountX = 100;
  p.hasMount = true;
  EXPECT_TRUE(layers(p).empty());
  p.mountArriving = true;
  EXPECT_EQ(layers(p), (Names{"thucuoi20", "thucuoi21"}));
}

TEST_F(MountTest, TheMonsterFormMountIsAskedForOnceAndMirroredFacingLeft) {
  auto& templates = game::GameData::state().monsterTemplates;
  // Index 50 is the last valid entry, and it holds a template that has no data yet.
  templates.assign(51, nullptr);
  templates[50] = std::make_shared<game::MonsterTemplate>();
  auto c = still(0, -1);
  c->mountMonsterForm = true;
  c->mountX = 100;
  c->mountY = 100;
  c->mountCarrying = true;
  renderer.clear();
  game::DrawContext g(renderer);
  // Painted twice on purpose: the second paint must not send the request again.
  c->paintMountFront(g);
  c->paintMountFront(g);
  // Not packaged: one request for template 50, and the form waits for its data.
  const auto requests = sent.take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<int>(game::Request::MONSTER_TEMPLATE));
  EXPECT_EQ(requests[0].payload, (net::Bytes{50}));
  // The data object already exists once the request is out, although its image and frames are
  // filled in only below, by the test.
  ASSERT_TRUE(templates[50]->data);
  EXPECT_EQ(game::Monster::state().loadedTemplateIds, (std::vector<std::string>{"50"}));

  auto& form = *templates[50]->data;
  form.image = solid(10, 10, {200, 0, 200, 255});
  names_[form.image->texture().get()] = "form";
  form.regions = {{0, 0, 0, 10, 10}};
  // Four identical frames, each showing region 0, so the result doesn't depend on which of them
  // the mount is on.
  form.frames.assign(4, {{0}, {0}, {0}});
  const auto xAt = [&](int dir) {
    c->direction = dir;
    renderer.clear();
    c->paintMountFront(g);
    const auto calls = renderer.callsOf(Kind::Texture);
    // If neither direction drew anything, both results would be -1 and their difference 0, so the
    // check for 16 still fails.
    if (calls.empty()) return -1.0f;
    const engine::RectF& r = calls.front().rect;
    // Not mirrored the piece hangs from its left edge, mirrored from its right edge.
    return dir == 1 ? std::min(r.x, r.x + r.w) : std::max(r.x, r.x + r.w);
  };
  // Facing left the form is drawn mirrored 16 pixels further right.
  EXPECT_FLOAT_EQ(xAt(-1) - xAt(1), 16.0f);
}

}  // namespace
}  // namespace worldtest
