// The per-frame update of a character: holds, timed visuals, the special modes, the walk and
// the state dispatch, and the small steps only the update uses.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/int32.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/char_motion.h"
#include "world/companion.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_anim.h"
#include "world/effects/effect_hit.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/skill_orb.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

using namespace motion;

namespace {

void placeEffect(int id, int x, int y, int layer, int loops, int flag) {
  EffectList::add(std::make_shared<Effect>(id, x, y, layer, loops, flag));
}

// Covers both the death glide and the rest after it, so one test keeps a death from being started
// twice.
bool dyingOrDead(const Char& c) { return c.status == Char::kDying || c.status == Char::kDead; }

// "12,30" into an effect id and seconds, both 16-bit; none when either is not a number.
bool parseBanner(const std::string& text, int16_t& id, int16_t& seconds) {
  // Only the first comma splits the text. "12,30,5" is refused, because the second part "30,5"
  // leaves a comma behind the number.
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  auto number = [](std::string part, int16_t& out) {
    const auto first = part.find_first_not_of(" \t");
    const auto last = part.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    part = part.substr(first, last - first + 1);
    char* end = nullptr;
    const long v = std::strtol(part.c_str(), &end, 10);
    // The range is checked before the narrowing cast, since 40000 would otherwise wrap to -25536.
    if (end == part.c_str() || *end != '\0' || v < -32768 || v > 32767) return false;
    out = static_cast<int16_t>(v);
    return true;
  };
  // id may already be written when the seconds turn out to be bad, so both outputs count only when
  // the result is true.
  return number(text.substr(0, comma), id) && number(text.substr(comma + 1), seconds);
}

}  // namespace

// The early returns are a priority list: the first hold that applies owns the frame, and nothing
// below it runs. A frozen character still eases its shown hp and updates its timed visuals, for
// example, but gets no walk, buffs or camera. Moving a step across one of these returns changes
// which holds suspend it.
void Char::update() {
  if (skillPosed) {
    holdSkillPose();
    return;
  }
  // holdSkillPose leaves its count at the limit, so the count is cleared here, ready for the next
  // pose.
  skillPoseTick = 0;
  if (hiddenByEffect || captured) return;
  if (companion) moveCompanion();
  // Other characters die here as soon as their hp is found below 1. startDying itself sets hp to
  // 0, so without the status test the death would restart every frame. A clanId of -100 exempts a
  // character from this check.
  if (!isPlayer && hp < 1 && clanId != -100 && !dyingOrDead(*this)) {
    startDying(static_cast<int16_t>(x), static_cast<int16_t>(y));
  }
  easeShownHp();
  tickCounterSeconds();
  if (castActive) {
    continueCast();
    return;
  }
  updateTimedVisuals();
  if (pendingMove) {
    applyPendingMove();
    return;
  }
  playSkillSounds();
  if (paralysed) return;
  if (freezeHit) {
    freezeStep();
    return;
  }
  if (channelling) {
    channelStep();
    return;
  }
  if (chargingInPlace) {
    chargeInPlaceStep();
    return;
  }
  if (chargingAloft) {
    chargeAloftStep();
    return;
  }
  if (isPlayer) updateMenuCommand();
  if (hasShadow) trackGround();
  if (inTransit) return;
  updateCarried();
  if (heldStill()) return;
  // A character with no hp left gets neither buffs nor regeneration, which could otherwise lift it
  // above zero again.
  if (hp >= 1) applyBuffsAndRegen();
  if (cameraFollows) followWithCamera();
  if (isPlayer) {
    // walkStep returns false when enterMapExit reports true, and the rest of the frame is then
    // dropped.
    if (!walkStep()) return;
  } else {
    followStep();
  }
  // The walk or follow step above has just chosen the status and speed, and the matching state
  // step acts on them in the same frame.
  dispatchState();
  // Runs after the dispatch so that the hurt frame replaces whichever frame the state step picked.
  settleHurtAndDeath();
  if (pendingTeleport) teleportStep();
  // freezeStep also changes the bob. The first frame that gets this far afterwards clears it
  // unless the character is flying.
  if (status != kFly) bobOffset = 0;
  if (isRecovering) recoverStep();
  if (belowMapBottom) riseFromBelowMap();
  mountStep();
  updateEffects();
  blinkStep();
  headAnimStep();
}

void Char::holdSkillPose() {
  frame = 23;
  // The pose lasts 151 updates, the last of which still shows frame 23.
  if (++skillPoseTick >= 151) skillPosed = false;
}

void Char::moveCompanion() {
  if (every(3)) {
    // The side is taken from the player's direction, whoever the companion belongs to. The target
    // is renewed on every third frame, while the companion's own update runs on each call.
    companion->xTo = player().direction == 1 ? x - 20 : x + 20;
    companion->yTo = y - 40;
    companion->facing = companion->x <= x ? 1 : -1;
    // The target stays 100 pixels inside the map: with x at 50 and direction 1, the wanted 30
    // becomes 100.
    if (companion->xTo <= 99) companion->xTo = 100;
    if (companion->xTo > widthPx() - 100) companion->xTo = widthPx() - 100;
  }
  companion->update();
}

void Char::easeShownHp() {
  // While the hold lasts, the shown value stands still for 20 updates, and only then does the bar
  // begin to drop.
  if (hpBarHold) {
    if (++hpBarHoldTick >= 20) {
      hpBarHoldTick = 0;
      hpBarHold = false;
    }
  } else if (shownHp > hp) {
    // Half of the gap closes per frame, and at least 1, because half of 1 is 0 and the bar would
    // never arrive. A gap of 40 shrinks to 20, 10, 5, 3, 2, 1 and 0. A rise in hp skips this and
    // is shown at once.
    const int64_t d = int32::subSaturated64(shownHp, hp);
    shownHp -= d > 1 ? d / 2 : 1;
  } else {
    shownHp = hp;
  }
}

void Char::tickCounterSeconds() {
  if (counterSeconds != 0 && now() - counterSecondTime >= 1000) {
    // The next second is counted from now, so a stall of three seconds takes off one second, not
    // three.
    counterSecondTime = now();
    --counterSeconds;
  }
}

void Char::continueCast() {
  // castStep below still runs in the frame that clears castActive.
  if (canvasView::frameTime() > castEndTime || dyingOrDead(*this)) {
    castEndTime = 0;
    castActive = false;
  }
  castStep();
  if (hasShadow) trackGround();
}

void Char::updateTimedVisuals() {
  if (hypnotized && every(10)) placeEffect(41, x, y, 3, 1, 1);
  if (hitFlashPending) {
    // The flag is a one-shot request: it is cleared first so that one hit places one effect.
    hitFlashPending = false;
    placeEffect(39, x, y, 3, 3, 1);
  }
  if (stunned && every(5)) EffectAnim::attach(113, *this, 1);
  if (energyShield && every(5)) {
    // While the shield is up, every renewal replaces the effect object, so its animation begins
    // again.
    bodyEffect = std::make_shared<Effect>(33, x, headTopY + 73, 3, 3, 1);
  }
  if (bodyEffect) {
    bodyEffect->update();
    // The effect has no link to the character, so its position is copied again each frame to make
    // it follow.
    bodyEffect->x = x;
    bodyEffect->y = headTopY + 73;
  }
  const std::string idKey = std::to_string(charId);
  // The table is searched only while no banner effect is running. It is keyed by charId in
  // decimal, and an entry of "12,30" shows effect 12 for 30 seconds. A text that does not parse
  // leaves bodyEffect2 empty.
  if (!bodyEffect2) {
    if (auto* banners = canvasView::bannerTable()) {
      int16_t effectId = 0;
      int16_t seconds = 0;
      if (auto it = banners->find(idKey);
          it != banners->end() && parseBanner(it->second, effectId, seconds)) {
        bodyEffect2 = std::make_shared<Effect>(effectId, x, headTopY + 73, 1, -1, -1);
        bodyEffect2->expiresAt = now() + int64_t{seconds} * 1000;
      }
    }
  }
  if (bodyEffect2) {
    bodyEffect2->update();
    bodyEffect2->x = x;
    bodyEffect2->y = headTopY;
    if (now() >= bodyEffect2->expiresAt) {
      bodyEffect2 = nullptr;
      // The entry has to be dropped along with the effect: one still in the table would start the
      // same effect again on the next frame.
      World::instance().events().dropBanner(idKey);
    }
  }
  if (auto t = targetChar.lock(); t && t->y < 0) targetChar.reset();
  if (fusing) ++fusionTick;
  if (hasGlow && every(25)) EffectAnim::attach(114, *this, 1);
}

void Char::applyPendingMove() {
  // The move happens on the call that finds the tick at zero. A tick set to -3 makes three calls
  // wait, and the fourth one moves.
  if (pendingMoveTick++ != 0) return;
  pendingMoveTick = 0;
  pendingMove = false;
  destX = destY = 0;
  stateTick = 0;
  x = pendingMoveX;
  y = pendingMoveY;
  clampToMap(x, y);
  if (pendingMoveKind == 1) {
    if (isPlayer) {
      // The new place counts as already reported, so walkStep does not take the jump for distance
      // walked and send it.
      lastSentX = x;
      lastSentY = y;
    }
    currentMove.reset();
    moveReportsHeld = false;
    EffectAnim::placeAt(173, x, y, 1);
  } else {
    EffectAnim::placeAt(60, x, y, 1);
  }
  // The old state means nothing at the new place, so the ground there decides between standing and
  // falling.
  status = ground(x, y) ? kStand : kFall;
}

void Char::freezeStep() {
  if (every(5)) EffectAnim::placeAt(113, x, y, 1);
  frame = 23;
  if (now() - freezeTickTime >= 1000) {
    freezeTickTime = now();
    // The test is for below zero, so a count of 3 ends on the fourth one-second tick: 2, 1, 0, -1.
    if (--freezeSecondsLeft < 0) {
      freezeHit = false;
      skillDuration = 0;
      if (isPlayer) {
        moveBlocked = false;
        World::instance().fight.whiteOutTick = 0;
        World::instance().fight.whiteOutBlind = false;
      }
    }
  }
  // The bob runs only in a tile without any flags. It moves one pixel per frame, ten frames one
  // way and ten back.
  if (TileMap::flagsAt(x / T, y / T) != 0) return;
  ++stillTicks;
  bobOffset += bobUp ? -1 : 1;
  if (++bobTick >= 10) {
    bobTick = 0;
    bobUp = !bobUp;
  }
}

void Char::channelStep() {
  // Set again on every frame of the channel, so movement stays blocked until the tick limit below
  // releases it.
  moveBlocked = true;
  frame = 17;
  if (every(5)) {
    EffectAnim::placeAt(154, x, y - 10, 2);
    EffectAnim::placeAt(1, x, y + 10, 1);
  }
  if (++chargeTick >= chargeLimit()) {
    channelling = false;
    moveBlocked = false;
  }
}

void Char::chargeInPlaceStep() {
  ++chargeTick;
  const Char& me = player();
  const bool onGround = ground(me.x, me.y);
  // These two steps normally run from updateCarried, which the update does not reach during a
  // charge, so hits and skill painting are advanced here.
  skillTargetsStep();
  skillPaintStep();
  // A teleport or walk still waiting is dropped, so neither resumes once the charge ends.
  pendingTeleport = {};
  currentMove.reset();
  frame = 17;
  if (!onGround && race != 2) frame = 12;
  if (race == 2) {
    if (every(3)) EffectAnim::placeAt(154, x, y - bodyHeight / 2 + 10, 1);
    if (every(5)) {
      EffectAnim::placeAt(114, x + between(-20, 20), y + between(-20, 20), 1);
    }
  } else if (race == 1 && every(2)) {
    EffectAnim::placeAt(70, direction == 1 ? x - 18 : x + 18, y - bodyHeight / 2 + 8, 1);
    EffectAnim::placeAt(70, direction == 1 ? x + 23 : x - 23, y - bodyHeight / 2 + 15, 1);
  }
  const int64_t held = now() - skillTickTime;
  // The charge ends after its own duration or after ten seconds, whichever comes first: a duration
  // of 15000 is cut just past 10000.
  if (held > 10000 || held > skillDuration) {
    endCharge();
    const bool airborne = !onGround;
    if (isPlayer) {
      World::instance().fight.autoFireTicks = 0;
      // After the common endCharge, race 2 paints its skill and reports it, and race 1 marks the
      // charge as released and uses the skill. For another race, ending the charge is all that
      // happens.
      if (race == 2) {
        startSkillPaint(currentSkillAnimation(), airborne);
        Requests::instance().skillChargeEvent(8);
      } else if (race == 1) {
        chargeReleased = true;
        useSkill(currentSkillAnimation(), airborne);
      }
    } else if (race == 2) {
      const auto& table = GameData::state().skillPaints;
      // The sign is tested before the cast, since a negative id would turn into a huge index.
      if (chargeSkillPaintId >= 0 && static_cast<std::size_t>(chargeSkillPaintId) < table.size()) {
        startSkillPaint(table[static_cast<std::size_t>(chargeSkillPaintId)], airborne);
      }
    }
    if (race == 2 && !dyingOrDead(*this)) World::instance().events().powerWave(x, y);
  }
  if (++chargeTick >= chargeLimit()) endCharge();
}

void Char::chargeAloftStep() {
  skillTargetsStep();
  skillPaintStep();
  pendingTeleport = {};
  currentMove.reset();
  ++riseTick;
  // A blocking tile at head height ends the charge outright, without the release further down.
  if (has(x, y - bodyHeight, TileMap::TILE_HEAD_BLOCK)) {
    endCharge();
    return;
  }
  // The clock restarts on the twentieth frame, so the time spent rising does not count towards the
  // held time.
  if (riseTick == 20) skillTickTime = now();
  if (riseTick <= 20) {
    if (status != kDead) status = kJump;
    // Twenty frames of 3 pixels lift the character by up to 60, and never above the top of the
    // map.
    vy = -3;
    y = std::max(0, y - 3);
    frame = 7;
    return;
  }
  const int64_t held = now() - skillTickTime;
  if (held > 10000 || held > skillDuration) {
    chargingAloft = false;
    if (isPlayer) {
      chargeReleased = true;
      aloftReleased = true;
      useSkill(currentSkillAnimation(), !ground(x, y));
    }
    return;
  }
  frame = 32;
  if (race == 0 && every(3)) EffectAnim::placeAt(153, x, y - bodyHeight, 2);
  if (++chargeTick >= chargeLimit()) endCharge();
}

void Char::updateMenuCommand() {
  const auto t = targetChar.lock();
  const int mapId = TileMap::state().mapId;
  // All of these must hold in the same frame. The target must also stand clear of the map's side
  // margins and within 59 pixels across and 39 up or down, so walking away is enough to lose the
  // menu.
  const bool keep = t && t->charId >= 0 && t->x >= 101 && t->x < widthPx() - 100 &&
                    !enterWaypointHere() && !mapChangeWaypointHere() && !isFightMode() &&
                    !TileMap::isMenuFreeMap(mapId) && canvasView::panelHasCommands() &&
                    !World::instance().events().popupPending() && std::abs(t->x - x) <= 59 &&
                    std::abs(t->y - y) <= 39;
  if (!keep) {
    World::instance().events().talkMenuAt(*this, std::nullopt);
  } else {
    const Camera& cam = Camera::instance();
    // Map coordinates become screen coordinates by taking off the camera: a target at 500 with the
    // camera at 300 gives 200. The anchor sits 30 pixels above the target's head.
    World::instance().events().talkMenuAt(
        *this, std::pair(t->x - cam.cameraX, t->y - cam.cameraY - t->bodyHeight - 30));
  }
}

// Runs before heldStill is asked, so speech, projectiles and skill effects go on while the
// character is bound or stunned.
void Char::updateCarried() {
  World::instance().events().stepSpeech(*this);
  if (afterImageFrames > 0) --afterImageFrames;
  skillPaintStep();
  if (!ownMonster.expired()) ownMonsterStep();
  if (arrow) arrow->update();
  if (pendingSkill) pendingSkill->update();
  skillTargetsStep();
}

// True ends the update for this frame, so no walk, buffs or state step follow.
bool Char::heldStill() {
  if (bound != 0) {
    if (every(5)) placeEffect(32, x, y + 24, 3, 5, 1);
    return true;
  }
  if (stunned || hypnotized) return true;
  if (holdingTarget) {
    // A hold ends when its target is dying or dead. This frame still counts as held, and the
    // character is free from the next one.
    if (auto c = heldChar.lock(); c && dyingOrDead(*c)) releaseHold();
    if (auto m = heldMonster.lock(); m && m->status == 1) releaseHold();
    // The player breaks their own hold by running with a walk point set.
    if (isPlayer && status == kRun && currentMove) {
      holdingTarget = false;
      heldChar.reset();
      heldMonster.reset();
    }
    frame = ground(x, y) ? 16 : 31;
    return true;
  }
  return false;
}

void Char::applyBuffsAndRegen() {
  const bool buffTick = canvasView::buffTick();
  for (const CharacterStatus& b : buffs) {
    // Buffs act only on the shared tick; on other frames the loop stops at its first entry.
    if (!buffTick) break;
    if (!b.statusTemplate) continue;
    switch (b.statusTemplate->type) {
      case 0:
      case 12:
        hp = int32::addSaturated64(hp, b.value);
        currentKi = int32::addSaturated64(currentKi, b.value);
        break;
      case 4:
      case 17:
        hp = int32::addSaturated64(hp, b.value);
        break;
      case 13:
        // This type takes 3 percent of maxHp but never the last point: with 1000 maximum and 20
        // left, the result is 1 and not -10.
        hp =
            std::max<int64_t>(1, int32::subSaturated64(hp, int32::scaleSaturated64(maxHp, 3, 100)));
        break;
      default:
        break;
    }
  }
  if (canvasView::regenTick()) {
    if (hpRegen > 0) hp = int32::addSaturated64(hp, hpRegen);
    if (kiRegen > 0) currentKi = int32::addSaturated64(currentKi, kiRegen);
  }
  // The additions above may overshoot, so both values are capped once, after buffs and
  // regeneration. The cap applies on every frame that gets here, ticks or not.
  hp = std::min(hp, maxHp);
  currentKi = std::min(currentKi, maxKi);
}

void Char::followWithCamera() {
  Camera& cam = Camera::instance();
  cam.cameraTargetX = x - cam.viewCenterX;
  cam.cameraTargetY = y - cam.playerAnchorY;
  // On a screen that is not wide, the view shifts towards the side the character faces.
  if (!canvasView::wideScreen()) cam.cameraTargetX += direction * cam.lookAhead;
}

void Char::dispatchState() {
  switch (status) {
    case kStand:
      standStep();
      break;
    case kRun:
      runStep();
      break;
    case kJump:
      jumpStep();
      break;
    case kFall:
      fallStep();
      break;
    case kDying:
      dyingStep();
      break;
    case kWait:
      waitStep();
      break;
    case kHop:
      hopStep();
      break;
    case kFly:
      flyStep();
      break;
    case kGlide:
      glideStep();
      break;
    case kDead:
      if (++stateTick >= 31) stateTick = 0;
      // stateTick 0 to 4 show frame 0 and 5 to 14 show frame 1, and then the pattern repeats.
      frame = stateTick % 15 >= 5 ? 1 : 0;
      break;
    case kPulled:
      pulledStep();
      break;
    default:
      break;
  }
}

void Char::waitStep() {
  bool fallTest = true;
  if (hurtFrames <= 0) {
    frame = 0;
  } else if (stateBeforeQueue == kFly) {
    x += vx;
    fallTest = false;
  } else {
    if (frame <= 1) {
      ++stateTick;
      frame = stateTick < 7 ? 1 : 0;
      if (stateTick > 10) stateTick = 0;
    }
    fallTest = frame != 7 && frame != 12;
  }
  if (fallTest && !ground(x, y + 1)) {
    vx = vy = 0;
    status = kFall;
    frame = 7;
  }
  if (!isPlayer) {
    // In this state destY is no coordinate but a count of frames waited, which is why queueMoveTo
    // sets it to 0. From 11 on, a character off the ground sinks 5 pixels per frame. At 51 the
    // count restarts and the current point is given up.
    if (++destY >= 11) {
      if (ground(x, y + 1)) {
        frame = 0;
      } else {
        y += 5;
      }
    }
    if (destY >= 51) {
      destY = 0;
      currentMove.reset();
    }
  }
}

void Char::settleHurtAndDeath() {
  if (hurtFrames > 0) {
    frame = 23;
    --hurtFrames;
  }
  // Both values at zero mean that no death is waiting.
  if (pendingDeathX != 0 || pendingDeathY != 0) {
    startDying(pendingDeathX, pendingDeathY);
    pendingDeathX = pendingDeathY = 0;
  }
}

void Char::teleportStep() {
  // These names refer into pendingTeleport itself, so the target must be read before the reset
  // below destroys it.
  auto& [counter, tx, ty] = *pendingTeleport;
  if (counter == 0) {
    counter = 1;
    // The effect shows at the old place first. Nine more calls count up to 10, and the eleventh
    // moves the character and shows the effect again.
    EffectAnim::attach(60, *this, 1);
  } else if (counter < 10) {
    ++counter;
  } else {
    x = tx;
    y = ty;
    clampToMap(x, y);
    pendingTeleport.reset();
    EffectAnim::attach(60, *this, 1);
    if (isPlayer) {
      if (!ground(x, y)) {
        status = kFall;
      } else {
        sendCharMove();
      }
    }
  }
}

void Char::recoverStep() {
  frame = 17;
  if (every(4)) EffectAnim::placeAt(1, x, y + canvasView::groundOffset(), 1);
  if (isPlayer && now() - skillTickTime >= 1000) {
    skillTickTime = now();
    // The skill's value is a percentage: 5 with a maxHp of 2000 restores 100 each second. Without
    // a current skill the gain is 0.
    const int64_t p = currentSkill ? currentSkill->effectValue : 0;
    const int64_t hpGain = int32::scaleSaturated64(maxHp, p, 100);
    const int64_t kiGain = int32::scaleSaturated64(maxKi, p, 100);
    currentKi = int32::addSaturated64(currentKi, kiGain);
    hp = int32::addSaturated64(hp, hpGain);
    // hp may stand above its maximum here until applyBuffsAndRegen caps it. The text is shown only
    // while there is still something to fill.
    if (hp < maxHp) {
      World::instance().events().flyingText("+" + std::to_string(hpGain) + " HP", x,
                                            y - bodyHeight - 20, 0, -1, WorldEvents::kHpGainColor);
    }
    if (currentKi < maxKi) {
      World::instance().events().flyingText("+" + std::to_string(kiGain) + " KI", x,
                                            y - bodyHeight - 20, 0, -2, WorldEvents::kKiGainColor);
    }
    Requests::instance().skillChargeEvent(2);
  }
}

void Char::riseFromBelowMap() {
  // Set again on each frame, because the state step that ran before this may have changed the
  // status.
  status = kJump;
  vy = -8;
  if (isPlayer) state().inputLocked = true;
  // The rise ends 240 pixels above the bottom of the map. The player gets input back and falls
  // from there, while others stop and stand.
  if (y <= heightPx() - 240) {
    belowMapBottom = false;
    if (isPlayer) {
      state().inputLocked = false;
      status = kFall;
    } else {
      vy = 0;
      status = kStand;
    }
  }
}

void Char::trackGround() {
  groundX = x;
  groundY = y;
  if (ground(x, y)) return;
  // The search goes down at most 30 tiles and snaps to the top edge of the tile it finds. If there
  // is no ground, groundY stays at the last tile probed.
  for (int i = 0; i < 30; ++i) {
    groundY += T;
    if (ground(groundX, groundY)) {
      groundY -= groundY % T;
      return;
    }
  }
}

void Char::skillTargetsStep() {
  for (auto& e : skillTargets) {
    if (!e) continue;
    auto m = e->monster.lock();
    if (!m) {
      // A hit lands once per entry: applied is set on the first pass, and later frames only play
      // the animation on.
      if (auto c = e->character.lock(); c && !e->applied) {
        if (c->charId >= 0) c->showHit();
        World::instance().events().hitSpark(c->x, c->y - c->bodyHeight / 2, direction);
        e->applied = true;
      }
    } else if (!e->applied) {
      m->startInjured();
      m->hitBy = weak_from_this();
      if (isPlayer) {
        // Half the damage less a small random share: with 1000 damage and a draw of 4, the
        // prediction is 500 - 40 = 460.
        m->predictedDamage =
            int32::subSaturated64(damage / 2, int32::scaleSaturated64(damage, upTo(11), 100));
      }
      if (!Monster::isSpecialKind(m.get())) {
        World::instance().events().hitSpark(m->x, m->y - m->height / 2, direction);
      }
      e->applied = true;
    }
    // A finished entry is emptied but not erased, so the loop over the list stays valid.
    if (++e->frameIndex >= static_cast<int>(e->animation.frames.size())) e = nullptr;
  }
  if (pointerFrame >= 0 && pointerAnim != 0 && every(2)) {
    const auto& table = GameData::state().effectTemplates;
    // Ids count from 1, so id 1 reads entry 0. An id outside the table ends the pointer animation
    // before the table is read.
    const bool known = pointerAnim >= 1 && static_cast<std::size_t>(pointerAnim) <= table.size();
    if (!known ||
        ++pointerFrame >=
            static_cast<int>(table[static_cast<std::size_t>(pointerAnim - 1)].frames.size())) {
      pointerFrame = -1;
      pointerAnim = 0;
    }
  }
}

void Char::ownMonsterStep() {
  if (ownMonsterDelay != 0) {
    // The call that finds 1 goes on at once, so a delay of 3 skips two calls and moves the monster
    // on the third.
    const int was = ownMonsterDelay--;
    if (was != 1) return;
  }
  const auto m = ownMonster.lock();
  if (!m) return;
  m->xTo = direction == 1 ? x - 30 : x + 30;
  m->yTo = y - 60;
  // A quarter of the way per frame. Whole-number division gives 0 for a gap of 3 or less, so the
  // monster rests slightly short of its target.
  m->x += (m->xTo - m->x) / 4;
  m->y += (y - m->y - 60) / 4;
  m->dir = direction;
}

void Char::releaseHold() {
  // Serves both sides of a hold: the holder drops its flag, and the one being held is unbound.
  if (holdingTarget) {
    holdingTarget = false;
  } else {
    bound = 0;
  }
  heldChar.reset();
  heldMonster.reset();
}

void Char::runArrivalCommand() {
  if (!arrivalCommand) return;
  // The command is taken out before it runs, so it cannot run twice, and a new arrival command set
  // while it runs is not wiped.
  const auto command = std::move(arrivalCommand);
  arrivalCommand = nullptr;
  World::instance().events().runCommand(command);
}

void Char::startFly() {
  status = kFly;
  destX = 0;
  vy = 0;
  stateTick = 0;
  flyStartY = y;
  vx = 4 * direction;
  y = snap(y) + 12;
  // The take-off is reported only when the last sent place is more than 96 pixels away across, or
  // at least 25 up or down.
  if (isPlayer && (x != lastSentX || y != lastSentY) &&
      (std::abs(x - lastSentX) > 96 || std::abs(y - lastSentY) >= 25)) {
    sendCharMove();
  }
}

// --- Dying and the cast pose ----------------------------------------------------------------

void Char::startDying(int16_t deathX, int16_t deathY) {
  transform = 0;
  channelling = false;
  if (isPlayer) {
    // A player's death already under way is not started again, though the transform and
    // channelling above are cleared even then.
    if (deathPending) return;
    moveBlocked = true;
    for (const auto& c : World::instance().characters) {
      if (c) c->duelPartnerId2 = -9999;
    }
    World::instance().events().playerDying();
  }
  destX = deathX;
  destY = deathY;
  // The death point becomes the target of the glide in dyingStep, so it must lie inside the map.
  clampToMap(destX, destY);
  status = kDying;
  stateTick = 0;
  hp = 0;
  duelPartnerId = -9999;
  duelPartnerId2 = -9999;
  // Any charge ends with the player's death, except when the current skill has template 14.
  if (isPlayer && currentSkill && currentSkill->templateId() != 14) endCharge();
  pkType = 0;
}

void Char::castStep() {
  // Past the end of the list the last frame is held, and an empty list gives frame 0.
  auto pick = [](const std::vector<int8_t>& frames, int index) -> int {
    if (frames.empty()) return 0;
    return frames[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(frames.size()) - 1))];
  };
  switch (castPhase) {
    case 0:
      // A strong cast rises 3 pixels on each of its first 20 ticks, 60 in all.
      if (castStrong && castTick <= 19) {
        vy = -3;
        y -= 3;
      }
      frame = pick(castFramesA, castTick);
      break;
    case 1: {
      // This phase loops over its frames: with three of them, tick 7 shows index 1.
      frame = castFramesB.empty()
                  ? 0
                  : castFramesB[static_cast<std::size_t>(castTick) % castFramesB.size()];
      // Copied before startCastAt, so the tests below use this frame's tick whatever that call
      // does to castTick.
      const int tick = castTick;
      if (now() - castStartTime >= 1)
        startCastAt(2, 0, {}, 0, 0, 0, {}, 0, static_cast<int8_t>(255));
      if (tick % 5 == 0) World::instance().events().shake(5);
      if (castKind == 1 && tick <= 9) {
        // The recoil goes against the facing direction, so the wall is looked for behind the
        // character. It moves one pixel on each of ticks 0 to 9.
        const bool wallBehind =
            direction == 1 ? has(x - collisionHalfWidth - 1, y, TileMap::TILE_WALL_RIGHT_FACE)
                           : has(x + collisionHalfWidth + 1, y, TileMap::TILE_WALL_LEFT_FACE);
        if (!wallBehind) x -= direction;
      }
      break;
    }
    case 2:
      frame = pick(castFramesC, castTick);
      if (castStrong) {
        // The upward speed of the first phase is cleared, so the fall begins from rest.
        vx = vy = 0;
        status = kFall;
      }
      castActive = false;
      break;
    default:
      break;
  }
  ++castTick;
}

}  // namespace game
