/*
 * Counts down the player's timed buffs and text lines and paints them. Both kinds are the same
 * type in two lists that belong to the character state; isText tells which list an entry leaves.
 * updateAll() drives the countdown, and update() removes an entry once its minutes fall below 0.
 * The constructors and setRemaining() start the clock, while painting only reads the fields.
 */
#include "world/timed_effect.h"

#include <algorithm>
#include <utility>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kTextStyle = 3;
constexpr int kShadowStyle = 5;

std::shared_ptr<TimedEffect> findIn(const std::vector<std::shared_ptr<TimedEffect>>& list,
                                    int effectId) {
  for (const auto& e : list)
    if (e && e->effectId == effectId) return e;
  return nullptr;
}

// Backwards by index: an entry that runs out takes only itself out, behind the walk.
void updateList(std::vector<std::shared_ptr<TimedEffect>>& list) {
  for (std::size_t i = list.size(); i-- > 0;) {
    // The list may have shrunk by more than one entry during an update, so the index is checked
    // again.
    if (i >= list.size()) continue;
    // This copy keeps the entry alive while its own update() takes it out of the list.
    const std::shared_ptr<TimedEffect> entry = list[i];
    if (entry) entry->update();
  }
}

}  // namespace

TimedEffect::TimedEffect(int16_t id, int32_t duration) : effectId(id) {
  setRemaining(duration);
  // Only creation sets the total, the base of percentLeft.
  totalSeconds = duration;
  isBar = effectId == kBarEffect;
}

TimedEffect::TimedEffect(int8_t id, std::string line, int32_t duration)
    : TimedEffect(static_cast<int16_t>(id), duration) {
  text = std::move(line);
  isText = true;
  untimed = duration == -1;
}

std::vector<std::shared_ptr<TimedEffect>>& TimedEffect::buffs() { return Char::state().timedIcons; }

std::vector<std::shared_ptr<TimedEffect>>& TimedEffect::effectTexts() {
  return Char::state().timedTexts;
}

std::shared_ptr<TimedEffect> TimedEffect::findBuff(int id) { return findIn(buffs(), id); }

std::shared_ptr<TimedEffect> TimedEffect::findEffectText(int id) {
  return findIn(effectTexts(), id);
}

void TimedEffect::startBuff(int16_t id, int32_t seconds) {
  if (const std::shared_ptr<TimedEffect> listed = findBuff(id)) {
    listed->setRemaining(seconds);
    return;
  }
  buffs().push_back(std::make_shared<TimedEffect>(id, seconds));
}

// A listed line is overwritten in place, so it keeps its position and other holders of the pointer
// see the new text.
void TimedEffect::setTimedText(int8_t id, std::string text, int16_t seconds) {
  auto& list = TimedEffect::effectTexts();
  const std::shared_ptr<TimedEffect> listed = TimedEffect::findEffectText(id);
  if (!listed) {
    list.push_back(std::make_shared<TimedEffect>(id, std::move(text), seconds));
  } else if (seconds == 0) {
    std::erase(list, listed);
  } else {
    // Set again as new: the total restarts with the new time.
    *listed = TimedEffect(id, std::move(text), seconds);
  }
}

void TimedEffect::updateAll() {
  updateList(buffs());
  updateList(effectTexts());
}

// 125 becomes 2 minutes and 5 seconds. Resetting lastTick gives the first second its full length.
void TimedEffect::setRemaining(int32_t duration) {
  seconds = duration % 60;
  minutes = duration / 60;
  secondsLeft = duration;
  lastSeen = lastTick = PlatformServices::nowMillis();
}

void TimedEffect::update() {
  const int64_t now = PlatformServices::nowMillis();
  lastSeen = now;
  // At most one second is taken off per call, however often frames come.
  if (now - lastTick >= 1000) {
    lastTick = now;
    const int32_t before = seconds;
    --seconds;
    --secondsLeft;
    // The seconds run from 60 down to 1 within a minute. Starting from 61, held as 1 and 1, the
    // first tick gives 0 minutes and 60 seconds; sixty ticks later the minutes reach -1 and the
    // entry goes.
    if (before <= 1) {
      seconds = 60;
      --minutes;
    }
    // Totals of 0 or -1 leave the percentage alone. The product is taken in 64 bits so that long
    // times cannot overflow it.
    if (totalSeconds > 0)
      percentLeft = static_cast<int32_t>(int64_t{secondsLeft} * 100 / totalSeconds);
  }
  if (minutes < 0 && !(isText && untimed)) removeFromList();
}

void TimedEffect::removeFromList() {
  auto& list = isText ? effectTexts() : buffs();
  const auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& e) { return e.get() == this; });
  // Last: the list may hold the only reference.
  if (it != list.end()) list.erase(it);
}

std::string TimedEffect::timeText() const {
  if (untimed || minutes < 0) return {};
  // Whole minutes drop the seconds: 119 seconds left show as 1'.
  if (minutes >= 1) return std::to_string(minutes) + "'";
  return std::to_string(seconds) + "s";
}

void TimedEffect::paintIcon(DrawContext& g, int x, int y) const {
  ImageStore::drawImageById(g, effectId, x, y, DrawContext::TRANS_NONE,
                            DrawContext::HCENTER | DrawContext::VCENTER);
  const std::string time =
      minutes == 0 ? std::to_string(seconds) + "s" : std::to_string(minutes) + "'";
  TextFont::font(kTextStyle)
      .drawStringShadow(g, time, x, y + 15, TextFont::CENTER, TextFont::font(kShadowStyle));
}

void TimedEffect::paintText(DrawContext& g, int x, int y) const {
  if (!isBar) {
    TextFont::font(kTextStyle)
        .drawStringShadow(g, text + " " + timeText(), x, y, TextFont::LEFT,
                          TextFont::font(kShadowStyle));
    return;
  }
  // The bar is drawn only while there is a player. It ignores x and y and sits centred, 80 pixels
  // above the bottom edge.
  if (!World::instance().player) return;
  const int w = canvasView::screenWidth();
  const int h = canvasView::screenHeight();
  g.setColor(0x808080);
  g.fillRect(w / 2 - 40, h - 80, 80, 2);
  if (percentLeft > 0) {
    g.setColor(0xFFFFFF);
    // The white part covers the grey from the left: 50 percent fills 40 of the 80 pixels.
    g.fillRect(w / 2 - 40, h - 80, percentLeft * 80 / 100, 2);
  }
}

}  // namespace game
