#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/skill_orb.h"

namespace game {

class DrawContext;

// The world screen. So far only the class-wide values and the drawing steps that the map and
// the effects use; the screen itself lands with its own work.
class GameScreen {
 public:
  struct State {
    // Small-image animations by number - 1, from the stored game data.
    std::vector<SmallAnimation> effectTable;
    // Dart kinds by number, from the stored game data.
    std::vector<DartTemplate> darts;
    // Skill orb kinds by number - 1, from the stored game data.
    std::vector<OrbTemplate> arrowTemplates;
    // Non-zero while the player's automatic attack runs; 0 stops it.
    int autoFightTicks = 0;
    // The map of the running map event, while one runs.
    std::optional<int> eventMapId;
    bool summonSceneActive = false;
    // Small-image animations drawn in this world paint at zoom 1 (0 at the start of each).
    int animationPaintCount = 0;
    // The server allows the automatic functions.
    bool autoFunctionAllowed = false;
  };
  static State& state();

  // The placed decorations of a layer whose picture is set.
  static void paintBgItemsOfLayer(DrawContext& g, int layer);
  // The marks that ground items draw under the tiles.
  static void paintGroundItemsBehindTiles(DrawContext& g);
  // The player's automatic attack stops.
  static void stopAutoAttack();
  // The player's position goes to the server.
  static void sendPlayerPosition();
  // The notice "Xin chờ" while the server answers.
  static void showWaitNotice();
  // Not yet built; the world screen's own work fills them in.
  // A line of the information box.
  static void addInfoLine(std::string_view text);
  // The pending selections and loading counters back to their start.
  static void resetSelection();
  // Every NPC of the map drops its attached animation.
  static void clearNpcAnimations();
};

}  // namespace game
