#include "ui/panel/pages/task_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/page_kit.h"
#include "ui/widgets/scroll_controller.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopLeft = 0;

// The region maps end before map 53: the button would open nothing there.
constexpr int kFirstMapWithoutRegion = 53;
constexpr int kLineStep = 12;
const char* const kClassHint =
    "Sau khi gia nhập vào lớp học, thì có thể nhận nhiệm vụ từ hiệu trưởng";

const TextFont& font(int style) { return TextFont::font(style); }

template <typename T>
std::optional<T> at(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(index)];
}

// The arrows of the scroll sheet's corner: up is the down arrow flipped.
void drawArrow(DrawContext& g, bool up, int x, int y) {
  g.drawRegion(Monster::arrowSheet(), 0, 0, 9, 6,
               up ? DrawContext::TRANS_MIRROR_ROT180 : DrawContext::TRANS_NONE, x, y, kTopLeft);
}

// The open step's text shakes right in the second half of every 20 frames.
int jitter() {
  const int frame = canvasView::frameCounter();
  return frame % 20 >= 11 ? (frame % 4) / 2 : 0;
}

// How far the list's bottom edge sits above the button's centre.
int bottomGap() { return canvasView::screenHeight() < 301 ? -15 : -20; }

void paintMapButton(const Panel& p, DrawContext& g) {
  if (!Panel::state().mapEnabled || TileMap::state().mapId >= kFirstMapWithoutRegion) return;
  const int cx = p.listX() + p.listW() / 2;
  const int cy = p.listY() + p.listH() + bottomGap();
  const auto& images = GameScreen::state().images;
  g.drawImage(p.mapButtonPressed ? images.buttonFocused : images.button, cx, cy, kCentred);
  font(5).drawString(g, "Bản đồ", cx, cy - 5, TextFont::CENTER);
}

// The text's clip, its scroll arrows and its shift; the lines count again from none.
void beginTaskText(Panel& p, DrawContext& g) {
  const int x0 = p.listX();
  const int y0 = p.listY();
  const int w = p.listW();
  const int h = p.listH();
  p.lineX = x0 + 5;
  p.firstLineY = y0 + 14;
  p.lineY = y0 + 14;
  // The record's lines arrive split to the panel width less 20: a whole text wrapped on this
  // page wraps to the same width.
  p.textWidth = Panel::state().panelWidth - 10;
  g.setClip(x0, y0, w, h - 35);
  if (const auto& scroller = p.taskScroller) {
    if (scroller->scrollY > 0) drawArrow(g, true, x0 + w - 12, y0 + 3);
    if (scroller->scrollY < scroller->limitY) drawArrow(g, false, x0 + w - 12, y0 + h - 45);
    g.translate(0, -scroller->scrollY);
  }
  p.lineCount = 0;
}

// The lines of the steps, one under the other from the panel's line y.
struct StepLines {
  Panel& p;
  DrawContext& g;
  int x;
  bool openDrawn = false;

  void line(const std::string& text, int style, int dx) {
    p.lineY += kLineStep;
    font(style).drawString(g, text, x + dx, p.lineY, TextFont::LEFT);
  }
  // The first step still to do stands out; the ones after it are only hinted at.
  void open(const std::string& text) {
    if (openDrawn) {
      line("- ...", 14, 0);
    } else {
      line(text, 16, jitter());
    }
    openDrawn = true;
  }
};

void paintTaskTitle(Panel& p, DrawContext& g, const TaskRecord& task) {
  const auto& title = task.nameLines;
  const int cx = p.listX() + p.listW() / 2;
  for (std::size_t j = 0; j < title.size(); ++j) {
    font(14).drawString(g, title[j], cx, p.lineY - 5 + kLineStep * static_cast<int>(j),
                        TextFont::CENTER);
    ++p.lineCount;
  }
  p.lineY += kLineStep * static_cast<int>(title.size()) - kLineStep;
}

// One named step with its count: done, the current one, or one still ahead.
void paintCountedStep(StepLines& out, const TaskRecord& task, int k, const std::string& text,
                      int count) {
  const int current = task.stepIndex;
  if (count == -1) {
    if (k < current) {
      out.line(text, 18, 0);
    } else {
      out.open(text);
    }
  } else if (k == current) {
    const std::string shown = count == 1 ? text
                                         : text + " (" + std::to_string(task.count) + "/" +
                                               std::to_string(count) + ")";
    if (task.count == count) {
      out.line(shown, 10, 0);
    } else {
      out.open(shown);
    }
  } else if (k < current) {
    const std::string c = std::to_string(count);
    out.line(count == 1 ? text : text + " (" + c + "/" + c + ")", 18, 0);
  } else {
    out.open(count == 1 ? text : text + " 0/" + std::to_string(count));
  }
}

void paintTaskSteps(Panel& p, DrawContext& g, const TaskRecord& task) {
  StepLines out{p, g, p.lineX + 5};
  const int current = task.stepIndex;
  int lastStep = 0;
  const int steps = static_cast<int>(task.stepNames.size());
  for (int k = 0; k < steps; ++k) {
    const std::optional<std::string>& name = task.stepNames[static_cast<std::size_t>(k)];
    if (!name) {
      if (k < current) continue;
      const std::optional<std::string> last = at(task.stepNames, lastStep).value_or(std::nullopt);
      out.line("- " + last.value_or(std::string()), out.openDrawn ? 14 : 16,
               out.openDrawn ? 0 : jitter());
      continue;
    }
    const int count = at(task.stepCounts, k).value_or(static_cast<int16_t>(-1));
    paintCountedStep(out, task, k, "- " + *name, count);
    ++p.lineCount;
    lastStep = k;
  }
}

void paintTaskDetails(Panel& p, DrawContext& g, const TaskRecord& task) {
  p.lineY += 5;
  for (const std::string& line : task.detailLines) {
    p.lineY += kLineStep;
    font(12).drawString(g, line, p.lineX + 5, p.lineY, TextFont::LEFT);
    ++p.lineCount;
  }
}

// Before any task, a classless player at stage 9 is told where tasks come from; false when
// there is nothing to show.
bool paintClassHint(Panel& p, DrawContext& g) {
  const Char& player = Char::player();
  const bool classless = player.charClass && player.charClass->id == 0;
  if (player.progressStage != 9 || !classless) return false;
  p.lineY = p.firstLineY;
  for (const std::string& line : font(18).splitLines(kClassHint, 150)) {
    font(18).drawString(g, line, p.lineX + 5, p.lineY, TextFont::LEFT);
    p.lineY += kLineStep;
  }
  p.lineY -= kLineStep;
  return true;
}

// The range is fixed by the first frame; a new set-up of the panel measures again.
void setUpScroller(Panel& p) {
  if (p.taskScroller) return;
  p.taskScroller = std::make_shared<ScrollController>();
  p.taskScroller->setUp(p.lineCount, kLineStep, p.listX(), p.listY(), p.listW(),
                        p.listH() + bottomGap() - 40, true, 1);
}

// The map button takes a tap at its place; the press shows while the pointer is over it.
void pressMapButton(Panel& p, Canvas& c, InputState& in) {
  p.mapButtonPressed = false;
  if (!Panel::state().mapEnabled || TileMap::state().mapId >= kFirstMapWithoutRegion) return;
  if (p.taskScroller && p.taskScroller->dragging) return;
  const int cx = p.listX() + p.listW() / 2;
  const int cy = p.listY() + p.listH() - (c.viewport().screenHeight >= 301 ? 20 : 15);
  if (std::abs(in.pointerX - cx) > 35 || std::abs(in.pointerY - cy) > 15) return;
  p.mapButtonPressed = true;
  if (in.pointerReleased) {
    GameSound::instance().playButtonClick();
    p.fireDelay = 2;
    in.clearPointer();
  }
}

}  // namespace

Panel::HeaderChoice TaskPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

void TaskPage::paint(Panel& p, DrawContext& g) const {
  paintMapButton(p, g);
  beginTaskText(p, g);
  if (const std::shared_ptr<TaskRecord> task = World::instance().playerLists().task) {
    paintTaskTitle(p, g, *task);
    paintTaskSteps(p, g, *task);
    paintTaskDetails(p, g, *task);
  } else if (!paintClassHint(p, g)) {
    return;
  }
  setUpScroller(p);
}

void TaskPage::shown(Panel& p) const { p.taskTextScroll = 0; }

void TaskPage::input(Panel& p) const {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  InputState& in = c->input();
  const DirectionKeys& k = directionKeys(DeviceInfo::state().isPC);
  if (p.firstHeldKeyPass(c->frameCount)) {
    if (in.keyDown[k.up]) p.taskTextScroll -= 5;
    if (in.keyDown[k.down]) p.taskTextScroll += 5;
  }
  p.taskTextScroll =
      std::clamp(p.taskTextScroll, 0, std::max(0, p.lineCount * 12 - p.listH() + 60));
  // The panel's update glides the scroller; here it only reads the pointer, once a frame.
  if (p.taskScroller) {
    if (!c->viewport().isTouch) p.taskScroller->targetY = p.taskScroller->scrollY = p.taskTextScroll;
    if (p.scrollerPassFrame != c->frameCount) p.taskScroller->updatePointer();
    p.scrollerPassFrame = c->frameCount;
  }
  pressMapButton(p, *c, in);
}

void TaskPage::select(Panel& p) const {
  pagekit::guarded([&] { p.showMap(); });
}

}  // namespace game
