// Changes the server orders on a character (statuses, moves, fusion, part previews, effects,
// the counter bar, chat, the task step) and the character's small operations and per-frame
// steps.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/debug_log.h"
#include "core/format.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "protocol/requests.h"
#include "world/bean_tree.h"
#include "world/canvas_view.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kBeanType = 6;

void closePanels() { World::instance().events().closePanels(); }

}  // namespace

void Char::endEnergyShield() {
  energyShield = false;
  bodyEffect = nullptr;
}

void Char::endStun() { stunned = false; }

bool Char::standsInAir() const { return !TileMap::hasFlags(x, y, TileMap::TILE_GROUND); }

void Char::refreshMoneyTexts() {
  goldText = Format::formatMoneyShort(gold);
  gemText = Format::formatMoneyShort(gems);
  rubyText = Format::formatMoneyShort(rubies);
}

void Char::endHitFlash() { hitFlashPending = false; }

void Char::endHypnosis() { hypnotized = false; }

// Drops the statuses and the character's own grip on others in one go; hitFlashPending and
// paralysed are left as they are.
void Char::clearStatusEffects() {
  bound = 0;
  holdingTarget = false;
  energyShield = false;
  stunned = false;
  hypnotized = false;
  bodyEffect = nullptr;
  heldChar.reset();
  heldMonster.reset();
}

// Mark 1 starts the status of skillId and any other mark ends it. Mark 2 first runs
// clearStatusEffects and then still runs the ending for skillId.
void Char::applyHeldSkill(int mark, int skillId, const std::shared_ptr<Char>& holder) {
  if (mark == 2) clearStatusEffects();
  const bool start = mark == 1;
  switch (skillId) {
    case 32:
      if (start) {
        bound = 32;
        // The holder is handed a shared pointer to this character, which must therefore already be
        // owned by one; shared_from_this throws otherwise.
        if (holder) holder->holdChar(std::static_pointer_cast<Char>(shared_from_this()));
      } else {
        releaseHold();
      }
      break;
    case 33:
      if (start) {
        energyShield = true;
      } else {
        endEnergyShield();
      }
      break;
    case 39:
      if (start) {
        hitFlashPending = true;
      } else {
        endHitFlash();
      }
      break;
    case 40:
      if (start) {
        stunned = true;
      } else {
        endStun();
      }
      break;
    case 41:
      if (start) {
        hypnotized = true;
      } else {
        endHypnosis();
      }
      break;
    case 42:
      if (isPlayer) paralysed = start;
      break;
    default:
      break;
  }
}

// Only records the move as pending; while it is pending isInView reports false. The coordinates
// are stored in 16 bits and kind in 8, so they must fit those ranges.
void Char::orderMove(int px, int py, int kind) {
  pendingMove = true;
  pendingMoveX = static_cast<int16_t>(px);
  pendingMoveY = static_cast<int16_t>(py);
  pendingMoveKind = static_cast<int8_t>(kind);
  pendingMoveTick = 0;
  if (isPlayer) closePanels();
}

// Shows a fusion on any character, but only the player's own asks the server, closes the panel and
// locks input. The lock sits in the shared state, and endFusion lifts it. Kind 1 has no glow, and
// kinds 4 to 6 add an effect 12 pixels below y.
void Char::startFusion(int kind) {
  fusionTick = 0;
  if (kind == 4 || kind == 5) {
    if (isPlayer) Requests::instance().requestFusion(kind);
    EffectList::add(std::make_shared<Effect>(34, x, y + 12, 2, 1, -1));
  } else if (kind == 6) {
    EffectList::add(std::make_shared<Effect>(38, x, y + 12, 2, 1, -1));
  }
  if (isPlayer) {
    World::instance().events().closePanel();
    state().inputLocked = true;
  }
  fusing = true;
  hasGlow = kind != 1;
}

void Char::endFusion() {
  fusing = false;
  fusionTick = 0;
  state().inputLocked = false;
}

void Char::savePartsForRestore() {
  savedHead = head;
  savedBody = body;
  savedLeg = leg;
  savedBag = bag;
}

// -1 leaves a part as it is, so one part can be changed alone.
void Char::setParts(int newHead, int newBody, int newLeg, int newBag) {
  if (newHead != -1) head = newHead;
  if (newBody != -1) body = newBody;
  if (newLeg != -1) leg = newLeg;
  if (newBag != -1) bag = newBag;
}

// -1 in a saved slot means there is nothing to restore. Each slot is reset to -1 after use, so a
// second call changes nothing until savePartsForRestore runs again.
void Char::restoreParts() {
  for (auto [saved, part] : {std::pair{&savedHead, &head}, std::pair{&savedBody, &body},
                             std::pair{&savedLeg, &leg}, std::pair{&savedBag, &bag}}) {
    if (*saved == -1) continue;
    *part = *saved;
    *saved = -1;
  }
}

std::shared_ptr<Effect> Char::findEffect(int effectId) const {
  for (const std::shared_ptr<Effect>& e : effects) {
    if (e && e->id == effectId) return e;
  }
  return nullptr;
}

void Char::addEffect(std::shared_ptr<Effect> effect) {
  if (!effect) return;
  // The id is read before the move below empties the pointer, and the removal comes before the
  // push so that it cannot take out the new effect.
  removeEffect(0, effect->id);
  effects.push_back(std::move(effect));
}

void Char::setCounterBar(const std::string& text, int value, int max, int seconds) {
  counterText = text;
  counterValue = static_cast<int16_t>(value);
  counterMax = static_cast<int16_t>(max);
  counterSeconds = static_cast<int16_t>(seconds);
  counterSecondTime = PlatformServices::nowMillis();
}

void Char::showChat(const std::string& text) {
  World::instance().events().characterSaid(*this, text);
}

// Brings the client in line with the current task step: speaks or prints its text, then sets what
// the step unlocks. It works on the player whichever character it is called on, and does nothing
// without a task.
void Char::updateTaskStep(bool showText) {
  Char& p = player();
  if (!World::instance().playerLists().task) return;
  TaskRecord& task = *World::instance().playerLists().task;
  const int step = task.taskId;
  const int texts = static_cast<int>(task.stepInfos.size());
  // Keeps the index inside the texts: 5 with three texts becomes 2. With no texts it becomes -1,
  // and the range test below then skips the text but not the settings after it.
  if (task.stepIndex >= texts) task.stepIndex = texts - 1;
  const int subStep = task.stepIndex;
  if (subStep >= 0 && subStep < texts) {
    const std::optional<std::string>& text = task.stepInfos[static_cast<std::size_t>(subStep)];
    if (text && !text->empty()) {
      // A leading '#' marks speech: every '#' is stripped and, on the game screen, the words are
      // spoken whatever showText says. Plain text is printed only with showText.
      if (text->front() == '#') {
        std::string words = *text;
        std::erase(words, '#');
        // The player's own words, spoken by a speaker with the player's own face.
        const std::vector<std::vector<int>>& guides = GameData::state().guideTable;
        int avatar = 0;
        if (p.race >= 0 && static_cast<std::size_t>(p.race) < guides.size() &&
            guides[static_cast<std::size_t>(p.race)].size() > 2) {
          avatar = guides[static_cast<std::size_t>(p.race)][2];
        }
        auto speaker = std::make_shared<Npc>(5, 0, -100, -100, 5, avatar);
        speaker->charId = 5;
        if (canvasView::gameScreenShown()) {
          World::instance().events().sayWhenFree(words, speaker);
        }
      } else if (showText) {
        World::instance().events().infoLine(*text);
      }
    }
  }
  DebugLog::logInfo("TASKx " + std::to_string(step));
  // sendCharMove charges KI for air moves only while this is set.
  p.skillsUnlocked = step > 2;
  // The first task's opening steps keep the bean tree's harvest box out of the way.
  BeanTree::state().boxAllowed = !(step == 0 && subStep <= 3);
  World::instance().events().taskStepEntered(step, subStep);
  if (step > 10) RecordStore::saveString("fake", "aa");
}

bool Char::nameFrame() { return canvasView::frameCounter() % 20 == 0; }

void Char::gatherNames() {
  const World& world = World::instance();
  state().names.gather(world.characters, world.npcs);
}

// Tested once in 20 frames against the names collected by gatherNames, which must have run for the
// answer to be current. Between tests, and for a negative charId, the old value stays.
void Char::updateNameVisible() {
  if (!nameFrame() || charId < 0) return;
  nameVisible = !state().names.covers(*this);
}

void Char::updateEffects() {
  // A copy, so that an effect that ends and leaves the list does not upset the walk.
  const std::vector<std::shared_ptr<Effect>> current = effects;
  for (const std::shared_ptr<Effect>& e : current) {
    if (e) e->update();
  }
}

// Only head 934 blinks. Up to blinkStart the index stays 0; after it each call moves one frame on,
// and at the end a new pause of 2000 to 3499 ms and one of two frame sets are drawn. With no set
// chosen yet, the first call past blinkStart chooses one.
void Char::blinkStep() {
  if (head != 934) return;
  const int64_t now = PlatformServices::nowMillis();
  if (now <= blinkStart) {
    blinkIndex = 0;
    return;
  }
  ++blinkIndex;
  if (blinkFrames && blinkIndex < static_cast<int>(blinkFrames->size())) return;
  blinkIndex = 0;
  blinkStart = now + 2000 + PlatformServices::randomBelow(1500);
  blinkFrames = PlatformServices::randomBelow(2) == 0 ? &blinkFramesA : &blinkFramesB;
}

// The tick runs only while the current head starts a row of animatedHeads; it wraps from 10000 to
// 0, and a head without a row resets it.
void Char::headAnimStep() {
  for (const std::vector<int16_t>& row : state().animatedHeads) {
    if (!row.empty() && row.front() == head) {
      headAnimTick = headAnimTick >= 10000 ? 0 : headAnimTick + 1;
      return;
    }
  }
  headAnimTick = 0;
}

void Char::setRaceDefaultParts() {
  if (race < 0 || race > 2) return;
  body = defaultBody(race);
  leg = defaultLeg(race);
  if (race == 0) extraPart = 0;
}

void Char::defaultBody() {
  if (race >= 0 && race <= 2) body = defaultBody(race);
}

void Char::defaultLeg() {
  if (race >= 0 && race <= 2) leg = defaultLeg(race);
}

void Char::defaultExtraPart() {
  if (race == 0) extraPart = 0;
}

bool Char::isOutsideViewX() const {
  const Camera& cam = Camera::instance();
  return x < cam.cameraX || x > cam.cameraX + cam.viewWidth;
}

// Allows 30 pixels below the view's bottom edge. A character with a pending move or in fusion
// counts as out of view wherever it stands.
bool Char::isInView() const {
  const Camera& cam = Camera::instance();
  return y >= cam.cameraY && y <= cam.cameraY + cam.viewHeight + 30 && !isOutsideViewX() &&
         !pendingMove && !fusing;
}

bool Char::isOnScreen(const Char& c) {
  const Camera& cam = Camera::instance();
  return c.status != kHidden && !c.invisible && c.x >= cam.cameraX &&
         c.x <= cam.cameraX + canvasView::screenWidth() && c.y >= cam.cameraY + 10 &&
         c.y <= cam.cameraY + cam.viewHeight;
}

void Char::holdChar(const std::shared_ptr<Char>& c) {
  if (!c) return;
  direction = x < c->x ? 1 : -1;
  heldChar = c;
  holdingTarget = true;
}

void Char::holdMonster(const std::shared_ptr<Monster>& m) {
  if (!m) return;
  direction = x < m->getX() ? 1 : -1;
  heldMonster = m;
  holdingTarget = true;
}

void Char::setAfterImage(int px, int py, int frames) {
  prevX = px;
  prevY = py;
  afterImageFrames = frames;
}

// Asks the server to use the first bean in the bag. True means the request was made; the bag
// itself is not changed here.
bool Char::useBean() {
  for (const std::shared_ptr<Item>& item : World::instance().playerLists().bag) {
    if (!item || item->type() != kBeanType) continue;
    Requests::instance().useItem(0, 1, 255, item->templateId(), status);
    return true;
  }
  return false;
}

}  // namespace game
