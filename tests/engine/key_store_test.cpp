/*
 * Exercises KeyStore against real files: a secret is sealed into a blob, opened again, and the key
 * file behind it is examined on disk. The key is made when first needed, and the tests cover what
 * happens when it cannot be written, is damaged, is open to other users or is made by two stores
 * at once. A failed seal gives an empty blob and a failed open gives no value, so both are checked
 * without exceptions. Most tests share a fixture whose key file lies in a temporary folder.
 */
#include "engine/key_store.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "tests/fixtures/failing_writes.h"
#include "tests/fixtures/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Bytes = engine::KeyStore::Bytes;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// GoogleTest builds a new fixture for each test, so no key file carries over from one to the next.
// temp must be declared before keyFile, whose initializer calls temp.path().
class KeyStoreTest : public ::testing::Test {
 protected:
  fixtures::TempDir temp;
  fs::path keyFile = temp.path() / "data.key";
};

TEST_F(KeyStoreTest, SealedSecretOpensAndKeyIsMadeOnFirstUse) {
  engine::KeyStore store(keyFile);
  // Constructing a store writes nothing; the key file appears with the first seal.
  EXPECT_FALSE(fs::exists(keyFile));
  const Bytes secret = bytesOf("Mật khẩu|$42");
  const Bytes sealed = store.seal(secret);
  ASSERT_EQ(sealed.size(), secret.size() + engine::KeyStore::kOverhead);
  // std::search returns the end when nothing matches, so this says that the secret cannot be read
  // anywhere in the blob.
  EXPECT_EQ(sealed.end(), std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()));
  EXPECT_EQ(store.open(sealed), secret);
  // An empty secret is valid: it opens to an empty value, which is not the same as the missing
  // value of a failed open.
  EXPECT_EQ(store.open(store.seal({})), Bytes{});
  EXPECT_NE(store.seal(secret), sealed);  // a fresh nonce each time

  struct stat st {};
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);

  // Another process reading the same key file opens what this one sealed.
  engine::KeyStore again(keyFile);
  EXPECT_EQ(again.open(sealed), secret);
}

TEST_F(KeyStoreTest, AKeyThatCannotBeMadeSaysWhyAndIsTriedAgain) {
  engine::KeyStore store(keyFile);
  {
    // Writes fail with ENOSPC until this object goes out of scope at the closing brace.
    fixtures::FailingWrites full(temp.path(), ENOSPC);
    errno = 0;
    EXPECT_TRUE(store.seal(bytesOf("MatKhau1")).empty());
    // Read before fs::exists below, which can set errno itself.
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(fs::exists(keyFile));
  }
  // The same store succeeds now, so a failure to make the key is not remembered.
  const Bytes sealed = store.seal(bytesOf("MatKhau1"));
  EXPECT_EQ(store.open(sealed), bytesOf("MatKhau1"));
  EXPECT_TRUE(fs::exists(keyFile));
}

TEST_F(KeyStoreTest, TamperedTruncatedOrForeignBlobIsRejected) {
  engine::KeyStore store(keyFile);
  const Bytes sealed = store.seal(bytesOf("hunter2"));
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes tampered = sealed;
    // One flipped bit is enough for refusal, wherever in the blob it falls.
    tampered[i] ^= 0x01;
    EXPECT_FALSE(store.open(tampered).has_value()) << "byte " << i;
  }
  EXPECT_FALSE(store.open(Bytes(sealed.begin(), sealed.end() - 1)).has_value());
  EXPECT_FALSE(store.open(Bytes(sealed.begin(), sealed.begin() + 10)).has_value());
  EXPECT_FALSE(store.open({}).has_value());
  EXPECT_FALSE(store.open(bytesOf("plain old password text here, in the clear")).has_value());

  engine::KeyStore other(temp.path() / "other.key");
  EXPECT_FALSE(other.open(sealed).has_value());
}

// Every state the key file can be found in at start: what is used, what is refused, what is
// set aside, and what the player is to be told.
TEST_F(KeyStoreTest, KeyFileStatesAreUsedRefusedOrSetAside) {
  using Notice = engine::KeyStore::Notice;
  enum class Outcome { Made, Used, SetAside, Refused };
  struct Case {
    const char* name;
    std::optional<std::size_t> length;  // none: no key file
    mode_t mode;
    bool otherOwner;
    Outcome outcome;
  };
  // Permissions and ownership are judged before length: a 5-byte file is set aside at mode 0600
  // but refused at 0644.
  const Case cases[] = {
      {"missing", std::nullopt, 0600, false, Outcome::Made},
      {"right", 32, 0600, false, Outcome::Used},
      {"right, owner may only read", 32, 0400, false, Outcome::Used},
      {"empty", 0, 0600, false, Outcome::SetAside},
      {"short", 5, 0600, false, Outcome::SetAside},
      {"one byte long", 33, 0600, false, Outcome::SetAside},
      {"much too long", 5000, 0600, false, Outcome::SetAside},
      {"others may read", 32, 0644, false, Outcome::Refused},
      {"group may write", 32, 0620, false, Outcome::Refused},
      {"others may run it", 32, 0601, false, Outcome::Refused},
      {"wrong length and others may read", 5, 0644, false, Outcome::Refused},
      {"another user's", 32, 0600, true, Outcome::Refused},
  };
  const Bytes secret = bytesOf("MatKhau1");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && ::geteuid() != 0) {
      std::printf("skipped \"%s\": only root can give a file to another user\n", c.name);
      continue;
    }
    // A folder of its own for each case, so that a file set aside always gets the name ending in
    // .bad-1.
    const fs::path file = temp.path() / std::to_string(++n) / "data.key";
    fs::create_directories(file.parent_path());
    Bytes before;
    if (c.length) {
      before.assign(*c.length, 0);
      // A varied pattern (7, 38, 69, ... wrapping at 256) lets the later comparisons tell the
      // original file from a newly made key.
      for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i * 31 + 7);
      ASSERT_TRUE(engine::files::writeAtomically(file, before));
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
      if (c.otherOwner) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
      }
    }
    // What an earlier start sealed with a right key: the same key opens it again.
    Bytes sealedBefore;
    // Sealing and opening with the store under test would also pass with a replaced key. A blob
    // sealed earlier shows that the key in the file is the one in use.
    if (c.outcome == Outcome::Used) {
      ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
      sealedBefore = engine::KeyStore(file).seal(secret);
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }

    engine::KeyStore store(file);
    store.check();
    // Cleared after check(), so the EPERM expected below has to come from seal.
    errno = 0;
    const Bytes sealed = store.seal(secret);
    struct stat st {};
    const bool present = ::stat(file.c_str(), &st) == 0;
    const fs::path aside = fs::path(file.string() + ".bad-1");
    switch (c.outcome) {
      case Outcome::Made:
      case Outcome::Used:
      case Outcome::SetAside:
        EXPECT_EQ(store.open(sealed), secret);
        EXPECT_FALSE(store.refused());
        ASSERT_TRUE(present);
        EXPECT_EQ(st.st_size, 32);
        // A key that was made or replaced gets mode 0600, while a usable one keeps its mode, such
        // as 0400.
        EXPECT_EQ(st.st_mode & 0777, c.outcome == Outcome::Used ? c.mode : 0600u);
        break;
      case Outcome::Refused:
        EXPECT_TRUE(sealed.empty());
        EXPECT_EQ(errno, EPERM);
        // Without a usable key, open gives no value either.
        EXPECT_FALSE(store.open(Bytes(60, 1)).has_value());
        EXPECT_TRUE(store.refused());
        // Left exactly as it was for the player to mend; nothing beside it.
        EXPECT_EQ(engine::files::readWhole(file), before);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        break;
    }
    if (c.outcome == Outcome::Used) {
      EXPECT_EQ(store.open(sealedBefore), secret);
    }
    if (c.outcome == Outcome::SetAside) {
      EXPECT_EQ(engine::files::readWhole(aside), before) << "the damaged key is kept";
      EXPECT_EQ(store.setAsideFile(), aside);
      EXPECT_TRUE(store.replaced());
    } else {
      EXPECT_FALSE(fs::exists(aside));
      EXPECT_FALSE(store.replaced());
    }
    // A key made because none existed gives no notice; the player hears only of a replaced or a
    // refused one.
    const Notice expected = c.outcome == Outcome::SetAside  ? Notice::Replaced
                            : c.outcome == Outcome::Refused ? Notice::Refused
                                                            : Notice::None;
    // Taking the notice also clears it, hence None on the second call.
    EXPECT_EQ(store.takeNotice(), expected);
    EXPECT_EQ(store.takeNotice(), Notice::None) << "told once";
  }
}

TEST_F(KeyStoreTest, EachDamagedKeyFileIsKeptBesideTheOthers) {
  // The name .bad-1 is already taken, so the 7-byte key must move to .bad-2 and leave the older
  // file untouched.
  ASSERT_TRUE(engine::files::writeAtomically(keyFile.string() + ".bad-1", Bytes(3, 1)));
  ASSERT_TRUE(engine::files::writeAtomically(keyFile, Bytes(7, 2)));
  engine::KeyStore store(keyFile);
  ASSERT_FALSE(store.seal(bytesOf("x")).empty());
  EXPECT_EQ(engine::files::readWhole(keyFile.string() + ".bad-1"), Bytes(3, 1));
  EXPECT_EQ(engine::files::readWhole(keyFile.string() + ".bad-2"), Bytes(7, 2));
}

TEST_F(KeyStoreTest, ARefusedKeyFileMendedByThePlayerIsUsed) {
  ASSERT_TRUE(engine::files::writeAtomically(keyFile, Bytes(32, 9)));
  ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
  engine::KeyStore store(keyFile);
  EXPECT_TRUE(store.seal(bytesOf("x")).empty());
  ASSERT_EQ(::chmod(keyFile.c_str(), 0600), 0);
  // The same store looks at the file again after a refusal, so mending the mode is enough and no
  // restart is needed.
  const Bytes sealed = store.seal(bytesOf("x"));
  EXPECT_EQ(store.open(sealed), bytesOf("x"));
  EXPECT_FALSE(store.refused());
  // Still the player's own 32 bytes: the key was used, not replaced.
  EXPECT_EQ(engine::files::readWhole(keyFile), Bytes(32, 9));
}

TEST_F(KeyStoreTest, UnusableKeyFileSealsNothingAndIsLeftAlone) {
  fs::create_directories(keyFile);  // a folder where the key should be
  engine::KeyStore store(keyFile);
  EXPECT_TRUE(store.seal(bytesOf("x")).empty());
  EXPECT_FALSE(store.open(Bytes(60, 0)).has_value());
  EXPECT_TRUE(fs::is_directory(keyFile));

  // Here the parent of the key path becomes a regular file, so no key can be created under it.
  engine::KeyStore noFolder(temp.path() / "file" / "key");
  ASSERT_TRUE(engine::files::writeAtomically(temp.path() / "file", Bytes{1}));
  EXPECT_TRUE(noFolder.seal(bytesOf("x")).empty());
}

TEST_F(KeyStoreTest, ThreadsAndStoresRacingForTheFirstKeyAgreeOnOne) {
  engine::KeyStore a(keyFile);
  engine::KeyStore b(keyFile);
  // Each thread writes to its own vector, and both are joined before the blobs are read, so no
  // lock is needed.
  std::vector<Bytes> sealedByA(50), sealedByB(50);
  std::thread ta([&] {
    for (auto& s : sealedByA) s = a.seal(bytesOf("a"));
  });
  std::thread tb([&] {
    for (auto& s : sealedByB) s = b.seal(bytesOf("b"));
  });
  ta.join();
  tb.join();
  // Each store opens what the other sealed. A store that had gone on with a key of its own after
  // losing the race would fail here.
  for (const Bytes& s : sealedByA) EXPECT_EQ(b.open(s), bytesOf("a"));
  for (const Bytes& s : sealedByB) EXPECT_EQ(a.open(s), bytesOf("b"));
}

TEST_F(KeyStoreTest, SharedStoreKeepsItsKeyOutsideTheDataFolder) {
  engine::files::setDataFolder(temp.path() / "data");
  engine::KeyStore& shared = engine::KeyStore::instance();
  EXPECT_EQ(&shared, &engine::KeyStore::instance());
  const Bytes sealed = shared.seal(bytesOf("pass"));
  EXPECT_EQ(shared.open(sealed), bytesOf("pass"));
  // The key lies beside the data folder, in its parent, so listing the data folder does not show
  // it.
  EXPECT_TRUE(fs::exists(temp.path() / "data.key"));
  EXPECT_TRUE(engine::files::list(temp.path() / "data").empty());
}

}  // namespace
