/*
 * Updates and draws the NPCs of the map. On each update the countdown, the ground and the task
 * pointer are brought up to date; paint then draws by template id and ends with the pointer, and
 * drawNameLayer puts the name above the figure. Both drawing passes can set pointerLift, the
 * height at which the pointer hangs. The burst's progress is shared through state(), while each
 * NPC keeps its own pointer until clearPointers resets it.
 */
#include "world/npc.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/frame_image.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kAnchorCentre = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kAnchorFoot = DrawContext::HCENTER | DrawContext::BOTTOM;
constexpr int kAnchorTopRight = DrawContext::TOP | DrawContext::RIGHT;
constexpr int kNameFont = 13;
constexpr int kNameShadowFont = 14;
constexpr int kHeightFont = 10;
constexpr int kCountdownFont = 3;
constexpr int kCountdownShadowFont = 5;
constexpr int kSignImage = 265;
constexpr int kZoneSignImage = 545;
// Effect numbers of the task pointers: a master without a task, a master at the task's last
// step, and the character the task step names.
constexpr int kMasterPointer = 58;
constexpr int kMasterLastStepPointer = 63;
constexpr int kTaskPointer = 99;
constexpr int kBurstSpark = 19;
constexpr int kBurstStar = 18;
// The master of each class id 0..6 (-1: class 0 has none).
constexpr int kMasters[] = {-1, 9, 9, 10, 10, 11, 11};

int heightFont() { return TextFont::font(kHeightFont).getHeight(); }

// A random value in [from, to).
int randomIn(int from, int to) { return from + PlatformServices::randomBelow(to - from); }

// The frame of an aura strip at this paint; a count of 0 gives the quotient, which clamps.
int auraFrame(const FrameImage& strip) {
  // The step changes every fourth frame: at counter 22 it is 5, and a strip of 4 frames shows
  // frame 1.
  const int step = canvasView::frameCounter() / 4;
  return strip.frameCount == 0 ? step : step % strip.frameCount;
}

// Null when the part id or the frame lies outside its table, so a figure is drawn without that
// part rather than not at all.
const PartPiece* partPiece(int partId, const Char::PartFrame& row) {
  const auto& table = GameData::state().partTemplates;
  if (partId < 0 || static_cast<std::size_t>(partId) >= table.size()) return nullptr;
  const auto& part = table[static_cast<std::size_t>(partId)];
  if (!part || row.frame < 0 || static_cast<std::size_t>(row.frame) >= part->pieces.size()) {
    return nullptr;
  }
  return &part->pieces[static_cast<std::size_t>(row.frame)];
}

void drawFocusArrow(DrawContext& g, int ax, int ay) {
  g.drawRegion(Monster::arrowSheet(), 0, 0, 9, 6, DrawContext::TRANS_NONE, ax, ay, kAnchorFoot);
}

}  // namespace

Npc::State& Npc::state() { return Tab::current().get<State>(); }

const std::vector<std::shared_ptr<NpcTemplate>>& Npc::templates() {
  return GameData::state().npcTemplates;
}

Npc::Npc(int listIndex, int npcStatus, int px, int py, int templateId, int npcAvatarId) {
  hasShadow = true;
  avatarId = npcAvatarId;
  x = groundX = px;
  y = groundY = py;
  status = npcStatus;
  // With a listIndex of -1, or an id outside the table, npcTemplate stays unset, and paint draws
  // nothing unless pkType is non-zero.
  if (listIndex != -1) {
    const auto& table = templates();
    if (templateId >= 0 && static_cast<std::size_t>(templateId) < table.size()) {
      npcTemplate = table[static_cast<std::size_t>(templateId)];
    }
  }
  if (templateId == 23 || templateId == 42) bodyHeight = 45;
  if (templateId == kCountdownTemplate) {
    hasShadow = false;
    // For this template the status passed in also serves as the index of the picture.
    imageIndex = npcStatus;
  }
}

void Npc::setCountdown(int index, int seconds) {
  // The cast keeps the low 8 bits, so an index of -1 becomes 255; an index past the end of images
  // draws no picture.
  imageIndex = static_cast<uint8_t>(index);
  countdownTick = PlatformServices::nowMillis();
  countdown = seconds;
}

void Npc::clearPointers() {
  for (const std::shared_ptr<Npc>& npc : World::instance().npcs) {
    if (!npc) continue;
    // An animation of 0 makes the next update choose again, and a frame of -1 keeps
    // paintPointerAnimation from drawing until then.
    npc->pointerAnim = 0;
    npc->pointerFrame = -1;
  }
}

void Npc::retire() {
  // The hidden status fails isDrawable, which stops both the figure and the name.
  status = kHidden;
  Char::state().activeTalkBox.reset();
}

void Npc::choosePointer() {
  const Char& p = player();
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  const int classId = p.charClass ? p.charClass->id : -1;
  // Class 0 is left out together with a missing class; for class id 3 the table gives template 10.
  const bool knownClass = classId >= 1 && classId < static_cast<int>(std::size(kMasters));
  if ((p.progressStage == 9 || p.progressStage == 10) && knownClass &&
      kMasters[classId] == templateId()) {
    if (!task) {
      pointerAnim = kMasterPointer;
    } else if (task->stepIndex + 1 == static_cast<int>(task->stepInfos.size())) {
      pointerAnim = kMasterLastStepPointer;
    }
    if (pointerAnim != 0) pointerFrame = 0;
    // The master of the player's class returns here even when neither pointer was chosen, so at
    // these stages it does not fall through to kTaskPointer.
    return;
  }
  if (task && World::instance().taskNpcTemplate() == templateId()) {
    pointerAnim = kTaskPointer;
    pointerFrame = 0;
  }
}

void Npc::update() {
  if (templateId() == kCountdownTemplate) {
    const int64_t now = PlatformServices::nowMillis();
    // The clock paces the countdown, not the number of updates, and the value stops at 0.
    if (now - countdownTick >= 1000) {
      countdownTick = now;
      countdown = std::max(0, countdown - 1);
    }
  }
  if (hasShadow) trackGround();
  // A pointer once chosen is kept while pointerAnim is non-zero, so a change of task shows only
  // after a reset such as clearPointers.
  if (pointerAnim == 0) choosePointer();
  Char::update();
  if (TileMap::state().mapId == kFacingMap) {
    direction = player().x < x ? -1 : 1;
    // Frame 1 turns to 0 and any other frame to 1, which makes NPCs with even ids alternate
    // between two poses.
    if (templateId() % 2 == 0) frame = frame == 1 ? 0 : 1;
  }
}

// An open paged talk takes the focus arrow away although the NPC is still the target.
// drawNameLayer tests the target alone, so the name keeps its raised place meanwhile.
bool Npc::isFocused() const {
  return player().targetNpc.lock().get() == this && !World::instance().events().pagedTalkOpen();
}

bool Npc::isDrawable() const {
  return !Char::state().mapLoading && !hidden && isInView() && status != kHidden;
}

// Gives 0 when the picture is not available, so the arrow, clock and name that are stacked on it
// sit lower instead of failing.
int Npc::pictureHeight() const {
  if (!images || imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= images->size()) {
    return 0;
  }
  const std::shared_ptr<Small> small = ImageStore::smallImage((*images)[imageIndex]);
  return small ? DrawContext::imageHeight(small->image) : 0;
}

void Npc::paint(DrawContext& g) {
  if (!isDrawable()) return;
  // With a non-zero pkType the base class draws the whole character, and the shadow, template
  // cases and task pointer below are skipped.
  if (pkType != 0) {
    Char::paint(g);
    return;
  }
  if (!npcTemplate) return;
  const int id = templateId();
  if (id != kSpecialTemplate && id != kBurstTemplate && id != kCountdownTemplate) {
    g.drawImage(TileMap::state().shadowImage, x, y, kAnchorCentre);
  }
  const bool focused = isFocused();
  switch (id) {
    case kSignTemplate:
      ImageStore::drawImageById(g, kSignImage, x, y, 0, kAnchorFoot);
      if (focused) drawFocusArrow(g, x, y - bodyHeight + 4);
      // Must be set before paintTaskPointer at the end of this method, which draws at y -
      // pointerLift. The cases that do not set it use the last value.
      pointerLift = 60;
      break;
    case kSpecialTemplate:
      break;
    case kZoneSignTemplate:
      ImageStore::drawImageById(g, kZoneSignImage, x, y + 5, 0, kAnchorFoot);
      if (focused) drawFocusArrow(g, x, y - bodyHeight - 9);
      TextFont::font(kCountdownFont)
          .drawString(g, std::to_string(TileMap::state().zoneId), x,
                      y - bodyHeight - heightFont() + 19, TextFont::CENTER);
      break;
    case kBurstTemplate:
      if (!images) break;
      // On the burst's last step this call changes the template id, yet the picture below is still
      // drawn once more because the case is already chosen.
      paintBurst();
      paintCountdownPicture(g, focused);
      break;
    case kCountdownTemplate:
      if (images) paintCountdownPicture(g, focused);
      break;
    default:
      paintFigure(g, focused);
      break;
  }
  paintTaskPointer(g);
}

// The burst advances by paints, not updates, so it stands still while no NPC of this template is
// drawn. The wave comes at step 100 and the end at 110, both tested by equality, so a burst has to
// start with burstTick below 100.
void Npc::paintBurst() {
  State& s = state();
  if (!s.burstActive) return;
  ++s.burstTick;
  const int frameCount = canvasView::frameCounter();
  if (frameCount % 3 == 0) {
    EffectList::add(std::make_shared<Effect>(kBurstSpark, x + randomIn(-50, 50), y, 2, 1, -1));
  }
  if (frameCount % 15 == 0) {
    EffectList::add(
        std::make_shared<Effect>(kBurstStar, x + randomIn(-5, 5), y + randomIn(-90, 0), 2, 1, -1));
  }
  if (s.burstTick == 100) World::instance().events().powerWave(x, y);
  if (s.burstTick == 110) {
    s.burstActive = false;
    // From now on every character of this template draws nothing, until new templates come.
    npcTemplate->templateId = kSpecialTemplate;
  }
}

// Reads images without a check, so the caller must test it first, as both cases in paint do.
void Npc::paintCountdownPicture(DrawContext& g, bool focused) {
  if (imageIndex >= 0 && static_cast<std::size_t>(imageIndex) < images->size()) {
    // randomIn leaves out its upper bound, so the picture shakes between x - 1 and x.
    ImageStore::drawImageById(g, (*images)[imageIndex], x + randomIn(-1, 1), y, 0, kAnchorFoot);
  }
  const int h = pictureHeight();
  const int offset = focused ? -20 : -12;
  if (focused) drawFocusArrow(g, x, y - h - bodyHeight + 7);
  const std::string text = Format::formatClock(countdown);
  // Stacks the clock on the picture's height, the body height and the text's own height. A focused
  // NPC has it 8 pixels higher, with the arrow beneath it.
  const int ty = y + offset - h - bodyHeight - heightFont();
  TextFont::font(kCountdownFont)
      .drawStringShadow(g, text, x, ty, TextFont::CENTER, TextFont::font(kCountdownShadowFont));
}

void Npc::paintFigure(DrawContext& g, bool focused) {
  drawAuraBack(g);
  drawAuraFront(g);
  if (frame >= 0 && static_cast<std::size_t>(frame) < frameLayouts.size()) {
    const FrameLayout& layout = frameLayouts[static_cast<std::size_t>(frame)];
    // The second number is the part's entry in the frame layout. The order is also the painting
    // order, so the body covers the head and legs where they overlap.
    const int parts[3][2] = {
        {npcTemplate->headPart, 0}, {npcTemplate->legPart, 1}, {npcTemplate->bodyPart, 2}};
    for (const auto& [partId, entry] : parts) {
      const PartFrame& row = layout[static_cast<std::size_t>(entry)];
      const PartPiece* p = partPiece(partId, row);
      if (!p) continue;
      // Facing the other way, the horizontal offsets change sign and the anchor moves to the right
      // edge, so the figure mirrors about x. A piece whose offsets add up to -5 has its left edge
      // at x - 5, and mirrored its right edge at x + 5.
      if (direction == 1) {
        ImageStore::drawImageById(g, p->imageId, x + row.dx + p->dx, y + p->dy - row.dy, 0, 0);
      } else {
        ImageStore::drawImageById(g, p->imageId, x - row.dx - p->dx, y + p->dy - row.dy,
                                  DrawContext::TRANS_MIRROR, kAnchorTopRight);
      }
    }
  }
  if (TileMap::state().mapId != kFacingMap && focused) {
    const int id = templateId();
    // drawNameLayer moves the name of these two ids by the same 3 and -12; the two places must
    // change together to keep arrow and name aligned.
    const bool shifted = id == 28 || id == 41;
    const int lift = id == 47 ? -32 : 0;
    drawFocusArrow(g, x + (shifted ? 3 : 0), y + (shifted ? -12 : 0) + lift - bodyHeight - 7);
  }
  pointerLift = 65;
}

void Npc::paintTaskPointer(DrawContext& g) {
  if (pkType != 0) return;
  paintPointerAnimation(g, x, y - pointerLift);
}

void Npc::paintPointerAnimation(DrawContext& g, int atX, int atY) {
  if (pointerFrame < 0 || pointerAnim < 1) return;
  const auto& table = GameData::state().effectTemplates;
  // Animation numbers count from 1, so 58 reads entry 57 and a table of exactly 58 entries is
  // enough.
  if (static_cast<std::size_t>(pointerAnim) > table.size()) return;
  const SmallAnimation& anim = table[static_cast<std::size_t>(pointerAnim - 1)];
  if (const SmallAnimationFrame* f = anim.frameAt(pointerFrame)) {
    ImageStore::drawImageById(g, f->imageId, atX + f->dx, atY + f->dy, 0, kAnchorCentre);
  }
  // The increment stands behind the && and runs only at even counter values, so a frame lasts two
  // counts; past the last frame the animation starts over.
  if (canvasView::frameCounter() % 2 == 0 &&
      ++pointerFrame >= static_cast<int32_t>(anim.frames.size())) {
    pointerFrame = 0;
  }
}

void Npc::paintAuraLayer(DrawContext& g, int layer, int dy) {
  if (!Char::state().isPaintAura || npcAura < 0 || canvasView::lowGraphics() ||
      canvasView::panelShown()) {
    return;
  }
  // The second tab draws its figures light while the first one does.
  if (Tab::current().isSecond() && canvasView::firstTabLowGraphics()) return;
  // An aura of 3 with layer 1 asks for the strip "aura_3_1"; when there is none, the layer is left
  // out.
  const std::optional<FrameImage> strip =
      FrameImage::byName("aura_" + std::to_string(npcAura) + "_" + std::to_string(layer));
  if (!strip) return;
  strip->paintFrame(auraFrame(*strip), x, y + dy,
                    direction == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                    kAnchorFoot, g);
}

void Npc::drawAuraBack(DrawContext& g) { paintAuraLayer(g, 0, 0); }

void Npc::drawAuraFront(DrawContext& g) { paintAuraLayer(g, 1, 2); }

void Npc::drawPortrait(DrawContext& g) {
  if (!npcTemplate || frame < 0 || static_cast<std::size_t>(frame) >= frameLayouts.size()) return;
  const PartFrame& row = frameLayouts[static_cast<std::size_t>(frame)][0];
  const PartPiece* p = partPiece(npcTemplate->headPart, row);
  if (!p) return;
  // Taking off the current translation pins the portrait to the screen's top right. With a width
  // of 320 and a translation of 100, px is 189, which lands at 289 on the screen.
  const int px = canvasView::screenWidth() - g.getTranslateX() - 31;
  const int py = 2 - g.getTranslateY();
  if (direction == 1) {
    ImageStore::drawImageById(g, p->imageId, px, py, 0, 0);
  } else {
    ImageStore::drawImageById(g, p->imageId, px, py, DrawContext::TRANS_MIRROR, kAnchorTopRight);
  }
}

void Npc::drawNameLayer(DrawContext& g) {
  if (!isDrawable() || !npcTemplate) return;
  const int id = templateId();
  if (id == kSpecialTemplate) return;
  const bool target = player().targetNpc.lock().get() == this;
  const int mapId = TileMap::state().mapId;
  int dx = 0;
  int dy = 0;
  switch (id) {
    case kSignTemplate:
      dy = target ? -5 : -3;
      pointerLift = 60;
      break;
    case kZoneSignTemplate:
      dy = target ? -16 : -8;
      break;
    case kBurstTemplate:
    case kCountdownTemplate: {
      if (!images) return;
      const int h = pictureHeight();
      // The name rises by the picture's height: for a picture 40 pixels high dy is -40 when
      // targeted and -32 otherwise.
      dy = target ? -h : -h + 8;
      break;
    }
    default:
      pointerLift = 65;
      if (mapId == kFacingMap || TileMap::isNamelessMap(mapId)) return;
      if (id == 47) {
        dy = target ? -47 : -40;
      } else {
        dy = target ? -15 : -8;
      }
      if (id == 28 || id == 41) {
        dx = 3;
        dy -= 12;
      }
      break;
  }
  std::string text = npcTemplate->name;
  // The second tab shows which template each character is.
  if (Tab::current().isSecond()) text = "[" + std::to_string(id) + "] " + text;
  const TextFont& font = TextFont::font(kNameFont);
  // Gives the top of the text: for id 23, whose bodyHeight is 45, a targeted name starts 60 pixels
  // plus the height of the kHeightFont line above y.
  const int ny = y + dy - bodyHeight - heightFont();
  // On a plate, as the characters' names: it reads over whatever is behind it.
  font.drawPlate(g, text, x + dx, ny, TextFont::CENTER, font.plateOpacity());
  font.drawStringShadow(g, text, x + dx, ny, TextFont::CENTER, TextFont::font(kNameShadowFont));
}

}  // namespace game
