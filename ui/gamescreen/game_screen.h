#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/action_listener.h"
#include "ui/ui_command.h"
#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/skill_orb.h"

namespace game {

class BattlefieldEvent;
class DrawContext;
class InvitationBox;
class MapItem;

// The world screen. So far only the class-wide values and the drawing steps that the map and
// the effects use; the screen itself lands with its own work.
class GameScreen {
 public:
  // The game screen's action ids.
  enum Action {
    kQuestionYes = 12002,
    kQuestionNo = 12003,
  };

  // The listener of the game screen's own commands.
  struct Actions final : ActionListener {
    void perform(int action, const ActionParam& param) override;
  };

  struct State {
    // Small-image animations by number - 1, from the stored game data.
    std::vector<SmallAnimation> effectTable;
    // Dart kinds by number, from the stored game data.
    std::vector<DartTemplate> darts;
    // Skill orb kinds by number - 1, from the stored game data.
    std::vector<OrbTemplate> arrowTemplates;
    // Non-zero while the player's automatic attack runs; 0 stops it.
    int autoFightTicks = 0;
    // The items lying on the map.
    std::vector<std::shared_ptr<MapItem>> mapItems;
    // The running battlefield event, none outside one.
    std::shared_ptr<BattlefieldEvent> battlefieldEvent;
    // The question or invitation shown over the world, none when no box is open.
    std::shared_ptr<InvitationBox> invitationBox;
    Actions actions;
    bool summonSceneActive = false;
    // Small-image animations drawn in this world paint at zoom 1 (0 at the start of each).
    int animationPaintCount = 0;
    // The server allows the automatic functions.
    bool autoFunctionAllowed = false;
    // Position reports sent since the last move-time report, and the mark of an air move
    // that cost KI with its frame counter.
    int32_t moveCounter = 0;
    bool airMoveFlag = false;
    int32_t airMoveCounter = 0;
  };
  static State& state();

  // The game screen's command handler.
  static void perform(int action, const ActionParam& param);

  // A new box with the text and the two commands replaces any open one.
  static void askQuestion(const std::string& text, UiCommandPtr first, UiCommandPtr second);
  // The server's yes/no question: "Có" and "Không" carry its two ids back.
  static void askYesNo(const std::string& text, int32_t first, int32_t second);
  static void closeInvitationBox();

  // The placed decorations of a layer whose picture is set.
  static void paintBgItemsOfLayer(DrawContext& g, int layer);
  // The rings that special items on the ground draw under the tiles.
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
