// A character drawn in its layers out of its body parts: the recorded draw calls show the
// order, the mirrored offsets, the dead pose, the bag request, the eyes and the ledge shadow;
// a few headless frames with the test's own pictures are saved to look at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/image/image_store.h"
#include "core/image/small.h"
#include "protocol/commands.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/world/world_fixture.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/effects/effect_hit.h"
#include "world/game_data.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/monster.h"
#include "world/monsters/walker_boss.h"
#include "world/skill.h"
#include "world/skill_orb.h"
#include "world/small_records.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::Char;

constexpr int kHead = 5;
constexpr int kLeg = 6;
constexpr int kBody = 7;
constexpr int kLowHead = 89;
constexpr int kRedEyeHead = 934;
// Small-image ids of the pictures: the parts' pieces, the bag, the flag and the marks.
constexpr int kHeadImage = 100;
constexpr int kLegImage = 200;
constexpr int kBodyImage = 300;
constexpr int kPunchImage = 301;
constexpr int kBagImages[] = {600, 601};
constexpr int kFlagImage = 700;
constexpr int kOrbImage = 710;
constexpr int kHitImage = 720;
constexpr int kBallImage = 730;
constexpr int kLyingImage = 834;
constexpr int kDeadMark = 79;
constexpr int kInvisibleMark = 1195;

// A picture of one colour with a darker column on its right: mirrored, the column is on the left.
game::ImagePtr picture(int w, int h, Rgba c) {
  auto t = engine::Texture::create(w, h, c);
  for (int y = 0; y < h; ++y)
    t->setPixel(w - 1, y,
                {static_cast<uint8_t>(c.r / 3), static_cast<uint8_t>(c.g / 3),
                 static_cast<uint8_t>(c.b / 3), 255});
  return std::make_shared<game::Image>(std::move(t));
}

class CharDrawTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& store = game::ImageStore::state();
    store.smallImages.resize(1300);
    putSmall(kHeadImage, picture(16, 16, {240, 200, 160, 255}), "head");
    putSmall(kLegImage, picture(16, 7, {60, 60, 90, 255}), "leg");
    putSmall(kBodyImage, picture(18, 12, {40, 110, 220, 255}), "body");
    putSmall(kPunchImage, picture(26, 12, {40, 110, 220, 255}), "punch");
    putSmall(kBagImages[0], picture(10, 14, {150, 80, 30, 255}), "bag0");
    putSmall(kBagImages[1], picture(10, 14, {170, 90, 40, 255}), "bag1");
    putSmall(kFlagImage, picture(8, 8, {230, 30, 30, 255}), "flag");
    putSmall(kOrbImage, picture(6, 6, {250, 250, 120, 255}), "orb");
    putSmall(kHitImage, picture(12, 12, {250, 120, 20, 255}), "hit");
    putSmall(kBallImage, picture(10, 10, {250, 240, 60, 255}), "ball");
    putSmall(kLyingImage, picture(30, 9, {40, 110, 220, 255}), "lying");
    putSmall(kDeadMark, picture(8, 10, {235, 235, 245, 255}), "mark");
    putSmall(kInvisibleMark, picture(8, 8, {200, 200, 200, 255}), "invisible");
    putSmall(kInvisibleMark + 1, picture(8, 8, {220, 220, 220, 255}), "invisibleBlink");
    // Every piece of a part shows its part's picture; body piece 8 (the skill frame's) punches.
    auto part = [](int kind, int image, int8_t dx, int8_t dy) {
      auto p = std::make_shared<game::PartTemplate>(kind);
      for (auto& piece : p->pieces) piece = {static_cast<int16_t>(image), dx, dy};
      return p;
    };
    auto& parts = game::GameData::state().partTemplates;
    parts.assign(1000, nullptr);
    parts[kHead] = part(0, kHeadImage, 5, 0);
    parts[kLowHead] = parts[kHead];
    parts[kRedEyeHead] = parts[kHead];
    parts[kLeg] = part(1, kLegImage, 0, 3);
    auto body = part(2, kBodyImage, 0, -3);
    body->pieces[8] = {kPunchImage, 3, 10};
    parts[kBody] = body;
    auto& im = const_cast<Char::Images&>(Char::images());
    im.eyes = picture(4, 2, {20, 20, 20, 255});
    im.eyesVelani = picture(4, 2, {20, 120, 20, 255});
    im.flare = picture(12, 12, {255, 250, 200, 255});
    im.redEye = game::FrameImage(picture(14, 20, {250, 0, 0, 255}), 14, 10);
    im.pointerHand = picture(10, 10, {250, 220, 180, 255});
    im.pointerArrow = picture(13, 16, {250, 250, 0, 255});
    names_[im.eyes->texture().get()] = "eyes";
    names_[im.eyesVelani->texture().get()] = "eyesVelani";
    names_[im.flare->texture().get()] = "flare";
    names_[im.redEye.image->texture().get()] = "redEye";
    names_[im.pointerHand->texture().get()] = "hand";
    names_[im.pointerArrow->texture().get()] = "arrow";
    game::TileMap::state().shadowImage = picture(20, 6, {10, 10, 10, 255});
    names_[game::TileMap::state().shadowImage->texture().get()] = "shadow";
    game::ClanEmblem::setBagFrames(12, {kBagImages[0], kBagImages[1]});
    // The view from the map's corner, so that the tests draw in map pixels.
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    cam.cameraX = 0;
    cam.cameraY = 0;
  }

  void putSmall(int id, game::ImagePtr image, const std::string& name) {
    names_[image->texture().get()] = name;
    game::ImageStore::state().smallImages[static_cast<std::size_t>(id)] =
        std::make_shared<game::Small>(std::move(image), id);
  }

  std::shared_ptr<Char> figure(int x, int y, int dir) {
    auto c = std::make_shared<Char>();
    c->charId = 30;
    c->x = x;
    c->y = y;
    c->direction = dir;
    c->head = kHead;
    c->leg = kLeg;
    c->body = kBody;
    c->bag = -1;
    c->status = Char::kWait;
    return c;
  }

  // The pictures drawn, by name, in order.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      const auto it = names_.find(c.texture);
      out.push_back(it == names_.end() ? "?" : it->second);
    }
    return out;
  }
  std::vector<Call> textures() const { return renderer.callsOf(Kind::Texture); }

  void paintWith(const std::function<void(game::DrawContext&)>& paint) {
    renderer.clear();
    game::DrawContext g(renderer);
    paint(g);
  }

  std::map<const engine::Texture*, std::string> names_;
};

using Names = std::vector<std::string>;

TEST_F(CharDrawTest, ThePaintDrawsItsLayersInOrder) {
  auto c = figure(100, 100, 1);
  c->bag = 12;
  c->teamFlag = 2;
  c->teamFlagImage = kFlagImage;
  c->afterImageFrames = 3;
  c->prevX = 80;
  c->prevY = 100;
  // A hit mark on a monster, the orb in flight and the task pointer within reach.
  auto monster = std::make_shared<game::Monster>();
  monster->x = 150;
  monster->y = 100;
  auto hit = std::make_shared<game::EffectHit>();
  hit->monster = monster;
  hit->animation.frames = {{0, 0, kHitImage}};
  c->skillTargets = {hit};
  c->arrow =
      std::make_shared<game::SkillOrb>(c, game::OrbTemplate{1, {kOrbImage, kOrbImage, kOrbImage}});
  c->pointerX = 130;
  c->pointerY = 100;
  view->frame = 6;  // even: the after-image in frame 25; pointer shown
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  // The after-image's frame 25 names a body piece that the test's body part does not have.
  EXPECT_EQ(drawn(), (Names{"bag0", "head", "leg", "flag", "bag0", "head", "leg", "body", "flag",
                            "orb", "hit", "hand"}));
  // The after-image stands at the remembered point.
  EXPECT_LT(textures()[1].rect.x, textures()[5].rect.x);

  // Hidden by an effect nothing; held by a skill only the body at the skill's point, no bag.
  c->hiddenByEffect = true;
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  EXPECT_TRUE(drawn().empty());
  c->hiddenByEffect = false;
  // Nor while a map change waits for its map.
  Char::state().mapLoading = true;
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  EXPECT_TRUE(drawn().empty());
  Char::state().mapLoading = false;
  c->skillPosed = true;
  c->skillPoseX = 60;
  c->skillPoseY = 90;
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  EXPECT_EQ(drawn(), (Names{"head", "leg", "body", "flag"}));
  c->skillPosed = false;
  // In state 15 only the back layers and the after-image.
  c->status = Char::kHidden;
  c->afterImageFrames = 0;
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  EXPECT_TRUE(drawn().empty());
}

// A hit mark stands at the monster's feet, 60 above them on the big boss in either form, and at
// the hit height of the bosses that walk to their stand points.
TEST_F(CharDrawTest, HitMarksStandAtEachKindsHeight) {
  auto plain = std::make_shared<game::Monster>();
  plain->x = 50;
  plain->y = 100;
  auto boss = std::make_shared<game::BigBoss>(1, 100, 100, 70, 10, 10, -1);
  boss->secondForm = true;
  auto walker = std::make_shared<game::WalkerBoss>(2, 150, 100, 71, 10, 10, 0);
  auto c = figure(20, 100, 1);
  for (const std::shared_ptr<game::Monster>& m :
       std::vector<std::shared_ptr<game::Monster>>{plain, boss, walker}) {
    auto hit = std::make_shared<game::EffectHit>();
    hit->monster = m;
    hit->animation.frames = {{0, 0, kHitImage}};
    c->skillTargets.push_back(hit);
  }
  paintWith([&](game::DrawContext& g) { c->paintHitMarks(g); });
  const std::vector<Call> marks = textures();
  ASSERT_EQ(marks.size(), 3u);
  // The marks are 12 pixels high and drawn upwards from their point.
  EXPECT_EQ(marks[0].rect.y + 12, 100);
  EXPECT_EQ(marks[1].rect.y + 12, 40);
  EXPECT_EQ(marks[2].rect.y + 12, 60);
}

TEST_F(CharDrawTest, ACapturedPlayerDrawsNothingButMovesTheCameraTarget) {
  Char& player = Char::player();
  player.x = 300;
  player.y = 200;
  player.direction = -1;
  player.captured = true;
  auto& gs = game::Camera::instance();
  gs.viewCenterX = 120;
  gs.playerAnchorY = 96;
  gs.lookAhead = 40;
  paintWith([&](game::DrawContext& g) { player.paint(g); });
  EXPECT_TRUE(drawn().empty());
  // The look-ahead only on a narrow screen.
  EXPECT_EQ(gs.cameraTargetX, 300 - 120 - (game::canvasView::wideScreen() ? 0 : 40));
  EXPECT_EQ(gs.cameraTargetY, 200 - 96);
}

// Only exactly 1 faces right; the left-facing figure is the right-facing one mirrored about x.
TEST_F(CharDrawTest, TheFigureFacingLeftIsMirroredAboutItsX) {
  auto right = figure(100, 100, 1);
  right->bag = 12;
  paintWith([&](game::DrawContext& g) { right->paintParts(g, 100, 100, 1, 0, true); });
  const auto r = textures();
  ASSERT_EQ(drawn(), (Names{"bag0", "head", "leg", "body"}));
  for (const int dir : {-1, 0}) {
    SCOPED_TRACE(dir);
    auto left = figure(100, 100, dir);
    left->bag = 12;
    paintWith([&](game::DrawContext& g) { left->paintParts(g, 100, 100, dir, 0, true); });
    const auto l = textures();
    ASSERT_EQ(l.size(), r.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
      SCOPED_TRACE(drawn()[i]);
      EXPECT_EQ(l[i].rect.y, r[i].rect.y);
      // The bag shifts by 8 either way of x; the parts mirror their offsets.
      EXPECT_FLOAT_EQ(std::min(l[i].rect.x, l[i].rect.x + l[i].rect.w),
                      200 - (r[i].rect.x + r[i].rect.w));
      EXPECT_FLOAT_EQ(l[i].rect.w, -r[i].rect.w);  // drawn mirrored
    }
  }
  // The head: piece dx 5 plus the layout's -13, 34 above the feet.
  EXPECT_EQ(r[1].rect.x, 100 + 5 - 13);
  EXPECT_EQ(r[1].rect.y, 100 - 34);
  EXPECT_EQ(right->bodyHeight, 34 + 10);
}

TEST_F(CharDrawTest, TheDeadPoseLiesWithItsMarkAndTwoHeads) {
  const struct {
    int head;
    int frameCount;
    Names names;
    int lyingY;
  } cases[] = {
      {kHead, 1, {"flare", "lying", "mark", "head", "head"}, 100 - 3 - 16 - 2},
      {kHead, 4, {"lying", "mark", "head", "head"}, 100 - 3 - 16 - 2},
      {kLowHead, 3, {"flare", "lying", "mark", "head", "head"}, 100 - 3 - 16 - 2 + 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head * 100 + c.frameCount);
    auto dead = figure(100, 100, 1);
    dead->status = Char::kDead;
    dead->head = c.head;
    dead->bag = 77;  // a bag with no record: neither drawn nor asked for while dead
    view->frame = c.frameCount;
    paintWith([&](game::DrawContext& g) { dead->paint(g); });
    EXPECT_EQ(drawn(), c.names);
    const auto calls = textures();
    const std::size_t lying = c.names.front() == "flare" ? 1 : 0;
    EXPECT_EQ(calls[lying].rect.y, c.lyingY);
    EXPECT_EQ(calls[lying].rect.x, 100 - 15);  // centred on x
  }
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(CharDrawTest, ABagWithoutItsPicturesIsAskedForOnce) {
  auto c = figure(100, 100, 1);
  c->bag = 42;
  for (int i = 0; i < 3; ++i) paintWith([&](game::DrawContext& g) { c->paint(g); });
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, static_cast<int>(game::Request::PART_FRAMES));
  EXPECT_EQ(out[0].payload, (net::Bytes{42}));
  EXPECT_EQ(drawn(), (Names{"head", "leg", "body"}));
  game::ClanEmblem::setBagFrames(42, {kBagImages[0], kBagImages[1]});
  paintWith([&](game::DrawContext& g) { c->paint(g); });
  EXPECT_EQ(drawn().front().substr(0, 3), "bag");
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(CharDrawTest, TheEyesBlinkOnlyWhenNothingElseIsGoingOn) {
  const struct {
    const char* name;
    int race;
    int bodyFrame;
    int bag;
    int status;
    int frameCount;
    const char* eyes;
    int eyesY;
  } cases[] = {
      {"earth, frame 0", 0, 0, -1, Char::kStand, 30, "eyes", 100 - 21},
      {"breathing frame 1 sits higher", 0, 1, -1, Char::kStand, 30, "eyes", 100 - 1 - 21},
      {"velani one higher", 1, 0, -1, Char::kStand, 30, "eyesVelani", 100 - 22},
      {"not on other frames", 0, 0, -1, Char::kStand, 31, nullptr, 0},
      {"never with a bag", 0, 0, 12, Char::kStand, 30, nullptr, 0},
      {"only standing", 0, 0, -1, Char::kWait, 30, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ch = figure(100, 100, 1);
    ch->charId = 30;
    ch->race = c.race;
    ch->bag = c.bag;
    ch->status = c.status;
    view->frame = c.frameCount;
    paintWith([&](game::DrawContext& g) { ch->paintParts(g, 100, 100, 1, c.bodyFrame, true); });
    const Names names = drawn();
    const auto at = std::find(names.begin(), names.end(), c.eyes ? c.eyes : "");
    if (!c.eyes) {
      EXPECT_EQ(std::count(names.begin(), names.end(), "eyes") +
                    std::count(names.begin(), names.end(), "eyesVelani"),
                0);
      continue;
    }
    ASSERT_NE(at, names.end());
    const Call call = textures()[static_cast<std::size_t>(at - names.begin())];
    EXPECT_EQ(call.rect.y, c.eyesY);
    EXPECT_EQ(call.rect.x, 100 - 2);
  }
}

TEST_F(CharDrawTest, TheRedEyesFollowTheBlinkSteps) {
  static const std::vector<int8_t> steps = {-1, 0, 1};
  const struct {
    int status;
    int index;
    bool shown;
  } cases[] = {{Char::kStand, 0, false},
               {Char::kStand, 1, true},
               {Char::kWait, 2, true},
               {Char::kStand, 3, false},  // beyond the steps
               {Char::kRun, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status * 10 + c.index);
    auto ch = figure(100, 100, 1);
    ch->charId = 0;  // no blinking eyes in the way
    ch->head = kRedEyeHead;
    ch->status = c.status;
    ch->blinkFrames = &steps;
    ch->blinkIndex = c.index;
    paintWith([&](game::DrawContext& g) { ch->paintParts(g, 100, 100, 1, 0, true); });
    const Names names = drawn();
    EXPECT_EQ(std::count(names.begin(), names.end(), "redEye"), c.shown ? 1 : 0);
  }
}

TEST_F(CharDrawTest, TheShadowIsCutAtTheEdgeOfALedge) {
  loadMap({"..........", "..........", "...1111...", "..........", ".........."}, 6,
          {{game::TileMap::TILE_GROUND, {1}}});
  const struct {
    const char* name;
    int groundX;
    float left, width;
  } cases[] = {
      {"right edge: cut at its own column's end", 164, 154, 14},
      {"left edge: from its own column", 76, 72, 14},
      {"middle: whole", 120, 110, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ch = figure(c.groundX, 47, 1);
    ch->groundX = c.groundX;
    ch->groundY = 47;
    paintWith([&](game::DrawContext& g) { ch->paintShadow(g); });
    ASSERT_EQ(drawn(), (Names{"shadow"}));
    const engine::RectF r = textures()[0].outputRect();
    EXPECT_EQ(std::min(r.x, r.x + r.w), c.left);
    EXPECT_EQ(std::abs(r.w), c.width);
  }
  auto gone = figure(120, 47, 1);
  gone->inTransit = true;
  paintWith([&](game::DrawContext& g) { gone->paintShadow(g); });
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CharDrawTest, AnInvisiblePlayerSeesItsMarkAndOthersSeeNothing) {
  auto other = figure(100, 100, 1);
  other->invisible = true;
  paintWith([&](game::DrawContext& g) { other->paintBody(g); });
  EXPECT_TRUE(drawn().empty());
  other->isPlayer = true;
  view->frame = 47;
  paintWith([&](game::DrawContext& g) { other->paintBody(g); });
  EXPECT_EQ(drawn(), (Names{"invisible"}));
  view->frame = 48;
  paintWith([&](game::DrawContext& g) { other->paintBody(g); });
  EXPECT_EQ(drawn(), (Names{"invisibleBlink"}));
}

// The pointer arrow blinks five frames on, five off, and turns into the hand near its point.
TEST_F(CharDrawTest, ThePointerBlinksAndBecomesAHandNearItsPoint) {
  const struct {
    int pointerX, pointerY, frameCount;
    const char* name;
  } cases[] = {{130, 100, 5, "hand"},
               {130, 100, 4, nullptr},
               {220, 100, 9, "arrow"},
               {300, 20, 5, "arrow"},
               {100, 20, 5, "hand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointerX * 1000 + c.pointerY * 10 + c.frameCount);
    auto ch = figure(10, 190, 1);
    ch->x = 100;
    ch->y = 190;
    ch->pointerX = static_cast<int16_t>(c.pointerX);
    ch->pointerY = static_cast<int16_t>(c.pointerY);
    view->frame = c.frameCount;
    paintWith([&](game::DrawContext& g) { ch->paintPointer(g); });
    EXPECT_EQ(drawn(), c.name ? Names{c.name} : Names{});
  }
}

// The skill body: the frame's body frame, its effect layers at the frame's offsets, mirrored
// facing left; the skill frame advances once per paint and a finished layer clears.
TEST_F(CharDrawTest, TheSkillBodyAdvancesItsFramesAndLayers) {
  game::GameData::state().effectTemplates = {
      game::SmallAnimation{1, {{0, 0, kBallImage}, {2, 0, kBallImage}}}};
  auto anim = std::make_shared<game::SkillAnimation>();
  game::SkillFrame f;
  f.bodyFrame = 12;
  f.layers[0] = {1, 20, -20};
  anim->groundFrames = {f, f, f};
  for (const int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    auto ch = figure(100, 100, dir);
    ch->skillPaintAlt = anim;
    ch->skillPaint = anim;
    ch->skillLayer1 = 1;
    ch->stillTicks = 9;
    paintWith([&](game::DrawContext& g) { ch->paintSkillBody(g); });
    EXPECT_EQ(drawn(), (Names{"head", "leg", "punch", "ball"}));
    const Call ball = textures().back();
    EXPECT_EQ(ball.rect.x + ball.rect.w / 2, 100 + dir * 20);
    EXPECT_EQ(ball.rect.y + ball.rect.h / 2, 80);
    EXPECT_EQ(ch->skillFrame, 1);
    EXPECT_EQ(ch->stillTicks, 0);
    EXPECT_EQ(ch->frame, 12);
    paintWith([&](game::DrawContext& g) { ch->paintSkillBody(g); });
    EXPECT_EQ(textures().back().rect.x + textures().back().rect.w / 2, 100 + dir * 22);
    EXPECT_EQ(ch->skillLayer1, 0);  // two frames played
    EXPECT_EQ(ch->skillLayer1X, 0);
    // Drawn twice within one game step, the animation moves on once: its last frame, where
    // the hit lands, is never skipped by a window that draws faster than the game steps.
    EXPECT_EQ(ch->skillFrame, 1);
    ++view->frame;
    paintWith([&](game::DrawContext& g) { ch->paintSkillBody(g); });
    EXPECT_EQ(ch->skillFrame, 2);
    // While the animation plays the character's own paint leaves the body to the world screen.
    paintWith([&](game::DrawContext& g) { ch->paint(g); });
    EXPECT_TRUE(drawn().empty());
  }
  // A layer id outside the effect table draws nothing and ends.
  auto ch = figure(100, 100, 1);
  ch->skillPaintAlt = anim;
  ch->skillPaint = anim;
  ch->skillLayer1 = 9;
  paintWith([&](game::DrawContext& g) { ch->paintSkillBody(g); });
  EXPECT_EQ(drawn(), (Names{"head", "leg", "punch"}));
  EXPECT_EQ(ch->skillLayer1, 0);
}

TEST_F(CharDrawTest, PartsOutsideTheTablesDrawNothing) {
  auto ch = figure(100, 100, 1);
  ch->head = 5000;
  ch->leg = -3;
  paintWith([&](game::DrawContext& g) {
    ch->paintParts(g, 100, 100, 1, 0, true);
    ch->paintParts(g, 100, 100, 1, 33, true);  // no such body frame
    ch->paintParts(g, 100, 100, 1, -1, true);
    ch->paintHead(g, 10, 10, 0);
  });
  EXPECT_EQ(drawn(), (Names{"body"}));
  EXPECT_FALSE(ch->shownHead);
}

// Three poses facing both ways, drawn with the test's own pictures and saved to look at.
TEST_F(CharDrawTest, HeadlessFramesOfThreePoses) {
  game::GameData::state().effectTemplates = {game::SmallAnimation{1, {{0, 0, kBallImage}}}};
  auto anim = std::make_shared<game::SkillAnimation>();
  game::SkillFrame f;
  f.bodyFrame = 12;
  f.layers[0] = {1, 24, -22};
  anim->groundFrames = {f, f};
  const char* poses[] = {"standing", "mid_skill", "dead"};
  for (int pose = 0; pose < 3; ++pose) {
    SCOPED_TRACE(poses[pose]);
    fixtures::HeadlessFrame frame(120, 60);
    frame.render(
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          for (const int dir : {1, -1}) {
            auto ch = figure(dir == 1 ? 30 : 90, 50, dir);
            ch->groundX = ch->x;
            ch->groundY = 50;
            ch->bag = 12;
            view->frame = 1;
            ch->paintShadow(g);
            if (pose == 1) {
              ch->skillPaintAlt = anim;
              ch->skillPaint = anim;
              ch->skillLayer1 = 1;
              ch->paint(g);
              ch->paintSkillBody(g);
            } else {
              ch->status = pose == 2 ? Char::kDead : Char::kStand;
              ch->paint(g);
            }
          }
        },
        engine::Color::fromRgb24(0x2a3a2a));
    // Four times larger, to look at.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 480; ++x) pixels.push_back(frame.at(x / 4, y / 4));
    }
    ASSERT_TRUE(fixtures::savePixelsPng(std::string("/tmp/chardraw/") + poses[pose] + ".png", 480,
                                        240, pixels));
    // Both figures are there, side by side and mirrored.
    const auto skin = [](Rgba p) { return p.r > 200 && p.g > 170 && p.b > 130 && p.b < 200; };
    const int leftHalf = frame.count({0, 0, 60, 60}, skin);
    EXPECT_GT(leftHalf, 100);
    EXPECT_EQ(frame.count({60, 0, 60, 60}, skin), leftHalf);
  }
}

}  // namespace
}  // namespace worldtest
