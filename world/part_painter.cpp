// The character's figure out of its downloaded body parts: bag, hat, head, leg and body, the
// red eyes of one head, the blinking eyes, the body effects and the team flag.
#include <cstdlib>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/effects/effect.h"
#include "world/game_data.h"
#include "world/small_records.h"

namespace game {

namespace {

constexpr int kFlareLift = 11;
constexpr int kDeadImage = 834;
constexpr int kDeadMark = 79;
constexpr int kRedEyeHead = 934;
constexpr int kHurtFrame = 23;
constexpr int kAnchorTopHcenter = DrawContext::TOP | DrawContext::HCENTER;
constexpr int kAnchorHcenterBottom = DrawContext::HCENTER | DrawContext::BOTTOM;
constexpr int kAnchorCentre = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kAnchorMirrored = DrawContext::TOP | DrawContext::RIGHT;

// An id outside the table gives null, which the callers pass on as a part that draws nothing. The
// returned pointer shares ownership, so the part outlives a change of the table while it is being
// drawn.
std::shared_ptr<const PartTemplate> partAt(int id) {
  const auto& table = GameData::state().partTemplates;
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(id)];
}

// The piece of a part that a layout row names, or none.
const PartPiece* pieceOf(const PartTemplate* part, const Char::PartFrame& row) {
  if (!part || row.frame < 0 || static_cast<std::size_t>(row.frame) >= part->pieces.size()) {
    return nullptr;
  }
  // This points into the part's own pieces, so it is valid only while the caller holds the part.
  return &part->pieces[static_cast<std::size_t>(row.frame)];
}

// The dead pose lies lower for these heads.
bool liesLower(int head) { return head == 89 || head == 457 || (head >= 460 && head <= 466); }

// The figure's facing: the sign of x offsets, the transform and the anchor of the parts.
struct Facing {
  // A dir of 1 faces right; every other value faces left. A mirrored part hangs from its top right
  // corner, so that flipping the sign of its x offset mirrors it about the figure's axis.
  explicit Facing(int dir)
      : sign(dir == 1 ? 1 : -1),
        transform(dir == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR),
        anchor(dir == 1 ? 0 : kAnchorMirrored) {}
  int sign;
  int transform;
  int anchor;
};

void drawPart(DrawContext& g, const PartTemplate* part, const Char::PartFrame& row, int x, int y,
              const Facing& f) {
  const PartPiece* p = pieceOf(part, row);
  if (!p) return;
  // The piece's dy counts downwards and the row's dy upwards, hence the opposite signs. With a
  // piece dx of 3 and a row dx of -5 at x 100, the part starts at 98 facing right and ends at 102
  // facing left.
  ImageStore::drawImageById(g, p->imageId, x + f.sign * (p->dx + row.dx), y + p->dy - row.dy,
                            f.transform, f.anchor);
}

}  // namespace

void Char::paintParts(DrawContext& g, int px, int py, int dir, int bodyFrame, bool withBag) {
  // Draws from back to front and refreshes bodyHeight and headTopY on the way. A frame without a
  // layout returns before anything changes, so both keep the values of the last figure drawn.
  if (bodyFrame < 0 || static_cast<std::size_t>(bodyFrame) >= frameLayouts.size()) return;
  const FrameLayout& layout = frameLayouts[static_cast<std::size_t>(bodyFrame)];
  const PartFrame& headRow = layout[0];
  const PartFrame& legRow = layout[1];
  const PartFrame& bodyRow = layout[2];
  shownHead = partAt(head);
  shownLeg = partAt(leg);
  shownBody = partAt(body);
  const int frameCount = canvasView::frameCounter();

  // The bag comes first so that the figure covers it. withBag is tested after the lookup, so a
  // figure drawn without its bag still triggers the request for the pictures.
  if (bag >= 0 && status != kDead) {
    // The first look at a bag asks for its pictures, once.
    if (const auto emblem = ClanEmblem::bagImage(bag); emblem && emblem->frames && withBag) {
      paintBag(g, *emblem->frames, px, py, dir, true);
    }
  }
  const Facing facing(dir);
  const PartPiece* bodyPiece = pieceOf(shownBody.get(), bodyRow);
  const int hatY = py + (bodyPiece ? bodyPiece->dy : 0) - bodyRow.dy;
  // Only the drawing uses the animated head. The measurements below stay with shownHead, so the
  // heights do not change with each step of the animation.
  const std::shared_ptr<const PartTemplate> stepHead =
      isAnimatedHead(head) ? partAt(animatedHeadPart(head)) : shownHead;
  if (status == kDead) {
    const Images& im = images();
    // The flare is left out one frame in four, which makes it flicker.
    if (frameCount % 4 > 0) {
      g.drawImage(im.flare, px, py - bodyHeight - kFlareLift, kAnchorCentre);
    }
    const int lift = liesLower(head) ? 15 : 0;
    ImageStore::drawImageById(g, kDeadImage, px, hatY + lift - 2, facing.transform,
                              kAnchorTopHcenter);
    // bodyHeight is updated further down, so the marks over a dead character use the height from
    // the previous paint.
    ImageStore::drawImageById(g, kDeadMark, px, py - bodyHeight - 8, 0, kAnchorHcenterBottom);
    drawPart(g, shownHead.get(), headRow, px, py, facing);
    paintHatBack(g, px, dir, bodyFrame, hatY);
    drawPart(g, stepHead.get(), headRow, px, py, facing);
    paintHatFront(g, px, dir, bodyFrame, hatY);
  } else {
    paintHatBack(g, px, dir, bodyFrame, hatY);
    drawPart(g, stepHead.get(), headRow, px, py, facing);
    drawPart(g, shownLeg.get(), legRow, px, py, facing);
    drawPart(g, shownBody.get(), bodyRow, px, py, facing);
  }

  const PartPiece* headPiece = pieceOf(shownHead.get(), headRow);
  if (headPiece) {
    paintRedEye(g, px + facing.sign * (headRow.dx + headPiece->dx), py + headPiece->dy - headRow.dy,
                facing.transform, facing.anchor);
  }
  // The height comes from the head in layout 0, whatever frame is drawn, so things placed above
  // the character do not jump with its pose. Without a loaded head piece the old height stays.
  if (transform == 1 || fusing) {
    bodyHeight = 60;
  } else if (const PartPiece* standing = pieceOf(shownHead.get(), frameLayouts[0][0])) {
    bodyHeight = frameLayouts[0][0].dy + standing->dy + 10;
  }
  if (headPiece) {
    int v = headPiece->dy;
    // Large head offsets are pulled 5 pixels towards zero: -24 becomes -19, while -21 stays.
    if (std::abs(v) >= 22) v += v > 0 ? -5 : 5;
    headTopY = py + v - headRow.dy;
  }

  const bool eyesShown = status == kStand && charId > 0 && !inTransform && !hasChargeSkill() &&
                         !channelling && bodyFrame != kHurtFrame && !skillPaintAlt && bag < 0;
  // Adding charId shifts the phase, so characters do not all blink in the same frame. Id 7 blinks
  // when the counter is 23, 53 and so on.
  if (eyesShown && ((charId + frameCount) % 30 == 0 || freezeHit)) {
    const Images& im = images();
    g.drawImage(race == 1 ? im.eyesVelani : im.eyes, px - 2 * facing.sign,
                py - bodyFrame - (race == 1 ? 22 : 21), facing.anchor);
  }
  if (bodyEffect) bodyEffect->paint(g);
  if (bodyEffect2) bodyEffect2->paint(g);
  paintFlag(g);
}

// Draws a right-facing figure from the given part ids. The parameters hide the members of the same
// names, and the character's shown parts and heights stay untouched.
void Char::paintFigure(DrawContext& g, int head, int body, int leg, int x, int y, int frame) {
  if (frame < 0 || static_cast<std::size_t>(frame) >= frameLayouts.size()) return;
  const FrameLayout& layout = frameLayouts[static_cast<std::size_t>(frame)];
  const Facing right(1);
  drawPart(g, partAt(head).get(), layout[0], x, y, right);
  drawPart(g, partAt(leg).get(), layout[1], x, y, right);
  drawPart(g, partAt(body).get(), layout[2], x, y, right);
}

// The pose sets the bag's height above the feet and its distance behind the back. The two tests
// after the switch override it in turn: being hurt beats the status, and a running skill animation
// beats both.
void Char::paintBag(DrawContext& g, const std::vector<int32_t>& ids, int px, int py, int dir,
                    bool animated) {
  int lift = 0;
  int shift = 0;
  switch (status) {
    case kStand:
      lift = stateTick % 15 < 5 ? 17 : 18;
      shift = 8;
      break;
    case kRun:
      lift = frame < 4 ? 17 : 18;
      shift = 7;
      break;
    case kJump:
    case kHop:
      lift = 20;
      shift = 5;
      break;
    case kWait:
      lift = 17;
      shift = 8;
      break;
    case kFall:
      lift = frame == 8 ? 16 : 20;
      shift = 5;
      break;
    case kFly:
      lift = frame == 8 ? 23 : 22;
      shift = frame == 8 ? 0 : 5;
      break;
    default:
      break;
  }
  if (hurtFrames >= 1) {
    lift = 18;
    shift = 5;
  }
  if (skillAnimationRunning()) {
    lift = 17;
    shift = -1;
  }
  // Each call advances the bag's clock, and wrapping it keeps the picture index from going
  // negative.
  if (++bagTick >= 10001) bagTick = 0;
  const int n = static_cast<int>(ids.size());
  // An empty list must leave before the modulo below, which would divide by zero.
  if (n == 0) return;
  const int frameCount = canvasView::frameCounter();
  // Each picture lasts four calls: with three pictures, tick 9 shows index 2.
  int k = (bagTick / 4) % n;
  if (!animated) {
    if (n == 2) k = 1;
    // A third picture is shown for six frames of ten, and the second for the other four. A
    // negative third id leaves the second showing all the time.
    if (n == 3) k = ids[2] < 0 || frameCount % 10 >= 6 ? 1 : 2;
  } else if (n >= 2 && k <= 1 && status != kStand && status != kWait) {
    bagTick = 0;
    k = frameCount % 10 > 5 ? 1 : 0;
  }
  ImageStore::drawImageById(g, ids[static_cast<std::size_t>(k)], dir == 1 ? px - shift : px + shift,
                            py - lift, dir == 1 ? 0 : DrawContext::TRANS_MIRROR, kAnchorCentre);
}

// Only the x offsets of layout 0 are used; the bottom edge sits at py + 3 whatever the part's own
// dy.
void Char::paintHead(DrawContext& g, int px, int py, int transformId) {
  const auto part = partAt(head);
  const PartFrame& row = frameLayouts[0][0];
  if (const PartPiece* p = pieceOf(part.get(), row)) {
    ImageStore::drawImageById(g, p->imageId, px + row.dx + p->dx - 3, py + 3, transformId,
                              DrawContext::LEFT | DrawContext::BOTTOM);
  }
}

void Char::paintHeadCentred(DrawContext& g, int px, int py, bool mirrored) {
  const auto part = partAt(head);
  if (const PartPiece* p = pieceOf(part.get(), frameLayouts[0][0])) {
    ImageStore::drawImageById(g, p->imageId, px, py, mirrored ? DrawContext::TRANS_MIRROR : 0,
                              DrawContext::RIGHT | DrawContext::VCENTER);
  }
}

// A row lists the parts of one animation and starts with the head id it belongs to.
bool Char::isAnimatedHead(int headId) const {
  for (const auto& row : state().animatedHeads) {
    if (!row.empty() && row.front() == headId) return true;
  }
  return false;
}

int Char::animatedHeadPart(int headId) const {
  for (const auto& row : state().animatedHeads) {
    if (row.empty() || row.front() != headId) continue;
    const int n = static_cast<int>(row.size());
    // Each step lasts four ticks: for the row 10, 11, 12, tick 9 gives part 12. The second modulo
    // keeps the index in range for a negative tick, so -5 gives step 2.
    const int step = ((headAnimTick / 4) % n + n) % n;
    return row[static_cast<std::size_t>(step)];
  }
  return headId;
}

void Char::paintRedEye(DrawContext& g, int px, int py, int transformId, int anchor) {
  if (head != kRedEyeHead || (status != kStand && status != kWait)) return;
  const FrameImage& strip = images().redEye;
  if (!strip.image || !blinkFrames || blinkIndex < 0 ||
      static_cast<std::size_t>(blinkIndex) >= blinkFrames->size()) {
    return;
  }
  const int f = (*blinkFrames)[static_cast<std::size_t>(blinkIndex)];
  // A blink entry of -1 means no eye picture in this step.
  if (f == -1) return;
  strip.paintFrame(f, transformId == DrawContext::TRANS_MIRROR ? px - 8 : px + 8, py + 15,
                   transformId, anchor, g);
}

// The flag follows the character's own x, y and direction, not the point given to paintParts. It
// relies on the bodyHeight set earlier in that paint.
void Char::paintFlag(DrawContext& g) {
  if (teamFlag == 0 || teamFlag == -1) return;
  const int frameCount = canvasView::frameCounter();
  // The flag rests for 11 frames of 20, then shakes by one pixel: frames 11 to 15 give 1, 0, 0, 1,
  // 1.
  const int bob = frameCount % 20 < 11 ? 0 : frameCount % 4 / 2;
  ImageStore::drawImageById(g, teamFlagImage, direction == 1 ? x - 10 : x,
                            y + bob - bodyHeight - 30,
                            direction == 1 ? DrawContext::TRANS_MIRROR : 0, 0);
}

}  // namespace game
