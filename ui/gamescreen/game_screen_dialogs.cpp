// What the server has non-player characters say: the speech beside a menu, the paged talk, the
// face's pop-up with its buttons, and the world's chat lines.
#include <memory>
#include <string>
#include <string_view>

#include "core/text_table.h"
#include "engine/browser.h"
#include "ui/canvas.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "world/canvas_view.h"
#include "world/npc.h"

namespace game {
namespace {

// Before the host of a pop-up's link; no line code of the box starts with it.
constexpr const char* kLinkMark = "→ ";

}  // namespace

void GameScreen::showNpcSpeech(const std::string& text, const std::shared_ptr<Npc>& npc) {
  // Nothing steps a box beside a menu: it takes its place over the menu now.
  TalkBox::open(text, TalkBox::kConversationDelay, npc)->update();
}

void GameScreen::showNpcTalk(const std::string& text, const std::shared_ptr<Npc>& npc) {
  TalkBox::sayPaged(text, TalkBox::kConversationDelay, npc);
  Panel::main().hidePanel();
}

void GameScreen::showNpcPopup(int avatar, const std::string& text, int buttons,
                              const std::string& link, const std::string& caption) {
  // A link the browser would refuse gets no button: the pop-up keeps its close button alone.
  const std::string_view host = buttons == 1 ? engine::browser::hostOf(link) : std::string_view();
  const bool withLink = !host.empty();
  const auto face = std::make_shared<Npc>(-1, 0, 0, 0, 0, avatar);
  // The caption is the server's word: the last line says where the button really leads.
  const std::string shown = withLink ? text + "\n" + kLinkMark + std::string(host) : text;
  if (buttons != 0 && buttons != 1) {
    // A kind without buttons stays a plain box: as a scrolling notice nothing could close it,
    // and it would hold the controls and every dialog under it for its whole delay.
    TalkBox::open(shown, TalkBox::kConversationDelay, face);
    return;
  }
  const std::shared_ptr<TalkBox> box = TalkBox::sayScroll(shown, TalkBox::kConversationDelay, face);
  const int w = canvasView::screenWidth();
  const int y = canvasView::screenHeight() - 35;
  const std::string& close = TextTable::instance().closeLabel;
  if (buttons == 0 || (buttons == 1 && !withLink)) {
    box->leftCommand = std::make_shared<UiCommand>(close, box.get(), TalkBox::kClose, ActionParam{},
                                                   w / 2 - 35, y);
  } else {
    box->leftCommand = std::make_shared<UiCommand>(close, box.get(), TalkBox::kClose, ActionParam{},
                                                   w / 2 + 11, y);
    box->rightCommand =
        std::make_shared<UiCommand>(caption, box.get(), TalkBox::kOpenLink, link, w / 2 - 75, y);
  }
}

void GameScreen::addWorldChat(const std::string& text, const std::shared_ptr<Char>& speaker,
                              bool plain) {
  state().secondNoticeBubble.showSpeech(text, speaker, plain);
  Panel& panel = Panel::main();
  // The line keeps its speaker for the message page, which shows the speaker's name and face.
  if (panel.messageList.count() > 0) {
    const std::shared_ptr<ChatBubbleEntry> line = panel.messageList.get(0);
    if (line && line->speaker.lock() == speaker) line->heldSpeaker = speaker;
  }
}

}  // namespace game
