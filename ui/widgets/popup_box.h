#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/image.h"
#include "ui/ui_command.h"

namespace game {

class DrawContext;

// A small label box floating in the world above a point of the map (a map exit's name, a
// counter's progress). A tap shows a pressed look for a few frames and then performs the
// box's command. The class also paints the rounded boxes of the dialogs and screens.
class PopupBox {
 public:
  static constexpr const char* kCornerPath = "/mainImage/myTexture2dbd3.png";
  static constexpr const char* kTilesPath = "/mainImage/myTexture2dimgPopup.png";
  static constexpr const char* kTilesAltPath = "/mainImage/myTexture2dimgPopup2.png";
  static constexpr int kPressFrames = 10;

  struct State {
    std::vector<std::shared_ptr<PopupBox>> popups;
    ImagePtr popupCorner;
    ImagePtr popupTiles;
    ImagePtr popupTilesAlt;
  };
  static State& state();

  PopupBox(std::string_view text, int ax, int ay);
  void setLines(std::vector<std::string> lines, int ax, int ay);
  void setFlash(int frames) { pressCountdown = frames; }

  static std::shared_ptr<PopupBox> addPopup(int ax, int ay, std::string_view text);
  static void registerPopup(std::shared_ptr<PopupBox> box);
  // A new map: its boxes go.
  static void clearPopups();
  static void loadPopupImages();
  static void updateAllPopups();
  static void paintAllPopups(DrawContext& g);
  // The first visible box that holds the world point gets the pressed look; false for none.
  static bool pressAt(int worldX, int worldY);

  // A rounded box: outlined and filled with rgb, or (imageStyle) framed with tiles, the
  // highlighted ones when rgb is 1.
  static void paintBox(DrawContext& g, int x, int y, int w, int h, int rgb, bool imageStyle);
  // White (light) or black at half opacity.
  static void paintShade(DrawContext& g, int x, int y, int w, int h, bool light);

  void updatePopup();
  void paintPopup(DrawContext& g) const;

  std::vector<std::string> lines;
  int wrapWidth = 0;
  int x = 0;
  int y = 0;
  int boxWidth = 0;
  int boxHeight = 0;
  bool visible = true;
  bool delayedShow = false;
  int showDelay = 0;
  int pressCountdown = 0;
  UiCommandPtr command;
  bool culled = false;

 private:
  void layout(int ax, int ay);
};

}  // namespace game
