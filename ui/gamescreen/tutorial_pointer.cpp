/*
 * Guides the player through tasks 0 to 3 and one step of task 9 with a tapping hand and a blinking
 * arrow at the view's edge. On each update retarget resets the flags and picks a target from the
 * task, its step and the open layers; stepPress then nudges that target to act out a tap. Painting
 * only reads this per-tab state. The coordinates outlive an update, so a branch that sets none
 * keeps the previous target.
 */
#include "ui/gamescreen/tutorial_pointer.h"

#include <algorithm>
#include <cstdlib>

#include "core/draw_context.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/popup_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kTaskItemTemplate = 73;

bool showing(const std::shared_ptr<CanvasLayer>& layer) { return layer && layer->isShowing(); }

Canvas* canvas() { return Canvas::instanceOrNull(); }

bool panelOpen() {
  const Canvas* c = canvas();
  return c && showing(c->panel);
}

bool menuShown() {
  const Canvas* c = canvas();
  return c && showing(c->menu);
}

bool menuSliding() {
  const Canvas* c = canvas();
  // The cast gives null for a missing layer as well as for one that is not a Menu, so both count
  // as not sliding.
  const auto* menu = c ? dynamic_cast<const Menu*>(c->menu.get()) : nullptr;
  return menu && menu->showing && menu->isMoving();
}

bool blockingTalkOpen() {
  const Canvas* c = canvas();
  return c && showing(c->talkBox);
}

bool secondTalkOpen() {
  const Canvas* c = canvas();
  return c && showing(c->sayBox);
}

// The 0 without a canvas does not reach a target, as retarget hides the pointer and returns before
// any step handler runs.
int screenWidth() {
  const Canvas* c = canvas();
  return c ? c->viewport().screenWidth : 0;
}

int screenHeight() {
  const Canvas* c = canvas();
  return c ? c->viewport().screenHeight : 0;
}

bool onHomeMap() { return TileMap::isHomeMap(TileMap::state().mapId); }

// Sets the coordinates alone. Whether they are read as screen or world positions depends on
// inWorld, which a caller with a world target must set itself.
void pointAt(int x, int y) {
  TutorialPointer::State& s = TutorialPointer::state();
  s.pointerX = x;
  s.pointerY = y;
}

// Both flags have to go: showHand gates the hand, while the edge arrow looks only at active.
void hide() {
  TutorialPointer::State& s = TutorialPointer::state();
  s.showHand = false;
  s.active = false;
}

}  // namespace

TutorialPointer::State& TutorialPointer::state() { return Tab::current().get<State>(); }

bool TutorialPointer::isTaskStep(int task, int step) {
  const auto& t = World::instance().playerLists().task;
  return t && t->taskId == task && t->stepIndex == step;
}

void TutorialPointer::pointAtTaskNpc() {
  State& s = state();
  // Hides the hand but leaves active set; the target is still updated below, so it is current once
  // the panel closes.
  if (panelOpen()) s.showHand = false;
  const std::shared_ptr<Npc> npc = GameScreen::findTaskNpc();
  if (!npc) return;
  pointAt(npc->x, npc->y);
  s.mirrored = 0;
  s.inWorld = true;
  s.doublePress = canvasView::touchScreen() ? 1 : 0;
}

void TutorialPointer::pointAtHintBubble(int index) {
  const auto& popups = PopupBox::state().popups;
  // The negative test comes before the cast to an unsigned size. Index 1, for example, needs at
  // least two popups.
  if (panelOpen() || index < 0 || popups.size() < static_cast<std::size_t>(index) + 1) return;
  const auto& box = popups[static_cast<std::size_t>(index)];
  if (!box) return;
  State& s = state();
  pointAt(box->x + box->wrapWidth / 2, box->y + 30);
  // A culled bubble hides the hand whatever its visible flag says. The target stays valid, so the
  // edge arrow can still lead the player to it.
  s.showHand = box->culled ? false : box->visible;
  s.doublePress = 0;
  s.inWorld = true;
  s.mirrored = 0;
  if (!canvasView::touchScreen()) s.showHand = false;
}

void TutorialPointer::pointAtMarkedMonster() {
  State& s = state();
  s.doublePress = 1;
  if (panelOpen()) s.showHand = false;
  for (const auto& m : World::instance().monsters) {
    if (!m || !m->isGuideTarget) continue;
    pointAt(m->x, m->y + 5);
    s.inWorld = true;
    // A marked monster that has died is pointed at once more and loses its mark. The next update
    // finds no mark and sets one on a living monster, and the update after that moves the hand.
    if (m->status == 0) m->isGuideTarget = false;
    return;
  }
  // Nobody is marked: the first living monster is, and the hand moves there next frame.
  for (const auto& m : World::instance().monsters) {
    if (m && m->status != 0) {
      m->isGuideTarget = true;
      return;
    }
  }
}

// Looks for an item on the ground that belongs to the player and has the task's template. The
// result tells worldStep whether the marked monster is still needed as a target.
bool TutorialPointer::pointAtTaskItem() {
  State& s = state();
  if (panelOpen()) s.showHand = false;
  const int playerId = Char::player().charId;
  for (const auto& item : World::instance().mapItems) {
    if (!item || item->ownerId != playerId || !item->itemTemplate ||
        item->itemTemplate->id != kTaskItemTemplate)
      continue;
    s.doublePress = 1;
    pointAt(item->x, item->y + 5);
    s.inWorld = true;
    return true;
  }
  return false;
}

void TutorialPointer::pointAtMenuButton() {
  const GameScreen* screen = GameScreen::instanceOrNull();
  if (screen && screen->menuCommand) pointAt(screen->menuCommand->x, screen->menuCommand->y + 13);
  // The button is a screen position, which fits the inWorld value of false that retarget has just
  // set.
  state().mirrored = 1;
}

// Runs last in its callers because it overrides their target: with no ki left the hand goes to the
// bean button. That is a screen position, so an inWorld set by worldStep must be undone.
void TutorialPointer::tail() {
  if (Char::player().currentKi > 0) return;
  const GameScreen::State& gs = GameScreen::state();
  pointAt(gs.beanButtonX + 5, gs.beanButtonY + 13);
  state().inWorld = false;
}

void TutorialPointer::worldStep() {
  State& s = state();
  // The step's value is compared with the current map id: on another map the first hint bubble
  // shows the way, on the right one an item of the player's goes before a monster.
  if (GameScreen::taskStepValue() != TileMap::state().mapId) {
    pointAtHintBubble(0);
  } else if (!pointAtTaskItem()) {
    pointAtMarkedMonster();
  }
  if (s.mapSeenInTask2) s.worldTargetShown = true;
}

void TutorialPointer::taskTwoStepZero() {
  State& s = state();
  const Panel& panel = Panel::main();
  // Latches on the first update outside the home map and is not cleared here, so going back home
  // does not bring back the panel instructions.
  if (!onHomeMap()) s.mapSeenInTask2 = true;
  if (!panelOpen()) {
    if (s.mapSeenInTask2) {
      worldStep();
    } else {
      pointAtMenuButton();
    }
  } else if (s.mapSeenInTask2) {
    // Once a world target has been given the player may use the panel freely, so the hand hides;
    // before that it asks for the panel to be closed.
    if (s.worldTargetShown)
      s.showHand = false;
    else
      pointAt(panel.closeCommand->x + 5, panel.closeCommand->y + 5);
  } else if (panel.currentTab != 0) {
    pointAt(panel.tabsX + 10, 65);
  } else {
    // Aims near the list's lower end. With listY 80 and listH 150 the y is 215, or 220 on a screen
    // 300 high or lower.
    pointAt(panel.listX() + panel.listW() / 2,
            panel.listY() + panel.listH() - 15 + (screenHeight() < 301 ? 5 : 0));
  }
  tail();
}

void TutorialPointer::taskThreeStepZero() {
  State& s = state();
  const Panel& panel = Panel::main();
  if (!panelOpen()) {
    if (s.mapSeenInTask3) {
      worldStep();
    } else {
      pointAtMenuButton();
    }
  } else if (!s.mapSeenInTask3) {
    pointAt(panel.listX() + 100, 65);
  } else if (s.worldTargetShown) {
    s.showHand = false;
  } else {
    pointAt(panel.closeCommand->x + 5, panel.closeCommand->y + 5);
  }
  tail();
}

void TutorialPointer::retarget() {
  State& s = state();
  const Char& player = Char::player();
  const Canvas* c = canvas();
  const std::shared_ptr<TaskRecord>& playerTask = World::instance().playerLists().task;
  if (!playerTask || !c || !c->onGameScreen()) {
    hide();
    return;
  }
  const int task = playerTask->taskId;
  const int step = playerTask->stepIndex;
  // Defaults for this update, set before any handler so that each one changes only what differs.
  // The pointer's coordinates and the tap animation are deliberately not reset.
  s.mirrored = 0;
  s.doublePress = 0;
  s.showHand = true;
  s.inWorld = false;
  s.active = true;
  // Task 0 is exempt because its steps 3 and 4 point at things while the menu is up.
  if (task > 0 && menuShown()) s.showHand = false;
  // An open talk box or a dead player comes before the task's own target: the hand goes to the
  // bottom centre, (160, 225) on a 320 by 240 screen.
  if (task >= 0 && task <= 3 && (blockingTalkOpen() || player.status == Char::kDead)) {
    pointAt(screenWidth() / 2, screenHeight() - 15);
    return;
  }
  switch (task) {
    case 0:
      taskZeroStep(step);
      return;
    case 1:
      taskOneStep(step);
      return;
    case 2:
      // Its later steps hide the hand like step 1, for the reason of task 1's.
      if (step == 0)
        taskTwoStepZero();
      else
        hide();
      return;
    case 3:
      if (step == 0)
        taskThreeStepZero();
      else
        hide();
      return;
    case 9:
      if (step == 2) {
        for (const auto& box : PopupBox::state().popups) {
          if (!box || box->y > 24) continue;
          pointAt(box->x + box->wrapWidth / 2, box->y + 30);
          // With showHand off and active on, only the edge arrow can appear, leading to a popup
          // near the top of the map.
          s.showHand = false;
          s.inWorld = true;
          s.active = true;
          return;
        }
      }
      hide();
      return;
    default:
      hide();
      return;
  }
}

void TutorialPointer::taskZeroStep(int step) {
  State& s = state();
  const Panel& panel = Panel::main();
  switch (step) {
    case 0: {
      const auto& waypoints = TileMap::state().waypoints;
      if (!waypoints.empty() && waypoints.front()) {
        pointAt(waypoints.front()->areaLeft - 100, waypoints.front()->areaTop + 40);
        s.inWorld = true;
      }
      return;
    }
    case 1:
      pointAtHintBubble(0);
      return;
    case 2:
    case 5:
      pointAtTaskNpc();
      return;
    case 3:
      if (!panelOpen()) {
        pointAtTaskNpc();
      } else if (panel.currentTab == 0) {
        // Three cases: no info box points at the top of the list; a sliding menu sets the spot
        // beside it, though paint draws no hand until the slide ends; a settled menu keeps that
        // spot.
        if (!panel.infoBox)
          pointAt(panel.listX() + panel.listW() / 2, panel.listY() + 20);
        else if (menuSliding())
          pointAt(panel.listX() + 25, panel.listY() + 60);
      } else if (panel.currentTab == 1) {
        pointAt(panel.tabsX + 10, 65);
      }
      return;
    case 4:
      if (panelOpen())
        pointAt(panel.closeCommand->x + 5, panel.closeCommand->y + 5);
      else if (!menuShown())
        pointAtTaskNpc();
      else
        pointAt(screenWidth() / 2, screenHeight() - 20);
      return;
    default:
      // Out of the table the hand hides rather than stand at an old target.
      hide();
      return;
  }
}

void TutorialPointer::taskOneStep(int step) {
  if (step == 0) {
    if (onHomeMap())
      pointAtHintBubble(0);
    else
      pointAtMarkedMonster();
  } else if (step == 1) {
    if (onHomeMap())
      pointAtTaskNpc();
    else
      pointAtHintBubble(1);
  } else {
    // Past its two steps the hand hides, as for any step outside the table, rather than stand
    // at the target of a step already done.
    hide();
  }
}

// Alternates a pause of kPauseFrames updates with a tap. A mirrored hand moves the other way in x,
// hence the sign of sx. Where retarget sets the target anew, a nudge lasts one frame; where it
// does not, the nudges of a full tap cancel out.
void TutorialPointer::stepPress() {
  State& s = state();
  const int sx = s.mirrored == 0 ? 2 : -2;
  if (!s.pressing) {
    s.pressed = false;
    if (++s.animFrame == kPauseFrames) {
      s.animFrame = 0;
      s.pressing = true;
    }
    return;
  }
  const int f = s.animFrame++;
  const int next = f + 1;
  // The double tap's x moves are +2, -1, +1, -1, -1 times sx and its y moves -4, +2, -2, +2, +2.
  // Both sum to zero, so a change to one case needs a matching change in another.
  if (s.doublePress == 1) {
    switch (next) {
      case 2:
        // Frame 2 comes once per tap, so the text appears once for each double tap.
        if (canvasView::touchScreen())
          GameScreen::addFlyingText(kDoubleTapText, s.pointerX, s.pointerY + 10, 0, 1,
                                    FlyingTextStyle::kPlayerMiss);
        s.pressed = true;
        s.pointerX += 2 * sx;
        s.pointerY -= 4;
        break;
      case 4:
      case 8:
        s.pressed = false;
        s.pointerX -= sx;
        s.pointerY += 2;
        break;
      case 6:
        s.pressed = true;
        s.pointerX += sx;
        s.pointerY -= 2;
        break;
      case 10:
        s.pressing = false;
        s.pointerX -= sx;
        s.pointerY += 2;
        s.animFrame = 0;
        break;
      default:
        break;
    }
    return;
  }
  if (f == 1) {
    s.pressed = true;
    s.pointerX += 2 * sx;
    s.pointerY -= 4;
  } else if (f == 3) {
    s.pointerX -= 2 * sx;
    s.pointerY += 4;
    s.pressing = false;
    s.pressed = false;
    s.animFrame = 0;
  } else if (next >= 5) {
    s.pressing = false;
  }
}

void TutorialPointer::update() {
  retarget();
  stepPress();
}

// Picks the edge by the larger distance from the player: (40, -90) gives the top, (-90, 40) the
// left. Equal distances other than zero go to a side.
TutorialPointer::Edge TutorialPointer::edgeFor(int dx, int dy, int viewWidth, int viewHeight,
                                               bool touchLayout) {
  // A target straight below (or on) the player gets the bottom edge.
  if (std::abs(dx) < std::abs(dy) || dx == 0) {
    if (dy < 0) return {viewWidth / 2, 10, DrawContext::TRANS_ROT270};
    return {viewWidth / 2, viewHeight - 10, DrawContext::TRANS_ROT90};
  }
  const int y = viewHeight / 2 + (touchLayout ? 10 : 30);
  if (dx > 0) return {viewWidth - 10, y, DrawContext::TRANS_NONE};
  return {10, y, DrawContext::TRANS_ROT180};
}

void TutorialPointer::paintEdgeArrow(DrawContext& g) {
  const State& s = state();
  const Camera& cam = Camera::instance();
  // showHand is not tested, so the arrow also works where the hand is hidden, such as for a culled
  // bubble.
  if (!s.active || !s.inWorld) return;
  if (cam.cameraX < s.pointerX && s.pointerX < cam.cameraX + cam.viewWidth &&
      cam.cameraY < s.pointerY && s.pointerY < cam.cameraY + cam.viewHeight)
    return;
  const Canvas* c = canvas();
  // Blinks: hidden for five frames, drawn for the next five.
  if (!c || c->frameCount % 10 < 5) return;
  if (blockingTalkOpen() || secondTalkOpen() || panelOpen()) return;
  const Char& player = Char::player();
  const Edge e = edgeFor(s.pointerX - player.x, s.pointerY - player.y, cam.viewWidth,
                         cam.viewHeight, canvasView::touchScreen());
  c->resetClip(g);
  g.drawRegion(Char::images().pointerArrow, 0, 0, 13, 16, e.transform, e.x, e.y,
               DrawContext::HCENTER | DrawContext::VCENTER);
}

void TutorialPointer::paint(DrawContext& g) {
  const Char& player = Char::player();
  if (secondTalkOpen() || player.inTransit || player.hiddenByEffect) return;
  // Drawn before the hand's own conditions, which would otherwise suppress the arrow too.
  paintEdgeArrow(g);
  const State& s = state();
  const Canvas* c = canvas();
  if (!c || menuSliding() || !s.showHand || Char::state().mapChangePending || !c->onGameScreen() ||
      (panelOpen() && Panel::main().slideOffset != 0))
    return;
  const Camera& cam = Camera::instance();
  const int tx = g.getTranslateX();
  const int ty = g.getTranslateY();
  if (s.inWorld) g.translate(-cam.cameraX, -cam.cameraY);
  const Char::Images& im = Char::images();
  // The two forms mirror each other around the target: the plain image starts 15 pixels left of
  // it, the mirrored one ends 15 pixels right.
  if (s.mirrored == 0) {
    g.drawImage(im.pointerHand, s.pointerX - 15, s.pointerY, 0);
  } else {
    g.drawRegion(im.pointerHand, 0, 0, 14, 16, DrawContext::TRANS_MIRROR, s.pointerX + 15,
                 s.pointerY, DrawContext::TOP | DrawContext::RIGHT);
  }
  if (s.pressed)
    g.drawImage(MapItem::images().flareImage, s.pointerX, s.pointerY,
                DrawContext::HCENTER | DrawContext::VCENTER);
  // Undoes the camera shift by the difference: from 0 moved to -200, it adds 200. For a screen
  // target the difference is 0.
  g.translate(tx - g.getTranslateX(), ty - g.getTranslateY());
}

}  // namespace game
