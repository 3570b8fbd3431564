#include "engine/key_store.h"

#include <errno.h>
#include <sys/stat.h>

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

class KeyStoreTest : public ::testing::Test {
 protected:
  fixtures::TempDir temp;
  fs::path keyFile = temp.path() / "data.key";
};

TEST_F(KeyStoreTest, SealedSecretOpensAndKeyIsMadeOnFirstUse) {
  engine::KeyStore store(keyFile);
  EXPECT_FALSE(fs::exists(keyFile));
  const Bytes secret = bytesOf("Mật khẩu|$42");
  const Bytes sealed = store.seal(secret);
  ASSERT_EQ(sealed.size(), secret.size() + engine::KeyStore::kOverhead);
  EXPECT_EQ(sealed.end(), std::search(sealed.begin(), sealed.end(), secret.begin(), secret.end()));
  EXPECT_EQ(store.open(sealed), secret);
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
    fixtures::FailingWrites full(temp.path(), ENOSPC);
    errno = 0;
    EXPECT_TRUE(store.seal(bytesOf("MatKhau1")).empty());
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(fs::exists(keyFile));
  }
  const Bytes sealed = store.seal(bytesOf("MatKhau1"));
  EXPECT_EQ(store.open(sealed), bytesOf("MatKhau1"));
  EXPECT_TRUE(fs::exists(keyFile));
}

TEST_F(KeyStoreTest, TamperedTruncatedOrForeignBlobIsRejected) {
  engine::KeyStore store(keyFile);
  const Bytes sealed = store.seal(bytesOf("hunter2"));
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    Bytes tampered = sealed;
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

TEST_F(KeyStoreTest, DamagedKeyFileIsReplaced) {
  for (const Bytes& damaged : {Bytes{}, Bytes(5, 1), Bytes(33, 1)}) {
    ASSERT_TRUE(engine::files::writeAtomically(keyFile, damaged));
    engine::KeyStore store(keyFile);
    const Bytes sealed = store.seal(bytesOf("x"));
    ASSERT_FALSE(sealed.empty()) << damaged.size();
    EXPECT_EQ(engine::files::readWhole(keyFile)->size(), 32u);
    EXPECT_EQ(engine::KeyStore(keyFile).open(sealed), bytesOf("x"));
  }
}

TEST_F(KeyStoreTest, UnusableKeyFileSealsNothingAndIsLeftAlone) {
  fs::create_directories(keyFile);  // a folder where the key should be
  engine::KeyStore store(keyFile);
  EXPECT_TRUE(store.seal(bytesOf("x")).empty());
  EXPECT_FALSE(store.open(Bytes(60, 0)).has_value());
  EXPECT_TRUE(fs::is_directory(keyFile));

  engine::KeyStore noFolder(temp.path() / "file" / "key");
  ASSERT_TRUE(engine::files::writeAtomically(temp.path() / "file", Bytes{1}));
  EXPECT_TRUE(noFolder.seal(bytesOf("x")).empty());
}

TEST_F(KeyStoreTest, ThreadsAndStoresRacingForTheFirstKeyAgreeOnOne) {
  engine::KeyStore a(keyFile);
  engine::KeyStore b(keyFile);
  std::vector<Bytes> sealedByA(50), sealedByB(50);
  std::thread ta([&] {
    for (auto& s : sealedByA) s = a.seal(bytesOf("a"));
  });
  std::thread tb([&] {
    for (auto& s : sealedByB) s = b.seal(bytesOf("b"));
  });
  ta.join();
  tb.join();
  for (const Bytes& s : sealedByA) EXPECT_EQ(b.open(s), bytesOf("a"));
  for (const Bytes& s : sealedByB) EXPECT_EQ(a.open(s), bytesOf("b"));
}

TEST_F(KeyStoreTest, SharedStoreKeepsItsKeyOutsideTheDataFolder) {
  engine::files::setDataFolder(temp.path() / "data");
  engine::KeyStore& shared = engine::KeyStore::instance();
  EXPECT_EQ(&shared, &engine::KeyStore::instance());
  const Bytes sealed = shared.seal(bytesOf("pass"));
  EXPECT_EQ(shared.open(sealed), bytesOf("pass"));
  EXPECT_TRUE(fs::exists(temp.path() / "data.key"));
  EXPECT_TRUE(engine::files::list(temp.path() / "data").empty());
}

}  // namespace
