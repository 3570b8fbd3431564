#pragma once

// The meadow's market (invented), served on top of the world scenario and the meadow's life:
// a draper whose shop sells clothes and letters and buys letters back, the visitor who trades
// an item for an item, and a smith who combines two items into a better one. The bag goes
// through the steps in that order (worldBag, then bought trousers, then the letters sold, then
// the trousers traded for a letter, then the shirt and the letter combined); each answer sends
// the whole bag as it then is, as a server does.
//
// The requests are told apart by their whole payload (a talk to an NPC starts with the high
// byte of its template id, the same for every NPC here), so a request for anything else, or
// the steps in another order, gets no answer of the market.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

// ---- The market's NPCs: template ids after the village keeper's, where they stand, and their
// figures, each of its own parts (see worldPeople).
constexpr int kMarketDraper = 1;
constexpr int kMarketSmith = 2;
constexpr int kMarketDraperX = 180;
constexpr int kMarketSmithX = 380;
constexpr int kMarketNpcY = 357;

inline std::vector<NpcTemplateRow> marketNpcTemplates() {
  const WorldPerson& draper = worldPerson("draper");
  const WorldPerson& smith = worldPerson("smith");
  return {{"Cô Sáu Vải", draper.head, draper.body, draper.legs, {"Mua", "Bán"}},
          {"Ông Bảy Rèn", smith.head, smith.body, smith.legs, {"Ghép", "đồ"}}};
}

// The meadow with the market's NPCs beside the village keeper.
inline WorldMap marketMeadowMap() {
  WorldMap map = meadowMap();
  map.npcs.push_back({kMarketDraper, kMarketDraperX, kMarketNpcY, 0, 0});
  map.npcs.push_back({kMarketSmith, kMarketSmithX, kMarketNpcY, 0, 0});
  return map;
}

// ---- The goods (the game data's item templates: 0 the shirt, 1 the trousers, 2 the letter).
constexpr int kMarketShirt = 0;
constexpr int kMarketTrousers = 1;
constexpr int kMarketLetter = 2;
constexpr int32_t kMarketTrousersPrice = 150;
// What the draper pays for the player's two letters.
constexpr int32_t kMarketLettersSale = 30;
// The money of the player's load (playerLoadAll), and its diamonds.
constexpr int64_t kMarketMoney = 125000;
constexpr int32_t kMarketDiamonds = 12;
constexpr int32_t kMarketLockedDiamonds = 40;
// The visitor's offer and the smith's result: the shirt with a better option.
constexpr int kMarketCombinedOption = 0;
constexpr int kMarketCombinedParam = 12;

// A shop item of shop kind 0: its template, the gold and gem prices, no options, no
// highlight and no look.
struct MarketGoods {
  int templateId;
  int32_t gold;
  int32_t gems;
};
struct MarketTab {
  std::string caption;  // two lines at "\n"
  std::vector<MarketGoods> goods;
};

inline std::vector<MarketTab> draperTabs() {
  return {{"Áo\nquần", {{kMarketShirt, 200, 0}, {kMarketTrousers, kMarketTrousersPrice, 0}}},
          {"Thư\ntừ", {{kMarketLetter, 20, 0}}}};
}

// -44: a shop of kind 0.
inline net::Message shopOfKind0(const std::vector<MarketTab>& tabs) {
  return messageOf(-44, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(tabs.size()));
    for (const MarketTab& tab : tabs) {
      w.writeUTF(tab.caption);
      w.writeByte(static_cast<int>(tab.goods.size()));
      for (const MarketGoods& g : tab.goods) {
        w.writeShort(g.templateId);
        w.writeInt(g.gold);
        w.writeInt(g.gems);
        w.writeByte(0);  // options
        w.writeByte(0);  // highlight
        w.writeByte(0);  // no look
      }
    }
  });
}

// A bag slot with options (WorldBagSlot has none).
struct MarketBagSlot {
  int templateId = -1;
  int32_t quantity = 1;
  std::vector<std::pair<int, int>> options = {};
};

// -36 action 0: the whole bag.
inline net::Message bagItems(const std::vector<MarketBagSlot>& bag) {
  return messageOf(-36, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(bag.size()));
    for (const MarketBagSlot& slot : bag)
      writeItem(w, slot.templateId, slot.quantity, slot.options);
  });
}

// 6: the money, the diamonds and the locked diamonds.
inline net::Message money(int64_t gold, int32_t diamonds = kMarketDiamonds,
                          int32_t lockedDiamonds = kMarketLockedDiamonds) {
  return messageOf(6, [&](net::DataWriter& w) {
    w.writeLong(gold);
    w.writeInt(diamonds);
    w.writeInt(lockedDiamonds);
  });
}

// -86: the trade's steps.
inline net::Message tradeAsked(int32_t charId) {
  return messageOf(-86, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(charId);
  });
}
inline net::Message tradeOpened(int32_t charId) {
  return messageOf(-86, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(charId);
  });
}
// Step 6: the partner's money and items (template and quantity, no options).
inline net::Message tradePartnerOffer(int32_t gold, const std::vector<WorldBagSlot>& items) {
  return messageOf(-86, [&](net::DataWriter& w) {
    w.writeByte(6);
    w.writeInt(gold);
    w.writeByte(static_cast<int>(items.size()));
    for (const WorldBagSlot& item : items) {
      w.writeShort(item.templateId);
      w.writeInt(item.quantity);
      w.writeByte(0);
    }
  });
}
inline net::Message tradeEnded() {
  return messageOf(-86, [](net::DataWriter& w) { w.writeByte(7); });
}

// -81: a step of the combine page, then the combining NPC and where it stands.
inline net::Message combineStep(int step, const Writer& fields) {
  return messageOf(-81, [&](net::DataWriter& w) {
    w.writeByte(step);
    fields(w);
    w.writeShort(kMarketSmith);
    w.writeShort(kMarketSmithX);
    w.writeShort(kMarketNpcY);
  });
}
inline net::Message combineOpened() {
  return combineStep(0, [](net::DataWriter& w) {
    w.writeUTF("Ghép hai món đồ thành một món tốt hơn");
    w.writeUTF("Chọn hai món đồ trong túi rồi chọn Ghép");
  });
}
inline net::Message combineChosen(const std::vector<int>& bagIndexes) {
  return combineStep(1, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int>(bagIndexes.size()));
    for (int index : bagIndexes) w.writeByte(index);
  });
}
// Step 4: one item comes out, shown by its icon.
inline net::Message combineResult(int icon) {
  return combineStep(4, [&](net::DataWriter& w) { w.writeShort(icon); });
}

// -26: a text of the server's in the message dialog, which ends the client's wait for an answer.
inline net::Message serverText(const std::string& text) {
  return messageOf(-26, [&](net::DataWriter& w) { w.writeUTF(text); });
}
constexpr const char* kMarketCombinedText = "Ghép thành công: Áo Vải tốt hơn";

// ---- The bag through the market's steps (twelve slots, as worldBag).
inline std::vector<MarketBagSlot> marketBag(std::vector<MarketBagSlot> filled) {
  filled.resize(worldBag().size());
  return filled;
}
inline std::vector<MarketBagSlot> bagAfterTheBuy() {
  return marketBag({{kMarketShirt}, {kMarketLetter, 2}, {kMarketTrousers}});
}
inline std::vector<MarketBagSlot> bagAfterTheSale() {
  return marketBag({{kMarketShirt}, {}, {kMarketTrousers}});
}
inline std::vector<MarketBagSlot> bagAfterTheTrade() {
  return marketBag({{kMarketShirt}, {kMarketLetter}});
}
inline std::vector<MarketBagSlot> bagAfterTheCombine() {
  return marketBag({{kMarketShirt, 1, {{kMarketCombinedOption, kMarketCombinedParam}}}});
}
// Bag slots of the items the player offers and combines.
constexpr int kMarketLetterSlot = 1;
constexpr int kMarketTrousersSlot = 2;
constexpr int kMarketShirtSlot = 0;

// ---- The requests the client sends, as the market expects them.
inline fixtures::FakeGameServer::Bytes talkTo(int npcTemplate) {
  return {static_cast<uint8_t>(npcTemplate >> 8), static_cast<uint8_t>(npcTemplate)};
}
// A buy with gold (kind 0) of one item: the kind and the template id.
inline fixtures::FakeGameServer::Bytes buyWithGold(int templateId) {
  return {0, static_cast<uint8_t>(templateId >> 8), static_cast<uint8_t>(templateId)};
}
// A sale of a bag slot (list 1), unconfirmed (0) or confirmed (1): the flag, the list, the
// slot as a short.
inline fixtures::FakeGameServer::Bytes sale(bool confirmed, int bagSlot) {
  return {static_cast<uint8_t>(confirmed ? 1 : 0), 1, static_cast<uint8_t>(bagSlot >> 8),
          static_cast<uint8_t>(bagSlot)};
}
inline fixtures::FakeGameServer::Bytes tradeRequest(int action, int32_t charId) {
  const auto u = static_cast<uint32_t>(charId);
  return {static_cast<uint8_t>(action), static_cast<uint8_t>(u >> 24),
          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}
inline fixtures::FakeGameServer::Bytes combineRequest(const std::vector<int>& bagIndexes) {
  fixtures::FakeGameServer::Bytes bytes{1, static_cast<uint8_t>(bagIndexes.size())};
  for (int index : bagIndexes) bytes.push_back(static_cast<uint8_t>(index));
  return bytes;
}

// The visitor of the meadow's life (meadowLife).
constexpr int32_t kMarketVisitorId = 6207;

// ---- The market's answers, each to one exact request.
template <class... Messages>
ScriptedReply exactReply(int8_t command, fixtures::FakeGameServer::Bytes request,
                         Messages&&... messages) {
  ScriptedReply r{command, -1, {}, std::move(request)};
  (r.frames.push_back(asFrame(std::forward<Messages>(messages))), ...);
  return r;
}

inline std::vector<ScriptedReply> marketReplies() {
  const auto reply = [](int8_t command, fixtures::FakeGameServer::Bytes request, auto&&... m) {
    return exactReply(command, std::move(request), std::forward<decltype(m)>(m)...);
  };
  const int64_t afterTheBuy = kMarketMoney - kMarketTrousersPrice;
  const int64_t afterTheSale = afterTheBuy + kMarketLettersSale;
  const std::vector<int> combined{kMarketShirtSlot, kMarketLetterSlot};
  std::vector<ScriptedReply> replies;
  // a. The draper's shop; the trousers bought; the letters sold. The client asks before a sale
  // only when the server questions it (command 7), which this server does not: both forms of
  // the sale are answered with the sale itself.
  replies.push_back(reply(33, talkTo(kMarketDraper), shopOfKind0(draperTabs())));
  replies.push_back(
      reply(6, buyWithGold(kMarketTrousers), bagItems(bagAfterTheBuy()), money(afterTheBuy)));
  for (bool confirmed : {false, true})
    replies.push_back(reply(7, sale(confirmed, kMarketLetterSlot), bagItems(bagAfterTheSale()),
                            money(afterTheSale)));
  // b. The visitor takes the player's offer (or, asked by her, the player accepts), locks her
  // letter in when the player locks, and the accepted trade ends with the bag changed; a
  // cancelled one ends as it was.
  for (int action : {0, 1})
    replies.push_back(
        reply(-86, tradeRequest(action, kMarketVisitorId), tradeOpened(kMarketVisitorId)));
  replies.push_back(reply(-86, {5}, tradePartnerOffer(0, {{kMarketLetter, 1}})));
  replies.push_back(reply(-86, {7}, tradeEnded(), bagItems(bagAfterTheTrade())));
  replies.push_back(reply(-86, {3}, tradeEnded()));
  // c. The smith's combine page; the shirt and the letter chosen and combined into a shirt. The
  // press waits for the server behind the waiting screen: the result ends the wait, so that the
  // animation shows.
  replies.push_back(reply(33, talkTo(kMarketSmith), combineOpened()));
  replies.push_back(reply(-81, combineRequest(combined), combineChosen(combined),
                          combineResult(kWorldItemIcon), bagItems(bagAfterTheCombine()),
                          serverText(kMarketCombinedText)));
  return replies;
}

// The world scenario's session with the market's NPCs in its game data and its meadow: the
// same replies, the map block and the arrival's map replaced.
inline std::vector<ScriptedReply> withMarket(std::vector<ScriptedReply> session) {
  for (ScriptedReply& reply : session) {
    if (reply.command == -28 && reply.subCommand == 6) {
      reply.frames = {asFrame(gameData(6, mapBlock(2, marketNpcTemplates())))};
    } else if (reply.command == -38 && reply.subCommand == 0) {
      for (auto& frame : reply.frames)
        if (frame.command == -24) frame = asFrame(mapInfo(marketMeadowMap()));
    }
  }
  return session;
}

inline void serveMarket(fixtures::FakeGameServer& server) { serveReplies(server, marketReplies()); }

}  // namespace incomingtest
