/*
 * Looks up the download state in the current tab's own storage.
 */
#include "world/resource_download.h"

#include "tab/tab.h"

namespace game {

ResourceDownloadState& ResourceDownloadState::state() {
  return Tab::current().get<ResourceDownloadState>();
}

}  // namespace game
