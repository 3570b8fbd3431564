#include "engine/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/log.h"
#include "engine/sdl_surface.h"
#include "engine/texture.h"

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

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) {
      std::lock_guard lock(libraryMutex());
      TTF_CloseFont(font);
    }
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
  }
  return std::shared_ptr<Font>(new Font(std::move(face), pixelSize, file.filename().string()));
}

std::filesystem::path Font::systemFontPath(std::string_view fileName) {
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / std::string(fileName);
}

Size Font::measure(std::string_view utf8) const {
  // What render() draws: nothing after a NUL.
  utf8 = utf8.substr(0, utf8.find('\0'));
  std::lock_guard lock(libraryMutex());
  const int height = TTF_FontHeight(face_->font);
  const int skip = TTF_FontLineSkip(face_->font);
  int width = 0;
  int lines = 0;
  forEachLine(utf8, [&](std::string_view line) {
    ++lines;
    if (line.empty()) return;
    const std::string text(line);  // the library wants a terminated string
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(face_->font, text.c_str(), &w, &h) == 0) width = std::max(width, w);
  });
  return {width, height + skip * (lines - 1)};
}

int Font::lineHeight() const {
  std::lock_guard lock(libraryMutex());
  return TTF_FontHeight(face_->font);
}

int Font::lineSkip() const {
  std::lock_guard lock(libraryMutex());
  return TTF_FontLineSkip(face_->font);
}

std::shared_ptr<Texture> Font::render(std::string_view utf8, Rgba color, LineAlign lines) const {
  // Text after a NUL would be dropped by the library anyway; keep what it would draw.
  utf8 = utf8.substr(0, utf8.find('\0'));
  if (utf8.empty() || utf8.find_first_not_of('\n') == std::string_view::npos) return nullptr;
  const std::string text(utf8);
  const SDL_Color fg{color.r, color.g, color.b, 255};

  SDL_Surface* surface = nullptr;
  {
    std::lock_guard lock(libraryMutex());
    const bool multiLine = text.find('\n') != std::string::npos;
    if (multiLine) {
      TTF_SetFontWrappedAlign(face_->font, lines == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                           : lines == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_LEFT);
      // A wrap length of 0 breaks lines only at '\n'.
      surface = TTF_RenderUTF8_Blended_Wrapped(face_->font, text.c_str(), fg, 0);
    } else {
      surface = TTF_RenderUTF8_Blended(face_->font, text.c_str(), fg);
    }
  }
  if (!surface) {
    log::debug(std::string("cannot render text: ") + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;

  std::shared_ptr<Texture> texture;
  if (rgba->w >= 1 && rgba->h >= 1 && rgba->w <= Texture::kMaxSide &&
      rgba->h <= Texture::kMaxSide) {
    texture = Texture::fromPixels(rgba->w, rgba->h, sdl::surfacePixels(rgba));
  }
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
