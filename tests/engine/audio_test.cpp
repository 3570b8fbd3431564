/*
 * Plays generated WAV tones through SDL's dummy driver to check how clips load, how sources play,
 * loop, overlap and stop, and what happens when the device goes away. A clip loads in the
 * background, so a test polls its state until it leaves Loading before using it. The device is
 * shared by the whole suite and opens on first use, which is why a test that shuts it down or
 * changes the driver has to leave things so that the next use can open it again.
 */
#include "engine/audio.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/files.h"
#include "tests/fixtures/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::audio::ClipLoad;
using engine::audio::LoadState;

// A mono 16-bit WAV of a tone, `millis` long.
std::string wav(int millis) {
  const uint32_t rate = 22050;
  const uint32_t samples = rate * static_cast<uint32_t>(millis) / 1000;
  std::string out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The RIFF size counts what follows this field: 36 header bytes plus two bytes a sample. For 50
  // ms that is 1102 samples, so 36 + 2204 = 2240.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second, then bytes per sample frame and bits per sample; with one 16-bit channel
  // they are 44100, 2 and 16, and they have to agree with each other.
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    // The step through int16_t keeps negative samples valid: converting a negative double straight
    // to an unsigned type is undefined.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
  }
  return out;
}

class AudioTest : public ::testing::Test {
 protected:
  // No test may need a sound card.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  static void TearDownTestSuite() { engine::audio::shutdown(); }

  void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a load opens it.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  static LoadState finish(ClipLoad& load) {
    // Gives up after 1000 waits of 5 ms, about five seconds, and then returns Loading, so a load
    // that hangs fails the caller's check and does not block the run.
    for (int frame = 0; frame < 1000 && load.state() == LoadState::Loading; ++frame) {
      engine::sleepMillis(5);
    }
    return load.state();
  }

  // Waits, within a generous bound, for a sound to end by itself.
  static bool endsBySelf(const engine::audio::Source& source) {
    for (int i = 0; i < 400 && source.isPlaying(); ++i) engine::sleepMillis(10);
    return !source.isPlaying();
  }

  fixtures::TempDir temp;
};

TEST_F(AudioTest, ClipsLoadAcrossFramesFromFilesAndResources) {
  ASSERT_TRUE(engine::audio::available());  // the dummy driver
  put(temp.path() / "assets" / "res" / "sound" / "0.wav", wav(50));
  put(temp.path() / "music_0.ogg", wav(50));  // the decoder goes by content, not by name
  // Resources are named without an extension: "res/sound/0" has to find 0.wav below this folder.
  engine::files::setResourceFolder(temp.path() / "assets");

  const std::unique_ptr<ClipLoad> loads[] = {
      ClipLoad::fromResource("res/sound/0"),
      ClipLoad::fromFile((temp.path() / "music_0.ogg").string()),
      ClipLoad::fromFile("file://" + (temp.path() / "music_0.ogg").string()),
  };
  for (const auto& load : loads) {
    ASSERT_EQ(finish(*load), LoadState::Ready) << load->error();
    ASSERT_NE(load->clip(), nullptr);
    EXPECT_TRUE(load->clip()->audible());
    EXPECT_TRUE(load->error().empty());
  }
}

TEST_F(AudioTest, BadClipsFailWithAReason) {
  put(temp.path() / "noise.ogg", "OggS but not really a sound file at all");
  engine::files::setResourceFolder(temp.path());
  const std::unique_ptr<ClipLoad> loads[] = {
      ClipLoad::fromResource("res/sound/99"),
      ClipLoad::fromResource("../../etc/passwd"),
      ClipLoad::fromFile((temp.path() / "missing.ogg").string()),
      ClipLoad::fromFile((temp.path() / "noise.ogg").string()),
      ClipLoad::fromFile("http://127.0.0.1/a.ogg"),
      ClipLoad::fromFile(""),
  };
  for (const auto& load : loads) {
    EXPECT_EQ(finish(*load), LoadState::Failed);
    EXPECT_EQ(load->clip(), nullptr);
    EXPECT_FALSE(load->error().empty());
  }
}

TEST_F(AudioTest, SourcesPlayLoopOverlapAndStop) {
  put(temp.path() / "short.wav", wav(40));
  auto load = ClipLoad::fromFile((temp.path() / "short.wav").string());
  ASSERT_EQ(finish(*load), LoadState::Ready) << load->error();

  engine::audio::Source once;
  once.setClip(load->clip());
  // Volume is limited to 1, so 7 reads back as 1.
  once.setVolume(7.0f);
  EXPECT_EQ(once.volume(), 1.0f);
  once.play();
  EXPECT_TRUE(once.isPlaying());
  EXPECT_TRUE(endsBySelf(once));

  engine::audio::Source looping;
  looping.setClip(load->clip());
  looping.setLoop(true);
  looping.setVolume(0.3f);
  looping.play();
  // The wait lasts about four seconds, some hundred times the 40 ms clip, so a sound that only
  // played once would have ended long before.
  EXPECT_FALSE(endsBySelf(looping));  // outlives its clip many times
  looping.stop();
  EXPECT_FALSE(looping.isPlaying());

  // Many overlapping one-shots: more than the first channels, none refused, all stopped.
  engine::audio::Source shots;
  for (int i = 0; i < 40; ++i) shots.playOneShot(load->clip(), 0.5f);
  EXPECT_TRUE(shots.isPlaying());
  // Started just before the stop and checked right after it, because the clip lasts only 40 ms and
  // a pause here would let it end by itself.
  once.play();
  shots.stop();
  EXPECT_FALSE(shots.isPlaying());
  EXPECT_TRUE(once.isPlaying());  // another source's sound goes on
}

TEST_F(AudioTest, NothingToPlayIsHarmless) {
  engine::audio::Source empty;
  empty.play();
  empty.playOneShot(nullptr, 1.0f);
  EXPECT_FALSE(empty.isPlaying());
  empty.stop();

  put(temp.path() / "short.wav", wav(40));
  auto load = ClipLoad::fromFile((temp.path() / "short.wav").string());
  ASSERT_EQ(finish(*load), LoadState::Ready);
  engine::audio::Source source;
  source.setClip(load->clip());
  source.setLoop(true);
  source.play();
  engine::audio::shutdown();  // the device goes away under a playing source
  // The source is still set to loop, so it can be silent here only because the shutdown ended its
  // sound.
  EXPECT_FALSE(source.isPlaying());
  source.play();
  source.stop();
  EXPECT_TRUE(engine::audio::available());  // and comes back on the next use
}

TEST_F(AudioTest, WithoutADeviceClipsLoadSilent) {
  // An open device would keep its driver, so it is closed first; the next use then tries the name
  // set below.
  engine::audio::shutdown();
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  put(temp.path() / "short.wav", wav(40));
  auto load = ClipLoad::fromFile((temp.path() / "short.wav").string());
  auto missing = ClipLoad::fromFile((temp.path() / "missing.wav").string());
  EXPECT_EQ(finish(*load), LoadState::Ready);
  // Even without a device the file is looked at: a missing one fails, while a good one loads as a
  // clip that is not audible.
  EXPECT_EQ(finish(*missing), LoadState::Failed);
  EXPECT_FALSE(engine::audio::available());
  ASSERT_NE(load->clip(), nullptr);
  EXPECT_FALSE(load->clip()->audible());
  engine::audio::Source source;
  source.setClip(load->clip());
  source.play();
  source.playOneShot(load->clip(), 1.0f);
  EXPECT_FALSE(source.isPlaying());

  // Shutting down before the driver name is restored lets a later test open the device afresh.
  engine::audio::shutdown();
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

}  // namespace
