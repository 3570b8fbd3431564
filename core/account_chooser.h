#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/account_list.h"

namespace game {

// An item the automation keeps by icon and id.
struct ItemAuto {
  int32_t iconID = 0;
  int32_t id = 0;
  friend bool operator==(const ItemAuto&, const ItemAuto&) = default;
};

// A server address as the automation keeps it.
struct RemoteAddress {
  std::string ipAddress;
};

// True when the wall clock in milliseconds minus since is more than limit.
bool elapsedOver(int64_t since, int64_t limit);

// The automatic login's choice of account; one per tab, owned by the tab's automation.
class AccountChooser {
 public:
  AccountChooser();

  // The first account whose user name is accountName exactly, or two empty texts.
  Account pick(const std::vector<Account>& accounts) const;

  bool loginDone = false;
  int64_t lastStepTime = 0;  // wall-clock milliseconds of the last login step
  bool accountFilled = false;
  std::string accountName;
};

}  // namespace game
