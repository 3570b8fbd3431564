/*
 * Runs RecordStore against real files: a test saves, loads, clears or damages records, then
 * compares what the store returns with the raw bytes under the data folder. The fixture points the
 * store at a temporary folder and enters tab 1, because the store picks its folder by the tab in
 * scope. FailingWrites makes the disk refuse, and writeFile plants damaged or foreign bytes, so
 * values on disk can be told from values held only for the session. Problems are collected with
 * takeTrouble, which hands over a pending one and then returns None. Tests needing several clean
 * stores switch to a numbered folder and a new Tab on each pass.
 */
#include "core/record_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "core/account_list.h"
#include "engine/files.h"
#include "engine/key_store.h"
#include "tab/tab.h"
#include "tests/fixtures/failing_writes.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::RecordStore;
using Bytes = RecordStore::Bytes;

class RecordStoreTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so tab 1 is already in scope when the body sets
  // the data folder.
  RecordStoreTest() : data_(temp_.path() / "data") { engine::files::setDataFolder(data_); }

  // A failed read and an empty file both come back as empty bytes; a test that must tell them
  // apart also asks files::exists.
  Bytes fileOf(const std::string& name, int tab = 1) {
    return engine::files::readWhole(RecordStore::folderOfTab(tab) / name).value_or(Bytes{});
  }
  // Goes past the store, so the bytes land exactly as given, with no sealing and no length check.
  // A failed ASSERT here only leaves this helper; the calling test runs on.
  void writeFile(const std::string& name, const Bytes& bytes, int tab = 1) {
    ASSERT_TRUE(engine::files::writeAtomically(RecordStore::folderOfTab(tab) / name, bytes));
  }

  // Must stay ahead of data_, which is built from its path, just as tab1_ must stay ahead of
  // scope_, which refers to it. Destruction runs the other way, so the scope is left first and
  // temp_ goes last.
  fixtures::TempDir temp_;
  std::filesystem::path data_;
  game::Tab tab1_{1};
  game::TabScope scope_{tab1_};
};

// A text record is a two-byte length, high byte first, then the UTF-8 bytes. The length counts
// bytes, not letters: "Tỉ" has two letters but is stored with length 4, one byte for T and three
// for ỉ.
TEST_F(RecordStoreTest, TextRecordsUseCountedUtf8) {
  struct Case {
    std::string text;
    Bytes file;
  };
  const Case cases[] = {
      {"abc", {0x00, 0x03, 'a', 'b', 'c'}},
      {"", {0x00, 0x00}},
      {"Tỉ", {0x00, 0x04, 'T', 0xE1, 0xBB, 0x89}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RecordStore::saveString("t", c.text));
    EXPECT_EQ(fileOf("t"), c.file) << c.text;
    EXPECT_EQ(RecordStore::loadString("t"), c.text);
  }
  // 32767 bytes (0x7FFF) is the longest text accepted. One byte more is refused, and the missing
  // file has to be checked before the next save creates a record of the same name.
  EXPECT_FALSE(RecordStore::saveString("long", std::string(32768, 'a')));
  EXPECT_FALSE(engine::files::exists(data_ / "long"));
  EXPECT_TRUE(RecordStore::saveString("long", std::string(32767, 'a')));
}

// Just the low eight bits are stored and they are read back as signed: 300 is 256 + 44 and reads
// 44, while 200 reads 200 - 256 = -56. Since -1 also answers for a missing or empty record, a
// stored 255 cannot be told from no record.
TEST_F(RecordStoreTest, ByteRecordsKeepTheLowEightBitsSigned) {
  const std::pair<int, int> cases[] = {{200, -56}, {256, 0},   {255, -1},   {300, 44},
                                       {-1, -1},   {127, 127}, {-128, -128}};
  for (auto [stored, read] : cases) {
    RecordStore::saveByte("b", stored);
    EXPECT_EQ(RecordStore::loadByte("b"), read) << stored;
    EXPECT_EQ(fileOf("b").size(), 1u);
  }
  EXPECT_EQ(RecordStore::loadByte("missing"), -1);
  writeFile("empty", {});
  EXPECT_EQ(RecordStore::loadByte("empty"), -1);
}

TEST_F(RecordStoreTest, ByteRecordsRoundTripAndOverwrite) {
  Bytes bytes(1000);
  // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. As 7 shares no factor with 256, all byte
  // values occur, zero included.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(RecordStore::saveData("QZ_image", bytes));
  EXPECT_EQ(RecordStore::loadData("QZ_image"), bytes);
  // Going from 1000 bytes to 2 shows that a shorter save leaves no tail of the longer record
  // behind.
  ASSERT_TRUE(RecordStore::saveData("QZ_image", Bytes{1, 2}));
  EXPECT_EQ(RecordStore::loadData("QZ_image"), (Bytes{1, 2}));
  RecordStore::deleteRecord("QZ_image");
  EXPECT_FALSE(RecordStore::loadData("QZ_image"));
  RecordStore::deleteRecord("QZ_image");  // already gone: harmless
}

TEST_F(RecordStoreTest, TruncatedTextRecordsReadAsAbsent) {
  // In turn: no length at all, half a length, a length of 5 with two bytes following, and a length
  // of 0x8000 with one byte following.
  const Bytes cases[] = {{}, {0x00}, {0x00, 0x05, 'a', 'b'}, {0x80, 0x00, 'a'}};
  for (const Bytes& file : cases) {
    writeFile("acc", file);
    EXPECT_FALSE(RecordStore::loadString("acc")) << file.size();
  }
}

TEST_F(RecordStoreTest, UnsafeNamesAreRefused) {
  // The name with a zero byte is built with an explicit count of 3, as a plain literal would end
  // at the zero and become the valid name "a". The last entry is one of 201 characters, which is
  // over the length allowed.
  const std::string bad[] = {"",
                             ".",
                             "..",
                             "../x",
                             "a/b",
                             "a\\b",
                             std::string("a\0b", 3),
                             "a\nb",
                             ".hidden",
                             std::string(201, 'a')};
  for (const std::string& name : bad) {
    EXPECT_FALSE(RecordStore::isValidName(name));
    // A refused name behaves like a record that is not there: the save returns false, the load is
    // empty and the byte reads -1.
    EXPECT_FALSE(RecordStore::saveData(name, {1})) << name;
    EXPECT_FALSE(RecordStore::loadData(name));
    EXPECT_EQ(RecordStore::loadByte(name), -1);
  }
  // The data folder is temp_/data, so "../x" would have landed here had any save followed it.
  EXPECT_FALSE(engine::files::exists(temp_.path() / "x"));
  for (const char* good : {"acc", "x2blend7layer1", "2ImgByName_abc", "userAo3", "$", "Tỉ"}) {
    EXPECT_TRUE(RecordStore::isValidName(good)) << good;
  }
}

TEST_F(RecordStoreTest, ServerNamesMapToFilesInsideTheFolder) {
  struct Case {
    std::string prefix, fromServer, name;
  };
  // Bytes that cannot stand in a record name become % and two hex digits, byte by byte, so "á"
  // gives %C3%A1. Dots are kept after a prefix, but a leading one is encoded because names may not
  // start with a dot. "%" itself becomes %25, which leaves the bare "%" free to stand for an empty
  // name.
  const Case cases[] = {
      {"music_", "song1.ogg", "music_song1.ogg"},
      {"x2", "../../etc/passwd", "x2..%2F..%2Fetc%2Fpasswd"},
      {"", "..", "%2E."},
      {"", "", "%"},
      {"music_", std::string("a\0b\n\\", 5), "music_a%00b%0A%5C"},
      {"2ImgByName_", "cá", "2ImgByName_c%C3%A1"},
      {"m", "50%", "m50%25"},
  };
  for (const Case& c : cases) {
    const std::string name = RecordStore::safeName(c.prefix, c.fromServer);
    EXPECT_EQ(name, c.name);
    EXPECT_TRUE(RecordStore::isValidName(name)) << name;
    ASSERT_TRUE(RecordStore::saveData(name, {7}));
    EXPECT_TRUE(engine::files::exists(data_ / name));
  }
  // These inputs are far over the name limit and differ in their last character alone. The name
  // has to be shortened to be valid, yet plain cutting would give both the same record.
  const std::string a = RecordStore::safeName("x", std::string(500, 'a'));
  const std::string b = RecordStore::safeName("x", std::string(499, 'a') + "b");
  EXPECT_TRUE(RecordStore::isValidName(a));
  EXPECT_NE(a, b);
}

TEST_F(RecordStoreTest, PasswordsAreSealedOnDiskAndKeepTheirCase) {
  const std::string secret = "S3cret-Pass";
  // Sealing is chosen by record name: these three are sealed, while "acc" below is written as a
  // plain counted text. Callers use the same saveString and loadString for both kinds.
  for (const std::string name : {"pass", "passAo2", "accManager"}) {
    ASSERT_TRUE(RecordStore::saveString(name, secret));
    const Bytes file = fileOf(name);
    const std::string onDisk(file.begin(), file.end());
    EXPECT_EQ(onDisk.find(secret), std::string::npos) << name;
    // Looks for the first part on its own as well, so that a partly readable password would also
    // be caught.
    EXPECT_EQ(onDisk.find("S3cret"), std::string::npos) << name;
    EXPECT_EQ(RecordStore::loadString(name), secret);
  }
  // Not a password record: stays as written.
  RecordStore::saveString("acc", "user");
  EXPECT_EQ(fileOf("acc"), (Bytes{0, 4, 'u', 's', 'e', 'r'}));
}

TEST_F(RecordStoreTest, ClearTextPasswordFromAnOlderVersionMigrates) {
  const Bytes legacy = {0x00, 0x06, 'H', 'u', 'n', 't', 'e', 'R'};
  writeFile("pass", legacy);
  // Loading has a side effect here: the text is returned and the file is rewritten sealed. The
  // second load below therefore goes through the sealed form and must give the same text.
  EXPECT_EQ(RecordStore::loadString("pass"), "HunteR");
  const Bytes file = fileOf("pass");
  EXPECT_NE(file, legacy);
  EXPECT_EQ(std::string(file.begin(), file.end()).find("HunteR"), std::string::npos);
  EXPECT_EQ(RecordStore::loadString("pass"), "HunteR");
}

TEST_F(RecordStoreTest, AccountListRecordReadsTheSameThroughEither) {
  // The list reaches the record by path and the store by name, so both must agree on the sealing
  // and on the text inside. In that text $ parts account from password and | parts the entries,
  // which is why the $ in "a$b" is written as %24.
  game::AccountList list(data_ / "accManager");
  list.rememberAccount("a$b", "Pw");
  EXPECT_EQ(RecordStore::loadString("accManager"), "a%24b$Pw");
  ASSERT_TRUE(RecordStore::saveString("accManager", "u1$p1|u2$p2"));
  list.loadAccounts();
  EXPECT_EQ(list.accounts(), (std::vector<game::Account>{{"u1", "p1"}, {"u2", "p2"}}));
}

TEST_F(RecordStoreTest, TamperedSealedPasswordReadsAsAbsent) {
  ASSERT_TRUE(RecordStore::saveString("pass", "secret"));
  Bytes file = fileOf("pass");
  // One flipped bit in the last byte is enough: the load must fail as a whole instead of returning
  // altered text.
  file.back() ^= 1;
  writeFile("pass", file);
  EXPECT_FALSE(RecordStore::loadString("pass"));
}

// A first start on a full disk, or in a folder that refuses writes: no key file can be made,
// nothing reaches the disk, yet the session reads back what it saved, and the player is told.
TEST_F(RecordStoreTest, RecordsThatCannotBeStoredAreKeptForTheSessionAndToldOnce) {
  using Trouble = RecordStore::Trouble;
  const std::pair<int, Trouble> cases[] = {
      {ENOSPC, Trouble::Full}, {EROFS, Trouble::Unwritable}, {EACCES, Trouble::Unwritable}};
  int n = 0;
  for (const auto& [error, trouble] : cases) {
    SCOPED_TRACE(error);
    // Each pass gets its own folder and Tab, so no record or key file from the pass before can
    // satisfy a check. The key file follows the data folder: the first pass ends up making one,
    // and the next still expects none.
    engine::files::setDataFolder(temp_.path() / std::to_string(++n) / "data");
    game::Tab tab(1);
    game::TabScope scope(tab);
    // "acc" is not sealed, so this save makes no key file, and the check further down that none
    // exists stays meaningful.
    ASSERT_TRUE(RecordStore::saveString("acc", "cu"));
    EXPECT_EQ(RecordStore::takeTrouble(), Trouble::None);

    fixtures::FailingWrites failing(temp_.path(), error);
    // False means the record is not on disk, not that the value is lost: the loads below still
    // return it.
    EXPECT_FALSE(RecordStore::saveString("acc", "tai.khoan"));
    EXPECT_FALSE(RecordStore::saveString("pass", "MatKhau1"));
    RecordStore::saveByte("check", 1);
    EXPECT_EQ(RecordStore::loadString("acc"), "tai.khoan");  // newer than the disk's
    EXPECT_EQ(RecordStore::loadString("pass"), "MatKhau1");
    EXPECT_EQ(RecordStore::loadByte("check"), 1);
    // Three saves have failed by now, but they leave a single trouble to collect. The next
    // failure, with the same cause, adds none.
    EXPECT_EQ(RecordStore::takeTrouble(), trouble);
    EXPECT_FALSE(RecordStore::saveString("acc", "khac"));
    EXPECT_EQ(RecordStore::takeTrouble(), Trouble::None);
    EXPECT_EQ(fileOf("acc"), (Bytes{0, 2, 'c', 'u'}));
    EXPECT_FALSE(engine::files::exists(RecordStore::storeDirectory() / "pass"));
    EXPECT_FALSE(engine::files::exists(engine::files::keyFile()));

    // Once the disk takes writes again a save reaches it, sealed, and a delete forgets both.
    failing.end();
    ASSERT_TRUE(RecordStore::saveString("pass", "MatKhau2"));
    const Bytes sealed = fileOf("pass");
    EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find("MatKhau"), std::string::npos);
    EXPECT_EQ(RecordStore::loadString("pass"), "MatKhau2");
    // Two copies exist at this point, "cu" on disk and "khac" in memory. Dropping the memory copy
    // alone would bring "cu" back.
    RecordStore::deleteRecord("acc");
    EXPECT_FALSE(RecordStore::loadString("acc"));
  }
}

// The account and its password are one: a save that cannot store both stores neither, keeps
// both for the session, and leaves the former pair (if any) whole on disk.
TEST_F(RecordStoreTest, AnAccountAndItsPasswordAreStoredTogetherOrNotAtAll) {
  using Trouble = RecordStore::Trouble;
  // The fault decides which path refuses writes and with which error. KeyCannotBeMade has no
  // former pair, because saving one would already have made the key file.
  enum class Fault { KeyCannotBeMade, FolderRefuses, PasswordCannotBeWritten, KeyRefused };
  struct Case {
    const char* name;
    Fault fault;
    bool formerPair;
    Trouble trouble;
  };
  const Case cases[] = {
      {"a full disk takes no key file", Fault::KeyCannotBeMade, false, Trouble::Full},
      {"a read-only folder", Fault::FolderRefuses, true, Trouble::Unwritable},
      {"a full disk takes the name, not the password", Fault::PasswordCannotBeWritten, true,
       Trouble::Full},
      {"a key file others can read", Fault::KeyRefused, false, Trouble::KeyRefused},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path data = temp_.path() / std::to_string(++n) / "data";
    engine::files::setDataFolder(data);
    game::Tab tab(1);
    game::TabScope scope(tab);
    if (c.formerPair) {
      ASSERT_TRUE(RecordStore::saveStrings({{"acc", "cu"}, {"pass", "MatKhauCu"}}));
    }
    // Without a former pair both are empty, which an empty file would match too; the exists check
    // on "acc" below rules that out for the name.
    const Bytes formerAcc = fileOf("acc");
    const Bytes formerPass = fileOf("pass");
    if (c.fault == Fault::KeyRefused) {
      // The key has its full 32 bytes, so its length gives no ground for refusal. Mode 0644 lets
      // group and others read it, and it is set after the write so that it applies to the finished
      // file.
      ASSERT_TRUE(engine::files::writeAtomically(engine::files::keyFile(), Bytes(32, 5)));
      ASSERT_EQ(::chmod(engine::files::keyFile().c_str(), 0644), 0);
    }
    // Failing data / "pass" alone is the hardest case: the name could be written, yet it must not
    // be left on disk beside the old password.
    const std::filesystem::path faulty = c.fault == Fault::KeyCannotBeMade
                                             ? engine::files::keyFile()
                                         : c.fault == Fault::FolderRefuses ? data
                                                                           : data / "pass";
    const int error = c.fault == Fault::FolderRefuses ? EROFS : ENOSPC;
    {
      // KeyRefused passes 0 instead of an errno, since there the trouble has to come from the key
      // file's mode. The block ends before the checks, so writes work again while the loads still
      // give the unsaved pair.
      fixtures::FailingWrites failing(faulty, c.fault == Fault::KeyRefused ? 0 : error);
      EXPECT_FALSE(RecordStore::saveStrings({{"acc", "tai.khoan"}, {"pass", "MatKhau1"}}));
    }
    EXPECT_EQ(fileOf("acc"), formerAcc);
    EXPECT_EQ(fileOf("pass"), formerPass);
    EXPECT_EQ(engine::files::exists(data / "acc"), c.formerPair);
    EXPECT_EQ(RecordStore::loadString("acc"), "tai.khoan");
    EXPECT_EQ(RecordStore::loadString("pass"), "MatKhau1");
    EXPECT_EQ(RecordStore::takeTrouble(), c.trouble);
    EXPECT_EQ(RecordStore::takeTrouble(), Trouble::None);
  }
}

// A "pass" record that does not open is dropped with a word: once, and not twice when the key
// file's own notice already says the stored passwords are lost.
TEST_F(RecordStoreTest, AStoredPasswordThatCannotBeOpenedIsDroppedAndTold) {
  using Trouble = RecordStore::Trouble;
  // Sealed under the fixture's own key. These bytes are then planted in other folders, next to
  // keys that may or may not open them.
  ASSERT_TRUE(RecordStore::saveString("pass", "MatKhau1"));
  const Bytes sealed = fileOf("pass");
  enum class Key { Own, Other, Damaged, OthersRead };
  struct Case {
    const char* name;
    bool damagedRecord;
    Key key;
    Trouble trouble;
  };
  const Case cases[] = {
      {"a damaged record", true, Key::Own, Trouble::PasswordLost},
      {"a key file that does not open it", false, Key::Other, Trouble::PasswordLost},
      {"a key file cut short", false, Key::Damaged, Trouble::KeyReplaced},
      {"a key file others can read", false, Key::OthersRead, Trouble::KeyRefused},
  };
  // Has to be read before the loop changes the data folder, because keyFile() follows it. The save
  // above needed a key, so the file exists and the result can be dereferenced.
  const Bytes ownKey = *engine::files::readWhole(engine::files::keyFile());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::files::setDataFolder(temp_.path() / std::to_string(++n) / "data");
    game::Tab tab(1);
    game::TabScope scope(tab);
    Bytes record = sealed;
    if (c.damagedRecord) record[record.size() / 2] ^= 0x10;
    writeFile("pass", record);
    // A plain record next to the unreadable one shows that the failure stays with "pass".
    writeFile("acc", {0, 2, 'c', 'u'});
    // Other is a whole key of the wrong value, and Damaged is one byte short of 32. OthersRead
    // keeps the right key, so the file mode alone stands in the way.
    const Bytes key = c.key == Key::Other     ? Bytes(32, 0x42)
                      : c.key == Key::Damaged ? Bytes(31, 1)
                                              : ownKey;
    ASSERT_TRUE(engine::files::writeAtomically(engine::files::keyFile(), key));
    if (c.key == Key::OthersRead) {
      ASSERT_EQ(::chmod(engine::files::keyFile().c_str(), 0644), 0);
    }

    EXPECT_FALSE(RecordStore::loadString("pass"));
    EXPECT_EQ(RecordStore::loadString("acc"), "cu");
    // Loading again must not queue a second trouble: the first takeTrouble gives the expected one,
    // the next None.
    EXPECT_FALSE(RecordStore::loadString("pass"));
    EXPECT_EQ(RecordStore::takeTrouble(), c.trouble);
    EXPECT_EQ(RecordStore::takeTrouble(), Trouble::None);
    // The record stays for a key that may come back; the next login's save replaces it.
    EXPECT_EQ(fileOf("pass"), record);
  }
}

TEST_F(RecordStoreTest, AnAccountListThatCannotBeOpenedIsDroppedAndTold) {
  game::AccountList list(data_ / "accManager");
  list.rememberAccount("tai.khoan", "MatKhau1");
  Bytes file = fileOf("accManager");
  file.back() ^= 1;
  writeFile("accManager", file);
  // A second list starts with no accounts of its own, so what it holds after loading can only come
  // from the damaged record. The failure is reported through RecordStore's trouble, not by the
  // list.
  game::AccountList again(data_ / "accManager");
  again.loadAccounts();
  EXPECT_TRUE(again.accounts().empty());
  EXPECT_EQ(RecordStore::takeTrouble(), RecordStore::Trouble::PasswordLost);
}

TEST_F(RecordStoreTest, WhatIsKeptInMemoryIsBoundedAndClearedLikeTheDisk) {
  fixtures::FailingWrites failing(temp_.path(), ENOSPC);
  // One byte over the limit is not kept at all, so the load finds nothing, unlike the other failed
  // saves here.
  EXPECT_FALSE(RecordStore::saveData("QZmap", Bytes(RecordStore::kUnsavedLimit + 1, 7)));
  EXPECT_FALSE(RecordStore::loadData("QZmap"));
  EXPECT_FALSE(RecordStore::saveData("QZmap", Bytes(RecordStore::kUnsavedLimit - 100, 7)));
  RecordStore::saveString("acc", "tai.khoan");
  // The two data records alone would add up to exactly the limit; "acc" takes them past it. The
  // newcomer is turned away and the older records stay.
  EXPECT_FALSE(RecordStore::saveData("x1t5", Bytes(100, 7)));  // past the limit with the rest
  EXPECT_TRUE(RecordStore::loadData("QZmap"));
  EXPECT_FALSE(RecordStore::loadData("x1t5"));
  RecordStore::clearAll();
  EXPECT_FALSE(RecordStore::loadData("QZmap"));
  EXPECT_EQ(RecordStore::loadString("acc"), "tai.khoan");
  // Still false, as the disk keeps failing, but the clear dropped "QZmap" from memory and the
  // record now fits. "acc" survived, because a clear sorts memory by the same names as the disk.
  EXPECT_FALSE(RecordStore::saveData("x1t5", Bytes(100, 7)));  // room again
  EXPECT_TRUE(RecordStore::loadData("x1t5"));
}

TEST_F(RecordStoreTest, ClearRemovesDownloadsAndKeepsThePlayersRecords) {
  const std::vector<std::string> downloaded = {
      "QZ_image",   "QZ_part",        "QZdata",     "QZdataVersion", "QZitem100",
      "QZmap",      "ImageSource",    "ResVersion", "lastZoomlevel", "musicSize",
      "music_boss", "x2blend3layer1", "x1t5",       "x2icon.png",    "2Small17",
      "3bgItem4",   "2ImgByName_ab",  "$"};
  // Several of these are near misses: "QZlink2" starts like the QZ downloads and "xbox" like
  // "x2icon.png". "12345678901" is above 2147483647, "-" has no digit and "-7x" ends in a letter,
  // so they do not count as numbered either.
  const std::vector<std::string> kept = {
      "acc",      "pass",        "accManager",  "userAo1",       "passAo1",
      "QZlink2",  "ModSettings", "ModAutoChat", "ModAutoChatTG", "lowGraphic",
      "svselect", "isPaintAura", "clienttype",  "check",         "levelScreenKN",
      "viewchat", "12345678901", "fake",        "xbox",          "AdminLink",
      "-",        "-7x",         "GameVersion"};
  // The server's blocks and the notices' marks: kept by the game's own clears, gone when the
  // player asks.
  const std::vector<std::string> numbered = {"0", "12345", "-7", "2147483647", "-2147483648"};
  for (const auto& name : downloaded) ASSERT_TRUE(RecordStore::saveData(name, {1})) << name;
  for (const auto& name : kept) ASSERT_TRUE(RecordStore::saveData(name, {1})) << name;
  for (const auto& name : numbered) ASSERT_TRUE(RecordStore::saveData(name, {1})) << name;
  {
    // The same names in tab 2 must neither be counted nor cleared by the calls below, which run in
    // tab 1.
    game::Tab tab2(2);
    game::TabScope scope(tab2);
    RecordStore::saveData("QZ_image", {9});
    RecordStore::saveData("12345", {9});
  }
  EXPECT_EQ(RecordStore::countNumberedRecords(), numbered.size());

  RecordStore::clearAll();

  for (const auto& name : downloaded) EXPECT_FALSE(RecordStore::loadData(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(RecordStore::loadData(name)) << name;
  for (const auto& name : numbered) EXPECT_TRUE(RecordStore::loadData(name)) << name;

  RecordStore::clearAll(RecordStore::Clear::AlsoNumbered);

  for (const auto& name : numbered) EXPECT_FALSE(RecordStore::loadData(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(RecordStore::loadData(name)) << name;
  EXPECT_EQ(RecordStore::countNumberedRecords(), 0u);
  EXPECT_EQ(fileOf("QZ_image", 2), Bytes{9});
  EXPECT_EQ(fileOf("12345", 2), Bytes{9});
  // Kept records such as "pass" could not be opened again without the key, so it has to outlast
  // both clears.
  EXPECT_TRUE(engine::files::exists(engine::files::keyFile()));
}

TEST_F(RecordStoreTest, NumberedRecordsKeptInMemoryAreCountedOnceAndClearedWhenAsked) {
  ASSERT_TRUE(RecordStore::saveData("41", {1}));
  {
    fixtures::FailingWrites failing(temp_.path(), ENOSPC);
    EXPECT_FALSE(RecordStore::saveData("41", {2}));  // newer in memory than on disk
    EXPECT_FALSE(RecordStore::saveData("-42", {3}));
    EXPECT_FALSE(RecordStore::saveData("QZmap", {4}));
    // "41" is on disk and in memory but counts once, "-42" is in memory alone, and "QZmap" is no
    // number: 2 in all.
    EXPECT_EQ(RecordStore::countNumberedRecords(), 2u);
    RecordStore::clearAll(RecordStore::Clear::AlsoNumbered);
    EXPECT_FALSE(RecordStore::loadData("-42"));
    EXPECT_FALSE(RecordStore::loadData("QZmap"));
  }
  // Asked once writes work again: neither the {1} from disk nor the newer {2} from memory may
  // return.
  EXPECT_FALSE(RecordStore::loadData("41"));
  EXPECT_EQ(RecordStore::countNumberedRecords(), 0u);
}

TEST_F(RecordStoreTest, TabsKeepSeparateFolders) {
  RecordStore::saveString("acc", "one");
  game::Tab tab2(2);
  {
    game::TabScope scope(tab2);
    // Tab 1 uses the data folder itself and tab 2 a folder inside it, so clearing tab 1 must not
    // reach into "second".
    EXPECT_EQ(RecordStore::storeDirectory(), data_ / "second");
    EXPECT_FALSE(RecordStore::loadString("acc"));
    RecordStore::saveString("acc", "two");
    RecordStore::saveData("QZmap", {1});
    RecordStore::clearAll();
    EXPECT_FALSE(RecordStore::loadData("QZmap"));
  }
  EXPECT_EQ(RecordStore::storeDirectory(), data_);
  EXPECT_EQ(RecordStore::loadString("acc"), "one");
  game::TabScope scope(tab2);
  EXPECT_EQ(RecordStore::loadString("acc"), "two");
}

TEST_F(RecordStoreTest, ReadsAndWritesFromTabThreads) {
  // Each thread writes whole records of its own value; a reader never sees a mix.
  std::vector<std::shared_ptr<game::TabThread>> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop variable changes, and then ends, while the threads
    // run. They work in tab 1's folder, as the final load on the test's own thread shows.
    threads.push_back(tab1_.startThread("writer" + std::to_string(t), [t] {
      for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(RecordStore::saveData("shared", Bytes(4096, static_cast<uint8_t>(t))));
        const auto read = RecordStore::loadData("shared");
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 4096u);
        // Compares with the first byte read and not with t, since another writer may have replaced
        // the record between this thread's save and its load.
        ASSERT_TRUE(
            std::all_of(read->begin(), read->end(), [&](uint8_t b) { return b == read->front(); }));
      }
    }));
  }
  for (auto& t : threads) t->join();
  EXPECT_EQ(RecordStore::loadData("shared")->size(), 4096u);
}

TEST(RecordStoreHex, HexRoundTripsAndRejectsBadInput) {
  // Either letter case is read, but capitals are written. An empty string is valid and gives empty
  // bytes, whereas an odd count or a non-hex letter gives no value.
  EXPECT_EQ(RecordStore::fromHex("0aFF"), (Bytes{0x0A, 0xFF}));
  EXPECT_EQ(RecordStore::toHex({0x0A, 0xFF}), "0AFF");
  EXPECT_EQ(RecordStore::fromHex(""), Bytes{});
  EXPECT_FALSE(RecordStore::fromHex("abc"));
  EXPECT_FALSE(RecordStore::fromHex("zz"));
  // Negative values are shifted up by 256, so -56 becomes 200 and -1 becomes 255.
  EXPECT_EQ(RecordStore::toUnsignedBytes({-56, -1, 0, 127}),
            (std::vector<uint8_t>{200, 255, 0, 127}));
}

}  // namespace
