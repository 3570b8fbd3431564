#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/items/item.h"

namespace game {

class Char;
struct Clan;
class Npc;
struct Skill;
struct PlayerLoad;

// An entry of the menu over another character: its text, its description, and the value its
// choice sends.
struct TargetMenuChoice {
  std::string caption;
  std::string info;
  int16_t value = 0;
};

// A card of the collection as the server describes it.
struct CollectionCardValues {
  int16_t id = 0;
  // Its place in the collection, from 1.
  int number = 0;
  int16_t icon = 0;
  int8_t kind = 0;
  int8_t amount = 0;
  int8_t amountGoal = 0;
  // A character card wears the figure's parts (head, body, leg, bag); another shows the
  // monster of the template.
  int8_t isCharacter = 0;
  std::array<int, 4> figure{};
  int monsterTemplate = -1;
  std::string name;
  std::string info;
  int8_t level = 0;
  int8_t inUse = 0;
  std::optional<std::vector<ItemOption>> options;
};

// An entry of a menu the server sends: its text, and the value its choice answers with.
struct ServerMenuEntry {
  std::string caption;
  int32_t value = 0;
};

// One character of the account, as the server lists it.
struct CharEntry {
  int32_t id = 0;
  std::string name;
  int16_t head = 0;
  int16_t body = 0;
  int16_t leg = 0;
  int64_t power = 0;
};

// A field of the server's form: its title and its kind (0 numbers, 1 any text, 2 a password).
struct ServerFormField {
  std::string title;
  int8_t kind = 0;
};

// The screens a handler makes act, by name and with plain values: the handlers know nothing of
// the screens, the screens implement this and tests record it. Each tab's world holds one.
class GameUi {
 public:
  virtual ~GameUi() = default;

  // ---- Waiting for the server.
  // Every message restarts the countdown shown while the client waits for the server.
  virtual void restartWaitCountdown(int seconds) = 0;
  // The answer a page's request waited for came: the waiting screen ends.
  virtual void endWaiting() = 0;

  // ---- The message dialog.
  virtual void closeDialog() = 0;
  // A server text in the message dialog: the notice box and every wait for the server end, and
  // the login screen gives way to the server list.
  virtual void showServerText(const std::string& text) = 0;
  // The client must restart to use the data it now keeps; the dialog's button quits.
  virtual void askRestartForData() = 0;
  // The character must take a new name; the value goes back with it.
  virtual void askNewCharacterName(int32_t value) = 0;

  // ---- The login and its screens.
  // The server answered the login.
  virtual void loginAnswered() = 0;
  // The account's characters: the character screen shows them.
  virtual void showCharacterList(std::vector<CharEntry> characters) = 0;
  // A refused login's text.
  virtual void loginRefused(const std::string& text) = 0;
  // The guest account became the player's own: the guest is forgotten and the login screen
  // logs in with the stored account.
  virtual void loginRestored() = 0;
  // The account has no character: the character creation screen opens.
  virtual void openCharacterCreation() = 0;
  // The stored account logs in again.
  virtual void loginWithStoredAccount() = 0;
  // The guest account the server made for this server logs in.
  virtual void loginAsGuest(const std::string& name) = 0;
  // The login screen logs in again after the seconds.
  virtual void loginCountdown(int seconds) = 0;
  // The account registration form, with the server's flag.
  virtual void openRegistrationForm(int8_t flag) = 0;
  // Back to the server list, which switches to the server at the index.
  virtual void switchToServer(int index) = 0;
  // New game data is on its way: the login screen keeps what the player typed.
  virtual void keepLoginFields() = 0;
  // The account the login does not use is forgotten: the stored one for a guest, else the
  // guest.
  virtual void forgetUnusedAccount() = 0;
  // The screen to buy cards of credit.
  virtual void openCardTopUp() = 0;

  // ---- The server list.
  // Back to the server list from whatever screen shows.
  virtual void showServerList() = 0;
  // The connection's resources are current: the server list shows unless the login screen
  // does, and a list shown before keeps what shows of it.
  virtual void serverListAnswered() = 0;
  // The server answered the connection.
  virtual void connectionAnswered() = 0;
  // The list the server sent, kept when it reads; false when it does not.
  virtual bool loadServerList(const std::string& text) = 0;
  // The resources' download: the count of files, each file, the end; the list shows its
  // progress and, at the end, shows again unless the login screen does.
  virtual void resourceDownloadStarted(int files) = 0;
  virtual void resourceFileArrived() = 0;
  virtual void resourceDownloadDone() = 0;
  // The player stopped the download: what the server still sends of it is dropped.
  virtual bool resourceDownloadStopped() const = 0;
  // The server list offers to download the resources.
  virtual void offerResourceDownload() = 0;
  // Whether the server may move the player to another server.
  virtual void setServerSwitch(bool allowed) = 0;

  // ---- The player's task.
  // The task changed: the canvas counts the task notice down from the frames.
  virtual void startTaskNotice(int frames) = 0;

  // ---- Texts and the extra lines the canvas keeps.
  // The banner shown over the character of the key, "id,seconds".
  virtual void characterBanner(const std::string& charKey, const std::string& banner) = 0;
  virtual void addExtraText(const std::string& text) = 0;

  // ---- The server's menus and questions.
  // The server's menu, pinned: only a choice closes it.
  virtual void showServerMenu(std::vector<ServerMenuEntry> entries) = 0;
  // The keys held, pressed and released are forgotten before a menu takes the keyboard.
  virtual void dropHeldKeys() = 0;
  // The menu of the NPC in focus: the server's entries ask for the menu again, then the
  // NPC's own entries (their first text the caption) open their sub-menu.
  virtual void showNpcMenu(std::vector<std::string> serverEntries,
                           const std::vector<std::vector<std::string>>& npcEntries) = 0;
  // The one entry the server offers for the NPC in focus.
  virtual void showNpcChoice(const std::string& caption) = 0;
  // A line of text for the server, sent with the value by "Đồng ý".
  virtual void askServerLine(const std::string& title, int32_t value) = 0;
  virtual void hideMenu() = 0;
  // The server's yes/no question; yes answers with the answer.
  virtual void askServerQuestion(const std::string& question, std::string answer) = 0;
  // The server's form to fill in: its text at the top, its fields below.
  virtual void openServerForm(const std::string& text,
                              const std::vector<ServerFormField>& fields) = 0;

  // ---- What the server has NPCs and other players say on the world screen.
  // The NPC's menu of choices and its speech beside it.
  virtual void showNpcMenu(const std::vector<std::string>& captions,
                           const std::shared_ptr<Npc>& npc) = 0;
  virtual void showNpcSpeech(const std::string& text, const std::shared_ptr<Npc>& npc) = 0;
  // The NPC's words page by page.
  virtual void showNpcTalk(const std::string& text, const std::shared_ptr<Npc>& npc) = 0;
  // A face's pop-up with its buttons (0 a close button, 1 also the server's link).
  virtual void showNpcPopup(int avatar, const std::string& text, int buttons,
                            const std::string& link, const std::string& caption) = 0;
  // A line of the world chat from its speaker.
  virtual void addWorldChat(const std::string& text, const std::shared_ptr<Char>& speaker,
                            bool plain) = 0;
  // Another player's duel invitation, and the server's yes/no question with its two values.
  virtual void askDuel(int32_t characterId, int32_t unused, const std::string& text, int kind) = 0;
  virtual void askYesNo(const std::string& text, int32_t first, int32_t second) = 0;
  // A line of the server's ticker.
  virtual void addServerNotice(const std::string& text) = 0;
  // The lucky number rolls to the digits, then the message.
  virtual void startLuckyNumber(const std::string& digits, const std::string& message) = 0;
  // The text over the world.
  virtual void setTopText(const std::string& text) = 0;

  // ---- The panel.
  // A question before the item action of the mode on the item at the place and index; yes
  // sends the action.
  virtual void confirmItemAction(int8_t mode, const std::string& text, int8_t place,
                                 int8_t index) = 0;
  // A question of the panel's; yes answers with its kind and value.
  virtual void confirmItemRequest(int8_t kind, const std::string& text, int16_t value) = 0;
  virtual void hidePanel() = 0;
  // The panel's menu of what the player may do with the character.
  virtual void openTargetMenu(const std::shared_ptr<Char>& target,
                              const std::vector<TargetMenuChoice>& choices) = 0;

  // ---- The world screen.
  // The player's whole record came: the world screen and the panels take what they show of it.
  virtual void playerLoaded(const PlayerLoad& load) = 0;
  // The duel's countdown starts; the world screen shows a duel while it lasts.
  virtual void startDuelCountdown() = 0;
  virtual bool duelView() const = 0;
  // The screen's selections and pop-ups are reset before it shows again.
  virtual void resetWorldScreen() = 0;
  // The screen lays itself out for the arrival of the kind, then shows the arrival.
  virtual void layoutForArrival(int8_t kind) = 0;
  virtual void showArrival() = 0;
  // The dragon comes (with its effect or not), darkens the sky, and goes.
  virtual void startDragonTransition(bool withEffect) = 0;
  virtual void darkenSky() = 0;
  virtual void startDragonDismissal() = 0;

  // ---- The map's change.
  // The screen holds still and the dialog closes while the player changes maps.
  virtual void holdForMapChange() = 0;
  // The screen holds still while the map is laid out.
  virtual void freezeScreen() = 0;
  // The map is there (or given up): the waiting dialog closes and the screen moves again. Never
  // fails, as it ends whatever the arrival did.
  virtual void resumeAfterMapChange() noexcept = 0;
  // The graphics level the player stored, -1 when none: above 0 the map's effects stay off.
  virtual int storedGraphicsLevel() const = 0;

  // ---- The player's screens.
  virtual void clearRadarCards() = 0;
  // The card collection shows the cards.
  virtual void showCardCollection(std::vector<CollectionCardValues> cards) = 0;
  // A change of the card of the id, wherever the collection shows it.
  virtual void cardInUse(int id, int8_t inUse) = 0;
  virtual void cardLevel(int id, int8_t level) = 0;
  virtual void cardProgress(int id, int8_t amount, int8_t goal) = 0;
  // The trip of the seconds in the vehicle of the kind.
  virtual void startTrip(int seconds, int vehicleKind) = 0;
  // The lucky draw with its balls' icons, and the prizes it drew.
  virtual void openLuckyDraw(const std::vector<int16_t>& icons, int8_t kind, int32_t price,
                             int16_t ticketItem) = 0;
  virtual void showLuckyDrawResult(std::vector<int16_t> icons) = 0;
  // The bean tree's menu of the server's commands.
  virtual void showBeanTreeMenu(std::vector<std::string> captions) = 0;

  // ---- The map's and the player's screens (the map, player and login handlers).
  // The map is cleared for the next: the screen's selections and pop-ups are reset and its
  // centre key dropped.
  virtual void resetWorldScreenForMap() = 0;
  // The zone list is in the world's zones: the wait notice ends, and the zone page opens when
  // the automation asked for it.
  virtual void zoneListArrived() = 0;
  // Where the summoned dragon stands and which of the two it is; and a dragon gone elsewhere
  // is forgotten, its sky with it.
  virtual void placeDragon(int x, int y, bool secondKind) = 0;
  virtual void forgetDragon() = 0;
  // The player's skills were read again: a skill choice in progress starts over.
  virtual void restartSkillChoice() = 0;
  // The skill slots the server keeps for the keys and for the screen, and the skill in use;
  // none sets the defaults (the first skill for the one in use).
  virtual void setKeySkills(const std::optional<std::vector<int8_t>>& skills) = 0;
  virtual void setScreenSkills(const std::optional<std::vector<int8_t>>& skills) = 0;
  virtual void setCurrentSkill(const std::optional<std::vector<int8_t>>& skill) = 0;
  // A skill rose a level: the slots holding its template now hold the new level.
  virtual void replaceSkillLevel(const std::shared_ptr<Skill>& level) = 0;
  // ---- The panel's pages: the people's lists, the clan, the disciples, the shop, the trade,
  // the combine page and the intrinsic's choices.
  // The width the panel lays its texts out in.
  virtual int panelWidth() const = 0;
  // The friend, enemy, rank and achievement pages show, the panel opening unless it shows.
  virtual void showFriendList() = 0;
  virtual void showEnemyList() = 0;
  virtual void showRankList(const std::string& title, int8_t flag) = 0;
  virtual void showAchievements() = 0;
  // The friend list changed: a panel that shows takes it again.
  virtual void refreshFriendList() = 0;
  // The character the panel shows the information of, none when none.
  virtual std::shared_ptr<Char> panelCharacter() const = 0;

  // Whether the player reads the main panel's clan tab.
  virtual bool clanTabOpen() const = 0;
  // The beans the player received of those asked for, on the clan message's box.
  virtual void showClanBeans(int32_t received, int32_t wanted) = 0;
  // The clan page takes the clan's information again; the "views" form only when it shows a
  // list of members, messages or clans.
  virtual void refreshClanPage() = 0;
  virtual void refreshClanViews() = 0;
  // A member joined, or left the list the page shows.
  virtual void clanMemberAdded() = 0;
  virtual void clanMemberRemoved() = 0;
  // A new message: the message list takes it when it shows.
  virtual void refreshClanMessages() = 0;
  // The members of the clan the player looks at (kept by the model), count of them.
  virtual void showViewedClanMembers(int count) = 0;
  // The clans a search found; none found says so.
  virtual void showClanSearch(std::vector<std::shared_ptr<Clan>> found) = 0;
  virtual void openClanEmblemChoice() = 0;
  virtual void closeClanEmblemChoice() = 0;

  // The player asked for the disciple page; asking again is false until asked once more.
  virtual bool takeDisciplePageRequest() = 0;
  // A disciple's page, beside the bag when two panels fit.
  virtual void openDisciplePage() = 0;
  virtual void openSecondDisciplePage() = 0;

  // The shop of the kind with its tabs' captions (a line or two each), on the main panel;
  // a wide screen shows the bag, or the consignment shop's own items, beside it.
  virtual void openShop(int kind, std::vector<std::vector<std::string>> captions) = 0;

  // Another player asks to trade; the trade with the partner opens; the player's offered
  // item of the bag index goes back; the partner locks the offer, which then shows with its
  // money (its items in the model); the trade ends.
  virtual void askTrade(int32_t characterId) = 0;
  virtual void openTrade(const std::shared_ptr<Char>& partner) = 0;
  virtual void withdrawTradeItem(int bagIndex) = 0;
  virtual void lockPartnerOffer() = 0;
  virtual void showPartnerOffer(int32_t money) = 0;
  virtual void closeTrade() = 0;

  // The combine page with its hint lines (its heading in the model); the bag items of the
  // indexes chosen for it; the animation of a result (0 success, 1 failure) of the kind, with
  // the icons it shows, and where it plays: at the point of the map, by the NPC of the
  // template when one stands there (its words the animation's).
  virtual void openCombinePage(std::vector<std::string> hints) = 0;
  virtual void chooseCombineItems(const std::vector<int>& bagIndexes) = 0;
  struct CombineIcons {
    std::optional<int16_t> main;
    std::optional<int16_t> result;
  };
  virtual void startCombineEffect(int8_t result, int kind, CombineIcons icons) = 0;
  virtual void anchorCombineEffect(int x, int y, std::optional<int16_t> npcTemplate) = 0;

  // The page of the intrinsic's choices by tab (names of a line or two, each row's icon; the
  // rows' texts in the player's record).
  virtual void openStatChoice(std::vector<std::vector<std::string>> tabNames,
                              std::vector<std::vector<int16_t>> icons) = 0;

  // ---- The game screen's and the panel's acts of the characters', items', captcha's and map
  // event's messages.
  // The player's own departure: the world screen's centre soft key goes.
  virtual void dropCentreKey() = 0;
  // While the captcha creature asks, the right soft key opens nothing; after, it focuses the
  // next target again.
  virtual void setFocusKey(bool on) = 0;
  // The map event's progress came: its celebration counts from the start, and plays at 100.
  virtual void eventProgressed(int progress) = 0;
  // The panel shows the box, the clan's or the player's own.
  virtual void openBox(bool clan) = 0;
  // A consignment page was read whole: the shop (and its side panel where two panels fit)
  // shows it from the top; with an item in it, the shop greets the buyer.
  virtual void showConsignmentPage(bool withItem) = 0;
  // The panel's plain list of items (an empty entry is an item without a template).
  virtual void showItemList(std::vector<std::shared_ptr<Item>> items) = 0;
};

}  // namespace game
