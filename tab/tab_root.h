#pragma once

namespace game {

class Tab;

// A tab's root as the layers below the composition root reach it (the scene loader closes tab 2
// and shows a tab's world through it). The application's tab roots implement it; the roots alive
// are kept by tab number, main thread only.
class TabRoot {
 public:
  // The root of a tab while its scene is loaded, else null.
  static TabRoot* of(int tabNumber);
  // "Main" for tab 1, "Main2" for tab 2.
  static const char* sceneNameOf(int tabNumber);

  virtual Tab& tab() = 0;
  // The application object's exit: the canvas stops, unused resources go, then the tab closes.
  virtual void applicationExit() = 0;

 protected:
  explicit TabRoot(int tabNumber);
  ~TabRoot();
  // Leaves the table early, before the root takes its tab apart.
  void leave();

 private:
  int tabNumber_;
};

}  // namespace game
