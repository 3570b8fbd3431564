/*
 * Queues notices and chat lines in the wrapped ChatBubble and runs them down one after another
 * while the bubble glides beside the player. On update, ease moves the position towards a target
 * that followPlayer and advance set. Once the last message has run out, finished stops
 * followPlayer from overwriting the fly-out target, and a new message clears the flag. Both
 * advance and paint work on the current message, so without one they are not run or draw nothing.
 */
#include "ui/gamescreen/message_bubble.h"

#include <cstdlib>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/world.h"

namespace game {

namespace {

Char* player() { return World::instance().player.get(); }

int playerScreenX() {
  const Char* p = player();
  return p ? p->x - Camera::instance().cameraX : 0;
}

int playerScreenY() {
  const Char* p = player();
  return p ? p->y - Camera::instance().cameraY : 0;
}

// A quarter of the way to the target, sixteenths carried over.
void ease(int& pos, int& fraction, int target) {
  if (target == pos) return;
  // From 0 towards 10, a is 40: the position moves by 2 and 8 sixteenths remain; the next step is
  // 8 + 32 = 40 again and reaches 4. Without the remainder a rightward gap under 4 would give less
  // than 16 and never close.
  const int a = fraction + (target - pos) * 4;
  pos += a >> 4;
  fraction = a & 15;
}

struct Holder {
  MessageBubble bubble;
};

}  // namespace

MessageBubble& MessageBubble::instance() { return Tab::current().get<Holder>().bubble; }

void MessageBubble::resetIcons() { iconTable = {}; }

bool MessageBubble::isSecond() const { return this == &GameScreen::state().secondNoticeBubble; }

int MessageBubble::besidePlayerX() const {
  const Char* p = player();
  return playerScreenX() + (p && p->direction == 1 ? -20 : 20);
}

void MessageBubble::showMessage(const std::string& shown, int kind) {
  // The duplicate test and the queue both use the text the hook hands back, not the one passed in.
  const std::string text = AutomationHooks::get().noticeShown(shown);
  auto& queue = bubble.queue;
  if (!queue.empty() && queue.back() && queue.back()->text == text) return;
  // The trim comes before the add: with 11 queued, the five oldest go and the new text joins the
  // remaining 6.
  if (queue.size() > kMaxQueued) queue.erase(queue.begin(), queue.begin() + kDropped);
  bubble.add(text, kind, nullptr, false);
  if (queue.size() == 1) {
    y = 0;
    x = besidePlayerX();
  }
  // Calls back a bubble that is already flying out: with the flag down, followPlayer sets the
  // target beside the player again.
  finished = false;
}

void MessageBubble::showSpeech(const std::string& text, const std::shared_ptr<Char>& speaker,
                               bool flag) {
  speakerId = speaker ? speaker->charId : 0;
  bubble.add(text, ChatBubble::kPlayerChat, speaker, flag);
  finished = false;
}

void MessageBubble::clear() { bubble.clear(); }

void MessageBubble::reset() {
  leave();
  panelCountdown = 0;
  speakerId = 0;
}

bool MessageBubble::answerable() const {
  // A notice is added without a speaker, so its weak reference counts as expired, as does one
  // whose character is gone.
  return bubble.current && !bubble.current->speaker.expired();
}

bool MessageBubble::pressAt(int screenX, int screenY) {
  if (!answerable()) return false;
  const int bx = std::abs(x) + bubble.boxX;
  const int by = std::abs(y) + bubble.boxY;
  if (screenX < bx - 40 || screenX > bx + 160) return false;
  if (screenY < by || screenY > by + bubble.boxHeight) return false;
  panelCountdown = kPressFrames;
  return true;
}

void MessageBubble::openMessagePage() {
  Panel& panel = Panel::main();
  panel.showMessages();
  panel.show();
}

bool MessageBubble::expired() const {
  return bubble.queue.empty() || bubble.shownFrames >= bubble.queue.front()->duration;
}

// The speech bubble's reset: nothing is shown until the next text.
void MessageBubble::leave() {
  bubble.clear();
  bubble.current.reset();
  bubble.shownFrames = 0;
}

void MessageBubble::update() {
  if (bubble.queue.empty() && y != kOutY) {
    // The value is tested before the decrement, so a countdown of 200 parks the bubble on the
    // 200th update. This stands ahead of the enabled test, so a hidden bubble is parked too.
    if (bubble.idleCountdown-- <= 1) {
      y = kOutY;
      leave();
      bubble.idleCountdown = kIdleFrames;
    }
  }
  const GameScreen::State& screen = GameScreen::state();
  if ((isSecond() && screen.invitationBox) || !enabled) return;
  ease(y, yFraction, targetY);
  ease(x, xFraction, targetX);
  if (blinkCounter++ == 4) {
    blinkFrame = 1 - blinkFrame;
    blinkCounter = 0;
  }
  if (!bubble.current) return;
  if (!finished) followPlayer();
  advance();
}

void MessageBubble::followPlayer() {
  if (panelCountdown > 0 && --panelCountdown == 0) openMessagePage();
  const Char* p = player();
  if (canvasView::frameCounter() % 3 == 0) {
    const int w = canvasView::screenWidth();
    const int px = playerScreenX();
    if (p && p->direction == 1)
      targetX = px - 20;
    else if (p)
      targetX = px + 20;
    if (targetX <= 24) targetX += bubble.bubbleWidth / 2;
    if (targetX >= w - 24) targetX -= bubble.bubbleWidth / 2;
    targetY = playerScreenY() - 40;
    if (!bubble.lines.empty())
      targetY = std::max(targetY, static_cast<int>(bubble.lines.size()) * 12 + 22);
    if (bubble.current && !bubble.current->speaker.expired()) {
      const int bw = bubble.boxWidth;
      const int bh = bubble.boxHeight;
      // A box 100 wide on a screen 320 wide passes with 255 < 270, and x is 320 - 50 - 60 = 210.
      // On a screen 240 wide, 255 is over 190 and x is 240 - 50 - 20 = 170.
      if (bw + 155 < w - 50) {
        targetX = w - bw / 2 - 60;
        targetY = bh + 10;
      } else {
        targetX = w - bw / 2 - 20;
        targetY = bh + 45;
        if (canvasView::screenHeight() < w || w <= 219) targetY = bh + 10;
      }
    }
  }
  side = playerScreenX() < x ? -1 : 1;
}

void MessageBubble::advance() {
  auto& queue = bubble.queue;
  ChatBubbleEntry& entry = *bubble.current;
  // An entry whose countdown is already 0 but whose maximum is set still counts as barred and ends
  // at once, instead of being timed by frames.
  const bool barred = entry.countdown > 0 || entry.countdownMax > 0;
  bool done = false;
  if (barred) {
    const int64_t now = PlatformServices::nowMillis();
    entry.checkTime = now;
    if (now - entry.lastStepTime > 99) {
      entry.lastStepTime = now;
      --entry.countdown;
    }
    done = entry.countdown <= 0;
  }
  if (queue.size() > 1) {
    if (!barred) done = ++bubble.shownFrames >= entry.duration;
    if (!done) return;
    if (!barred) bubble.shownFrames = 0;
    queue.pop_front();
    if (!queue.empty()) {
      bubble.current = queue.front();
      bubble.layout();
    }
    return;
  }
  if (barred) {
    if (!done) return;
    finished = true;
    targetY = kOutY;
    targetX = besidePlayerX();
    // Dropping the current message hides the bubble at once, since paint needs one. The line can
    // no longer be answered, so the chat command goes too.
    leave();
    ChatBubble::state().chatCommand.reset();
    return;
  }
  const int shown = ++bubble.shownFrames;
  if (shown >= entry.duration) finished = true;
  // With a duration of 70 the target moves off the screen at frame 70, and the message is kept
  // until frame 90, which leaves 20 frames for the flight.
  if (shown == entry.duration) {
    targetY = kOutY;
    targetX = besidePlayerX();
  }
  if (shown >= entry.duration + 20) {
    leave();
    bubble.idleCountdown = kIdleFrames;
  }
}

void MessageBubble::paint(DrawContext& g) {
  const GameScreen::State& screen = GameScreen::state();
  if (isSecond() && (screen.invitationBox || GameScreen::isDuelView())) return;
  if (!screen.sceneActive || !enabled || !bubble.current) return;
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->currentScreen) return;
  if (canvas->currentScreen != canvas->world.gameScreen &&
      canvas->currentScreen != canvas->world.luckyWheelScreen)
    return;
  if (canvas->sayBox && canvas->sayBox->isShowing()) return;
  if (Char::state().mapLoading) return;
  if (isSecond() && canvasView::panelShown()) return;
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, canvasView::screenWidth(), canvasView::screenHeight());
  bubble.paint(g, x, y, side);
  // The icon goes with lines that have no living speaker. The race picks the table row, so values
  // outside 0 to 2 must not get through.
  if (bubble.current->speaker.expired()) {
    const Char* p = player();
    const int race = p ? p->race : 0;
    if (race >= 0 && race < 3) {
      const int bob = canvasView::frameCounter() % 10 > 5 ? 1 : 0;
      ImageStore::drawImageById(g, iconTable[race][blinkFrame & 1], x, y + 3 + bob,
                                side == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR,
                                DrawContext::HCENTER | DrawContext::VCENTER);
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());
}

}  // namespace game
