// What the server asks and says: NPC menus and conversations, the server's questions and
// dialogs, prompts, notices, the world chat and the tickers.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "incoming/automation_link.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// The portrait and talk NPC of a task step's words; an NPC of it made for a conversation also
// takes its number as its id.
constexpr int kTaskSpeakerTemplate = 5;
// The star forging's NPC, and what it says when the item has its most stars.
constexpr int kForgingTemplate = 21;
constexpr const char* kUpgradeOption = "Nâng cấp";
constexpr const char* kForgingDoneWords[] = {"tối đa", "sao pha lê", "đạt"};

// A byte count of entries each at least minBytes long; below zero is none.
int readCount(net::DataReader& r, std::size_t minBytes) {
  return r.checkCount(std::max<int>(0, r.readByte()), minBytes);
}

std::vector<std::string> readTexts(net::DataReader& r, int n) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) texts.push_back(r.readUTF());
  return texts;
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The face of the NPC an absent one lends to a conversation: the third part of the player's
// race in the world's table.
int raceFace(const World& world) {
  const auto& rows = world.classNpcParts;
  const int race = Char::player().race;
  if (race < 0 || static_cast<std::size_t>(race) >= rows.size()) return 0;
  return rows[static_cast<std::size_t>(race)][2];
}

// An NPC made for a menu or a conversation of a template the map does not show; it joins no
// list of the map.
std::shared_ptr<Npc> standInNpc(const World& world, int templateId, int x, int y) {
  return std::make_shared<Npc>(templateId, 0, x, y, templateId, raceFace(world));
}

// 27: a menu of the server's texts, each answering with its value; only a choice closes it.
void serverMenu(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  r.readUTF();
  const int n = readCount(r, 4);
  std::vector<ServerMenuEntry> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    std::string caption = r.readUTF();
    const int32_t value = r.readShort();
    entries.push_back({std::move(caption), value});
  }
  world.gameUi().showServerMenu(std::move(entries));
}

// 33: the server's entries (texts to the end of the message, no count), then the entries of
// the focused NPC's own menu; nothing without a focused NPC.
void openUiMenu(World& world, net::Message& m) {
  world.events().hideWaitNotice();
  GameUi& ui = world.gameUi();
  ui.dropHeldKeys();
  net::DataReader& r = m.reader();
  std::vector<std::string> serverEntries;
  try {
    while (true) serverEntries.push_back(r.readUTF());
  } catch (const net::ReadError& e) {
    // The end of the message ends the list.
    DebugLog::logMarked(std::string("Loi OPEN_UI_MENU ") + e.what());
  }
  const std::shared_ptr<Npc> npc = Char::player().targetNpc.lock();
  if (!npc) return;
  static const std::vector<std::vector<std::string>> kNoEntries;
  const auto& npcEntries = npc->npcTemplate ? npc->npcTemplate->menuEntries : kNoEntries;
  for (const std::vector<std::string>& entry : npcEntries) {
    if (entry.empty()) throw net::ReadError("an NPC menu entry without text");
  }
  ui.showNpcMenu(std::move(serverEntries), npcEntries);
}

// 88: a line of text for the server, sent with its value by "Đồng ý".
void inputRequest(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const std::string title = r.readUTF();
  const int32_t value = r.readShort();
  world.gameUi().askServerLine(title, value);
}

// 92: a line of the world chat; without a speaker it is an information line.
void worldChat(World& world, net::Message& m) {
  if (canvasView::gameScreenShown()) world.gameUi().closeDialog();
  net::DataReader& r = m.reader();
  const std::string name = r.readUTF();
  const std::string text = r.readUTF();
  if (name.empty()) {
    world.events().hideWaitNotice();
    world.events().infoLine(text);
    return;
  }
  auto speaker = std::make_shared<Char>();
  speaker->charId = r.readInt();
  speaker->head = r.readShort();
  speaker->avatarId = r.readShort();
  speaker->body = r.readShort();
  speaker->partId4 = r.readShort();
  speaker->leg = r.readShort();
  const bool plain = r.readByte() == 0;
  speaker->blueTick = r.readByte() == 1;
  speaker->redTick = r.readByte() == 1;
  speaker->name = name;
  world.events().hideWaitNotice();
  world.gameUi().addWorldChat(text, speaker, plain);
}

// -98: the server's yes/no question; any kind but 0 only closes the menu.
void yesNoQuestion(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int kind = r.readByte();
  GameUi& ui = world.gameUi();
  ui.hideMenu();
  if (kind != 0) return;
  const std::string question = r.readUTF();
  std::string answer = r.readUTF();
  ui.askServerQuestion(question, std::move(answer));
}

// -43: a question before an item action; "Có" sends the action.
void itemUseConfirm(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int8_t place = r.readByte();
  const int8_t index = r.readByte();
  const int8_t mode = r.readByte();
  world.gameUi().confirmItemAction(mode, r.readUTF(), place, index);
}

// 7: a question of the panel's; "Có" answers with its kind and id.
void confirm(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int8_t kind = r.readByte();
  const int16_t id = r.readShort();
  world.gameUi().confirmItemRequest(kind, r.readUTF(), id);
}

// -59: another character of the map invites the player (kinds 3 and 4).
void playerInvite(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int kind = r.readByte();
  const int32_t inviter = r.readInt();
  const int32_t unused = r.readInt();
  world.gameUi().askDuel(inviter, unused, r.readUTF(), kind);
}

// -57: a question over the world; the answer goes back with the server's two numbers.
void confirmDialog(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const std::string text = r.readUTF();
  const int32_t first = r.readInt();
  const int32_t second = r.readInt();
  world.gameUi().askYesNo(text, first, second);
}

// 32: the menu of the NPC the player talks to, and its speech. An NPC the player does not
// face lends a stand-in whose face follows the options.
void npcMenu(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int templateId = r.readShort();
  const std::shared_ptr<Npc> focus = Char::player().targetNpc.lock();
  std::shared_ptr<Npc> npc;
  for (const std::shared_ptr<Npc>& candidate : world.npcsByTemplate(templateId)) {
    if (candidate == focus) npc = candidate;
  }
  const bool inMap = npc != nullptr;
  const std::string speech = r.readUTF();
  const std::vector<std::string> options = readTexts(r, readCount(r, 2));
  if (!inMap) {
    npc = standInNpc(world, templateId, -100, 100);
    npc->avatarId = r.readShort();
  }
  world.gameUi().showNpcMenu(options, npc);
  world.gameUi().showNpcSpeech(speech, npc);
  if (!inMap || templateId != kForgingTemplate) return;
  const bool upgrade = std::any_of(options.begin(), options.end(), [](const std::string& o) {
    return contains(o, kUpgradeOption);
  });
  const bool done = std::all_of(std::begin(kForgingDoneWords), std::end(kForgingDoneWords),
                                [&](const char* word) { return contains(speech, word); });
  if (upgrade && done) AutomationLink::get().starForgingAtMaximum();
}

// 38: an NPC speaks, page by page. An NPC of the map speaks for itself; any other is a
// stand-in whose face comes last, and a message without the face shows the words all the same.
void npcChat(World& world, net::Message& m) {
  world.events().hideWaitNotice();
  net::DataReader& r = m.reader();
  const int templateId = r.readShort();
  const std::string text = r.readUTF();
  std::shared_ptr<Npc> npc = world.npcByTemplate(templateId);
  if (!npc) {
    npc = standInNpc(world, templateId, 0, 0);
    if (templateId == kTaskSpeakerTemplate) npc->charId = kTaskSpeakerTemplate;
    try {
      npc->avatarId = r.readShort();
    } catch (const net::ReadError&) {
    }
  }
  world.gameUi().showNpcTalk(text, npc);
}

// -70: a face's pop-up with a close button and maybe the server's link. The automation's
// monster massacre takes the message unread.
void npcPopup(World& world, net::Message& m) {
  world.gameUi().closeDialog();
  world.events().hideWaitNotice();
  if (AutomationLink::get().holdNpcPopup()) return;
  net::DataReader& r = m.reader();
  const int avatar = r.readShort();
  const std::string text = r.readUTF();
  const int buttons = r.readByte();
  std::string link;
  std::string caption;
  if (buttons == 1) {
    link = r.readUTF();
    caption = r.readUTF();
  }
  world.gameUi().showNpcPopup(avatar, text, buttons, link, caption);
}

// 57: one entry for the NPC in focus, chosen at once when it is the talk entry.
void singleChoice(World& world, net::Message& m) {
  DebugLog::logInfo("SZ6");
  world.gameUi().showNpcChoice(m.reader().readUTF());
}

// 50: the notices, each marked read as the player's records remember it.
void noticeList(World&, net::Message& m) { Notice::readList(m.reader()); }

// 93: a line of the server's ticker.
void marqueeText(World& world, net::Message& m) {
  world.gameUi().addServerNotice(m.reader().readUTF());
}

// 98: a notice for the automation's ticker.
void autoNotice(World&, net::Message& m) {
  AutomationLink::get().showTickerText(m.reader().readUTF());
}

// -126: the lucky number rolls (kind 1), or the text over the world (kind 0).
void numberSpin(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int kind = r.readByte();
  DebugLog::logInfo("type quay= " + std::to_string(kind));
  if (kind == 1) {
    r.readByte();
    const std::string digits = r.readUTF();
    world.gameUi().startLuckyNumber(digits, r.readUTF());
  } else if (kind == 0) {
    world.gameUi().setTopText(r.readUTF());
  }
}

// -125: a form of the server's to fill in: its text, then each field's title and kind; a
// negative count gives a form without fields.
void inputDialog(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const std::string text = r.readUTF();
  const int n = r.readByte();
  std::vector<ServerFormField> fields(static_cast<std::size_t>(std::max(0, n)));
  for (ServerFormField& field : fields) {
    field.title = r.readUTF();
    field.kind = r.readByte();
  }
  world.gameUi().openServerForm(text, fields);
}

}  // namespace

std::span<const HandlerEntry> dialogHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::SERVER_MENU, Stage::First, &serverMenu, "SERVER_MENU"},
      {Command::OPEN_UI_MENU, Stage::First, &openUiMenu, "OPEN_UI_MENU"},
      {Command::INPUT_REQUEST, Stage::First, &inputRequest, "INPUT_REQUEST"},
      {Command::WORLD_CHAT, Stage::First, &worldChat, "WORLD_CHAT"},
      {Command::YES_NO_QUESTION, Stage::First, &yesNoQuestion, "YES_NO_QUESTION"},
      {Command::ITEM_USE_CONFIRM, Stage::First, &itemUseConfirm, "ITEM_USE_CONFIRM"},
      {Command::CONFIRM, Stage::First, &confirm, "CONFIRM"},
      {Command::PLAYER_INVITE, Stage::First, &playerInvite, "PLAYER_INVITE"},
      {Command::CONFIRM_DIALOG, Stage::First, &confirmDialog, "CONFIRM_DIALOG"},
      {Command::NPC_MENU, Stage::First, &npcMenu, "NPC_MENU"},
      {Command::NPC_CHAT, Stage::First, &npcChat, "NPC_CHAT"},
      {Command::NPC_POPUP, Stage::First, &npcPopup, "NPC_POPUP"},
      {Command::SINGLE_CHOICE, Stage::First, &singleChoice, "SINGLE_CHOICE"},
      {Command::NOTICE_LIST, Stage::First, &noticeList, "NOTICE_LIST"},
      {Command::MARQUEE_TEXT, Stage::Controller2, &marqueeText, "MARQUEE_TEXT"},
      {Command::AUTO_NOTICE, Stage::Controller2, &autoNotice, "AUTO_NOTICE"},
      {Command::NUMBER_SPIN, Stage::Controller2, &numberSpin, "NUMBER_SPIN"},
      {Command::INPUT_DIALOG, Stage::Controller2, &inputDialog, "INPUT_DIALOG"},
  };
  return kEntries;
}

}  // namespace game
