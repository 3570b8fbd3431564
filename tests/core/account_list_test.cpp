/*
 * Checks that remembered accounts survive a save and a load, stay in order of use and can't be
 * read as clear text on disk. Each test works on a record in its own temporary data folder and
 * compares the list in memory with what a second AccountList reads back. Changing the list writes
 * the record at once, so there is no separate save step.
 */
#include "core/account_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::Account;
using game::AccountList;

class AccountListTest : public ::testing::Test {
 protected:
  // temp_ is a member, so it already exists when this body runs, and the folder is set before a
  // test creates its list.
  AccountListTest() { engine::files::setDataFolder(temp_.path() / "data"); }

  std::filesystem::path file() const { return temp_.path() / "data" / "accManager"; }
  std::string onDisk() const {
    // A missing or unreadable file gives an empty string instead of failing.
    const auto bytes = engine::files::readWhole(file()).value_or(std::vector<uint8_t>{});
    return std::string(bytes.begin(), bytes.end());
  }

  fixtures::TempDir temp_;
};

TEST_F(AccountListTest, RoundTripsSeparatorsAndKeepsItSealed) {
  // The names and passwords contain the separators $ and |, percent sequences, nothing at all, and
  // non-ASCII letters. Five entries are exactly as many as the list holds.
  const std::vector<Account> accounts = {
      {"plain", "Secret1"}, {"a$b|c", "p|a$s%24s"}, {"%7C", "%"}, {"", ""}, {"Vũ", "MậtKhẩu"}};
  {
    AccountList list(file());
    // The newest account goes to the front, so adding them backwards gives the original order.
    for (auto it = accounts.rbegin(); it != accounts.rend(); ++it)
      list.rememberAccount(it->userName, it->password);
    EXPECT_EQ(list.accounts(), accounts);
  }
  const std::string disk = onDisk();
  for (const char* clear : {"Secret1", "plain", "MậtKhẩu", "p|a$"})
    EXPECT_EQ(disk.find(clear), std::string::npos) << clear;

  AccountList again(file());
  again.loadAccounts();
  EXPECT_EQ(again.accounts(), accounts);
  EXPECT_EQ(again.find("a$b|c").password, "p|a$s%24s");
  // An unknown name gives an empty account, not an error.
  EXPECT_EQ(again.find("nobody"), Account{});
}

TEST_F(AccountListTest, MostRecentFirstAtMostFive) {
  AccountList list(file());
  for (const char* user : {"u1", "u2", "u3", "u4", "u5"}) list.rememberAccount(user, "p");
  list.rememberAccount("u3", "p");    // again: moves to the front, no copy
  list.rememberAccount("u3", "new");  // same name, new password: a second entry
  list.rememberAccount("u6", "p");    // the oldest falls off
  // After the first five the order is u5 u4 u3 u2 u1. Repeating u3 moves it up, its new password
  // pushes out u1, and u6 pushes out u2.
  const std::vector<Account> expected = {
      {"u6", "p"}, {"u3", "new"}, {"u3", "p"}, {"u5", "p"}, {"u4", "p"}};
  EXPECT_EQ(list.accounts(), expected);

  // Removal compares name and password together, so the u3 entry with the new password stays.
  list.removeAccount({"u3", "p"});
  AccountList reloaded(file());
  reloaded.loadAccounts();
  EXPECT_EQ(reloaded.accounts(),
            (std::vector<Account>{{"u6", "p"}, {"u3", "new"}, {"u5", "p"}, {"u4", "p"}}));
}

TEST_F(AccountListTest, MissingEmptyOrDamagedRecordsLeaveTheList) {
  AccountList list(file());
  list.rememberAccount("keep", "me");
  const std::vector<std::vector<uint8_t>> records = {
      {}, {0x00, 0x00}, {0x00, 0x02, '|', '|'}, {0xA7, 'P', 'W', '1', 1, 2, 3}};
  // One list is loaded again for all records, so a load that cleared it before finding the record
  // unusable would fail here.
  for (const auto& record : records) {
    ASSERT_TRUE(engine::files::writeAtomically(file(), record));
    list.loadAccounts();
    EXPECT_EQ(list.accounts(), (std::vector<Account>{{"keep", "me"}})) << record.size();
  }
  engine::files::remove(file());
  list.loadAccounts();
  EXPECT_EQ(list.accounts().size(), 1u);
}

TEST_F(AccountListTest, ClearTextListFromAnOlderVersionIsResealed) {
  const std::string text = "|alice$Pw1|bob$x$y|carol|";
  // The record is a two-byte length, high byte first, followed by the text. These 25 characters
  // fit in the low byte.
  std::vector<uint8_t> record = {0x00, static_cast<uint8_t>(text.size())};
  record.insert(record.end(), text.begin(), text.end());
  ASSERT_TRUE(engine::files::writeAtomically(file(), record));

  AccountList list(file());
  list.loadAccounts();
  // The first $ ends the name, so bob's password keeps its own $, and an entry without one gets an
  // empty password.
  const std::vector<Account> expected = {{"alice", "Pw1"}, {"bob", "x$y"}, {"carol", ""}};
  EXPECT_EQ(list.accounts(), expected);
  // Nothing has changed the list since the load, so loading alone rewrote the record.
  EXPECT_EQ(onDisk().find("Pw1"), std::string::npos);
  AccountList again(file());
  again.loadAccounts();
  EXPECT_EQ(again.accounts(), expected);
}

TEST_F(AccountListTest, SharedListUsesTheDataFolder) {
  AccountList::instance().rememberAccount("tab", "pw");
  EXPECT_TRUE(engine::files::exists(file()));
  // The list is shared beyond this test, so the entry is taken out again.
  AccountList::instance().removeAccount({"tab", "pw"});
}

}  // namespace
