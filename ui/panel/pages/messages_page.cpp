/*
 * Draws the received messages below a switch row for world chat, and carries a private chat from
 * the menu choice to the sent text. The switch takes row 0, so row r stands for entry r - 1 of the
 * message list in layout, painting and selection alike. A selection stores its entry index on the
 * panel; the chat command opens a shared text box, and the answer finds its recipient again
 * through that index. Friend rows use the same path with their own list.
 */
#include "ui/panel/pages/messages_page.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/people_rows.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/social.h"
#include "world/tick_badge.h"
#include "world/world.h"

namespace game {
namespace {

using namespace peoplerows;

// This title is also the key of the answer: textEntered claims a text only when the title it gets
// back equals this one.
constexpr const char* kPrivateChat = "Chat player";
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;

// The actions of the row menus.
constexpr int kChat = 8001;
constexpr int kTeleport = 8004;

// The world-chat switch over the messages.
void paintChatSwitch(const Panel& p, DrawContext& g) {
  const bool selected = p.selectedRow == 0;
  const int top = p.rowTop(0);
  const int x0 = p.listX();
  const int w = p.listW();
  g.setColor(Panel::kRowNormal);
  g.fillRect(x0, top, w, p.rowHeight - 1);
  const GameScreen::State::Images& im = GameScreen::state().images;
  g.drawImage(selected ? im.buttonFocused2 : im.button2, x0 + w - 5, top + 2, kTopRight);
  TextFont::font(selected ? 6 : 5).drawString(g, "Chọn", x0 + w - 22, top + 7, TextFont::CENTER);
  const char* text =
      Panel::worldChatOn() ? "Chọn để ẩn chat thế giới" : "Chọn để hiện chat thế giới";
  TextFont::font(14).drawString(g, text, x0 + 5, top + (p.rowHeight - 1) / 2 - 4, TextFont::LEFT);
}

void openChatBox(Panel& p, const std::shared_ptr<Char>& character) {
  InputDialog& box = pagekit::ensureTextBox(p);
  const std::string title = kPrivateChat;
  // OK reports to the main panel, whichever panel p is, and carries the title that textEntered
  // compares.
  box.open(title,
           std::make_shared<UiCommand>("OK", &Panel::main(), Panel::kTextEntered, ActionParam(title)),
           pagekit::kFreeText);
  box.textField.hint = "Chat với " + character->name;
  // The box is shared: a gold price's length limit must not stay for the next text.
  box.textField.maxLength = TextField::kDefaultMaxLength;
  // Only the platform's own text entry opens for a chat; other keyboards wait for a tap.
  if (DeviceInfo::state().isIPhone) box.textField.focus();
}

void refreshMessages(Panel& p) {
  // The row height has to be set before layoutRows, which multiplies by it to get the scroll
  // limit.
  p.rowHeight = 24;
  MessagesPage::layoutRows(p);
  p.selectedRow = Panel::clearedSelection();
}

}  // namespace

std::optional<PanelTitle> MessagesPage::title(const Panel&) const {
  return PanelTitle{"Tin nhắn [Ấn để chat]", false};
}

Panel::HeaderChoice MessagesPage::header(const Panel&) const { return ownSummary(); }

void MessagesPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  g.setColor(0x000000);
  if (p.messageList.count() == 0) drawEmptyText(p, g, "Không có tin nhắn", kAvatarCell);
  paintChatSwitch(p, g);
  // rowCount dates from the last layout while the list may have changed since, so the smaller
  // count bounds the loop. With three entries rows is at most 4, and j reads entries 0 to 2.
  const int rows = std::min(p.rowCount, p.messageList.count() + 1);
  for (int j = 1; j < rows; ++j) {
    const std::shared_ptr<ChatBubbleEntry> entry = p.messageList.get(j - 1);
    if (!entry) continue;
    const int top = p.rowTop(j);
    p.paintRowBack(g, j, kAvatarCell, kAvatarCell);
    const int x = p.listX() + kTextX;
    // The entry does not keep its speaker alive. Once the speaker is gone the row loses avatar,
    // name and badge, but its text is still drawn.
    if (const std::shared_ptr<Char> sender = entry->speaker.lock()) {
      paintAvatarCell(p, g, *sender, top, 0);
      // Room for the badge before the name.
      const bool ticked = sender->redTick || sender->blueTick;
      TextFont::font(6).drawString(g, (ticked ? "      " : "") + sender->name, x, top,
                                   TextFont::LEFT);
      if (ticked) TickBadge::draw(g, sender->redTick, p.listX() + 28, top);
    }
    TextFont::font(entry->speakerFlag ? 15 : 16)
        .drawString(g, thirdPiece(entry->text), x, top + 11, TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

void MessagesPage::select(Panel& p) const {
  if (p.selectedRow < 0) return;
  if (p.selectedRow == 0) {
    const bool on = !Panel::worldChatOn();
    Panel::state().viewWorldChat = on;
    RecordStore::saveByte("viewchat", on ? 1 : 0);
    // On touch screens the switch drops its highlight after a tap; with keys row 0 stays chosen
    // and can be pressed again.
    if (Panel::touchScreen()) p.selectedRow = -1;
    return;
  }
  const auto entry = entryAt(p.messageList, p.selectedRow - 1);
  if (!entry) return;
  // textEntered reads this index when the text comes back, so it must be set before the menu can
  // start a chat.
  p.selectedEntry = p.selectedRow - 1;
  p.selectedItem.reset();
  p.showRowMenu({command("Chat", &p, kChat, entry), command("Kết bạn", &p, 8003, entry),
                 command("Dịch\nchuyển tới", &p, kTeleport, speakerId(entry->speaker.lock()))});
  p.showChatDetail(entry);
}

void MessagesPage::stepBack(Panel& p) const { backToAccount(p); }

// True means the action belongs here, even if its parameter yields no character or id and nothing
// happens. The friendship action 8003 gets false.
bool MessagesPage::perform(Panel& p, int action, const ActionParam& param) const {
  switch (action) {
    case kChat:
      if (const auto character = rowCharacter(param)) openChatBox(p, character);
      return true;
    case kTeleport:
      if (const auto id = paramInt(param)) AutomationHooks::get().requestTeleportTo(*id);
      return true;
    default:
      return false;
  }
}

bool MessagesPage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  if (title != kPrivateChat) return false;
  const std::string field = pagekit::typedText(p, text);
  pagekit::hideTextBox(p);
  // An empty answer still counts as handled: the box is already closed and nothing is sent.
  if (field.empty() || text.empty()) return true;
  std::shared_ptr<Char> to;
  // selectedEntry indexes a different list on each page, so the panel type picks the list. Any
  // other type leaves the recipient null, and nothing is sent.
  if (p.type == Panel::TYPE_MESSAGE) {
    if (const auto entry = p.messageList.get(p.selectedEntry)) to = entry->speaker.lock();
  } else if (p.type == Panel::TYPE_FRIEND) {
    if (const auto entry = World::instance().social.friends().get(p.selectedEntry))
      to = entry->character;
  }
  if (to && to->charId != Char::player().charId)
    Requests::instance().chatPlayer(text, to->charId);
  return true;
}

void MessagesPage::layoutRows(Panel& p) {
  p.rowCount = p.messageList.count() + 1;
  // With 9 messages at height 24 there are 10 rows, 240 in all; a list 200 high can then scroll by
  // 40, and a taller one gets 0 instead of a negative limit.
  p.scrollLimit = std::max(0, p.rowCount * p.rowHeight - p.listH());
  p.restoreScroll(Panel::ScrollRule::kClamp);
  // A new message shows at once rather than sliding in.
  p.slideTarget = p.slideOffset = 0;
}

void Panel::showMessages() {
  type = TYPE_MESSAGE;
  setType(0);
  refreshMessages(*this);
  currentTab = 0;
}

}  // namespace game
