// Idle frames of the whole client with both tabs alive (each tab's root steps its canvas, the
// shown tab paints it), on the software renderer and on the window's renderer, taking turns
// with a bare SDL loop that draws the same screen: a clear in its background colour and one
// picture of what lies on it. Prints each renderer's ratio, and the resident memory after
// 1,000 frames against the memory before them. Then the game screen's paint of a world of its
// own with pictures and the full heads-up display, on both renderers, beside the bare engine
// loop that makes the same renderer calls; and its frame update alone, beside a bare loop over
// as many records.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_client.h"
#include "bench/bench_display.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "engine/files.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_data.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/small_records.h"

namespace {

constexpr int kFrames = 1000;

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The run the memory goal is stated for: 1,000 frames, their mean time and what they leave.
void reportThousandFrames(bench::Client& client) {
  client.frames(kFrames);  // the caches fill
  const long before = residentKb();
  const double ms = bench::meanMs(kFrames, [&] { client.frames(1); });
  const long after = residentKb();
  std::printf(
      "%d idle frames of two tabs, one painting, software renderer: %.3f ms a frame (goal < 2 "
      "ms); resident memory %ld kB, %+ld kB over the frames (goal: no growth)\n",
      kFrames, ms, after, after - before);
}

// The screen the bare loops draw, taken from the first (software) run.
std::optional<bench::Screen> gScreen;

void measure(bench::Target target) {
  try {
    bench::Client client(target == bench::Target::Window ? engine::Engine::Display::Window
                                                         : engine::Engine::Display::Headless);
    if (!client.started()) {
      std::printf("the tabs did not start\n");
      return;
    }
    if (!gScreen) {
      if (!client.engine().headlessRenderer()) return;
      gScreen = bench::Screen::of(*client.engine().headlessRenderer());
    }
    bench::BareSdl sdl(target, gScreen->size.w, gScreen->size.h);
    if (!sdl) {
      std::printf("%s: no bare renderer (%s)\n", sdl.name().c_str(),
                  bench::BareSdl::error().c_str());
      return;
    }
    bench::BareScreen bare(sdl.renderer(), *gScreen);
    auto yardstick = [&] {
      bare.draw();
      sdl.present();
      sdl.pump();
    };
    auto ours = [&] { client.frames(1); };
    engine::Renderer& renderer = *client.engine().renderer();
    for (const bool skip : {false, true}) {
      renderer.setSkipUnchangedFrames(skip);
      bench::interleaved(20, ours, yardstick);
      const std::uint64_t skippedBefore = renderer.skippedFrames();
      const bench::Pair p = bench::interleaved(300, ours, yardstick);
      std::printf(
          "%s, idle frame of two tabs (%dx%d, content %dx%d), %s: client %.3f ms, bare SDL "
          "%.3f ms, ratio %.3f (%llu of 300 frames skipped)\n",
          sdl.name().c_str(), gScreen->size.w, gScreen->size.h, gScreen->content.w,
          gScreen->content.h, skip ? "unchanged frames skipped" : "every frame drawn", p.firstMs,
          p.secondMs, p.ratio(),
          static_cast<unsigned long long>(renderer.skippedFrames() - skippedBefore));
    }
    if (target == bench::Target::Software) reportThousandFrames(client);
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

// The game screen's world: a map of 30 x 20 tiles with ground along row 15, the player, 50
// other characters and 50 monsters standing on it, 100 effects playing a three-frame sequence.
constexpr int kMapColumns = 30;
constexpr int kMapRows = 20;
constexpr int kGroundRow = 15;
constexpr int kCharacters = 50;
constexpr int kMonsters = 50;
constexpr int kEffects = 100;
constexpr int kEffectId = 3;

void buildWorld() {
  auto& map = game::TileMap::state();
  map.mapId = 1;
  map.widthInTiles = kMapColumns;
  map.heightInTiles = kMapRows;
  map.cells.assign(kMapColumns * kMapRows, 0);
  map.flags.assign(kMapColumns * kMapRows, 0);
  for (int c = 0; c < kMapColumns; ++c) {
    map.cells[static_cast<std::size_t>(c + kGroundRow * kMapColumns)] = 1;
    map.flags[static_cast<std::size_t>(c + kGroundRow * kMapColumns)] = game::TileMap::TILE_GROUND;
  }
  game::Camera::instance().setView(480, 320);
  const int groundY = kGroundRow * game::TileMap::kTileSize;
  game::Char::clearPlayer();
  game::Char& player = game::Char::player();
  player.x = 200;
  player.y = groundY;
  player.hp = player.maxHp = 1000;
  auto& world = game::GameScreen::state();
  for (int i = 0; i < kCharacters; ++i) {
    auto c = std::make_shared<game::Char>();
    c->charId = 100 + i;
    c->x = 30 + i * 13;
    c->y = groundY;
    c->status = game::Char::kStand;
    c->hp = c->maxHp = 500;
    world.characters.push_back(c);
  }
  for (int i = 0; i < kMonsters; ++i) {
    world.monsters.push_back(std::make_shared<game::Monster>(
        i, false, false, false, false, false, 0, 0, 100, 0, 100, static_cast<int16_t>(40 + i * 12),
        static_cast<int16_t>(groundY), int8_t{2}, int8_t{0}));
  }
  auto data = std::make_shared<game::EffectData>();
  data->id = kEffectId;
  data->image = game::Image::createOfSize(8, 8);
  data->frames.resize(3);
  data->sequence = {0, 1, 2};
  game::Effect::addData(data);
  for (int i = 0; i < kEffects; ++i)
    game::EffectList::add(
        std::make_shared<game::Effect>(kEffectId, 20 + i * 7, groundY - 10, 2, -1, 1));
}

// A tab of its own for the game screen's cases: its data folder, its root, its links and its
// application object, made with a canvas of the given device size and taken apart in order.
class WorldTab : public game::TabRoot {
 public:
  WorldTab(int pixelWidth, int pixelHeight)
      : TabRoot(1),
        folder_(std::filesystem::temp_directory_path() /
                ("bench_world_" + std::to_string(getpid()))) {
    engine::files::setDataFolder(folder_ / "data");
    engine::files::ensureWritableFolder(folder_ / "data");
    game::installGameLinks();
    game::AppObject::Config config;
    config.pixelWidth = pixelWidth;
    config.pixelHeight = pixelHeight;
    config.showStartupScreen = false;
    canvas_ = &game::AppObject::create(std::move(config)).canvas();
  }
  ~WorldTab() {
    game::AppObject::destroy();
    leave();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  WorldTab(const WorldTab&) = delete;
  WorldTab& operator=(const WorldTab&) = delete;

  game::Canvas& canvas() { return *canvas_; }
  game::Tab& tab() override { return tab_; }
  void applicationExit() override {}
  void exitGame() override {}
  void hideKeyboard() override {}
  void checkStoredVersion(bool) override {}

 private:
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  std::filesystem::path folder_;
  game::Canvas* canvas_ = nullptr;
};

// ---- The game screen's paint: the world dressed in pictures, with the full desktop
// heads-up display, drawn at zoom 2 on 960 x 640 device pixels.
constexpr int kPaintWidth = 960;
constexpr int kPaintHeight = 640;
constexpr int kTileKinds = 4;
constexpr int kMonsterTemplate = 0;  // the template the world's monsters are made of
// Small-image ids of the characters' pieces and the skill icons.
constexpr int kHeadImage = 100, kLegImage = 101, kBodyImage = 102, kIconImage = 110;
constexpr int kHeadPart = 1, kLegPart = 2, kBodyPart = 3;
constexpr int kClan = 7;

game::ImagePtr picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto t = engine::Texture::create(w * 2, h * 2, engine::Rgba{r, g, b, 255});
  // A darker rim, so that the pictures are not flat fills.
  for (int x = 0; x < t->width(); ++x) {
    t->setPixel(x, 0,
                {static_cast<std::uint8_t>(r / 2), static_cast<std::uint8_t>(g / 2),
                 static_cast<std::uint8_t>(b / 2), 255});
  }
  return std::make_shared<game::Image>(std::move(t));
}

// An animation of three frames, each of two parts cut from one sheet.
std::shared_ptr<game::EffectData> sheetData(int id, int w, int h) {
  auto data = std::make_shared<game::EffectData>();
  data->id = id;
  data->image = picture(w * 2, h, 200, 120, 60);
  data->regions = {{0, 0, 0, w, h}, {1, w, 0, w, h}};
  for (int f = 0; f < 3; ++f) {
    data->frames.push_back(
        {{static_cast<std::int16_t>(-w / 2), static_cast<std::int16_t>(-w / 2 + f)},
         {static_cast<std::int16_t>(-h), static_cast<std::int16_t>(-h - 2)},
         {0, 1}});
  }
  data->sequence = {0, 1, 2};
  data->width = w;
  data->height = h;
  return data;
}

void putSmall(int id, game::ImagePtr image) {
  auto& small = game::ImageStore::state().smallImages;
  if (small.size() <= static_cast<std::size_t>(id)) small.resize(static_cast<std::size_t>(id) + 1);
  small[static_cast<std::size_t>(id)] = std::make_shared<game::Small>(std::move(image), id);
}

// The pictures the world draws with: tiles, the characters' pieces, a monster sheet, the
// effects' sheet and the skill icons. Before the world is built, so that the monsters find
// their template.
void addPaintPictures() {
  auto& map = game::TileMap::state();
  auto strip = engine::Texture::create(24 * 2, 24 * 2 * kTileKinds);
  for (int y = 0; y < strip->height(); ++y)
    for (int x = 0; x < strip->width(); ++x)
      strip->setPixel(x, y,
                      {static_cast<std::uint8_t>(60 + 40 * (y / 48)),
                       static_cast<std::uint8_t>(140 - x), 60, 255});
  map.tileImages = {std::make_shared<game::Image>(std::move(strip))};
  putSmall(kHeadImage, picture(16, 16, 240, 200, 160));
  putSmall(kLegImage, picture(16, 7, 60, 60, 90));
  putSmall(kBodyImage, picture(18, 12, 40, 110, 220));
  putSmall(kIconImage, picture(20, 20, 230, 190, 40));
  auto part = [](int kind, int image, std::int8_t dx, std::int8_t dy) {
    auto p = std::make_shared<game::PartTemplate>(kind);
    for (auto& piece : p->pieces) piece = {static_cast<std::int16_t>(image), dx, dy};
    return p;
  };
  auto& parts = game::GameScreen::state().partTemplates;
  parts.assign(8, nullptr);
  parts[kHeadPart] = part(0, kHeadImage, 5, 0);
  parts[kLegPart] = part(1, kLegImage, 0, 3);
  parts[kBodyPart] = part(2, kBodyImage, 0, -3);
  auto monster = std::make_shared<game::MonsterTemplate>();
  monster->id = kMonsterTemplate;
  monster->name = "Rùa Đá";
  monster->data = sheetData(kMonsterTemplate, 20, 24);
  auto& templates = game::GameData::state().monsterTemplates;
  templates.assign(kMonsterTemplate + 1, nullptr);
  templates[kMonsterTemplate] = monster;
}

// The world dressed: tiles under the ground row, every character drawn from the
// pieces with a name, a few saying something, monsters of the template, the effects animated,
// and the player with a task, a target and a full skill bar.
// The skill bar's skills live in the returned template.
std::shared_ptr<game::SkillTemplate> dressWorldForPaint() {
  auto& map = game::TileMap::state();
  map.tileSetId = 1;
  for (int r = kGroundRow; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      map.cells[static_cast<std::size_t>(c + r * kMapColumns)] = 1 + (c + r) % kTileKinds;
  map.pixelWidth = kMapColumns * game::TileMap::kTileSize;
  map.pixelHeight = kMapRows * game::TileMap::kTileSize;
  game::Effect::addData(sheetData(kEffectId, 12, 12));
  auto& world = game::GameScreen::state();
  const char* const names[] = {"Minh Khoa", "Thu Hà", "Bảo Long", "Lan Chi", "Quốc Việt"};
  auto dress = [&](game::Char& c, int i) {
    c.name = std::string(names[i % 5]) + std::to_string(i);
    c.head = kHeadPart;
    c.leg = kLegPart;
    c.body = kBodyPart;
    c.bag = -1;
    c.status = game::Char::kWait;
  };
  // Every tenth character is of the player's clan and says something.
  for (std::size_t i = 0; i < world.characters.size(); ++i) {
    game::Char& c = *world.characters[i];
    dress(c, static_cast<int>(i));
    c.clanId = i % 10 == 0 ? kClan : -1;
    if (i % 10 == 0) c.showChat("Ai đi săn rùa đá không?");
  }
  game::Char& player = game::Char::player();
  dress(player, 0);
  player.name = "Minh Khoa";
  player.clanId = kClan;
  player.currentKi = 300;
  player.maxKi = 500;
  player.hp = 700;
  player.levelPercent = 4200;
  player.task = std::make_shared<game::TaskRecord>(
      5, 1, "", "", std::vector<std::optional<std::string>>{}, std::vector<std::int16_t>{}, 0,
      std::vector<std::optional<std::string>>{}, 100);
  player.targetMonster = world.monsters[8];
  auto skill = std::make_shared<game::SkillTemplate>();
  skill->iconId = kIconImage;
  for (auto& slot : world.keySkillSlots) {
    auto level = std::make_shared<game::Skill>();
    level->skillTemplate = skill;
    skill->levels.push_back(level);
    slot = level;
  }
  player.currentSkill = skill->levels.front();
  world.tutorialStage = 1;
  world.controlsEnabled = true;
  world.hpTrail = 850;
  world.mpTrail = 400;
  world.beanCount = 7;
  world.sceneActive = true;
  for (int i = 0; i < 5; ++i)
    game::GameScreen::addFlyingText("-" + std::to_string(1200 + i * 37), 150 + 60 * i,
                                    player.y - 50, 0, -1, i % 3);
  return skill;
}

// Every call the paint makes on the renderer, passed on and kept, so that a bare loop can make
// the same calls again without the game screen.
class CallRecorder : public engine::Renderer {
 public:
  enum class Kind { Texture, Fill, Text, TextPasses, BeginClip, EndClip, Matrix, Push, Pop };
  struct Call {
    Kind kind = Kind::EndClip;
    const engine::Texture* texture = nullptr;
    engine::RectF rect;
    engine::UvRect uv;
    engine::Color color;
    std::string text;
    engine::TextStyle style;
    std::vector<engine::TextPass> passes;
    engine::Matrix2D matrix;
  };

  explicit CallRecorder(engine::Renderer& out) : out_(out) {}
  engine::Size outputSize() const override { return out_.outputSize(); }
  void beginFrame(engine::Color clear) override { out_.beginFrame(clear); }
  void endFrame() override { out_.endFrame(); }
  void drawTexture(const engine::Texture& t, const engine::RectF& dst, const engine::UvRect& uv,
                   engine::Color tint) override {
    Call& c = add(Kind::Texture);
    c.texture = &t;
    c.rect = dst;
    c.uv = uv;
    c.color = tint;
    out_.drawTexture(t, dst, uv, tint);
  }
  void fillRect(const engine::RectF& dst, engine::Color color) override {
    Call& c = add(Kind::Fill);
    c.rect = dst;
    c.color = color;
    out_.fillRect(dst, color);
  }
  void drawText(std::string_view utf8, const engine::RectF& rect,
                const engine::TextStyle& style) override {
    Call& c = add(Kind::Text);
    c.rect = rect;
    c.text = utf8;
    c.style = style;
    out_.drawText(utf8, rect, style);
  }
  void drawTextPasses(std::string_view utf8, const engine::RectF& rect,
                      const engine::TextStyle& style,
                      std::span<const engine::TextPass> passes) override {
    Call& c = add(Kind::TextPasses);
    c.rect = rect;
    c.text = utf8;
    c.style = style;
    c.passes.assign(passes.begin(), passes.end());
    out_.drawTextPasses(utf8, rect, style, passes);
  }
  void beginClip(const engine::RectF& rect) override {
    add(Kind::BeginClip).rect = rect;
    out_.beginClip(rect);
  }
  void endClip() override {
    add(Kind::EndClip);
    out_.endClip();
  }
  int clipDepth() const override { return out_.clipDepth(); }
  engine::Matrix2D matrix() const override { return out_.matrix(); }
  void setMatrix(const engine::Matrix2D& m) override {
    add(Kind::Matrix).matrix = m;
    out_.setMatrix(m);
  }
  void pushMatrix() override {
    add(Kind::Push);
    out_.pushMatrix();
  }
  void popMatrix() override {
    add(Kind::Pop);
    out_.popMatrix();
  }
  void releaseUnused() override { out_.releaseUnused(); }

  const std::vector<Call>& calls() const { return calls_; }
  std::size_t count(Kind kind) const {
    std::size_t n = 0;
    for (const Call& c : calls_) n += c.kind == kind ? 1 : 0;
    return n;
  }

  // The kept calls, straight into a renderer.
  static void replay(engine::Renderer& r, const std::vector<Call>& calls) {
    for (const Call& c : calls) {
      switch (c.kind) {
        case Kind::Texture:
          r.drawTexture(*c.texture, c.rect, c.uv, c.color);
          break;
        case Kind::Fill:
          r.fillRect(c.rect, c.color);
          break;
        case Kind::Text:
          r.drawText(c.text, c.rect, c.style);
          break;
        case Kind::TextPasses:
          r.drawTextPasses(c.text, c.rect, c.style, c.passes);
          break;
        case Kind::BeginClip:
          r.beginClip(c.rect);
          break;
        case Kind::EndClip:
          r.endClip();
          break;
        case Kind::Matrix:
          r.setMatrix(c.matrix);
          break;
        case Kind::Push:
          r.pushMatrix();
          break;
        case Kind::Pop:
          r.popMatrix();
          break;
      }
    }
  }

 private:
  Call& add(Kind kind) {
    calls_.emplace_back();
    calls_.back().kind = kind;
    return calls_.back();
  }

  engine::Renderer& out_;
  std::vector<Call> calls_;
};

void measurePaint(bench::Target target) {
  try {
    engine::Engine e(bench::drawingEngine(target, kPaintWidth, kPaintHeight));
    const std::string name = bench::BareSdl(target, 1, 1).name();
    engine::Renderer* renderer = e.renderer();
    if (!renderer) return;
    WorldTab world(kPaintWidth, kPaintHeight);
    world.canvas().frameCount = 1;
    // The desktop's display: no on-screen controls.
    game::DeviceInfo::state().isPC = true;
    world.canvas().viewport().isTouch = false;
    addPaintPictures();
    game::GameScreen::show();
    buildWorld();
    const std::shared_ptr<game::SkillTemplate> skills = dressWorldForPaint();
    game::GameScreen::layoutScreen(false, -1, -1);
    game::GameScreen& screen = game::GameScreen::instance();

    // One frame through the recorder gives the bare loop its calls.
    renderer->beginFrame();
    CallRecorder recorder(*renderer);
    {
      game::DrawContext g(recorder);
      screen.paint(g);
    }
    renderer->endFrame();
    const std::vector<CallRecorder::Call> calls = recorder.calls();

    auto ours = [&] {
      renderer->beginFrame();
      game::DrawContext g(*renderer);
      screen.paint(g);
      renderer->endFrame();
    };
    auto bare = [&] {
      renderer->beginFrame();
      CallRecorder::replay(*renderer, calls);
      renderer->endFrame();
    };
    bench::interleaved(30, ours, bare);
    const bench::Pair p = bench::interleaved(300, ours, bare);
    std::printf(
        "%s, game screen paint (map %dx%d tiles, %d characters, %d monsters, %d effects, full "
        "heads-up display; %zu pictures, %zu fills, %zu texts, %zu texts of several passes): %.3f "
        "ms a frame (goal <= 4 ms); "
        "bare engine loop of the same calls %.3f ms, ratio %.3f (goal <= 1.5)\n",
        name.c_str(), kMapColumns, kMapRows, kCharacters, kMonsters, kEffects,
        recorder.count(CallRecorder::Kind::Texture), recorder.count(CallRecorder::Kind::Fill),
        recorder.count(CallRecorder::Kind::Text), recorder.count(CallRecorder::Kind::TextPasses),
        p.firstMs, p.secondMs, p.ratio());
    // The frame to look at, when asked for.
    if (const char* out = std::getenv("BENCH_PAINT_PNG"); out && e.headlessRenderer()) {
      ours();
      const engine::Size size = e.headlessRenderer()->outputSize();
      auto shot = engine::Texture::create(size.w, size.h);
      shot->writePixels({0, 0, size.w, size.h}, e.headlessRenderer()->pixels());
      const std::vector<std::uint8_t> png = shot->encodePng();
      std::ofstream(out, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

// ---- The game screen's frame update alone on the plain world, beside a bare loop that steps
// as many plain records the same way.
// What one frame does with the same objects at the least: each record's position and timer
// stepped once, through a pointer as the lists hold them.
struct BareRecord {
  int x = 0, y = 0, dx = 1, timer = 0;
  void step() {
    x += dx;
    if (++timer > 40) timer = 0;
  }
};

void measureUpdate() {
  WorldTab world(480, 320);
  buildWorld();
  game::GameScreen screen;
  std::vector<std::shared_ptr<BareRecord>> bare;
  for (int i = 0; i < 1 + kCharacters + kMonsters + kEffects; ++i)
    bare.push_back(std::make_shared<BareRecord>());
  game::Canvas& canvas = world.canvas();
  auto ours = [&] {
    if (++canvas.frameCount > 10000) canvas.frameCount = 0;
    screen.update();
  };
  auto yardstick = [&] {
    for (const auto& r : bare) r->step();
  };
  bench::interleaved(100, ours, yardstick);
  const bench::Pair p = bench::interleaved(2000, ours, yardstick);
  std::printf(
      "game screen update (map %dx%d tiles, %d characters, %d monsters, %d effects): %.4f ms a "
      "frame; bare loop over as many records %.4f ms, ratio %.1f\n",
      kMapColumns, kMapRows, kCharacters, kMonsters, kEffects, p.firstMs, p.secondMs, p.ratio());
}

}  // namespace

int main(int, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  bench::ensureDisplay(argv);
  const std::vector<bench::Target> targets = bench::targets();
  for (bench::Target target : targets) measure(target);
  for (bench::Target target : targets) measurePaint(target);
  measureUpdate();
  return 0;
}
