// The heads-up display of the game screen: the portrait bars and the target line, the bean
// button and the skill bar, the analog buttons, the chat button, the task arrow, the experience
// strip, the server ticker and the battlefield bar.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/joystick.h"
#include "world/battlefield_event.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {

namespace {

// Left edge of the portrait's bar pictures, relative to the current translation. paintPortrait
// uses it both to place a picture and to work out the clip over it, so the two stay in step.
constexpr int kBarX = 83;
// The button numbers below are compared with Screen's pressed and hovered world button to choose
// the picture of a button, so they must match the numbers stored there.
constexpr int kBeanButton = 10;
constexpr int kFireButton = 5;
constexpr int kFocusButton = 13;
constexpr int kChatButton = 15;
constexpr int kBeanSmallImage = 542;
constexpr int kBeanTreeTemplate = 4;
constexpr int kWhiteFill = 0xFFFFFF;

bool showing(const std::shared_ptr<CanvasLayer>& layer) { return layer && layer->isShowing(); }
Canvas& canvas() { return Canvas::instance(); }
int screenWidth() { return canvas().viewport().screenWidth; }
int screenHeight() { return canvas().viewport().screenHeight; }
int tick() { return canvas().frameCount; }
bool touch() { return canvas().viewport().isTouch; }
bool panelOpen() { return showing(canvas().panel); }
// The top-up form is a screen of its own that draws the world behind it.
bool topUpFormShown() {
  // Both the state and its screen may be absent, so each is tested before the comparison with the
  // current screen.
  const TopUpCardScreen::State* topUp = Tab::current().find<TopUpCardScreen::State>();
  return topUp && topUp->screen && canvas().currentScreen == topUp->screen.get();
}
int touchedButton() { return Screen::state().pressedWorldButton; }
int hoveredButton() { return Screen::state().hoveredWorldButton; }

// Clip coordinates are relative to the translation, so the translation is negated to reach the
// screen's corner: after a translate of 98, the clip starts at -98. The result is the whole
// screen, not the clip that was set before, so a caller that needs its own clip must set it again.
void clipBack(DrawContext& g) {
  g.setClip(-g.getTranslateX(), -g.getTranslateY(), screenWidth(), screenHeight());
}

// The picture clipped to a window of it: the way every bar fills.
void drawClipped(DrawContext& g, const ImagePtr& image, int x, int y, int anchor, int clipX,
                 int clipY, int clipW, int clipH) {
  g.setClip(clipX, clipY, clipW, clipH);
  g.drawImage(image, x, y, anchor);
  clipBack(g);
}

// Frame k of a strip (the last one past its end), optionally mirrored.
void drawStripFrame(DrawContext& g, const FrameStrip& strip, int k, int x, int y,
                    int transform = DrawContext::TRANS_NONE) {
  // A missing picture or a frame height below 1 draws nothing, which also keeps the division below
  // from dividing by zero.
  if (!strip.image || strip.frameHeight < 1) return;
  // At least one frame is assumed so that the clamp's upper bound is not below its lower one. A
  // picture 90 high with frames of 15 has 6 frames, and k = 7 then draws frame 5.
  const int frames = std::max(1, DrawContext::imageHeight(strip.image) / strip.frameHeight);
  const int f = std::clamp(k, 0, frames - 1);
  g.drawRegion(strip.image, 0, f * strip.frameHeight, strip.width, strip.frameHeight, transform, x,
               y, 0);
}

std::string npcName(const Npc& npc) {
  return npc.npcTemplate ? npc.npcTemplate->name : std::string();
}

// Tries the monster, then the NPC, then the character. The targets are weak references, so one
// that is gone falls through to the next kind, but a live monster without a template ends the
// search with an empty name.
std::string focusName(const Char& player) {
  if (const auto m = player.targetMonster.lock()) {
    if (const auto t = m->monsterTemplate()) return t->name;
    return {};
  }
  if (const auto n = player.targetNpc.lock()) return npcName(*n);
  if (const auto c = player.targetChar.lock()) return c->name;
  return {};
}

}  // namespace

// A server's hp above its max (or below zero) fills the bar, or empties it, and no more: a
// wider clip would reach past the screen and overflow once zoomed.
int GameScreen::barWidth(int64_t value, int64_t max, int length) {
  // An unknown or zero maximum gives an empty bar instead of a division by zero. Otherwise 50 of
  // 200 on a bar 80 long gives 20, and 300 of 200 is held at 80.
  if (max <= 0 || length <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(int32::scaleSaturated64(value, length, max), 0, length));
}

// ---- Portrait bars and target line.

bool GameScreen::isNarrowScreen() { return screenWidth() < 321; }

// Goes by the order of the world's character list and skips empty entries. paintInfoBar puts this
// fighter on the left in a duel that is watched.
std::shared_ptr<Char> GameScreen::firstFighter() {
  for (const auto& c : World::instance().characters)
    if (c && c->duelFighter) return c;
  return nullptr;
}

// Passes over the first flagged character and returns the next, so it gives null when fewer than
// two fighters are on the map. Its order must stay the same as firstFighter's, or both sides could
// show one character.
std::shared_ptr<Char> GameScreen::secondFighter() {
  bool first = true;
  for (const auto& c : World::instance().characters) {
    if (!c || !c->duelFighter) continue;
    if (!first) return c;
    first = false;
  }
  return nullptr;
}

// A player who fights gets the duel view on any duel map, even before an opponent is found. A
// player who watches gets it only on a spectated duel map with both fighters present.
bool GameScreen::isDuelView() {
  const int mapId = TileMap::state().mapId;
  if (!TileMap::isDuelMap(mapId)) return false;
  if (Char::player().duelFighter) return true;
  return TileMap::isSpectatedDuelMap(mapId) && firstFighter() && secondFighter();
}

bool GameScreen::isEventMapActive() {
  const auto& event = World::instance().battlefieldEvent;
  return event && event->showsBarOn(TileMap::state().mapId);
}

// Sets three minutes and the moment from which the first second is measured. Nothing counts down
// here: paintInfoBar takes the seconds off as it paints.
void GameScreen::startDuelCountdown() {
  State& s = state();
  s.duelSeconds = 180;
  s.duelTickTime = PlatformServices::nowMillis();
}

// Works out current and trailing widths first, then paints the counter bar, the panel over it and
// the bars on top. The player is recognised by charId, not by pointer. With leftAligned false the
// bars keep their right end fixed instead of their left.
void GameScreen::paintPortrait(DrawContext& g, bool leftAligned, const Char* c) {
  if (!c) return;
  const State& s = state();
  const auto& im = s.images;
  const Char& player = Char::player();
  const bool isPlayer = c->charId == player.charId;
  int hpWidth = 0, hpTrailWidth = 0, mpWidth = 0, mpTrailWidth = 0;
  if (isPlayer) {
    hpWidth = barWidth(player.hp, player.maxHp, static_cast<int>(s.hpBarLength));
    hpTrailWidth = barWidth(s.hpTrail, player.maxHp, static_cast<int>(s.hpBarLength));
    mpWidth = barWidth(player.currentKi, player.maxKi, s.mpBarLength);
    mpTrailWidth = barWidth(s.mpTrail, player.maxKi, s.mpBarLength);
  } else {
    // Another character's ki is only known as a percent.
    hpWidth = barWidth(c->hp, c->maxHp, static_cast<int>(s.hpBarLength));
    hpTrailWidth = barWidth(c->lastKnownHp, c->maxHp, static_cast<int>(s.hpBarLength));
    // Trail and current width are equal here, so the ki bar covers its lost part completely and
    // another character shows no ki trail.
    mpWidth = mpTrailWidth = barWidth(c->hpBarScale, 100, s.mpBarLength);
  }
  // The server's counter bar stays up for its seconds.
  if (player.counterSeconds > 0) {
    g.drawImage(im.panel2, 58, 29, 0);
    drawClipped(g, im.special, kBarX, 31, 0, kBarX, 31,
                barWidth(player.counterValue, player.counterMax, s.specialBarLength), 10);
    TextFont::font(18).drawString(g,
                                  player.counterText + ":" + std::to_string(player.counterValue) +
                                      "/" + std::to_string(player.counterMax),
                                  115, 29, TextFont::CENTER);
  }
  // For another character only the right 95 pixels of the panel are drawn. This clip lasts until
  // the first bar below, whose drawClipped puts the full clip back.
  if (!isPlayer) g.setClip(DrawContext::imageWidth(im.panel) - 95, 0, 95, 100);
  g.drawImage(im.panel, 0, 0, 0);
  const auto bar = [&](const ImagePtr& image, int y, int h, int length, int width) {
    // The picture stays at kBarX and only the window over it moves. For a bar 100 long filled to
    // 30, the window starts at 83 when left aligned and at 83 + 100 - 30 = 153 otherwise.
    const int x = leftAligned ? kBarX : kBarX + length - width;
    drawClipped(g, image, kBarX, y, 0, x, y, width, h);
  };
  // The lost picture goes down first at the trail's width and the current value covers it, so only
  // the part between the two remains visible. Swapping the order would hide the current value
  // under the trail.
  bar(im.hpLost, 5, 10, static_cast<int>(s.hpBarLength), hpTrailWidth);
  bar(im.hp, 5, 10, static_cast<int>(s.hpBarLength), hpWidth);
  bar(im.mpLost, 20, 6, s.mpBarLength, mpTrailWidth);
  bar(im.mp, 20, 6, s.mpBarLength, mpWidth);
  if (player.currentKi == 0 && tick() % 10 > 5)
    drawClipped(g, im.mpLost, kBarX, 20, 0, kBarX, 20, 2, 6);
}

// The mirrored counterpart of paintPortrait for the right side of a duel. It measures from the
// middle of the screen itself, so the caller must first undo the translation used for the left
// portrait.
void GameScreen::paintPortraitBars(DrawContext& g, const Char* c) {
  if (!c) return;
  const State& s = state();
  const auto& im = s.images;
  const int half = screenWidth() / 2;
  const Char& player = Char::player();
  const bool isPlayer = c->charId == player.charId;
  g.setClip(half - DrawContext::imageWidth(im.panel) + 58, 0, 95, 100);
  g.drawRegion(im.panel, 0, 0, DrawContext::imageWidth(im.panel),
               DrawContext::imageHeight(im.panel), DrawContext::TRANS_MIRROR, half + 60, 0,
               DrawContext::TOP | DrawContext::RIGHT);
  clipBack(g);
  // Each fighter's own trail and ki: the client knows only a percent of another's ki.
  const int hpTrailWidth =
      barWidth(isPlayer ? s.hpTrail : c->lastKnownHp, c->maxHp, static_cast<int>(s.hpBarLength));
  const int hpWidth = barWidth(c->hp, c->maxHp, static_cast<int>(s.hpBarLength));
  const int mpTrailWidth = isPlayer ? barWidth(s.mpTrail, c->maxKi, s.mpBarLength)
                                    : barWidth(c->hpBarScale, 100, s.mpBarLength);
  const int mpWidth = isPlayer ? barWidth(c->currentKi, c->maxKi, s.mpBarLength) : mpTrailWidth;
  constexpr int kAnchor = DrawContext::TOP | DrawContext::RIGHT;
  // The right end stays at half - 23 and the window grows to the left. With half = 160 and a width
  // of 80, it runs from 57 to 137.
  drawClipped(g, im.hpLost, half - 23, 5, kAnchor, half - hpTrailWidth - 23, 5, hpTrailWidth, 10);
  drawClipped(g, im.hp, half - 23, 5, kAnchor, half - hpWidth - 23, 5, hpWidth, 10);
  const int mpLeft = half + static_cast<int>(s.hpBarLength) - s.mpBarLength - 23;
  drawClipped(g, im.mpLost, half - 23, 20, kAnchor, mpLeft - mpTrailWidth, 20, mpTrailWidth, 6);
  drawClipped(g, im.mp, half - 23, 20, kAnchor, mpLeft - mpWidth, 20, mpWidth, 6);
}

// Takes both bars from one sheet: the lower half of the picture is hp and the upper half is ki.
// The bottom line names what the player has in focus, whichever character is passed.
void GameScreen::paintCompactInfo(DrawContext& g, int x, int y, const Char* c) {
  if (!c) return;
  const auto& im = state().images;
  g.drawImage(im.lifeFrame, x, y, 0);
  const int wb = DrawContext::imageWidth(im.lifeHp);
  const int hb = DrawContext::imageHeight(im.lifeHp);
  // At least one pixel is drawn even at zero. The inner max keeps the clamp's bounds in order if
  // the picture has no width.
  const int hpWidth = std::clamp(barWidth(c->hp, c->maxHp, wb), 1, std::max(1, wb));
  const int mpWidth = std::clamp(barWidth(c->currentKi, c->maxKi, wb), 1, std::max(1, wb));
  g.drawRegion(im.lifeHp, 0, hb / 2, hpWidth, hb / 2, DrawContext::TRANS_NONE, x + 3, y + 19, 0);
  g.drawRegion(im.lifeHp, 0, 0, mpWidth, hb / 2, DrawContext::TRANS_NONE, x + 3, y + 25, 0);
  const int xc = x + DrawContext::imageWidth(im.lifeFrame) / 2 + 1;
  const TextFont& font = TextFont::font(12);
  font.drawString(g, c->name, xc, y + 4, TextFont::CENTER);
  font.drawString(g, focusName(Char::player()), xc, y + 32, TextFont::CENTER);
}

// Shows one thing, in this order: a map exit the player touches, the monster, the NPC, the
// character in focus, and last the player. Each earlier case returns, so the order of the tests
// decides what wins when several apply.
void GameScreen::paintTargetLine(DrawContext& g) {
  const Char& player = Char::player();
  const int y0 = DrawContext::keyboardLift();
  const int x = state().portraitTextWidth / 2;
  const TextFont& font = TextFont::font(6);
  if (player.touchesMapExit()) {
    TextFont::font(12).drawString(g, "Đi vào", x, y0 + 8, TextFont::CENTER);
    return;
  }
  if (const auto m = player.targetMonster.lock()) {
    const auto t = m->monsterTemplate();
    if (t) font.drawString(g, t->name, x, y0 + 9, TextFont::CENTER);
    // A monster of template 0 shows its name but no hp.
    if (m->templateId != 0)
      font.drawString(g, Canvas::formatThousands(m->hp), x, y0 + 22, TextFont::CENTER);
    return;
  }
  if (const auto n = player.targetNpc.lock()) {
    font.drawString(g, npcName(*n), x, y0 + 9, TextFont::CENTER);
    if (n->templateId() == kBeanTreeTemplate) {
      const State& s = state();
      font.drawString(g, std::to_string(s.beanTreeCount) + "/" + std::to_string(s.beanTreeMax), x,
                      y0 + 22, TextFont::CENTER);
    }
    return;
  }
  const auto focused = player.targetChar.lock();
  // The reference stays valid to the end of the method because focused holds shared ownership of
  // the target meanwhile.
  const Char& c = focused ? *focused : player;
  font.drawString(g, c.name, x, y0 + 9, TextFont::CENTER);
  font.drawString(g, Canvas::formatThousands(c.hp), x, y0 + 22, TextFont::CENTER);
}

// Chooses between the duel portraits, the compact box and the normal portrait, then adds the duel
// countdown and the menu press mark. It changes state while painting, so an extra call in a frame
// would shorten the press mark.
void GameScreen::paintInfoBar(DrawContext& g) {
  if (Screen::state().chatBoxOpen) return;
  resetClip(g);
  State& s = state();
  Char& player = Char::player();
  const int w = screenWidth();
  // Both fighters must be non-null, since their heads are painted without a test; each call below
  // makes sure of that first. The two translations almost cancel: on a screen 320 wide they are
  // +98 and -95, so the right portrait and both heads are painted with an offset of 3.
  const auto duel = [&](Char* leftFighter, Char* rightFighter) {
    g.translate(w / 2 - 62, 0);
    paintPortrait(g, true, leftFighter);
    g.translate(65 - w / 2, 0);
    paintPortraitBars(g, rightFighter);
    // The head goes with its bar: the left fighter's at the left, the right one's mirrored.
    leftFighter->paintHead(g, 137, 25, DrawContext::TRANS_NONE);
    rightFighter->paintHead(g, w - 137, 25, DrawContext::TRANS_MIRROR);
  };
  const auto first = firstFighter();
  const auto second = secondFighter();
  const auto focused = player.targetChar.lock();
  // Watched duels are tested first. When the player fights elsewhere, the focused character stands
  // on the left and the player on the right; without a focus the code falls through to the
  // ordinary portrait.
  if (TileMap::isSpectatedDuelMap(TileMap::state().mapId) && first && second) {
    duel(first.get(), second.get());
  } else if (isDuelView() && focused) {
    duel(focused.get(), &player);
  } else if (isEventMapActive() && isNarrowScreen()) {
    paintCompactInfo(g, 1, 1, &player);
  } else {
    paintPortrait(g, true, &player);
    paintTargetLine(g);
  }
  // Removes whatever offset the duel painting left, so that the countdown and the mark below use
  // plain screen coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  if (isDuelView() && s.duelSeconds > 0) {
    const int64_t now = PlatformServices::nowMillis();
    // At most one second comes off per paint, and the next one is measured from this moment. The
    // value is tested again below because it may just have reached zero, which is not drawn.
    if (now - s.duelTickTime > 999) {
      s.duelTickTime = now;
      --s.duelSeconds;
    }
    if (s.duelSeconds > 0)
      TextFont::font(3).drawStringShadow(g, std::to_string(s.duelSeconds), w / 2, 13,
                                         TextFont::CENTER, TextFont::font(5));
  }
  if (s.menuPressMark) {
    g.drawImage(MapItem::images().flareImage, 40, 35, DrawContext::HCENTER | DrawContext::BOTTOM);
    // The mark is painted before the count drops, and it ends when the count falls below zero, so
    // a count of 10 gives 11 paints.
    if (--s.menuPressFrames < 0) {
      s.menuPressFrames = 0;
      s.menuPressMark = false;
    }
  }
}

// ---- Bean button, skill bar and the analog buttons.

bool GameScreen::hudHidden() {
  // Any one of these hides the bean button, the skill bar and the analog buttons. The test for a
  // missing task must come before its taskId is read; a player without a task, or still on task 0,
  // has no such controls.
  const Canvas& c = canvas();
  const PlayerLists& own = World::instance().playerLists();
  return c.currentDialog || showing(c.talkBox) || showing(c.menu) || isAnyDialogOpen() ||
         panelOpen() || !own.task || own.task->taskId == 0 || Screen::state().chatBoxOpen ||
         topUpFormShown();
}

// Turns the milliseconds since a bean was used into a height from 0 to 19 over ten seconds: 5000
// gives 10. From 10000 on it returns 0, which paintTouchBean draws as a full box.
int GameScreen::beanFill(int64_t elapsed) {
  if (elapsed > 9999) return 0;
  return static_cast<int>(elapsed * 20 / 10000);
}

// Serves the layout without touch and also the small analog layout of paintTouchBean. The two put
// the count at different heights, which is why countY is passed in.
void GameScreen::paintKeyBean(DrawContext& g, int countY) {
  const State& s = state();
  const auto& im = s.images;
  const int x = s.beanButtonX + s.skillBarX;
  const int y = s.beanButtonY;
  g.drawImage(touchedButton() == kBeanButton ? im.skillSlot2 : im.skillSlot, x - 1, y - 1, 0);
  ImageStore::drawImageById(g, kBeanSmallImage, x + 3, y + 3, DrawContext::TRANS_NONE, 0);
  // Light: it stands on the dark slot picture.
  TextFont::font(3).drawString(g, std::to_string(s.beanCount), x + 22, countY, TextFont::RIGHT);
  const int64_t elapsed = PlatformServices::nowMillis() - s.beanUseTime;
  // The time is tested here because beanFill also returns 0 just after use, when the cover must be
  // complete. The cover keeps its lower edge and shrinks from the top: after 5000 ms it starts 10
  // lower and is 10 high.
  if (elapsed <= 9999) {
    const int c = beanFill(elapsed);
    g.setColor(0x298861);
    g.fillRect(x + 3, y + 3 + c, 20, 20 - c);
  }
}

// Paints a grey box, a white fill over it and then the button picture and the count on top. The
// small analog size and whether the analog controls are on choose among four layouts, one of which
// is handed to paintKeyBean.
void GameScreen::paintTouchBean(DrawContext& g) {
  const State& s = state();
  const auto& im = s.images;
  const int x = s.beanButtonX;
  const int y = s.beanButtonY;
  const int d = beanFill(PlatformServices::nowMillis() - s.beanUseTime);
  // The fill rises from a fixed lower edge at y + 30: d = 5 starts at y + 25 and is 5 high. With d
  // = 0 the box is full, from y + 10 and 20 high.
  const int f = d != 0 ? 30 - d : 10;
  const int h = d != 0 ? d : 20;
  const bool pressed = touchedButton() == kBeanButton;
  const TextFont& font = TextFont::font(12);
  const bool small = s.analogStick && s.analogStick->sizeSmall;
  const auto box = [&](int bx, int by, int bw, int bh, int rgb) {
    g.setColor(rgb);
    g.fillRect(bx, by, bw, bh);
  };
  if (small && !s.analogEnabled) {
    box(x + 9, y + 10, 22, 20, 0x939090);
    box(x + 9, y + f, 22, h, kWhiteFill);
    g.drawImage(pressed ? im.bean[1] : im.bean[0], x, y, 0);
    font.drawString(g, std::to_string(s.beanCount), x + 20, y + 15, TextFont::CENTER);
  } else if (small) {
    paintKeyBean(g, y + 13);
  } else if (!s.analogEnabled) {
    box(x + 9, y + 4, 22, 20, 0x939090);
    // This layout sits higher, so its fill rises from y + 24 instead of y + 30 and cannot use f.
    box(x + 9, y + (d != 0 ? 24 - d : 4), 22, h, kWhiteFill);
    g.drawImage(pressed ? im.bean[1] : im.bean[0], x, y - 6, 0);
    font.drawString(g, std::to_string(s.beanCount), x + 20, y + 9, TextFont::CENTER);
  } else {
    box(x + 10, y + 10, 20, 18, 0x939090);
    box(x + 10, y + f, 20, d != 0 ? d : 18, kWhiteFill);
    g.drawImage(pressed ? im.bean[3] : im.bean[2], x + 20, y + 17,
                DrawContext::HCENTER | DrawContext::VCENTER);
    font.drawString(g, std::to_string(s.beanCount), x + 20, y + 11, TextFont::CENTER);
  }
}

// Touch devices other than a PC use the on-screen slots, and all others use the key slots. Both
// share one set of slot positions, moved sideways by skillBarX.
void GameScreen::paintSkillBar(DrawContext& g) {
  const State& s = state();
  const auto& im = s.images;
  const Char& player = Char::player();
  const bool desktop = DeviceInfo::state().isPC;
  const bool screenSlots = touch() && !desktop;
  if (!touch()) {
    g.setColor(0xAA2C11);
    g.fillRect(s.skillBarX + s.beanButtonX + 2, s.beanButtonY - 4, 20, 10);
    TextFont::font(18).drawString(g, "*", s.beanButtonX + s.skillBarX + 12, s.beanButtonY - 2,
                                  TextFont::CENTER);
  }
  const auto& slots = screenSlots ? s.screenSkillSlots : s.keySkillSlots;
  // The number of used slots is held between 0 and the list's size before the cast, since a
  // negative value would become a huge unsigned one. The loop also stops at the shorter of the two
  // position lists.
  const std::size_t count =
      screenSlots
          ? static_cast<std::size_t>(std::clamp(s.usedSlotCount, 0, static_cast<int>(slots.size())))
          : slots.size();
  for (std::size_t i = 0; i < count && i < s.skillSlotX.size() && i < s.skillSlotY.size(); ++i) {
    // Slots hold weak references. An empty slot, or one whose skill is gone, leaves a gap and the
    // later slots keep their places.
    const std::shared_ptr<Skill> skill = slots[i].lock();
    if (!skill) continue;
    const int x = s.skillBarX + s.skillSlotX[i];
    const int y = s.skillSlotY[i];
    const bool selected = skill == player.currentSkill;
    g.drawImage(selected ? im.skillSlot2 : im.skillSlot, x - 1, y - 1, 0);
    if (selected && screenSlots)
      g.drawRegion(Monster::arrowSheet(), 0, 12, 9, 6, DrawContext::TRANS_NONE, x + 8, y - 7, 0);
    skill->paintIcon(g, x + 13, y + 13);
    const int slot = static_cast<int>(i);
    // The selected slot blinks, lit for ticks 6 to 9 of each ten, and pauses while a dialog is
    // open. The highlighted slot is lit steadily.
    if ((slot == s.selectedSlot && !isAnyDialogOpen() && tick() % 10 > 5) ||
        slot == s.highlightedSlot)
      g.drawImage(MapItem::images().flareImage, x + 13, y + 14,
                  DrawContext::HCENTER | DrawContext::VCENTER);
  }
}

void GameScreen::paintHud(DrawContext& g) {
  State& s = state();
  // The letter challenge takes the place of the whole set of controls and is tested before
  // hudHidden, so its bar is painted even when the rest would be hidden.
  if (CaptchaCompanion::state().letterChallenge) {
    paintLetterBar(g);
    return;
  }
  if (hudHidden()) return;
  if (!touch()) {
    // The count stands 15 below the button's top here, against 13 in the small touch layout.
    paintKeyBean(g, s.beanButtonY + 15);
  } else if (Char::player().status != Char::kDead) {
    paintTouchBean(g);
  }
  if (s.controlsEnabled) paintSkillBar(g);
  paintExtraButtons(g);
}

// Needs the analog controls on and a living player. The fire button lights up on hover as well as
// on press, the focus button on press alone.
void GameScreen::paintExtraButtons(DrawContext& g) {
  const State& s = state();
  if (!s.analogEnabled || Char::player().status == Char::kDead) return;
  const auto& im = s.images;
  constexpr int kCentre = DrawContext::HCENTER | DrawContext::VCENTER;
  const bool fire = touchedButton() == kFireButton || hoveredButton() == kFireButton;
  g.drawImage(fire ? im.fireButton1 : im.fireButton0, s.fireButtonX + 20, s.fireButtonY + 14,
              kCentre);
  if (s.analogStick) s.analogStick->paintJoystick(g);
  g.drawImage(touchedButton() == kFocusButton ? im.focus2 : im.focus, s.focusButtonX + 20,
              s.focusButtonY + 14, kCentre);
  AutomationHooks::get().paintQuickButtons(g, s.focusButtonX, s.focusButtonY);
}

void GameScreen::paintChatButton(DrawContext& g) {
  // This return comes before resetClip, so the clip is left as it was when the touch controls are
  // off.
  if (areTouchControlsOff()) return;
  resetClip(g);
  if (TileMap::isHomeMap(TileMap::state().mapId) || isDuelView()) return;
  const State& s = state();
  const bool pressed = touchedButton() == kChatButton || hoveredButton() == kChatButton;
  g.drawImage(pressed ? s.images.chat2 : s.images.chat, s.chatButtonX + 17,
              s.chatButtonY + DrawContext::keyboardLift() + 17,
              DrawContext::HCENTER | DrawContext::VCENTER);
}

// ---- Markers.

int GameScreen::taskStepValue() {
  // Gives -1 both without a task and for a step outside the table: with 5 entries, step 5 gives
  // -1. GameScreen::taskNpcTemplate differs, returning 0 for a step outside its own table.
  const PlayerLists& own = World::instance().playerLists();
  if (!own.task) return -1;
  const auto& table = World::instance().taskMapTable;
  const int step = own.task->stepIndex;
  if (step < 0 || static_cast<std::size_t>(step) >= table.size()) return -1;
  return table[static_cast<std::size_t>(step)];
}

std::shared_ptr<Npc> GameScreen::findTaskNpc() {
  const int t = World::instance().taskNpcTemplate();
  // A template of -1 means that there is no character to look for, so it is not passed to the
  // lookup.
  return t == -1 ? nullptr : World::instance().npcByTemplate(t);
}

// Points towards the task's NPC when it is out of view. Several NPCs may share the template, so
// the one nearest to the player along x is taken, and on equal distance the earlier one stays.
void GameScreen::paintTaskArrow(DrawContext& g) {
  try {
    if (showing(canvas().talkBox)) return;
    const int templateId = World::instance().taskNpcTemplate();
    if (templateId == -1) return;
    const Char& player = Char::player();
    std::shared_ptr<Npc> target;
    for (const std::shared_ptr<Npc>& n : World::instance().npcsByTemplate(templateId)) {
      if (!target || std::abs(n->x - player.x) < std::abs(target->x - player.x)) target = n;
    }
    if (!target || target->status == Char::kHidden) return;
    const Camera& cam = Camera::instance();
    // A target strictly inside the camera's view needs no arrow. Its position alone counts, not
    // the size of its picture.
    if (cam.cameraX < target->x && target->x < cam.cameraX + cam.viewWidth &&
        cam.cameraY < target->y && target->y < cam.cameraY + cam.viewHeight)
      return;
    // The arrow blinks: it is hidden for ticks 0 to 4 of each ten and shown for 5 to 9.
    if (tick() % 10 < 5) return;
    // The edge is chosen from the target's offset to the player, not to the camera's corner.
    const TutorialPointer::Edge e = TutorialPointer::edgeFor(
        target->x - player.x, target->y - player.y, cam.viewWidth, cam.viewHeight, touch());
    resetClip(g);
    g.drawRegion(Char::images().pointerArrow, 0, 0, 13, 16, e.transform, e.x, e.y,
                 DrawContext::HCENTER | DrawContext::VCENTER);
  } catch (const std::exception& e) {
    // A standard exception ends here in the log, so a failing arrow does not stop the painting
    // that follows.
    DebugLog::logError(std::string("arrow to npc: ") + e.what());
  }
}

void GameScreen::paintExpStrip(DrawContext& g) {
  const int w = screenWidth();
  const int y = screenHeight() - 2;
  g.setColor(0x808080);
  g.fillRect(0, y, w, 2);
  g.setColor(kWhiteFill);
  // levelPercent counts in hundredths of a percent: 2500 on a screen 320 wide fills 80 pixels.
  g.fillRect(0, y, static_cast<int>(Char::player().levelPercent * w / 10000), 2);
  g.setColor(0x000000);
  // The nine marks come last so that they stay visible over the fill. The step is a whole number,
  // so on a width of 325 the marks stand 32 apart and the last is at 288.
  for (int k = 1; k <= 9; ++k) g.fillRect(k * (w / 10), y, 1, 2);
}

// The clip is left on the band when this returns. A painter that follows must set its own, as
// paintInfoBar does with resetClip.
void GameScreen::paintServerTicker(DrawContext& g) {
  const State& s = state();
  const NoticeTicker& ticker = s.serverTicker;
  if (!ticker.running() || !canvas().settings().serverChatOn) return;
  const int y = screenHeight() - 13;
  // The band runs between the bar keys at its ends: a text never slides under one.
  int left = 0;
  int right = screenWidth();
  if (Screen::isKeyInBar(0)) {
    const Screen::KeyArea a = Screen::softKeyArea(0);
    // Only a key that reaches below the top of the band narrows it. A left key at x = 0 and 60
    // wide moves the start to 62, which leaves a gap of 2.
    if (a.y + a.h > y) left = a.x + a.w + 2;
  }
  if (Screen::isKeyInBar(2)) {
    const Screen::KeyArea a = Screen::softKeyArea(2);
    if (a.y + a.h > y) right = a.x - 2;
  }
  // Keys that meet or overlap leave no room, and a clip of zero or negative width must not be set.
  if (right <= left) return;
  g.setClip(left, y, right - left, 15);
  g.fillRectAlpha(left, y, right - left, 15, 0x000000, 0.5f);
  TextFont::font(4).drawStringOutlined(g, *ticker.noticeText, ticker.noticeX, y, TextFont::LEFT,
                                       TextFont::font(5));
}

// ---- Battlefield bar.

void GameScreen::paintBarCells(DrawContext& g, int cells, int leftFilled, int leftX,
                               int rightFilled, int rightX, int y) {
  // The sheet holds the empty cell above the filled one. Both rows start near the middle and run
  // outwards, so with 2 of 3 filled the outermost cell is the empty one. The step is the cell's
  // height plus 1, which suits cells about as wide as they are high.
  const ImagePtr& life = state().images.charLife;
  if (!life || cells <= 0) return;
  const int w = DrawContext::imageWidth(life);
  const int c = DrawContext::imageHeight(life) / 2;
  constexpr int kCentre = DrawContext::HCENTER | DrawContext::VCENTER;
  for (int j = 0; j < cells; ++j) {
    g.drawRegion(life, 0, j < leftFilled ? c : 0, w, c, DrawContext::TRANS_NONE,
                 leftX - j * (c + 1), y, kCentre);
    g.drawRegion(life, 0, j < rightFilled ? c : 0, w, c, DrawContext::TRANS_NONE,
                 rightX + j * (c + 1), y, kCentre);
  }
}

// Paints the empty bar, then each side's score over it, then the centre frame, time, names and
// life cells. bx is the wanted centre and d the full width; both are adjusted before use.
void GameScreen::paintEventBar(DrawContext& g, int bx, int y, int d) {
  const State& s = state();
  const auto& event = World::instance().battlefieldEvent;
  if (!event || s.otherScreenActive || s.tutorialStage != 1 || panelOpen() || !isEventMapActive())
    return;
  const auto& im = s.images;
  constexpr int kCell = 6;
  constexpr int kCellHeight = 15;
  constexpr int kCentreWidth = 38;
  // From here on d is half the width. The minimum of 38 + 24 = 62 leaves each side 12 pixels,
  // enough for one cell and one end cap.
  d = std::max(d, kCentreWidth + 4 * kCell) / 2;
  bx = std::min(bx, screenWidth() - d);
  const int leftLimit = d + DrawContext::imageWidth(im.lifeFrame) + 10;
  // This limit comes after the one for the right edge and so wins on a narrow screen, keeping the
  // bar clear of the compact box at the left.
  if (bx < leftLimit) bx = leftLimit;
  const int half = d - 19;
  // Rounds up, so the cells cover the whole half apart from its cap. With d = 50, half is 31 and n
  // is 30 / 6 = 5; the left cells start at 6, 12, 18, 24 and 25, the last one moved back to end
  // exactly at 31.
  const int n = (half - kCell + kCell - 1) / kCell;
  const int left = bx - d;
  const int right = bx + 19;
  const int r = y + 3;
  const int capRight = right + half - kCell;
  // The cells of each half, the last one of a half against its end cap.
  const auto leftCells = [&](int frame) {
    for (int i = 0; i < n; ++i)
      drawStripFrame(g, im.eventBarCells, frame,
                     std::min(left + kCell * (i + 1), left + half - kCell), r);
  };
  const auto rightCells = [&](int frame) {
    for (int i = 0; i < n; ++i)
      drawStripFrame(g, im.eventBarCells, frame, std::min(right + kCell * i, capRight - kCell), r);
  };
  leftCells(1);
  rightCells(1);
  drawStripFrame(g, im.eventBarCells, 0, left, r, DrawContext::TRANS_MIRROR);
  drawStripFrame(g, im.eventBarCells, 0, capRight, r);
  // At least 1, because both scores are divided by it.
  const int maxScore = std::max(1, event->maxScore);
  if (event->leftScore > 0) {
    // The product is taken in 64 bits so that a large score cannot overflow. With half = 31, a
    // score of 50 out of 100 gives 15.
    const int w =
        std::clamp(static_cast<int>(int64_t{half} * event->leftScore / maxScore), 0, half);
    // The coloured cells are painted over the whole half and the clip shows only w pixels of them,
    // starting at the centre and growing outwards. The cap is reached only when the score is near
    // its maximum.
    g.setClip(left + half - w, r, w, kCellHeight);
    const bool first = event->leftColour == 4;
    // Colour code 4 takes cell frame 5 and cap frame 4; any other code takes 3 and 2.
    leftCells(first ? 5 : 3);
    drawStripFrame(g, im.eventBarCells, first ? 4 : 2, left, r, DrawContext::TRANS_MIRROR);
    clipBack(g);
  }
  if (event->rightScore > 0) {
    const int w =
        std::clamp(static_cast<int>(int64_t{half} * event->rightScore / maxScore), 0, half);
    g.setClip(right, r, w, kCellHeight);
    const bool first = event->rightColour == 4;
    rightCells(first ? 5 : 3);
    drawStripFrame(g, im.eventBarCells, first ? 4 : 2, capRight, r);
    clipBack(g);
  }
  // Painted after the fills, so the frame covers their inner ends at the centre.
  drawStripFrame(g, im.eventBarFrame, 0, left + half, y);
  const TextFont& timeFont = TextFont::font(4);
  timeFont.drawString(
      g, Format::formatCountdown(event->startedAt, event->durationSeconds, false, false), bx + 1,
      y + 10 - TextFont::font(6).getHeight() / 2, TextFont::CENTER);
  // One base line for the names and the life cells, derived from the cell picture's height so that
  // both move together if that picture changes.
  const int yn = y + 15 + DrawContext::imageHeight(im.charLife) / 2;
  TextFont::font(Panel::fontForCode(event->leftColour))
      .drawString(g, event->leftName, bx - 5, yn + 7, TextFont::RIGHT);
  TextFont::font(Panel::fontForCode(event->rightColour))
      .drawString(g, event->rightName, bx + 5, yn + 7, TextFont::LEFT);
  g.drawImage(im.versus, bx, y + 21 + 2, DrawContext::HCENTER | DrawContext::VCENTER);
  paintBarCells(g, event->lifeCells, event->leftFilled, bx - 13, event->rightFilled, bx + 13,
                yn + 2);
}

}  // namespace game
