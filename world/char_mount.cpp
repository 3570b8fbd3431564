// Which mount a character rides, from its equipped mount item, and the two mount layers drawn
// behind and in front of the rider.
#include <exception>
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/effects/frame_image.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"

namespace game {

namespace {

// Indexes of Char::Images::mounts.
enum MountImage {
  // Race 0 has only a front layer, race 2 only a back one, and race 1 both. Each Alt index is its
  // plain index plus 4.
  kRace0Front = 0,
  kRace1Back = 1,
  kRace1Front = 2,
  kRace2Back = 3,
  kRace0FrontAlt = 4,
  kRace1BackAlt = 5,
  kRace1FrontAlt = 6,
  kRace2BackAlt = 7,
  kDragonBody = 8,
  kDragonWings = 9,
};

constexpr int kMountItemType = 23;
constexpr int kMountItemTypeAlt = 24;
constexpr int kMountFormTemplate = 50;
constexpr int kRaceFrameW = 50;
constexpr int kRaceFrameH = 40;
constexpr int kDragonFrame = 60;

}  // namespace

// The first equipped item of a mount type decides. A part of 3 gives mountIdBase + 3, a negative
// part gives the template's own id, and -1 means no mount is worn.
int Char::mountNumber() const {
  for (const std::shared_ptr<Item>& item : bodyItems) {
    if (!item || !item->itemTemplate) continue;
    const ItemTemplate& t = *item->itemTemplate;
    if (t.type != kMountItemType && t.type != kMountItemTypeAlt) continue;
    return t.part >= 0 ? t.part + state().mountIdBase : t.id;
  }
  return -1;
}

// Sets mountLarge, mountMonsterForm and mountId but does not clear them, which is why findMount
// resets them first. The fixed numbers are tested before the mountIdBase range, so they win over
// it.
void Char::applyMountNumber(int number) {
  if (number >= 346 && number <= 348) {
    mountAltImages = false;
  } else if (number == 349 || number == 350 || number == 351) {
    mountAltImages = true;
  } else if (number == 396) {
    mountLarge = true;
  } else if (number == 532) {
    mountMonsterForm = true;
  } else if (number >= state().mountIdBase) {
    mountId = static_cast<int16_t>(number);
  }
}

bool Char::findMount() {
  const int number = mountNumber();
  mountAltImages = false;
  mountLarge = false;
  mountMonsterForm = false;
  mountId = -1;
  applyMountNumber(number);
  return number != -1;
}

void Char::setMountFromServer(int number) {
  // -1 means no mount, as in mountNumber.
  hasMount = number != -1;
  applyMountNumber(number);
}

// Only the horizontal position is compared with the screen. The player's mount must also be
// arriving, carrying or leaving.
bool Char::mountVisible() const {
  const Camera& cam = Camera::instance();
  if (!(cam.cameraX < mountX && mountX < cam.cameraX + canvasView::screenWidth())) return false;
  return !isPlayer || mountArriving || mountCarrying || mountLeaving;
}

// Returns whether the mount is one drawn from numbered strips, not whether anything was drawn.
// While the strip is unavailable the result is still true, so the callers do not paint a race
// mount in its place.
bool Char::paintMountStrip(DrawContext& g, const char* suffix) {
  if (mountId < state().mountIdBase) return false;
  const std::optional<FrameImage> strip =
      FrameImage::byName(mountPrefix + std::to_string(mountId - state().mountIdBase) + suffix);
  if (strip) {
    const int step = mountTick / 2;
    // Each frame lasts two ticks: with 4 frames, tick 10 is step 5 and shows frame 1. The zero
    // test avoids a division by zero.
    const int f = strip->frameCount == 0 ? step : step % strip->frameCount;
    strip->paintFrame(f, mountX, mountY + bobOffset, mountTransform,
                      DrawContext::HCENTER | DrawContext::VCENTER, g);
  }
  return true;
}

void Char::paintMountRegion(DrawContext& g, const ImagePtr& image, int frameW, int frameH) {
  // The remainder keeps the index inside mountFrames. Frames are stacked downwards in the image,
  // so frame 2 at height 40 starts at y 80.
  const int f = mountFrames[static_cast<std::size_t>(mountFrameIndex) % mountFrames.size()];
  g.drawRegion(image, 0, f * frameH, frameW, frameH, mountTransform, mountX + mountDx,
               mountY + mountDy + bobOffset, 0);
}

// Has to be painted before the rider, and paintMountFront after. The monster form has no back
// layer, so it ends here.
void Char::paintMountBack(DrawContext& g) {
  if (!mountVisible() || paintMountStrip(g, "_0") || mountMonsterForm) return;
  const Images& im = images();
  if (mountLarge) {
    paintMountRegion(g, im.mounts[kDragonWings], kDragonFrame, kDragonFrame);
    return;
  }
  // The race mount of another character shows only while it carries its rider.
  if (!isPlayer && !mountCarrying) return;
  // Stays null for race 0, which has nothing behind the rider.
  const ImagePtr* image = nullptr;
  if (mountRace == 1) image = &im.mounts[mountAltImages ? kRace1BackAlt : kRace1Back];
  if (mountRace == 2) image = &im.mounts[mountAltImages ? kRace2BackAlt : kRace2Back];
  if (image) paintMountRegion(g, *image, kRaceFrameW, kRaceFrameH);
}

void Char::paintMountFront(DrawContext& g) {
  if (!mountVisible() || paintMountStrip(g, "_1")) return;
  const Images& im = images();
  if (mountMonsterForm) {
    // The animation moves on with each paint, not with each update, and does so even while the
    // form is still loading.
    stepMountForm(mountFormFrames);
    const std::shared_ptr<EffectData> form = mountForm();
    if (!form) {
      // Nothing is drawn in the call that starts the load; a later paint finds the data through
      // mountForm.
      loadMountForm();
      return;
    }
    try {
      form->paintFrame(g, mountFormFrame, direction == 1 ? mountX - 8 : mountX + 8, mountY + 35,
                       direction == 1 ? 0 : 1, 0);
    } catch (const std::exception&) {
      // A form whose frames are not all there yet draws nothing this frame.
    }
    return;
  }
  if (mountLarge) {
    paintMountRegion(g, im.mounts[kDragonBody], kDragonFrame, kDragonFrame);
    if (isPlayer) return;
  }
  if (!isPlayer && !mountCarrying) return;
  // Stays null for race 2, whose only layer is the back one.
  const ImagePtr* image = nullptr;
  if (mountRace == 1) image = &im.mounts[mountAltImages ? kRace1FrontAlt : kRace1Front];
  if (mountRace == 0) image = &im.mounts[mountAltImages ? kRace0FrontAlt : kRace0Front];
  if (image) paintMountRegion(g, *image, kRaceFrameW, kRaceFrameH);
}

// Null when the template or its data is not there yet, which is the sign for paintMountFront to
// load it.
std::shared_ptr<EffectData> Char::mountForm() {
  const std::shared_ptr<MonsterTemplate> t = GameData::monsterTemplate(kMountFormTemplate);
  return t ? t->data : nullptr;
}

void Char::loadMountForm() {
  const std::shared_ptr<MonsterTemplate> t = GameData::monsterTemplate(kMountFormTemplate);
  // Data that is present, even if still empty, means the load has begun, so repeated paints stop
  // here.
  if (!t || t->data) return;
  // Made at once, so that a form still on its way is asked for only once.
  auto form = std::make_shared<EffectData>();
  t->data = form;
  const std::string base = "/Mob/" + std::to_string(kMountFormTemplate);
  // Local resources are tried first, and the template is requested only when they are absent. In
  // that case the empty form stays in place.
  if (std::optional<net::DataReader> r = net::DataReader::fromResource(base + "/data")) {
    form->read(*r);
    form->image = ImageLoader::loadImageX4(base + "/img.png");
  } else {
    Requests::instance().requestMonsterTemplate(kMountFormTemplate);
  }
  // Unlike the monsters' own loader, this never drops an older kind's data.
  Monster::state().loadedTemplateIds.push_back(std::to_string(kMountFormTemplate));
}

void Char::stepMountForm(const std::array<int8_t, 15>& frames) {
  // Steps before reading, so a start at index 0 shows entry 1 first. After entry 14 the index
  // would be 15 and returns to 0.
  if (++mountFormFrameIndex >= static_cast<int>(frames.size())) mountFormFrameIndex = 0;
  mountFormFrame = frames[static_cast<std::size_t>(mountFormFrameIndex)];
}

}  // namespace game
