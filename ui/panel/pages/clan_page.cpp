/*
 * Runs the clan tab as one list with three views, clans found, members and messages, picked by
 * three flags on the panel that are tested in that order. Row 0 is the buttons, row 1 the title,
 * and entries start at row 2. refresh chooses the opening view, and refreshRows works out rows,
 * title, buttons and scroll, so it must run after the flags change. select routes a row by whether
 * the player has a clan; menu answers return through perform and typed text through textEntered.
 */
#include "ui/panel/pages/clan_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/icon_choice_dialog.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/screens/clan_emblem_dialog.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_data.h"
#include "world/world.h"

namespace game {
namespace {

using itemrow::drawSmall;

using pagekit::CommandList;

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopLeft = 0;
constexpr int kLineStep = 12;

// Compared with the number of tab captions: with any other count, select hands the choice to
// FunctionsPage and header stays empty.
constexpr int kClanTabCount = 5;
// Rows 0 (the buttons) and 1 (the title) come before the entries of every clan view.
constexpr int kFixedClanRows = 2;
// Painting and pickRowChoice both build on this width, so that a tap lands on the button drawn
// under it.
constexpr int kAnswerButtonWidth = 40;
constexpr int kCapsuleIcon = 7223;
const std::array<const char*, 5> kSoloClanText{
    "Hiện tại bang chỉ có", " 1 thành viên là bạn.", " Xin chờ có người xin vào.",
    " Bạn có thể chọn vào nhân vật", " khác để mời họ vào bang"};

// The icon byte of a clan set-up that names no icon.
constexpr int kNoIcon = 255;
// A lower number is a higher rank, and memberMenu relies on that when it compares two roles with a
// less-than.
constexpr int kRoleLeader = 0;
constexpr int kRoleDeputy = 1;
constexpr int kRoleMember = 2;

// The actions of the clan's menus and confirmations.
constexpr int kJoin = 4000;
constexpr int kViewMembers = 4001;
constexpr int kNo = 4005;
constexpr int kMakeLeader = 5001;
constexpr int kMakeDeputy = 5002;
constexpr int kDemote = 5003;
constexpr int kExpel = 5004;
// ClanPage::perform has no case for kCloseMenu, kTeleport or kNo and returns false for all three.
constexpr int kCloseMenu = 8000;
constexpr int kTeleport = 8004;

// The questions, told apart by their titles.
constexpr const char* kClanSearch = "Nhập tên bang";
constexpr const char* kClanChat = "Chat bang";
constexpr const char* kNewClanName = "Nhập tên bang cần tạo";
constexpr const char* kClanSlogan = "Nhập khẩu hiệu bang";

const TextFont& font(int style) { return TextFont::font(style); }


using pagekit::sizeOf;

int mainCaptionCount(const Panel& p) {
  return p.mainTabCaptions ? static_cast<int>(p.mainTabCaptions->size()) : 0;
}

bool onClanTab(const Panel& p) {
  // mainTabCaptions is tested before its size is read, as it may be unset. updateRowChoices and
  // pickRowChoice do nothing unless this holds.
  return p.type == Panel::TYPE_MAIN && p.mainTabCaptions &&
         p.mainTabCaptions->size() == static_cast<std::size_t>(kClanTabCount) &&
         p.currentTab == Panel::kClanTab;
}

int buttonsOf(const std::shared_ptr<ClanMessage>& message) {
  // A missing message and a message without buttons both count as 0, so callers need no null test
  // of their own.
  return message && message->buttons ? sizeOf(message->buttons->size()) : 0;
}

int membersIn(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list) {
  return list ? sizeOf(list->size()) : 0;
}

int countOf(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list) {
  // The cap leaves room for the sums that follow: 1048576 members plus two fixed rows at 24 pixels
  // make 25165872, well inside an int.
  return list ? static_cast<int>(std::min<std::size_t>(list->size(), 1u << 20)) : 0;
}

// The order is a contract: chooseMessagesButton and chooseMembersButton know a button only by its
// column. In the members view a leader with company has leave in column 1, while a leader alone
// has the slogan there. A change to a list here needs the same change in those two.
Panel::CaptionSet clanButtonsFor(const Panel& p) {
  const TextTable& t = TextTable::instance();
  const Char& player = Char::player();
  const bool crowded = membersIn(World::instance().social.clanMembers()) > 1;
  if (!player.clan) return {t.findClanTab, t.createClanTab};
  if (p.clanMembersView) {
    if (player.roleInClan >= 1) return {t.messagesTab, t.leaveClanTab};
    if (crowded) return {t.messagesTab, t.leaveClanTab, t.sloganTab, t.emblemTab};
    return {t.messagesTab, t.sloganTab, t.emblemTab};
  }
  if (crowded) return {t.clanChatTab, t.askBeansTab, t.membersTab};
  return {t.membersTab};
}

// --- Painting.

int nameFontOfRole(int role) {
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

// The standing head frame of a head part, the way the character lists show a face, kept
// inside its row of that height: a head frame standing higher than the row's top would be cut
// by it.
void paintHead(DrawContext& g, int headPart, int x, int y, int rowHeight) {
  const auto& parts = GameData::state().partTemplates;
  // An id that is negative, past the table or without a loaded part draws nothing.
  if (headPart < 0 || static_cast<std::size_t>(headPart) >= parts.size() || !parts[headPart])
    return;
  const Char::PartFrame& pose = Char::frameLayouts[0][0];
  const auto& pieces = parts[static_cast<std::size_t>(headPart)]->pieces;
  if (pose.frame < 0 || static_cast<std::size_t>(pose.frame) >= pieces.size()) return;
  const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
  const std::shared_ptr<Small> small = ImageStore::smallImage(piece.imageId);
  // While the picture is not loaded its height counts as 0, so the lower limit below hardly moves
  // it.
  const int height = small && small->image ? small->image->logicalHeight() : 0;
  // The top limit is applied last and so wins over the bottom one. With y 100, rowHeight 24, dy
  // -10 and a picture 20 high, top starts at 93, passes the bottom limit of 103 and is raised to
  // 101. A picture taller than the row therefore keeps its top edge and runs over at the bottom.
  int top = y + piece.dy + 3;
  top = std::min(top, y + rowHeight - 1 - height);
  top = std::max(top, y + 1);
  drawSmall(g, piece.imageId, x + piece.dx, top, kTopLeft);
}

// The emblem once its pictures are known; an emblem never met is asked for once.
void paintEmblem(DrawContext& g, int emblemId, int x, int y) {
  // The catalogue keys emblems by 16 bits: look up by the same key that is stored, or an id
  // past that range would be asked for again every frame.
  const auto key = static_cast<int16_t>(emblemId);
  const std::shared_ptr<ClanEmblem> emblem = ClanEmblem::find(key);
  if (!emblem) {
    auto asked = std::make_shared<ClanEmblem>();
    // The id must be set before the request, since this new object carries nothing else to tell
    // which emblem is wanted.
    asked->id = key;
    ClanEmblem::request(asked);
    return;
  }
  // A known emblem whose frames are absent or empty draws nothing and is not requested again from
  // here.
  if (emblem->frames && !emblem->frames->empty())
    drawSmall(g, emblem->frames->front(), x, y, kCentred);
}

// The list's clip again after a row clipped a part of itself, in the moved space. The slide is
// added back so that, while the panel slides, the clip stays on the list as drawn rather than
// on the list's resting place.
void restoreClip(const Panel& p, DrawContext& g) {
  // Meant for use after paint's translate. With listY 100 and scrollOffset 48 the clip is set at
  // 148, which the translation by -48 brings back to 100.
  g.setClip(p.listX() + p.slideOffset, p.listY() + p.scrollOffset, p.listW(), p.listH());
}

// A view with no entries shows its status; the own clan of one member says how to grow it.
void paintClanStatus(const Panel& p, DrawContext& g) {
  const int cx = p.listX() + p.listW() / 2;
  const int y0 = p.listY();
  const int h = p.listH();
  font(12).drawString(g, p.clanStatus, cx, y0 + h / 2 - font(10).getHeight() / 2 + 24,
                      TextFont::CENTER);
  const bool messagesShown = !p.clanListView && !p.clanMembersView && p.clanMessagesView;
  const auto& own = World::instance().social.clanMembers();
  // The hint needs the member list to be present and to hold exactly one entry; a list not yet
  // received shows the status alone.
  if (messagesShown && own && own->size() == 1) {
    for (std::size_t k = 0; k < kSoloClanText.size(); ++k) {
      font(5).drawString(g, kSoloClanText[k], cx, y0 + h / 2 - 6 + kLineStep * static_cast<int>(k),
                         TextFont::CENTER);
    }
  }
}

void paintButtonRow(const Panel& p, DrawContext& g, int y, bool selected) {
  const int cx = p.listX() + p.listW() / 2;
  const int bw = p.tabWidth;
  const int n = static_cast<int>(p.clanButtons.size());
  for (int k = 0; k < n; ++k) {
    // Centres the whole row: with cx 100, tabWidth 40 and three buttons, the left edges are 40, 80
    // and 120. pickRowChoice works out the same left edge to turn a tap into a column, so the two
    // must change together.
    const int bx = cx - bw * n / 2 + k * bw;
    g.setColor(selected && k == p.selectedColumn ? Panel::kRowSelected : Panel::kButtonColour);
    g.fillRect(bx, y, bw - 1, p.rowHeight - 1);
    const Panel::Caption& caption = p.clanButtons[static_cast<std::size_t>(k)];
    for (std::size_t l = 0; l < caption.size(); ++l) {
      font(14).drawString(g, caption[l], bx + bw / 2, y + 11 * static_cast<int>(l),
                          TextFont::CENTER);
    }
  }
}

void paintTitleRow(const Panel& p, DrawContext& g, int y, bool selected) {
  g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
  g.fillRect(p.listX(), y, p.listW(), p.rowHeight - 1);
  if (!p.clanTitle.empty())
    font(5).drawString(g, p.clanTitle, p.listX() + p.listW() / 2, y + 6, TextFont::CENTER);
}

void paintClanEntry(Panel& p, DrawContext& g, int j, int y, const Clan& clan) {
  const int x0 = p.listX();
  const int w = p.listW();
  const int d = p.rowHeight - 1;
  p.paintRowBack(g, j, 24, 24);
  paintEmblem(g, clan.emblemId, x0 + 12, y + d / 2);
  font(6).drawString(g, clan.listName(), x0 + 29, y, TextFont::LEFT);
  // A long slogan would run on across the row, so it is cut ten pixels short of the right edge.
  // The list's clip has to come back before the member count is drawn, as that reaches into the
  // part cut off.
  g.setClip(x0 + 24, y, w - 34, d);
  font(16).drawString(g, clan.slogan, x0 + 29, y + 11, TextFont::LEFT);
  restoreClip(p, g);
  font(12).drawString(g, std::to_string(clan.members) + "/" + std::to_string(clan.maxMembers),
                      x0 + w - 5, y, TextFont::RIGHT);
}

void paintMemberEntry(Panel& p, DrawContext& g, int j, int y, const ClanMember& m) {
  const int x0 = p.listX();
  const int w = p.listW();
  p.paintRowBack(g, j, 24, 24);
  // An avatarId of -1 means there is no ready picture, and the face is then drawn from the
  // member's head part.
  if (m.avatarId != -1)
    drawSmall(g, m.avatarId, x0, y, kTopLeft);
  else
    paintHead(g, m.parts[0], x0, y, p.rowHeight);
  restoreClip(p, g);
  font(nameFontOfRole(m.role)).drawString(g, m.name, x0 + 29, y, TextFont::LEFT);
  font(16).drawString(g, "Sức mạnh: " + m.powerText, x0 + 29, y + 11, TextFont::LEFT);
  drawSmall(g, kCapsuleIcon, x0 + w - 7, y + 12, kCentred);
  font(16).drawString(g, std::to_string(m.clanCapsules), x0 + w - 15, y + 6, TextFont::RIGHT);
}

void paintMessageEntry(const Panel& p, DrawContext& g, int y, bool selected,
                       const ClanMessage& msg) {
  const int x0 = p.listX();
  const int w = p.listW();
  const int d = p.rowHeight - 1;
  const int answers = msg.buttons ? static_cast<int>(msg.buttons->size()) : 0;
  // A message with answers is chosen by its buttons, never as a whole row.
  g.setColor(selected && answers == 0 ? Panel::kRowSelected : Panel::kRowNormal);
  g.fillRect(x0, y, w, d);
  msg.paint(g, x0, y, w);
  const auto& images = GameScreen::state().images;
  for (int i = 0; i < answers; ++i) {
    // These are button centres. With two answers they lie 62 and 22 pixels left of the row's right
    // edge, and at 40 pixels a button the first one begins 82 pixels from it. pickRowChoice
    // measures from that same point.
    const int bx = x0 + w - answers * kAnswerButtonWidth + 18 + kAnswerButtonWidth * i;
    const bool focused = selected && i == p.selectedColumn;
    g.drawImage(focused ? images.buttonFocused2 : images.button2, bx, y + d / 2, kCentred);
    font(focused ? 6 : 5)
        .drawString(g, (*msg.buttons)[static_cast<std::size_t>(i)], bx, y + 6, TextFont::CENTER);
  }
}

// The entry row j of the view shown: a clan found, a member or a message.
void paintEntry(Panel& p, DrawContext& g, int j, int y, bool selected) {
  // Row 2 is entry 0. The caller keeps rows 0 and 1 away, so the entry is not negative.
  const int entry = j - kFixedClanRows;
  const bool listShown = p.clanListView;
  // Each flag counts only when those before it are off, the same precedence as in refreshRows, so
  // the rows counted there and the entries painted here come from one view.
  const bool membersShown = !listShown && p.clanMembersView;
  const bool messagesShown = !listShown && !membersShown && p.clanMessagesView;
  if (listShown) {
    if (!p.clanSearchResult) return;
    if (const std::shared_ptr<Clan> clan = pagekit::at(*p.clanSearchResult, entry))
      paintClanEntry(p, g, j, y, *clan);
  } else if (membersShown) {
    const Social& social = World::instance().social;
    const auto& viewed = social.viewedClanMembers();
    // A viewed list stands for another clan and hides the own one, even when it is present but
    // empty.
    const auto& members = viewed ? viewed : social.clanMembers();
    if (!members) return;
    if (const std::shared_ptr<ClanMember> m = pagekit::at(*members, entry))
      paintMemberEntry(p, g, j, y, *m);
  } else if (messagesShown) {
    const auto& messages = ClanMessage::state().messages;
    if (const std::shared_ptr<ClanMessage> msg = pagekit::at(messages, entry))
      paintMessageEntry(p, g, y, selected, *msg);
  }
}

// --- Choosing.

template <typename T>
std::shared_ptr<UiCommand> command(const std::string& caption, ActionListener* listener, int action,
                                   const std::shared_ptr<T>& payload) {
  // The payload is stored as a shared_ptr to this very T. A std::any gives its value back only for
  // the exact type, so whoever answers the action must ask for the same one.
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{payload});
}

// The panel's dialog, made on first use, asking for a free text under the title.
void askText(Panel& panel, const std::string& title, const std::string& hint, bool focus) {
  InputDialog& box = pagekit::ensureTextBox(panel);
  // The title is used twice: as the dialog's heading and as the payload of its OK command.
  // textEntered compares it with the constants above to learn which question was answered.
  box.open(title,
           std::make_shared<UiCommand>("OK", &panel, Panel::kTextEntered, ActionParam(title)),
           TextField::TEXT);
  box.textField.hint = hint;
  // The dialog is shared: a price's length limit must not stay for this text.
  box.textField.maxLength = TextField::kDefaultMaxLength;
  // The platform's own text entry opens at once where there is one.
  if (focus || DeviceInfo::state().isIPhone) box.textField.focus();
}

void askClanSearchName(Panel& p) { askText(p, kClanSearch, "Tên bang", true); }
void askClanChat(Panel& p) { askText(p, kClanChat, "Chat", true); }
void askNewClanName(Panel& p) { askText(p, kNewClanName, "Nhập tên bang", false); }
void askClanSlogan(Panel& p) { askText(p, kClanSlogan, "Nhập khẩu hiệu bang", true); }

// What one choice on the clan tab knows: the chosen column and the own clan's size.
struct ClanChoice {
  // The first three members are references, so a ClanChoice must not outlive the call that builds
  // it.
  Panel& p;
  Canvas& c;
  Requests& rq;
  // Holds the raw column, which may be -1 or past the last button; row 0 is therefore answered
  // only when onButton is set.
  int column;
  bool crowded;
  // A chosen column past the view's buttons names none of them.
  bool onButton;
  int rowY;

  void showMenu(CommandList commands, int x) const {
    // Nothing opens when the canvas has no menu or holds an object of another type.
    if (auto m = std::dynamic_pointer_cast<Menu>(c.menu)) m->openAt(std::move(commands), x, rowY);
  }
  void toMembers() const {
    // The own clan's members: no other clan is viewed any more.
    p.currentClan.reset();
    // Cleared before the rows are refreshed: refreshRows prefers a viewed list and would otherwise
    // go on counting the other clan's members.
    World::instance().social.setViewedClanMembers(std::nullopt);
    p.clanListView = p.clanMessagesView = false;
    p.clanMembersView = true;
    p.rowCount = countOf(World::instance().social.clanMembers()) + kFixedClanRows;
    ClanPage::refreshRows(p);
  }
  void toMessages() const {
    p.clanListView = p.clanMembersView = false;
    p.clanMessagesView = true;
    p.rowCount =
        static_cast<int>(std::min<std::size_t>(ClanMessage::state().messages.size(), 1u << 20)) +
        kFixedClanRows;
    ClanPage::refreshRows(p);
  }
  void clanRowMenu(bool canJoin) const {
    // Kept on the panel because the commands' payload and the details below both take the clan
    // from there. A row with no clan leaves it null and opens no menu.
    p.currentClan = p.selectedClan();
    if (!p.currentClan) return;
    CommandList commands;
    if (canJoin) commands.push_back(command("Xin vào", &p, kJoin, p.currentClan));
    commands.push_back(command("Xem thành\nviên", &p, kViewMembers, p.currentClan));
    showMenu(std::move(commands), p.frameX);
    p.buildClanInfo(p.currentClan);
  }
};

// The buttons over the own clan's messages: chat (or the members while alone), ask for beans,
// the members.
void chooseMessagesButton(const ClanChoice& ch) {
  // While alone the view has one button, the members', so column 0 leads there instead of to the
  // chat. Columns 1 and 2 exist only with company, and onButton keeps other columns out.
  if (ch.column == 0) {
    if (ch.crowded)
      askClanChat(ch.p);
    else
      ch.toMembers();
  } else if (ch.column == 1) {
    ch.rq.sendClanMessage(1, "", -1);
  } else if (ch.column == 2) {
    ch.toMembers();
    // Must follow toMembers, which replaces clanButtons: the row's choices are sized from the new
    // buttons, and in the members view the sub menu stays closed.
    ClanPage::updateRowChoices(ch.p);
  }
}

// The buttons over the own clan's members: the messages, leave (while not alone), the slogan
// and the emblem.
void chooseMembersButton(const ClanChoice& ch) {
  if (ch.column == 0) {
    ch.toMessages();
  } else if (ch.column == 1) {
    // A clan of one has no leave button, so its later buttons stand one column further left: the
    // slogan is column 1 instead of 2 and the emblem column 2 instead of 3.
    if (ch.crowded)
      ch.rq.leaveClan();
    else
      askClanSlogan(ch.p);
  } else if (ch.column == 2) {
    if (ch.crowded)
      askClanSlogan(ch.p);
    else
      ch.rq.clanIconAction(3, kNoIcon, "");
  } else if (ch.column == 3) {
    ch.rq.clanIconAction(3, kNoIcon, "");
  }
}

// What the player's role allows on an own clan's member, then the teleport to them.
CommandList memberMenu(Panel& p, const std::shared_ptr<ClanMember>& member) {
  const Char& player = Char::player();
  CommandList commands;
  const int myRole = player.roleInClan;
  // Members of another clan can be looked at and teleported to, but not managed.
  if (World::instance().social.viewedClanMembers()) {
    commands.push_back(std::make_shared<UiCommand>("Đóng", &p, kCloseMenu));
  } else {
    if (member->id == player.charId || myRole == kRoleMember) {
      commands.push_back(command("Đóng", &p, kCloseMenu, member));
    } else if (myRole == kRoleLeader || myRole == kRoleDeputy) {
      // For example, a leader choosing a deputy gets close, make leader, demote, expel and
      // teleport, in that order; a deputy choosing a plain member gets make deputy, expel and
      // teleport.
      if (member->role == kRoleLeader || member->role == kRoleDeputy)
        commands.push_back(std::make_shared<UiCommand>("Đóng", &p, kCloseMenu));
      if (member->role == kRoleMember)
        commands.push_back(command("Phong\nphó bang", &p, kMakeDeputy, member));
      if (myRole == kRoleLeader) {
        commands.push_back(command("Phong\nchủ bang", &p, kMakeLeader, member));
        if (member->role == kRoleDeputy) commands.push_back(command("Cắt chức", &p, kDemote, member));
      }
    }
    // Strictly less, so nobody is offered the removal of an equal: the leader (0) may expel
    // deputies and members, a deputy (1) only members, and a member (2) no one.
    if (myRole < member->role) commands.push_back(command("Loại thành viên", &p, kExpel, member));
  }
  // Added for every member. The payload is the bare id as an int32_t rather than a shared pointer,
  // so its reader must ask for that type.
  commands.push_back(std::make_shared<UiCommand>(AutomationHooks::teleportCaption, &p, kTeleport,
                                                 ActionParam(int32_t{member->id})));
  return commands;
}

// A message of the own clan: a join request's answer, beans given, or a chat line's details.
void chooseMessage(const ClanChoice& ch, const std::shared_ptr<ClanMessage>& message) {
  Panel& p = ch.p;
  p.currentClanMessage = message;
  if (message->kind == ClanMessage::kJoin) {
    // Column 0 accepts with 1 and column 1 refuses with 0. A request without buttons sends
    // neither.
    if (message->buttons && ch.column == 0) ch.rq.answerClanJoin(message->id, 1);
    if (message->buttons && ch.column == 1) ch.rq.answerClanJoin(message->id, 0);
  } else if (message->kind == ClanMessage::kBeans) {
    // The player's own request for beans is not answered, and neither is a row chosen without a
    // column.
    if (message->senderId != Char::player().charId && ch.column >= 0)
      ch.rq.giveClanBeans(message->id);
  } else if (message->kind == ClanMessage::kChat) {
    ch.showMenu({command("Đóng", &p, kCloseMenu, message)}, p.frameX);
    p.buildClanMessageInfo(message);
  }
}

void chooseInOwnClan(const ClanChoice& ch) {
  Panel& p = ch.p;
  const int row = p.selectedRow;
  // Row 0 has no branch for the list view, and a column off the buttons matches none of the
  // branches.
  if (row == 0 && p.clanMessagesView && ch.onButton) {
    chooseMessagesButton(ch);
  } else if (row == 0 && p.clanMembersView && ch.onButton) {
    chooseMembersButton(ch);
  } else if (row == 1 && p.clanListView) {
    ch.rq.searchClan("");
  } else if (row >= kFixedClanRows && p.clanListView) {
    // A player who already has a clan is not offered to join the one listed.
    ch.clanRowMenu(false);
  } else if (row >= kFixedClanRows && p.clanMembersView) {
    if (const std::shared_ptr<ClanMember> member = p.selectedMember()) {
      p.currentClanMember = member;
      ch.showMenu(memberMenu(p, member), p.frameX);
      p.buildClanMemberInfo(member);
    }
  } else if (row >= kFixedClanRows && p.clanMessagesView) {
    if (const std::shared_ptr<ClanMessage> message = p.selectedClanMessage())
      chooseMessage(ch, message);
  }
}

void chooseWithoutClan(const ClanChoice& ch) {
  Panel& p = ch.p;
  const int row = p.selectedRow;
  if (row == 0 && ch.onButton) {
    if (ch.column == 0) {
      askClanSearchName(p);
    } else if (ch.column == 1) {
      ch.c.showWaiting();
      askNewClanName(p);
      // The server answers with the icons to choose from.
      ch.rq.clanIconAction(1, kNoIcon, "");
    }
  } else if (row == 1 && p.clanListView) {
    ch.rq.searchClan("");
  } else if (row == 1 && p.clanMembersView && p.currentClan) {
    // Yes carries the same action and payload as the join entry of a clan row's menu, so perform
    // answers both in one place.
    ch.c.showTwoCommands("Bạn có muốn xin vào bang " + p.currentClan->name,
                         command("Có", &p, kJoin, p.currentClan),
                         std::make_shared<UiCommand>("Không", &p, kNo));
  } else if (row >= kFixedClanRows && p.clanListView) {
    ch.clanRowMenu(true);
  } else if (row >= kFixedClanRows && p.clanMembersView) {
    if (const std::shared_ptr<ClanMember> member = p.selectedMember()) {
      p.currentClanMember = member;
      const auto close = [&] { return CommandList{command("Đóng", &p, kCloseMenu, p.currentClan)}; };
      ch.showMenu(close(), p.frameX);
      ch.showMenu(close(), 0);
      p.buildClanMemberInfo(member);
    }
  }
}

void chooseClanRow(Panel& p) {
  // The details of the row chosen before are dropped first, so that they do not stay up when the
  // new choice shows none.
  p.infoParts.reset();
  p.infoCharacter.reset();
  if (p.selectedRow < 0) {
    p.selectedColumn = -1;
    return;
  }
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  const int column = p.selectedColumn;
  // The values must keep the order of ClanChoice's fields. The last one is the bottom edge of the
  // chosen row on screen, where its menu opens: with listY 100, rows of 24, row 2 and a scroll of
  // 10 it is 100 + 72 - 10 = 162. The column is tested for being negative before its cast to an
  // unsigned type.
  const ClanChoice ch{p,
                      *c,
                      Requests::instance(),
                      column,
                      countOf(World::instance().social.clanMembers()) > 1,
                      column >= 0 && static_cast<std::size_t>(column) < p.clanButtons.size(),
                      p.listY() + p.rowHeight * (p.selectedRow + 1) - p.scrollOffset};
  if (Char::player().clan)
    chooseInOwnClan(ch);
  else
    chooseWithoutClan(ch);
  // A touch leaves no standing selection. Menu answers still work afterwards because the commands
  // carry their clan or member as payload and perform does not read the row.
  if (Panel::touchScreen()) p.selectedRow = p.selectedColumn = -1;
}

}  // namespace

Panel::HeaderChoice ClanPage::header(const Panel& p) const {
  if (mainCaptionCount(p) != kClanTabCount) return {};
  Panel::HeaderChoice h;
  h.lines = Panel::HeaderLines::kClanInfo;
  return h;
}

void ClanPage::paint(Panel& p, DrawContext& g) const {
  // The clip is set before the translation, so here it uses the list's plain position;
  // restoreClip, called after it, has to add both offsets back.
  g.setClip(p.listX(), p.listY(), p.listW(), p.listH());
  g.translate(-p.slideOffset, -p.scrollOffset);
  if (p.rowCount == kFixedClanRows) paintClanStatus(p, g);
  const bool messagesShown = !p.clanListView && !p.clanMembersView && p.clanMessagesView;
  // Counted afresh at each paint, so the rows follow the message list without a call to
  // refreshRows.
  if (messagesShown)
    p.rowCount = static_cast<int>(ClanMessage::state().messages.size()) + kFixedClanRows;
  for (int j = 0; j < p.rowCount; ++j) {
    if (!p.rowShown(j)) continue;
    const int y = p.rowTop(j);
    const bool selected = j == p.selectedRow;
    if (j == 0)
      paintButtonRow(p, g, y, selected);
    else if (j == 1)
      paintTitleRow(p, g, y, selected);
    else
      paintEntry(p, g, j, y, selected);
  }
  p.paintScrollArrows(g);
}

// Until the main panel's captions are the clan's five, this tab lays out and acts on the
// functions' rows, though it paints the clan's.
void ClanPage::shown(Panel& p) const {
  if (p.mainTabCaptions && p.mainTabCaptions->size() > 4)
    refresh(p);
  else
    FunctionsPage::layout(p);
}

void ClanPage::input(Panel& p) const {
  // Each shown message's "… trước" follows the clock while the page is up.
  if (!p.clanListView && !p.clanMembersView && p.clanMessagesView) {
    const int64_t now = PlatformServices::nowMillis();
    for (const std::shared_ptr<ClanMessage>& m : ClanMessage::state().messages)
      if (m) m->updateAge(now);
  }
  p.updateList();
  // Runs after updateList, so left and right act on the row that call may just have selected.
  if (p.tabCount() == kClanTabCount) moveRowChoice(p);
}

void ClanPage::select(Panel& p) const {
  pagekit::guarded([&] {
    // The panel's own captions are counted only while the main ones are unset.
    const std::size_t tabs = p.mainTabCaptions ? p.mainTabCaptions->size() : p.tabCaptions.size();
    if (tabs == kClanTabCount)
      chooseClanRow(p);
    else
      FunctionsPage::choose(p);
  });
}

bool ClanPage::perform(Panel& p, int action, const ActionParam& param) const {
  Requests& rq = Requests::instance();
  switch (action) {
    case kJoin:
      // A payload that holds no clan sends nothing, yet the action is reported as handled.
      if (const auto clan = pagekit::paramAs<Clan>(param)) {
        pagekit::endDialog();
        // The first argument tells the kinds of clan message apart: 0 goes with a chat text, 1
        // with the request for beans and 2 with the wish to join.
        rq.sendClanMessage(2, "", clan->id);
      }
      return true;
    case kViewMembers:
      if (const auto clan = pagekit::paramAs<Clan>(param)) {
        pagekit::showWaiting();
        p.clanStatus = "Xin chờ";
        rq.requestClanMembers(clan->id);
      }
      return true;
    case kMakeLeader:
    case kMakeDeputy:
    case kDemote:
    case kExpel:
      if (const auto member = pagekit::paramAs<ClanMember>(param)) {
        // 0, 1 and 2 are the role values themselves, leader, deputy and member; -1 asks for the
        // removal from the clan.
        const int role = action == kMakeLeader  ? 0
                         : action == kMakeDeputy ? 1
                         : action == kDemote     ? 2
                                                 : -1;
        rq.setMemberRole(member->id, role);
      }
      return true;
    default:
      return false;
  }
}

bool ClanPage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  // False leaves the text to other handlers. From here on the result is true, also for an empty
  // answer, which merely closes the box.
  if (title != kClanSearch && title != kClanChat && title != kNewClanName && title != kClanSlogan)
    return false;
  Requests& rq = Requests::instance();
  const Char& player = Char::player();
  if (pagekit::typedText(p, text).empty() || text.empty()) {
    pagekit::hideTextBox(p);
    return true;
  }
  if (title == kClanSearch) {
    pagekit::showWaiting();
    pagekit::hideTextBox(p);
    rq.searchClan(text);
  } else if (title == kClanChat) {
    pagekit::showWaiting();
    pagekit::hideTextBox(p);
    rq.sendClanMessage(0, text, player.clan ? player.clan->id : -1);
  } else if (title == kNewClanName) {
    // The text box is not hidden here as in the other branches: openIconChoice still reads the
    // clan's name from it and hides it afterwards.
    p.openIconChoice();
  } else {
    // The present emblem goes along with the new slogan. Without a clan nothing is sent, but the
    // box still closes.
    if (player.clan) rq.clanIconAction(4, player.clan->emblemId, text);
    pagekit::hideTextBox(p);
  }
  return true;
}

void ClanPage::refresh(Panel& p) {
  const Char& player = Char::player();
  World::instance().social.setClanNews(false);
  p.rowHeight = 24;
  // A remembered choice of the button row in entry 3 is forgotten, so that the restore further
  // down does not bring it back.
  if (p.tabSelected.size() > 3 && p.tabSelected[3] == 0) p.tabSelected[3] = -1;
  const bool inClan = player.clan != nullptr;
  p.rowCount = 2;
  p.clanMembersView = false;
  p.clanMessagesView = inClan;
  p.clanListView = !inClan;
  if (inClan) p.rowCount = sizeOf(ClanMessage::state().messages.size()) + 2;
  // Needs the three view flags in place, since they decide what it counts and which title and
  // buttons it sets.
  refreshRows(p);
  p.selectedColumn = -1;
  if (!p.inputDialog && Canvas::instanceOrNull()) pagekit::ensureTextBox(p);
  if (!inClan) {
    p.clanStatus = "Đang tìm bang";
    Requests::instance().searchClan("");
  }
  // The remembered row is restored only when the tab has an entry; on a touch screen the next line
  // clears it again.
  if (p.currentTab >= 0 && static_cast<std::size_t>(p.currentTab) < p.tabSelected.size())
    p.selectedRow = p.tabSelected[static_cast<std::size_t>(p.currentTab)];
  if (Panel::touchScreen()) p.selectedRow = -1;
}

void ClanPage::refreshRows(Panel& p) {
  const TextTable& t = TextTable::instance();
  if (p.clanListView) {
    p.rowCount = (p.clanSearchResult ? sizeOf(p.clanSearchResult->size()) : 0) + kFixedClanRows;
    p.clanTitle = t.clanList;
  } else if (p.clanMembersView) {
    p.clanStatus.clear();
    const Social& social = World::instance().social;
    const auto& viewed = social.viewedClanMembers();
    // Takes the viewed clan's list before the own one, the same choice as paintEntry makes, so
    // that the row count fits what is painted.
    p.rowCount = membersIn(viewed ? viewed : social.clanMembers()) + kFixedClanRows;
    const std::shared_ptr<Clan>& clan = p.currentClan ? p.currentClan : Char::player().clan;
    p.clanTitle = t.membersLabel + " " + (clan ? clan->name : std::string());
  } else if (p.clanMessagesView) {
    p.rowCount = sizeOf(ClanMessage::state().messages.size()) + kFixedClanRows;
    p.clanTitle = t.messagesLabel;
    p.clanStatus.clear();
  }
  // Worked out after the view is settled, because the buttons differ between members and messages.
  // With four buttons before and three now, a chosen column 3 drops to 2 below, while -1 stays -1.
  p.clanButtons = clanButtonsFor(p);
  // A view with fewer buttons leaves no chosen column past its last one.
  if (p.selectedRow == 0)
    p.selectedColumn = std::min(p.selectedColumn, sizeOf(p.clanButtons.size()) - 1);
  // A list that fits gets a limit of 0: two rows of 24 in a list 200 high would otherwise give
  // -152.
  p.scrollLimit = std::max(0, p.rowCount * p.rowHeight - p.listH());
  p.restoreScroll(Panel::ScrollRule::kClamp);
}

void ClanPage::updateRowChoices(Panel& p) {
  p.subMenuOpen = false;
  if (!onClanTab(p)) return;
  // The title row and a cleared selection have no choices to offer; rowChoices keeps its earlier
  // content.
  if (p.selectedRow == 1 || p.selectedRow < 0) return;
  if (p.selectedRow == 0) {
    p.rowChoices.resize(p.clanButtons.size());
    for (std::size_t i = 0; i < p.rowChoices.size(); ++i) p.rowChoices[i] = static_cast<int>(i);
    // In the members view the choices are filled for the keys, but the sub menu stays closed.
    if (p.clanMembersView) return;
    p.subMenuOpen = true;
    return;
  }
  if (p.clanListView) return;
  // One entry is enough: moveRowChoice only needs the list not to be empty, and takes a message's
  // own button count for wrapping.
  p.rowChoices = {0};
  p.subMenuOpen = true;
}

void ClanPage::moveRowChoice(Panel& p) {
  // Never opened yet: the keys have nothing to move.
  if (p.rowChoices.empty()) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  const bool desktop = DeviceInfo::state().isPC;
  const KeyStates& pressed = c->input().keyPressed;
  const bool left = pressed[desktop ? KeySlot::kLeft : KeySlot::kDigit4];
  // Right counts only without left, so pressing both in one frame moves left.
  const bool right = !left && pressed[desktop ? KeySlot::kRight : KeySlot::kDigit6];
  if (!left && !right) return;
  p.currentClanMessage = p.selectedClanMessage();
  // The choices may predate a change of the buttons; a column past them would name no button.
  const int last = p.selectedRow == 0
                       ? sizeOf(std::min(p.rowChoices.size(), p.clanButtons.size())) - 1
                   : p.selectedRow >= kFixedClanRows && p.clanMessagesView
                       ? buttonsOf(p.currentClanMessage) - 1
                       : -1;
  // Only row 0 and a message row with answers wrap; elsewhere the value just moves.
  const bool wraps = last >= 0;
  // With three buttons last is 2: left from column 0 gives -1 and wraps to 2, and right from
  // column 2 gives 3 and wraps to 0.
  if (left) {
    --p.selectedColumn;
    if (wraps && p.selectedColumn < 0) p.selectedColumn = last;
  } else {
    ++p.selectedColumn;
    if (wraps && p.selectedColumn > last) p.selectedColumn = 0;
  }
}

void ClanPage::pickRowChoice(Panel& p) {
  if (!onClanTab(p) || p.selectedRow == -1) return;
  const Canvas* c = Canvas::instanceOrNull();
  const int pointerX = c ? c->input().pointerX : 0;
  int left = 0;
  int buttons = 0;
  if (p.selectedRow == 0) {
    buttons = sizeOf(p.clanButtons.size());
    left = p.listX() + p.listW() / 2 - p.tabWidth * buttons / 2;
    // With a left edge of 40 and buttons 40 wide, a tap at 130 gives 90 / 40, column 2. Division
    // truncates toward zero, so a tap at 30 would also give column 0; the test at the end turns it
    // into -1. The width is checked because it divides.
    if (p.tabWidth > 0) p.selectedColumn = (pointerX - left) / p.tabWidth;
  } else {
    p.currentClanMessage = p.selectedClanMessage();
    buttons = buttonsOf(p.currentClanMessage);
    // Without buttons left stays 0 and the column keeps its old value, unless the pointer itself
    // is negative.
    if (p.currentClanMessage && p.currentClanMessage->buttons) {
      left = p.listX() + p.listW() - kAnswerButtonWidth * buttons - 2;
      p.selectedColumn = (pointerX - left) / kAnswerButtonWidth;
    }
  }
  // A tap right of the last button stays past it, where no button answers it: taking the
  // last one instead made a tap on the empty right of a member's row leave the clan.
  if (pointerX < left) p.selectedColumn = -1;
}

// --- The clan icon chooser.

void Panel::openIconChoice() {
  if (!iconChoice) iconChoice = std::make_shared<IconChoiceDialog>();
  // The name is copied before the text box is hidden; with no dialog it is empty.
  iconChoice->clanName = inputDialog ? inputDialog->textField.text() : std::string();
  iconChoice->open(false);
  pagekit::hideTextBox(*this);
}

bool Panel::iconChoiceShown() const { return iconChoice && iconChoice->shown(); }

void Panel::closeIconChoice() {
  if (!iconChoice) return;
  // The emblem dialog is a shared instance, so its flag is cleared only while this panel's chooser
  // is up.
  if (iconChoice->shown()) ClanEmblemDialog::instance().visible = false;
  // Dropping the chooser makes the next openIconChoice build a new one.
  iconChoice.reset();
}

bool Panel::updateIconChoice() {
  // False means that no chooser is up and nothing was updated.
  if (!iconChoiceShown()) return false;
  iconChoice->update();
  return true;
}

}  // namespace game
