#include "app/account_list.h"

#include <algorithm>
#include <array>

#include "core/util.h"
#include "engine/files.h"
#include "engine/key_store.h"
#include "engine/log.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

// The record store's form of a protected text record, so that the list reads the same through
// either: this mark, then the sealed counted text (16-bit big-endian byte count, UTF-8). An
// older clear-text record is the counted text alone; its first byte is at most 0x7F.
constexpr std::array<uint8_t, 4> kSealedMark = {0xA7, 'P', 'W', '1'};
constexpr std::size_t kMaxTextBytes = 0x7FFF;

// The text of a counted text record, or nothing when it is cut short.
std::optional<std::string> countedText(const Bytes& bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(bytes[0]) << 8 | bytes[1];
  if (count > kMaxTextBytes || bytes.size() - 2 < count) return std::nullopt;
  return std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(count));
}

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

std::string unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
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

AccountList& AccountList::shared() {
  static AccountList list;
  return list;
}

AccountList::AccountList(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path AccountList::file() const {
  return file_ ? *file_ : engine::files::dataFolder() / "accManager";
}

void AccountList::loadAccounts() {
  std::lock_guard lock(mutex_);
  const std::optional<Bytes> stored = engine::files::readWhole(file());
  if (!stored) return;

  std::optional<std::string> text;
  const bool sealed = stored->size() >= kSealedMark.size() &&
                      std::equal(kSealedMark.begin(), kSealedMark.end(), stored->begin());
  if (sealed) {
    const std::optional<Bytes> plain =
        engine::KeyStore::shared().open(Bytes(stored->begin() + kSealedMark.size(), stored->end()));
    if (plain) text = countedText(*plain);
    if (!text) {
      engine::log::warning("account list: the stored list cannot be opened");
      return;
    }
  } else {
    text = countedText(*stored);
    if (!text) return;
  }

  const std::string_view trimmed = trimBars(*text);
  if (trimmed.empty()) return;
  accounts_ = parse(trimmed, sealed);
  if (!sealed && !saveLocked())
    engine::log::warning("account list: the old list could not be resealed");
}

bool AccountList::saveAccounts() {
  std::lock_guard lock(mutex_);
  return saveLocked();
}

bool AccountList::saveLocked() {
  const std::string text = serialize(accounts_);
  if (text.size() > kMaxTextBytes) {
    engine::log::error("account list: the list is too long to store");
    return false;
  }
  Bytes record = {static_cast<uint8_t>(text.size() >> 8), static_cast<uint8_t>(text.size() & 0xFF)};
  record.insert(record.end(), text.begin(), text.end());
  const Bytes sealed = engine::KeyStore::shared().seal(record);
  if (sealed.empty()) {
    engine::log::error("account list: cannot protect the list; not stored");
    return false;
  }
  Bytes file(kSealedMark.begin(), kSealedMark.end());
  file.insert(file.end(), sealed.begin(), sealed.end());
  return engine::files::writeAtomically(this->file(), file);
}

void AccountList::rememberAccount(std::string_view userName, std::string_view password) {
  std::lock_guard lock(mutex_);
  const Account account{std::string(userName), std::string(password)};
  if (auto it = std::find(accounts_.begin(), accounts_.end(), account); it != accounts_.end())
    accounts_.erase(it);
  accounts_.insert(accounts_.begin(), account);
  if (accounts_.size() > kMaxAccounts) accounts_.resize(kMaxAccounts);
  saveLocked();
}

void AccountList::removeAccount(const Account& account) {
  std::lock_guard lock(mutex_);
  if (auto it = std::find(accounts_.begin(), accounts_.end(), account); it != accounts_.end())
    accounts_.erase(it);
  saveLocked();
}

std::vector<Account> AccountList::accounts() const {
  std::lock_guard lock(mutex_);
  return accounts_;
}

Account AccountList::find(std::string_view userName) const {
  std::lock_guard lock(mutex_);
  return findAccount(accounts_, userName);
}

}  // namespace game
