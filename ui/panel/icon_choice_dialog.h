#pragma once

#include <string>

namespace game {

class DrawContext;

// The panel's clan icon chooser: the tab's emblem choice ("Chọn" founds the clan with the
// stored name, or changes the icon of the player's clan; "Đóng" closes it), in the full
// layout or in a compact, shorter box.
class IconChoiceDialog {
 public:
  static constexpr int kFullHeight = 170;
  static constexpr int kCompactHeight = 118;

  void open(bool compactLayout);
  bool shown() const;
  // The slide and the keys; the canvas may reach it twice in a frame, it runs once.
  void update();
  void paint(DrawContext& g);

  bool compact = false;
  // The name of the clan to found.
  std::string clanName;

 private:
  int updatedFrame_ = -1;
};

}  // namespace game
