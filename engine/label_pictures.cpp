/*
 * Flattens text drawn in several tinted, offset passes into one texture and keeps the results in a
 * bounded cache. A lookup packs font id, alignment, passes and text into a byte key; a hit moves
 * its entry to the front of the list, while a miss composes the picture, adds it there and then
 * drops entries from the back. The list owns the key strings and the map only views them, so list,
 * map and byte total have to change together.
 */
#include "engine/label_pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/texture.h"

namespace engine {
namespace {

std::size_t bytesOf(const LabelPicture& label) {
  return static_cast<std::size_t>(label.picture->width()) * label.picture->height() * 4;
}

void appendBytes(std::string& key, const void* data, std::size_t n) {
  key.append(static_cast<const char*>(data), n);
}

// Halves round away from zero: 0.5 gives 1 and -0.5 gives -1. The key and the composition both
// round through here, so offsets that share a key also share their pixels.
int whole(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::shared_ptr<const LabelPicture> LabelPictures::compose(const TextLayout& layout,
                                                           std::span<const TextPass> passes) {
  if (layout.glyphs.empty() || passes.empty()) return nullptr;
  int gx0 = INT32_MAX, gy0 = INT32_MAX, gx1 = INT32_MIN, gy1 = INT32_MIN;
  for (const TextLayout::Glyph& g : layout.glyphs) {
    gx0 = std::min(gx0, g.x);
    gy0 = std::min(gy0, g.y);
    gx1 = std::max(gx1, g.x + g.src.w);
    gy1 = std::max(gy1, g.y + g.src.h);
  }
  int dx0 = INT32_MAX, dy0 = INT32_MAX, dx1 = INT32_MIN, dy1 = INT32_MIN;
  for (const TextPass& p : passes) {
    dx0 = std::min(dx0, whole(p.dx));
    dy0 = std::min(dy0, whole(p.dy));
    dx1 = std::max(dx1, whole(p.dx));
    dy1 = std::max(dy1, whole(p.dy));
  }
  // Glyph extent plus the spread of the offsets: glyphs spanning x 0 to 10 with passes at 0 and 2
  // need 12 pixels.
  const int w = gx1 - gx0 + dx1 - dx0;
  const int h = gy1 - gy0 + dy1 - dy0;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return nullptr;

  // Each glyph's coverage, read once for all the passes.
  std::vector<std::vector<float>> coverage;
  coverage.reserve(layout.glyphs.size());
  for (const TextLayout::Glyph& g : layout.glyphs) {
    std::vector<float>& c = coverage.emplace_back(static_cast<std::size_t>(g.src.w) * g.src.h);
    for (int y = 0; y < g.src.h; ++y)
      for (int x = 0; x < g.src.w; ++x)
        c[static_cast<std::size_t>(y) * g.src.w + x] =
            g.page->pixel(g.src.x + x, g.src.y + y).a / 255.0f;
  }
  // Premultiplied, so that laying the picture over a screen equals laying each pass over it.
  std::vector<float> sum(static_cast<std::size_t>(w) * h * 4, 0.0f);
  for (const TextPass& p : passes) {
    const Color& tint = p.color;
    for (std::size_t k = 0; k < layout.glyphs.size(); ++k) {
      const TextLayout::Glyph& g = layout.glyphs[k];
      // Subtracting both minimums keeps every index at zero or above: with offsets -1 and 1, the
      // leftmost glyph lands in columns 0 and 2.
      const int left = g.x - gx0 + whole(p.dx) - dx0;
      const int top = g.y - gy0 + whole(p.dy) - dy0;
      for (int y = 0; y < g.src.h; ++y) {
        for (int x = 0; x < g.src.w; ++x) {
          const float a = coverage[k][static_cast<std::size_t>(y) * g.src.w + x] * tint.a;
          if (a <= 0) continue;
          float* d = &sum[(static_cast<std::size_t>(top + y) * w + left + x) * 4];
          const float keep = 1 - a;
          d[0] = tint.r * a + d[0] * keep;
          d[1] = tint.g * a + d[1] * keep;
          d[2] = tint.b * a + d[2] * keep;
          // Source-over blending: a pass of alpha 0.5 over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
          d[3] = a + d[3] * keep;
        }
      }
    }
  }
  std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const float* d = &sum[i * 4];
    // Skipping clear pixels also avoids dividing by zero below, where the premultiplied sums are
    // turned back into straight colour.
    if (d[3] <= 0) continue;
    pixels[i] = {byte(d[0] / d[3]), byte(d[1] / d[3]), byte(d[2] / d[3]), byte(d[3])};
  }
  auto label = std::make_shared<LabelPicture>();
  label->picture = Texture::fromPixels(w, h, std::move(pixels));
  if (!label->picture) return nullptr;
  label->origin = {static_cast<float>(gx0 + dx0), static_cast<float>(gy0 + dy0)};
  return label;
}

// The layout is not part of the key, so it must follow from the font, text and alignment alone; a
// hit never looks at it.
std::shared_ptr<const LabelPicture> LabelPictures::get(const Font& font, std::string_view utf8,
                                                       const TextLayout& layout, LineAlign lines,
                                                       std::span<const TextPass> passes) {
  std::string key;
  const std::uint64_t id = font.id();
  appendBytes(key, &id, sizeof id);
  const auto align = static_cast<std::uint8_t>(lines);
  appendBytes(key, &align, sizeof align);
  for (const TextPass& p : passes) {
    const Rgba c = p.color.toRgba();
    const std::int32_t d[2] = {whole(p.dx), whole(p.dy)};
    appendBytes(key, d, sizeof d);
    appendBytes(key, &c, sizeof c);
  }
  // The passes' count ends them: a text cannot be taken for a pass.
  const auto count = static_cast<std::uint32_t>(passes.size());
  appendBytes(key, &count, sizeof count);
  key.append(utf8);
  if (const auto it = byKey_.find(key); it != byKey_.end()) {
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }
  std::shared_ptr<const LabelPicture> label = compose(layout, passes);
  // A null result is not remembered, so the same request is composed again next time.
  if (!label) return nullptr;
  order_.emplace_front(std::move(key), label);
  // The view must be taken from the string inside the list node: the local key has been moved
  // from, and nodes stay put when spliced.
  byKey_.emplace(order_.front().first, order_.begin());
  bytes_ += bytesOf(*label);
  // The newest entry stays even if it alone exceeds maxBytes. A full 2048 by 2048 picture takes 16
  // MiB, exactly the default limit.
  while (order_.size() > 1 && (order_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes)) {
    bytes_ -= bytesOf(*order_.back().second);
    // The map entry goes first, because its key points into the string that pop_back destroys.
    byKey_.erase(order_.back().first);
    order_.pop_back();
  }
  return label;
}

void LabelPictures::clear() {
  byKey_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace engine
