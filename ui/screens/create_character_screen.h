#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"

namespace game {

struct BgItem;

// The screen on which a new player names a character and picks its race and head: the race
// name and the standing figure between arrows, the name field, and the front decorations of
// the race's home map. One per tab, opened by the server.
class CreateCharScreen : public Screen, public ActionListener {
 public:
  enum Action : int {
    CREATE = 8000,
    CLOSE = 8001,
    CONFIRM_CLOSE = 10019,
    CANCEL_CLOSE = 10020,
  };
  static constexpr int kRaces = 3;
  static constexpr int kHeads = 3;
  static constexpr int kMinName = 5;
  static constexpr int kMaxName = 15;
  static constexpr int kTileSize = 24;
  static constexpr std::array<int, kRaces> kDecorationMaps{39, 40, 41};
  static constexpr std::array<std::array<int, kHeads>, kRaces> kHeadParts{
      {{64, 30, 31}, {9, 29, 32}, {6, 27, 28}}};
  static constexpr std::array<int, kRaces> kPartOne{2, 13, 8};
  static constexpr std::array<int, kRaces> kPartTwo{1, 12, 7};

  // The tab's class state.
  struct State {
    std::shared_ptr<CreateCharScreen> instance;
    bool openedByServer = false;
    int row = 0;
    std::array<std::string, kRaces> raceNames{"Trái đất", "Velani", "Korru"};
    // The decorations of each race's home map, made from the map templates when the screen is
    // built; none in low graphics (a tab that turns low graphics off later draws none).
    std::optional<std::array<std::vector<std::shared_ptr<BgItem>>, kRaces>> decorationLists;
  };
  static State& state();
  static CreateCharScreen& instance();

  CreateCharScreen();

  // Reads the decoration tables of the maps in race order into decorations of the templates
  // the tile map knows (records of other templates are skipped); a table that cannot be read
  // ends the loading, keeping the lists read before it.
  static void loadDecorations(const std::array<int, kRaces>& maps);

  void switchTo() override;
  void keyTyped(int code) override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  TextField nameField;
  int race = 1;
  int hair = 0;
  int panelX = 0;
  int panelY = 0;
  int figureX = 0;
  int figureY = 0;
  int figureDrop = 45;
  int fieldY = 0;
  // The top of the pop-up box while the on-screen keyboard lifts the screen: the field is
  // placed from it.
  int popupTop = 0;
  int breathTick = 0;
  int breathPose = 0;
  int raceFontStyle = 5;
  ImagePtr arrowImage;

 private:
  void setRow(int row, int fontStyle);
  // The step of the arrow pair whose touch boxes start at y: -1 left, 1 right, 0 neither.
  int arrowAt(int y) const;
  void paintArrows(DrawContext& g, int y) const;
  // The shadow, the three parts of the figure in its breathing pose, and the race's front
  // decorations.
  void paintFigure(DrawContext& g) const;
  void paintDecorations(DrawContext& g) const;
  // The y offset of part two's piece in the first standing pose; 0 while the part is unknown.
  int standingPartTwoY() const;
};

}  // namespace game
