/*
 * Finds the device record through the calling thread's current tab.
 */
#include "core/device_info.h"

#include "tab/tab.h"

namespace game {

DeviceInfo& DeviceInfo::state() { return Tab::current().get<DeviceInfo>(); }

}  // namespace game
