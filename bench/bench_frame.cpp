// Idle frames of the whole client with both tabs alive (each tab's root steps its canvas, the
// shown tab paints it), on the software renderer and on the window's renderer, taking turns
// with a bare SDL loop that draws what the client's screen draws (the calls of its paint,
// recorded). Prints each renderer's ratio, and the resident memory after 1,000 frames against
// the memory before them. Then the game screen of a world of its own: a crowd of characters
// and monsters walking in the camera's view among animated effects, with the full heads-up
// display, at 1, 2, 4 and 8 times the base crowd. Each frame runs the game screen's update and
// then its paint, as the client does, each beside a bare loop doing the same work in the same
// frame: the update beside a loop stepping as many plain records, the paint beside the engine
// replaying the calls that paint made.
//
//   bench_frame [--sizes 1,2,4,8]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tab_links.h"
#include "bench/bare_calls.h"
#include "bench/bench_client.h"
#include "bench/bench_display.h"
#include "bench/call_recorder.h"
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
#include "world/world.h"

namespace {

constexpr int kFrames = 1000;

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Set when a comparison could not be made; the run then fails.
bool gFailed = false;

// The run the memory goal is stated for: 1,000 frames, their mean time and what they leave.
void reportThousandFrames(bench::Client& client) {
  client.frames(kFrames);  // the caches fill
  engine::Renderer& renderer = *client.engine().renderer();
  const std::uint64_t skippedBefore = renderer.skippedFrames();
  const long before = residentKb();
  const double ms = bench::meanMs(kFrames, [&] { client.frames(1); });
  const long after = residentKb();
  std::printf(
      "%d idle frames of two tabs, one painting, software renderer (%llu of them unchanged and "
      "skipped): %.3f ms a frame (goal < 2 ms); resident memory %ld kB, %+ld kB over the frames "
      "(goal: no growth)\n",
      kFrames, static_cast<unsigned long long>(renderer.skippedFrames() - skippedBefore), ms,
      after, after - before);
}

std::string targetName(bench::Target target) {
  return target == bench::Target::Window ? "window" : "headless";
}

void measureIdle(bench::Target target) {
  try {
    bench::Client client(target == bench::Target::Window ? engine::Engine::Display::Window
                                                         : engine::Engine::Display::Headless);
    if (!client.started()) {
      std::printf("the tabs did not start\n");
      gFailed = true;
      return;
    }
    const engine::Size size = client.engine().renderer()->outputSize();
    bench::BareSdl sdl(target, size.w, size.h);
    if (!sdl) {
      std::printf("%s: no bare renderer (%s)\n", sdl.name().c_str(),
                  bench::BareSdl::error().c_str());
      gFailed = true;
      return;
    }
    // The client's frame, counted as it draws it, and the bare loop's, counted as it draws
    // the same: a side that draws nothing compares nothing.
    const std::vector<bench::CallRecorder::Call> calls = client.recordFrame();
    const bench::CallCount ours = bench::CallRecorder::countOf(calls);
    bench::BareCalls bare(calls, size);
    if (!bare.upload(sdl.renderer())) {
      std::printf("%s: the bare loop's pictures were not made (%s)\n", sdl.name().c_str(),
                  bench::BareSdl::error().c_str());
      gFailed = true;
      return;
    }
    bare.draw();
    sdl.present();
    std::printf(
        "%s, idle frame of two tabs (%dx%d): the client's paint made %s; the bare loop drew %s "
        "of them as %zu SDL copies and fills\n",
        sdl.name().c_str(), size.w, size.h, ours.text().c_str(),
        bare.lastDrawn().drawingText().c_str(), bare.lastOps());
    if (ours.drawing() == 0 || bare.lastDrawn().drawing() == 0) {
      std::printf("%s: FAILED: %s drew nothing, so there is no ratio to give\n",
                  sdl.name().c_str(), ours.drawing() == 0 ? "the client's recorded frame" : "the bare loop");
      gFailed = true;
      return;
    }
    // The two frames to look at, when asked for.
    if (const char* out = std::getenv("BENCH_IDLE_PNG")) {
      const std::string prefix = std::string(out) + "." + targetName(target);
      engine::Size shotSize;
      const std::vector<engine::Rgba> clientShot = client.shot(&shotSize);
      bare.draw();
      const std::vector<engine::Rgba> bareShot = sdl.readPixels(size.w, size.h);
      sdl.present();
      if (!bench::savePng(prefix + ".client.png", shotSize, clientShot) ||
          !bench::savePng(prefix + ".bare.png", size, bareShot))
        std::printf("%s: the frames could not be saved as %s.*.png\n", sdl.name().c_str(),
                    prefix.c_str());
    }
    auto yardstick = [&] {
      bare.draw();
      sdl.present();
      sdl.pump();
    };
    auto clientFrame = [&] { client.frames(1); };
    engine::Renderer& renderer = *client.engine().renderer();
    for (const bool skip : {false, true}) {
      renderer.setSkipUnchangedFrames(skip);
      bench::interleaved(20, clientFrame, yardstick);
      const std::uint64_t skippedBefore = renderer.skippedFrames();
      const bench::Pair p = bench::interleaved(300, clientFrame, yardstick);
      const std::uint64_t skipped = renderer.skippedFrames() - skippedBefore;
      // The client's frame again: it must still be the scene the bare loop draws.
      const bench::CallCount now = bench::CallRecorder::countOf(client.recordFrame());
      std::printf(
          "%s, idle frame of two tabs (%dx%d; client %zu drawing calls, bare loop %zu as %zu "
          "SDL copies and fills), %s: client %.3f ms, bare SDL %.3f ms, ratio %.3f (%llu of 300 "
          "frames skipped)%s\n",
          sdl.name().c_str(), size.w, size.h, ours.drawing(), bare.lastDrawn().drawing(),
          bare.lastOps(), skip ? "unchanged frames skipped" : "every frame drawn", p.firstMs,
          p.secondMs, p.ratio(), static_cast<unsigned long long>(skipped),
          now == ours ? "" : ("; the client's frame changed meanwhile, now " + now.text()).c_str());
    }
    if (target == bench::Target::Software) reportThousandFrames(client);
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

// ---- The game screen's world: a map of 30 x 20 tiles with ground along row 15, drawn at zoom
// 2 on 960 x 640 device pixels with the full desktop heads-up display. The crowd of a size
// stands in the camera's view: size times 50 characters walking to and fro as the server's
// moves send them, 50 monsters of a walking kind and 100 effects playing a three-frame sheet.
constexpr int kMapColumns = 30;
constexpr int kMapRows = 20;
constexpr int kGroundRow = 15;
constexpr int kGroundY = kGroundRow * game::TileMap::kTileSize;
constexpr int kCharacters = 50;
constexpr int kMonsters = 50;
constexpr int kEffects = 100;
constexpr int kEffectId = 3;
constexpr int kPaintWidth = 960;
constexpr int kPaintHeight = 640;
constexpr int kTileKinds = 4;
constexpr int kMonsterTemplate = 0;  // the template the world's monsters are made of
// Small-image ids of the characters' pieces and the skill icons.
constexpr int kHeadImage = 100, kLegImage = 101, kBodyImage = 102, kIconImage = 110;
constexpr int kHeadPart = 1, kLegPart = 2, kBodyPart = 3;
constexpr int kClan = 7;
// How far a character walks from its place and back, and how many frames each way takes.
constexpr int kWalkReach = 20;
constexpr int kWalkFrames = 30;
// The view's margin the crowd keeps, so that a walk never leaves it.
constexpr int kViewMargin = 40;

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
    game::installGameWiring();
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

// The pictures the world draws with: tiles, the characters' pieces, a monster sheet of a kind
// that walks, the effects' sheet and the skill icons. Before the monsters are made, so that
// they find their template.
void addPictures() {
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
  auto& parts = game::GameData::state().partTemplates;
  parts.assign(8, nullptr);
  parts[kHeadPart] = part(0, kHeadImage, 5, 0);
  parts[kLegPart] = part(1, kLegImage, 0, 3);
  parts[kBodyPart] = part(2, kBodyImage, 0, -3);
  auto monster = std::make_shared<game::MonsterTemplate>();
  monster->id = kMonsterTemplate;
  monster->name = "Rùa Đá";
  monster->moveType = 1;
  monster->range = 20;
  monster->speed = 2;
  monster->data = sheetData(kMonsterTemplate, 20, 24);
  auto& templates = game::GameData::state().monsterTemplates;
  templates.assign(kMonsterTemplate + 1, nullptr);
  templates[kMonsterTemplate] = monster;
  game::Effect::addData(sheetData(kEffectId, 12, 12));
}

// The map, the player in the middle of the view and the camera on it.
void buildMap() {
  auto& map = game::TileMap::state();
  map.mapId = 1;
  map.tileSetId = 1;
  map.widthInTiles = kMapColumns;
  map.heightInTiles = kMapRows;
  map.cells.assign(kMapColumns * kMapRows, 0);
  map.flags.assign(kMapColumns * kMapRows, 0);
  for (int r = kGroundRow; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      map.cells[static_cast<std::size_t>(c + r * kMapColumns)] = 1 + (c + r) % kTileKinds;
  for (int c = 0; c < kMapColumns; ++c)
    map.flags[static_cast<std::size_t>(c + kGroundRow * kMapColumns)] = game::TileMap::TILE_GROUND;
  map.pixelWidth = kMapColumns * game::TileMap::kTileSize;
  map.pixelHeight = kMapRows * game::TileMap::kTileSize;
  game::Char::clearPlayer();
  game::Char& player = game::Char::player();
  player.x = 264;
  player.y = kGroundY;
  player.hp = player.maxHp = 1000;
}

// Where the crowd's i-th of n stands: evenly over the camera's view less its margin.
int placeInView(int i, int n) {
  const game::Camera& cam = game::Camera::instance();
  const int span = cam.viewWidth - 2 * kViewMargin;
  return cam.cameraX + kViewMargin + (n > 1 ? span * i / (n - 1) : span / 2);
}

struct Crowd {
  int size = 1;
  int characters() const { return kCharacters * size; }
  int monsters() const { return kMonsters * size; }
  int effects() const { return kEffects * size; }
  int objects() const { return 1 + characters() + monsters() + effects(); }
};

// The crowd in the view, dressed: every character drawn from the pieces with a name, every
// tenth of the player's clan saying something, the monsters walking, the effects playing; the
// player with a task, a target and a full skill bar. The skill bar's skills live in the
// returned template.
std::shared_ptr<game::SkillTemplate> placeCrowd(const Crowd& crowd) {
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
  for (int i = 0; i < crowd.characters(); ++i) {
    auto c = std::make_shared<game::Char>();
    c->charId = 100 + i;
    c->x = placeInView(i, crowd.characters());
    c->y = kGroundY;
    c->hp = c->maxHp = 500;
    dress(*c, i);
    c->clanId = i % 10 == 0 ? kClan : -1;
    if (i % 10 == 0) c->showChat("Ai đi săn rùa đá không?");
    game::World::instance().characters.push_back(c);
  }
  for (int i = 0; i < crowd.monsters(); ++i) {
    game::World::instance().monsters.push_back(std::make_shared<game::Monster>(
        i, false, false, false, false, false, kMonsterTemplate, 0, 100, 0, 100,
        static_cast<int16_t>(placeInView(i, crowd.monsters())), static_cast<int16_t>(kGroundY),
        int8_t{game::Monster::kStanding}, int8_t{0}));
  }
  for (int i = 0; i < crowd.effects(); ++i)
    game::EffectList::add(std::make_shared<game::Effect>(kEffectId, placeInView(i, crowd.effects()),
                                                         kGroundY - 10 - (i % 4) * 30, 2, -1, 1));

  game::Char& player = game::Char::player();
  dress(player, 0);
  player.name = "Minh Khoa";
  player.clanId = kClan;
  player.currentKi = 300;
  player.maxKi = 500;
  player.hp = 700;
  player.levelPercent = 4200;
  game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      5, 1, "", "", std::vector<std::optional<std::string>>{}, std::vector<std::int16_t>{}, 0,
      std::vector<std::optional<std::string>>{}, 100);
  player.targetMonster = game::World::instance().monsters[8];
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

// The server's moves for the characters: each walks to one side of its place and back, the
// crowd not all in step.
void sendMoves(const Crowd& crowd, int frame) {
  auto& characters = game::World::instance().characters;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int phase = frame + static_cast<int>(i) * 7;
    if (phase % kWalkFrames != 0) continue;
    const int home = placeInView(static_cast<int>(i), crowd.characters());
    const bool out = (phase / kWalkFrames) % 2 == 0;
    characters[i]->queueMoveTo(out ? home + kWalkReach : home - kWalkReach, kGroundY, 0);
  }
}

// What a frame shows of the crowd: how many of its objects are in the camera's view.
int inView() {
  const game::Camera& cam = game::Camera::instance();
  auto seen = [&](int x, int y) {
    return x >= cam.cameraX && x <= cam.cameraX + cam.viewWidth && y >= cam.cameraY &&
           y <= cam.cameraY + cam.viewHeight;
  };
  const game::World& world = game::World::instance();
  int n = seen(game::Char::player().x, game::Char::player().y) ? 1 : 0;
  for (const auto& c : world.characters) n += seen(c->x, c->y) ? 1 : 0;
  for (const auto& m : world.monsters) n += m->isOnScreen() ? 1 : 0;
  for (const auto& e : game::EffectList::state().effects) n += seen(e->x, e->y) ? 1 : 0;
  return n;
}

// Where each character and monster is, to count those that moved.
std::vector<int> positions() {
  const game::World& world = game::World::instance();
  std::vector<int> xs;
  for (const auto& c : world.characters) xs.push_back(c->x);
  for (const auto& m : world.monsters) xs.push_back(m->x);
  return xs;
}

// What one frame does with as many objects at the least: each record's position and timer
// stepped once, through a pointer as the lists hold them.
struct BareRecord {
  int x = 0, y = 0, dx = 1, timer = 0;
  void step() {
    x += dx;
    if (++timer > 40) timer = 0;
  }
};

struct WorldResult {
  double updateMs = 0, bareUpdateMs = 0, paintMs = 0, barePaintMs = 0;
  int objects = 0;
  double updateMicrosAnObject() const { return objects ? updateMs * 1000 / objects : 0; }
};

// The results by renderer name, then by crowd size, for the goals at the end.
std::map<std::string, std::map<int, WorldResult>> gWorld;

void measureWorld(bench::Target target, const Crowd& crowd) {
  try {
    engine::Engine e(bench::drawingEngine(target, kPaintWidth, kPaintHeight));
    const std::string name = bench::BareSdl(target, 1, 1).name();
    engine::Renderer* renderer = e.renderer();
    if (!renderer) return;
    WorldTab world(kPaintWidth, kPaintHeight);
    game::Canvas& canvas = world.canvas();
    canvas.frameCount = 1;
    // The desktop's display: no on-screen controls.
    game::DeviceInfo::state().isPC = true;
    canvas.viewport().isTouch = false;
    addPictures();
    game::GameScreen::show();
    buildMap();
    game::GameScreen::layoutScreen(false, -1, -1);
    game::GameScreen& screen = game::GameScreen::instance();
    // The camera settles on the player before the crowd is placed in its view.
    for (int i = 0; i < 100; ++i) screen.update();
    const std::shared_ptr<game::SkillTemplate> skills = placeCrowd(crowd);
    const game::Image& effectSheet = *game::Effect::findData(kEffectId)->image;

    std::vector<std::shared_ptr<BareRecord>> records;
    for (int i = 0; i < crowd.objects(); ++i) records.push_back(std::make_shared<BareRecord>());
    int frame = 0;
    auto update = [&] {
      if (++canvas.frameCount > 10000) canvas.frameCount = 0;
      sendMoves(crowd, ++frame);
      screen.update();
    };
    auto bareUpdate = [&] {
      for (const auto& r : records) r->step();
    };
    auto paint = [&] {
      renderer->beginFrame();
      game::DrawContext g(*renderer);
      screen.paint(g);
      renderer->endFrame();
    };
    // The frame's paint through the recorder, untimed, gives the bare loop the calls of this
    // very frame.
    std::vector<bench::CallRecorder::Call> calls;
    std::size_t effectPictures = 0;
    auto record = [&] {
      renderer->beginFrame();
      bench::CallRecorder recorder(*renderer);
      {
        game::DrawContext g(recorder);
        screen.paint(g);
      }
      renderer->endFrame();
      calls = recorder.calls();
      effectPictures = 0;
      for (const auto& c : calls)
        effectPictures += c.texture == effectSheet.texture().get() ? 1 : 0;
    };
    auto barePaint = [&] {
      renderer->beginFrame();
      bench::CallRecorder::replay(*renderer, calls);
      renderer->endFrame();
    };

    // Frames of the client: the update, then the paint, each beside its bare loop in the same
    // frame, the two taking turns in going first.
    WorldResult r;
    r.objects = crowd.objects();
    auto frames = [&](int rounds, bool timed) {
      for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
          const bool ours = (k == 0) == oursFirst;
          const auto t0 = std::chrono::steady_clock::now();
          ours ? update() : bareUpdate();
          if (timed) (ours ? r.updateMs : r.bareUpdateMs) += bench::msSince(t0);
        }
        record();
        for (int k = 0; k < 2; ++k) {
          const bool ours = (k == 0) == oursFirst;
          const auto t0 = std::chrono::steady_clock::now();
          ours ? paint() : barePaint();
          if (timed) (ours ? r.paintMs : r.barePaintMs) += bench::msSince(t0);
        }
      }
    };
    const std::vector<int> before = positions();
    frames(30, false);
    const std::vector<int> after = positions();
    int moved = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
      moved += before[i] != after[i] ? 1 : 0;
    int shown = inView();
    const int rounds = 60 + 240 / crowd.size;
    frames(rounds, true);
    // The fewest in view, after the warm-up or after the measured frames.
    shown = std::min(shown, inView());
    r.updateMs /= rounds;
    r.bareUpdateMs /= rounds;
    r.paintMs /= rounds;
    r.barePaintMs /= rounds;
    const bench::CallCount painted = bench::CallRecorder::countOf(calls);
    if (painted.drawing() == 0) {
      std::printf("%s, game screen at %dx: FAILED: the recorder caught no drawing call\n",
                  name.c_str(), crowd.size);
      gFailed = true;
      return;
    }
    gWorld[name][crowd.size] = r;
    std::printf(
        "%s, game screen at %dx (%d characters, %d monsters, %d effects; %d of %d objects in "
        "view, %d of %d walkers moved, %zu effect pictures drawn): update %.4f ms (%.4f us an "
        "object), bare loop over as many records %.4f ms; paint of %zu calls %.3f ms, bare "
        "engine loop of the same calls %.3f ms, ratio %.3f\n",
        name.c_str(), crowd.size, crowd.characters(), crowd.monsters(), crowd.effects(), shown,
        crowd.objects(), moved, crowd.characters() + crowd.monsters(), effectPictures, r.updateMs,
        r.updateMicrosAnObject(), r.bareUpdateMs, painted.total(), r.paintMs, r.barePaintMs,
        r.barePaintMs > 0 ? r.paintMs / r.barePaintMs : 0);
    // The frame to look at, when asked for.
    if (const char* out = std::getenv("BENCH_PAINT_PNG"); out && e.headlessRenderer()) {
      paint();
      const engine::Size size = e.headlessRenderer()->outputSize();
      auto shot = engine::Texture::create(size.w, size.h);
      shot->writePixels({0, 0, size.w, size.h}, e.headlessRenderer()->pixels());
      const std::vector<std::uint8_t> png = shot->encodePng();
      std::ofstream(std::string(out) + "." + std::to_string(crowd.size) + "x.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

// The goals, from the results of the sizes that ran.
void reportGoals() {
  const std::string software = bench::BareSdl(bench::Target::Software, 1, 1).name();
  const auto& sw = gWorld[software];
  if (const auto it = sw.find(2); it != sw.end()) {
    std::printf("goal: software paint at 2x <= 4 ms: %.3f ms, %s\n", it->second.paintMs,
                it->second.paintMs <= 4 ? "met" : "NOT met");
  }
  const auto one = sw.find(1), eight = sw.find(8);
  if (one != sw.end() && eight != sw.end() && one->second.updateMicrosAnObject() > 0) {
    const double ratio = eight->second.updateMicrosAnObject() / one->second.updateMicrosAnObject();
    std::printf(
        "goal: update an object at 8x <= 1.3x that at 1x: %.4f us against %.4f us, %.2fx, %s "
        "(the update %.2fx for %.2fx the objects)\n",
        eight->second.updateMicrosAnObject(), one->second.updateMicrosAnObject(), ratio,
        ratio <= 1.3 ? "met" : "NOT met", eight->second.updateMs / one->second.updateMs,
        static_cast<double>(eight->second.objects) / one->second.objects);
  }
}

std::vector<int> parseSizes(int argc, char** argv) {
  std::vector<int> sizes = {1, 2, 4, 8};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sizes") != 0 || i + 1 >= argc) continue;
    sizes.clear();
    std::stringstream list(argv[++i]);
    for (std::string item; std::getline(list, item, ',');) {
      const int n = std::atoi(item.c_str());
      if (n >= 1 && n <= 64) sizes.push_back(n);
    }
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::vector<int> sizes = parseSizes(argc, argv);
  if (sizes.empty()) {
    std::fprintf(stderr, "usage: bench_frame [--sizes 1,2,4,8]\n");
    return 2;
  }
  bench::ensureDisplay(argv);
  const std::vector<bench::Target> targets = bench::targets();
  const bench::VideoHold video;
  for (bench::Target target : targets) measureIdle(target);
  for (bench::Target target : targets)
    for (int size : sizes) measureWorld(target, Crowd{size});
  reportGoals();
  return gFailed ? 1 : 0;
}
