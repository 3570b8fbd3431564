#pragma once

// The shop and item messages as the server writes them, the templates a shop names, and the
// automation's seller switch in the test's hand.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "incoming/automation_link.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tab/tab_link.h"
#include "tests/incoming/world_session.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace incomingtest {

// Item templates of the shop tests: two wearable shirts, a bean, a cape.
constexpr int16_t kShirt = 310;
constexpr int16_t kTrousers = 311;
constexpr int16_t kBean = 312;
constexpr int16_t kCape = 313;

// The real link, with the seller switch set by the test.
class SellerSwitchLink : public game::AutomationLink {
 public:
  explicit SellerSwitchLink(game::AutomationLink& real) : real_(real) {}
  void mapReady() override { real_.mapReady(); }
  void statsAtMaximum() override { real_.statsAtMaximum(); }
  void serverTextShown() override { real_.serverTextShown(); }
  void downloadTransformChanged() override { real_.downloadTransformChanged(); }
  void intrinsicReported(const std::string& text) override { real_.intrinsicReported(text); }
  bool takeSecondDiscipleRequest() override { return real_.takeSecondDiscipleRequest(); }
  bool holdNpcPopup() override { return real_.holdNpcPopup(); }
  void starForgingAtMaximum() override { real_.starForgingAtMaximum(); }
  void showTickerText(const std::string& text) override { real_.showTickerText(text); }
  void destinationListArrived() override { real_.destinationListArrived(); }
  bool shopItemsCarryOwner() const override { return on; }
  bool on = false;

 private:
  game::AutomationLink& real_;
};

// One shop item as the server writes it, after its template id.
struct ShopItem {
  int16_t templateId = kShirt;
  // The kind's own fields, written by the test.
  std::function<void(net::DataWriter&)> kindFields = [](net::DataWriter&) {};
  std::vector<std::pair<int, int>> options;
  int8_t highlight = 0;
  int8_t lookFlag = 0;
  std::vector<int16_t> look;
  std::string seller;
  bool withSeller = false;
};

struct ShopTab {
  std::string caption;
  int maxPage = 1;
  std::vector<std::optional<ShopItem>> slots;
};

inline void writeShopItem(net::DataWriter& w, const ShopItem& item) {
  w.writeShort(item.templateId);
  item.kindFields(w);
  w.writeByte(static_cast<int8_t>(item.options.size()));
  for (auto [id, param] : item.options) {
    w.writeByte(static_cast<int8_t>(id));
    w.writeShort(static_cast<int16_t>(param));
  }
  w.writeByte(item.highlight);
  w.writeByte(item.lookFlag);
  for (int16_t v : item.look) w.writeShort(v);
  if (item.withSeller) w.writeUTF(item.seller);
}

inline net::Message shopMessage(int kind, const std::vector<ShopTab>& tabs) {
  return messageOf(-44, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int8_t>(kind));
    w.writeByte(static_cast<int8_t>(tabs.size()));
    for (const ShopTab& tab : tabs) {
      w.writeUTF(tab.caption);
      if (kind == 2) w.writeByte(static_cast<int8_t>(tab.maxPage));
      w.writeByte(static_cast<int8_t>(tab.slots.size()));
      for (const auto& slot : tab.slots) {
        if (slot) {
          writeShopItem(w, *slot);
        } else {
          w.writeShort(-1);
        }
      }
    }
  });
}

// A consignment item's fields: shop id, the two prices, sale label, quantity, highlight.
inline std::function<void(net::DataWriter&)> consignmentFields(int16_t shopId, int32_t gold,
                                                               int32_t gems, int8_t label,
                                                               int32_t quantity, int8_t mark) {
  return [=](net::DataWriter& w) {
    w.writeShort(shopId);
    w.writeInt(gold);
    w.writeInt(gems);
    w.writeByte(label);
    w.writeInt(quantity);
    w.writeByte(mark);
  };
}

// The message without its last bytes.
inline net::Message shortened(int command, net::Message m, std::size_t drop) {
  net::DataReader& r = m.reader();
  return net::Message(command, r.readBytes(r.remaining() - drop));
}

// The shop's templates and options, and the seller switch put in front of the real link.
inline SellerSwitchLink* addShopTemplates() {
  using game::ItemTemplate;
  game::ItemTemplates::add(
      std::make_shared<ItemTemplate>(kShirt, 0, 3, "Áo Sương", "", 1, 0, 20, 5, false));
  game::ItemTemplates::add(
      std::make_shared<ItemTemplate>(kTrousers, 1, 3, "Quần Gió", "", 1, 0, 21, 6, false));
  game::ItemTemplates::add(
      std::make_shared<ItemTemplate>(kBean, 6, 3, "Đậu Mây", "", 1, 0, 22, -1, true));
  game::ItemTemplates::add(
      std::make_shared<ItemTemplate>(kCape, 12, 3, "Áo Choàng Lá", "", 1, 0, 23, -1, false));
  auto& options = game::ItemTemplates::state().optionTemplates;
  options.clear();
  for (int id = 0; id < 8; ++id) {
    auto o = std::make_shared<game::ItemOptionTemplate>();
    o->id = id;
    o->name = "Sức bền +#";
    options.push_back(o);
  }
  auto link = std::make_unique<SellerSwitchLink>(game::AutomationLink::get());
  SellerSwitchLink* seller = link.get();
  game::TabLink<game::AutomationLink>::set(std::move(link));
  return seller;
}

}  // namespace incomingtest
