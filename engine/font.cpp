#include "engine/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/sdl_surface.h"
#include "engine/texture.h"
#include "engine/utf8.h"

namespace engine {
namespace {

// The font library shares one rasteriser between all faces: one call at a time.
std::mutex& libraryMutex() {
  static std::mutex mutex;
  return mutex;
}

bool initLibrary(std::string* error) {
  static bool ok = false;
  static std::once_flag once;
  std::call_once(once, [] {
    ok = TTF_Init() == 0;
    if (!ok) log::error(std::string("font library: ") + TTF_GetError());
  });
  if (!ok && error) *error = "font library unavailable";
  return ok;
}

std::atomic<std::uint64_t> nextFontId{1};

// Splits on '\n'; a text ending in '\n' ends with an empty line, as the renderer draws it.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// The character at s[i], moving i past it; a malformed sequence is one replacement
// character per byte, as the font library draws it.
std::uint32_t decode(std::string_view s, std::size_t& i) {
  const std::size_t n = utf8::sequenceLength(s, i);
  const auto lead = static_cast<std::uint8_t>(s[i]);
  if (n == 0) {
    ++i;
    return 0xFFFD;
  }
  if (n == 1) {
    ++i;
    return lead;
  }
  std::uint32_t c = lead & (0x7Fu >> n);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<std::uint8_t>(s[i + k]) & 0x3Fu);
  i += n;
  return c;
}

}  // namespace

struct Font::Face {
  // One glyph of the atlas. Its ink box is placed from the pen position at the line's top;
  // minX and maxX are the library's horizontal extent of it, which a line's width counts.
  struct Glyph {
    int advance = 0;
    int minX = 0, maxX = 0;
    int page = -1;  // no ink: nothing to draw
    RectI src;
    int left = 0, top = 0;
  };

  TTF_Font* font = nullptr;
  int ascent = 0;
  int height = 0;
  int skip = 0;
  std::unordered_map<std::uint32_t, Glyph> glyphs;
  std::vector<std::shared_ptr<Texture>> pages;
  int pageSide = 256;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;

  ~Face() {
    if (font) {
      std::lock_guard lock(libraryMutex());
      TTF_CloseFont(font);
    }
  }

  // Room for a w × h picture (with a pixel between pictures): which page, where. The atlas
  // starts again when it is full; layouts made before keep the pages they use.
  bool place(int w, int h, int& page, int& x, int& y) {
    if (w + 1 > pageSide || h + 1 > pageSide) return false;
    if (!pages.empty() && shelfX + w + 1 > pageSide) {
      shelfY += shelfHeight + 1;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (pages.empty() || shelfY + h + 1 > pageSide) {
      if (static_cast<int>(pages.size()) == kMaxAtlasPages) {
        pages.clear();
        glyphs.clear();
      }
      auto fresh = Texture::create(pageSide, pageSide);
      if (!fresh) return false;
      pages.push_back(std::move(fresh));
      shelfX = shelfY = shelfHeight = 0;
    }
    page = static_cast<int>(pages.size()) - 1;
    x = shelfX;
    y = shelfY;
    shelfX += w + 1;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }

  // The glyph of the character, rendered into the atlas the first time it is asked for.
  Glyph glyph(std::uint32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
      g.advance = advance;
      g.minX = minX;
      g.maxX = maxX;
    }
    if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, {255, 255, 255, 255})) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(rendered);
      if (rgba) {
        placeInk(g, rgba, minX, maxY);
        SDL_FreeSurface(rgba);
      }
    }
    glyphs.emplace(codepoint, g);
    return g;
  }

  // The rendered glyph holds its pen position at the line's top at (xStart, yStart): moved
  // right by what the glyph reaches left of the pen, and down by what it reaches above the
  // ascent. Only the box of its ink goes to the atlas.
  void placeInk(Glyph& g, SDL_Surface* rgba, int minX, int maxY) {
    const std::vector<Rgba> px = sdl::surfacePixels(rgba);
    const int w = rgba->w, h = rgba->h;
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (px[static_cast<std::size_t>(y) * w + x].a == 0) continue;
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
    }
    if (r < 0) return;
    const int iw = r - l + 1, ih = b - t + 1;
    int page = 0, x = 0, y = 0;
    if (!place(iw, ih, page, x, y)) return;
    std::vector<Rgba> ink;
    ink.reserve(static_cast<std::size_t>(iw) * ih);
    for (int row = t; row <= b; ++row) {
      for (int col = l; col <= r; ++col) {
        ink.push_back({255, 255, 255, px[static_cast<std::size_t>(row) * w + col].a});
      }
    }
    pages[static_cast<std::size_t>(page)]->writePixels({x, y, iw, ih}, ink);
    const int xStart = std::max(0, -minX);
    const int yStart = std::max(0, maxY - ascent);
    g.page = page;
    g.src = {x, y, iw, ih};
    g.left = l - xStart;
    g.top = t - yStart;
  }
};

Font::Font(std::unique_ptr<Face> face, int size, std::string name)
    : face_(std::move(face)), id_(nextFontId.fetch_add(1)), size_(size), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& file, int pixelSize,
                                 std::string* error) {
  if (pixelSize < 1 || pixelSize > kMaxSize) {
    if (error) *error = "font size " + std::to_string(pixelSize) + " is out of range";
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "no font file " + file.string();
    return nullptr;
  }
  if (!initLibrary(error)) return nullptr;
  auto face = std::make_unique<Face>();
  {
    std::lock_guard lock(libraryMutex());
    // At 72 dots per inch a point is a pixel.
    face->font = TTF_OpenFontDPI(file.c_str(), pixelSize, 72, 72);
    if (!face->font) {
      if (error) *error = "cannot open font " + file.string() + ": " + TTF_GetError();
      return nullptr;
    }
    face->ascent = TTF_FontAscent(face->font);
    face->height = TTF_FontHeight(face->font);
    face->skip = TTF_FontLineSkip(face->font);
    // Pages of a few lines' height each way, so that even a very wide glyph fits.
    while (face->pageSide < 8 * face->height && face->pageSide < 4096) face->pageSide *= 2;
  }
  return std::shared_ptr<Font>(new Font(std::move(face), pixelSize, file.filename().string()));
}

std::filesystem::path Font::systemFontPath(std::string_view fileName) {
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / std::string(fileName);
}

int Font::layLine(std::string_view line, TextLayout* out) const {
  // Glyph after glyph at whole-pixel advances, without kerning, as the library lays a line out
  // when it draws it whole.
  const std::size_t first = out ? out->glyphs.size() : 0;
  int pen = 0, minX = 0, maxX = 0;
  for (std::size_t i = 0; i < line.size();) {
    const Face::Glyph g = face_->glyph(decode(line, i));
    minX = std::min(minX, pen + g.minX);
    maxX = std::max(maxX, pen + g.maxX);
    if (g.page >= 0 && out) {
      const std::shared_ptr<Texture>& page = face_->pages[static_cast<std::size_t>(g.page)];
      if (std::find(out->pages.begin(), out->pages.end(), page) == out->pages.end()) {
        out->pages.push_back(page);
      }
      out->glyphs.push_back({page.get(), g.src, pen + g.left, g.top});
    }
    pen += g.advance;
  }
  // Nothing reaches left of the line's left edge.
  if (out) {
    for (std::size_t k = first; k < out->glyphs.size(); ++k) out->glyphs[k].x -= minX;
  }
  return std::max(maxX, pen) - minX;
}

Size Font::measure(std::string_view utf8) const {
  // What layout() draws: nothing after a NUL.
  utf8 = utf8.substr(0, utf8.find('\0'));
  std::lock_guard lock(libraryMutex());
  int width = 0;
  int lines = 0;
  forEachLine(utf8, [&](std::string_view line) {
    ++lines;
    width = std::max(width, layLine(line, nullptr));
  });
  return {width, face_->height + face_->skip * (lines - 1)};
}

int Font::lineHeight() const { return face_->height; }

int Font::lineSkip() const { return face_->skip; }

std::shared_ptr<const TextLayout> Font::layout(std::string_view utf8, LineAlign lines) const {
  utf8 = utf8.substr(0, utf8.find('\0'));
  if (utf8.empty() || utf8.find_first_not_of('\n') == std::string_view::npos) return nullptr;
  auto out = std::make_shared<TextLayout>();
  struct Line {
    std::size_t first;
    int width;
  };
  std::vector<Line> laid;
  std::lock_guard lock(libraryMutex());
  forEachLine(utf8, [&](std::string_view line) {
    const std::size_t first = out->glyphs.size();
    laid.push_back({first, layLine(line, out.get())});
  });
  int widest = 0;
  for (const Line& l : laid) widest = std::max(widest, l.width);
  for (std::size_t n = 0; n < laid.size(); ++n) {
    const int shift = lines == LineAlign::Center  ? (widest - laid[n].width) / 2
                      : lines == LineAlign::Right ? widest - laid[n].width
                                                  : 0;
    const std::size_t end = n + 1 < laid.size() ? laid[n + 1].first : out->glyphs.size();
    for (std::size_t k = laid[n].first; k < end; ++k) {
      out->glyphs[k].x += shift;
      out->glyphs[k].y += face_->skip * static_cast<int>(n);
    }
  }
  out->size = {widest, face_->height + face_->skip * static_cast<int>(laid.size() - 1)};
  return out;
}

}  // namespace engine
