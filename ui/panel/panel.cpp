#include "ui/panel/panel.h"

#include "core/record_store.h"
#include "tab/tab.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/player_load.h"

namespace game {

Panel::State& Panel::state() { return Tab::current().get<State>(); }

void Panel::addChatLine(std::shared_ptr<ChatBubbleEntry> entry) {
  auto& history = state().chatHistory;
  history.push_front(std::move(entry));
  while (history.size() > kChatHistoryLength) history.pop_back();
}

bool Panel::worldChatOn() {
  State& s = state();
  if (!s.worldChat) {
    const std::optional<RecordStore::Bytes> stored = RecordStore::loadBytes("viewchat");
    s.worldChat = !stored || stored->empty() || (*stored)[0] != 0;
  }
  return *s.worldChat;
}

int Panel::fontForColor(int colorCode) {
  switch (colorCode) {
    case 0:
      return 5;
    case 1:
      return 7;
    case 2:
      return 2;
    case 3:
      return 15;
    case 4:
      return 17;
    case 5:
      return 16;
    case 7:
      return 1;
    case 8:
      return 4;
    default:
      return 10;
  }
}

void Panel::showMapChoices() {}
void Panel::showBox() {}

void Panel::playerLoaded(const PlayerLoad& load) {
  using Step = PlayerLoad::Step;
  if (!load.begun(Step::Box)) return;
  int& filled = state().boxSlotCount;
  filled = 0;
  if (!load.readWhole(Step::Box) || !load.box) return;
  for (const auto& item : *load.box)
    if (item) ++filled;
}
void Panel::openCommandList() {}

void Panel::openTargetMenu(const std::shared_ptr<Char>& target,
                           const std::vector<TargetMenuEntry>& entries) {
  State& panel = state();
  panel.menuValues.clear();
  panel.commands.clear();
  for (const TargetMenuEntry& e : entries) {
    panel.menuValues.push_back(std::to_string(e.value));
    target->menuValue = e.value;
    auto command = std::make_shared<UiCommand>(e.caption, nullptr, GameScreen::kCharacterAction,
                                               ActionParam(target));
    command->subCaption = e.info;
    panel.commands.push_back(std::move(command));
  }
  openCommandList();
}
void Panel::hide() {}

// The page asked for is kept in the state and the panel counts as shown.
void Panel::showMainTabs() {
  State& s = state();
  s.requestedPage = State::Page::kMain;
  s.shown = true;
}

void Panel::showCharacterInfo(const std::shared_ptr<Char>& character) {
  State& s = state();
  s.requestedPage = State::Page::kCharacterInfo;
  s.infoCharacter = character;
  s.shown = true;
}

void Panel::showZoneTab() {
  State& s = state();
  s.requestedPage = State::Page::kZones;
  s.shown = true;
}

// The panel key's action belongs to the panel's own handler.
void Panel::itemAction() {}
// Pages the panel does not draw.
void Panel::openMessageGroup() {}
void Panel::showPanel() {}

}  // namespace game
