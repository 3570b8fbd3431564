// The engine's drawing path against a bare SDL copy loop drawing the same quads, on the
// software renderer and on the window's renderer, their frames taking turns. Prints the ratio
// of each renderer.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "bench/bench_display.h"
#include "bench/sprite_atlas.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace {

using bench::atlasPixels;
using bench::kAtlas;
using bench::Quad;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuads = 10000;

// The list is built on the first call and kept for the whole run, so both sides walk the same
// rectangles in the same order on each target.
const std::vector<Quad>& quads() {
  static const std::vector<Quad> all = bench::scatteredQuads(kQuads, kWidth, kHeight);
  return all;
}

// The same quads straight through SDL, from the same atlas.
class BareQuads {
 public:
  // Each early return leaves texture_ null, so the bool operator reports a missing renderer and a
  // failed texture alike.
  explicit BareQuads(bench::Target target) : sdl_(target, kWidth, kHeight) {
    if (!sdl_) return;
    texture_ = SDL_CreateTexture(sdl_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    if (!texture_) return;
    const std::vector<std::uint32_t> argb = bench::atlasArgb();
    // The null rectangle updates the whole texture, and the pitch is in bytes: kAtlas pixels a row
    // at 4 bytes each for ARGB8888.
    SDL_UpdateTexture(texture_, nullptr, argb.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  // This body runs before the member sdl_ is destroyed, so the texture is released ahead of the
  // object that supplied its renderer.
  ~BareQuads() {
    if (texture_) SDL_DestroyTexture(texture_);
  }
  explicit operator bool() const { return texture_ != nullptr; }
  std::string name() const { return sdl_.name(); }

  void frame() {
    SDL_Renderer* r = sdl_.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads()) SDL_RenderCopy(r, texture_, &q.src, &q.dst);
    sdl_.present();
    sdl_.pump();
  }

 private:
  bench::BareSdl sdl_;
  SDL_Texture* texture_ = nullptr;
};

void engineFrame(engine::Renderer& renderer, const engine::Texture& atlas) {
  renderer.beginFrame();
  for (const Quad& q : quads()) {
    renderer.drawTexture(
        atlas,
        {static_cast<float>(q.dst.x), static_cast<float>(q.dst.y), static_cast<float>(q.dst.w),
         static_cast<float>(q.dst.h)},
        engine::UvRect::fromPixels(kAtlas, kAtlas, static_cast<float>(q.src.x),
                                   static_cast<float>(q.src.y), static_cast<float>(q.src.w),
                                   static_cast<float>(q.src.h)));
  }
  renderer.endFrame();
}

void measure(bench::Target target) {
  try {
    // Declared first, so the engine outlives the bare loop and the atlas when the block ends. A
    // StartError thrown in this block ends this target only, and main goes on to the next.
    engine::Engine e(bench::drawingEngine(target, kWidth, kHeight));
    BareQuads bare(target);
    auto atlas = engine::Texture::fromPixels(kAtlas, kAtlas, atlasPixels());
    if (!bare || !atlas || !e.renderer()) {
      std::printf("%s: cannot draw (%s)\n", bare.name().c_str(), SDL_GetError());
      return;
    }
    engine::Renderer& renderer = *e.renderer();
    auto ours = [&] { engineFrame(renderer, *atlas); };
    auto yardstick = [&] { bare.frame(); };
    // The returned timings of these rounds are dropped, so first-use costs stay out of the printed
    // means.
    bench::interleaved(5, ours, yardstick);  // uploads and first frames
    // Argument order decides whose time is whose: ours goes first, so firstMs is printed as the
    // engine's and secondMs as bare SDL's.
    const bench::Pair p = bench::interleaved(30, ours, yardstick);
    std::printf(
        "%s, %d quads a frame: engine %.2f ms, bare SDL %.2f ms, ratio %.3f (goal <= 1.3)\n",
        bare.name().c_str(), kQuads, p.firstMs, p.secondMs, p.ratio());
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

}  // namespace

// The exit status is 0 even when a target could not be drawn or measured; only the printed lines
// tell.
int main(int, char** argv) {
  bench::ensureDisplay(argv);
  for (bench::Target target : bench::targets()) measure(target);
  return 0;
}
