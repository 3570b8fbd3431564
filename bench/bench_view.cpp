// A frame of a window larger than the design size: the engine draws the game's view (1066 x 600
// for a 1920 x 1080 window) on a picture and stretches it over the window. Against a bare SDL
// loop doing the same (the same quads on a target texture of the view's size, stretched with
// linear filtering, presented), and that bare loop against the same quads drawn 1:1 straight
// to the window: what the stretch itself costs. On the software renderer and on the window's
// renderer, frames taking turns.
#include <cstdio>
#include <vector>

#include "bench/bench_display.h"  // SDL, for the bare loop
#include "bench/sprite_atlas.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/view_scale.h"

namespace {

using bench::atlasPixels;
using bench::kAtlas;
using bench::Quad;

constexpr engine::Size kWindow{1920, 1080};
constexpr engine::Size kDesign{1024, 600};
constexpr int kQuads = 2000;

const engine::Size& view() {
  static const engine::Size v = engine::ViewScale::of(kWindow, kDesign).view;
  return v;
}

const std::vector<Quad>& quads() {
  static const std::vector<Quad> all = bench::scatteredQuads(kQuads, view().w, view().h);
  return all;
}

// The same quads straight through SDL: on a view-sized target stretched over the output, or
// 1:1 on the output.
class BareView {
 public:
  explicit BareView(bench::Target target) : sdl_(target, kWindow.w, kWindow.h) {
    if (!sdl_) return;
    SDL_Renderer* r = sdl_.renderer();
    texture_ =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view().w,
                                view().h);
    if (!texture_ || !target_) return;
    const std::vector<std::uint32_t> argb = bench::atlasArgb();
    SDL_UpdateTexture(texture_, nullptr, argb.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  }
  ~BareView() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (target_) SDL_DestroyTexture(target_);
  }
  explicit operator bool() const { return texture_ && target_; }
  std::string name() const { return sdl_.name(); }

  void frame(bool scaled) {
    SDL_Renderer* r = sdl_.renderer();
    if (scaled) SDL_SetRenderTarget(r, target_);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads()) SDL_RenderCopy(r, texture_, &q.src, &q.dst);
    if (scaled) {
      SDL_SetRenderTarget(r, nullptr);
      SDL_RenderCopy(r, target_, nullptr, nullptr);
    }
    sdl_.present();
    sdl_.pump();
  }

 private:
  bench::BareSdl sdl_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* target_ = nullptr;
};

// Draws the quads on the screen the game sees, at each repaint.
class QuadPainter : public engine::Behaviour {
 public:
  explicit QuadPainter(const engine::Texture& atlas) : atlas_(atlas) {}
  void gui() override {
    engine::Engine& e = *engine::Engine::current();
    if (e.input().current().type != engine::EventType::Repaint) return;
    engine::Renderer& r = *e.renderer();
    for (const Quad& q : quads()) {
      r.drawTexture(atlas_,
                    {static_cast<float>(q.dst.x), static_cast<float>(q.dst.y),
                     static_cast<float>(q.dst.w), static_cast<float>(q.dst.h)},
                    engine::UvRect::fromPixels(
                        kAtlas, kAtlas, static_cast<float>(q.src.x), static_cast<float>(q.src.y),
                        static_cast<float>(q.src.w), static_cast<float>(q.src.h)));
    }
  }

 private:
  const engine::Texture& atlas_;
};

void measure(bench::Target target) {
  try {
    engine::Engine::Options o = bench::drawingEngine(target, kWindow.w, kWindow.h);
    o.designSize = kDesign;
    o.targetFrameRate = 0;
    engine::Engine e(o);
    BareView bare(target);
    auto atlas = engine::Texture::fromPixels(kAtlas, kAtlas, atlasPixels());
    if (!bare || !atlas || !e.renderer()) {
      std::printf("%s: cannot draw (%s)\n", bare.name().c_str(), SDL_GetError());
      return;
    }
    e.keepAlive<QuadPainter>(*atlas);
    e.frame();
    const engine::ViewScale v = e.view();
    if (!v.scaled()) {
      std::printf("%s: the window is %dx%d, not larger than the design size: not measured\n",
                  bare.name().c_str(), v.window.w, v.window.h);
      return;
    }
    auto ours = [&] { e.frame(); };
    auto scaled = [&] { bare.frame(true); };
    auto straight = [&] { bare.frame(false); };
    bench::interleaved(5, ours, scaled);  // uploads and first frames
    const bench::Pair p = bench::interleaved(60, ours, scaled);
    const bench::Pair stretch = bench::interleaved(60, scaled, straight);
    std::printf(
        "%s, %dx%d window, view %dx%d, %d quads a frame: engine %.2f ms, bare SDL %.2f ms, "
        "ratio %.3f (goal <= 1.3); the bare stretch against 1:1: %.2f ms / %.2f ms, ratio "
        "%.3f\n",
        bare.name().c_str(), v.window.w, v.window.h, v.view.w, v.view.h, kQuads, p.firstMs,
        p.secondMs, p.ratio(), stretch.firstMs, stretch.secondMs, stretch.ratio());
  } catch (const engine::StartError& e) {
    std::printf("window renderer: not measured (%s)\n", e.what());
  }
}

}  // namespace

int main(int, char** argv) {
  bench::ensureDisplay(argv);
  bench::VideoHold video;
  for (bench::Target target : bench::targets()) measure(target);
  return 0;
}
