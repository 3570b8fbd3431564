#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/action_listener.h"

#include "ui/screen.h"
#include "world/game_ui.h"

namespace game {

// The choice of the character that enters the game: one framed row per character (standing
// figure, name, power), "Vào game" to enter with the selected one, "Trờ ra" to go back.
class CharSelectScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kEnter = 1, kBack = 2 };
  static constexpr int kBoxWidth = 300;
  static constexpr int kBoxHeight = 200;
  static constexpr int kRowHeight = 60;
  static constexpr int kRowOffset = -35;
  // The figure stands with its feet this far below its row's position: at the position itself
  // its head rose above the row's plate, lowered it stands in the plate's middle.
  static constexpr int kFigureDrop = 16;

  // The tab's list.
  struct State {
    std::vector<CharEntry> characters;
  };
  static State& state();

  CharSelectScreen();

  // The server's character list: stored, then the screen is shown and laid out.
  void showList(std::vector<CharEntry> characters);

  // Lays out n rows and places the two commands.
  void setList(int n);

  void switchTo() override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void relayout() override;
  void perform(int action, const ActionParam& param) override;

  int selected = 0;
  int animFrame = 0;
  int boxX = 0, boxY = 0;
  std::vector<int> rowX, rowY;
  std::vector<UiCommandPtr> commands;  // 0 "Trờ ra", 1 "Vào game"
};

}  // namespace game
