// Items, shops, trade, combining and the consignment shop.
#include <string>

#include "core/debug_log.h"
#include "protocol/request_frame.h"
#include "protocol/request_screens.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

namespace {

constexpr int32_t kDeadState = 14;

}  // namespace

void Requests::useItem(int kind, int list, int position, int templateId, int32_t charState) {
  DebugLog::logMarked("use item, kind " + std::to_string(kind));
  // A charState of 14 stops here and nothing is sent. The log line above has already been written,
  // so it marks an attempt, not a request.
  if (charState == kDeadState) return;
  F::run(*this, "useItem", Request::USE_ITEM, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(kind);
    w.writeByte(list);
    w.writeByte(position);
    // The cast looks at position as the signed byte that goes out, so 255 counts as -1 just as -1
    // itself does, and the template id is added. Position 3 ends the body after three bytes.
    if (static_cast<int8_t>(position) == -1) w.writeShort(templateId);
  });
}

void Requests::moveItem(int kind, int position) {
  F::run(*this, "moveItem", Request::ITEM_MOVE, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(kind);
    w.writeByte(position);
  });
}

void Requests::buyItem(int kind, int32_t templateId, int32_t quantity) {
  F::run(*this, "buyItem", Request::SHOP_BUY, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(kind);
    w.writeShort(templateId);
    // A quantity below 2 is left out, so 1, 0 and negative values give the same body. Buying one
    // of template 457 writes the kind and 457; buying five adds a 5.
    if (quantity >= 2) w.writeShort(quantity);
  });
}

void Requests::sellItem(bool confirm, int kind, int value) {
  F::run(*this, "sellItem", Request::SHOP_SELL, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(confirm ? 1 : 0);
    w.writeByte(kind);
    w.writeShort(value);
  });
}

void Requests::combine(int action, std::span<const std::optional<int32_t>> items) {
  DebugLog::logInfo("combine action " + std::to_string(action));
  F::run(*this, "combine", Request::COMBINE, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    if (action != 1) return;
    w.writeByte(static_cast<int>(items.size()));
    for (const auto& item : items) {
      // The count above is items.size(), empty entries included, so this loop must write one byte
      // per entry and may not skip one as the bag lists below do.
      const int32_t index = present(item, "item");
      DebugLog::logInfo("combine item " + std::to_string(index));
      w.writeByte(index);
    }
  });
}

void Requests::trade(int action, int32_t playerId, int position, int32_t quantity) {
  DebugLog::logInfo("trade action " + std::to_string(action));
  F::run(*this, "trade", Request::TRADE, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    // The action fixes the layout: 0 and 1 take the player, 2 a position with an int quantity, 4 a
    // position alone. Action 3 sends its byte and ignores the rest.
    if (action == 0 || action == 1) {
      w.writeInt(playerId);
    } else if (action == 2) {
      w.writeByte(position);
      w.writeInt(quantity);
    } else if (action == 4) {
      w.writeByte(position);
    }
  });
}

void Requests::claimAchievement(int32_t index) {
  DebugLog::logInfo("achievement reward " + std::to_string(index) + " claimed");
  F::run(*this, "claimAchievement", Request::ACHIEVEMENT_REWARD, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(index); });
}

void Requests::sendChosenBagItems(std::span<const std::optional<int32_t>> items) {
  askScreens(&RequestScreens::showWaitBox);
  F::run(*this, "sendChosenBagItems", Request::CHOSEN_BAG_ITEMS, Fail::Log,
         [&](net::DataWriter& w) {
           for (const auto& item : items) {
             // Empty entries are skipped and no count is written, so the receiver has to take the
             // bytes up to the end: 5, empty, 9 becomes 5, 9.
             if (item) w.writeByte(*item);
           }
         });
}

void Requests::sendItemWithList(int32_t itemIndex, std::span<const std::optional<int32_t>> items,
                                bool flag) {
  askScreens(&RequestScreens::showWaitBox);
  F::run(*this, "sendItemWithList", Request::ITEM_WITH_LIST, Fail::Log, [&](net::DataWriter& w) {
    // The wire order is flag, index, list, unlike the parameter order. The list again has no
    // count, so it must stay last.
    w.writeBoolean(flag);
    w.writeByte(itemIndex);
    for (const auto& item : items) {
      if (item) w.writeByte(*item);
    }
  });
}

void Requests::sendValueWithItemList(int32_t value, std::span<const std::optional<int32_t>> items) {
  F::run(*this, "sendValueWithItemList", Request::VALUE_WITH_ITEM_LIST, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeInt(value);
           int count = 0;
           // Counts the filled entries in a pass of its own because the count goes ahead of them.
           // For 4, empty, 7 it writes 2, 4, 7; items.size() would announce three entries and send
           // two.
           for (const auto& item : items) count += item ? 1 : 0;
           w.writeByte(count);
           for (const auto& item : items) {
             if (item) w.writeByte(*item);
           }
         });
}

void Requests::dropItem(int32_t slot) {
  F::run(*this, "dropItem", Request::DROP_ITEM, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(slot); });
}

void Requests::requestBox(int value) {
  F::run(*this, "requestBox", Request::BOX_REQUEST, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::requestBag(int value) {
  F::run(*this, "requestBag", Request::BAG_REQUEST, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::requestBody(int value) {
  F::run(*this, "requestBody", Request::BODY_REQUEST, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(value); });
}

void Requests::consignmentAction(int action, int32_t itemId, int currency, int32_t priceOrTab,
                                 int32_t quantityOrPage) {
  DebugLog::logInfo("consignment action " + std::to_string(action));
  F::run(*this, "consignmentAction", Request::CONSIGNMENT, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    // The last two parameters change meaning with the action: price and quantity as ints for
    // action 0, tab and page as bytes for action 4. An unlisted action sends its byte alone.
    switch (action) {
      case 0:
        w.writeShort(itemId);
        w.writeByte(currency);
        w.writeInt(priceOrTab);
        w.writeInt(quantityOrPage);
        break;
      case 1:
      case 2:
      case 5:
        w.writeShort(itemId);
        break;
      // Same layout as action 0 but without the quantity.
      case 3:
        w.writeShort(itemId);
        w.writeByte(currency);
        w.writeInt(priceOrTab);
        break;
      case 4:
        w.writeByte(priceOrTab);
        w.writeByte(quantityOrPage);
        DebugLog::logInfo("consignment tab " + std::to_string(priceOrTab) + ", page " +
                          std::to_string(quantityOrPage));
        break;
      default:
        break;
    }
  });
}

}  // namespace game
