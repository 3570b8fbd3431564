/*
 * Checks the file helpers on a real temporary folder: bounded reads, writes that replace a file in
 * one step, creation that refuses an existing file, sets written together, appended lines and the
 * sweep of leftover temporary files. The tests that depend on the current data folder set it
 * first, and the others pass full paths. A failure shows in the return value and, where the cause
 * matters, in errno, which is zeroed before the call so that an older error cannot pass for the
 * new one. Write errors are simulated by a fixture for as long as it is in scope.
 */
#include "engine/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "tests/fixtures/failing_writes.h"
#include "tests/fixtures/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::files::Bytes;

class FilesTest : public ::testing::Test {
 protected:
  fixtures::TempDir temp;
  // Must stay below temp: members are initialised in the order of their declaration, and this one
  // reads temp.path(). The folder itself is not made here, so the first write of a test has to
  // make it.
  fs::path data = temp.path() / "data";
};

TEST_F(FilesTest, RecordRoundTripThroughTheDataFolder) {
  engine::files::setDataFolder(data);
  ASSERT_EQ(engine::files::dataFolder(), data);
  ASSERT_TRUE(engine::files::ensureWritableFolder(engine::files::dataFolder() / "second"));

  // The zero byte and the bytes above 0x7F would show any handling as text on the way to the disk
  // and back.
  const Bytes record{0x00, 0x03, 'a', 'b', 'c', 0xFF, 0x80};
  const fs::path file = engine::files::dataFolder() / "acc";
  ASSERT_TRUE(engine::files::writeAtomically(file, record));
  EXPECT_EQ(engine::files::readWhole(file), record);
  // The mask keeps all nine permission bits, so the mode must be exactly 0600 and not merely
  // include it.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Replacing truncates: the shorter record is the whole file afterwards.
  ASSERT_TRUE(engine::files::writeAtomically(file, Bytes{7}));
  EXPECT_EQ(engine::files::readWhole(file), Bytes{7});
  ASSERT_TRUE(engine::files::writeAtomically(file, Bytes{}));
  // An empty file reads as a present value with no bytes, unlike the removed file below, which
  // reads as no value.
  EXPECT_EQ(engine::files::readWhole(file), Bytes{});

  EXPECT_TRUE(engine::files::exists(file));
  EXPECT_TRUE(engine::files::remove(file));
  EXPECT_FALSE(engine::files::exists(file));
  EXPECT_FALSE(engine::files::readWhole(file).has_value());
  EXPECT_FALSE(engine::files::remove(file));
}

TEST_F(FilesTest, WriteMakesMissingFoldersAndLeavesNoTemporaryFiles) {
  const fs::path file = data / "second" / "QZmap";
  ASSERT_TRUE(engine::files::writeAtomically(file, Bytes(100000, 0x5A)));
  EXPECT_EQ(engine::files::readWhole(file)->size(), 100000u);
  int entries = 0;
  // Counted with the plain iterator because list() leaves temporary files out and would hide a
  // leftover.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, ReadRefusesWhatIsNotAWholeBoundedFile) {
  ASSERT_TRUE(engine::files::writeAtomically(data / "big", Bytes(1000, 1)));
  // The bound is inclusive: 1000 bytes are refused at 999 and read at 1000. A file over the bound
  // gives nothing rather than its first part.
  EXPECT_FALSE(engine::files::readWhole(data / "big", 999).has_value());
  EXPECT_TRUE(engine::files::readWhole(data / "big", 1000).has_value());
  EXPECT_FALSE(engine::files::readWhole(data).has_value());  // a folder
  EXPECT_FALSE(engine::files::readWhole(data / "missing").has_value());
  // A blocking open of a fifo for reading waits for a writer, and none comes here.
  ASSERT_EQ(::mkfifo((data / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(engine::files::readWhole(data / "fifo").has_value());  // and does not hang
  EXPECT_FALSE(engine::files::writeAtomically(data, Bytes{1}));       // a folder is not replaced
}

TEST_F(FilesTest, CreateNeverReplacesAnExistingFile) {
  const fs::path file = data / "key";
  ASSERT_TRUE(engine::files::createAtomically(file, Bytes{1, 2}));
  EXPECT_FALSE(engine::files::createAtomically(file, Bytes{3}));
  EXPECT_EQ(engine::files::readWhole(file), (Bytes{1, 2}));
  EXPECT_EQ(engine::files::list(data), std::vector<std::string>{"key"});
}

TEST_F(FilesTest, FailedWritesSayWhyAndLeaveNothingBehind) {
  ASSERT_TRUE(engine::files::writeAtomically(data / "kept", Bytes{1}));
  // The same four calls run with a full disk and with a read-only file system. Whatever cleaning
  // up follows the failure, errno must still hold the first cause when the call returns.
  for (const int error : {ENOSPC, EROFS}) {
    fixtures::FailingWrites failing(data, error);
    errno = 0;
    EXPECT_FALSE(engine::files::writeAtomically(data / "kept", Bytes{2}));
    EXPECT_EQ(errno, error);
    errno = 0;
    EXPECT_FALSE(engine::files::createAtomically(data / "key", Bytes{3}));
    EXPECT_EQ(errno, error);
    errno = 0;
    EXPECT_FALSE(engine::files::appendLine(data / "log", "line"));
    EXPECT_EQ(errno, error);
    errno = 0;
    EXPECT_FALSE(engine::files::ensureWritableFolder(data / "second"));
    EXPECT_EQ(errno, error);
    // A write outside the failing folder succeeds, so the refusals above come from the fixture and
    // not from the temporary folder as a whole.
    EXPECT_TRUE(engine::files::writeAtomically(temp.path() / "beside", Bytes{4}));  // not inside
  }
  EXPECT_EQ(engine::files::readWhole(data / "kept"), Bytes{1});
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(data)) ++entries;
  // Only "kept" may remain: no key, log, folder or temporary file from either round.
  EXPECT_EQ(entries, 1);

  // A real failure says why as well: a file stands where a folder must be, whoever runs this.
  errno = 0;
  EXPECT_FALSE(engine::files::writeAtomically(data / "kept" / "acc", Bytes{1}));
  EXPECT_EQ(errno, ENOTDIR);
  errno = 0;
  EXPECT_FALSE(engine::files::ensureWritableFolder(data / "kept" / "second"));
  EXPECT_EQ(errno, ENOTDIR);
}

TEST_F(FilesTest, FoldersItMakesAreTheUsersAloneAndFoundOnesKeepTheirMode) {
  ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
  // The umask reduces the mode given to mkdir. Under a umask of 077 the folder would start as
  // 0700, the very mode the helpers give, and the check for 0755 would fail.
  ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  ASSERT_TRUE(engine::files::ensureWritableFolder(data / "a" / "second"));
  // Folders made on the way to a file get the same mode as those asked for directly.
  ASSERT_TRUE(engine::files::writeAtomically(data / "b" / "acc", Bytes{1}));
  const auto modeOf = [](const fs::path& folder) {
    struct stat st {};
    EXPECT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    return st.st_mode & 0777;
  };
  EXPECT_EQ(modeOf(data), 0755u);  // the player's own choice stays
  EXPECT_EQ(modeOf(data / "a"), 0700u);
  EXPECT_EQ(modeOf(data / "a" / "second"), 0700u);
  EXPECT_EQ(modeOf(data / "b"), 0700u);
}

TEST_F(FilesTest, FilesWrittenTogetherLandAllOrNone) {
  const std::vector<std::pair<fs::path, Bytes>> pair = {{data / "acc", Bytes{1}},
                                                        {data / "pass", Bytes{2}}};
  ASSERT_TRUE(engine::files::writeTogether(pair));
  EXPECT_EQ(engine::files::readWhole(data / "acc"), Bytes{1});
  EXPECT_EQ(engine::files::readWhole(data / "pass"), Bytes{2});

  // The second cannot be written: the first is not either, and the former pair stays whole.
  {
    // Only the second path fails, so finishing the files one after the other would already have
    // replaced "acc" with 3.
    fixtures::FailingWrites failing(data / "pass", ENOSPC);
    errno = 0;
    EXPECT_FALSE(
        engine::files::writeTogether({{data / "acc", Bytes{3}}, {data / "pass", Bytes{4}}}));
    EXPECT_EQ(errno, ENOSPC);
  }
  EXPECT_EQ(engine::files::readWhole(data / "acc"), Bytes{1});
  EXPECT_EQ(engine::files::readWhole(data / "pass"), Bytes{2});
  EXPECT_EQ(engine::files::list(data), (std::vector<std::string>{"acc", "pass"}));

  // A rename that fails after the first one was done (a folder where the second file goes)
  // takes the whole set away rather than leave half of it.
  ASSERT_TRUE(engine::files::writeAtomically(data / "other" / "x", Bytes{9}));
  errno = 0;
  // Here "acc" is already renamed when the rename onto the folder "other" fails, so it is removed:
  // neither the new 5 nor the former 1 survives. After this kind of failure a caller cannot count
  // on the old content.
  EXPECT_FALSE(
      engine::files::writeTogether({{data / "acc", Bytes{5}}, {data / "other", Bytes{6}}}));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(engine::files::exists(data / "acc"));
  EXPECT_EQ(engine::files::readWhole(data / "other" / "x"), Bytes{9});
  // list() names no folders, so "other" does not appear although it still holds "x".
  EXPECT_EQ(engine::files::list(data), std::vector<std::string>{"pass"});
}

TEST_F(FilesTest, SetAsideNeverReplacesAndTakesTheNextNumber) {
  ASSERT_TRUE(engine::files::writeAtomically(data / "k.bad-1", Bytes{1}));
  ASSERT_TRUE(engine::files::writeAtomically(data / "k", Bytes{2}));
  // Number 1 is taken, so the file moves to number 2 and the older one keeps its content.
  EXPECT_EQ(engine::files::setAside(data / "k", ".bad-"), data / "k.bad-2");
  EXPECT_FALSE(engine::files::exists(data / "k"));
  EXPECT_EQ(engine::files::readWhole(data / "k.bad-1"), Bytes{1});
  EXPECT_EQ(engine::files::readWhole(data / "k.bad-2"), Bytes{2});
  errno = 0;
  EXPECT_FALSE(engine::files::setAside(data / "k", ".bad-"));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FilesTest, AppendLineFromManyThreadsKeepsEveryLineWhole) {
  const fs::path file = data / "logs" / "mod.txt";
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        // ASSERT_TRUE returns from this lambda only. A failed append ends the loop of one thread,
        // and the line count below then falls short of 200.
        ASSERT_TRUE(engine::files::appendLine(
            file, "line " + std::to_string(t) + "-" + std::string(200, 'x')));
      }
    });
  }
  for (auto& t : threads) t.join();
  std::ifstream in(file);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    // "line " is 5 characters, the thread number 1, the dash 1 and the filling 200, which makes
    // 207. Lines mixed into each other would have another length. Four threads with 50 lines each
    // give the 200 lines.
    EXPECT_EQ(line.size(), 207u);
  }
  EXPECT_EQ(count, 200);
}

TEST_F(FilesTest, ListShowsRegularFilesSortedWithoutLeftovers) {
  for (const char* name : {"b", "a", "QZ_image"}) {
    ASSERT_TRUE(engine::files::writeAtomically(data / name, Bytes{1}));
  }
  fs::create_directories(data / "second");
  std::ofstream(data / ".~tmp.a.Xy12Zq") << "half";  // an interrupted write
  fs::create_symlink(data / "a", data / "link");
  // The order is by bytes, so the capital Q comes before the small letters. A link to a file is
  // listed like a file, while the folder and the temporary name are left out.
  EXPECT_EQ(engine::files::list(data), (std::vector<std::string>{"QZ_image", "a", "b", "link"}));
  EXPECT_TRUE(engine::files::list(data / "missing").empty());
}

TEST_F(FilesTest, ClearFolderRemovesEverythingInsideButNotLinkTargets) {
  const fs::path outside = temp.path() / "outside";
  ASSERT_TRUE(engine::files::writeAtomically(outside / "keep", Bytes{9}));
  ASSERT_TRUE(engine::files::writeAtomically(data / "a", Bytes{1}));
  ASSERT_TRUE(engine::files::writeAtomically(data / "second" / "deep" / "b", Bytes{2}));
  // A removal that walked through this link would delete "keep". Only the link itself may go.
  fs::create_directory_symlink(outside, data / "linked");

  ASSERT_TRUE(engine::files::clearFolder(data));
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::is_empty(data));
  EXPECT_EQ(engine::files::readWhole(outside / "keep"), Bytes{9});
  // A folder that does not exist counts as cleared.
  EXPECT_TRUE(engine::files::clearFolder(temp.path() / "missing"));
}

TEST_F(FilesTest, ClearFolderReportsWhatItCannotRemove) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  ASSERT_TRUE(engine::files::writeAtomically(data / "locked" / "x", Bytes{1}));
  // Deleting "x" needs write permission on the folder that holds it. Read and execute still let it
  // be listed, so the failure comes from the removal.
  fs::permissions(data / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(engine::files::clearFolder(data));
  // Gives the access back so that the contents can be deleted again.
  fs::permissions(data / "locked", fs::perms::owner_all);
}

TEST_F(FilesTest, RemoveLeftoversTakesOnlyTemporaryFilesNoLiveWriteHolds) {
  engine::files::setDataFolder(data);
  auto put = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "half";
  };
  // Leftovers inside the data folder are taken at any depth shown here. Beside it, only names that
  // carry the folder's own name, "data", after the prefix are taken, so ".~tmp.other." stays.
  const fs::path gone[] = {data / ".~tmp.a.Xy12Zq", data / "second" / ".~tmp.b.Ab34Cd",
                           temp.path() / ".~tmp.data.key.Ef56Gh",
                           temp.path() / ".~tmp.data.device-id.Ij78Kl"};
  const fs::path kept[] = {data / "a", data / "second" / "b", temp.path() / "data.key",
                           temp.path() / ".~tmp.other.Mn90Op",  // beside, but not ours
                           data / ".~tmp.c.Qr12St"};            // a write under way
  for (const fs::path& f : gone) put(f);
  for (const fs::path& f : kept) put(f);
  const int held = ::open((data / ".~tmp.c.Qr12St").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // The lock marks a write under way. An flock lock belongs to the open file description, so a
  // sweep that opens the file again meets the lock even within this process, and it lasts until
  // the close below.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(engine::files::removeLeftovers(), std::size(gone));
  for (const fs::path& f : gone) EXPECT_FALSE(fs::exists(f)) << f;
  for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  ::close(held);  // the write is over, or its process died
  // With the lock gone, the one temporary file that was spared is swept too.
  EXPECT_EQ(engine::files::removeLeftovers(), 1u);
}

TEST_F(FilesTest, WritesRacingASweepAllLandWhole) {
  engine::files::setDataFolder(data);
  const fs::path file = data / "record";
  std::atomic<bool> writing{true};
  std::thread sweeper([&] {
    while (writing) engine::files::removeLeftovers();
  });
  bool allWritten = true;
  // No ASSERT may stand between here and the join: it would return early, and destroying a
  // std::thread that is still joinable ends the process.
  for (int i = 0; i < 100; ++i) {
    // The write stands before the && so that it runs even after an earlier one failed; the other
    // way round it would be skipped.
    allWritten =
        engine::files::writeAtomically(file, Bytes(1000, static_cast<uint8_t>(i))) && allWritten;
  }
  writing = false;
  sweeper.join();
  EXPECT_TRUE(allWritten);
  // Each round fills the file with its own number, so 99 throughout means that the last write
  // landed whole.
  EXPECT_EQ(engine::files::readWhole(file), Bytes(1000, static_cast<uint8_t>(99)));
  EXPECT_EQ(engine::files::removeLeftovers(), 0u);
}

TEST_F(FilesTest, KeyFileSitsBesideTheDataFolder) {
  engine::files::setDataFolder(data);
  EXPECT_EQ(engine::files::keyFile(), temp.path() / "data.key");
  // The trailing slash leaves the path with an empty last part. The name must still come from
  // "data2", or the key would land inside the folder.
  engine::files::setDataFolder(temp.path() / "data2/");
  EXPECT_EQ(engine::files::keyFile(), temp.path() / "data2.key");
}

}  // namespace
