/*
 * Paints lists of people and supplies the small helpers that pages with such rows share.
 * paintPeople drives the painting: it prepares the list, shows a centred text when there are no
 * rows, and otherwise draws a face, a name and a second line for each entry. The remaining helpers
 * turn a command's parameter back into a character or its id, and put a panel's selection, slide
 * or page type in order. Nothing is kept here between calls; the state lives in the Panel passed
 * in.
 */
#include "ui/panel/people_rows.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/small_records.h"
#include "world/social.h"

namespace game::peoplerows {
namespace {

// A negative id means no picture and is skipped.
void drawSmall(DrawContext& g, int id, int x, int y) {
  if (id >= 0) ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, 0);
}

}  // namespace

void drawEmptyText(const Panel& p, DrawContext& g, const char* text, int below) {
  TextFont::font(12).drawString(
      g, text, p.listX() + p.listW() / 2,
      p.listY() + p.listH() / 2 - TextFont::font(10).getHeight() / 2 + below, TextFont::CENTER);
}

// Prefers the character's avatar picture and falls back to the head piece of the standing pose.
// The extra drop k applies to the head piece only; if neither is available, the cell stays empty.
void paintAvatarCell(const Panel& p, DrawContext& g, const Char& c, int top, int k) {
  const int avatar = c.headAvatar();
  if (avatar != -1) {
    drawSmall(g, avatar, p.listX(), top);
  } else {
    const auto& parts = GameData::state().partTemplates;
    const int head = c.head;
    if (head >= 0 && static_cast<std::size_t>(head) < parts.size() && parts[head]) {
      const Char::PartFrame& pose = Char::frameLayouts[0][0];
      const auto& pieces = parts[static_cast<std::size_t>(head)]->pieces;
      if (pose.frame >= 0 && static_cast<std::size_t>(pose.frame) < pieces.size()) {
        const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
        drawSmall(g, piece.imageId, p.listX() + piece.dx, top + piece.dy + k);
      }
    }
  }
  // A small image may leave its own clip behind.
  g.setClip(p.listX(), p.listY() + p.scrollOffset, p.listW(), p.listH());
}

// "a|b|c" gives "c", while a text with fewer than three pieces gives an empty string.
std::string thirdPiece(const std::string& text) {
  const std::vector<std::string> parts = Util::split(text, "|");
  return parts.size() > 2 ? parts[2] : std::string();
}

void paintPeople(Panel& p, DrawContext& g, const ObjectList<std::shared_ptr<FriendEntry>>& list,
                 const char* emptyText, RowLine line) {
  p.beginList(g);
  g.setColor(0x000000);
  if (p.rowCount <= 0) {
    drawEmptyText(p, g, emptyText, 0);
    return;
  }
  // The panel's count and the list can differ, so the smaller one bounds the loop.
  const int rows = std::min(p.rowCount, list.count());
  for (int j = 0; j < rows; ++j) {
    const std::shared_ptr<FriendEntry> entry = list.get(j);
    if (!entry) continue;
    const int top = p.rowTop(j);
    p.paintRowBack(g, j, kAvatarCell, kAvatarCell);
    const int x = p.listX() + kTextX;
    if (entry->character) {
      paintAvatarCell(p, g, *entry->character, top, 3);
      TextFont::font(entry->online ? 7 : 14)
          .drawString(g, entry->character->name, x, top, TextFont::LEFT);
    }
    // An entry without a character still shows this line, though no face or name.
    const std::string shown = line == RowLine::kThirdPiece ? thirdPiece(entry->text) : entry->text;
    TextFont::font(entry->online ? 16 : 14).drawString(g, shown, x, top + 11, TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   ActionParam param) {
  return std::make_shared<UiCommand>(caption, listener, action, std::move(param));
}

// A null speaker gives an empty parameter, not an id.
ActionParam speakerId(const std::shared_ptr<Char>& speaker) {
  if (!speaker) return {};
  return ActionParam(int32_t{speaker->charId});
}

// The parameter may hold either kind of entry. A chat entry refers to its speaker weakly, so the
// result is null once that character is gone.
std::shared_ptr<Char> rowCharacter(const ActionParam& param) {
  if (const auto entry = pagekit::paramAs<FriendEntry>(param)) return entry->character;
  if (const auto entry = pagekit::paramAs<ChatBubbleEntry>(param)) return entry->speaker.lock();
  return nullptr;
}

int32_t charIdOf(const ActionParam& param) {
  const auto c = rowCharacter(param);
  return c ? c->charId : -1;
}

// Only the upper end is limited: with 4 rows a selection of 6 becomes 3, and with 0 rows it
// becomes -1. Setting both slide values together leaves updateScroll no distance to animate.
void keepSelectionIn(Panel& p) {
  if (p.selectedRow > p.rowCount - 1) p.selectedRow = p.rowCount - 1;
  p.slideTarget = p.slideOffset = 0;
}

// The type is assigned first so that both calls after it run with the account page as the current
// one.
void backToAccount(Panel& p) {
  p.type = Panel::TYPE_ACCOUNT;
  p.setType(0);
  p.openAccountList();
  p.slideTarget = p.slideOffset = 0;
}

Panel::HeaderChoice ownSummary() {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

}  // namespace game::peoplerows
