#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;

// The recurring chrome of the user interface: the soft-key bar, framed message boxes, the
// ornamented title frame and plain boxes. One painter per tab, made by the canvas; its images
// and values are the tab's. It keeps no per-screen state.
class FramePainter {
 public:
  static constexpr std::int32_t colorFrameFill = 0xF0E6C3;  // titleFill
  static constexpr std::int32_t colorDarkBrown = 0x3C1400;  // the notice box's colour
  static constexpr std::int32_t colorOrange = 0xE84F00;
  static constexpr std::int32_t colorWhite = 0xFFFFFF;

  // A soft key as the painter sees a screen's command: its caption, its own place (0, 0 when
  // it has none) and how it paints itself as a button there. Lives only for one paint.
  struct CommandView {
    std::string_view caption;
    int x = 0;
    int y = 0;
    std::function<void(DrawContext&)> paintSelf;
    // The keys' focus is on it: drawn pressed, as the soft key held down is.
    bool marked = false;
  };

  // What the painter reads of the canvas, the screens and the game screen; set by them.
  struct Chrome {
    int softKeyHeight = 26;   // 17 on canvases at most 160 high
    int focusedSoftKey = -1;  // -1 none, 0 left, 1 centre, 2 right
    ImagePtr softKeyImage;
    ImagePtr softKeyPressedImage;
    ImagePtr cornerImage;  // the canvas's 16 x 16 frame corner
  };

  struct State {
    State();  // loads the check-box strip
    std::array<ImagePtr, 6> ornaments;
    ImagePtr checkStrip;
    int commandBarHeight = 24;  // also the bottom bar height; 15 on canvases at most 160 high
    Chrome chrome;
  };
  static State& state();
  static Chrome& chrome() { return state().chrome; }
  static int commandBarHeight() { return state().commandBarHeight; }
  static void setCommandBarHeight(int h) { state().commandBarHeight = h; }

  FramePainter();

  // Loads "/mainImage/myTexture2dgoc1.png" .. "goc6.png"; a missing one stays empty.
  static void loadOrnaments();

  void paintCommandBar(DrawContext&) const {}
  void paintBarBackground(DrawContext&) const {}
  void paintCommands(DrawContext& g, const CommandView* left, const CommandView* centre,
                     const CommandView* right) const;
  void paintCommandBar(DrawContext& g, const CommandView* left, const CommandView* centre,
                       const CommandView* right) const {
    paintCommands(g, left, centre, right);
  }
  void paintRoundFrame(int x, int y, int w, int h, DrawContext& g) const;
  void paintTextFrame(DrawContext& g, int x, int y, int w, int h,
                      const std::vector<std::string>& lines) const;
  void paintMessageFrame(DrawContext& g, int x, int y, int w, int h,
                         const std::vector<std::string>& lines) const {
    paintTextFrame(g, x, y, w, h, lines);
  }
  void paintOrnateFrame(int x, int y, int w, int h, DrawContext& g) const;
  void paintTitleFrame(int x, int y, int w, int h, DrawContext& g) const {
    paintOrnateFrame(x, y, w, h, g);
  }
  void paintSmallBox(int x, int y, int w, int h, DrawContext& g) const;
  void paintSimpleBox(int x, int y, int w, int h, DrawContext& g) const {
    paintSmallBox(x, y, w, h, g);
  }

  void paintScreenFrame(DrawContext& g) const;
  void paintOutlinedBox(DrawContext& g, int x, int y, int w, int h) const;
  void paintBottomPanel(DrawContext& g, int panelHeight) const;
  void paintRoundedButton(DrawContext& g, int x, int y, int w, int h, bool focused) const;
  void paintCheckBox(DrawContext& g, int x, int y, bool ticked, bool enabled) const;
  void paintNoAccountHint(DrawContext& g, bool flag) const;
  const std::array<std::int32_t, 7>& palette() const { return palette_; }
  static const char* cardImagePath() { return "/vmg/card.on"; }

 private:
  std::array<std::int32_t, 7> palette_;
};

}  // namespace game
