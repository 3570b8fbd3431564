// The game screen's frame: the layers in their order for the frames that differ, the shake,
// the map event's bar, and the heads-up display's bars, markers and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/ui_command.h"
#include "world/battlefield_event.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/skill.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::TileMap;
using worldtest::Kind;

class PaintTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    loadMap({"..........", "..........", "..........", "..........", "1111111111", ".........."}, 7,
            {{TileMap::TILE_GROUND, {1}}});
    Char::clearPlayer();
    Char& p = Char::player();
    p.name = "Minh Khoa";
    p.x = 100;
    p.y = 96;
    p.hp = p.maxHp = 1000;
    p.currentKi = p.maxKi = 500;
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        4, 0, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
        std::vector<std::optional<std::string>>{}, 100);
    GameScreen::State& s = GameScreen::state();
    s.sceneActive = true;
    s.tutorialStage = 1;
    s.hpTrail = 1000;
    s.mpTrail = 500;
    s.paintHook = [this](const char* layer, game::DrawContext& g) {
      marks.emplace_back(layer);
      translations.push_back({g.getTranslateX(), g.getTranslateY()});
      callsAtMark.push_back(renderer.calls().size());
    };
  }
  void TearDown() override {
    GameScreen::state().paintHook = nullptr;
    WorldScreenTest::TearDown();
  }
  std::vector<std::string> paintFrame() {
    marks.clear();
    translations.clear();
    callsAtMark.clear();
    renderer.clear();
    game::DrawContext g(renderer);
    GameScreen::instance().paint(g);
    return marks;
  }
  // The recorded calls between the mark and the next one.
  // An NPC "Cô Bảy Mận" of template 0 and another character "Lò Văn Tiến" in the map.
  std::pair<std::shared_ptr<game::Npc>, std::shared_ptr<Char>> npcAndVisitor() {
    auto t = std::make_shared<game::NpcTemplate>();
    t->templateId = 0;
    t->name = "Cô Bảy Mận";
    game::GameData::state().npcTemplates = {t};
    auto npc = std::make_shared<game::Npc>(0, 1, 60, 96, 0, 0);
    game::World::instance().npcs.push_back(npc);
    auto visitor = std::make_shared<Char>();
    visitor->name = "Lò Văn Tiến";
    visitor->charId = 9;
    game::World::instance().characters.push_back(visitor);
    return {npc, visitor};
  }

  std::vector<worldtest::Call> callsOfLayer(const std::string& layer) const {
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (marks[i] != layer) continue;
      const std::size_t end = i + 1 < marks.size() ? callsAtMark[i + 1] : renderer.calls().size();
      return {renderer.calls().begin() + static_cast<long>(callsAtMark[i]),
              renderer.calls().begin() + static_cast<long>(end)};
    }
    return {};
  }

  // Whether the frame's calls of the layer draw the picture.
  bool drew(const std::string& layer, const game::ImagePtr& image) const {
    if (!image) return false;
    for (const auto& c : callsOfLayer(layer))
      if (c.kind == Kind::Texture && c.texture == image->texture().get()) return true;
    return false;
  }
  // A touch screen with the on-screen buttons' pictures, each its own.
  void touchButtons() {
    canvas->viewport().isTouch = true;
    for (const char* name : {"Pea0", "Pea1", "Pea2", "Pea3", "firebtn0", "firebtn1", "focus",
                             "focus2", "chat", "chat2", "skill", "skill2"})
      addPicture(std::string("mainImage/myTexture2d") + name + ".png", 34, 34, {90, 90, 90, 255});
    GameScreen::loadImages();
    GameScreen::State& s = GameScreen::state();
    s.controlsEnabled = false;
    s.beanButtonX = 150;
    s.beanButtonY = 90;
    s.fireButtonX = 195;
    s.fireButtonY = 90;
    s.focusButtonX = 150;
    s.focusButtonY = 40;
    s.chatButtonX = 10;
    s.chatButtonY = 60;
  }
  // The finger down and held at a point, as the canvas keeps it between press and release.
  void hold(int x, int y) {
    game::InputState& in = canvas->input();
    in.pointerX = in.pressX = x;
    in.pointerY = in.pressY = y;
    in.pointerDown = in.pointerPressed = in.pointerActive = true;
    in.pointerReleased = false;
  }
  void letGo() {
    game::InputState& in = canvas->input();
    in.pointerDown = in.pointerPressed = in.pointerActive = false;
  }

  std::vector<std::string> marks;
  std::vector<std::pair<int, int>> translations;
  std::vector<std::size_t> callsAtMark;
};

const std::vector<std::string> kWorld = {
    "background",   "weather1",     "effects1",    "mapLower",         "overlayTiles",
    "objects2",     "weather2",     "footsteps",   "skillEffectsBack", "scene",
    "shipGround",   "npcs",         "shadows",     "effects2",         "monsters",
    "shipBody",     "characters",   "casts",       "mapItems",         "puffs",
    "sparks",       "worldEffects", "npcTop",      "bubbles",          "skillEffectsFront",
    "weatherFront", "clouds",       "flyingTexts", "taskArrow"};
const std::vector<std::string> kScreen = {"infoBar", "expStrip", "overlay", "hud",
                                          "ticker",  "clan",     "chatBox", "timedIcons"};
const std::vector<std::string> kTop = {"eventBar", "skillEffectsTop"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(PaintTest, TheLayersComeInTheirOrderForEachKindOfFrame) {
  // A normal frame: the world, the heads-up display, the battlefield bar and the top effects.
  EXPECT_EQ(paintFrame(), join({kWorld, kScreen, kTop}));
  // The target line (the player's own name) is drawn among the screen layers.
  bool named = false;
  for (const auto& c : callsOfLayer("infoBar")) named = named || c.text == "Minh Khoa";
  EXPECT_TRUE(named);

  // Another screen borrowing the world: no heads-up display.
  GameScreen::state().otherScreenActive = true;
  EXPECT_EQ(paintFrame(), join({kWorld, kTop}));
  GameScreen::state().otherScreenActive = false;

  // The dragon's flash at its 10th frame on a tick divisible by 4: one white screen only.
  GameScreen::State& s = GameScreen::state();
  s.dragonTransitionPending = true;
  s.dragonAppearing = true;
  s.flashFrame = 9;
  canvas->frameCount = 40;
  EXPECT_EQ(paintFrame(), (std::vector<std::string>{"flash"}));
  std::vector<worldtest::Call> drawn;
  for (const auto& c : renderer.calls())
    if (c.kind == Kind::Fill || c.kind == Kind::Texture) drawn.push_back(c);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].outputRect().w, 240);
  EXPECT_EQ(drawn[0].outputRect().h, 144);
  // Off the flash's ticks the world is drawn as usual.
  canvas->frameCount = 41;
  EXPECT_EQ(paintFrame(), join({kWorld, kScreen, kTop}));
  s.dragonTransitionPending = false;

  // Blinded, from frame 51 on: white, the portrait, the player, the texts and the bar, and
  // nothing else; every following frame the same.
  game::World::instance().fight.whiteOutBlind = true;
  s.flashFrame = 50;
  const std::vector<std::string> blinded = {"flash", "infoBar", "player", "flyingTexts", "hud"};
  EXPECT_EQ(paintFrame(), blinded);
  EXPECT_EQ(paintFrame(), blinded);
  EXPECT_TRUE(game::World::instance().fight.whiteOutBlind);

  // An inactive scene paints nothing at all.
  game::World::instance().fight.whiteOutBlind = false;
  s.sceneActive = false;
  EXPECT_TRUE(paintFrame().empty());
  EXPECT_TRUE(renderer.calls().empty());
}

// On the boss's captive map the characters it holds show as heads only, the player's too;
// nobody else's head is drawn there.
TEST_F(PaintTest, TheCaptiveMapShowsTheHeadsOfTheCapturedOnly) {
  loadMap({"..........", "..........", "..........", "..........", "1111111111", ".........."}, 128,
          {{TileMap::TILE_GROUND, {1}}});
  constexpr int kHeadImage = 41;
  auto head = std::make_shared<game::PartTemplate>(0);
  for (auto& piece : head->pieces) piece = {kHeadImage, 0, 0};
  game::GameData::state().partTemplates = {nullptr, head};
  auto& small = game::ImageStore::state().smallImages;
  if (small.size() < 100) small.resize(100);
  small[kHeadImage] = std::make_shared<game::Small>(
      std::make_shared<game::Image>(engine::Texture::create(8, 8, {200, 10, 10, 255})), kHeadImage);
  auto [npc, visitor] = npcAndVisitor();
  visitor->head = 1;
  visitor->x = 150;
  visitor->y = 96;
  Char& p = Char::player();
  p.head = 1;
  const auto headsDrawn = [this] {
    paintFrame();
    int n = 0;
    for (const auto& c : callsOfLayer("heads")) n += c.kind == Kind::Texture;
    return n;
  };
  EXPECT_EQ(headsDrawn(), 0);
  visitor->captured = true;
  EXPECT_EQ(headsDrawn(), 1);
  p.captured = true;
  EXPECT_EQ(headsDrawn(), 2);
}

// A character in a skill animation has the front of its mount drawn again over its skill body.
TEST_F(PaintTest, TheMountFrontComesBackOverASkillBody) {
  auto [npc, visitor] = npcAndVisitor();
  visitor->x = 150;
  visitor->y = 96;
  visitor->mountId = static_cast<int16_t>(Char::state().mountIdBase + 5);
  visitor->mountX = 150;
  visitor->mountY = 90;
  auto mount = std::make_shared<game::Image>(engine::Texture::create(20, 40, {90, 200, 90, 255}));
  const engine::Texture* mountTexture = mount->texture().get();
  game::ImageCache::put("mount_5_1", std::move(mount), 2);
  const auto mountsIn = [&](const std::string& layer) {
    int n = 0;
    for (const auto& c : callsOfLayer(layer))
      n += c.kind == Kind::Texture && c.texture == mountTexture;
    return n;
  };
  paintFrame();
  EXPECT_EQ(mountsIn("casts"), 0);
  auto anim = std::make_shared<game::SkillAnimation>();
  anim->groundFrames = {game::SkillFrame{}, game::SkillFrame{}};
  visitor->skillPaintAlt = anim;
  visitor->skillPaint = anim;
  paintFrame();
  EXPECT_EQ(mountsIn("casts"), 1);
}

// The names above the heads: an NPC's in its top layer, after every character; the player's
// own never (its line shows only the bar), another character's where it stands.
TEST_F(PaintTest, TheNamesAboveTheHeadsAreTheNpcsAndTheOtherCharacters) {
  auto [npc, visitor] = npcAndVisitor();
  visitor->x = 150;
  visitor->y = 96;
  visitor->status = Char::kStand;
  paintFrame();
  const auto textsOf = [this](const std::string& layer) {
    std::vector<std::string> out;
    for (const auto& c : callsOfLayer(layer))
      if (c.kind == Kind::Text) out.push_back(c.text);
    return out;
  };
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  const std::vector<std::string> npcTop = textsOf("npcTop");
  EXPECT_TRUE(has(npcTop, "Cô Bảy Mận"));
  EXPECT_TRUE(has(textsOf("characters"), "Lò Văn Tiến"));
  for (const char* layer : {"characters", "npcTop"})
    EXPECT_FALSE(has(textsOf(layer), "Minh Khoa")) << layer;
  // Over the NPC's head, above the top of its body.
  for (const auto& c : callsOfLayer("npcTop")) {
    if (c.kind != Kind::Text || c.text != "Cô Bảy Mận") continue;
    EXPECT_LT(c.outputRect().y / 2 + game::Camera::instance().cameraY, 96 - npc->bodyHeight);
  }
  // A hidden NPC is not named.
  npc->hidden = true;
  paintFrame();
  EXPECT_FALSE(has(textsOf("npcTop"), "Cô Bảy Mận"));
}

// Flying texts by slot: a free slot, a colour code without a style and a text beyond the view
// draw nothing; an outlined style draws its text more often than a plain one (the outline's
// copies come on top).
TEST_F(PaintTest, FlyingTextsDrawByTheirStyleOnlyInTheView) {
  GameScreen::State& s = GameScreen::state();
  const game::Camera& cam = game::Camera::instance();
  const struct {
    const char* text;
    int x, travel, color;
  } slots[] = {{"plain", 100, 0, 0},
               {"outlined", 120, 3, 4},
               {"unstyled", 100, 0, 11},
               {"beyond", cam.cameraX + cam.viewWidth + 1, 0, 0},
               {"free", 100, -1, 0}};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    s.flyText[i] = slots[i].text;
    s.flyX[i] = slots[i].x;
    s.flyY[i] = cam.cameraY + 40;
    s.flyTravel[i] = slots[i].travel;
    s.flyColor[i] = slots[i].color;
  }
  paintFrame();
  const auto count = [this](const std::string& text) {
    const auto calls = callsOfLayer("flyingTexts");
    return std::count_if(calls.begin(), calls.end(),
                         [&](const auto& c) { return c.kind == Kind::Text && c.text == text; });
  };
  EXPECT_GT(count("plain"), 0);
  EXPECT_GT(count("outlined"), count("plain"));
  for (const char* text : {"unstyled", "beyond", "free"}) EXPECT_EQ(count(text), 0) << text;
}

// While the next map is built the world draws nothing, its numbers neither: a text given in
// that gap would otherwise float over the empty view.
TEST_F(PaintTest, NoFlyingTextIsDrawnWhileTheNextMapLoads) {
  GameScreen::State& s = GameScreen::state();
  const game::Camera& cam = game::Camera::instance();
  s.flyText[0] = "-300";
  s.flyX[0] = cam.cameraX + 100;
  s.flyY[0] = cam.cameraY + 40;
  s.flyTravel[0] = 0;
  s.flyColor[0] = 0;
  const auto drawn = [this] {
    const auto calls = callsOfLayer("flyingTexts");
    return std::count_if(calls.begin(), calls.end(),
                         [](const auto& c) { return c.kind == Kind::Text && c.text == "-300"; });
  };
  Char::state().mapLoading = true;
  paintFrame();
  EXPECT_EQ(drawn(), 0);
  Char::state().mapLoading = false;
  paintFrame();
  EXPECT_GT(drawn(), 0);
}

// The box at the top left: the portrait with the player's own bars, and beside them the name
// (and hit points) of what the player has in focus, or the player's own when nothing is.
TEST_F(PaintTest, TheTopLeftBoxNamesTheFocusBesideThePlayersBars) {
  auto [npc, visitor] = npcAndVisitor();
  visitor->hp = 4321;
  visitor->maxHp = 5000;
  Char& p = Char::player();
  p.hp = 750;
  const struct {
    const char* name;
    std::function<void()> focus;
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing", [] {}, {"Minh Khoa", "750"}},
      {"an NPC", [&] { p.targetNpc = npc; }, {"Cô Bảy Mận"}},
      {"a character", [&] { p.targetChar = visitor; }, {"Lò Văn Tiến", "4.321"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p.targetNpc.reset();
    p.targetChar.reset();
    c.focus();
    paintFrame();
    std::vector<std::string> lines;
    for (const auto& call : callsOfLayer("infoBar")) {
      if (call.kind != Kind::Text) continue;
      lines.push_back(call.text);
      // In the name column of the frame, left of the bars (logical x 83 on, zoom 2).
      EXPECT_LT(call.outputRect().x + call.outputRect().w, 83 * 2) << call.text;
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// The buff icons stand in a row beside the menu button with their time under them; the timed
// texts go below the row, or up and in when there are no icons.
TEST_F(PaintTest, BuffIconsAndTimedTextsDrawBesideTheMenuButton) {
  using game::TimedEffect;
  const int menuX = 40;
  GameScreen::instance().menuCommand = std::make_shared<game::UiCommand>("", 0, menuX, 20);
  TimedEffect::effectTexts() = {std::make_shared<TimedEffect>(int8_t{4}, "Lễ hội", -1)};
  const auto drawn = [this](const std::string& text) {
    std::optional<engine::RectF> last;  // the text itself comes after its shadow
    for (const auto& c : callsOfLayer("timedIcons"))
      if (c.kind == Kind::Text && c.text == text) last = c.outputRect();
    return last;
  };
  paintFrame();
  const auto textAlone = drawn("Lễ hội ");
  ASSERT_TRUE(textAlone);
  EXPECT_NEAR(textAlone->x, menuX + 25, 1);

  TimedEffect::buffs() = {std::make_shared<TimedEffect>(int16_t{7}, 90),
                          std::make_shared<TimedEffect>(int16_t{8}, 40)};
  paintFrame();
  const auto minute = drawn("1'");
  const auto seconds = drawn("40s");
  ASSERT_TRUE(minute && seconds);
  EXPECT_NEAR(minute->x + minute->w / 2, menuX + 32, 1);
  EXPECT_EQ(seconds->x - minute->x, 24);
  const auto textBelow = drawn("Lễ hội ");
  ASSERT_TRUE(textBelow);
  EXPECT_EQ(textAlone->x - textBelow->x, 20);
  EXPECT_EQ(textBelow->y - textAlone->y, 45);
  EXPECT_GT(textBelow->y, minute->y);
}

TEST_F(PaintTest, TheShakeWalksItsOffsetsAsItCountsDown) {
  GameScreen::state().shakeFrames = 10;
  const int cx = -game::Camera::instance().cameraX;
  const int cy = -game::Camera::instance().cameraY;
  const std::vector<std::pair<int, int>> expected = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1},
                                                     {1, -1}, {-1, -1}, {1, 1}, {-1, 1},
                                                     {1, -1}, {-1, -1}, {0, 0}};
  for (const auto& [dx, dy] : expected) {
    paintFrame();
    ASSERT_EQ(marks[1], "weather1");
    EXPECT_EQ(translations[1], std::make_pair(cx + dx, cy + dy));
  }
  EXPECT_EQ(GameScreen::state().shakeFrames, 0);
}

TEST_F(PaintTest, TheMapEventBarFillsByItsProgress) {
  addPicture("mainImage/myTexture2dhpLost.png", 66, 10, {200, 200, 0, 255});
  addPicture("mainImage/myTexture2dHP.png", 66, 10, {200, 0, 0, 255});
  GameScreen::loadImages();
  TileMap::state().mapId = 120;
  int& progress = game::World::instance().eventProgress;
  progress = 50;
  paintFrame();
  bool halfClip = false;
  for (const auto& c : callsOfLayer("eventProgress"))
    if (c.kind == Kind::BeginClip && c.rect.w == 33) halfClip = true;
  EXPECT_TRUE(halfClip);
  progress = 100;
  paintFrame();
  EXPECT_TRUE(callsOfLayer("eventProgress").empty());
}

// A button held by the finger, or on a desktop under the mouse, shows its pressed picture in
// the frame after the touch pass; let go, its plain one again.
TEST_F(PaintTest, AHeldOrHoveredButtonShowsItsPressedPicture) {
  touchButtons();
  GameScreen::State& s = GameScreen::state();
  const auto& im = s.images;
  const struct {
    const char* name;
    bool analog;
    bool smallStick;
    bool mouse;
    int x, y;
    const game::ImagePtr& pressed;
    const game::ImagePtr& plain;
  } cases[] = {
      {"bean", false, true, false, 170, 110, im.bean[1], im.bean[0]},
      // The small stick's layout draws the bean in a skill slot's frame.
      {"bean in a slot", true, true, false, 151, 91, im.skillSlot2, im.skillSlot},
      {"bean by the stick", true, false, false, 184, 124, im.bean[3], im.bean[2]},
      {"fire", true, true, false, 215, 110, im.fireButton1, im.fireButton0},
      {"focus", true, true, false, 184, 74, im.focus2, im.focus},
      {"chat", false, true, false, 27, 77, im.chat2, im.chat},
      {"fire under the mouse", true, true, true, 200, 100, im.fireButton1, im.fireButton0},
      {"chat under the mouse", false, true, true, 20, 70, im.chat2, im.chat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.pressed && c.plain);
    s.analogEnabled = c.analog;
    s.analogStick.reset();
    if (c.smallStick) s.analogStick.emplace(240, 144);
    game::DeviceInfo::state().isPC = c.mouse;
    game::InputState& in = canvas->input();
    if (c.mouse) {
      in.hoverX = c.x;
      in.hoverY = c.y;
    } else {
      hold(c.x, c.y);
    }
    GameScreen::updateTouchControls();
    paintFrame();
    EXPECT_TRUE(drew("hud", c.pressed));
    EXPECT_FALSE(drew("hud", c.plain));

    letGo();
    in.hoverX = in.hoverY = -100;
    GameScreen::updateTouchControls();
    paintFrame();
    EXPECT_TRUE(drew("hud", c.plain));
    EXPECT_FALSE(drew("hud", c.pressed));
  }
}

// On a touch screen the "Menu" over a close character is drawn where its tap counts, pressed
// while the finger holds its square; a walk's command on arrival has no place and no picture.
TEST_F(PaintTest, TheMenuOverACloseCharacterIsDrawnWhereItsTapCounts) {
  touchButtons();
  const auto& im = GameScreen::state().images;
  Char& p = Char::player();
  p.arrivalCommand = std::make_shared<game::UiCommand>("", nullptr, GameScreen::kFireOnArrival);
  EXPECT_EQ(paintFrame(), join({kWorld, kScreen, kTop}));

  auto menu = std::make_shared<game::UiCommand>("Menu", nullptr, GameScreen::kViewCharacter);
  menu->x = 120;
  menu->y = 80;
  p.menuCommand = menu;
  const float z = static_cast<float>(game::DrawContext::zoom());
  const struct {
    int x, y;  // where the finger holds, or nothing
    bool pressed;
  } cases[] = {{-1, -1, false}, {137, 97, true}, {103, 63, true}, {138, 80, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    letGo();
    if (c.x >= 0) hold(c.x, c.y);
    GameScreen::updateTouchControls();
    paintFrame();
    const auto layer = callsOfLayer("actionButton");
    ASSERT_FALSE(layer.empty());
    const auto& drawn = layer.back();
    ASSERT_EQ(drawn.kind, Kind::Texture);
    EXPECT_EQ(drawn.texture, (c.pressed ? im.chat2 : im.chat)->texture().get());
    EXPECT_EQ(drawn.outputRect().x + drawn.outputRect().w / 2, 120 * z);
    EXPECT_EQ(drawn.outputRect().y + drawn.outputRect().h / 2, 80 * z);
  }
  p.menuCommand = nullptr;
  p.arrivalCommand = nullptr;
}

// The top-up form draws the world behind it without the bean button and the skill bar.
TEST_F(PaintTest, TheTopUpFormCoversTheButtonsOfTheWorldBehindIt) {
  touchButtons();
  const game::ImagePtr& bean = GameScreen::state().images.bean[0];
  canvas->currentScreen = &GameScreen::instance();
  paintFrame();
  EXPECT_TRUE(drew("hud", bean));
  canvas->currentScreen = &game::TopUpCardScreen::instance();
  paintFrame();
  EXPECT_FALSE(drew("hud", bean));
  canvas->currentScreen = &GameScreen::instance();
  game::TopUpCardScreen::releaseInstance();
}

// The mouse over the menu button lights the flare beside it.
TEST_F(PaintTest, TheMouseOverTheMenuButtonLightsItsFlare) {
  addPicture("mainImage/myTexture2dflare.png", 10, 10, {250, 250, 120, 255});
  const game::ImagePtr& flare = game::MapItem::images().flareImage;
  ASSERT_TRUE(flare);
  touchButtons();
  game::DeviceInfo::state().isPC = true;
  canvas->currentScreen = &GameScreen::instance();
  game::UiCommand& menu = *GameScreen::instance().menuCommand;
  menu.x = 60;
  menu.y = 5;
  menu.width = 40;
  menu.height = 20;
  const auto flareCentre = [&]() -> std::optional<std::pair<float, float>> {
    for (const auto& c : callsOfLayer("softKeys"))
      if (c.kind == Kind::Texture && c.texture == flare->texture().get())
        return std::pair(c.outputRect().x + c.outputRect().w / 2,
                         c.outputRect().y + c.outputRect().h / 2);
    return std::nullopt;
  };
  for (const int x : {65, 90}) {  // the left half of the button answers, the right does not
    SCOPED_TRACE(x);
    canvas->input().hoverX = x;
    canvas->input().hoverY = 10;
    GameScreen::updateTouchControls();
    paintFrame();
    if (x == 90) {
      EXPECT_FALSE(flareCentre());
      continue;
    }
    const auto centre = flareCentre();
    ASSERT_TRUE(centre);
    const float z = static_cast<float>(game::DrawContext::zoom());
    EXPECT_EQ(*centre, std::pair((60.0f + 7) * z, (5.0f + 15) * z));
  }
}

// A running character's dust puff stands with its bottom centre on its point, in the world's
// view, between the back weather and the characters; the picture alternates by the puff.
TEST_F(PaintTest, FootstepPuffsStandOnTheirPointsBehindTheCharacters) {
  addPicture("mainImage/myTexture2dmove-1.png", 8, 6, {200, 190, 170, 255});
  addPicture("mainImage/myTexture2dmove-3.png", 8, 6, {150, 140, 120, 255});
  game::FootstepPuff::spawn(92, 112, 2, 600, true);
  game::FootstepPuff::spawn(120, 112, 0, 600, false);
  paintFrame();
  const game::Camera& cam = game::Camera::instance();
  std::vector<engine::RectF> drawn;
  std::vector<const engine::Texture*> pictures;
  for (const auto& c : callsOfLayer("footsteps")) {
    if (c.kind != Kind::Texture) continue;
    drawn.push_back(c.outputRect());
    pictures.push_back(c.texture);
  }
  ASSERT_EQ(drawn.size(), 2u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int x = i == 0 ? 92 : 120;
    EXPECT_FLOAT_EQ(drawn[i].x + drawn[i].w / 2, static_cast<float>(x - cam.cameraX)) << i;
    EXPECT_FLOAT_EQ(drawn[i].y + drawn[i].h, static_cast<float>(112 - cam.cameraY)) << i;
  }
  EXPECT_NE(pictures[0], pictures[1]);
}

// A fusion whitens the screen on every third tick while its ticks count; past the hundredth the
// player, locked out of the controls since it began, gets them back. Another character's burst
// ends the same way while it is in view, and waits while it is not.
TEST_F(PaintTest, AFusionFlashesEveryThirdTickThenGivesTheControlsBack) {
  auto [npc, visitor] = npcAndVisitor();
  auto far = std::make_shared<Char>();
  far->charId = 10;
  far->x = 2000;
  far->y = 96;
  game::World::instance().characters.push_back(far);
  visitor->x = 150;
  visitor->y = 96;
  Char& p = Char::player();
  p.startFusion(1);
  visitor->startFusion(1);
  far->startFusion(1);
  ASSERT_TRUE(Char::state().inputLocked);
  const auto whiteScreens = [this] {
    int n = 0;
    for (const auto& c : callsOfLayer("overlay"))
      if ((c.kind == Kind::Fill || c.kind == Kind::Texture) && c.outputRect().w == 240 &&
          c.outputRect().h == 144)
        ++n;
    return n;
  };
  int frames = 0;
  int whites = 0;
  while (p.fusing && frames < 300) {
    canvas->frameCount = frames++;
    paintFrame();
    // The player's and the visitor's bursts fill on the same ticks.
    whites += whiteScreens();
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(whites, 2 * 34);
  EXPECT_FALSE(Char::state().inputLocked);
  EXPECT_EQ(p.fusionTick, 0);
  EXPECT_FALSE(visitor->fusing);
  EXPECT_TRUE(far->fusing);
  EXPECT_EQ(far->fusionTick, 0);
}

// The server's counter bar: its text, value and maximum over a fill of value / maximum of the
// bar (clipped to that width), for as long as its seconds last; a zero maximum fills nothing.
TEST_F(PaintTest, TheCounterBarShowsWhileItsSecondsLast) {
  addPicture("mainImage/panel2.png", 70, 14, {60, 60, 60, 255});
  addPicture("mainImage/SP.png", 61, 10, {250, 200, 0, 255});
  GameScreen::loadImages();
  Char& p = Char::player();
  const struct {
    int value, max, seconds;
    const char* text;
    std::optional<float> fill;
  } cases[] = {
      {5, 10, 30, "Gom đá:5/10", 30.0f},
      {3, 0, 30, "Gom đá:3/0", std::nullopt},
      {5, 10, 0, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    p.setCounterBar("Gom đá", c.value, c.max, c.seconds);
    paintFrame();
    bool texted = false;
    std::optional<float> fill;
    for (const auto& call : callsOfLayer("infoBar")) {
      if (call.kind == Kind::Text && c.text && call.text == c.text) texted = true;
      // The bar's clip starts at its left end, 31 down.
      if (call.kind == Kind::BeginClip && call.rect.x == 83 && call.rect.y == 31)
        fill = call.rect.w;
    }
    EXPECT_EQ(texted, c.text != nullptr);
    EXPECT_EQ(fill, c.fill);
  }
}

TEST(PaintBarsTest, BarWidthsUseSixtyFourBitsStayWithinTheBarAndAZeroMaximumDrawsNothing) {
  struct Case {
    int64_t value, max;
    int length, width;
  };
  const Case cases[] = {
      {500, 1000, 66, 33},
      {5'000'000'000, 10'000'000'000, 66, 33},  // past 32 bits
      {10, 0, 66, 0},
      {0, 100, 59, 0},
      {30, 60, 59, 29},
      // A value past its maximum fills the bar and no more, a negative one empties it, even
      // near the 64-bit ends where the product overflowed.
      {4'123'389'851'770'370'361, 10, 66, 66},
      {std::numeric_limits<int>::max(), 1, 66, 66},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(), 66, 66},
      {std::numeric_limits<int64_t>::min(), 1, 66, 0},
      {-5, 100, 66, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GameScreen::barWidth(c.value, c.max, c.length), c.width);
}

TEST(PaintBarsTest, TheEdgeArrowGoesToTheEdgeTheTargetLiesBeyond) {
  struct Case {
    int dx, dy;
    int x, y, transform;
  };
  using game::DrawContext;
  const Case cases[] = {
      {0, 200, 120, 134, DrawContext::TRANS_ROT90},    // straight below: bottom
      {0, -200, 120, 10, DrawContext::TRANS_ROT270},   // straight above: top
      {300, 100, 230, 82, DrawContext::TRANS_NONE},    // mostly right
      {-300, 100, 10, 82, DrawContext::TRANS_ROT180},  // mostly left
      {150, 150, 230, 82, DrawContext::TRANS_NONE},    // a tie: the side
      {-150, -150, 10, 82, DrawContext::TRANS_ROT180},
      {-100, 300, 120, 134, DrawContext::TRANS_ROT90},  // left but far below: bottom
  };
  for (const Case& c : cases) {
    const auto e = game::TutorialPointer::edgeFor(c.dx, c.dy, 240, 144, true);
    EXPECT_EQ((std::array{e.x, e.y, e.transform}), (std::array{c.x, c.y, c.transform}))
        << c.dx << "," << c.dy;
  }
}

}  // namespace

namespace {

// The server's ticker runs between the bar keys at the bottom corners: with the menu key in
// the bar its band and text end left of the key, without it they run to the screen's edge.
TEST_F(PaintTest, TheServerTickerEndsBeforeTheMenuKeyInTheBar) {
  canvas->currentScreen = &GameScreen::instance();
  GameScreen& screen = GameScreen::instance();
  ASSERT_TRUE(screen.menuCommand);
  GameScreen::addServerNotice("Máy chủ bảo trì lúc 2h, mời các bạn thoát trước giờ đó");
  ASSERT_TRUE(GameScreen::state().serverTicker.running());
  const float z = static_cast<float>(game::DrawContext::zoom());
  const int w = canvas->viewport().screenWidth;
  for (const bool inBar : {true, false}) {
    SCOPED_TRACE(inBar);
    screen.right = inBar ? screen.menuCommand : nullptr;
    screen.menuCommand->x = screen.menuCommand->y = 0;
    ASSERT_EQ(game::Screen::isKeyInBar(2), inBar);
    renderer.clear();
    game::DrawContext g(renderer);
    GameScreen::paintServerTicker(g);
    const auto clips = renderer.callsOf(Kind::BeginClip);
    ASSERT_FALSE(clips.empty());
    const engine::RectF band = clips.back().outputRect();
    const float right = band.x + band.w;
    if (inBar)
      EXPECT_LE(right, static_cast<float>(game::Screen::softKeyArea(2).x) * z);
    else
      EXPECT_EQ(right, static_cast<float>(w) * z);
    EXPECT_FALSE(renderer.callsOf(Kind::Text).empty());
  }
  screen.right = nullptr;
}

}  // namespace
