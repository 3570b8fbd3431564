/*
 * Checks how the stored music count turns into loaded clips, using small sound files written into
 * the test's data folder. loadMusicList() warns of each missing file and starts a task for each
 * one present; the tests then run engine frames until no task is left before they look at the
 * clips. The log capture is opened before the load, because the missing files are reported during
 * the call itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/behaviours/music.h"
#include "automation/mod_controller.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "incoming/resource_handlers.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/log_capture.h"

namespace hubtest {
namespace {

using game::ModController;
using game::incoming::ResourceDownload;
using Level = fixtures::LogCapture::Level;

// A tenth of a second of 8-bit mono silence: a sound the decoder takes whatever the name says.
engine::files::Bytes tinySound() {
  const uint32_t samples = 800;
  engine::files::Bytes b;
  const auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  // Little-endian, as RIFF wants: 836 becomes the bytes 44 03 00 00 in hexadecimal.
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header and
  // 800 samples, 836 in all.
  u32(36 + samples);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  text("data");
  u32(samples);
  // 8-bit samples are unsigned, so silence is the midpoint 128, not 0.
  b.insert(b.end(), samples, 128);
  return b;
}

class MusicTest : public HubTest {
 protected:
  // The device the loads opened goes with the suite, as at quit.
  static void TearDownTestSuite() { engine::audio::shutdown(); }
  std::string musicFile(int i) {
    return (dataFolder() / ("music_" + std::to_string(i) + ".ogg")).string();
  }
  // Frames until no load is left.
  bool loadsFinish() {
    return fixtures::eventually([&] {
      engine_->frame();
      return engine_->tasks().count() == 0;
    });
  }

  game::TabScope scope{one};
};

TEST_F(MusicTest, NoStoredCountLooksAtNoFile) {
  for (bool zero : {false, true}) {
    // The first pass has no stored count at all, the second a stored 0; both must end alike.
    if (zero) ResourceDownload::storeMusicCount(0);
    fixtures::LogCapture log;
    game::music::loadMusicList();
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(engine_->tasks().count(), 0u);
    EXPECT_EQ(game::music::state().musicCount, 0);
  }
}

TEST_F(MusicTest, MissingFilesAreNamedAndEachPresentOneBecomesAClip) {
  ResourceDownload::storeMusicCount(3);
  ASSERT_TRUE(engine::files::writeAtomically(musicFile(1), tinySound()));
  fixtures::LogCapture log;
  game::music::loadMusicList();
  EXPECT_EQ(log.texts(Level::Warning),
            (std::vector<std::string>{"File does not exist: " + musicFile(0),
                                      "File does not exist: " + musicFile(2)}));
  EXPECT_EQ(engine_->tasks().count(), 1u);
  ASSERT_TRUE(loadsFinish());
  EXPECT_EQ(game::music::state().musicClips.size(), 1u);
  // The count stays at the stored 3 though one clip was loaded, so it is not the size of
  // musicClips.
  EXPECT_EQ(game::music::state().musicCount, 3);
}

TEST_F(MusicTest, AFileThatDoesNotDecodeIsLoggedAndGivesNoClip) {
  ResourceDownload::storeMusicCount(1);
  const std::string noise = "OggS and then nothing a decoder can use";
  ASSERT_TRUE(engine::files::writeAtomically(musicFile(0),
                                             engine::files::Bytes(noise.begin(), noise.end())));
  fixtures::LogCapture log;
  game::music::loadMusicList();
  ASSERT_TRUE(loadsFinish());
  EXPECT_TRUE(game::music::state().musicClips.empty());
  EXPECT_EQ(log.texts(Level::Error).size(), 1u);
}

TEST_F(MusicTest, AnOverlargeStoredCountIsCut) {
  ResourceDownload::storeMusicCount(1 << 30);
  fixtures::LogCapture log;
  game::music::loadMusicList();
  // None of the files exists, so each index tried gives one warning; the extra one is for the cut.
  EXPECT_EQ(log.texts(Level::Warning).size(), 1u + game::music::kMaxMusicFiles);
}

TEST_F(MusicTest, ALoadOfAClosedTabEndsWithoutTouchingIt) {
  {
    // The load is still under way when its tab closes, however fast the machine decodes.
    engine::audio::LoadGate gate;
    // Made after the gate, so the scope and the tab are destroyed first and the gate opens only
    // once the tab is gone.
    auto other = std::make_unique<game::Tab>(2);
    game::TabScope otherScope(*other);
    ASSERT_TRUE(engine::files::writeAtomically(musicFile(0), tinySound()));
    game::music::loadMusicClip(musicFile(0));
    EXPECT_EQ(engine_->tasks().count(), 1u);
  }
  EXPECT_TRUE(loadsFinish());
  // Tab 1 is current again here and must not receive the closed tab's clip.
  EXPECT_TRUE(game::music::state().musicClips.empty());
}

}  // namespace
}  // namespace hubtest
