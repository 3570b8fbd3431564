#pragma once

#include <string>

namespace game {

// What the automation hears of the server's messages. The handlers tell it through this link
// and know nothing of it; the automation sets its side for the tab.
class AutomationLink {
 public:
  virtual ~AutomationLink() = default;
  // The new map's contents are read: the automation may act in it.
  virtual void mapReady() = 0;
  // The server said the player's power is at its limit: raising it stops.
  virtual void statsAtMaximum() = 0;
  // A server text was shown: a login the automation runs is not done.
  virtual void serverTextShown() = 0;
  // The server switched the download transform: the automation's stored settings follow.
  virtual void downloadTransformChanged() = 0;
  // The server named the player's intrinsic: the automation's reroll checks it.
  virtual void intrinsicReported(const std::string& text) = 0;
  // Whether the automation asked to see the second disciple's record that arrived; asking
  // once shows it once.
  virtual bool takeSecondDiscipleRequest() = 0;
  // The consignment shop's items end with their seller's name while this is on.
  virtual bool shopItemsCarryOwner() const = 0;
  // An NPC's pop-up came while the automation massacres monsters: it keeps the massacre on and
  // says so, and the pop-up is not shown. False when no massacre runs.
  virtual bool holdNpcPopup() = 0;
  // The star forging's NPC says the item has its most stars: the forging ends there.
  virtual void starForgingAtMaximum() = 0;
  // A notice for the ticker of the automation's overlay.
  virtual void showTickerText(const std::string& text) = 0;
  // A destination list was written into the panel: the automation shows it, or reads it
  // itself when it asked for it.
  virtual void destinationListArrived() = 0;

  // The tab's link; unset is a fault of the composition.
  static AutomationLink& get();
};

}  // namespace game
