#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Sound clips and the sources that play them. Clips are WAV or OGG Vorbis, from the packaged
// resources or a local file, decoded on a worker thread while the game goes on. Without an
// audio device everything still works and plays nothing (said once in the log). Sources are
// used on the main thread.
namespace engine::audio {

// Opens the audio device on first use; false when there is none.
bool available();
// Stops all sound and closes the device (at quit).
void shutdown();

class Clip {
  struct Key {};

 public:
  Clip(Key, std::string name, void* chunk) : name_(std::move(name)), chunk_(chunk) {}
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  const std::string& name() const { return name_; }
  // False for the silent stand-in made when there is no audio device.
  bool audible() const { return chunk_ != nullptr; }

 private:
  friend struct ClipAccess;
  std::string name_;
  void* chunk_;  // the mixer's decoded samples
};

enum class LoadState { Loading, Ready, Failed };

// One clip being loaded. Poll state() once per frame; destroying the load waits for its
// worker.
class ClipLoad {
  struct Key {};

 public:
  explicit ClipLoad(Key) {}
  // A resource path such as "res/sound/3" (the extension may be left out).
  static std::unique_ptr<ClipLoad> fromResource(std::string_view path);
  // A local file, as a path or a "file://" address.
  static std::unique_ptr<ClipLoad> fromFile(std::string_view pathOrAddress);
  ~ClipLoad();
  ClipLoad(const ClipLoad&) = delete;
  ClipLoad& operator=(const ClipLoad&) = delete;

  LoadState state() const { return state_.load(std::memory_order_acquire); }
  // The clip once Ready, else null.
  std::shared_ptr<Clip> clip() const;
  // Why it failed, once Failed.
  const std::string& error() const;

 private:
  void start(std::string name, std::string file);
  void fail(std::string why);

  std::atomic<LoadState> state_{LoadState::Loading};
  std::shared_ptr<Clip> clip_;
  std::string error_;
  std::thread worker_;
};

// While one exists, the workers of loads wait before they read their file: for a test that
// must see a load still under way. Its end lets them go on.
class LoadGate {
 public:
  LoadGate();
  ~LoadGate();
  LoadGate(const LoadGate&) = delete;
  LoadGate& operator=(const LoadGate&) = delete;
};

// Plays one clip (with volume and looping) and any number of overlapping one-shots.
class Source {
 public:
  Source();
  ~Source();  // stops what it plays
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  void setClip(std::shared_ptr<Clip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<Clip>& clip() const { return clip_; }
  // 0..1; applies to what is playing too.
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Starts the clip from its beginning (a clip already playing restarts).
  void play();
  // Plays the clip once beside whatever this source plays.
  void playOneShot(const std::shared_ptr<Clip>& clip, float volume);
  void stop();
  // The clip or a one-shot is still sounding.
  bool isPlaying() const;

 private:
  struct Voice {
    int channel;
    std::shared_ptr<Clip> clip;
  };
  int start(const std::shared_ptr<Clip>& clip, bool loop, float volume);
  bool sounding(const Voice& voice) const;

  uint64_t id_;
  std::shared_ptr<Clip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  Voice main_{-1, nullptr};
  std::vector<Voice> oneShots_;
  bool silenceLogged_ = false;
};

}  // namespace engine::audio
