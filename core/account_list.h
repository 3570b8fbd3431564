#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A stored account of the account list.
struct Account {
  std::string userName;
  std::string password;
  friend bool operator==(const Account&, const Account&) = default;
};

// The first account of that user name in the list, or an account with two empty texts.
Account findAccount(std::span<const Account> accounts, std::string_view userName);

// The last accounts the player logged in with, most recent first, shared by both tabs and kept
// across starts in the record "accManager" of the first tab's record folder, in the record
// store's form of a protected text record. It is sealed by the key store, so neither names nor
// passwords are ever on disk in the clear; a clear-text list left by an older version is read once
// and rewritten sealed. Safe from any thread.
class AccountList {
 public:
  static constexpr std::size_t kMaxAccounts = 5;

  // The list of the process, in the data folder's "accManager".
  static AccountList& instance();
  // A list kept in the given file (tests, tools).
  explicit AccountList(std::filesystem::path file);

  // Reads the stored list. A missing, empty or unreadable record leaves the list as it is.
  void loadAccounts();
  // Stores the list; false (and nothing stored) when it cannot be sealed or written.
  bool saveAccounts();
  // The account moves to (or joins) the front; at most kMaxAccounts stay; then saved.
  void rememberAccount(std::string_view userName, std::string_view password);
  // The list becomes these entries, in this order, then is saved; false as saveAccounts.
  bool replaceAccounts(std::vector<Account> accounts);
  // Removes the first equal entry, then saves.
  void removeAccount(const Account& account);
  // Empties the list in memory and leaves the record alone: a run that starts over on a fresh
  // data folder (as the dispatcher's fuzz runs do for each input) reads nothing from the last.
  void forget();

  std::vector<Account> accounts() const;
  // The first entry of that user name, or an account with two empty texts.
  Account find(std::string_view userName) const;

 private:
  AccountList() = default;
  std::filesystem::path file() const;
  bool saveLocked();

  std::optional<std::filesystem::path> file_;  // none: the data folder's, looked up on use
  mutable std::mutex mutex_;
  std::vector<Account> accounts_;
};

}  // namespace game
