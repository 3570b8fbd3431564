#pragma once

namespace game {

class Tab;

// A tab's root as the layers below the composition root reach it (the scene loader closes tab 2
// through it, the application object ends the client through it, the canvas closes the
// on-screen keyboard and has the stored data checked through it). The application's tab roots
// implement it; the roots alive are kept by tab number, main thread only.
class TabRoot {
 public:
  // The root of a tab while its scene is loaded, else null.
  static TabRoot* of(int tabNumber);
  // The root of the tab bound to the running thread; a tab without one is a fault of the
  // composition root (logged, then std::logic_error).
  static TabRoot& ofCurrentTab();
  // "Main" for tab 1, "Main2" for tab 2.
  static const char* sceneNameOf(int tabNumber);

  virtual Tab& tab() = 0;
  // The application object's exit: the canvas stops, unused resources go, then the tab closes.
  virtual void applicationExit() = 0;
  // Ends the client (on the desktop: logs, closes both sessions, quits); tab 2's only closes
  // its connections.
  virtual void exitGame() = 0;
  // Closes the on-screen keyboard when it is visible (the canvas asks).
  virtual void hideKeyboard() = 0;
  // The guard of the stored data, told as the tab's canvas is made whether the stored game
  // version is missing or differs.
  virtual void checkStoredVersion(bool versionChanged) = 0;

 protected:
  explicit TabRoot(int tabNumber);
  ~TabRoot();
  // Leaves the table early, before the root takes its tab apart.
  void leave();

 private:
  int tabNumber_;
};

}  // namespace game
