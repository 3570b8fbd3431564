#pragma once

// The meadow with the trade's visitor beside the player and the three item templates the trade,
// the combine page and the disciples' records name, on the fixture `Base`: for the two-sided
// panel pages' messages, with or without the screens.
#include <cstdint>
#include <memory>
#include <tuple>

#include "net/data_writer.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/world_session.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace incomingtest {

constexpr int32_t kVisitor = 6301;
constexpr int16_t kShirt = 810;
constexpr int16_t kTrousers = 811;
constexpr int16_t kStone = 812;
constexpr int kShirtPart = 41;
constexpr int kTrousersPart = 42;

template <class Base>
class WithTheVisitor : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->enterMeadow();
    for (auto [id, type, part, name] : {std::tuple{kShirt, 0, kShirtPart, "Áo Sương"},
                                        std::tuple{kTrousers, 1, kTrousersPart, "Quần Gió"},
                                        std::tuple{kStone, 9, -1, "Đá Mây"}}) {
      game::ItemTemplates::add(std::make_shared<game::ItemTemplate>(
          id, static_cast<int8_t>(type), 3, name, "", 1, 0, 60 + id % 10, part, false));
    }
    OtherCharacter visitor;
    visitor.id = kVisitor;
    visitor.name = "Lục Bình";
    this->receive(characterArrives(visitor));
    this->requests.clear();
  }

  static std::shared_ptr<game::Item> itemAt(int index, int16_t templateId = kStone) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = game::ItemTemplates::get(templateId);
    item->index = index;
    return item;
  }
};

// The partner's offer (-86 6): its money and two items, one shirt and nine stones.
inline void writePartnerOfferOfTwo(net::DataWriter& w) {
  w.writeByte(6);
  w.writeInt(20);
  w.writeByte(2);
  w.writeShort(kShirt);
  w.writeInt(1);
  w.writeByte(1);
  w.writeByte(0);
  w.writeShort(12);
  w.writeShort(kStone);
  w.writeInt(9);
  w.writeByte(0);
}

// The second disciple's record (-107 2): its stats, its four worn items and, when whole, the
// rest of the record.
inline void writeSecondDisciple(net::DataWriter& w, bool whole = true) {
  w.writeByte(2);
  for (int64_t v : {1000, 800, 120}) w.writeNum(v);
  w.writeInt(15);
  w.writeInt(4);
  w.writeShort(31);
  w.writeByte(4);
  writeItem(w, kShirt);
  writeItem(w, -1);
  writeItem(w, kTrousers);
  writeItem(w, kStone);
  if (!whole) return;
  for (int64_t v : {900, 1000, 700, 800, 150}) w.writeNum(v);
  w.writeUTF("Bạch Vân");
  w.writeUTF("Tân binh");
  w.writeLong(2500000);
  w.writeLong(4000);
  w.writeByte(2);
  w.writeShort(70);
  w.writeShort(100);
  w.writeByte(5);
  w.writeShort(30);
  w.writeByte(2);
  w.writeShort(-1);
  w.writeUTF("Mở khi đạt 1 triệu sức mạnh");
  w.writeShort(7);
}

}  // namespace incomingtest
