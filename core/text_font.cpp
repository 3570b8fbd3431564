/*
 * Turns a style number into a face, a colour and a vertical lift, then measures, wraps and draws
 * text with them. A tab's fonts live in its FontSet, whose face cache is backed by one for the
 * whole process. Most drawing gathers offset, coloured copies of the text in addPasses(), with
 * borders, outlines and shadows ahead of the text, and hands the list to drawPasses() for
 * alignment. Faces are measured in device pixels while callers work in logical ones, so results
 * are divided by the zoom. Without a face, sizes are estimated and an error is logged.
 */
#include "core/text_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/utf8.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "tab/tab.h"

namespace game {

// Indexed by style. Entries 25 to 30 serve when an unbordered font borrows such a style's colour
// through colorStyle; the bordered fonts themselves use kBorderedText.
const std::int32_t TextFont::kStyleColors[31] = {
    0x000000, 0xFF0000, 0x637DFF, 0xFFFFFF, 0xFFAA00, 0x532905, 0x005325, 0x00CC00,
    0x70B474, 0xFFEACC, 0x000000, 0x00FFFF, 0x005325, 0xFFFF00, 0x555555, 0xFF7777,
    0x0080FF, 0x84C729, 0xEFEBEF, 0x7A1125, 0xFFDF2F, 0xE44A55, 0x3EF0E3, 0x474747,
    0xF59C38, 0xFF0000, 0xFFAA00, 0x00CC00, 0xFFFFFF, 0x637DFF, 0xF59C38};

namespace {

// Styles from here on use the border tables, indexed by style minus 25.
constexpr int kBorderedStyle = 25;

// Text and border colours of the bordered styles 25..31; 31 has no border.
const engine::Color kBorderedText[7] = {
    {1, 0, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {0, 1, 0, 1},
    {1, 1, 1, 1}, {0, 0.61328125f, 0.828125f, 1},    {1, 0, 0, 1},
    {0, 0, 0, 1}};
// One entry fewer than the text colours, so index 6 must be kept out of this table.
const engine::Color kBorderColors[6] = {
    {0.359375f, 0, 0, 1},       {0.42578125f, 0.390625f, 0.00390625f, 1},
    {0, 0.1171875f, 0, 1},      {0, 0, 0, 1},
    {0, 0.140625f, 0.1875f, 1}, {0.359375f, 0, 0, 1}};

// Styles 4 and 24 are listed twice; createFonts() builds both copies, but byStyle keeps the first.
constexpr int kSetStyles[] = {0,  1,  2,  3,  4,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 24, 14,
                              15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// fonts owns the objects and byStyle points into them. The fonts are held by pointer, so
// references stay valid while the vector grows.
struct FontSet {
  std::vector<std::unique_ptr<TextFont>> fonts;
  std::array<TextFont*, TextFont::kStyleCount> byStyle{};
  int labelShift = 1;
  std::map<std::pair<std::string, int>, std::shared_ptr<const engine::Font>> faces;
};

FontSet& fontSet() { return Tab::current().get<FontSet>(); }

int sizeConstant(std::string_view name) {
  if (name == "barmeneb") return 36;
  if (name == "staccato") return 44;
  return 32;
}

// Font files are read-only, and a face draws a text the same whichever texts it drew before:
// one face of a file and size serves both tabs and every tab after them, each glyph rendered
// once for the process. Past the bound a face is the caller's own.
std::shared_ptr<const engine::Font> sharedFace(const std::filesystem::path& file, int pixelSize,
                                               std::string* error) {
  constexpr std::size_t kMaxShared = 64;
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::shared_ptr<const engine::Font>> shared;
  const auto key = std::make_pair(file.string(), pixelSize);
  {
    // The lock is released before loading, so a slow file doesn't hold up lookups of other faces.
    std::lock_guard lock(mutex);
    if (auto it = shared.find(key); it != shared.end()) return it->second;
  }
  std::shared_ptr<const engine::Font> face = engine::Font::load(file, pixelSize, error);
  if (!face) return nullptr;
  std::lock_guard lock(mutex);
  // Another thread may have loaded the same face meanwhile; the one stored first is used and this
  // one is let go.
  if (auto it = shared.find(key); it != shared.end()) return it->second;
  if (shared.size() < kMaxShared) shared.emplace(key, face);
  return face;
}

std::shared_ptr<const engine::Font> loadFace(const std::string& name, int pixelSize) {
  auto& faces = fontSet().faces;
  const auto key = std::make_pair(name, pixelSize);
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  // A face packaged with the resources wins; otherwise the DejaVu stand-in.
  std::shared_ptr<const engine::Font> face;
  std::string error;
  if (auto packaged = engine::resources::resolve("FontSys/" + name)) {
    face = sharedFace(*packaged, pixelSize, &error);
  }
  if (!face)
    face = sharedFace(engine::Font::systemFontPath(TextFont::faceFileFor(name)), pixelSize, &error);
  if (!face) face = sharedFace(engine::Font::systemFontPath("DejaVuSans.ttf"), pixelSize, &error);
  if (!face) DebugLog::logError("Font " + name + " not loaded: " + error);
  // A null face is stored too, so a missing font is searched for and logged once per name and size
  // in a tab, not for each style that uses it.
  faces.emplace(key, face);
  return face;
}

engine::Color unpackOpaque(std::int32_t rgb) { return DrawContext::unpack(rgb, 1); }

bool hasNonBlank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n\v\f") != std::string_view::npos;
}

}  // namespace

std::string TextFont::faceFileFor(std::string_view fontName) {
  if (fontName == "barmeneb") return "DejaVuSans-Bold.ttf";
  // The damage numbers: bold and narrow, in the one sans family of every other text.
  if (fontName == "staccato") return "DejaVuSansCondensed-Bold.ttf";
  return "DejaVuSansCondensed.ttf";
}

// The order matters: the font name decides the size, the size decides the face, and the face is
// needed to measure the character width. Style 19 shares the bold face of styles 1 to 9 although
// it lies outside their range.
TextFont::TextFont(int style) : style_(static_cast<std::int8_t>(style)) {
  if ((style >= 1 && style <= 9) || style == 19) {
    fontName_ = "barmeneb";
    lift_ = 1;
  } else if (style >= 10 && style <= 18) {
    fontName_ = "chelthm";
    lift_ = 2;
  } else if (style >= kBorderedStyle) {
    fontName_ = "staccato";
    lift_ = 0;
  } else {
    fontName_ = "chelthm";
    lift_ = 0;
  }
  font_ = loadFace(fontName_, getFontSize());
  if (style >= kBorderedStyle) {
    textColor_ = kBorderedText[std::min(style - kBorderedStyle, 6)];
  } else {
    textColor_ = unpackOpaque(kStyleColors[std::max(style, 0)]);
  }
  // Without a face, getWidth() would fall back on estimateWidth(), which needs the very value
  // being set here. The guess is half the logical size: 8 gives 4.
  charWidth_ = font_ ? getWidth("o") : std::max(1, getFontSize() / 2 / DrawContext::zoom());
}

// Destroys the tab's existing fonts, so references obtained earlier from font() must not be used
// afterwards. Face size and label shift follow the zoom at this moment; a changed zoom needs
// another call.
void TextFont::createFonts() {
  FontSet& set = fontSet();
  set.fonts.clear();
  set.byStyle.fill(nullptr);
  for (int style : kSetStyles) {
    set.fonts.push_back(std::make_unique<TextFont>(style));
    if (!set.byStyle[style]) set.byStyle[style] = set.fonts.back().get();
  }
  set.labelShift = DrawContext::zoom() == 1 ? -3 : 1;
}

// An unknown style falls back to 0, and a style not built yet is made on demand, so this works
// before createFonts().
TextFont& TextFont::font(int style) {
  FontSet& set = fontSet();
  if (style < 0 || style >= kStyleCount) style = 0;
  if (!set.byStyle[style]) {
    set.fonts.push_back(std::make_unique<TextFont>(style));
    set.byStyle[style] = set.fonts.back().get();
  }
  return *set.byStyle[style];
}

int TextFont::labelShift() { return fontSet().labelShift; }

// The division comes first: 36, 44 and 32 give 9, 11 and 8 logical pixels, or 18, 22 and 16 device
// pixels at zoom 2.
int TextFont::getFontSize() const { return sizeConstant(fontName_) / 4 * DrawContext::zoom(); }

int TextFont::estimateWidth(std::string_view text) const {
  return static_cast<int>(utf8::length(text)) * charWidth_;
}

int TextFont::getWidth(std::string_view text) const {
  if (!font_) {
    DebugLog::logError("width of \"" + std::string(text) + "\" estimated: no font");
    return estimateWidth(text);
  }
  // Rounds down: 25 device pixels at zoom 2 give 12.
  return font_->measure(text).w / DrawContext::zoom();
}

int TextFont::getHeight() const {
  // Measured once and kept in device pixels; a value below 1 means not measured yet.
  if (lineHeight_ < 1) {
    if (font_) {
      lineHeight_ = font_->measure("Adg").h + 2;
    } else {
      DebugLog::logError("line height guessed: no font");
      lineHeight_ = 20;
    }
  }
  return lineHeight_ / DrawContext::zoom();
}

// Grows a line character by character, measuring it whole each time, and breaks at its last space
// once it is too wide. If four characters fit, "ab cd" fails at "d", gives "ab" and resumes at
// "c". Empty lines between breaks are kept, but a blank rest at the end is dropped.
std::vector<std::string> TextFont::splitLines(std::string_view text, int maxWidth) const {
  std::vector<std::string> lines;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\b') {
      lines.emplace_back(text.substr(lineStart, i - lineStart));
      lineStart = ++i;
      continue;
    }
    const std::size_t next = utf8::nextChar(text, i);
    const std::string_view line = text.substr(lineStart, next - lineStart);
    if (getWidth(line) > maxWidth) {
      const std::size_t space = line.rfind(' ');
      if (space != std::string_view::npos) {
        lines.emplace_back(line.substr(0, space));
        // Goes back to just after the space, so the characters of the unfinished word are measured
        // again on the new line.
        lineStart = i = lineStart + space + 1;
      } else if (i == lineStart) {
        // A single character wider than the limit stands alone on its line.
        lines.emplace_back(line);
        lineStart = i = next;
      } else {
        // The character that no longer fits begins the next line.
        lines.emplace_back(text.substr(lineStart, i - lineStart));
        lineStart = i;
      }
      continue;
    }
    i = next;
    if (i == text.size() && hasNonBlank(line)) lines.emplace_back(line);
  }
  return lines;
}

void TextFont::addPasses(std::vector<engine::TextPass>& passes, int dx, int dy,
                         int colorStyle) const {
  engine::Color color;
  if (style_ >= kBorderedStyle) {
    const int index = style_ - kBorderedStyle;
    // Style 31 has index 6 and gets no border.
    if (index < 6) {
      // These are the eight neighbours of (-1, 0), where the text pass below lands, since bordered
      // styles have no lift.
      static constexpr int kBorder[8][2] = {{0, 0}, {-2, 0}, {-1, -1}, {-1, 1},
                                            {0, 1}, {0, -1}, {-2, -1}, {-2, 1}};
      for (const auto& d : kBorder)
        passes.push_back(
            {static_cast<float>(dx + d[0]), static_cast<float>(dy + d[1]), kBorderColors[index]});
    }
    color = kBorderedText[std::min(index, 6)];
  } else {
    // A colorStyle outside 1 to 30, such as the 0 passed by drawString(), means the font's own
    // colour.
    const int source = colorStyle >= 1 && colorStyle <= 30 ? colorStyle : style_;
    color = unpackOpaque(kStyleColors[std::max(source, 0)]);
  }
  passes.push_back({static_cast<float>(dx - 1), static_cast<float>(dy - lift_), color});
}

void TextFont::drawPasses(DrawContext& g, std::string_view text, int x, int y, int align,
                          const std::vector<engine::TextPass>& passes) const {
  engine::TextStyle style;
  style.font = font_;
  switch (align) {
    case LEFT:
      style.align = engine::TextAlign::UpperLeft;
      break;
    case RIGHT:
      style.align = engine::TextAlign::UpperRight;
      // Alignment spans the canvas width, so x moves back by it to become the text's right edge:
      // 200 on a canvas 240 wide starts at -40.
      x -= g.canvasWidth();
      break;
    case CENTER:
    case 3:
      style.align = engine::TextAlign::UpperCenter;
      x -= g.canvasWidth() / 2;
      break;
    default:
      // Unknown codes keep the label style's own placement at the origin.
      for (const engine::TextPass& p : passes) {
        style.color = p.color;
        g.drawText(text, 0, 0, style);
      }
      return;
  }
  g.drawTextPasses(text, x, y + labelShift(), style, passes);
}

// Undoes the alignment, so that drawPlate() can place its rectangle under the text.
int TextFont::leftEdge(std::string_view text, int x, int align) const {
  const int w = getWidth(text);
  return align == CENTER || align == 3 ? x - w / 2 : align == RIGHT ? x - w : x;
}

void TextFont::drawPlate(DrawContext& g, std::string_view text, int x, int y, int align,
                         float opacity) const {
  if (!hasNonBlank(text)) return;
  constexpr int kMargin = 2;
  // Follows the vertical shifts of drawPasses() and addPasses(), so the plate moves with the text.
  const int top = y + labelShift() - lift_;
  g.fillRectAlpha(leftEdge(text, x, align) - kMargin, top - 1, getWidth(text) + 2 * kMargin,
                  getHeight() + 1, 0x000000, opacity);
}

// Finds how dark a plate must be for the text colour to read even over white, the brightest ground
// possible. It works backwards from the text's luminance and the wanted contrast to a ground
// luminance, then to a grey level.
float TextFont::plateOpacity() const {
  // Undoes the sRGB curve, because contrast is defined on linear light.
  const auto linear = [](float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double text =
      0.2126 * linear(textColor_.r) + 0.7152 * linear(textColor_.g) + 0.0722 * linear(textColor_.b);
  // The brightest ground the colour reads on, with a step of margin for rounding to bytes.
  const double ground = (text + 0.05) / (DrawContext::kReadableRatio + 0.1) - 0.05;
  // Even black is not dark enough for the ratio, so the plate is fully opaque.
  if (ground <= 0) return 1;
  // Back through the sRGB curve to a level from 0 to 1. A level of 0.45 leads to an opacity of 1 -
  // 0.45 + 0.02 = 0.57.
  const double level =
      ground <= 0.0031308 ? 12.92 * ground : 1.055 * std::pow(ground, 1 / 2.4) - 0.055;
  // A black plate of opacity a leaves white at 1 - a.
  return static_cast<float>(std::clamp(1 - level + 0.02, 0.0, 1.0));
}

void TextFont::drawStringOn(DrawContext& g, std::string_view text, int x, int y, int align,
                            std::int32_t ground) const {
  // Bordered styles keep their own colours and ignore the ground.
  if (style_ >= kBorderedStyle) {
    drawString(g, text, x, y, align);
    return;
  }
  // Same offset as the text pass of addPasses(), so the text doesn't shift between the two ways of
  // drawing.
  const std::vector<engine::TextPass> passes{
      {-1.0f, static_cast<float>(-lift_), DrawContext::readableOn(textColor_, ground)}};
  drawPasses(g, text, x, y, align, passes);
}

void TextFont::drawStringColored(DrawContext& g, std::string_view text, int x, int y, int align,
                                 int colorStyle) const {
  std::vector<engine::TextPass> passes;
  addPasses(passes, 0, 0, colorStyle);
  drawPasses(g, text, x, y, align, passes);
}

void TextFont::drawString(DrawContext& g, std::string_view text, int x, int y, int align) const {
  drawStringColored(g, text, x, y, align, 0);
}

void TextFont::drawStringOutlined(DrawContext& g, std::string_view text, int x, int y, int align,
                                  const TextFont& outlineFont) const {
  static constexpr int kAround[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1},
                                        {0, -1},  {0, 1},  {1, 0},  {-1, 0}};
  std::vector<engine::TextPass> passes;
  // Each of the eight outline copies is added before the text. They borrow only the outline font's
  // colour; face and lift remain this font's.
  for (const auto& d : kAround) addPasses(passes, d[0], d[1], outlineFont.style());
  addPasses(passes, 0, 0, 0);
  drawPasses(g, text, x, y, align, passes);
}

void TextFont::drawStringShadow(DrawContext& g, std::string_view text, int x, int y, int align,
                                const TextFont& shadowFont) const {
  std::vector<engine::TextPass> passes;
  // The shadow is the same text one pixel lower, added first so that the text comes after it.
  addPasses(passes, 0, 1, shadowFont.style());
  addPasses(passes, 0, 0, 0);
  drawPasses(g, text, x, y, align, passes);
}

}  // namespace game
