/*
 * Moves, animates and draws monsters that keep to a stand point, as steps that a subclass calls on
 * each tick. An attack is stored as parallel lists of targets and damages plus a kind, and the
 * steps then advance kindFrameIndex until the sequence's last frame puts the status back to
 * standing. Targets are weak references, so a character that is gone is passed over while the
 * other indices still match their damages.
 */
#include "world/monsters/stand_point_monster.h"

#include "core/draw_context.h"
#include "core/util.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect_data.h"
#include "world/monsters/kind_data.h"

namespace game {

StandPointMonster::StandPointMonster(int32_t monsterId, int16_t px, int16_t py, int32_t templ,
                                     int64_t hitPoints, int64_t maxHitPoints, bool withHomeX) {
  id = monsterId;
  templateId = templ;
  hp = hitPoints;
  maxHp = maxHitPoints;
  x = standX = px + 20;
  if (withHomeX) homeX = x;
  y = standY = homeY = py;
  hpBarWidth = hpBarFill = 100;
  updateHpPercent();
}

void StandPointMonster::loadKindData(std::shared_ptr<EffectData>& slot, int effectId) {
  slot = loadKindEffectData(effectId, templateId);
  width = slot->width;
  height = slot->height;
  status = kStanding;
}

void StandPointMonster::stopMoving() {
  if (status != kWalking) return;
  status = kStanding;
  aux1 = aux2 = aux3 = 0;
}

void StandPointMonster::storeAttack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                                    const std::vector<int32_t>& damages, int kind) {
  targets.assign(attackTargets.begin(), attackTargets.end());
  targetDamages = damages;
  // A short damage list is filled with zeros and a long one is cut, so hitAllTargets can index it
  // by target without a check.
  targetDamages.resize(targets.size(), 0);
  attackKind = kind;
  status = kAttacking;
}

void StandPointMonster::idleStep(const std::vector<int>& idle) {
  nextKindFrame(idle);
  easeToStand();
}

void StandPointMonster::dyingStep(const std::vector<int>& idle, int left, int right, int top,
                                  int bottom) {
  nextKindFrame(idle);
  if (canvasView::frameCounter() % 5 == 0) {
    const int sx = Util::randomRange(left, right);
    AnimatedEffect::playAt(kSmokeAnimation, sx, Util::randomRange(top, bottom), 1);
  }
  easeToStand();
}

void StandPointMonster::nextKindFrame(const std::vector<int>& sequence) {
  if (sequence.empty()) return;
  ++kindFrameIndex;
  // The index survives a change of sequence, so a shorter one can find it past its end; it then
  // restarts at 0.
  if (kindFrameIndex < 0 || static_cast<std::size_t>(kindFrameIndex) >= sequence.size()) {
    kindFrameIndex = 0;
  }
  kindFrame = sequence[static_cast<std::size_t>(kindFrameIndex)];
}

void StandPointMonster::easeToStand() {
  if (x == standX && y == standY) return;
  // Integer division ends the ease early: from 10 pixels away the steps are 2, 2, 1, 1 and 1, and
  // the last 3 pixels stay.
  x += (standX - x) / 4;
  y += (standY - y) / 4;
}

void StandPointMonster::hitAllTargets(int animation) {
  for (std::size_t j = 0; j < targets.size(); ++j) {
    const std::shared_ptr<Char> c = targets[j].lock();
    if (!c) continue;
    c->takeDamage(targetDamages[j], 0, false, false);
    AnimatedEffect::playAt(animation, c->x, c->y, 1);
  }
}

std::shared_ptr<Char> StandPointMonster::firstTarget() const {
  return targets.empty() ? nullptr : targets.front().lock();
}

void StandPointMonster::attackSequenceStep(const std::vector<int>& sequence) {
  // Tested before the index moves: with 12 frames the attack ends on the tick that begins at index
  // 11, and nextKindFrame then wraps to 0.
  if (static_cast<std::size_t>(kindFrameIndex) + 1 == sequence.size()) status = kStanding;
  if (const auto first = firstTarget()) dir = x < first->x ? 1 : -1;
  nextKindFrame(sequence);
}

void StandPointMonster::approachFirstTarget(bool withY) {
  if (const auto first = firstTarget()) {
    x += (first->x - x) / 4;
    if (withY) y += (first->y - y) / 4;
  }
  // The stand point follows so that easeToStand does not pull the boss back once the attack ends.
  // standY is kept, so a height taken from the target is eased away again.
  standX = x;
}

void StandPointMonster::paintBossKind(DrawContext& g, const EffectData* data) {
  if (!data || hidden) return;
  if (isHeldInEffect) {
    paintFigure(g, data, kindFrame, heldX, heldY, 0);
    return;
  }
  if (status != kGone) {
    g.drawImage(bigShadowImage(), shadowX, homeY, DrawContext::HCENTER | DrawContext::VCENTER);
    resetWorldClip(g);
  }
  const int offset = canvasView::groundOffset();
  // The ground offset applies to the body alone: the shadow is drawn before it, and the bar after
  // it is undone.
  g.translate(0, offset);
  paintFigure(g, data, kindFrame, x, y, 9);
  g.translate(0, -offset);
  paintWideHpBar(g, nullptr);
}

}  // namespace game
