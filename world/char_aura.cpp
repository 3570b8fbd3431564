// The decorations around a character's figure: the aura, the set effect, the hat and the power
// glow at the feet of strong characters, all from downloaded pictures that may still be missing.
#include <exception>
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/frame_image.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kAnchorBottom = DrawContext::HCENTER | DrawContext::BOTTOM;
// A character that stops moving shows its aura and glow this long after.
constexpr int64_t kStillDelayMs = 1500;

int facingTransform(int direction) {
  return direction == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR;
}

// The frame of a strip at this paint: a count of 0 gives the quotient, which the strip clamps.
int stripFrame(const FrameImage& strip) {
  // A frame lasts four counts: at counter 21 the step is 5, which is frame 2 of a three-frame
  // strip.
  const int step = canvasView::frameCounter() / 4;
  return strip.frameCount == 0 ? step : step % strip.frameCount;
}

bool isSidewaysFrame(int frame) {
  switch (frame) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 26:
    case 27:
    case 28:
    case 29:
      return true;
    default:
      return false;
  }
}

// The glow pictures by level index, 0 none.
int backGlowImage(int levelIndex) {
  // Tested from the highest level down, so 23 stops at the second line. paintPowerGlowBack takes 0
  // as nothing to draw.
  if (levelIndex >= 25) return 7678;
  if (levelIndex >= 22) return 7677;
  if (levelIndex >= 19) return 7676;
  if (levelIndex >= 16) return 7598;
  return 0;
}

constexpr int kFrontGlowImage = 7599;

bool secondTab() { return Tab::current().isSecond(); }

// One of four frames stacked vertically, asked for while the small image is not cached.
void drawGlow(DrawContext& g, int imageId, int x, int y) {
  const std::shared_ptr<Small> small = ImageStore::smallImage(imageId);
  if (!small) {
    ImageStore::loadSmallImage(imageId);
    return;
  }
  const int w = DrawContext::imageWidth(small->image);
  const int h = DrawContext::imageHeight(small->image);
  // The height is divided rounding down, so leftover rows are not drawn: 130 pixels give four
  // frames of 32, and at counter 10 frame 2 starts at row 64. A picture under 4 pixels high is
  // skipped.
  const int part = h / 4;
  if (part <= 0) return;
  g.drawRegion(small->image, 0, ((canvasView::frameCounter() / 4) % 4) * part, w, part,
               DrawContext::TRANS_NONE, x, y, kAnchorBottom);
}

}  // namespace

bool Char::isStill() const { return status == kStand || status == kWait; }

bool Char::glowReady() const { return PlatformServices::nowMillis() - glowReadyTime >= 1; }

void Char::holdGlow() {
  // The front paints call this while the character moves, pushing the deadline ahead each time, so
  // the delay runs from the last moving paint. Both dust bursts are armed again for the next stop.
  glowReadyTime = PlatformServices::nowMillis() + kStillDelayMs;
  glowBurstFirst = true;
  glowBurstSecond = true;
}

void Char::glowBurst() {
  World::instance().events().startDust(-1, x + 8, y);
  World::instance().events().startDust(1, x - 8, y);
  footEffect(1);
}

void Char::stepGlowBursts() {
  // Negative until the glow is due. Counted from the last holdGlow, the first burst is due after
  // 501 ms and the second after 1001 ms. If a late call finds both due, both flags are cleared but
  // the dust starts once.
  const int64_t left = PlatformServices::nowMillis() - glowReadyTime;
  bool fire = false;
  if (left >= -999 && glowBurstFirst) {
    glowBurstFirst = false;
    fire = true;
  }
  if (left >= -499 && glowBurstSecond) {
    glowBurstSecond = false;
    glowBurst();
  } else if (fire) {
    glowBurst();
  }
}

bool Char::auraShown(bool front) const {
  if (auraId < 0) return false;
  const bool option = state().isPaintAura;
  // In tab 2 the option acts on the player's own character only.
  if (!secondTab()) return option;
  if (!isPlayer) return true;
  // Exactly one of the two layers is shown for the player in this tab: the front with the option
  // on, the back with it off.
  return front ? option : !option;
}

bool Char::glowShown() const {
  if (!state().isPaintAura2) return false;
  // In tab 2 a character with an aura shows the power glow only if it is the player and the aura
  // option is on. A character without an aura depends on isPaintAura2 alone.
  if (secondTab() && auraId >= 0) return isPlayer && state().isPaintAura;
  return true;
}

void Char::paintAuraBack(DrawContext& g) {
  // glowReady depends on the deadline set by the front paints; this method never moves it.
  if (!auraShown(false) || !isStill() || canvasView::panelShown() || !glowReady()) return;
  if (const std::optional<FrameImage> strip =
          FrameImage::byName(auraPrefix + std::to_string(auraId) + "_0")) {
    strip->paintFrame(stripFrame(*strip), x, y, facingTransform(direction), kAnchorBottom, g);
  }
}

void Char::paintAuraFront(DrawContext& g) {
  if (!auraShown(true)) return;
  // Comes before the panel and graphics tests so that movement restarts the delay even while the
  // aura itself is not drawn.
  if (!isStill()) {
    holdGlow();
    return;
  }
  if (canvasView::panelShown() || canvasView::lowGraphics()) return;
  // Must run before the glowReady test, because both bursts are due before the aura appears.
  stepGlowBursts();
  if (!glowReady()) return;
  if (const std::optional<FrameImage> strip =
          FrameImage::byName(auraPrefix + std::to_string(auraId) + "_1")) {
    strip->paintFrame(stripFrame(*strip), x, y + 2, facingTransform(direction), kAnchorBottom, g);
  }
}

void Char::paintSetEffectBack(DrawContext& g) {
  if (setEffectId == -1) return;
  // The strip is kept once found. The paint that fetches it draws nothing, and while it is still
  // missing each paint asks again.
  if (!setEffectBackAnim) {
    setEffectBackAnim = FrameImage::byName(setEffectPrefix + std::to_string(setEffectId) + "_0");
    return;
  }
  setEffectBackAnim->paintFrame(stripFrame(*setEffectBackAnim), x, y + 3,
                                facingTransform(direction), kAnchorBottom, g);
}

void Char::paintSetEffectFront(DrawContext& g) {
  if (setEffectId == -1) return;
  if (!setEffectFrontAnim) {
    setEffectFrontAnim = FrameImage::byName(setEffectPrefix + std::to_string(setEffectId) + "_1");
    return;
  }
  setEffectFrontAnim->paintFrame(stripFrame(*setEffectFrontAnim), x, y + 8,
                                 facingTransform(direction), kAnchorBottom, g);
}

void Char::paintPowerGlowBack(DrawContext& g) {
  if (!glowShown() || !isStill() || canvasView::panelShown() || !glowReady() || clanMarker) return;
  if (const int image = backGlowImage(levelIndex)) drawGlow(g, image, x, y + 2);
}

void Char::paintPowerGlowFront(DrawContext& g) {
  if (!glowShown()) return;
  if (!isStill()) {
    holdGlow();
    return;
  }
  // Levels 14 and 15 get past this test for the dust alone; the picture needs 16 to 21. As the
  // glow is already due here, bursts that are both still armed merge into one.
  if (canvasView::panelShown() || !glowReady() || clanMarker || levelIndex < 14) return;
  if (!canvasView::lowGraphics()) stepGlowBursts();
  if (levelIndex >= 16 && levelIndex <= 21) drawGlow(g, kFrontGlowImage, x, y + 2);
}

void Char::paintHatLayer(DrawContext& g, int px, int dir, int bodyFrame, int py, bool front) {
  // bodyFrame indexes hatOffsets below, so a frame without an offset draws no hat.
  if (hatId == -1 || bodyFrame < 0 || static_cast<std::size_t>(bodyFrame) >= hatOffsets.size()) {
    return;
  }
  try {
    const bool sideways = isSidewaysFrame(bodyFrame);
    // A reference to one of four cached strips, by layer and by side or front view, so the
    // assignment below fills the member itself. As with the set effect, drawing starts on a later
    // paint.
    std::optional<FrameImage>& strip = front ? (sideways ? hatFrontSideAnim : hatFrontAnim)
                                             : (sideways ? hatBackSideAnim : hatBackAnim);
    if (!strip) {
      const std::string& prefix = front ? hatFrontPrefix : hatBackPrefix;
      strip = FrameImage::byName(prefix + (sideways ? hatSidePrefix : std::string()) +
                                 std::to_string(hatId));
      return;
    }
    const auto& o = hatOffsets[static_cast<std::size_t>(bodyFrame)];
    // The sideways offset is mirrored with the figure: with px 100 and an offset of 3 the hat is
    // at 103 facing right and at 97 facing left.
    const int hx = dir == 1 ? px + o[0] : px - o[0];
    strip->paintFrame(stripFrame(*strip), hx, py + o[1], facingTransform(dir), kAnchorBottom, g);
  } catch (const std::exception&) {
    // A broken hat picture leaves the figure without its hat.
  }
}

void Char::paintHatBack(DrawContext& g, int px, int dir, int bodyFrame, int py) {
  paintHatLayer(g, px, dir, bodyFrame, py, false);
}

void Char::paintHatFront(DrawContext& g, int px, int dir, int bodyFrame, int py) {
  paintHatLayer(g, px, dir, bodyFrame, py, true);
}

}  // namespace game
