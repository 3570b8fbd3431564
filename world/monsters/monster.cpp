/*
 * Holds the behaviour monsters share: creation from map records, template data, attack and injury
 * states, and drawing. fromMapRecord builds an ordinary monster first, whose constructor loads the
 * template data and picks the frame sequences, and then may return a special kind instead.
 * Template data sits in the shared game data, so loading or dropping it affects every monster of
 * that template. The operations driven from outside set status together with aux1 to aux3, whose
 * meaning depends on that status, and paint reads both. Health changes go through updateHpPercent,
 * which prepares what the bar painters use.
 */
#include "world/monsters/monster.h"

#include <algorithm>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"
#include "world/world.h"

namespace game {
namespace {

constexpr const char* kRedBarPath = "/mainImage/tm-do.png";
constexpr const char* kYellowBarPath = "/mainImage/tm-vang.png";
constexpr const char* kGreenBarPath = "/mainImage/tm-xanh.png";
constexpr const char* kGreyBarPath = "/mainImage/tm-xam.png";

// The bar pictures, loaded on first use.
struct BarImages {
  ImagePtr red, yellow, green, grey;
  bool loaded = false;
};
BarImages& barImages() {
  BarImages& b = Tab::current().get<BarImages>();
  if (!b.loaded) {
    b.red = ImageLoader::loadImageX4(kRedBarPath);
    b.yellow = ImageLoader::loadImageX4(kYellowBarPath);
    b.green = ImageLoader::loadImageX4(kGreenBarPath);
    b.grey = ImageLoader::loadImageX4(kGreyBarPath);
    // Set whatever the loader returned, so a picture that failed to load isn't tried again on
    // every call.
    b.loaded = true;
  }
  return b;
}

template <class Kind>
std::shared_ptr<Kind> firstOfKind() {
  // The order of the world's list decides which one is found, and objects of classes derived from
  // Kind match as well.
  for (const auto& m : World::instance().monsters) {
    if (auto k = std::dynamic_pointer_cast<Kind>(m)) return k;
  }
  return nullptr;
}

}  // namespace

Monster::State& Monster::state() { return Tab::current().get<State>(); }

const ImagePtr& Monster::arrowSheet() {
  State& s = state();
  if (!s.arrowSheetLoaded) {
    s.arrowSheet = ImageLoader::loadImageX4(kArrowSheetPath);
    s.arrowSheetLoaded = true;
  }
  return s.arrowSheet;
}

const ImagePtr& Monster::bigShadowImage() {
  State& s = state();
  if (!s.bigShadowLoaded) {
    s.bigShadowImage = ImageLoader::loadImageX4(kBigShadowPath);
    s.bigShadowLoaded = true;
  }
  return s.bigShadowImage;
}

// These sequences stay in force for the template ids chooseSequences doesn't handle: those below
// 58, 66, and 69 to 72. Repeating a number holds that frame longer.
Monster::Monster()
    : standFrames{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
      walkFrames{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2},
      walkFramesSmall{1, 1, 2, 2, 3, 3, 2},
      attackFramesNear{4, 5, 6},
      attackFramesFar{7, 8, 9},
      specialFrames{0},
      ownSequences(6, std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}) {}

Monster::Monster(int32_t monsterId, bool flag1, bool isRooted, bool flag3, bool isFrozen,
                 bool isHeld, int32_t templ, int32_t tagA, int64_t hitPoints, int32_t tagB,
                 int64_t maxHitPoints, int16_t px, int16_t py, int8_t recordStatus, int8_t elite)
    : Monster() {
  id = monsterId;
  serverFlag1 = flag1;
  rooted = isRooted;
  serverFlag3 = flag3;
  frozen = isFrozen;
  held = isHeld;
  templateId = templ;
  serverTagA = tagA;
  hp = hitPoints;
  serverTagB = tagB;
  status = recordStatus;
  x = homeX = px;
  y = homeY = py;
  if (templateId != kBigBossTemplate) {
    // Trimming comes first; done after loading, it could throw away the data just read.
    trimTemplateCache();
    loadTemplateData();
  }
  const std::string key = std::to_string(templateId);
  if (!isTemplateSeen(key)) state().seenTemplateIds.push_back(key);
  maxHp = maxHitPoints;
  eliteLevel = elite;
  // Needs hp and maxHp already set. The trail is then put at the same percent, because
  // updateHpPercent moves it only at full health and a wounded monster would otherwise begin with
  // a false trail.
  updateHpPercent();
  hpTrailPercent = int32::percentOf(hp, maxHp);
  fallFinished = false;
  shadowX = x;
  shadowY = y;
  chooseSequences();
}

Monster::~Monster() = default;

// The reader only moves forward, so the order and width of the reads are the record's format.
// longHp must match what was sent, or every field after the first health value is read from the
// wrong place.
MonsterRecord Monster::readRecord(net::DataReader& r, bool longHp) {
  MonsterRecord m;
  m.serverFlag1 = r.readBool();
  m.rooted = r.readBool();
  m.serverFlag3 = r.readBool();
  m.frozen = r.readBool();
  m.held = r.readBool();
  m.templateId = r.readByte();
  m.serverTagA = r.readByte();
  m.hp = longHp ? r.readLong() : r.readInt();
  m.serverTagB = r.readByte();
  m.maxHp = longHp ? r.readLong() : r.readInt();
  m.x = r.readShort();
  m.y = r.readShort();
  m.status = r.readByte();
  m.eliteLevel = r.readByte();
  m.isBig = r.readBool();
  return m;
}

std::shared_ptr<Monster> Monster::fromMapRecord(int32_t index, const MonsterRecord& r) {
  // Built for every record, even one that ends as another kind, since its constructor loads the
  // template data that the others then find in place.
  auto m = std::make_shared<Monster>(index, r);
  m->isBig = r.isBig;
  if (const auto t = m->monsterTemplate(); t && t->moveType != 0) {
    m->dir = index % 3 != 0 ? 1 : -1;
    // Spreads moving monsters that share a spot, by +10 for index 0 down to -9 for index 19, then
    // over again; index 25 gives +5. homeX keeps the record's value.
    m->x = m->x - index % 20 + 10;
  }
  // The big flag is tested before the template id, so a flagged record becomes a LargeMonster even
  // with a boss's id. These kinds start at the record's own x, without the spread.
  if (r.isBig) {
    auto big =
        std::make_shared<LargeMonster>(index, r.x, r.y, r.templateId, r.hp, r.maxHp, r.serverTagA);
    big->isBig = true;
    return big;
  }
  switch (r.templateId) {
    case kBigBossTemplate:
      return std::make_shared<BigBoss>(index, r.x, r.y, r.templateId, r.hp, r.maxHp, r.serverTagA);
    case kWalkerBossTemplate:
      return std::make_shared<WalkerBoss>(index, r.x, r.y, r.templateId, r.hp, r.maxHp,
                                          r.serverTagA);
    case kShooterBossTemplate:
      return std::make_shared<ShooterBoss>(index, r.x, r.y, r.templateId, r.hp, r.maxHp,
                                           r.serverTagA);
    default:
      return m;
  }
}

bool Monster::isGroupB() const {
  return (templateId >= 58 && templateId <= 65) || templateId == 67 || templateId == 68;
}

void Monster::chooseSequences() {
  // Must come before the test for 73 and above, which would also take 76.
  if (templateId == 76) {
    standFrames = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    walkFrames = walkFramesSmall = standFrames;
    attackFramesNear = {3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    attackFramesFar = attackFramesNear;
  } else if (isGroupB()) {
    standFrames = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    walkFrames = {2, 2, 3, 3, 2, 2, 4, 4, 2, 2, 3, 3, 2, 2, 4, 4};
    walkFramesSmall = {2, 2, 3, 3, 2, 2, 4, 4};
    attackFramesNear = {5, 6, 7, 8, 9, 10, 11, 12};
    attackFramesFar = {5, 12, 13, 14};
  } else if (templateId >= 73) {
    standFrames = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    walkFrames = {1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 3, 3, 3, 3};
    walkFramesSmall = {1, 1, 2, 2, 1, 1, 3, 3};
    attackFramesNear = {4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6};
    attackFramesFar = {7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9};
  }
}

// ---- Template cache ----

std::shared_ptr<MonsterTemplate> Monster::monsterTemplate() const {
  return GameData::monsterTemplate(templateId);
}

void Monster::requestData() const { Requests::instance().requestMonsterTemplate(templateId); }

void Monster::trimTemplateCache() {
  auto& templates = GameData::state().monsterTemplates;
  const auto present =
      std::count_if(templates.begin(), templates.end(), [](const auto& t) { return t && t->data; });
  // At the limit all data is dropped at once, not just the surplus. The templates themselves
  // remain, and loadTemplateData reads their data again when next called for them.
  if (present < kTemplatesPresentLimit) return;
  for (auto& t : templates) {
    if (t) t->data = nullptr;
  }
}

void Monster::loadTemplateData() {
  const std::shared_ptr<MonsterTemplate> t = monsterTemplate();
  if (!t) {
    // Not in the game data: asked for once; the monster draws nothing meanwhile.
    requestData();
    return;
  }
  if (t->data) {
    width = t->data->width;
    height = t->data->height;
    return;
  }
  // Stored before reading and left there on failure, so the next monster of this template takes
  // the branch above and doesn't send the request again.
  t->data = std::make_shared<EffectData>();
  const std::string base = "/Mob/" + std::to_string(templateId);
  if (std::optional<net::DataReader> r = net::DataReader::fromResource(base + "/data")) {
    t->data->read(*r);
    t->data->image = ImageLoader::loadImageX4(base + "/img.png");
    width = t->data->width;
    height = t->data->height;
  } else {
    requestData();
  }
  State& s = state();
  // Ids are appended as they are loaded, so the front is the oldest. Checking before the append
  // lets the list grow to kLoadedTemplatesLimit + 1 entries.
  if (s.loadedTemplateIds.size() > kLoadedTemplatesLimit) {
    if (const auto oldest = GameData::monsterTemplate(std::stoi(s.loadedTemplateIds.front()))) {
      oldest->data = nullptr;
    }
    s.loadedTemplateIds.erase(s.loadedTemplateIds.begin());
  }
  s.loadedTemplateIds.push_back(std::to_string(templateId));
}

void Monster::resetMonster() {
  loadTemplateData();
  frameIndex = 0;
  frame = 0;
}

bool Monster::isTemplateSeen(const std::string& templateKey) {
  const auto& seen = state().seenTemplateIds;
  return std::find(seen.begin(), seen.end(), templateKey) != seen.end();
}

bool Monster::isActive() const {
  const auto t = monsterTemplate();
  return t && t->data && status != kGone;
}

bool Monster::isOnScreen() const {
  const Camera& cam = Camera::instance();
  if (x < cam.cameraX || x > cam.cameraX + cam.viewWidth) return false;
  // Figures are drawn upwards from y, so one whose feet are up to 30 pixels below the view can
  // still show its upper part.
  if (y < cam.cameraY || y > cam.cameraY + cam.viewHeight + 30) return false;
  const auto t = monsterTemplate();
  return t && t->data && t->data->image && status != kGone;
}

// ---- Class operations ----

bool Monster::isSpecialKind(const Monster* m) {
  // A LargeMonster counts too, being derived from StandPointMonster; null gives false.
  return m && (dynamic_cast<const BigBoss*>(m) || dynamic_cast<const StandPointMonster*>(m));
}

std::shared_ptr<BigBoss> Monster::firstBigBoss() { return firstOfKind<BigBoss>(); }
std::shared_ptr<WalkerBoss> Monster::firstWalkerBoss() { return firstOfKind<WalkerBoss>(); }
std::shared_ptr<ShooterBoss> Monster::firstShooterBoss() { return firstOfKind<ShooterBoss>(); }

std::shared_ptr<LargeMonster> Monster::bigMonsterAt(int index) {
  const auto& monsters = World::instance().monsters;
  if (index < 0 || static_cast<std::size_t>(index) >= monsters.size()) return nullptr;
  return std::dynamic_pointer_cast<LargeMonster>(monsters[static_cast<std::size_t>(index)]);
}

// ---- Operations driven from outside ----

void Monster::stopMoving() {
  // Any other status is left alone, so an attack, an injury or a death isn't cut short.
  if (status != kWalking) return;
  standTicks = 50;
  status = kStanding;
  aux1 = aux2 = aux3 = 0;
}

void Monster::setSmallImage(int imageId) {
  useSmallImage = true;
  smallImageId = static_cast<int16_t>(imageId);
}

void Monster::clearSmallImage() { useSmallImage = false; }

void Monster::die() {
  hp = 0;
  killed = true;
  status = kDying;
  DebugLog::logInfo("monster dies");
  // Clears the near or far mark beginAttack may have left here: while dying, paint takes an aux3
  // of 1 or more as the sign to blink.
  aux3 = 0;
  aux1 = -3;
  aux2 = -dir;
}

void Monster::startInjured() {
  // A monster already injured is refused too, so quick hits don't restart the four ticks or push
  // it again.
  if (hp < 1 || status == kAttacking || status == kInjured) return;
  injuredTicks = 4;
  status = kInjured;
  if (const auto t = monsterTemplate();
      t && t->moveType != 0 && std::abs(int64_t{x} - homeX) <= 29) {
    x -= dir * 10;
  }
}

void Monster::updateHpPercent() {
  const int32_t percent = int32::percentOf(hp, maxHp);
  hpBarFill = hpBarWidth * percent / 100;
  hpPercent = percent;
  // Below 100 percent the trail keeps its old value, and that gap is what the bar painters show in
  // white and shrink step by step.
  if (percent > 99) hpTrailPercent = percent;
  hpTrailStep = 0;
  const BarImages& bars = barImages();
  // Red up to 29 percent, yellow from 30 to 59, green from 60.
  hpBarImage = percent <= 29 ? bars.red : percent < 60 ? bars.yellow : bars.green;
}

bool Monster::beginAttack(int tx, int ty) {
  hitPending = true;
  aux2 = 0;
  frameIndex = 0;
  status = kAttacking;
  aux1 = 0;
  dir = x < tx ? 1 : -1;
  // Both limits are strict: with width 40, a target 79 pixels away can be near and one 80 away is
  // far. aux3 records the result as 0 or 1.
  const bool near = std::abs(int64_t{tx} - x) < 2 * int64_t{width} &&
                    std::abs(int64_t{ty} - y) < 2 * int64_t{height};
  aux3 = near ? 0 : 1;
  return near;
}

void Monster::attackCharacter(const std::shared_ptr<Char>& c) {
  if (!c) return;
  targetMob.reset();
  targetChar = c;
  beginAttack(c->x, c->y);
}

void Monster::attackMonster(const std::shared_ptr<Monster>& m) {
  if (!m) return;
  targetMob = m;
  targetChar.reset();
  // A near target is met at one width's distance, on the side the attacker came from: from x 100
  // against a target at 130 with width 40, it moves to 90. The direction set in beginAttack
  // therefore still holds.
  if (beginAttack(m->x, m->y)) x = x < m->x ? m->x - width : m->x + width;
}

bool Monster::targetsPlayer() const {
  const auto c = targetChar.lock();
  return c && c.get() == &Char::player();
}

// ---- Drawing ----

void Monster::resetWorldClip(DrawContext& g) {
  const Camera& cam = Camera::instance();
  const int offset = canvasView::groundOffset();
  // Taller than the view by the ground offset at both ends, because figures are drawn shifted by
  // that offset and would otherwise be cut off.
  g.setClip(cam.cameraX, cam.cameraY - offset, cam.viewWidth, cam.viewHeight + 2 * offset);
}

// Cuts the shadow where the ground ends or a wall begins, judged by the tiles half a tile to
// either side and one pixel down. With ground on both sides no clip is set. Callers must follow
// the drawing with resetWorldClip, or the narrow clip would apply to what is drawn next.
void Monster::clipShadow(DrawContext& g, int sx, int sy) {
  constexpr int s = TileMap::kTileSize;
  constexpr int half = s / 2;
  const int left = s * (sx / s);
  const int top = s * ((sy - 30) / s);
  if (TileMap::hasFlags(sx + half, sy + 1, TileMap::TILE_WALL_LEFT_FACE)) {
    g.setClip(left, top, s, 100);
  } else if (TileMap::flagsAtPixel(sx - half, sy + 1) == 0) {
    // Nothing on the left: the clip starts at the tile's left edge and stays open to the right.
    g.setClip(left, top, 100, 100);
  } else if (TileMap::flagsAtPixel(sx + half, sy + 1) == 0 ||
             TileMap::hasFlags(sx - half, sy + 1, TileMap::TILE_WALL_RIGHT_FACE)) {
    g.setClip(left, top, s, 100);
  }
}

void Monster::paintShadow(DrawContext& g) {
  clipShadow(g, shadowX, shadowY);
  g.drawImage(TileMap::state().shadowImage, shadowX, shadowY,
              DrawContext::HCENTER | DrawContext::VCENTER);
  resetWorldClip(g);
}

void Monster::paintFigure(DrawContext& g, const EffectData* data, int figureFrame, int px, int py,
                          int smallImageLift) const {
  // The small image replaces the figure altogether and needs no template data; the lift applies to
  // it alone.
  if (useSmallImage) {
    ImageStore::drawImageById(g, smallImageId, px, py - smallImageLift,
                              dir == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                              DrawContext::BOTTOM | DrawContext::HCENTER);
    return;
  }
  if (!data || figureFrame < 0 || static_cast<std::size_t>(figureFrame) >= data->frames.size()) {
    return;
  }
  data->paintFrame(g, figureFrame, px, py, dir == 1 ? 0 : 1, 2);
}

void Monster::paint(DrawContext& g) {
  if (hidden) return;
  const auto t = monsterTemplate();
  const EffectData* data = t ? t->data.get() : nullptr;
  // A held monster is drawn where the effect holds it, with no shadow, screen test or health bar.
  if (isHeldInEffect) {
    paintFigure(g, data, frame, heldX, heldY, 0);
    return;
  }
  if (hasShadow && status != kGone) paintShadow(g);
  if (!isOnScreen()) return;
  // Skips one frame in three, which makes the dying monster flicker.
  if (status == kDying && aux3 >= 1 && canvasView::frameCounter() % 3 == 0) return;
  const int offset = canvasView::groundOffset();
  g.translate(0, offset);
  paintFigure(g, data, frame, x, y + hoverOffset, 9);
  g.translate(0, -offset);
  paintHpBar(g);
}

void Monster::paintHpBar(DrawContext& g) {
  if (Char::player().targetMonster.lock().get() != this) return;
  if (status == kDying || hp <= 0 || !hpBarImage) return;
  const int bw = hpBarImage->getWidth();
  const int bh = hpBarImage->getHeight();
  const int fill = bw * hpPercent / 100;
  int trail = fill;
  if (hpTrailPercent >= hpPercent) {
    const int old = hpTrailStep;
    // The step grows to 3 at most and is taken off the trail at each paint, so the white part
    // shrinks faster and faster. Starting at 80 percent, on a frame counter that leaves 4, the
    // paints show 80, 79, 77, 75, until hpPercent stops it.
    if (canvasView::frameCounter() % 6 > 3) ++hpTrailStep;
    trail = bw * (hpTrailPercent - old) / 100;
    hpTrailPercent = std::max(std::max(hpTrailPercent - old, 0), hpPercent);
    if (hpTrailStep >= 3) hpTrailStep = 3;
  }
  const int left = x - bw / 2;
  const int top = y - height - 5;
  // The order matters: grey at the bottom, then the white trail, then the coloured part, so white
  // shows only between the present health and the trail.
  g.drawImage(barImages().grey, left, top, DrawContext::TOP | DrawContext::LEFT);
  g.setColor(0xFFFFFF);
  g.fillRect(left, top, trail, 2);
  g.drawRegion(hpBarImage, 0, 0, fill, bh, DrawContext::TRANS_NONE, left, top,
               DrawContext::TOP | DrawContext::LEFT);
}

void Monster::paintWideHpBar(DrawContext& g, int32_t* trailStep) {
  if (!hpBarImage) return;
  const int bw = hpBarImage->getWidth();
  const int bh = hpBarImage->getHeight();
  const int top = y - height - 5;
  // The bar is two pictures wide and meets at x. With a picture of 50 pixels and 75 percent the
  // fill is 75: the left half takes 50 and the right 25. At 40 percent the fill is 40 and the
  // right half gets 0.
  const int fill = bw * hpPercent * 2 / 100;
  int trail = fill;
  // The caller owns the step counter, separate from hpTrailStep, while hpTrailPercent is the
  // monster's own; a null pointer means no white trail.
  if (trailStep && hpTrailPercent >= hpPercent) {
    const int old = *trailStep;
    if (canvasView::frameCounter() % 6 > 3) ++*trailStep;
    trail = bw * (hpTrailPercent - old) * 2 / 100;
    hpTrailPercent = std::max(hpPercent, std::max(hpTrailPercent - old, 0));
    if (*trailStep >= 3) *trailStep = 3;
  }
  constexpr int kTopLeft = DrawContext::TOP | DrawContext::LEFT;
  const ImagePtr& grey = barImages().grey;
  g.drawImage(grey, x - bw, top, kTopLeft);
  g.drawImage(grey, x, top, kTopLeft);
  if (trailStep) {
    g.setColor(0xFFFFFF);
    g.fillRect(x - bw, top, trail, 2);
  }
  g.drawRegion(hpBarImage, 0, 0, std::min(bw, fill), bh, DrawContext::TRANS_NONE, x - bw, top,
               kTopLeft);
  g.drawRegion(hpBarImage, 0, 0, std::max(0, fill - bw), bh, DrawContext::TRANS_NONE, x, top,
               kTopLeft);
}

}  // namespace game
