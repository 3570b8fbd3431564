#include "world/monsters/monster.h"

#include "core/image/image_loader.h"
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
