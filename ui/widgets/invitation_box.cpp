/*
 * Shows a one-line question with an accept choice until its seconds run out. setInvitation stores
 * the text and starts the count, updateNotice places the box and counts down, and paintNotice
 * draws from that placement. The game screen's shared state decides which box is live: a box that
 * is not held there neither reports itself as showing nor closes itself.
 */
#include "ui/widgets/invitation_box.h"

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/scrolling_text.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/utf8.h"
#include "core/util.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/popup_box.h"
#include "ui/widgets/text_field.h"

namespace game {

namespace {

bool touchLayout() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->viewport().isTouch;
}

}  // namespace

InvitationBox::Images::Images()
    : button(ImageLoader::loadImageX4("/mainImage/myTexture2dnut.png")),
      buttonFocused(ImageLoader::loadImageX4("/mainImage/myTexture2dnutF.png")) {}

const InvitationBox::Images& InvitationBox::images() { return Tab::current().get<Images>(); }

void InvitationBox::setInvitation(const std::string& text, UiCommandPtr accept,
                                  UiCommandPtr decline) {
  lines = {text};
  acceptCommand = std::move(accept);
  declineCommand = std::move(decline);
  height = kHeight;
  const Images& im = images();
  // Both commands take picture and size from the button image, so their rectangles match what is
  // drawn.
  for (const UiCommandPtr& command : {acceptCommand, declineCommand}) {
    if (!command) continue;
    command->image = im.button;
    command->pressedImage = im.buttonFocused;
    command->width = DrawContext::imageWidth(im.button);
    command->height = DrawContext::imageHeight(im.button);
  }
  if (acceptCommand) acceptCommand->caption.clear();
  lastTick = PlatformServices::nowMillis();
  // Characters are counted rather than bytes, as Vietnamese letters can take several in UTF-8. 44
  // characters give 15 seconds, 45 also give 15, and 90 give 30.
  const auto length = static_cast<int>(utf8::length(text));
  secondsLeft = length < kLongText ? kShortSeconds : length / 3;
  ScrollingText::resetScrolling();
}

bool InvitationBox::isShowing() const {
  return !lines.empty() && GameScreen::state().invitationBox.get() == this;
}

void InvitationBox::updateNotice() {
  if (lines.empty()) return;
  const int screenWidth = Canvas::instanceOrNull() ? Canvas::instance().viewport().screenWidth : 0;
  int buttonY = 44;
  x = screenWidth - width - 28;
  y = 45;
  // At the default width of 120 this needs a screen over 325: 400 puts the box at 202, 5 and the
  // button at 324, 4, while 320 gives 172, 45 and 294, 44.
  if (width + 155 < screenWidth - 50) {
    x = screenWidth - width - 78;
    y = 5;
    buttonY = 4;
  }
  if (acceptCommand) {
    acceptCommand->x = x + width + 2;
    acceptCommand->y = buttonY;
  }
  const int64_t now = PlatformServices::nowMillis();
  Util::debugInfo("curr - last= " + std::to_string(now - lastTick));
  bool close = false;
  if (now - lastTick > 999) {
    // The clock restarts from now, so a frame that comes 5 seconds late still takes off one
    // second.
    lastTick = now;
    close = --secondsLeft <= 0;
  } else {
    close = secondsLeft <= 0;
  }
  // Closing drops the game screen's hold on the box.
  if (close && GameScreen::state().invitationBox.get() == this) {
    // This reference keeps the box alive until the call returns; shared_from_this needs the box to
    // be owned by a shared_ptr.
    const auto self = shared_from_this();
    GameScreen::closeInvitationBox();
  }
}

void InvitationBox::paintNotice(DrawContext& g) {
  if (lines.empty()) return;
  const bool touch = touchLayout();
  PopupBox::paintBox(g, x, y, width, height + (touch ? 0 : 10), 0xFFFFFF, false);
  ScrollingText::drawScrolling(g, lines.front(), x + 5, y + height / 2 - 4 - (touch ? 0 : 2),
                               width - 10, height, TextFont::font(kTextFont));
  const TextTable& texts = TextTable::instance();
  // Touch draws a button and no countdown; the key layout has a box 10 pixels taller, with the
  // hint and seconds in it.
  if (touch) {
    if (!acceptCommand) return;
    acceptCommand->paint(g);
    const TextFont& font = TextFont::font(5);
    font.drawString(g, texts.yesLabel,
                    acceptCommand->x + DrawContext::imageWidth(acceptCommand->image) / 2 -
                        font.getWidth(texts.yesLabel) / 2,
                    acceptCommand->y + DrawContext::imageHeight(acceptCommand->image) / 2 -
                        font.getHeight() / 2,
                    TextFont::LEFT);
    return;
  }
  const std::string& prefix =
      TextField::state().fullKeyboard ? texts.pressYToAgree : texts.pressHashToAgree;
  TextFont::font(2).drawString(g, prefix + std::to_string(secondsLeft) + ")", x + width / 2,
                               y + height - 6, TextFont::CENTER);
}

}  // namespace game
