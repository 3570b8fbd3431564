// The game screen's frame update and the timed displays it advances: flying texts, hit sparks,
// the portrait bars' trails, the list scroll, the lucky number, the server ticker, the dragon
// summon and the power wave.
#include <cstdlib>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/image/image_cache.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/canvas_puffs.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/popup_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/effects/skill_effect_list.h"
#include "world/game_sound.h"
#include "world/items/map_item.h"
#include "world/landing_ship.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {

namespace {

// Advances the world and its timed displays by one frame. update takes latched keys, runs the
// periodic jobs and the lucky number, then calls updateWorld, which moves the objects before the
// displays that depend on them. Starters such as addFlyingText, addHitSpark and startLuckyNumber
// only fill slots in the shared state; the matching step methods carry them on and free them. Most
// intervals are counted in frames, while the lucky number's cut-off and the move report use the
// clock.
constexpr int kShakeMap = 137;
constexpr int kTrailHoldFrames = 20;
constexpr int kFlyHoldFrames = 24;
constexpr int kFlyStackDistance = 20;
constexpr int kTickerStyle = 4;
constexpr int kTopTextStyle = 10;
constexpr int kTopTextWidth = 500;
constexpr int kLuckySettled = -1;
constexpr int kLuckySlowest = 15;
constexpr int kLuckyCutOffSeconds = 20;
constexpr int kLuckyDisplayFrames = 100;
constexpr int kDragonEffect = 17;
constexpr int kSecondDragonEffect = 25;
constexpr int kSummonFlashEffect = 20;
constexpr int kServerDialogHead = 1139;

Canvas* canvas() { return Canvas::instanceOrNull(); }

// Takes a latched key of the canvas: whether it was set.
bool takeKey(KeySlot slot) {
  Canvas* c = canvas();
  if (!c) return false;
  bool& pressed = c->input().keyPressed[slot];
  const bool was = pressed;
  // Clearing the latch makes one press act once, whatever the number of frames that follow.
  pressed = false;
  return was;
}

// The trail lags behind a fall (half the gap a frame, at least 1) and follows a rise at once.
void stepTrail(int64_t& trail, bool& hold, int& holdFrames, int64_t value) {
  // While held, the trail stands still. The twentieth call lifts the hold but still returns, so
  // the trail starts moving one call later.
  if (hold) {
    if (++holdFrames >= kTrailHoldFrames) {
      holdFrames = 0;
      hold = false;
    }
    return;
  }
  if (trail > value) {
    const int64_t gap = int32::subSaturated64(trail, value);
    // A trail at 100 over a value of 60 goes 80, 70, 65, 63, 62, 61, 60: the step of at least 1
    // lets it arrive, where half of a gap of 1 would be 0.
    trail -= gap > 1 ? gap >> 1 : 1;
  }
  if (trail <= value) trail = value;
}

template <class List>
void updateEach(const List& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // An index and a fresh size check allow the list to grow during an update, and the copied
    // pointer keeps the object alive if its own update removes it from the list.
    if (const auto object = list[i]) object->update();
  }
}

}  // namespace

// ---- The frame -----------------------------------------------------------------------------

void GameScreen::update() {
  State& s = state();
  Char& player = Char::player();
  const int tick = canvasView::frameCounter();

  AutomationHooks& automation = AutomationHooks::get();
  automation.frameStep();

  if (takeKey(KeySlot::kTab)) player.focusNext();
  // The panel is tested first, so while it shows the key stays latched and is not taken here.
  if (!canvasView::panelShown() && takeKey(KeySlot::kRightSoft)) player.focusNext();
  if (takeKey(KeySlot::kQ)) {
    player.focusNearestItem();
    if (!player.targetItem.expired()) approachFocusedItem();
  }
  if (tick % 100 == 0 && TileMap::state().mapId == kShakeMap) s.shakeFrames = 30;
  if (!automation.isOn(AutomationHooks::Switch::kSlaughterMonsters) && World::instance().fight.autoFightArmed &&
      tick % 20 == 0)
    autoFightStep();
  stepLuckyNumber();
  ImageStore::trimSmallImages();
  if (Canvas* c = canvas()) c->login.waitingForServer = false;

  // One failing object ends the world's steps for this frame, never the tab.
  try {
    updateWorld();
  } catch (const std::exception& e) {
    if (DebugLog::enabled()) DebugLog::logError(std::string("gamescreen update: ") + e.what());
  }

  // Runs at frames 1000, 5000, 9000 and so on, away from frame 0.
  if (tick % 4000 == 1000) releaseOldImages();
  // Stands outside the try block, so skill effects go on even in a frame where the world's update
  // failed.
  SkillEffectList::updateAll();
}

void GameScreen::updateWorld() {
  State& s = state();
  Char& player = Char::player();

  // The clock is read at move 1 and again at move 100. The report is in whole seconds, so 12700 ms
  // is sent as 12, and the counter starts over.
  if (World::instance().fight.moveCounter == 1) s.moveCountStart = PlatformServices::nowMillis();
  if (World::instance().fight.moveCounter == 100) {
    World::instance().fight.moveCounter = 0;
    s.moveCountEnd = PlatformServices::nowMillis();
    const auto elapsed = static_cast<int32_t>(s.moveCountEnd - s.moveCountStart);
    Requests::instance().reportMoveTime(elapsed / 1000);
  }
  // The messages are released once, in the frame where the count reaches zero; a count already at
  // zero does nothing.
  if (s.moveLockFrames > 0 && --s.moveLockFrames == 0) World::instance().releaseMessages();

  stepCamera();
  ChatBox::instance().update();
  if (Char::nameFrame()) Char::gatherNames();
  updateEach(World::instance().characters);
  LandingShip::updateAll();
  player.update();
  if (s.invitationBox) s.invitationBox->update();
  EffectList::updateAll();
  updateEach(World::instance().monsters);
  updateEach(World::instance().npcs);

  int used = 0;
  for (std::size_t i = 0; i < s.screenSkillSlots.size(); ++i)
    if (!s.screenSkillSlots[i].expired()) used = static_cast<int>(i) + 1;
  // This is the position after the last filled slot, not a count: slots 0 and 3 filled give 4.
  // With only the first slot filled, a touch screen moves the bar out of view at -200, and that
  // negative x later tells that it has to be laid out again.
  s.usedSlotCount = used;
  const Canvas* c = canvas();
  if (used == 1 && c && c->viewport().isTouch)
    s.skillBarX = -200;
  else if (s.skillBarX < 0)
    layoutSkillBar();

  CanvasPuffs::stepPuffs();
  stepFlyingTexts();
  PopupBox::updateAllPopups();
  stepHitSparks();
  stepListScroll();
  updateTapMarker();
  MapItem::updateAll();
  ShortEffect::updateLists();
  WeatherLayer::updateAll();
  s.noticeBubble.update();
  s.secondNoticeBubble.update();
  // The player was already updated above and must not be stepped twice in one frame.
  if (const auto extra = s.extraCharacter.lock(); extra && extra.get() != &player) extra->update();
  s.blinkPhase = s.blinkPhase + 1 >= 4 ? 0 : s.blinkPhase + 1;
  // Runs after the player's update, so the trails compare with this frame's values.
  stepTrails();
  if (s.npcTalkCooldown > 0) --s.npcTalkCooldown;
  // The view is raised in one frame until it is at least 100 pixels above the dragon: with the
  // dragon at 300, a camera at 260 ends at 200.
  if (s.dragonSummoned) {
    Camera& camera = Camera::instance();
    while (camera.cameraY > s.dragonY - 100) --camera.cameraY;
  }
  TimedEffect::updateAll();
  stepServerTicker();
}

// ---- Small frame steps --------------------------------------------------------------------

void GameScreen::stepTrails() {
  State& s = state();
  const Char& player = Char::player();
  stepTrail(s.hpTrail, s.hpTrailHold, s.hpTrailHoldFrames, player.hp);
  stepTrail(s.mpTrail, s.mpTrailHold, s.mpTrailHoldFrames, player.currentKi);
}

void GameScreen::holdHpMpBars() {
  State& s = state();
  // Calling this during a hold restarts the 20 frames, so repeated calls keep the trails standing.
  s.hpTrailHold = s.mpTrailHold = true;
  s.hpTrailHoldFrames = s.mpTrailHoldFrames = 0;
}

void GameScreen::holdKiBar() {
  State& s = state();
  s.mpTrailHold = true;
  s.mpTrailHoldFrames = 0;
}

void GameScreen::addFlyingText(const std::string& text, int x, int y, int dx, int dySign,
                               int color) {
  State& s = state();
  int n = 0;
  while (n < State::kFlySlots && s.flyTravel[static_cast<std::size_t>(n)] != -1) ++n;
  // With all slots taken, the new text is dropped and none of the running ones is replaced.
  if (n == State::kFlySlots) return;
  const auto i = static_cast<std::size_t>(n);
  s.flyColor[i] = color;
  s.flyText[i] = text;
  s.flyX[i] = x;
  s.flyY[i] = y;
  s.flyDX[i] = dx;
  // Only the sign of dySign counts: a negative value rises by 5 a frame, zero or more falls by 5.
  s.flyDY[i] = dySign < 0 ? -5 : 5;
  s.flyTravel[i] = 0;
  s.flyHold[i] = 0;
  s.flyLimit[i] = 10;
  if (s.flyDY[i] > 0) return;
  // A rising text climbs over the texts it would cover.
  for (std::size_t k = 0; k < s.flyTravel.size(); ++k) {
    if (k == i || s.flyTravel[k] == -1) continue;
    // Each match lifts the limit by one text height of 10, and the next slot is compared with the
    // raised limit. Neighbours with limits 10 and 20, in that slot order, give the new text 30.
    if (std::abs(x - s.flyX[k]) <= kFlyStackDistance && s.flyLimit[i] == s.flyLimit[k])
      s.flyLimit[i] += 10;
  }
}

void GameScreen::clearFlyingTexts() {
  State& s = state();
  s.flyText.fill({});
  // -1 marks a slot as free; 0 would be a text that has just started.
  s.flyTravel.fill(-1);
  s.flyX.fill(0);
  s.flyDX.fill(0);
  s.flyHold.fill(0);
  s.flyLimit.fill(0);
  s.sparkFrame.fill(-1);
}

void GameScreen::stepFlyingTexts() {
  State& s = state();
  for (std::size_t i = 0; i < s.flyTravel.size(); ++i) {
    if (s.flyTravel[i] == -1) continue;
    // The test comes before the move, so a limit of 10 gives three moves of 5 and 15 pixels in
    // all.
    if (s.flyTravel[i] <= s.flyLimit[i]) {
      s.flyTravel[i] += std::abs(s.flyDY[i]);
      s.flyX[i] += s.flyDX[i];
      s.flyY[i] += s.flyDY[i];
    } else if (s.flyHold[i]++ == kFlyHoldFrames) {
      s.flyHold[i] = s.flyLimit[i] = s.flyDX[i] = s.flyX[i] = 0;
      s.flyTravel[i] = -1;
    }
  }
}

bool GameScreen::addHitSpark(int x, int y, int dir) {
  State& s = state();
  // There are two places: the second is tried when the first is busy, and false tells the caller
  // that neither was free.
  const std::size_t j = s.sparkFrame[0] == -1 ? 0 : 1;
  if (s.sparkFrame[j] != -1) return false;
  s.sparkFrame[j] = 0;
  s.sparkDir[j] = dir;
  s.sparkX[j] = x;
  s.sparkY[j] = y;
  return true;
}

void GameScreen::stepHitSparks() {
  State& s = state();
  for (std::size_t j = 0; j < s.sparkFrame.size(); ++j) {
    if (s.sparkFrame[j] == -1) continue;
    ++s.sparkFrame[j];
    s.sparkX[j] += 4 * s.sparkDir[j];
    --s.sparkY[j];
    // The frames 1 to 5 show pictures 0, 1, 1, 2, 2, and the sixth frees the slot.
    if (s.sparkFrame[j] > 5)
      s.sparkFrame[j] = -1;
    else
      s.sparkPicture[j] = (s.sparkFrame[j] / 2) % 3;
  }
}

void GameScreen::stepListScroll() {
  State& s = state();
  if (s.listSelection == -1) return;
  if (s.listScrollY != s.listScrollTarget) {
    // Works in sixteenths of a pixel, moving a quarter of the gap per frame. From 0 to 10, d is
    // 40: the list moves 2 pixels and keeps 8 sixteenths for the next frame, so slow scrolling
    // loses nothing to rounding.
    const int d = (s.listScrollTarget - s.listScrollY) * 4;
    s.listScrollStep = d;
    s.listScrollY += (s.listScrollFraction + d) >> 4;
    s.listScrollFraction = (s.listScrollFraction + d) & 15;
  }
  const bool near = std::abs(s.listScrollTarget - s.listScrollY) <= 14;
  // A list pulled past its start or end gets the edge as its new target once it is within 14
  // pixels of the old one, and so slides back.
  if (near && s.listScrollY < 0) s.listScrollTarget = 0;
  if (near && s.listScrollMax < s.listScrollY) s.listScrollTarget = s.listScrollMax;
}

void GameScreen::releaseOldImages() { ImageCache::checkDelHash(ImageCache::images(), 10, false); }

// ---- The lucky number ---------------------------------------------------------------------

void GameScreen::startLuckyNumber(const std::string& digits, const std::string& message) {
  State& s = state();
  // The display rolls the digits up to the first other character only.
  std::size_t n = 0;
  while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
  // All five arrays get the same length, because stepLuckyNumber indexes them together.
  s.luckyDigits.assign(n, 0);
  s.luckyShown.assign(n, 0);
  s.luckyStep.assign(n, 0);
  s.luckySpare.assign(n, 0);
  s.luckyTurns.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    s.luckyDigits[i] = digits[i] - '0';
    s.luckyShown[i] = Util::random(11);
    s.luckyStep[i] = 1;
    s.luckyTurns[i] = 0;
  }
  s.luckyIndex = 0;
  s.luckyDisplay = kLuckyDisplayFrames;
  s.luckyMessage = message;
  s.luckyTimer = s.luckyTick = PlatformServices::nowMillis();
  // A roll right after another starts its own 20 seconds.
  s.luckySeconds = 0;
}

void GameScreen::stepLuckyNumber() {
  State& s = state();
  if (s.luckyDisplay == 0) return;
  const int64_t now = PlatformServices::nowMillis();
  s.luckyTick = now;
  // A second is counted when more than 1000 ms have passed, and the timer restarts from now, so a
  // long pause adds just one.
  if (now - s.luckyTimer > 1000) {
    s.luckyTimer = now;
    ++s.luckySeconds;
  }
  const auto finish = [&s] {
    // Called once a frame after the roll is over: the result stays up for 100 calls, then the
    // message is shown and a zero display count marks the roll as idle.
    if (--s.luckyDisplay > 0) return;
    s.topText.clear();
    s.noticeBubble.showMessage(s.luckyMessage, 0);
    s.luckySeconds = 0;
  };
  const std::size_t n = s.luckyDigits.size();
  if (s.luckySeconds > kLuckyCutOffSeconds) {
    s.luckyShown = s.luckyDigits;
    finish();
    return;
  }
  // All digits have settled. Text without leading digits comes straight here too, as its arrays
  // are empty.
  if (static_cast<std::size_t>(s.luckyIndex) >= n) {
    finish();
    return;
  }
  const auto i = static_cast<std::size_t>(s.luckyIndex);
  // Only the current digit slows down, from 1 to 15 by one step every fifth frame. It can settle
  // only at the slowest step, and then the next digit begins to slow.
  if (s.luckyStep[i] == kLuckySlowest) {
    // One short of its target, the digit gets 10 extra frames of waiting, which draws out the last
    // turn.
    if (s.luckyDigits[i] == s.luckyShown[i] + 1) s.luckyTurns[i] = 10;
    if (s.luckyShown[i] == s.luckyDigits[i]) {
      s.luckyStep[i] = kLuckySettled;
      ++s.luckyIndex;
    }
  } else if (canvasView::frameCounter() % 5 == 0) {
    ++s.luckyStep[i];
  }
  for (std::size_t j = 0; j < n; ++j) {
    if (s.luckyStep[j] == kLuckySettled) continue;
    // The digit turns when its frame count passes its step: every 2 frames at step 1, every 16 at
    // step 15, and 26 with the extra wait.
    if (s.luckyStep[j] + s.luckyTurns[j] < ++s.luckySpare[j]) {
      s.luckySpare[j] = 0;
      s.luckyShown[j] = s.luckyShown[j] >= 9 ? 0 : s.luckyShown[j] + 1;
    }
  }
}

void GameScreen::setTopText(const std::string& text) {
  State& s = state();
  s.topText = text;
  s.topTextLines = TextFont::font(kTopTextStyle).splitLines(text, kTopTextWidth);
}

void GameScreen::showServerDialog(const std::string& text) {
  Canvas* c = canvas();
  if (c) c->closeDialog();
  // The speaker exists for this box only and is not added to the world's NPCs.
  const auto speaker = std::make_shared<Npc>(-1, 0, 0, 0, 0, kServerDialogHead);
  const std::shared_ptr<TalkBox> box =
      TalkBox::sayScroll(text, TalkBox::kConversationDelay, speaker);
  // The box owns the command, so the command gets a plain pointer back; a shared one would keep
  // both alive forever.
  box->leftCommand = std::make_shared<UiCommand>("Đóng", box.get(), TalkBox::kClose, ActionParam{},
                                                 canvasView::screenWidth() / 2 - 35,
                                                 canvasView::screenHeight() - 35);
}

// ---- The server ticker --------------------------------------------------------------------

void GameScreen::addServerNotice(const std::string& notice) {
  State& s = state();
  // The ticker gets the notice with its leading mark; the stripped and lowered copies serve only
  // the search below.
  s.serverTicker.add(notice, canvasView::screenWidth(), TextFont::font(kTickerStyle));
  const std::string text = notice.starts_with('!') ? notice.substr(1) : notice;
  const std::string lower = utf8::toLower(Util::trim(text));
  // Both words have to occur, in any letter case. The automation receives the text in its original
  // case.
  if (lower.find("boss") != std::string::npos && lower.find("xuất hiện") != std::string::npos) {
    AutomationHooks::get().bossAppeared(text);
  }
}

void GameScreen::stepServerTicker() {
  state().serverTicker.runOut(canvasView::screenWidth(), TextFont::font(kTickerStyle));
}

// ---- The dragon and the power wave --------------------------------------------------------

void GameScreen::startDragonTransition(bool withEffect) {
  State& s = state();
  s.dragonAppearing = s.dragonSummoned = s.dragonTransitionPending = true;
  if (!withEffect) return;
  const Char& player = Char::player();
  EffectList::add(std::make_shared<Effect>(kSummonFlashEffect, player.x, player.y - 77, 2, 8, 1));
}

void GameScreen::startDragonDismissal() {
  State& s = state();
  // The pending flag stays set, since leaving is a transition as well; clearing dragonSummoned
  // stops updateWorld from raising the camera.
  s.dragonAppearing = s.dragonSummoned = false;
  s.dragonTransitionPending = true;
}

void GameScreen::darkenSky() {
  State& s = state();
  s.dragonShown = true;
  const Background::State& background = Background::state();
  const int32_t last =
      background.bgTopColour.empty() ? background.bgSkyColour : background.bgTopColour.back();
  // Only the low byte, the blue part, is used. For 200 the tone is 0.4 * 200 * 255 / 256, cut to
  // 79, and stored without red or green it gives a dark blue.
  const int32_t b = last & 0xFF;
  const double tone = 0.4 * b * 255.0 / 256.0;
  s.dragonSkyColor = static_cast<int32_t>(tone < 0 ? 0 : tone > 255 ? 255 : tone);
}

void GameScreen::summonDragonAt(int x, int y) {
  DebugLog::logInfo("dragon summoned at " + std::to_string(x) + ", " + std::to_string(y));
  darkenSky();
  const int effect = state().secondDragonKind ? kSecondDragonEffect : kDragonEffect;
  EffectList::add(std::make_shared<Effect>(effect, x, y - 77, 2, -1, 1));
}

void GameScreen::removeDragon() {
  State& s = state();
  s.dragonShown = false;
  EffectList::removeById(kDragonEffect);
  // The kind is reset on removal, so the next summon starts with the first kind unless it is set
  // again.
  if (s.secondDragonKind) {
    s.secondDragonKind = false;
    EffectList::removeById(kSecondDragonEffect);
  }
}

void GameScreen::startPowerWave(int x, int y) {
  State& s = state();
  // A wave under way is left to finish: a second call neither restarts it nor plays the sound.
  if (s.powerWaveActive) return;
  GameSound::instance().playBigExplode();
  s.powerWaveRadius = 0;
  s.powerWaveSpeed = 0;
  s.powerWaveActive = true;
  const Camera& camera = Camera::instance();
  // The centre is kept in screen coordinates, so camera moves after the start do not shift it.
  s.powerWaveCenterX = x - camera.cameraX;
  s.powerWaveCenterY = y - camera.cameraY;
}

}  // namespace game
