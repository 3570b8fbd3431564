#include "world/companion.h"

#include <memory>
#include <utility>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/util.h"
#include "net/data_reader.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"

namespace game {
namespace {

constexpr int kDefaultFrameSize = 32;
constexpr int kVanishAnimation = 60;

int bob() { return canvasView::frameCounter() % 10 > 5 ? 1 : 0; }

// A quarter of the remaining distance, with the sixteenths carried.
void glideAxis(int& pos, int& frac, int to) {
  if (to == pos) return;
  const int a = frac + 4 * (to - pos);
  pos += a >> 4;
  frac = a & 15;
}

}  // namespace

Companion::Companion() : frame(Util::randomRange(0, 3)) {}

void Companion::setFrames(int count, std::vector<int> serverFrames, int w, int h) {
  if (count < 1) return;
  // An empty list keeps the default frames: the animation needs at least one.
  if (!serverFrames.empty()) frames = std::move(serverFrames);
  frameCount = count;
  frameW = w;
  frameH = h;
}

void Companion::update() {
  glideAxis(x, xFrac, xTo);
  glideAxis(y, yFrac, yTo);
  if (canvasView::frameCounter() % 3 == 0) {
    frame = frames[static_cast<std::size_t>(frameIndex)];
    ++frameIndex;
  }
  if (frameIndex >= static_cast<int>(frames.size())) frameIndex = 0;
}

void Companion::paint(DrawContext& g) const {
  const bool standard = frameCount < 1;
  const int w = standard ? kDefaultFrameSize : frameW;
  const int h = standard ? kDefaultFrameSize : frameH;
  ImageStore::drawFrameById(g, imageId, frame, x, y + 3 + (standard ? bob() : 0), w, h,
                            facing == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                            DrawContext::HCENTER | DrawContext::VCENTER);
}

void Companion::vanish() const { AnimatedEffect::playAt(kVanishAnimation, x, y + 3 + bob(), 1); }

void Companion::applySwitch(Char& owner, net::DataReader& r) {
  if (r.readByte() != 1) {
    if (owner.companion) owner.companion->vanish();
    owner.companion = nullptr;
    return;
  }
  auto next = std::make_shared<Companion>();
  next->imageId = r.readShort();
  // Older servers end the message early: no count is no animation, and an animation whose
  // list or size is left out keeps what came (no list, size 0). A list longer than the bytes
  // left still ends the message.
  const int count = r.available() > 0 ? r.readByte() : -1;
  if (count > 0) {
    std::vector<int> serverFrames;
    int w = 0;
    int h = 0;
    if (r.available() > 0) {
      serverFrames.resize(static_cast<std::size_t>(r.checkCount(r.readByte(), 1)));
      for (int& f : serverFrames) f = r.readByte();
      if (r.available() >= 2) w = r.readShort();
      if (r.available() >= 2) h = r.readShort();
    }
    next->setFrames(count, std::move(serverFrames), w, h);
  }
  owner.companion = std::move(next);
}

}  // namespace game
