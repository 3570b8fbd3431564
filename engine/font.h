#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

class Texture;

// How the lines of a text of several lines line up with each other.
enum class LineAlign { Left, Center, Right };

// A text laid out in its font's glyph atlas: for each glyph that shows, its picture in an atlas
// page and where the picture's top-left goes from the text's top-left. Pages are white on
// transparent, so a glyph takes the colour it is drawn in. The layout keeps its pages.
struct TextLayout {
  struct Glyph {
    const Texture* page;
    RectI src;  // in the page, rows from the top
    int x, y;
  };
  std::vector<Glyph> glyphs;
  std::vector<std::shared_ptr<const Texture>> pages;
  Size size;  // what measure() gives for the text

  std::size_t bytes() const {
    return sizeof(TextLayout) + glyphs.size() * sizeof(Glyph) +
           pages.size() * sizeof(std::shared_ptr<const Texture>);
  }
};

// A TrueType face at one pixel size, with the atlas of its glyphs. Texts are UTF-8; '\n'
// starts a new line. Safe to use from any thread (calls into the font library are
// serialised).
class Font {
 public:
  // Null, with `error` set when given, if the file is missing or is not a usable font, or the
  // size is below 1 or above kMaxSize.
  static constexpr int kMaxSize = 512;
  static std::shared_ptr<Font> load(const std::filesystem::path& file, int pixelSize,
                                    std::string* error = nullptr);

  // The DejaVu fonts installed with the system, for example "DejaVuSans.ttf".
  static std::filesystem::path systemFontPath(std::string_view fileName);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // Unique for the life of the process; with the size, it keys rendered texts.
  std::uint64_t id() const { return id_; }
  int pixelSize() const { return size_; }
  // The font file's name without folder, for example "DejaVuSans.ttf".
  const std::string& name() const { return name_; }

  // Device pixels the text covers when drawn: the widest line by the lines' total height.
  // An empty text is 0 wide and one line high.
  Size measure(std::string_view utf8) const;
  // Height of one line; lineSkip is the distance from one line to the next.
  int lineHeight() const;
  int lineSkip() const;

  // The text as glyphs of the font's atlas, each glyph rendered once for the life of the font
  // (the atlas starts again past kMaxAtlasPages pages). Lines are lineSkip apart and lined
  // up as `lines` says. Text after a NUL is not drawn; a malformed sequence draws as the
  // replacement character. Null for a text with no line to draw ("" or only line feeds).
  std::shared_ptr<const TextLayout> layout(std::string_view utf8,
                                           LineAlign lines = LineAlign::Left) const;

  static constexpr int kMaxAtlasPages = 8;

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, int size, std::string name);
  // The width of one line; its glyphs go to `out` (when given) from the line's left edge.
  // With the library's lock held.
  int layLine(std::string_view line, TextLayout* out) const;

  std::unique_ptr<Face> face_;
  std::uint64_t id_;
  int size_;
  std::string name_;
};

}  // namespace engine
