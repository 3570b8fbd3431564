// The combine animation: its set-up and its step.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "world/canvas_view.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {

namespace {

// Runs the animation shown while items are combined. startCombineEffect picks the icons, ring and
// number of passes for the kind and locks input; updateCombineEffect then advances the picture
// step by step and, once the passes are used up, plays a success or failure ending chosen by
// combineResult. The two share the panel's combine struct, combineResult, combineKind and the
// centre point, so the set-up has to run before the first step. placeOrbitItems turns the current
// angle and radius into positions and must follow a change to either.
constexpr int kItemTypeExtra = 14;
constexpr int kFullRadius = 90;
constexpr int kFailureRadius = 300;
constexpr int kEffectLayer = 4;
constexpr int kEffectFlag = 1;

// The inventory beside the main panel again, where the screen holds two panels.
void reopenBag() {
  if (Panel::twoPanelsFit()) Panel::openBagBeside();
}

void addEffectAt(int id, int x, int y, int loops) {
  EffectList::add(std::make_shared<Effect>(id, x, y, kEffectLayer, loops, kEffectFlag));
}

}  // namespace

void Panel::startCombineEffect(int kind) {
  CombineAnimation& a = combine;
  // Only results 0 (success) and 1 (failure) have an ending. With the result set to -1 and
  // finishing set, updateCombineEffect matches neither ending and changes nothing more on screen.
  if (kind < 0 || kind > 4 || (combineResult != 0 && combineResult != 1)) {
    // No picture for this answer: the panel must not wait for an animation that never ends.
    combineResult = -1;
    inputEnabled = true;
    a.finishing = true;
    return;
  }
  combineKind = kind;
  a.orbitRadius = kFullRadius;

  std::vector<int> icons;
  std::vector<int> types;
  // An item without a template is left out of both lists, so icons[i] and types[i] keep describing
  // the same item.
  for (const std::shared_ptr<Item>& item : combineList) {
    if (!item || !item->itemTemplate) continue;
    icons.push_back(item->itemTemplate->iconId);
    types.push_back(item->itemTemplate->type);
  }
  switch (kind) {
    case 0:
      a.orbitCount = 5;
      a.orbitAngle = 90;
      a.passesLeft = 2;
      // One icon is kept for each of the two roles; if several items share a role, the last one
      // wins.
      for (std::size_t i = 0; i < icons.size(); ++i) {
        (types[i] == kItemTypeExtra ? a.extraIcon : a.mainIcon) = icons[i];
      }
      break;
    case 1:
      a.orbitCount = 2;
      a.orbitAngle = 0;
      a.passesLeft = 1;
      for (std::size_t i = 0; i < icons.size(); ++i) (i == 0 ? a.mainIcon : a.extraIcon) = icons[i];
      break;
    case 2:
      a.orbitCount = 7;
      a.orbitAngle = 25;
      a.passesLeft = 1;
      if (!icons.empty()) a.mainIcon = icons.back();
      break;
    case 3:
      a.orbitCount = 1;
      a.orbitAngle = 1;
      a.passesLeft = 4;
      if (!icons.empty()) a.mainIcon = icons.back();
      // This kind plays in the middle of the screen; the others keep the centre the panel already
      // holds.
      combineCentreX = canvasView::screenWidth() / 2;
      combineCentreY = canvasView::screenHeight() / 2;
      break;
    default:
      // The ring carries the items themselves here, so its size follows the list and can be zero.
      a.orbitCount = static_cast<int>(icons.size());
      a.orbitAngle = 25;
      a.passesLeft = 1;
      a.orbitIcons = icons;
      break;
  }
  a.orbitBase = a.orbitAngle;
  a.orbitStep = 1;
  a.closingIn = 1;
  a.finishing = false;
  inputEnabled = false;
  // The guard avoids dividing by zero for an empty ring. Division drops the remainder: 5 places
  // are 72 degrees apart, 7 places are 51 apart and cover 357 degrees.
  a.orbitSpacing = a.orbitCount > 0 ? 360 / a.orbitCount : 0;
  const auto n = static_cast<std::size_t>(a.orbitCount);
  a.orbitDx.assign(n, 0);
  a.orbitDy.assign(n, 0);
  a.orbitX.assign(n, 0);
  a.orbitY.assign(n, 0);
  // Needs the four position arrays already sized, because it places no more items than the
  // shortest of them holds.
  placeOrbitItems();
  a.itemsShown = true;
  a.effectCountdown = 10;
  a.startDelay = 10;
  a.pauseCounter = 30;
  sayAtCombineNpc(combineNpcId, "Úm ba la xì bùa...");
}

void Panel::placeOrbitItems() {
  CombineAnimation& a = combine;
  const std::size_t n =
      std::min({static_cast<std::size_t>(std::max(a.orbitCount, 0)), a.orbitDx.size(),
                a.orbitDy.size(), a.orbitX.size(), a.orbitY.size()});
  const int cx = combineCentreX;
  const int cy = combineCentreY;
  const int r = a.orbitRadius;
  // Walks the ring backwards from orbitAngle, which is left one full round lower at the end. Five
  // places of 72 degrees come back to the same angle on the next call; seven of 51 start 3 degrees
  // further on unless the caller sets the angle again.
  for (std::size_t j = 0; j < n; ++j) {
    if (a.orbitAngle > 359) a.orbitAngle -= 360;
    if (a.orbitAngle < 0) a.orbitAngle += 360;
    const int angle = a.orbitAngle;
    // The sine and cosine are scaled by 1024. Only the size of the offset is kept here; the
    // quadrant below gives the sign. At 90 degrees the item stands straight above the centre, as y
    // grows downwards.
    const int dy = Util::abs(r * Util::sinDeg(angle) / 1024);
    const int dx = Util::abs(r * Util::cosDeg(angle) / 1024);
    a.orbitDx[j] = dx;
    a.orbitDy[j] = dy;
    if (angle < 180) {
      a.orbitY[j] = cy - dy;
      a.orbitX[j] = angle < 90 ? cx + dx : cx - dx;
    } else {
      a.orbitY[j] = cy + dy;
      a.orbitX[j] = angle < 270 ? cx - dx : cx + dx;
    }
    a.orbitAngle -= a.orbitSpacing;
  }
}

void Panel::sayAtCombineNpc(int templateId, const std::string& text) {
  // Kinds 3 and 4 have no speaking character. The test reads combineKind, so the kind must be
  // stored before this is called.
  if (combineKind < 0 || combineKind > 2) return;
  for (const std::shared_ptr<Npc>& npc : World::instance().npcsByTemplate(templateId))
    npc->showChat(text);
}

void Panel::updateCombineEffect() {
  CombineAnimation& a = combine;
  // Taken before the countdown: a delay of 10 makes nine calls return early and lets the tenth
  // through. The pause counter runs down during the wait too, so of its 30 steps about 20 remain.
  const bool waiting = a.startDelay >= 2;
  a.startDelay = std::max(a.startDelay - 1, 0);
  a.pauseCounter = std::max(a.pauseCounter - 1, 0);
  if (waiting) return;

  const int frame = canvasView::frameCounter();
  const int cx = combineCentreX;
  const int cy = combineCentreY;
  // Setting the result to -1 is what ends the animation, since neither ending runs for that value.
  const auto finish = [&](bool reopen) {
    if (reopen) reopenBag();
    combineResult = -1;
    inputEnabled = true;
    if (combineKind == 4) main().closeNow();
  };

  if (!a.finishing) {
    // The passes are over; the ending still waits for a frame divisible by 20.
    if (a.passesLeft < 1) {
      if (frame % 20 == 0) a.finishing = true;
    } else if (combineResult != -1) {
      if (combineKind != 3) {
        if (frame % 2 == 0) {
          // The turn speeds up from 1 to 41 degrees a step while the ring closes and slows to 9
          // while it opens, changing by 2 on even frames only.
          if (a.closingIn && a.orbitStep <= 39) {
            a.orbitStep += 2;
          } else if (!a.closingIn && a.orbitStep > 10) {
            a.orbitStep -= 2;
          }
        }
        if (a.pauseCounter == 0) {
          if (a.closingIn) {
            // From 90 the ring closes in 18 steps of 5. A pass is counted when it is fully closed,
            // so two passes mean close, open, close, and the last one ends at radius 0.
            if (a.orbitRadius > 0) {
              a.orbitRadius -= 5;
            } else if (frame % 10 == 0) {
              a.closingIn = 0;
              --a.passesLeft;
              a.pauseCounter = 5;
              a.effectCountdown = 10;
            }
          } else if (a.orbitRadius < kFullRadius) {
            a.orbitRadius += 5;
          } else if (frame % 10 == 0) {
            a.closingIn = 1;
            a.pauseCounter = 10;
          }
        }
        int angle = a.orbitBase - a.orbitStep;
        if (angle < 0) angle += 360;
        if (angle > 359) angle -= 360;
        // orbitBase keeps the angle of the first item, because placeOrbitItems uses up orbitAngle
        // as it walks the ring.
        a.orbitAngle = a.orbitBase = angle;
        placeOrbitItems();
      } else if (frame % 10 == 0) {
        addEffectAt(21, cx - 10, cy + 25, 1);
        --a.passesLeft;
      }
    }
    if (frame % 20 == 0) {
      if (combineKind != 3) PointAnimation::start(132, cx, cy, 2);
      PointAnimation::start(114, cx, cy + 20, 2);
    }
    return;
  }

  if (combineResult == 0) {
    // The countdown still stands at 10 on the first step of the ending, so the effect and the
    // words come once. It then runs on to -50, about 60 steps, before input returns.
    if (a.effectCountdown == 10) {
      if (combineKind == 2) {
        addEffectAt(20, cx - 3, cy + 15, 2);
      } else {
        addEffectAt(21, cx - 10, cy + 25, 1);
      }
      sayAtCombineNpc(combineNpcId, "Chúc mừng con nhé");
      a.itemsShown = false;
    } else if (a.itemsShown) {
      return;
    }
    const bool over = a.effectCountdown <= -50;
    --a.effectCountdown;
    if (over) {
      a.effectCountdown = -50;
      finish(combineKind <= 2);
    }
  } else if (combineResult == 1) {
    if (a.effectCountdown == 10) addEffectAt(22, cx - 3, cy + 25, 1);
    a.effectCountdown = std::max(a.effectCountdown - 1, 0);
    // The ring flies apart by 10 a step. Starting from radius 0, the words come on the second step
    // and 300 is reached on the thirtieth; kind 3 starts from 90 and never meets 20.
    if (a.orbitRadius < kFailureRadius) {
      a.orbitRadius = Util::abs(a.orbitRadius + 10);
      if (a.orbitRadius == 20) sayAtCombineNpc(combineNpcId, "Chúc con may mắn lần sau");
    } else if (frame % 20 == 0) {
      finish(true);
    }
    placeOrbitItems();
  }
}

}  // namespace game
