#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/message.h"

namespace net {
class Connection;
}

namespace game {

class Tab;
class RequestScreens;

// The device and client values that the client information carries.
struct ClientInfo {
  int32_t clientType = 0;
  int32_t zoomLevel = 1;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  bool hasFullKeyboard = true;
  bool touchScreen = false;
  std::string platformText = "Pc platform xxx";
  std::string clientVersion = "4.9.1";
};

// A monster in an attack: its id within the map, and whether the id is a character's.
struct AttackMonster {
  int32_t monsterId = 0;
  bool ownedByCharacter = false;
};

// The tab's outgoing side: one operation per request of the client. Every operation builds
// one message from the values it is given, hands it to one of the tab's connections and
// contains its own failures: no operation throws or returns an error (sendMove says whether its
// message went out, as the caller counts those). Operations may run on any thread of the tab (map
// travel calls them from its worker): the connection is chosen per call, never kept in a
// field that another thread could switch, and the connections' send is thread-safe.
class Requests {
 public:
  // Skill slots of the on-screen bar; a shortcut layout carries one byte per slot.
  static constexpr std::size_t kSkillSlots = 10;

  // Belongs to the tab bound to the constructing thread (the tab's state makes it).
  Requests();

  // The current tab's object, made on first use.
  static Requests& instance();

  // The connections the tab uses in place of its game and data sessions, for its requests and
  // for dialling its servers; a test installs capturing connections here. An empty slot means
  // the tab's own session.
  struct Connections {
    net::Connection* main = nullptr;
    net::Connection* second = nullptr;
  };
  void useConnections(Connections connections);
  // The tab's game (main) or data connection: the one installed, else its own session.
  net::Connection& connection(bool main);

  // Sub-command messages: the command, then the sub-command as the first payload byte (after
  // the message prefix when there is one).
  static net::Message newGameDataMessage(int subCommand);
  static net::Message newAccountMessage(int subCommand);
  static net::Message newPlayerMessage(int subCommand);
  // One text for the whole process (tab 2 uses tab 1's): when not empty it is written before
  // the sub-command byte of every sub-command request.
  static void setMessagePrefix(std::string prefix);
  static std::string messagePrefix();

  // Login, registration and client information. Tab 2's login and client information carry
  // no key text; the object knows which tab it belongs to.
  void login(std::string_view account, std::string_view password, std::string_view version,
             int kind);
  void registerAccount(std::string_view account, std::string_view password,
                       std::string_view guestAccount, std::string_view guestPassword,
                       std::string_view version);
  void sendRegisterForm(std::string_view first, std::string_view second);
  // Tab 2's form: all nine fields in order.
  void sendRegisterForm(std::span<const std::string> fields);
  void sendClientInfo(const ClientInfo& info);
  void sendSecondClientInfo(const ClientInfo& info);
  void sendClientText(const std::optional<std::string>& clientText);
  void sendSecondClientText(const std::optional<std::string>& clientText);
  void echoFirstPing();
  void echoSecondPing();

  // Movement, map and NPCs.
  // The player's position: whether the character is in the air, x, and y when it differs from
  // the y last sent.
  bool sendMove(bool inAir, int32_t charX, std::optional<int32_t> charY);
  void reportMoveTime(int32_t seconds);
  void enterWaypoint();
  void changeZone(int32_t zone, int32_t unused = 0);
  void requestZoneList();
  void teleportToCharacter(int32_t charId);
  void menu(int32_t npcId, int32_t menuId, int32_t optionId);
  void openNpcMenu(int32_t npcId);
  void chooseNpcOption(int npcId, int option);
  void magicTreeRequest(int action);
  void requestMonsterTemplate(int32_t templateId);
  void requestEffectData(int effectId);
  void createCharacter(std::string_view name, int32_t classIndex, int32_t headPart);

  // Items, shops and trade. Item lists are the items' positions; an empty entry is a slot
  // without an item.
  void useItem(int kind, int list, int position, int templateId, int32_t charState);
  void moveItem(int kind, int position);
  void buyItem(int kind, int32_t templateId, int32_t quantity);
  void sellItem(bool confirm, int kind, int value);
  void combine(int action, std::span<const std::optional<int32_t>> items);
  void trade(int action, int32_t playerId, int position, int32_t quantity);
  void claimAchievement(int32_t index);
  // Shows the wait box first.
  void sendChosenBagItems(std::span<const std::optional<int32_t>> items);

  // Clans.
  void clanIconAction(int action, int iconId, std::string_view text);
  void searchClan(std::string_view name);
  void answerClanJoin(int32_t messageId, int answer);
  void requestClanMembers(int32_t clanId);
  void sendClanMessage(int32_t kind, std::string_view text, int32_t clanId);
  void giveClanBeans(int32_t messageId);
  void leaveClan();
  void setMemberRole(int32_t memberId, int roleAction);
  void clanInvite(int action, int32_t charId, int32_t firstValue, int32_t secondValue);
  void requestClanIcon(int iconId);

  // Skills, characters and dialogs.
  void selectSkill(int32_t templateId, std::string_view playerName);
  void sendClassInfo(int classId);
  void skillChargeEvent(int subCommand);
  void requestCharacterInfo(int32_t charId);
  void friendAction(int action, int32_t charId);
  void sendCaptchaChar(char32_t ch);
  void sendInputTexts(std::span<const std::string> fields);
  void requestIntrinsic(int value);
  // Answers to what a server message opened: its menu, its input, and a dialog's buttons.
  void answerServerMenu(int value);
  void answerServerInput(int value, std::string_view text);
  void answerServerDialogNumber(int32_t value);
  void confirmServerDialog();

  // Game data and pictures; most go over the second session when it is usable.
  void requestData();
  void requestMapData();
  void requestSkillData();
  void requestItemData();
  void sendClientDataReady();
  void requestMapTemplate(int32_t mapId);
  // Makes sure the main session is connecting or connected first.
  void requestSmallImage(int32_t imageId);
  void requestBackgroundImage(int itemId);
  void requestPartFrames(int partId);
  void requestImageByName(std::string_view name);
  void requestResource(int action);
  void requestImageSources(std::span<const std::string> ids);
  void answerServerData(int kind, int32_t key, const std::optional<net::Bytes>& data);

  // Character, combat and travel. `facing`, `charX` and `charY` are the player's.
  void sendAttack(std::span<const std::optional<AttackMonster>> monsters,
                  std::span<const std::optional<int32_t>> characters, int32_t mode, int32_t facing);
  void useSkillAtPoint(int value, int facing, int x, int y, int32_t charX, int32_t charY);
  void pickItem(int32_t itemId);
  void returnTownAfterDeath();
  void reviveInPlace();
  void requestChangeMap();
  void requestCharacterList();
  void selectCharacter(int32_t charId);
  void sendMapLoaded();
  void requestFusion(int kind);
  void requestDiscipleInfo();
  void setDiscipleStatus(int status);
  void requestSecondPetInfo();
  void setSecondPetStatus(int status);
  void increaseStat(int32_t subCommand, int32_t statIndex, int32_t amount);
  void magicTreeAction(int action);
  void selectTransportMap(int32_t listIndex);
  void transportNow();
  void requestBeans();
  void spinLuckyWheel(int action, int count);

  // Chat, other players, the consignment shop and the skill shortcuts.
  void chat(std::string_view text);
  void chatPlayer(std::string_view text, int32_t charId);
  void chatWorld(std::string_view text);
  void addEnemy(int action, int32_t charId);
  void playerInvite(int action, int kind, int32_t charId);
  void requestFlagImage(int action, int value);
  void sendChallenge(int32_t value);
  void requestPlayerView(int32_t charId);
  void playerViewAction(int32_t charId, int value);
  // Action 0 offer (id, currency, price, quantity), 1, 2 and 5 (id), 3 buy (id, currency,
  // price), 4 show a page (tab, page in the last two arguments).
  void consignmentAction(int action, int32_t itemId, int currency, int32_t priceOrTab,
                         int32_t quantityOrPage);
  void saveSkillShortcuts(std::span<const int8_t> slots);
  void requestCardCollection(int32_t action, int32_t cardId);
  void sendListChoice(std::string_view listKey, int index);

  // Account and dialog answers.
  void requestGuestAccount(std::string_view text);
  void topUpCard(std::string_view serial, std::string_view code);
  void renameCharacter(std::string_view newName, int32_t value);
  void sendProtectionPassword(int32_t password);
  void sendProtectionCode(int32_t code);
  void cancelProtection(int32_t password);
  void setLockInventory(int32_t code);
  void requestDeleteAccount();
  // Entries of a server menu answered with their text or number; the server alone gives
  // them their meaning, so the two text answers keep their command in the name.
  void answerMenuText53(std::string_view text);
  void answerMenuNumberAfterClosing(int32_t number);
  void answerMenuNumberBeforeClosing(int32_t number);
  void answerMenuText17(std::string_view text);

  // Requests that no screen sends; the server knows them. The client does not know what most
  // of them mean, so their names say what they carry, with the command number only where two
  // carry the same.
  void sendSingleByte(int value);
  void sendGuiTest();
  void sendShortValue(int value);
  void sendTwoOrThreeBytes(int32_t first, int32_t second, int32_t third);
  void sendGameDataText1(std::string_view text);
  void sendNoopByte(int32_t value);
  void sendNoopShort(int32_t value);
  void sendBytePair(int32_t first, int32_t second);
  void sendIntAndByte(int32_t first, int32_t second);
  void sendPlayerShortAndByte(int32_t first, int32_t second);
  void sendPlayerByte(int32_t value);
  void requestSortBox();
  void sendGoldChange(int32_t value);
  void sendSignal39();
  // Shows the wait box first.
  void sendItemWithList(int32_t itemIndex, std::span<const std::optional<int32_t>> items,
                        bool flag);
  void sendValueWithItemList(int32_t value, std::span<const std::optional<int32_t>> items);
  void dropItem(int32_t slot);
  void sendCharacterIds(std::span<const int32_t> charIds);
  void sendText16(std::string_view text);
  void sendDecorationFlag(int action, int32_t decorationId);
  void sendInt36(int32_t value);
  void sendInt59(int32_t value);
  void sendInt62(int32_t value);
  void sendText75(std::string_view text);
  void sendSignal79();
  void sendTextPair(std::string_view first, std::string_view second);
  void requestBox(int value);
  void requestBag(int value);
  void requestBody(int value);
  void requestNumberSpin();
  void requestClearTask();
  void sendGameDataThreeBytes(int32_t first, int32_t second, int32_t third);
  void sendGameDataText34(std::string_view text);
  void sendGameDataIntPair(int32_t first, int32_t second);
  void sendGameDataByteAndInt(int32_t first, int32_t second);
  void sendNamedBlock(std::string_view text, std::span<const int8_t> data);
  void requestRms(std::string_view name);

  // Ping bookkeeping: when each echo last went out (ms since 1970) and the measured times.
  int64_t pingSentAt1() const { return pingSentAt1_.load(); }
  int64_t pingSentAt2() const { return pingSentAt2_.load(); }
  int64_t pingTime1() const { return pingTime1_.load(); }
  int64_t pingTime2() const { return pingTime2_.load(); }
  void setPingTime1(int64_t ms) { pingTime1_.store(ms); }
  void setPingTime2(int64_t ms) { pingTime2_.store(ms); }
  // Set once a resource request had to go over the main session; never cleared.
  bool sentViaMainSession() const { return sentViaMainSession_.load(); }

  // Which connection a request goes to.
  enum class Route {
    Main,
    SecondWhenUsable,         // the second session when connected and not connecting, else the main
    SecondWhenUsableFlagged,  // the same, and a fallback sets sentViaMainSession
    Second,
  };
  // How a request reports a failure of its own.
  enum class OnFailure { Log, Silent };

 private:
  friend class RequestFrame;
  // Hands a built message to the connection the route picks.
  void send(const net::Message& message, Route route);
  bool isSecondTab() const { return tabNumber_ == 2; }
  // Asks the tab's RequestScreens first; a failure there is logged and the request goes on.
  void askScreens(void (RequestScreens::*step)());

  std::mutex connectionsMutex_;
  Connections connections_;

  std::atomic<int64_t> pingSentAt1_{0};
  std::atomic<int64_t> pingSentAt2_{0};
  std::atomic<int64_t> pingTime1_{0};
  std::atomic<int64_t> pingTime2_{0};
  std::atomic<bool> sentViaMainSession_{false};
  Tab* tab_ = nullptr;
  int tabNumber_ = 1;
};

}  // namespace game
