#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/action_listener.h"

namespace net {
class DataReader;
}
#include "ui/screen.h"

namespace game {

// One character of the account, as the server lists it.
struct CharEntry {
  int32_t id = 0;
  std::string name;
  int16_t head = 0;
  int16_t body = 0;
  int16_t leg = 0;
  int64_t power = 0;
};

// The choice of the character that enters the game: one framed row per character (standing
// figure, name, power), "Vào game" to enter with the selected one, "Trờ ra" to go back.
class CharSelectScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kEnter = 1, kBack = 2 };
  static constexpr int kBoxWidth = 300;
  static constexpr int kBoxHeight = 200;
  static constexpr int kRowHeight = 60;
  static constexpr int kRowOffset = -35;

  // The tab's list. The world's part of entering the game (the player's entering flag) joins
  // it when the world has one.
  struct State {
    std::vector<CharEntry> characters;
  };
  static State& state();

  CharSelectScreen();

  // The server's character list: a signed byte count, then id, name, head, body, leg and
  // power of each. Stored only when read whole (a short message throws the reader's error and
  // keeps the list); then the screen is shown and laid out.
  void readList(net::DataReader& reader);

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
