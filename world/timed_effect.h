#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class DrawContext;

// An effect that lasts for a time, counted down once per frame: a buff icon of the player with
// the minutes or seconds left under it, or a timed line of text under the icons (effect 14 is a
// thin progress bar instead). Entries leave their list when their time is over.
class TimedEffect {
 public:
  static constexpr int16_t kBarEffect = 14;

  // A buff icon; effectId is also its picture.
  TimedEffect(int16_t effectId, int32_t duration);
  // A line of text; a duration of -1 shows no time and never runs out.
  TimedEffect(int8_t effectId, std::string text, int32_t duration);
  // An empty entry whose fields the message handling fills.
  TimedEffect() = default;

  // The player's buffs and the game screen's timed texts.
  static std::vector<std::shared_ptr<TimedEffect>>& buffs();
  static std::vector<std::shared_ptr<TimedEffect>>& effectTexts();
  static bool hasTimedEffect(int effectId) { return findBuff(effectId) != nullptr; }
  static std::shared_ptr<TimedEffect> findBuff(int effectId);
  static bool hasEffectText(int effectId) { return findEffectText(effectId) != nullptr; }
  static std::shared_ptr<TimedEffect> findEffectText(int effectId);
  // The server's timed item: a new buff icon, or the listed one restarted with its total kept.
  static void startBuff(int16_t id, int32_t seconds);
  // The server's timed line of text: added, set again, or taken away by 0 seconds when listed.
  static void setTimedText(int8_t id, std::string text, int16_t seconds);
  // Both lists once, buffs first; an entry that runs out leaves without another missing its step.
  static void updateAll();

  // A new remaining time; the total given at creation stays, so a bar may restart below 100 %.
  void setRemaining(int32_t duration);
  void update();
  void paintIcon(DrawContext& g, int x, int y) const;
  void paintText(DrawContext& g, int x, int y) const;
  // What paintText shows after the text: "5'", "12s", or nothing.
  std::string timeText() const;

  int16_t effectId = 0;
  // The remaining time as shown: seconds 0..60, minutes below 0 once it ran out.
  int32_t seconds = 0;
  int32_t minutes = 0;
  int64_t lastSeen = 0;
  int64_t lastTick = 0;
  bool isText = false;
  bool untimed = false;
  std::string text;
  bool isBar = false;
  int32_t totalSeconds = 0;
  int32_t secondsLeft = 0;
  int32_t percentLeft = 100;

 private:
  void removeFromList();
};

}  // namespace game
