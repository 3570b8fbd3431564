#pragma once

// A frame of recorded renderer calls drawn again by bare SDL, as the least a loop must do to
// show the same screen: each picture copied from an SDL texture of its pixels to the same
// place (an opaque one without blending, a picture of one pixel as a fill), each fill, each glyph of a text copied from the font's atlas pages in the text's
// colour, a text of several passes as one picture of the passes (as the client's renderer
// makes it), and the clip groups as SDL's clip rectangle. Pictures, pages and pass pictures
// are copied when it is made, so the client may be gone before upload() and draw().
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bench/call_recorder.h"
#include "engine/color.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace bench {

class BareCalls {
 public:
  // The calls of a frame on an output of the size, cleared in the colour.
  BareCalls(const std::vector<CallRecorder::Call>& calls, engine::Size output,
            engine::Color clear = engine::Color::black())
      : clear_(clear) {
    Placement at(output.w, output.h);
    for (const CallRecorder::Call& c : calls) {
      source_ = {static_cast<int>(&c - calls.data()), c.kind};
      switch (c.kind) {
        case CallRecorder::Kind::Texture:
          if (!c.texture) break;
          if (c.texture->width() == 1 && c.texture->height() == 1) {
            const engine::Rgba p = c.texture->pixel(0, 0);
            addFill(at, c.rect, {c.color.r * p.r / 255.0f, c.color.g * p.g / 255.0f,
                                 c.color.b * p.b / 255.0f, c.color.a * p.a / 255.0f});
          } else {
            addCopy(at, pictureOf(*c.texture), *c.texture, c.rect, c.uv, c.color);
          }
          break;
        case CallRecorder::Kind::Fill:
          addFill(at, c.rect, c.color);
          break;
        case CallRecorder::Kind::Text:
          addText(at, c, c.style.color);
          break;
        case CallRecorder::Kind::TextPasses:
          if (c.passes.size() < 2) {
            for (const engine::TextPass& p : c.passes) {
              CallRecorder::Call one = c;
              one.rect.x += p.dx;
              one.rect.y += p.dy;
              addText(at, one, p.color);
            }
          } else {
            addPassPicture(at, c);
          }
          break;
        case CallRecorder::Kind::BeginClip:
          at.beginClip(c.rect);
          break;
        case CallRecorder::Kind::EndClip:
          at.endClip();
          break;
        case CallRecorder::Kind::Matrix:
          at.matrix = c.matrix;
          break;
        case CallRecorder::Kind::Push:
          at.saved.push_back(at.matrix);
          break;
        case CallRecorder::Kind::Pop:
          if (!at.saved.empty()) {
            at.matrix = at.saved.back();
            at.saved.pop_back();
          }
          break;
      }
    }
  }
  ~BareCalls() { dropTextures(); }
  BareCalls(const BareCalls&) = delete;
  BareCalls& operator=(const BareCalls&) = delete;

  std::size_t copies() const { return ops_.size(); }
  // What the last draw() drew: the recorded calls that it drew something for, and the SDL
  // copies and fills it made of them.
  const CallCount& lastDrawn() const { return drawn_; }
  std::size_t lastOps() const { return drawnOps_; }

  // The pictures as textures of the renderer, which draw() then draws on. False when one
  // could not be made.
  bool upload(SDL_Renderer* renderer) {
    dropTextures();
    renderer_ = renderer;
    for (const Picture& p : pictures_) {
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, p.w, p.h);
      if (!t) return false;
      SDL_UpdateTexture(t, nullptr, p.pixels.data(), p.w * 4);
      textures_.push_back(t);
    }
    return true;
  }

  // Draws the frame; the caller presents it.
  void draw() {
    if (!renderer_ || textures_.size() != pictures_.size()) return;
    SDL_SetRenderDrawColor(renderer_, byte(clear_.r), byte(clear_.g), byte(clear_.b),
                           byte(clear_.a));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    const SDL_Rect* clip = nullptr;
    drawn_ = {};
    drawnOps_ = 0;
    int lastSource = -1;
    for (const Op& op : ops_) {
      if (op.source.index != lastSource) {
        lastSource = op.source.index;
        countDrawn(op.source.kind);
      }
      ++drawnOps_;
      if (!sameClip(clip, op.clip)) {
        clip = op.clip.w < 0 ? nullptr : &op.clip;
        SDL_RenderSetClipRect(renderer_, clip);
      }
      if (op.kind == Op::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   op.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, byte(op.color.r), byte(op.color.g), byte(op.color.b),
                               byte(op.color.a));
        SDL_RenderFillRect(renderer_, &op.dst);
      } else {
        SDL_Texture* t = textures_[static_cast<std::size_t>(op.picture)];
        SDL_SetTextureColorMod(t, byte(op.color.r), byte(op.color.g), byte(op.color.b));
        SDL_SetTextureAlphaMod(t, byte(op.color.a));
        SDL_SetTextureBlendMode(t, pictures_[static_cast<std::size_t>(op.picture)].opaque &&
                                           op.color.a >= 1
                                       ? SDL_BLENDMODE_NONE
                                       : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(renderer_, t, &op.src, &op.dst, 0, nullptr, op.flip);
      }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

 private:
  using RectF = engine::RectF;

  // The recorded call an operation was made of.
  struct Source {
    int index = -1;
    CallRecorder::Kind kind = CallRecorder::Kind::EndClip;
  };

  struct Op {
    enum Kind { Copy, Fill } kind = Copy;
    int picture = -1;
    SDL_Rect src{};
    SDL_Rect dst{};
    SDL_Rect clip{0, 0, -1, -1};  // w < 0: none
    engine::Color color;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Source source{};
  };
  void countDrawn(CallRecorder::Kind kind) {
    switch (kind) {
      case CallRecorder::Kind::Texture: ++drawn_.pictures; break;
      case CallRecorder::Kind::Fill: ++drawn_.fills; break;
      case CallRecorder::Kind::Text:
      case CallRecorder::Kind::TextPasses: ++drawn_.texts; break;
      default: break;
    }
  }
  void push(Op op) {
    op.source = source_;
    ops_.push_back(op);
  }

  // Where a call lands on the output: the matrix in force, the clip groups' origin and clip.
  struct Placement {
    Placement(int w, int h) : outW(w), outH(h) {}
    int outW, outH;
    engine::Matrix2D matrix;
    std::vector<engine::Matrix2D> saved;
    struct Group {
      engine::PointF origin;
      SDL_Rect clip;
    };
    std::vector<Group> groups;
    SDL_Rect clip{0, 0, -1, -1};

    // The rectangle on the output (axis-aligned: the bounds of a turned one).
    RectF place(const RectF& r) const {
      const engine::PointF o = groups.empty() ? engine::PointF{} : groups.back().origin;
      const engine::PointF a = matrix.apply({r.x, r.y});
      const engine::PointF b = matrix.apply({r.x + r.w, r.y + r.h});
      return {o.x + std::min(a.x, b.x), o.y + std::min(a.y, b.y), std::abs(b.x - a.x),
              std::abs(b.y - a.y)};
    }
    void beginClip(const RectF& r) {
      const engine::PointF o = groups.empty() ? engine::PointF{} : groups.back().origin;
      const SDL_Rect parent = groups.empty() ? SDL_Rect{0, 0, outW, outH} : groups.back().clip;
      const float x = r.x + o.x, y = r.y + o.y;
      const SDL_Rect mine = rounded({x, y, r.w, r.h});
      SDL_Rect both{};
      if (!SDL_IntersectRect(&parent, &mine, &both)) both = {0, 0, 0, 0};
      groups.push_back({{x, y}, both});
      clip = both;
    }
    void endClip() {
      if (groups.empty()) return;
      groups.pop_back();
      clip = groups.empty() ? SDL_Rect{0, 0, -1, -1} : groups.back().clip;
    }
  };

  static std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  static SDL_Rect rounded(const RectF& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
            static_cast<int>(std::lround(r.y + r.h)) - y0};
  }
  static bool sameClip(const SDL_Rect* now, const SDL_Rect& want) {
    if (!now) return want.w < 0;
    return want.w >= 0 && now->x == want.x && now->y == want.y && now->w == want.w &&
           now->h == want.h;
  }

  struct Picture {
    int w = 0, h = 0;
    std::vector<engine::Rgba> pixels;  // rows from the top
    bool opaque = false;
  };

  int make(int w, int h, std::vector<engine::Rgba> pixels) {
    const bool opaque = std::all_of(pixels.begin(), pixels.end(),
                                    [](const engine::Rgba& p) { return p.a == 255; });
    pictures_.push_back({w, h, std::move(pixels), opaque});
    return static_cast<int>(pictures_.size()) - 1;
  }
  int pictureOf(const engine::Texture& texture) {
    auto [it, added] = byTexture_.try_emplace(texture.id(), -1);
    if (added) it->second = make(texture.width(), texture.height(), texture.pixels());
    return it->second;
  }
  void dropTextures() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    textures_.clear();
  }

  void addFill(const Placement& at, const RectF& rect, engine::Color color) {
    if (color.a <= 0) return;
    push({Op::Fill, -1, {}, rounded(at.place(rect)), at.clip, color});
  }

  // The region `uv` (v counted from the bottom) of the texture, into dst; negative sizes
  // mirror, as the engine's renderer does.
  void addCopy(const Placement& at, int picture, const engine::Texture& texture, RectF dst,
               const engine::UvRect& uv, engine::Color tint) {
    if (picture < 0 || dst.w == 0 || dst.h == 0 || tint.a <= 0) return;
    int flip = SDL_FLIP_NONE;
    if (dst.w < 0) {
      dst.x += dst.w;
      dst.w = -dst.w;
      flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
      dst.y += dst.h;
      dst.h = -dst.h;
      flip |= SDL_FLIP_VERTICAL;
    }
    float u = uv.u, v = uv.v, uw = uv.uw, vh = uv.vh;
    if (uw < 0) {
      u += uw;
      uw = -uw;
      flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (vh < 0) {
      v += vh;
      vh = -vh;
      flip ^= SDL_FLIP_VERTICAL;
    }
    const auto w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const SDL_Rect src = rounded({u * w, (1 - v - vh) * h, uw * w, vh * h});
    if (src.w <= 0 || src.h <= 0) return;
    push({Op::Copy, picture, src, rounded(at.place(dst)), at.clip, tint,
          static_cast<SDL_RendererFlip>(flip)});
  }

  // The text's top-left as its alignment places its layout in the rectangle.
  static engine::PointF placed(const engine::TextLayout& layout, const RectF& rect,
                               engine::TextAlign align) {
    const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    const auto w = static_cast<float>(layout.size.w), h = static_cast<float>(layout.size.h);
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
    const float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - h) / 2 : rect.y + rect.h - h;
    return {std::round(x), std::round(y)};
  }
  static engine::LineAlign linesOf(const std::string& text, engine::TextAlign align) {
    const int column = static_cast<int>(align) % 3;
    if (text.find('\n') == std::string::npos) return engine::LineAlign::Left;
    return column == 1   ? engine::LineAlign::Center
           : column == 2 ? engine::LineAlign::Right
                         : engine::LineAlign::Left;
  }

  void addText(const Placement& at, const CallRecorder::Call& c, engine::Color color) {
    if (!c.style.font || c.text.empty() || color.a <= 0) return;
    const auto layout = c.style.font->layout(c.text, linesOf(c.text, c.style.align));
    if (!layout) return;
    const engine::PointF o = placed(*layout, c.rect, c.style.align);
    for (const engine::TextLayout::Glyph& g : layout->glyphs) {
      const auto pw = static_cast<float>(g.page->width()), ph = static_cast<float>(g.page->height());
      const auto gw = static_cast<float>(g.src.w), gh = static_cast<float>(g.src.h);
      addCopy(at, pictureOf(*g.page), *g.page,
              {o.x + static_cast<float>(g.x), o.y + static_cast<float>(g.y), gw, gh},
              engine::UvRect::fromPixels(static_cast<int>(pw), static_cast<int>(ph),
                                         static_cast<float>(g.src.x), static_cast<float>(g.src.y),
                                         gw, gh),
              color);
    }
  }

  // The passes' glyphs put together over one picture the size of the passes' extent, and that
  // picture copied once.
  void addPassPicture(const Placement& at, const CallRecorder::Call& c) {
    if (!c.style.font || c.text.empty()) return;
    const auto layout = c.style.font->layout(c.text, linesOf(c.text, c.style.align));
    if (!layout) return;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const engine::TextPass& p : c.passes) {
      minX = std::min(minX, p.dx);
      minY = std::min(minY, p.dy);
      maxX = std::max(maxX, p.dx);
      maxY = std::max(maxY, p.dy);
    }
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    const int w = layout->size.w + static_cast<int>(std::ceil(maxX)) - left;
    const int h = layout->size.h + static_cast<int>(std::ceil(maxY)) - top;
    if (w <= 0 || h <= 0) return;
    std::vector<engine::Rgba> pixels(static_cast<std::size_t>(w) * h, engine::Rgba{0, 0, 0, 0});
    for (const engine::TextPass& p : c.passes) {
      for (const engine::TextLayout::Glyph& g : layout->glyphs) {
        const std::vector<engine::Rgba> glyph = g.page->readPixels(g.src);
        for (int y = 0; y < g.src.h; ++y) {
          for (int x = 0; x < g.src.w; ++x) {
            const int px = g.x + x + static_cast<int>(p.dx) - left;
            const int py = g.y + y + static_cast<int>(p.dy) - top;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            const float a = glyph[static_cast<std::size_t>(y) * g.src.w + x].a / 255.0f * p.color.a;
            engine::Rgba& d = pixels[static_cast<std::size_t>(py) * w + px];
            auto over = [a](std::uint8_t dst, float src) {
              return static_cast<std::uint8_t>(src * 255.0f * a + dst * (1 - a) + 0.5f);
            };
            d = {over(d.r, p.color.r), over(d.g, p.color.g), over(d.b, p.color.b),
                 static_cast<std::uint8_t>(std::min(255.0f, a * 255.0f + d.a * (1 - a)))};
          }
        }
      }
    }
    const int picture = make(w, h, std::move(pixels));
    const engine::PointF o = placed(*layout, c.rect, c.style.align);
    const RectF dst{o.x + static_cast<float>(left), o.y + static_cast<float>(top),
                    static_cast<float>(w), static_cast<float>(h)};
    push({Op::Copy, picture, {0, 0, w, h}, rounded(at.place(dst)), at.clip,
          engine::Color::white()});
  }

  SDL_Renderer* renderer_ = nullptr;
  engine::Color clear_;
  Source source_;
  CallCount drawn_;
  std::size_t drawnOps_ = 0;
  std::vector<Op> ops_;
  std::vector<Picture> pictures_;
  std::map<std::uint64_t, int> byTexture_;  // engine texture id: its picture
  std::vector<SDL_Texture*> textures_;      // by picture, once uploaded
};

}  // namespace bench
