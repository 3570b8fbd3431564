#include "world/monsters/monster.h"

#include "core/image/image_loader.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/game_data.h"

namespace game {

Monster::State& Monster::state() { return Tab::current().get<State>(); }

const ImagePtr& Monster::arrowSheet() {
  State& s = state();
  if (!s.arrowSheetLoaded) {
    s.arrowSheet = ImageLoader::loadImageX4(kArrowSheetPath);
    s.arrowSheetLoaded = true;
  }
  return s.arrowSheet;
}

std::shared_ptr<MonsterTemplate> Monster::monsterTemplate() const {
  return GameData::monsterTemplate(templateId);
}

void Monster::onTargeted() {
  if (status != kWalking) return;
  standTicks = 50;
  status = kStanding;
  aux1 = aux2 = aux3 = 0;
}

void Monster::requestData() const { Requests::instance().requestMonsterTemplate(templateId); }

}  // namespace game

namespace game {

MonsterRecord Monster::readRecord(net::DataReader& r, bool longHp) {
  MonsterRecord m;
  m.serverFlag1 = r.readBool();
  m.rooted = r.readBool();
  m.serverFlag3 = r.readBool();
  m.frozen = r.readBool();
  m.held = r.readBool();
  m.templateId = r.readByte();
  m.serverTagA = r.readByte();
  m.hp = longHp ? r.readLong() : r.readInt();
  m.serverTagB = r.readByte();
  m.maxHp = longHp ? r.readLong() : r.readInt();
  m.x = r.readShort();
  m.y = r.readShort();
  m.status = r.readByte();
  m.eliteLevel = r.readByte();
  m.isBig = r.readBool();
  return m;
}

std::shared_ptr<Monster> Monster::fromMapRecord(int32_t index, const MonsterRecord& r) {
  auto m = std::make_shared<Monster>();
  m->id = index;
  m->templateId = r.templateId;
  m->x = r.x;
  m->y = r.y;
  m->status = r.status;
  m->hp = r.hp;
  m->maxHp = r.maxHp;
  m->isBig = r.isBig;
  return m;
}

}  // namespace game
