// The skill and clan pages.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/scroll_controller.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

// Used as an anchor, this puts the middle of an image on the given point, so positions passed with
// it are centres and not corners.
constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopLeft = 0;

constexpr int kLineStep = 12;

// Row 0 holds the buttons and row 1 the title, so a list entry sits at its row number minus 2: row
// 5 shows entry 3. A rowCount equal to this value means the list has no entries.
constexpr int kFixedClanRows = 2;
constexpr int kAnswerButtonWidth = 40;
constexpr int kCapsuleIcon = 7223;
// One sentence broken by hand into lines; each element is drawn centred, kLineStep below the one
// before.
const std::array<const char*, 5> kSoloClanText{
    "Hiện tại bang chỉ có", " 1 thành viên là bạn.", " Xin chờ có người xin vào.",
    " Bạn có thể chọn vào nhân vật", " khác để mời họ vào bang"};

const TextFont& font(int style) { return TextFont::font(style); }

void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

// Returns a copy of the element, or nullopt for an index outside the list. A null pointer stored
// in the list still counts as a value, so callers add value_or(nullptr) and need just one null
// test for both cases.
template <typename T>
std::optional<T> at(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(index)];
}

// --- The clan page's rows.

int nameFontOfRole(int role) {
  // Roles 0, 1 and 2 each have their own font; any other number, negative ones included, falls
  // back to font 5.
  switch (role) {
    case 0:
      return 1;
    case 1:
      return 7;
    case 2:
      return 6;
    default:
      return 5;
  }
}

// The standing head frame of a head part, the way the character lists show a face.
void paintHead(DrawContext& g, int headPart, int x, int y) {
  const auto& parts = GameData::state().partTemplates;
  if (headPart < 0 || static_cast<std::size_t>(headPart) >= parts.size() || !parts[headPart])
    return;
  const Char::PartFrame& pose = Char::frameLayouts[0][0];
  const auto& pieces = parts[static_cast<std::size_t>(headPart)]->pieces;
  // The pose's frame number picks the piece within the part, and a part may have fewer pieces than
  // that, so a missing one draws nothing.
  if (pose.frame < 0 || static_cast<std::size_t>(pose.frame) >= pieces.size()) return;
  const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
  // The piece carries its own offset from the cell's corner, plus 3 pixels down: with dx 2 and dy
  // 4, a cell at (10, 50) draws at (12, 57).
  drawSmall(g, piece.imageId, x + piece.dx, y + piece.dy + 3, kTopLeft);
}

// The emblem once its pictures are known; an emblem never met is asked for once.
void paintEmblem(DrawContext& g, int emblemId, int x, int y) {
  // The catalogue keys emblems by 16 bits: look up by the same key that is stored, or an id
  // past that range would be asked for again every frame.
  const auto key = static_cast<int16_t>(emblemId);
  const std::shared_ptr<ClanEmblem> emblem = ClanEmblem::find(key);
  if (!emblem) {
    // The request takes a record with only its id filled in, and the row goes without an emblem in
    // this paint.
    auto asked = std::make_shared<ClanEmblem>();
    asked->id = key;
    ClanEmblem::request(asked);
    return;
  }
  // Just the first frame is drawn, so the emblem stands still here; one that is known but has no
  // frames yet draws nothing.
  if (emblem->frames && !emblem->frames->empty())
    drawSmall(g, emblem->frames->front(), x, y, kCentred);
}

}  // namespace

void Panel::paintClanPage(DrawContext& g) {
  const int x0 = listX();
  const int y0 = listY();
  const int w = listW();
  const int h = listH();
  const int cx = x0 + w / 2;
  const int bw = tabWidth;
  // One pixel less than the row height, which leaves a thin gap between neighbouring rows.
  const int d = rowHeight - 1;
  const auto& messages = ClanMessage::state().messages;

  // The clip is set before the translate so that it stays on the list's place while the rows move
  // under it. Any later setClip works in the moved space and has to add the offsets back, as
  // restoreClip does.
  g.setClip(x0, y0, w, h);
  g.translate(-slideOffset, -scrollOffset);
  // The list's clip again after a row clipped a part of itself, in the moved space.
  const auto restoreClip = [&] { g.setClip(x0 + slideOffset, y0 + scrollOffset, w, h); };

  // This reads rowCount as it stood on entry, before the message view counts its rows again
  // further down.
  if (rowCount == kFixedClanRows) {
    font(12).drawString(g, clanStatus, cx, y0 + h / 2 - font(10).getHeight() / 2 + 24,
                        TextFont::CENTER);
    // The hint needs the message view and the player's own member list with exactly one member; a
    // list that is null shows no hint.
    const bool messagesShown = !clanListView && !clanMembersView && clanMessagesView;
    const auto& own = World::instance().social.clanMembers();
    if (messagesShown && own && own->size() == 1) {
      for (std::size_t k = 0; k < kSoloClanText.size(); ++k) {
        font(5).drawString(g, kSoloClanText[k], cx,
                           y0 + h / 2 - 6 + kLineStep * static_cast<int>(k), TextFont::CENTER);
      }
    }
  }
  // The three view flags may be set together, so they are ranked: clan list, then members, then
  // messages. With none set, only the button and title rows are painted.
  const bool listShown = clanListView;
  const bool membersShown = !listShown && clanMembersView;
  const bool messagesShown = !listShown && !membersShown && clanMessagesView;
  // The message view follows the message store at every paint, so 3 messages give 5 rows. The
  // other two views keep the rowCount they were given and rely on at() for rows past their data.
  if (messagesShown) rowCount = static_cast<int>(messages.size()) + kFixedClanRows;
  const Social& social = World::instance().social;
  // Another clan's members take precedence while they are present; otherwise the player's own clan
  // is shown. Either may be null, which the member branch tests for each row.
  const auto& viewed = social.viewedClanMembers();
  const auto& members = viewed ? viewed : social.clanMembers();

  for (int j = 0; j < rowCount; ++j) {
    if (!rowShown(j)) continue;
    const int y = rowTop(j);
    const bool selected = j == selectedRow;
    if (j == 0) {
      const int n = static_cast<int>(clanButtons.size());
      for (int k = 0; k < n; ++k) {
        // The buttons are centred as a group: 3 of width 40 start at cx - 60, cx - 20 and cx + 20.
        // Each is filled one pixel narrower than its step to keep them apart.
        const int bx = cx - bw * n / 2 + k * bw;
        g.setColor(selected && k == selectedColumn ? kRowSelected : kButtonColour);
        g.fillRect(bx, y, bw - 1, d);
        const Caption& caption = clanButtons[static_cast<std::size_t>(k)];
        for (std::size_t l = 0; l < caption.size(); ++l) {
          font(14).drawString(g, caption[l], bx + bw / 2, y + 11 * static_cast<int>(l),
                              TextFont::CENTER);
        }
      }
      continue;
    }
    if (j == 1) {
      g.setColor(selected ? kRowSelected : kRowNormal);
      g.fillRect(x0, y, w, d);
      if (!clanTitle.empty()) font(5).drawString(g, clanTitle, cx, y + 6, TextFont::CENTER);
      continue;
    }
    const int entry = j - kFixedClanRows;

    if (listShown) {
      if (!clanSearchResult) continue;
      const std::shared_ptr<Clan> clan = at(*clanSearchResult, entry).value_or(nullptr);
      if (!clan) continue;
      paintRowBack(g, j, 24, 24);
      paintEmblem(g, clan->emblemId, x0 + 12, y + d / 2);
      font(6).drawString(g, clan->listName(), x0 + 29, y, TextFont::LEFT);
      // A long slogan is cut 10 pixels before the list's right edge. This clip replaces the list's
      // own, so restoreClip must run before anything else is drawn, or the member count and later
      // rows would be cut to this strip.
      g.setClip(x0 + 24, y, w - 34, d);
      font(16).drawString(g, clan->slogan, x0 + 29, y + 11, TextFont::LEFT);
      restoreClip();
      font(12).drawString(g, std::to_string(clan->members) + "/" + std::to_string(clan->maxMembers),
                          x0 + w - 5, y, TextFont::RIGHT);
    } else if (membersShown) {
      if (!members) continue;
      const std::shared_ptr<ClanMember> m = at(*members, entry).value_or(nullptr);
      if (!m) continue;
      paintRowBack(g, j, 24, 24);
      paintHead(g, m->parts[0], x0, y);
      // Drawing the head may leave a different clip behind, which would cut the texts that follow.
      restoreClip();
      font(nameFontOfRole(m->role)).drawString(g, m->name, x0 + 29, y, TextFont::LEFT);
      font(16).drawString(g, "Sức mạnh: " + m->powerText, x0 + 29, y + 11, TextFont::LEFT);
      drawSmall(g, kCapsuleIcon, x0 + w - 7, y + 12, kCentred);
      font(16).drawString(g, std::to_string(m->clanCapsules), x0 + w - 15, y + 6, TextFont::RIGHT);
    } else if (messagesShown) {
      const std::shared_ptr<ClanMessage> msg = at(messages, entry).value_or(nullptr);
      if (!msg) continue;
      // A message without a button list counts as having 0 answers, so the loop below never reads
      // through the null pointer.
      const int answers = msg->buttons ? static_cast<int>(msg->buttons->size()) : 0;
      // A message with answers is chosen by its buttons, never as a whole row.
      g.setColor(selected && answers == 0 ? kRowSelected : kRowNormal);
      g.fillRect(x0, y, w, d);
      // The message is painted over the row's background and before its buttons, which therefore
      // lie on top of it.
      msg->paint(g, x0, y, w);
      const auto& images = GameScreen::state().images;
      for (int i = 0; i < answers; ++i) {
        // The value is the button's centre. With w 200 and 2 answers the centres are x0 + 138 and
        // x0 + 178; the last one is 22 pixels from the right edge whatever the number of answers.
        const int bx = x0 + w - answers * kAnswerButtonWidth + 18 + kAnswerButtonWidth * i;
        const bool focused = selected && i == selectedColumn;
        g.drawImage(focused ? images.buttonFocused2 : images.button2, bx, y + d / 2, kCentred);
        font(focused ? 6 : 5)
            .drawString(g, (*msg->buttons)[static_cast<std::size_t>(i)], bx, y + 6,
                        TextFont::CENTER);
      }
    }
  }
  paintScrollArrows(g);
}

}  // namespace game
