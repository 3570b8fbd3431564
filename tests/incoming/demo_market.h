#pragma once

// The demo world's market, kept per session: the draper's shop, the visitor's trade, the smith's
// combine and the keeper's storage box answer from the session's own bag, box and money, which
// start as the player's load and the box's first opening sent them, and each answer sends them
// as the session then holds them. The steps come in any order and as often as the player likes;
// what cannot be done (too little money, a full bag, an item the draper does not deal in) is
// refused with a text of the server.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/world_combat.h"
#include "tests/incoming/world_dialog.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

using DemoBytes = fixtures::FakeGameServer::Bytes;

// Reads a request's payload as the server does, big-endian; a short payload reads as absent.
class DemoPayload {
 public:
  explicit DemoPayload(const DemoBytes& bytes) : bytes_(bytes) {}
  std::optional<int> byte() {
    if (at_ + 1 > bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<int> shortValue() {
    if (at_ + 2 > bytes_.size()) return std::nullopt;
    const auto v = static_cast<int16_t>((bytes_[at_] << 8) | bytes_[at_ + 1]);
    at_ += 2;
    return v;
  }
  std::optional<int32_t> intValue() {
    if (at_ + 4 > bytes_.size()) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes_[at_ + i];
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  const DemoBytes& bytes_;
  std::size_t at_ = 0;
};

// The texts the demo world's server answers with.
constexpr const char* kDemoNoMoneyText = "Bạn không đủ vàng để mua món này";
constexpr const char* kDemoBagFullText = "Hành trang đã đầy";
constexpr const char* kDemoNotSoldText = "Cửa hàng không bán món này";
constexpr const char* kDemoNotBoughtText = "Cô Sáu Vải không mua món này";
constexpr const char* kDemoNoItemText = "Không có món đồ này trong hành trang";
constexpr const char* kDemoCombineChoiceText = "Hãy chọn hai món đồ trong hành trang";
constexpr const char* kDemoTradeNoRoomText = "Hành trang không đủ chỗ, giao dịch bị hủy";
constexpr const char* kDemoBoxFullText = "Rương đồ đã đầy";

// The bag of the player's load in the demo world (the session's character choice, with the
// fighting aids): the shirt, two letters, five beans and three tonics.
inline std::vector<MarketBagSlot> demoLoadBag() {
  std::vector<MarketBagSlot> bag;
  for (const WorldBagSlot& slot : combatBag()) bag.push_back({slot.templateId, slot.quantity});
  return bag;
}

// The storage box as the keeper first opens it.
inline std::vector<MarketBagSlot> demoLoadBox() {
  return {{kMarketShirt, 1}, {kMarketTrousers, 3}, {}, {kMarketShirt, 2}};
}

// Clothes are one to a slot; letters, beans and tonics stack.
inline bool demoStacks(int templateId) {
  return templateId != kMarketShirt && templateId != kMarketTrousers;
}

inline std::string demoItemName(int templateId) {
  switch (templateId) {
    case kMarketShirt:
      return "Áo Vải";
    case kMarketTrousers:
      return "Quần Vải";
    case kMarketLetter:
      return "Thư Tay";
    case kCombatBean:
      return "Đậu Lam";
    case kCombatTonic:
      return "Nước Mây Tím";
    default:
      return "món đồ";
  }
}

// The draper's gold price of a template (none: she does not sell it), from her shop's goods.
inline std::optional<int32_t> draperPrice(int templateId) {
  for (const MarketTab& tab : draperTabs())
    for (const MarketGoods& goods : tab.goods)
      if (goods.templateId == templateId) return goods.gold;
  return std::nullopt;
}
// What she pays for one: the letters at the price the scripted sale pays for two, the
// clothes at half their price; beans and tonics she does not buy.
inline std::optional<int32_t> draperPays(int templateId) {
  if (templateId == kMarketLetter) return kMarketLettersSale / 2;
  if (templateId == kMarketShirt || templateId == kMarketTrousers)
    return *draperPrice(templateId) / 2;
  return std::nullopt;
}

inline void loadTheBag(DemoSession& session) {
  session.bag = demoLoadBag();
  session.gold = kMarketMoney;
  session.box = demoLoadBox();
  session.tradeOpen = false;
  session.tradeOffer.clear();
  session.tradeGold = 0;
  session.loaded = true;
}

// One unit (or `quantity`) less in a slot; the slot empties with its last.
inline void takeFromBag(DemoSession& session, int slot, int32_t quantity) {
  MarketBagSlot& s = session.bag[static_cast<std::size_t>(slot)];
  if (quantity <= 0 || quantity >= s.quantity)
    s = {};
  else
    s.quantity -= quantity;
}

inline bool holdsItem(const DemoSession& session, int slot) {
  return slot >= 0 && slot < static_cast<int>(session.bag.size()) &&
         session.bag[static_cast<std::size_t>(slot)].templateId >= 0;
}

inline DemoFrames bagAndMoney(const DemoSession& session) {
  return {asFrame(bagItems(session.bag)), asFrame(money(session.gold))};
}
inline DemoFrames refused(const std::string& text) { return {asFrame(serverText(text))}; }

// 6: a buy with gold of one item (or the quantity that follows).
inline std::optional<DemoFrames> demoBuy(DemoSession& session, DemoPayload in) {
  const auto kind = in.byte();
  const auto templateId = in.shortValue();
  if (!kind || !templateId) return std::nullopt;
  const int32_t quantity = std::max(1, in.shortValue().value_or(1));
  const std::optional<int32_t> price = draperPrice(*templateId);
  if (*kind != 0 || !price) return refused(kDemoNotSoldText);
  const int64_t cost = static_cast<int64_t>(*price) * quantity;
  if (cost > session.gold) return refused(kDemoNoMoneyText);
  // All of it or nothing: a bag that fills halfway keeps what it had.
  DemoSession trial = session;
  for (int32_t n = 0; n < quantity; ++n)
    if (!addToBag(trial, *templateId, 1, demoStacks(*templateId))) return refused(kDemoBagFullText);
  session.bag = std::move(trial.bag);
  session.gold -= cost;
  return bagAndMoney(session);
}

// 7: a sale of a bag slot's whole stack (list 1), asked or confirmed alike.
inline std::optional<DemoFrames> demoSale(DemoSession& session, DemoPayload in) {
  const auto confirmed = in.byte();
  const auto list = in.byte();
  const auto slot = in.shortValue();
  if (!confirmed || !list || !slot) return std::nullopt;
  if (*list != 1 || !holdsItem(session, *slot)) return refused(kDemoNoItemText);
  const MarketBagSlot& sold = session.bag[static_cast<std::size_t>(*slot)];
  const std::optional<int32_t> pays = draperPays(sold.templateId);
  if (!pays) return refused(kDemoNotBoughtText);
  session.gold += static_cast<int64_t>(*pays) * sold.quantity;
  takeFromBag(session, *slot, 0);
  return bagAndMoney(session);
}

// -86: the trade with the visitor, who offers her letter for whatever the player puts in.
inline std::optional<DemoFrames> demoTrade(DemoSession& session, DemoPayload in) {
  const auto action = in.byte();
  if (!action) return std::nullopt;
  // Without a trade open there is nothing to offer, lock or accept.
  if (*action != 0 && *action != 1 && !session.tradeOpen) return DemoFrames{};
  switch (*action) {
    case 0:
    case 1: {
      const auto partner = in.intValue();
      if (partner != kMarketVisitorId) return std::nullopt;
      session.tradeOpen = true;
      session.tradeOffer.clear();
      session.tradeGold = 0;
      return DemoFrames{asFrame(tradeOpened(kMarketVisitorId))};
    }
    case 2: {
      const auto slot = in.byte();
      const auto quantity = in.intValue();
      if (!slot || !quantity) return std::nullopt;
      // Position 255 is the gold put in.
      if (*slot == 255)
        session.tradeGold = std::clamp<int64_t>(*quantity, 0, session.gold);
      else if (holdsItem(session, *slot))
        session.tradeOffer.emplace_back(*slot, *quantity);
      return DemoFrames{};
    }
    case 4: {
      const auto slot = in.byte();
      if (!slot) return std::nullopt;
      std::erase_if(session.tradeOffer, [&](const auto& o) { return o.first == *slot; });
      return DemoFrames{};
    }
    case 5:
      return DemoFrames{asFrame(tradePartnerOffer(0, {{kMarketLetter, 1}}))};
    case 7: {
      DemoSession after = session;
      for (const auto& [slot, quantity] : session.tradeOffer)
        if (holdsItem(after, slot)) takeFromBag(after, slot, quantity);
      after.gold -= session.tradeGold;
      const bool room = addToBag(after, kMarketLetter, 1, true);
      session.tradeOpen = false;
      session.tradeOffer.clear();
      session.tradeGold = 0;
      if (!room)
        return DemoFrames{asFrame(tradeEnded()), asFrame(serverText(kDemoTradeNoRoomText))};
      session.bag = std::move(after.bag);
      session.gold = after.gold;
      DemoFrames frames{asFrame(tradeEnded())};
      for (auto& f : bagAndMoney(session)) frames.push_back(std::move(f));
      return frames;
    }
    case 3:
      session.tradeOpen = false;
      session.tradeOffer.clear();
      session.tradeGold = 0;
      return DemoFrames{asFrame(tradeEnded())};
    default:
      return std::nullopt;
  }
}

// -81 action 1: the two chosen bag items become one, the first with a better option (or a
// stronger one, when it has it already).
inline std::optional<DemoFrames> demoCombine(DemoSession& session, DemoPayload in) {
  if (in.byte() != 1) return std::nullopt;
  const auto count = in.byte();
  if (!count) return std::nullopt;
  std::vector<int> chosen;
  for (int i = 0; i < *count; ++i)
    if (const auto index = in.byte()) chosen.push_back(*index);
  if (chosen.size() != 2 || chosen[0] == chosen[1] || !holdsItem(session, chosen[0]) ||
      !holdsItem(session, chosen[1]))
    return refused(kDemoCombineChoiceText);
  MarketBagSlot result = session.bag[static_cast<std::size_t>(chosen[0])];
  int param = kMarketCombinedParam;
  for (const auto& [option, value] : result.options)
    if (option == kMarketCombinedOption) param += value;
  result.quantity = 1;
  std::erase_if(result.options, [](const auto& o) { return o.first == kMarketCombinedOption; });
  result.options.insert(result.options.begin(), {kMarketCombinedOption, param});
  DemoSession after = session;
  for (int slot : chosen) takeFromBag(after, slot, 1);
  // The result takes the first free slot, which the first item's own is when it was one.
  const auto free = std::find_if(after.bag.begin(), after.bag.end(),
                                 [](const MarketBagSlot& s) { return s.templateId < 0; });
  if (free == after.bag.end()) return refused(kDemoBagFullText);
  const std::string text = "Ghép thành công: " + demoItemName(result.templateId) + " tốt hơn";
  *free = std::move(result);
  session.bag = std::move(after.bag);
  DemoFrames frames{asFrame(combineChosen(chosen)), asFrame(combineResult(kWorldItemIcon))};
  for (auto& f : bagAndMoney(session)) frames.push_back(std::move(f));
  frames.push_back(asFrame(serverText(text)));
  return frames;
}

inline net::Message boxOf(const std::vector<MarketBagSlot>& box) {
  std::vector<WorldBagSlot> slots;
  for (const MarketBagSlot& s : box) slots.push_back({s.templateId, s.quantity});
  return boxContents(slots);
}

// 32 on the keeper's first row: her box, as the session holds it.
inline std::optional<DemoFrames> demoBoxOpens(DemoSession& session, const DemoBytes& payload) {
  if (payload.size() < 3 || payload[0] != 0 || payload[1] != kKeeperTemplate || payload[2] != 0)
    return std::nullopt;
  return DemoFrames{asFrame(boxOf(session.box)), asFrame(boxOpen())};
}

// -40: an item from the box into the bag (code 0) or from the bag into the box (code 1), by its
// slot; the stack goes whole. Wearing and the other moves are not the market's.
inline std::optional<DemoFrames> demoBoxMove(DemoSession& session, DemoPayload in) {
  const auto code = in.byte();
  const auto slot = in.byte();
  if (!code || !slot || (*code != 0 && *code != 1)) return std::nullopt;
  const bool out = *code == 0;
  std::vector<MarketBagSlot>& from = out ? session.box : session.bag;
  if (*slot >= static_cast<int>(from.size()) ||
      from[static_cast<std::size_t>(*slot)].templateId < 0)
    return refused(kDemoNoItemText);
  const MarketBagSlot item = from[static_cast<std::size_t>(*slot)];
  DemoSession into = session;
  if (!out) into.bag.swap(into.box);
  if (!addToBag(into, item.templateId, item.quantity, demoStacks(item.templateId)))
    return refused(out ? kDemoBagFullText : kDemoBoxFullText);
  if (!out) into.bag.swap(into.box);
  (out ? into.box : into.bag)[static_cast<std::size_t>(*slot)] = {};
  session.bag = std::move(into.bag);
  session.box = std::move(into.box);
  return DemoFrames{asFrame(boxOf(session.box)), asFrame(bagItems(session.bag))};
}

// The market's rule of the demo world. The character choice (-38 with the character's id)
// loads the bag and passes on to the scripts, which send the load itself.
inline std::optional<DemoFrames> demoMarket(DemoSession& session,
                                            const fixtures::FakeGameServer::Received& message) {
  if (message.command == -38) {
    if (!message.payload.empty()) loadTheBag(session);
    return std::nullopt;
  }
  if (!session.loaded) loadTheBag(session);
  const DemoPayload in(message.payload);
  switch (message.command) {
    case 6:
      return demoBuy(session, in);
    case 7:
      return demoSale(session, in);
    case -86:
      return demoTrade(session, in);
    case -81:
      return demoCombine(session, in);
    case 32:
      return demoBoxOpens(session, message.payload);
    case -40:
      return demoBoxMove(session, in);
    default:
      return std::nullopt;
  }
}

inline void addMarket(DemoWorldState& state) { state.addRule(demoMarket); }

}  // namespace incomingtest
