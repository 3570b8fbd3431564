#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/font.h"

namespace engine {
struct TextPass;
}

namespace game {

class DrawContext;

// One text style: a typeface, a size derived from the zoom, a colour and a small lift. A tab
// makes its set of styles once (createFonts) and code names a font by its style number.
// Measuring and drawing go through the engine's font renderer; texts are UTF-8, unchanged.
class TextFont {
 public:
  // Alignment codes (3 also centres).
  static constexpr int LEFT = 0;
  static constexpr int RIGHT = 1;
  static constexpr int CENTER = 2;
  // Kinds of the world screen's floating texts: only the values 0..10 matter.
  static constexpr int kTextKindCount = 11;
  static constexpr int kStyleCount = 32;

  // The style colours of styles 0..30 (0xRRGGBB); styles 0..24 draw in theirs.
  static const std::int32_t kStyleColors[31];

  explicit TextFont(int style);

  // Builds the tab's font set (after the zoom is known) and sets the label shift.
  static void createFonts();
  // The first font of the style in the tab's set, made on first use; styles out of 0..31
  // give style 0.
  static TextFont& font(int style);
  // Added to the y of every label: -3 at zoom 1, else 1.
  static int labelShift();

  int style() const { return style_; }
  const std::string& fontName() const { return fontName_; }
  int lift() const { return lift_; }
  // The colour the style draws its own text in.
  engine::Color textColor() const { return textColor_; }
  const std::shared_ptr<const engine::Font>& engineFont() const { return font_; }

  int getWidth(std::string_view text) const;
  int estimateWidth(std::string_view text) const;
  int getHeight() const;
  int getFontSize() const;
  std::vector<std::string> splitLines(std::string_view text, int maxWidth) const;
  std::vector<std::string> splitToArray(std::string_view text, int maxWidth) const {
    return splitLines(text, maxWidth);
  }

  void drawString(DrawContext& g, std::string_view text, int x, int y, int align) const;
  void drawStringColored(DrawContext& g, std::string_view text, int x, int y, int align,
                         int colorStyle) const;
  void drawStringOutlined(DrawContext& g, std::string_view text, int x, int y, int align,
                          const TextFont& outlineFont) const;
  void drawStringShadow(DrawContext& g, std::string_view text, int x, int y, int align,
                        const TextFont& shadowFont) const;
  // The text on a known plain ground (0xRRGGBB), in DrawContext::readableOn of the style's
  // colour. The outlined styles carry their own ground and draw as drawString does.
  void drawStringOn(DrawContext& g, std::string_view text, int x, int y, int align,
                    std::int32_t ground) const;

  // Where drawString's text of that alignment begins (its left edge, logical pixels).
  int leftEdge(std::string_view text, int x, int align) const;
  // A black plate of the given opacity under where drawString puts the text, a little wider
  // and taller: a text on a busy or bright ground (the world, the sky, a bar) reads against
  // the plate, whatever the ground.
  void drawPlate(DrawContext& g, std::string_view text, int x, int y, int align,
                 float opacity) const;
  // A plate under which any style's colour reads, whatever is behind: the overlay's lines on
  // the bars and the sky.
  static constexpr float kDarkPlateOpacity = 0.95F;
  // The lightest such plate under which the style's colour reads even on white.
  float plateOpacity() const;

  // The DejaVu face standing in for one of the game's typefaces.
  static std::string faceFileFor(std::string_view fontName);

 private:
  // The labels drawStringColored draws at (x + dx, y + dy), as passes from (x, y).
  void addPasses(std::vector<engine::TextPass>& passes, int dx, int dy, int colorStyle) const;
  void drawPasses(DrawContext& g, std::string_view text, int x, int y, int align,
                  const std::vector<engine::TextPass>& passes) const;

  std::shared_ptr<const engine::Font> font_;
  std::string fontName_;
  mutable int lineHeight_ = 0;
  int charWidth_ = 0;
  engine::Color textColor_;
  std::int8_t style_;
  int lift_;
};

}  // namespace game
