/*
 * Plays numbered animations from the game's effect table until their loops run out. The static
 * play functions go through make, which builds the effect and puts it in the list its class names;
 * the caller then fills in the point, character or monster. From there update moves the frame on
 * and takes the effect out when it is done, while paint draws the current frame. Both paint
 * methods draw on one shared paint count.
 */
#include "world/effects/animated_effect.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {

template <class E>
std::shared_ptr<E> AnimatedEffect::make(int n, int loops) {
  const auto& table = GameData::state().effectTemplates;
  // Numbers count from 1: n = 1 takes entry 0, and with 50 entries both n = 0 and n = 51 return
  // null.
  if (n < 1 || static_cast<std::size_t>(n) > table.size()) return nullptr;
  auto e = std::make_shared<E>();
  e->animation = table[static_cast<std::size_t>(n - 1)];
  e->loops = static_cast<int16_t>(loops);
  // A subclass may declare list() protected, so the call goes through the base type; being
  // virtual, it still picks the subclass's list.
  static_cast<AnimatedEffect&>(*e).list().add(e);
  return e;
}

void AnimatedEffect::playAt(int n, int x, int y, int loops) {
  playAtTransformed(n, x, y, loops, 0);
}

void AnimatedEffect::playAtTransformed(int n, int x, int y, int loops, int transform) {
  if (auto e = make<AnimatedEffect>(n, loops)) {
    e->x = x;
    e->y = y;
    e->transform = transform;
  }
}

void AnimatedEffect::playOnMonster(int n, const std::shared_ptr<Monster>& monster, int loops) {
  if (auto e = make<AnimatedEffect>(n, loops)) e->monster = monster;
}

void AnimatedEffect::playOnCharacter(int n, const std::shared_ptr<Char>& character, int loops) {
  playOnCharacterTransformed(n, character, loops, 0);
}

void AnimatedEffect::playOnCharacterTransformed(int n, const std::shared_ptr<Char>& character,
                                                int loops, int transform) {
  if (auto e = make<AnimatedEffect>(n, loops)) {
    e->character = character;
    e->ridesCharacter = true;
    e->transform = transform;
  }
}

ShortEffectList& AnimatedEffect::list() { return state().generalEffects; }

void AnimatedEffect::update() {
  // With 3 frames and loops 2, the third update rewinds to frame 0 and leaves loops at 1, and the
  // sixth removes the effect. A starting value of 0 or less still gets one play.
  if (++frame >= static_cast<int32_t>(animation.frames.size())) {
    loops = static_cast<int16_t>(loops - 1);
    if (loops <= 0) {
      list().remove(this);
      return;
    }
    frame = 0;
  }
  if (!ridesCharacter || canvasView::frameCounter() % kRiderCheckFrames != 0) return;
  // A rider that has left the map takes its effect with it; the player never leaves.
  const std::shared_ptr<Char> rider = character.lock();
  if (rider && rider->isPlayer) return;
  if (!World::instance().characters.contains(rider.get())) list().remove(this);
}

bool AnimatedEffect::takePaintBudget() {
  int& count = state().animationPaintCount;
  // Refused calls count too, so at zoom 1 the eighth call and those after it fail until the count
  // is reset.
  if (DrawContext::zoom() == 1) ++count;
  return count <= kPaintsPerFrame;
}

bool AnimatedEffect::inView(int px, int py) {
  const Camera& cam = Camera::instance();
  return px >= cam.cameraX && px <= cam.cameraX + cam.viewWidth && py >= cam.cameraY &&
         py <= cam.cameraY + cam.viewHeight + 30;
}

void AnimatedEffect::paint(DrawContext& g) {
  if (!takePaintBudget()) return;
  if (const auto c = character.lock()) {
    x = c->x;
    y = c->y + canvasView::groundOffset();
  }
  // A monster wins over a character if both are set. When neither can be locked, x and y keep
  // their last values and the effect plays on there.
  if (const auto m = monster.lock()) {
    x = m->getX();
    y = m->getY() + canvasView::groundOffset();
  }
  const SmallAnimationFrame* f = animation.frameAt(frame);
  if (!f || !inView(x + f->dx, y + f->dy)) return;
  ImageStore::drawImageById(g, f->imageId, x + f->dx, y + f->dy, transform,
                            DrawContext::HCENTER | DrawContext::VCENTER);
}

void PointAnimation::start(int animationNumber, int x, int y, int loops) {
  if (auto a = make<PointAnimation>(animationNumber, loops)) {
    a->x = x;
    a->y = y;
  }
}

ShortEffectList& PointAnimation::list() { return state().pointAnimations; }

void PointAnimation::paint(DrawContext& g) {
  if (!takePaintBudget()) return;
  if (const SmallAnimationFrame* f = animation.frameAt(frame)) {
    ImageStore::drawImageById(g, f->imageId, x + f->dx, y + f->dy, 0,
                              DrawContext::HCENTER | DrawContext::VCENTER);
  }
}

}  // namespace game
