/*
 * Keeps the screen size given to initScale in the current tab's State, where the getters and
 * scaleX read it back.
 */
#include "core/gui_scale.h"

#include <string>

#include "tab/tab.h"
#include "core/debug_log.h"

namespace game {
namespace {

struct State {
  float width = 0;
  float height = 0;
  bool scalingOn = false;
};

State& state() { return Tab::current().get<State>(); }

std::string whole(float v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

void GuiScale::initScale(float width, float height) {
  DebugLog::logInfo("Init Scale GUI: Screen.w=" + whole(width) + " Screen.h=" + whole(height));
  State& s = state();
  s.width = width;
  s.height = height;
  s.scalingOn = false;
}

float GuiScale::screenWidth() { return state().width; }
float GuiScale::screenHeight() { return state().height; }
bool GuiScale::scalingOn() { return state().scalingOn; }

float GuiScale::scaleX(float length, float currentScreenWidth) {
  const State& s = state();
  // The width check also keeps the division below from meeting zero. With scaling on, a recorded
  // width of 320 and a current one of 640 turn a length of 10 into 5.
  if (!s.scalingOn || currentScreenWidth <= 0) return length;
  return s.width * length / currentScreenWidth;
}

}  // namespace game
