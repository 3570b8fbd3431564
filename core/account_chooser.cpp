/*
 * Measures wall-clock time against a stored moment, and picks an account by handing the name
 * lookup to findAccount.
 */
#include "core/account_chooser.h"

#include "core/platform_services.h"

namespace game {

bool elapsedOver(int64_t since, int64_t limit) {
  return PlatformServices::nowMillis() - since > limit;
}

AccountChooser::AccountChooser() : lastStepTime(PlatformServices::nowMillis()) {}

Account AccountChooser::pick(const std::vector<Account>& accounts) const {
  return findAccount(accounts, accountName);
}

}  // namespace game
