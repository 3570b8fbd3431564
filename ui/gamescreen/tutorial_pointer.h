#pragma once

namespace game {

class DrawContext;

// The pointing hand that leads a new player through the first tasks: it points at what to
// tap next (the task's non-player character, a hint bubble, a monster, an item, a place in the
// panel, the menu or bean button), plays a tap or double-tap there, and when the target lies in
// the world outside the view a blinking arrow at the screen edge shows its direction. The
// target is chosen again every frame from the player's task and step.
class TutorialPointer {
 public:
  static constexpr int kPauseFrames = 50;
  static constexpr const char* kDoubleTapText = "Nhấn 2 lần";

  // Per tab.
  struct State {
    int pointerX = 0;
    int pointerY = 0;
    int doublePress = 0;
    int animFrame = 0;
    bool pressing = false;
    // The panel's map view was opened during step 0 of task 2 (or 3).
    bool mapSeenInTask2 = false;
    bool mapSeenInTask3 = false;
    // After mapSeenInTask2 the pointer has pointed into the world once.
    bool worldTargetShown = false;
    bool showHand = false;
    // The point is a map point (drawn with the camera) and the edge arrow may show.
    bool inWorld = false;
    int mirrored = 0;
    bool pressed = false;
    bool active = false;
  };
  static State& state();

  // Once per frame after the screen's update: the target, then the press animation.
  static void update();
  // After the message bubbles and the blocking talk pop-up, before the second one.
  static void paint(DrawContext& g);
  static bool isTaskStep(int task, int step);

  static void pointAtTaskNpc();
  static void pointAtHintBubble(int index);
  static void pointAtMarkedMonster();
  static bool pointAtTaskItem();

  // The target of this frame by the player's task and step.
  static void retarget();
  // One frame of the tap or double tap, with its 50-frame pause.
  static void stepPress();
  // Where the edge arrow of a world target goes: a point on the view's edge and the arrow
  // picture's transform, for the target's offset (dx, dy) from the player.
  struct Edge {
    int x;
    int y;
    int transform;
  };
  static Edge edgeFor(int dx, int dy, int viewWidth, int viewHeight, bool touch);

 private:
  static void paintEdgeArrow(DrawContext& g);
  // The hand's target through the steps of the first two tasks.
  static void taskZeroStep(int step);
  static void taskOneStep(int step);
  static void taskTwoStepZero();
  static void taskThreeStepZero();
  static void worldStep();
  static void tail();
  static void pointAtMenuButton();
};

}  // namespace game
