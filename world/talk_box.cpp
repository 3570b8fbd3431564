#include "world/talk_box.h"

namespace game {

void TalkBox::sayWhenFree(const std::string&, const std::shared_ptr<Char>&) {}

}  // namespace game
