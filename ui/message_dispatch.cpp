/*
 * Stores and fetches the dispatcher through TabLink, handing over its ownership when it is set.
 */
#include "ui/message_dispatch.h"

#include "tab/tab_link.h"

namespace game {

MessageDispatch& MessageDispatch::get() { return TabLink<MessageDispatch>::get(); }

void MessageDispatch::set(std::unique_ptr<MessageDispatch> dispatch) {
  TabLink<MessageDispatch>::set(std::move(dispatch));
}

}  // namespace game
