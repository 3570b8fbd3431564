/*
 * Keeps the account list in memory and mirrors it to one protected text record. Loading runs
 * through trimBars and parse, saving through serialize, whose escapes tell separators inside a
 * name or password from those between entries. The public operations on the list hold mutex_, and
 * a change made by remembering, replacing or removing writes the whole list back under the same
 * lock. Loading replaces what is in memory when the record has entries, so it belongs before the
 * first change.
 */
#include "core/account_list.h"

#include <algorithm>
#include <utility>

#include "core/record_store.h"
#include "core/util.h"
#include "engine/files.h"
#include "engine/log.h"

namespace game {
namespace {

// In the sealed form "$", "|" and "%" inside names and passwords are written as %24, %7C and
// %25, so that any text round-trips.
std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '%') {
      out += "%25";
    } else if (c == '$') {
      out += "%24";
    } else if (c == '|') {
      out += "%7C";
    } else {
      out += c;
    }
  }
  return out;
}

// Decodes in a single pass, so a decoded "%" never starts another code: "%2524" gives "%24", not
// "$". A "%" that begins none of the three codes stays as it is.
std::string unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // At least three characters must remain, or the two-character code would be cut short at the
    // end of the text.
    if (s[i] == '%' && s.size() - i >= 3) {
      const std::string_view code = s.substr(i + 1, 2);
      if (code == "25" || code == "24" || code == "7C") {
        out += code == "25" ? '%' : code == "24" ? '$' : '|';
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string_view trimBars(std::string_view text) {
  while (!text.empty() && text.front() == '|') text.remove_prefix(1);
  while (!text.empty() && text.back() == '|') text.remove_suffix(1);
  return text;
}

// Entries "user$password" joined by "|". The first "$" separates, so a clear-text password that
// holds "$" survives; an entry without one is a user name with an empty password.
std::vector<Account> parse(std::string_view text, bool escaped) {
  std::vector<Account> accounts;
  for (std::string_view piece : Util::split(text, "|")) {
    const std::size_t dollar = piece.find('$');
    std::string_view user = piece.substr(0, dollar);
    std::string_view pass =
        dollar == std::string_view::npos ? std::string_view{} : piece.substr(dollar + 1);
    // Decoding waits until the entry is split; done earlier, a decoded "|" or "$" would act as a
    // separator.
    accounts.push_back(escaped ? Account{unescape(user), unescape(pass)}
                               : Account{std::string(user), std::string(pass)});
  }
  return accounts;
}

std::string serialize(const std::vector<Account>& accounts) {
  std::string text;
  for (const Account& a : accounts) {
    if (!text.empty()) text += '|';
    text += escape(a.userName) + "$" + escape(a.password);
  }
  return text;
}

}  // namespace

Account findAccount(std::span<const Account> accounts, std::string_view userName) {
  for (const Account& a : accounts) {
    if (a.userName == userName) return a;
  }
  return {};
}

AccountList& AccountList::instance() {
  static AccountList list;
  return list;
}

AccountList::AccountList(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path AccountList::file() const {
  return file_ ? *file_ : engine::files::dataFolder() / "accManager";
}

void AccountList::loadAccounts() {
  std::lock_guard lock(mutex_);
  const std::optional<RecordStore::ProtectedText> stored = RecordStore::readProtectedText(file());
  if (!stored) return;
  const std::string_view trimmed = trimBars(stored->text);
  if (trimmed.empty()) return;
  accounts_ = parse(trimmed, stored->sealed);
  // Clear text is rewritten at once through serialize, so the next load finds a sealed record and
  // decodes its escapes.
  if (!stored->sealed && !saveLocked())
    engine::log::warning("account list: the old list could not be resealed");
}

bool AccountList::saveAccounts() {
  std::lock_guard lock(mutex_);
  return saveLocked();
}

// The caller must already hold mutex_. It is not recursive, so calling saveAccounts from a member
// that has the lock would deadlock.
bool AccountList::saveLocked() {
  return RecordStore::writeProtectedText(file(), serialize(accounts_));
}

void AccountList::rememberAccount(std::string_view userName, std::string_view password) {
  std::lock_guard lock(mutex_);
  const Account account{std::string(userName), std::string(password)};
  // Name and password must both match. The same name with a new password becomes a second entry in
  // front of the old one, and find returns the newer.
  if (auto it = std::find(accounts_.begin(), accounts_.end(), account); it != accounts_.end())
    accounts_.erase(it);
  accounts_.insert(accounts_.begin(), account);
  if (accounts_.size() > kMaxAccounts) accounts_.resize(kMaxAccounts);
  saveLocked();
}

bool AccountList::replaceAccounts(std::vector<Account> accounts) {
  std::lock_guard lock(mutex_);
  accounts_ = std::move(accounts);
  return saveLocked();
}

void AccountList::forget() {
  std::lock_guard lock(mutex_);
  accounts_.clear();
}

void AccountList::removeAccount(const Account& account) {
  std::lock_guard lock(mutex_);
  if (auto it = std::find(accounts_.begin(), accounts_.end(), account); it != accounts_.end())
    accounts_.erase(it);
  saveLocked();
}

// Returns a copy, so the caller can walk it without the lock while another thread changes the
// list.
std::vector<Account> AccountList::accounts() const {
  std::lock_guard lock(mutex_);
  return accounts_;
}

Account AccountList::find(std::string_view userName) const {
  std::lock_guard lock(mutex_);
  return findAccount(accounts_, userName);
}

}  // namespace game
