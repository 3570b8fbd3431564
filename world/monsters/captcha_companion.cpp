/*
 * Draws a companion with a letter bubble that trails the player, keeping its whole state per tab.
 * Each paint picks a target in screen coordinates, draws at the current position and only then
 * eases towards the target, so movement and animation run at the rate of painting.
 */
#include "world/monsters/captcha_companion.h"

#include <memory>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"

namespace game {
namespace {

// The message dialog's font.
constexpr int kLetterFont = 5;

constexpr int kLeaveEffect = 18;

// A quarter of the remaining distance, with the sixteenths carried.
void easeAxis(int& cur, int& frac, int target) {
  if (target == cur) return;
  // Works in sixteenths: a distance of 10 gives 40, which moves 2 and carries 8. The carry lets
  // even a distance of 1 close, after four calls. For negative values the shift rounds down and
  // the mask stays positive, so nothing is lost.
  const int a = frac + (target - cur) * 4;
  cur += a >> 4;
  frac = a & 15;
}

}  // namespace

CaptchaCompanion::State& CaptchaCompanion::state() { return Tab::current().get<State>(); }

void CaptchaCompanion::loadSprite() { state().sprite = ImageLoader::loadImageX4(kSpritePath); }

void CaptchaCompanion::paint(DrawContext& g, int px, int py) {
  State& s = state();
  const Camera& cam = Camera::instance();
  const int tick = canvasView::frameCounter();
  const Char& player = Char::player();
  if (s.coming) {
    if (++s.comeTicks == 5) {
      s.coming = false;
      s.comeTicks = 0;
    }
    s.targetX = px - cam.cameraX;
    s.targetY = py - cam.cameraY;
  } else {
    if (tick % 3 == 0) {
      // Stays 20 behind the player's back, refreshed only every third frame.
      s.targetX = player.direction == 1 ? px - cam.cameraX - 20 : px - cam.cameraX + 20;
    }
    s.targetY = player.y - cam.cameraY - 40;
  }
  s.facing = px - cam.cameraX < s.curX ? -1 : 1;
  g.drawImage(s.challengeImage, s.curX, s.curY - 40, DrawContext::HCENTER | DrawContext::VCENTER);
  g.setColor(0xFFFFFF);
  g.fillRoundRect(s.curX - 25, s.curY - 70, 50, 20, 10, 10);
  g.setColor(0x000000);
  g.drawRoundRect(s.curX - 25, s.curY - 70, 50, 20, 10, 10);
  TextFont::font(kLetterFont).drawString(g, s.typedLetters, s.curX, s.curY - 65, TextFont::CENTER);
  if (s.leaving) {
    s.leaving = false;
    // The effect gets world coordinates, so the camera offset is added back.
    EffectList::add(std::make_shared<Effect>(kLeaveEffect, s.curX + cam.cameraX,
                                             s.curY + cam.cameraY, 2, 10, -1));
    s.letterChallenge = nullptr;
    s.targetX = -cam.cameraX;
    s.targetY = -cam.cameraY;
  }
  // Three frames are stacked vertically in the sprite, and the figure sits one pixel lower for
  // four of every ten ticks.
  g.drawRegion(s.sprite, 0, s.frameRow * kFrameSize, kFrameSize, kFrameSize,
               s.facing == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR, s.curX,
               s.curY + 3 + (tick % 10 > 5 ? 1 : 0), DrawContext::HCENTER | DrawContext::VCENTER);
  easeAxis(s.curY, s.fracY, s.targetY);
  easeAxis(s.curX, s.fracX, s.targetX);
  if (++s.frameTicks == 5) {
    s.frameTicks = 0;
    s.frameRow = (s.frameRow + 1) % 3;
  }
}

}  // namespace game
