#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

class Texture;

// How the lines of a text of several lines line up with each other.
enum class LineAlign { Left, Center, Right };

// A TrueType face at one pixel size. Texts are UTF-8 and go to the font renderer unchanged;
// '\n' starts a new line. Safe to use from any thread (calls into the font library are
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

  // The text drawn in the colour on a transparent background. Null for an empty text or one
  // the font renderer cannot draw.
  std::shared_ptr<Texture> render(std::string_view utf8, Rgba color,
                                  LineAlign lines = LineAlign::Left) const;

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, int size, std::string name);

  std::unique_ptr<Face> face_;
  std::uint64_t id_;
  int size_;
  std::string name_;
};

}  // namespace engine
