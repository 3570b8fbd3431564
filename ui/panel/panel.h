#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/image/image.h"

namespace game {

class Char;
struct ChatBubbleEntry;
struct PlayerLoad;
class UiCommand;

// The tab's panel of play: what the message handling sets and what the game screen's painting
// and the tutorial pointer read of it.
class Panel {
 public:
  struct State {
    // Set from a server list the server pushed; kept, nothing reads it.
    bool linkFlag = false;
    // Shown over the whole screen (the world's characters are then not drawn).
    bool fullScreen = false;
    // The page shown: 0 the items, 1 the next tab...
    int tabIndex = 0;
    // The item list area, the left of the tab strip and the close button's position.
    int listX = 0;
    int listY = 0;
    int listWidth = 0;
    int listHeight = 0;
    int firstTabX = 0;
    int closeButtonX = 0;
    int closeButtonY = 0;
    // The item information box is shown over the list.
    bool itemInfoShown = false;
    // How far the panel still has to slide in; 0 once it is in place.
    int slideOffset = 0;
    // The chat lines the panel's chat page lists, newest first.
    std::deque<std::shared_ptr<ChatBubbleEntry>> chatHistory;
    // The world-chat switch (the record "viewchat", on when never stored).
    std::optional<bool> worldChat;
    // The destinations the server offers (names and their texts, one entry each), and the
    // map-travel marks: the list shown was built by map travel itself; the next server list
    // is shown (map travel clears it when it asks for a list it reads itself).
    std::vector<std::string> mapChoiceNames;
    std::vector<std::string> mapChoiceInfos;
    bool mapListFromTravel = false;
    bool showNextMapList = true;
    // The storage box: its filled slots, and whether the clan's box is the one shown.
    int boxSlotCount = 0;
    bool clanBox = false;
    // The menu of the targeted character: the server's values and the commands.
    std::vector<std::string> menuValues;
    std::vector<std::shared_ptr<UiCommand>> commands;
    // The conversation box's star rows: empty, filled, and filled beyond the seventh.
    std::array<ImagePtr, 3> starImages;
    // What the game screen last asked the panel to show, and the character of the
    // information page.
    enum class Page { kNone, kMain, kCharacterInfo, kZones };
    Page requestedPage = Page::kNone;
    bool shown = false;
    std::weak_ptr<Char> infoCharacter;
  };
  static State& state();
  // The message group's page, and showing the panel (a tap on the message bubble opens both).
  static void openMessageGroup();
  static void showPanel();

  static constexpr std::size_t kChatHistoryLength = 20;
  // A chat line joins the front of the history; the oldest beyond 20 goes.
  static void addChatLine(std::shared_ptr<ChatBubbleEntry> entry);
  static bool worldChatOn();
  // The font style of a colour code of the game's texts: -1 and unknown codes plain black.
  static int fontForColor(int colorCode);

  // Pages the panel does not draw: asking for them shows nothing.
  // The destination page (kind 14) from mapChoiceNames and mapChoiceInfos.
  static void showMapChoices();
  // The box page, the own box or the clan's as clanBox says.
  static void showBox();
  // The player's full load: the box's filled slots.
  static void playerLoaded(const PlayerLoad& load);
  // The command list of commands.
  static void openCommandList();
  // The server offers (or withdraws) the deletion of the account: the game menu's last row.
  static void offerAccountDeletion(bool offered);
  // The options tab's rows are built again.
  static void rebuildOptionRows();
  // The server's menu for the player's target character: one row per entry, each answering
  // with its value.
  struct TargetMenuEntry {
    std::string caption;
    std::string info;
    int16_t value = 0;
  };
  static void openTargetMenu(const std::shared_ptr<Char>& target,
                             const std::vector<TargetMenuEntry>& entries);
  static void hide();

  // The game screen's ways into the panel: its main tabs, a character's information page, the
  // zone page, each shown at once; and the panel key's item action.
  static void showMainTabs();
  static void showCharacterInfo(const std::shared_ptr<Char>& character);
  static void showZoneTab();
  static void itemAction();
};

}  // namespace game
