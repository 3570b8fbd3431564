// Every request operation against the exact command and payload it puts on the wire.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"
#include "engine/resources.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/fixtures/stand_in_request_screens.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::AttackMonster;
using game::Requests;

// Expected payloads, written field by field like the requests write them.
struct P {
  // Kept as ints from -128 to 127, the form asInts gives a captured payload, so the two vectors
  // compare directly and a failure prints numbers.
  std::vector<int> bytes;
  // The other writers all end up here, so narrowing to a signed byte happens in one place. The low
  // eight bits are kept: 255 becomes -1 and 300 becomes 44, which is why a row may write 255 where
  // the wire carries -1. Returning the object lets a row chain its fields in wire order.
  P& b(int v) {
    bytes.push_back(static_cast<int8_t>(v));
    return *this;
  }
  // High byte first: 500 is 1 * 256 + 244, which gives 1 and -12. The right shift keeps the sign,
  // so -2 gives -1 and -2.
  P& s(int v) { return b(v >> 8).b(v); }
  // Four bytes, highest first: 70000 gives 0, 1, 17, 112, and -1 gives four bytes of -1.
  P& i(int32_t v) { return b(v >> 24).b(v >> 16).b(v >> 8).b(v); }
  P& t(std::string_view text) {
    // The length counts bytes and not characters, so an accented letter that takes two bytes in
    // UTF-8 adds two. An empty text is still written, as the two bytes 0, 0.
    s(static_cast<int>(text.size()));
    for (char c : text) b(c);
    return *this;
  }
  // Appends bare bytes without a length. Where the wire has a length before a block, the row
  // writes it first with s or i, whichever width that request uses.
  P& raw(const std::vector<int>& more) {
    for (int v : more) b(v);
    return *this;
  }
};

// Widening keeps the sign, so a byte of -1 becomes the int -1 and matches what P stores.
std::vector<int> asInts(const net::Bytes& payload) {
  return std::vector<int>(payload.begin(), payload.end());
}

using Opt = std::optional<int32_t>;

// One row of the table: a call and the single message it must produce. The loop in
// EveryOperationWritesItsCommandAndFields runs each row in the tab it names and compares command
// and payload exactly, so a surplus byte fails as much as a missing one.
struct Case {
  const char* name;
  // Takes the Requests as an argument, so the table can be built before any tab is chosen; the
  // loop passes in the instance of the row's tab.
  std::function<void(Requests&)> call;
  int command;
  P payload;
  // Rows that leave this out run in tab 1. The few that set 2 cover requests whose payload depends
  // on the tab, such as login, which carries the client key only in tab 1.
  int tab = 1;
};

// Kept out of the table's lambdas so that the spans they pass stay valid.
const std::vector<Opt> kThreeWithGap{Opt(3), std::nullopt, Opt(9)};
// A list without gaps, for combine: action 1 writes the count 2 and then 4 and 6. The same action
// refuses a list that has a gap, which RefusedCallsSendNothing checks.
const std::vector<Opt> kTwoItems{Opt(4), Opt(6)};
// The empty second entry shows that an empty text is neither skipped nor left out of the count:
// the count is 2 and the entry goes out as a zero length.
const std::vector<std::string> kFields{"x", ""};
// The form goes out as nine texts in a row with no count before them, unlike sendInputTexts, which
// writes its count first.
const std::vector<std::string> kNineFields{"1", "1", "1", "1", "1", "1", "-1", "name", "pass"};
// Ten slots of -1. The expected row writes them as 255, which P narrows to the same byte.
const std::vector<int8_t> kEmptySlots(10, -1);
// Eleven entries, one more than is written: the expected payload ends at 10, so the surplus slot
// must be dropped.
const std::vector<int8_t> kSlots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// 300 does not fit one byte, so it shows that the ids go out as four bytes each, here 0, 0, 1, 44,
// after a one-byte count.
const std::vector<int32_t> kCharIds{5, 300};
// The negative value shows that a block's bytes pass through unchanged. Its length goes before it
// as a four-byte number, unlike the two-byte length of a text.
const std::vector<int8_t> kBlock{1, -2, 3};
// With the second field false, a monster is written as its id alone, in a single byte.
const std::vector<std::optional<AttackMonster>> kMonster7{AttackMonster{7, false}};
// With the second field true, an attack on monsters alone writes the marker -1 and then the id as
// four bytes: -1, 0, 0, 1, 44. That leaves room for ids above one byte.
const std::vector<std::optional<AttackMonster>> kOwned300{AttackMonster{300, true}};
// For the mixed attack, which writes a count and then one byte for each monster. The second entry
// is an owned one and still gets no -1 marker there: the list goes out as 2, 3, 4.
const std::vector<std::optional<AttackMonster>> kMonsters34{AttackMonster{3, false},
                                                            AttackMonster{4, true}};
const std::vector<std::optional<int32_t>> kChar9{Opt(9)};
// A gap among the characters is treated in two ways: the mixed attack writes it as the id -1,
// while an attack on characters alone is refused.
const std::vector<std::optional<int32_t>> kCharAndGap{Opt(9), std::nullopt};
// A gap among the monsters refuses the attack whether or not there are characters beside it.
const std::vector<std::optional<AttackMonster>> kMonsterAndGap{AttackMonster{7, false},
                                                               std::nullopt};
// Which lists are empty decides the command of sendAttack: monsters alone give 54 and characters
// alone -60. With both filled, the third argument chooses, 2 giving 67 and 1 giving -4. With both
// empty nothing is sent.
const std::vector<std::optional<AttackMonster>> kNoMonsters;
const std::vector<std::optional<int32_t>> kNoChars;

// Taken from the fixture and not spelled out, so that the expected payloads follow the test keys
// if those change. This one closes the login payload in tab 1.
const std::string kKey = fixtures::testProtocolKeys().clientKey;
// Ends the client information text in tab 1; tab 2 and the second session send the text without
// it.
const std::string kInfoKey = fixtures::testProtocolKeys().clientInfoKey;
// registerAccount is handed "ignored" as its fourth argument and must write this value instead
// when a guest name is given. With an empty guest name, neither the name nor a password is
// written.
const std::string kGuest = fixtures::testProtocolKeys().guestPassword;

// Each row must send exactly one message on the main connection; a call that is meant to send
// nothing belongs in RefusedCallsSendNothing. The rows run in order against one Requests per tab,
// so a request that left state behind could affect the rows after it.
std::vector<Case> cases() {
  // Several rows call one operation with different arguments because its fields depend on them.
  // buyItem leaves out a quantity of 1 but writes 2. useItem writes the template only when the
  // position is -1, and a position of 255 counts as -1 because it is narrowed to a signed byte
  // first. trade, friendAction and consignmentAction write only the fields their action uses, and
  // consignment action 9, which is not known, writes just the action byte. When such an operation
  // gains a branch, it needs a row here.
  return {
      // Login, registration, client information.
      {"login", [](Requests& r) { r.login("acc", "pw", "4.9.1", 0); }, -29,
       P().b(0).t("acc").t("pw").t("4.9.1").b(0).t(kKey)},
      {"login guest, empty password", [](Requests& r) { r.login("g1", "", "4.9.1", 1); }, -29,
       P().b(0).t("g1").t("").t("4.9.1").b(1).t(kKey)},
      {"login tab 2 has no key", [](Requests& r) { r.login("acc", "pw", "v", 0); }, -29,
       P().b(0).t("acc").t("pw").t("v").b(0), 2},
      {"registerAccount with guest",
       [](Requests& r) { r.registerAccount("a", "p", "guest", "ignored", "v"); }, -29,
       P().b(1).t("a").t("p").t("guest").t(kGuest)},
      {"registerAccount without guest",
       [](Requests& r) { r.registerAccount("a", "p", "", "x", "v"); }, -29, P().b(1).t("a").t("p")},
      {"sendRegisterForm", [](Requests& r) { r.sendRegisterForm("n", "p"); }, 42,
       P().t("n").t("p")},
      {"sendRegisterForm tab 2", [](Requests& r) { r.sendRegisterForm(kNineFields); }, 42,
       P().t("1").t("1").t("1").t("1").t("1").t("1").t("-1").t("name").t("pass"), 2},
      {"sendClientText", [](Requests& r) { r.sendClientText(std::string("ct")); }, 126,
       P().t("ct")},
      {"sendSecondClientText falls back to main",
       [](Requests& r) { r.sendSecondClientText(std::string("ct")); }, 126, P().t("ct")},
      {"echoFirstPing", [](Requests& r) { r.echoFirstPing(); }, -120, P()},
      {"echoSecondPing", [](Requests& r) { r.echoSecondPing(); }, -121, P()},
      // Movement, map and NPCs.
      {"reportMoveTime", [](Requests& r) { r.reportMoveTime(42); }, -78, P().i(42)},
      {"enterWaypoint", [](Requests& r) { r.enterWaypoint(); }, -23, P()},
      {"changeZone keeps the low byte", [](Requests& r) { r.changeZone(300, 99); }, 21, P().b(44)},
      {"requestZoneList", [](Requests& r) { r.requestZoneList(); }, 29, P()},
      {"teleportToCharacter", [](Requests& r) { r.teleportToCharacter(123456); }, 18,
       P().i(123456)},
      {"menu", [](Requests& r) { r.menu(5, 1, 0); }, 22, P().b(5).b(1).b(0)},
      {"openNpcMenu", [](Requests& r) { r.openNpcMenu(300); }, 33, P().s(300)},
      {"chooseNpcOption", [](Requests& r) { r.chooseNpcOption(21, 2); }, 32, P().s(21).b(2)},
      {"magicTreeRequest", [](Requests& r) { r.magicTreeRequest(2); }, -34, P().b(2)},
      {"magicTreeAction", [](Requests& r) { r.magicTreeAction(1); }, -34, P().b(1)},
      {"requestMonsterTemplate", [](Requests& r) { r.requestMonsterTemplate(50); }, 11, P().b(50)},
      {"requestEffectData", [](Requests& r) { r.requestEffectData(-2); }, -66, P().b(255).b(254)},
      {"createCharacter", [](Requests& r) { r.createCharacter("Hero", 1, 7); }, -28,
       P().b(2).t("Hero").b(1).b(7)},
      {"requestChangeMap", [](Requests& r) { r.requestChangeMap(); }, -33, P()},
      {"sendMapLoaded", [](Requests& r) { r.sendMapLoaded(); }, -39, P()},
      {"returnTownAfterDeath", [](Requests& r) { r.returnTownAfterDeath(); }, -15, P()},
      {"reviveInPlace", [](Requests& r) { r.reviveInPlace(); }, -16, P()},
      {"selectTransportMap", [](Requests& r) { r.selectTransportMap(3); }, -91, P().b(3)},
      {"transportNow", [](Requests& r) { r.transportNow(); }, -105, P()},
      // Items, shops and trade.
      {"useItem by template", [](Requests& r) { r.useItem(0, 1, -1, 193, 0); }, -43,
       P().b(0).b(1).b(-1).s(193)},
      {"useItem by position", [](Requests& r) { r.useItem(0, 1, 4, 193, 0); }, -43,
       P().b(0).b(1).b(4)},
      {"useItem position 255 is -1", [](Requests& r) { r.useItem(0, 1, 255, 7, 0); }, -43,
       P().b(0).b(1).b(-1).s(7)},
      {"moveItem", [](Requests& r) { r.moveItem(4, 12); }, -40, P().b(4).b(12)},
      {"buyItem one", [](Requests& r) { r.buyItem(3, 500, 1); }, 6, P().b(3).s(500)},
      {"buyItem several", [](Requests& r) { r.buyItem(3, 500, 2); }, 6, P().b(3).s(500).s(2)},
      {"sellItem ask", [](Requests& r) { r.sellItem(false, 1, 8); }, 7, P().b(0).b(1).s(8)},
      {"sellItem confirm", [](Requests& r) { r.sellItem(true, 1, 8); }, 7, P().b(1).b(1).s(8)},
      {"combine empty list", [](Requests& r) { r.combine(1, {}); }, -81, P().b(1).b(0)},
      {"combine items", [](Requests& r) { r.combine(1, kTwoItems); }, -81, P().b(1).b(2).b(4).b(6)},
      {"combine other action ignores the list", [](Requests& r) { r.combine(0, kThreeWithGap); },
       -81, P().b(0)},
      {"trade invite", [](Requests& r) { r.trade(0, 77, 9, 9); }, -86, P().b(0).i(77)},
      {"trade accept", [](Requests& r) { r.trade(1, 77, 9, 9); }, -86, P().b(1).i(77)},
      {"trade offer", [](Requests& r) { r.trade(2, -1, 5, 3); }, -86, P().b(2).b(5).i(3)},
      {"trade cancel", [](Requests& r) { r.trade(3, 77, 5, 3); }, -86, P().b(3)},
      {"trade take back", [](Requests& r) { r.trade(4, 77, 5, 3); }, -86, P().b(4).b(5)},
      {"trade done", [](Requests& r) { r.trade(7, 77, 5, 3); }, -86, P().b(7)},
      {"claimAchievement", [](Requests& r) { r.claimAchievement(6); }, -76, P().b(6)},
      {"sendChosenBagItems skips gaps", [](Requests& r) { r.sendChosenBagItems(kThreeWithGap); },
       13, P().b(3).b(9)},
      {"sendItemWithList", [](Requests& r) { r.sendItemWithList(2, kThreeWithGap, true); }, 14,
       P().b(1).b(2).b(3).b(9)},
      {"sendValueWithItemList counts present items",
       [](Requests& r) { r.sendValueWithItemList(70000, kThreeWithGap); }, 38,
       P().i(70000).b(2).b(3).b(9)},
      {"dropItem", [](Requests& r) { r.dropItem(3); }, -18, P().b(3)},
      {"requestBox", [](Requests& r) { r.requestBox(1); }, -35, P().b(1)},
      {"requestBag", [](Requests& r) { r.requestBag(2); }, -36, P().b(2)},
      {"requestBody", [](Requests& r) { r.requestBody(3); }, -37, P().b(3)},
      {"consignment offer", [](Requests& r) { r.consignmentAction(0, 12, 1, 5000, 2); }, -100,
       P().b(0).s(12).b(1).i(5000).i(2)},
      {"consignment cancel", [](Requests& r) { r.consignmentAction(1, 12, 0, 0, 0); }, -100,
       P().b(1).s(12)},
      {"consignment take money", [](Requests& r) { r.consignmentAction(2, 12, 0, 0, 0); }, -100,
       P().b(2).s(12)},
      {"consignment buy", [](Requests& r) { r.consignmentAction(3, 12, 1, 900, 5); }, -100,
       P().b(3).s(12).b(1).i(900)},
      {"consignment page", [](Requests& r) { r.consignmentAction(4, -1, 0, 1, 0); }, -100,
       P().b(4).b(1).b(0)},
      {"consignment up top", [](Requests& r) { r.consignmentAction(5, 12, 0, 0, 0); }, -100,
       P().b(5).s(12)},
      {"consignment unknown action", [](Requests& r) { r.consignmentAction(9, 12, 1, 2, 3); }, -100,
       P().b(9)},
      // Clans.
      {"clanIconAction create", [](Requests& r) { r.clanIconAction(1, 5, "x"); }, -46, P().b(1)},
      {"clanIconAction leave", [](Requests& r) { r.clanIconAction(3, 5, "x"); }, -46, P().b(3)},
      {"clanIconAction choose", [](Requests& r) { r.clanIconAction(2, 5, "Bang"); }, -46,
       P().b(2).b(5).t("Bang")},
      {"clanIconAction slogan", [](Requests& r) { r.clanIconAction(4, 5, ""); }, -46,
       P().b(4).b(5).t("")},
      {"searchClan empty", [](Requests& r) { r.searchClan(""); }, -47, P().t("")},
      {"answerClanJoin", [](Requests& r) { r.answerClanJoin(99, 1); }, -49, P().i(99).b(1)},
      {"requestClanMembers", [](Requests& r) { r.requestClanMembers(7); }, -50, P().i(7)},
      {"sendClanMessage chat", [](Requests& r) { r.sendClanMessage(0, "hi", 7); }, -51,
       P().b(0).t("hi")},
      {"sendClanMessage beans", [](Requests& r) { r.sendClanMessage(1, "hi", 7); }, -51, P().b(1)},
      {"sendClanMessage join", [](Requests& r) { r.sendClanMessage(2, "hi", 7); }, -51,
       P().b(2).i(7)},
      {"giveClanBeans", [](Requests& r) { r.giveClanBeans(11); }, -54, P().i(11)},
      {"leaveClan", [](Requests& r) { r.leaveClan(); }, -55, P()},
      {"setMemberRole", [](Requests& r) { r.setMemberRole(8, -1); }, -56, P().i(8).b(-1)},
      {"clanInvite invite", [](Requests& r) { r.clanInvite(0, 12, 1, 2); }, -57, P().b(0).i(12)},
      {"clanInvite answer", [](Requests& r) { r.clanInvite(1, 12, 1, 2); }, -57,
       P().b(1).i(1).i(2)},
      {"clanInvite decline", [](Requests& r) { r.clanInvite(2, 12, 1, 2); }, -57,
       P().b(2).i(1).i(2)},
      {"clanInvite other", [](Requests& r) { r.clanInvite(3, 12, 1, 2); }, -57, P().b(3)},
      {"requestClanIcon", [](Requests& r) { r.requestClanIcon(30); }, -62, P().b(30)},
      // Skills, characters and dialogs.
      {"selectSkill", [](Requests& r) { r.selectSkill(300, "me"); }, 34, P().s(300)},
      {"sendClassInfo", [](Requests& r) { r.sendClassInfo(2); }, -41, P().b(2)},
      {"skillChargeEvent", [](Requests& r) { r.skillChargeEvent(8); }, -45, P().b(8)},
      {"requestCharacterInfo", [](Requests& r) { r.requestCharacterInfo(5); }, -79, P().i(5)},
      {"friendAction list", [](Requests& r) { r.friendAction(0, -1); }, -80, P().b(0)},
      {"friendAction add", [](Requests& r) { r.friendAction(1, 12); }, -80, P().b(1).i(12)},
      {"sendCaptchaChar", [](Requests& r) { r.sendCaptchaChar(U'a'); }, -85, P().b(0).b(97)},
      {"sendCaptchaChar keeps the low byte", [](Requests& r) { r.sendCaptchaChar(U'\u0103'); }, -85,
       P().b(0).b(3)},
      {"sendInputTexts", [](Requests& r) { r.sendInputTexts(kFields); }, -125,
       P().b(2).t("x").t("")},
      {"requestIntrinsic", [](Requests& r) { r.requestIntrinsic(0); }, 112, P().b(0)},
      {"answerServerMenu", [](Requests& r) { r.answerServerMenu(513); }, 27, P().s(513)},
      {"answerServerInput", [](Requests& r) { r.answerServerInput(2, "ok"); }, 88,
       P().s(2).t("ok")},
      {"answerServerDialogNumber", [](Requests& r) { r.answerServerDialogNumber(-5); }, 37,
       P().i(-5)},
      {"confirmServerDialog", [](Requests& r) { r.confirmServerDialog(); }, 50, P()},
      // Game data and pictures (second session down: main).
      {"requestData", [](Requests& r) { r.requestData(); }, -87, P()},
      {"requestMapData", [](Requests& r) { r.requestMapData(); }, -28, P().b(6)},
      {"requestSkillData", [](Requests& r) { r.requestSkillData(); }, -28, P().b(7)},
      {"requestItemData", [](Requests& r) { r.requestItemData(); }, -28, P().b(8)},
      {"sendClientDataReady", [](Requests& r) { r.sendClientDataReady(); }, -28, P().b(13)},
      {"requestMapTemplate keeps the low byte", [](Requests& r) { r.requestMapTemplate(300); }, -28,
       P().b(10).b(44)},
      {"requestSmallImage", [](Requests& r) { r.requestSmallImage(70000); }, -67, P().i(70000)},
      {"requestBackgroundImage", [](Requests& r) { r.requestBackgroundImage(513); }, -32,
       P().s(513)},
      {"requestPartFrames", [](Requests& r) { r.requestPartFrames(9); }, -63, P().b(9)},
      {"requestImageByName", [](Requests& r) { r.requestImageByName("logo"); }, 66, P().t("logo")},
      {"requestResource", [](Requests& r) { r.requestResource(3); }, -74, P().b(3)},
      {"requestImageSources empty", [](Requests& r) { r.requestImageSources({}); }, -111, P().s(0)},
      {"requestImageSources", [](Requests& r) { r.requestImageSources(kFields); }, -111,
       P().s(2).t("x").t("")},
      {"answerServerData missing", [](Requests& r) { r.answerServerData(1, -1, std::nullopt); },
       -110, P().b(1).i(-1)},
      {"answerServerData",
       [](Requests& r) {
         // With data present, the payload is the kind, the second argument as four bytes, the
         // data's size as two bytes and then the data: 1, 0, 0, 0, 4, 0, 2, 1, 2. The size comes
         // from the data, not from the 4. Without data, the size is left out as well, and kind 0
         // writes nothing after itself.
         r.answerServerData(1, 4, net::Bytes{1, 2});
       },
       -110, P().b(1).i(4).s(2).b(1).b(2)},
      {"answerServerData other kind", [](Requests& r) { r.answerServerData(0, 4, net::Bytes{1}); },
       -110, P().b(0)},
      // Combat and the player's character.
      {"sendAttack monster", [](Requests& r) { r.sendAttack(kMonster7, kNoChars, 1, 1); }, 54,
       P().b(7).b(1)},
      {"sendAttack owned monster", [](Requests& r) { r.sendAttack(kOwned300, kNoChars, 1, 1); }, 54,
       P().b(-1).i(300).b(1)},
      {"sendAttack characters", [](Requests& r) { r.sendAttack(kNoMonsters, kChar9, 2, -1); }, -60,
       P().i(9).b(-1)},
      {"sendAttack mixed, character focus",
       [](Requests& r) { r.sendAttack(kMonsters34, kChar9, 2, -1); }, 67,
       P().b(2).b(3).b(4).i(9).b(-1)},
      {"sendAttack mixed, monster focus, gap",
       [](Requests& r) { r.sendAttack(kMonsters34, kCharAndGap, 1, 1); }, -4,
       P().b(2).b(3).b(4).i(9).i(-1).b(1)},
      {"useSkillAtPoint", [](Requests& r) { r.useSkillAtPoint(3, 1, -1, -1, 100, 250); }, -45,
       P().b(20).b(3).s(100).s(250).b(1).s(-1).s(-1)},
      {"pickItem", [](Requests& r) { r.pickItem(1000); }, -20, P().s(1000)},
      {"requestCharacterList", [](Requests& r) { r.requestCharacterList(); }, -38, P()},
      {"selectCharacter", [](Requests& r) { r.selectCharacter(31); }, -38, P().i(31)},
      {"requestFusion", [](Requests& r) { r.requestFusion(4); }, 125, P().b(4)},
      {"requestDiscipleInfo", [](Requests& r) { r.requestDiscipleInfo(); }, -107, P()},
      {"setDiscipleStatus", [](Requests& r) { r.setDiscipleStatus(3); }, -108, P().b(3)},
      {"requestSecondPetInfo", [](Requests& r) { r.requestSecondPetInfo(); }, 3, P().b(0)},
      {"setSecondPetStatus", [](Requests& r) { r.setSecondPetStatus(3); }, 3, P().b(1).b(3)},
      {"increaseStat", [](Requests& r) { r.increaseStat(16, 2, 100); }, -30, P().b(16).b(2).s(100)},
      {"increaseStat for the disciple", [](Requests& r) { r.increaseStat(18, 0, 10); }, -30,
       P().b(18).b(0).s(10)},
      {"requestBeans", [](Requests& r) { r.requestBeans(); }, -114, P()},
      {"spinLuckyWheel", [](Requests& r) { r.spinLuckyWheel(2, 7); }, -127, P().b(2).b(7)},
      {"spinLuckyWheel without count", [](Requests& r) { r.spinLuckyWheel(1, 0); }, -127, P().b(1)},
      // Chat and other players.
      {"chat", [](Requests& r) { r.chat("xin chào"); }, 44, P().t("xin chào")},
      {"chatPlayer", [](Requests& r) { r.chatPlayer("hi", 5); }, -72, P().i(5).t("hi")},
      {"chatWorld", [](Requests& r) { r.chatWorld("all"); }, -71, P().t("all")},
      {"addEnemy list", [](Requests& r) { r.addEnemy(0, 12); }, -99, P().b(0)},
      {"addEnemy add", [](Requests& r) { r.addEnemy(1, 12); }, -99, P().b(1).i(12)},
      {"addEnemy remove", [](Requests& r) { r.addEnemy(2, 12); }, -99, P().b(2).i(12)},
      {"playerInvite", [](Requests& r) { r.playerInvite(1, 4, -1); }, -59, P().b(1).b(4).i(-1)},
      {"requestFlagImage open", [](Requests& r) { r.requestFlagImage(0, 255); }, -103, P().b(0)},
      {"requestFlagImage picture", [](Requests& r) { r.requestFlagImage(2, 3); }, -103,
       P().b(2).b(3)},
      {"sendChallenge", [](Requests& r) { r.sendChallenge(-1); }, -118, P().i(-1)},
      {"requestPlayerView", [](Requests& r) { r.requestPlayerView(5); }, -30, P().b(63).i(5)},
      {"playerViewAction", [](Requests& r) { r.playerViewAction(5, 2); }, -30, P().b(64).i(5).s(2)},
      {"saveSkillShortcuts empty", [](Requests& r) { r.saveSkillShortcuts(kEmptySlots); }, -113,
       P().raw(std::vector<int>(10, 255))},
      {"saveSkillShortcuts writes the bar's ten slots",
       [](Requests& r) { r.saveSkillShortcuts(kSlots); }, -113,
       P().raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"requestCardCollection list", [](Requests& r) { r.requestCardCollection(0, -1); }, 127,
       P().b(0)},
      {"requestCardCollection use", [](Requests& r) { r.requestCardCollection(1, 40); }, 127,
       P().b(1).s(40)},
      {"sendListChoice", [](Requests& r) { r.sendListChoice("key", 2); }, -96, P().t("key").b(2)},
      // Account and dialog answers.
      {"requestGuestAccount", [](Requests& r) { r.requestGuestAccount(""); }, -101, P().t("").b(1)},
      {"topUpCard", [](Requests& r) { r.topUpCard("S123", "C456"); }, -28,
       P().b(16).t("S123").t("C456")},
      {"renameCharacter", [](Requests& r) { r.renameCharacter("Abc", 7); }, -28,
       P().b(18).i(7).t("Abc")},
      {"sendProtectionPassword", [](Requests& r) { r.sendProtectionPassword(123456); }, -28,
       P().b(37).i(123456)},
      {"sendProtectionCode", [](Requests& r) { r.sendProtectionCode(42); }, -28, P().b(39).i(42)},
      {"cancelProtection", [](Requests& r) { r.cancelProtection(123456); }, -28,
       P().b(41).i(123456)},
      {"setLockInventory", [](Requests& r) { r.setLockInventory(654321); }, -104, P().i(654321)},
      {"requestDeleteAccount", [](Requests& r) { r.requestDeleteAccount(); }, 69, P()},
      {"answerMenuText53", [](Requests& r) { r.answerMenuText53("a"); }, 53, P().t("a")},
      {"answerMenuNumberAfterClosing", [](Requests& r) { r.answerMenuNumberAfterClosing(76); }, 76,
       P().i(76)},
      {"answerMenuNumberBeforeClosing", [](Requests& r) { r.answerMenuNumberBeforeClosing(77); },
       77, P().i(77)},
      {"answerMenuText17", [](Requests& r) { r.answerMenuText17("b"); }, 17, P().t("b")},
      // The requests no screen sends.
      {"sendSingleByte", [](Requests& r) { r.sendSingleByte(5); }, -44, P().b(5)},
      {"sendGuiTest", [](Requests& r) { r.sendGuiTest(); }, 1, P()},
      {"sendShortValue", [](Requests& r) { r.sendShortValue(-2); }, -53, P().s(-2)},
      {"sendTwoOrThreeBytes without third", [](Requests& r) { r.sendTwoOrThreeBytes(1, 2, -1); },
       40, P().b(1).b(2)},
      {"sendTwoOrThreeBytes with third", [](Requests& r) { r.sendTwoOrThreeBytes(1, 2, 0); }, 40,
       P().b(1).b(2).b(0)},
      {"sendGameDataText1", [](Requests& r) { r.sendGameDataText1("t"); }, -28, P().b(1).t("t")},
      {"sendNoopByte", [](Requests& r) { r.sendNoopByte(300); }, -28, P().b(12).b(44)},
      {"sendNoopShort", [](Requests& r) { r.sendNoopShort(300); }, -28, P().b(9).s(300)},
      {"sendBytePair", [](Requests& r) { r.sendBytePair(1, 2); }, 35, P().b(1).b(2)},
      {"sendIntAndByte", [](Requests& r) { r.sendIntAndByte(1, 2); }, 90, P().i(1).b(2)},
      {"sendPlayerShortAndByte", [](Requests& r) { r.sendPlayerShortAndByte(300, 2); }, -30,
       P().b(17).s(300).b(2)},
      {"sendPlayerByte", [](Requests& r) { r.sendPlayerByte(4); }, -30, P().b(22).b(4)},
      {"requestSortBox", [](Requests& r) { r.requestSortBox(); }, -30, P().b(19)},
      {"sendGoldChange", [](Requests& r) { r.sendGoldChange(1000); }, -30, P().b(21).i(1000)},
      {"sendSignal39", [](Requests& r) { r.sendSignal39(); }, 39, P()},
      {"sendCharacterIds empty", [](Requests& r) { r.sendCharacterIds({}); }, 18, P().b(0)},
      {"sendCharacterIds", [](Requests& r) { r.sendCharacterIds(kCharIds); }, 18,
       P().b(2).i(5).i(300)},
      {"sendText16", [](Requests& r) { r.sendText16("a"); }, 16, P().t("a")},
      {"sendDecorationFlag without decoration", [](Requests& r) { r.sendDecorationFlag(0, -1); },
       24, P().b(0)},
      {"sendDecorationFlag with decoration", [](Requests& r) { r.sendDecorationFlag(2, 15); }, 24,
       P().b(-1)},
      {"sendInt36", [](Requests& r) { r.sendInt36(36); }, 36, P().i(36)},
      {"sendInt59", [](Requests& r) { r.sendInt59(59); }, 59, P().i(59)},
      {"sendInt62", [](Requests& r) { r.sendInt62(62); }, 62, P().i(62)},
      {"sendText75", [](Requests& r) { r.sendText75("q"); }, 75, P().t("q")},
      {"sendSignal79", [](Requests& r) { r.sendSignal79(); }, 79, P()},
      {"sendTextPair", [](Requests& r) { r.sendTextPair("a", "b"); }, 91, P().t("a").t("b")},
      {"requestNumberSpin", [](Requests& r) { r.requestNumberSpin(); }, -126, P()},
      {"requestClearTask", [](Requests& r) { r.requestClearTask(); }, -28, P().b(17)},
      {"sendGameDataThreeBytes", [](Requests& r) { r.sendGameDataThreeBytes(1, 2, 3); }, -28,
       P().b(33).b(1).b(2).b(3)},
      {"sendGameDataText34", [](Requests& r) { r.sendGameDataText34("z"); }, -28, P().b(34).t("z")},
      {"sendGameDataIntPair", [](Requests& r) { r.sendGameDataIntPair(1, 2); }, -28,
       P().b(38).i(1).i(2)},
      {"sendGameDataByteAndInt", [](Requests& r) { r.sendGameDataByteAndInt(1, 2); }, -28,
       P().b(40).b(1).i(2)},
      {"sendNamedBlock", [](Requests& r) { r.sendNamedBlock("k", kBlock); }, -30,
       P().b(60).t("k").i(3).b(1).b(-2).b(3)},
      {"sendNamedBlock empty", [](Requests& r) { r.sendNamedBlock("k", {}); }, -30,
       P().b(60).t("k").i(0)},
      {"requestRms", [](Requests& r) { r.requestRms("KSkill"); }, -30, P().b(61).t("KSkill")},
  };
}

// Runs the whole table over two tabs, because some payloads depend on the tab's number. Both
// second sessions are down, so that requests which prefer them fall back and each row can be read
// from its tab's main connection.
TEST(RequestBytes, EveryOperationWritesItsCommandAndFields) {
  fixtures::installTestProtocolKeys();
  game::Tab tab1(1), tab2(2);
  fixtures::CapturingConnection main1, second1, main2, second2;
  // Has to be set before the loop: with a usable second session, rows such as requestMapData would
  // go there and their main connection would stay empty.
  second1.connected = false;
  second2.connected = false;
  {
    // instance() answers for the tab in scope, so each tab is set up inside a block of its own
    // that ends before the next begins.
    game::TabScope scope(tab1);
    Requests::instance().useConnections({&main1, &second1});
    fixtures::StandInRequestScreens::install();
  }
  {
    game::TabScope scope(tab2);
    Requests::instance().useConnections({&main2, &second2});
    fixtures::StandInRequestScreens::install();
  }
  // The table is a temporary, which the range-based loop keeps alive until its end, so the
  // reference stays valid.
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    game::Tab& tab = c.tab == 2 ? tab2 : tab1;
    fixtures::CapturingConnection& main = c.tab == 2 ? main2 : main1;
    // Must be opened before instance() is called below, since that call picks the Requests of the
    // tab in scope. It closes with each turn of the loop, so a row for tab 2 does not carry over
    // to the next.
    game::TabScope scope(tab);
    c.call(Requests::instance());
    // Taking the messages also clears them, so the next row starts from an empty connection.
    auto sent = main.take();
    // Guards the index below. A wrong count ends the whole test at this row, while a wrong command
    // or payload is only noted and the remaining rows still run.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, c.command);
    EXPECT_EQ(asInts(sent[0].payload), c.payload.bytes);
  }
  // Shows that no row reached a second session as well as the main one.
  EXPECT_TRUE(second1.take().empty());
  // The rows for tab 2 have already taken their own messages, so anything left here would have
  // come from a row that ran in tab 1.
  EXPECT_TRUE(main2.take().empty());
}

// Calls that a request refuses before building anything.
TEST(RequestBytes, RefusedCallsSendNothing) {
  fixtures::installTestProtocolKeys();
  game::Tab tab(1);
  game::TabScope scope(tab);
  fixtures::CapturingConnection main;
  Requests& r = Requests::instance();
  // The second connection may be null here because none of the calls below is one of the requests
  // routed to it.
  r.useConnections({&main, nullptr});
  // One item present and one missing. combine refuses the whole list, where sendChosenBagItems in
  // the table above skips the gap and sends the rest.
  const std::vector<Opt> withGap{Opt(1), std::nullopt};
  // One slot short of the ten that are written. A bar that is too long is cut to ten, but one that
  // is too short is refused outright.
  const std::vector<int8_t> shortBar(9, 0);
  // The calls take no argument, unlike those of Case, because all of them use the one Requests
  // above. They capture it and the lists by reference, which holds because the array is used up
  // within this function. The entries sit just beside accepted ones: sendAttack takes modes 1 and
  // 2 with both lists filled but not 0 or 3, and useItem is accepted with a last argument of 0 but
  // not of 14.
  const struct {
    const char* name;
    std::function<void()> call;
  } refused[] = {
      {"useItem while dead", [&] { r.useItem(0, 1, 4, -1, 14); }},
      {"sendClientText without text", [&] { r.sendClientText(std::nullopt); }},
      {"sendAttack mode 0", [&] { r.sendAttack(kMonster7, kChar9, 0, 1); }},
      {"sendAttack mixed with mode 3", [&] { r.sendAttack(kMonster7, kChar9, 3, 1); }},
      {"sendAttack with nothing", [&] { r.sendAttack(kNoMonsters, kNoChars, 1, 1); }},
      {"sendAttack with an empty character", [&] { r.sendAttack(kNoMonsters, kCharAndGap, 2, 1); }},
      {"sendAttack with an empty monster", [&] { r.sendAttack(kMonsterAndGap, kNoChars, 1, 1); }},
      {"sendAttack mixed with an empty monster",
       [&] { r.sendAttack(kMonsterAndGap, kChar9, 1, 1); }},
      {"combine with an empty item", [&] { r.combine(1, withGap); }},
      {"saveSkillShortcuts shorter than the bar", [&] { r.saveSkillShortcuts(shortBar); }},
      {"sendDecorationFlag action 1", [&] { r.sendDecorationFlag(1, -1); }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    c.call();
    // Also clears the connection, so a call that wrongly sends is reported under its own name and
    // not again under the next.
    EXPECT_TRUE(main.take().empty());
  }
}

// Follows one ClientInfo through four sends: before the packaged info data exists, after it is
// written, over the second session, and from tab 2. The order matters, since the file written for
// the second send stays in place for the last two.
TEST(RequestBytes, ClientInformation) {
  fixtures::installTestProtocolKeys();
  // A fresh folder holds no res/info yet, which the first send relies on.
  fixtures::TempDir temp;
  engine::files::setDataFolder(temp.path() / "data");
  engine::files::setResourceFolder(temp.path() / "assets");
  // Makes the lookups go to the folder just set and not to anything cached before.
  engine::resources::clearCache();
  game::Tab tab1(1), tab2(2);
  fixtures::CapturingConnection main, second;
  second.connected = false;  // the second variant goes there anyway
  // The 14 bytes that come before the text: the sub-command 2, the client type, the zoom, a zero,
  // the screen's width and height as four bytes each, then 1 and 0. 1280 goes out as 0, 0, 5, 0
  // and 720 as 0, 0, 2, -48. Only the type is a parameter; the zoom and the sizes repeat those put
  // into info below and must change together with them.
  const auto head = [](int type) { return P().b(2).b(type).b(2).b(0).i(1280).i(720).b(1).b(0); };

  game::ClientInfo info;
  info.clientType = 4;
  info.zoomLevel = 2;
  info.screenWidth = 1280;
  info.screenHeight = 720;
  {
    game::TabScope scope(tab1);
    Requests& r = Requests::instance();
    r.useConnections({&main, &second});

    r.sendClientInfo(info);
    auto sent = main.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, -29);
    // In tab 1 the key ends the text after a further bar. There is no info data yet, so the
    // payload stops at the text, without even a zero length.
    EXPECT_EQ(asInts(sent[0].payload), head(4).t("Pc platform xxx|4.9.1|" + kInfoKey).bytes);

    // The packaged info data follows the text.
    info.clientType = 7;
    // 300 bytes are more than one byte can count, so the check below also covers both bytes of the
    // length, 1 and 44. The write is asserted because the remaining sends expect this file.
    ASSERT_TRUE(engine::files::writeAtomically(temp.path() / "assets/res/info",
                                               std::vector<uint8_t>(300, 5)));
    // Needed after the write: the send above has already looked for this resource and found none,
    // and the next one has to look again.
    engine::resources::clearCache();
    r.sendClientInfo(info);
    sent = main.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        asInts(sent[0].payload),
        head(7).t("Pc platform xxx|4.9.1|" + kInfoKey).s(300).raw(std::vector<int>(300, 5)).bytes);

    // The second session's request has no key.
    r.sendSecondClientInfo(info);
    // The second session is marked as down and still receives the message, while main gets
    // nothing: this request does not fall back.
    EXPECT_TRUE(main.take().empty());
    sent = second.take();
    ASSERT_EQ(sent.size(), 1u);
    // Both the key and the bar before it are gone, so the text ends with the version. The info
    // data follows as before.
    EXPECT_EQ(asInts(sent[0].payload),
              head(7).t("Pc platform xxx|4.9.1").s(300).raw(std::vector<int>(300, 5)).bytes);
  }
  {
    game::TabScope scope(tab2);
    Requests& r = Requests::instance();
    // Uses the same two connections as tab 1, so a difference in the text can come only from the
    // tab.
    r.useConnections({&main, &second});
    // No key in tab 2's text.
    info.clientType = 4;
    r.sendClientInfo(info);
    auto sent = main.take();
    ASSERT_EQ(sent.size(), 1u);
    // This is the main session, which carried the key in tab 1; here the text ends at the version.
    // The info data is not tied to the tab and still follows.
    EXPECT_EQ(asInts(sent[0].payload),
              head(4).t("Pc platform xxx|4.9.1").s(300).raw(std::vector<int>(300, 5)).bytes);
  }
}

TEST(RequestBytes, SubCommandMakers) {
  fixtures::installTestProtocolKeys();
  // The messages are made while the arrays are being filled, before any tab or scope exists: the
  // makers are static and need no instance. They only build a message and send nothing.
  const struct {
    net::Message message;
    int command;
  } made[] = {
      {Requests::newGameDataMessage(10), -28},
      {Requests::newAccountMessage(2), -29},
      {Requests::newPlayerMessage(300), -30},
  };
  EXPECT_EQ(asInts(made[0].message.getData()), std::vector<int>{10});
  EXPECT_EQ(asInts(made[1].message.getData()), std::vector<int>{2});
  // The sub-command is narrowed to one byte, so 300 becomes 300 - 256 = 44.
  EXPECT_EQ(asInts(made[2].message.getData()), std::vector<int>{44});
  // The command is kept beside the payload and is not part of it, so the payloads checked above
  // hold the sub-command alone.
  for (const auto& m : made) EXPECT_EQ(m.message.command(), m.command);

  // A prefix goes before the sub-command as a text; requests without a sub-command carry none.
  fixtures::CapturingConnection main;
  game::Tab tab{1};
  game::TabScope scope(tab);
  Requests& r = Requests::instance();
  // One connection serves as both sessions, so requestMapData, which prefers the second, lands in
  // the same list as requestZoneList and the order of sending is kept.
  r.useConnections({&main, &main});
  for (const std::string prefix : {"", "k7"}) {
    SCOPED_TRACE(prefix);
    // Set through a static function, so it applies to the static makers and to the requests of r
    // alike, without being passed to either.
    Requests::setMessagePrefix(prefix);
    // With "k7" the payload is 0, 2, 107, 55, 2: the prefix's length, its two characters and then
    // the sub-command. With an empty prefix not even a zero length is written, so the payload is
    // the sub-command alone.
    EXPECT_EQ(asInts(Requests::newAccountMessage(2).getData()),
              (prefix.empty() ? P() : P().t(prefix)).b(2).bytes);
    r.requestZoneList();
    r.requestMapData();
    const auto sent = main.take();
    ASSERT_EQ(sent.size(), 2u);
    // requestZoneList has no sub-command, so its payload stays empty under either prefix.
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_EQ(sent[1].command, -28);
    // The prefix also reaches messages built inside a request: with "k7" this one reads 0, 2, 107,
    // 55, 6.
    EXPECT_EQ(asInts(sent[1].payload), (prefix.empty() ? P() : P().t(prefix)).b(6).bytes);
  }
  // The prefix is not tied to this test's Requests, so it is put back to empty; otherwise later
  // tests in the same process would find "k7" before their sub-commands.
  Requests::setMessagePrefix("");
}

}  // namespace
