/*
 * Carries out the requests declared by GameUi on the canvas's screens, so callers that hold a
 * GameUi need no header from the ui side. Calls arrive through the base class and are dispatched
 * to these overrides. The class declares no fields of its own, so whatever a call must remember
 * has to live elsewhere. The void calls hand something over and report nothing back, while the few
 * with a result let the caller read a decision or a piece of screen state.
 */
#pragma once

#include "world/game_ui.h"

namespace game {

// The canvas's side of what the handlers ask of the screens.
class CanvasGameUi : public GameUi {
 public:
  // Makes the tab's world open the tab's screens.
  static void install();

  void restartWaitCountdown(int seconds) override;
  void endWaiting() override;

  void closeDialog() override;
  // The text is borrowed for the length of the call, so an override that shows it later has to
  // keep a copy.
  void showServerText(const std::string& text) override;
  void askRestartForData() override;
  void askNewCharacterName(int32_t value) override;

  void loginAnswered() override;
  // The list comes by value: a caller done with it can move it in, and the override can move it on
  // without copying the entries.
  void showCharacterList(std::vector<CharEntry> characters) override;
  void loginRefused(const std::string& text) override;
  void loginRestored() override;
  void openCharacterCreation() override;
  void loginWithStoredAccount() override;
  void loginAsGuest(const std::string& name) override;
  void loginCountdown(int seconds) override;
  // int8_t is signed, running from -128 to 127, so a raw byte of 200 arrives here as -56.
  void openRegistrationForm(int8_t flag) override;
  void switchToServer(int index) override;
  void keepLoginFields() override;
  void forgetUnusedAccount() override;
  void openCardTopUp() override;

  void showServerList() override;
  void serverListAnswered() override;
  void connectionAnswered() override;
  bool loadServerList(const std::string& text) override;
  void resourceDownloadStarted(int files) override;
  void resourceFileArrived() override;
  void resourceDownloadDone() override;
  // Among the download calls this is the one that answers: the caller asks it, while the others
  // only tell.
  bool resourceDownloadStopped() const override;
  void offerResourceDownload() override;
  void setServerSwitch(bool allowed) override;

  void startTaskNotice(int frames) override;

  void characterBanner(const std::string& charKey, const std::string& banner) override;
  void addExtraText(const std::string& text) override;

  void showServerMenu(std::vector<ServerMenuEntry> entries) override;
  void dropHeldKeys() override;
  // Shares its name with the Npc overload below, and the second argument picks between them. A
  // literal nullptr fits only the other one.
  void showNpcMenu(std::vector<std::string> serverEntries,
                   const std::vector<std::vector<std::string>>& npcEntries) override;
  void showNpcChoice(const std::string& caption) override;
  void askServerLine(const std::string& title, int32_t value) override;
  void hideMenu() override;
  void askServerQuestion(const std::string& question, std::string answer) override;
  void openServerForm(const std::string& text, const std::vector<ServerFormField>& fields) override;

  // The pointer is passed by reference and adds no owner by itself. An override that needs the Npc
  // after returning must copy the shared_ptr.
  void showNpcMenu(const std::vector<std::string>& captions,
                   const std::shared_ptr<Npc>& npc) override;
  void showNpcSpeech(const std::string& text, const std::shared_ptr<Npc>& npc) override;
  void showNpcTalk(const std::string& text, const std::shared_ptr<Npc>& npc) override;
  void showNpcPopup(int avatar, const std::string& text, int buttons, const std::string& link,
                    const std::string& caption) override;
  void addWorldChat(const std::string& text, const std::shared_ptr<Char>& speaker,
                    bool plain) override;
  // The second id has to stay in the list even if ignored, because override demands the same
  // parameters as the base class.
  void askDuel(int32_t characterId, int32_t unused, const std::string& text, int kind) override;
  void askYesNo(const std::string& text, int32_t first, int32_t second) override;
  void addServerNotice(const std::string& text) override;
  void startLuckyNumber(const std::string& digits, const std::string& message) override;
  void setTopText(const std::string& text) override;

  void confirmItemAction(int8_t mode, const std::string& text, int8_t place, int8_t index) override;
  void confirmItemRequest(int8_t kind, const std::string& text, int16_t value) override;
  void hidePanel() override;
  void openTargetMenu(const std::shared_ptr<Char>& target,
                      const std::vector<TargetMenuChoice>& choices) override;

  void playerLoaded(const PlayerLoad& load) override;
  void startDuelCountdown() override;
  bool duelView() const override;
  void resetWorldScreen() override;
  void layoutForArrival(int8_t kind) override;
  void showArrival() override;
  void startDragonTransition(bool withEffect) override;
  void darkenSky() override;
  void startDragonDismissal() override;

  void holdForMapChange() override;
  void freezeScreen() override;
  // An exception leaving a noexcept function ends the program through std::terminate, so anything
  // here that can throw must be caught inside. In return the call can be made from a destructor or
  // during unwinding.
  void resumeAfterMapChange() noexcept override;
  int storedGraphicsLevel() const override;

  void clearRadarCards() override;
  void showCardCollection(std::vector<CollectionCardValues> cards) override;
  void cardInUse(int id, int8_t inUse) override;
  void cardLevel(int id, int8_t level) override;
  void cardProgress(int id, int8_t amount, int8_t goal) override;
  void startTrip(int seconds, int vehicleKind) override;
  void openLuckyDraw(const std::vector<int16_t>& icons, int8_t kind, int32_t price,
                     int16_t ticketItem) override;
  void showLuckyDrawResult(std::vector<int16_t> icons) override;
  void showBeanTreeMenu(std::vector<std::string> captions) override;

  void resetWorldScreenForMap() override;
  void zoneListArrived() override;
  void placeDragon(int x, int y, bool secondKind) override;
  void forgetDragon() override;
  void restartSkillChoice() override;
  // An absent optional and a present but empty vector are different inputs, so test the optional
  // before reading the vector.
  void setKeySkills(const std::optional<std::vector<int8_t>>& skills) override;
  void replaceSkillLevel(const std::shared_ptr<Skill>& level) override;
  void setScreenSkills(const std::optional<std::vector<int8_t>>& skills) override;
  void setCurrentSkill(const std::optional<std::vector<int8_t>>& skill) override;
  // The panel's pages.
  int panelWidth() const override;
  void showFriendList() override;
  void showEnemyList() override;
  void showRankList(const std::string& title, int8_t flag) override;
  void showAchievements() override;
  void refreshFriendList() override;
  // The result shares ownership, so the character outlives a panel change for as long as the
  // caller holds it. The pointer can be empty and needs a test.
  std::shared_ptr<Char> panelCharacter() const override;
  bool clanTabOpen() const override;
  void showClanBeans(int32_t received, int32_t wanted) override;
  void refreshClanPage() override;
  void refreshClanViews() override;
  void clanMemberAdded() override;
  void clanMemberRemoved() override;
  void refreshClanMessages() override;
  void showViewedClanMembers(int count) override;
  void showClanSearch(std::vector<std::shared_ptr<Clan>> found) override;
  void openClanEmblemChoice() override;
  void closeClanEmblemChoice() override;
  // Not const, unlike clanTabOpen: asking may change state, so call it once and keep the answer
  // rather than asking again.
  bool takeDisciplePageRequest() override;
  void openDisciplePage() override;
  void openSecondDisciplePage() override;
  void openShop(int kind, std::vector<std::vector<std::string>> captions) override;
  void askTrade(int32_t characterId) override;
  void openTrade(const std::shared_ptr<Char>& partner) override;
  void withdrawTradeItem(int bagIndex) override;
  void lockPartnerOffer() override;
  void showPartnerOffer(int32_t money) override;
  void closeTrade() override;
  void openCombinePage(std::vector<std::string> hints) override;
  void chooseCombineItems(const std::vector<int>& bagIndexes) override;
  void startCombineEffect(int8_t result, int kind, CombineIcons icons) override;
  // Template 0 is distinct from no template, so test whether the optional holds a value instead of
  // comparing with zero.
  void anchorCombineEffect(int x, int y, std::optional<int16_t> npcTemplate) override;
  // Nothing in the types ties the number of tab names to the number of icon rows, so check both
  // sizes before using one index for both.
  void openStatChoice(std::vector<std::vector<std::string>> tabNames,
                      std::vector<std::vector<int16_t>> icons) override;

  // The game screen's and the panel's acts of the characters', items', captcha's and map
  // event's messages.
  void dropCentreKey() override;
  void setFocusKey(bool on) override;
  void eventProgressed(int progress) override;
  void openBox(bool clan) override;
  void showConsignmentPage(bool withItem) override;
  void showItemList(std::vector<std::shared_ptr<Item>> items) override;
};

}  // namespace game
