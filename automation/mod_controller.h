#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation/xmap/boss_notice.h"
#include "core/action_listener.h"

namespace game {

class DrawContext;

// The tab's automation hub: the state the message handling and the screens set and read, and
// the calls they make. The hub has no settings, menus or per-frame driver of its own: those
// calls do nothing.
class ModController {
 public:
  // The automatic login's progress while it is switched on.
  struct AutoLoginState {
    bool done = false;
  };

  struct State {
    // The automatic stat raising: the stat (-1 off), its target value and whose stat.
    int raiseStatIndex = -1;
    int raiseStatTarget = 0;
    int raiseStatOwner = 16;
    std::optional<AutoLoginState> autoLoginState;
    // The map's contents are all read: the automation may act in the map.
    bool mapReady = false;
    // Set once a map has been loaded: the game screen then runs the hub every frame.
    bool enabled = false;
    // The automatic lucky-wheel spins (the lucky-draw screen switches them off when the player
    // leaves), and the chest-full mark they stop on.
    bool autoWheel = false;
    bool wheelChestFull = false;
    // The boss notices of the server ticker, the newest last, at most kMaxBossNotices.
    std::vector<BossNotice> bossNotices;
    // The automatic training attacks only the monsters of its slaughter list (empty: any).
    bool slaughterMonsters = false;
    std::vector<int> slaughterList;
    // The zone list that arrives next opens in the panel.
    bool openZoneListOnArrival = false;
  };
  static constexpr std::size_t kMaxBossNotices = 5;
  static State& state();

  // The hub sees every command of the game screen before the screen acts on it.
  static void perform(int action, const ActionParam& param);
  // The hub's chat commands: true when the line was one of them and is used up.
  static bool chat(const std::string& text);
  // The answers of the hub's number prompts.
  static void setGameSpeed(const std::string& text);
  static void setStatRaiseTarget(const std::string& text);
  static void setBeanThreshold(const std::string& text, bool forKi);
  // The training's slaughter list leaves this monster kind out.
  static bool slaughterRejects(int templateId);
  // A typed key the game screen does not use itself; the hub has no hot keys, so it does
  // nothing.
  static void handleShortcutKey(int key);
  // The hub's per-frame driver, which does nothing.
  static void update();

  // Writes the hub's settings to "ModSettings".
  static void saveSettings();

  // The hub's drawing over the game screen, and its quick buttons beside the focus button;
  // the hub draws nothing.
  static void paintOverlay(DrawContext& g);
  static void paintQuickButtons(DrawContext& g, int x, int y);
};

}  // namespace game
