/*
 * Plays the clips of both tabs through one Output, with the state held in a single Player. A
 * request first meets runHereOrQueue(): on the main thread it goes on at once, from another thread
 * it waits until service() replays it through the same public method. Playing then checks the
 * clip's range, the active scene and the tab's sound setting before reaching the output. Music and
 * sounds share one numbering, music first, so init() must set the counts before anything is heard.
 * The engine object that init() registers drives service() and calls reset() when destroyed.
 */
#include "core/sound_player.h"

#include <algorithm>
#include <deque>
#include <typeinfo>
#include <utility>

#include "core/scene_loader.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tab/tab_root.h"

namespace game {
namespace {

// Clips through the engine's mixer: one source per clip for its one-shots, one for the music.
class EngineOutput : public SoundFunc::Output {
 public:
  // Decoding runs on worker threads; a few at a time keeps start-up from spawning dozens.
  static constexpr std::size_t kLoadsInFlight = 4;

  // The clip must not be negative, as ensure() sizes the lists from it. Servicing at once starts
  // the load without waiting for the next frame if a slot is free.
  void load(int clip, const std::string& resourcePath) override {
    ensure(clip);
    waiting_.emplace_back(clip, resourcePath);
    service();
  }

  // Finished loads leave first, so the slots they free are refilled in the same call.
  void service() override {
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
      const engine::audio::LoadState state = it->second->state();
      if (state == engine::audio::LoadState::Loading) {
        ++it;
        continue;
      }
      // A load that failed leaves its slot null; has() then refuses the clip and it stays silent.
      if (state == engine::audio::LoadState::Ready)
        clips_[static_cast<std::size_t>(it->first)] = it->second->clip();
      it = inFlight_.erase(it);
    }
    while (inFlight_.size() < kLoadsInFlight && !waiting_.empty()) {
      // The pair is moved into a local copy, so clip and path outlive the pop.
      auto [clip, path] = std::move(waiting_.front());
      waiting_.pop_front();
      inFlight_.emplace_back(clip, engine::audio::ClipLoad::fromResource(path));
    }
  }

  void playOnce(int clip, float volume) override {
    if (!has(clip)) return;
    sources_[static_cast<std::size_t>(clip)]->playOneShot(clips_[static_cast<std::size_t>(clip)],
                                                          volume);
  }

  // Checks sources_ rather than has(), because a source exists before its clip has loaded.
  void stopClip(int clip) override {
    if (clip >= 0 && static_cast<std::size_t>(clip) < sources_.size())
      sources_[static_cast<std::size_t>(clip)]->stop();
  }

  bool startLoop(int clip, float volume) override {
    if (!has(clip)) return false;
    loop_.setClip(clips_[static_cast<std::size_t>(clip)]);
    loop_.setLoop(true);
    loop_.setVolume(volume);
    loop_.play();
    return true;
  }

  bool loopPlaying() const override { return loop_.isPlaying(); }
  void stopLoop() override { loop_.stop(); }

 private:
  // The sources are pushed one by one because a resize would add null pointers, which stopClip()
  // does not test for.
  void ensure(int clip) {
    const auto size = static_cast<std::size_t>(clip) + 1;
    if (clips_.size() < size) clips_.resize(size);
    while (sources_.size() < size) sources_.push_back(std::make_unique<engine::audio::Source>());
  }
  bool has(int clip) const {
    return clip >= 0 && static_cast<std::size_t>(clip) < clips_.size() &&
           clips_[static_cast<std::size_t>(clip)];
  }

  std::vector<std::shared_ptr<engine::audio::Clip>> clips_;
  std::vector<std::unique_ptr<engine::audio::Source>> sources_;
  engine::audio::Source loop_;
  std::deque<std::pair<int, std::string>> waiting_;
  std::vector<std::pair<int, std::unique_ptr<engine::audio::ClipLoad>>> inFlight_;
};

// The engine object that carries the player across scene changes.
class AudioPlayerObject : public engine::Behaviour {
 public:
  // The sources go with the engine, while the audio device they play on is still there.
  ~AudioPlayerObject() override { SoundFunc::reset(); }
  void update() override { SoundFunc::service(); }
};

// A call kept for later. For Init, number holds the music count.
struct Request {
  enum class Kind { Init, Play, Music, StopAll, StopMusic } kind;
  int number = 0;
  float volume = 0;
  int fromScene = 0;
  int count = 0;  // Init: the number of sounds
};

// queueMutex guards queue and overflowLogged; the other fields are used without a lock.
struct Player {
  std::unique_ptr<SoundFunc::Output> output;
  bool loaded = false;
  int l1 = 0;
  int clipCount = 0;
  bool stopFlag = false;
  engine::Engine* engine = nullptr;  // where the service object lives
  std::unique_ptr<SoundFunc::SoundSetting> setting;

  std::mutex queueMutex;
  std::vector<Request> queue;
  bool overflowLogged = false;

  // The default output is made on first use. Stopping and polling test output directly instead, so
  // that they don't create one.
  SoundFunc::Output& out() {
    if (!output) output = std::make_unique<EngineOutput>();
    return *output;
  }
};

Player& player() {
  static Player p;
  return p;
}

// False (and the request queued for the main thread) off the main thread.
bool runHereOrQueue(const Request& request) {
  if (Tab::onMainThread()) return true;
  Player& p = player();
  std::lock_guard lock(p.queueMutex);
  if (p.queue.size() >= SoundFunc::kMaxQueued) {
    if (!p.overflowLogged)
      engine::log::debug("sound requests from other threads dropped: the queue is full");
    // Keeps a full queue from logging on each dropped request; service() clears it when it empties
    // the queue.
    p.overflowLogged = true;
    return false;
  }
  p.queue.push_back(request);
  return false;
}

// For example 0.5 gives about 0.2, while 0.25 would be negative and gives 0.01, so the music still
// starts.
float musicVolume(float volume) {
  const float v = volume - 0.3f;
  return v <= 0 ? 0.01f : v;
}

}  // namespace

void SoundFunc::setSoundSetting(std::unique_ptr<SoundSetting> setting) {
  player().setting = std::move(setting);
}

void SoundFunc::init(int musicCount, int soundCount) {
  if (!runHereOrQueue({Request::Kind::Init, musicCount, 0, 0, soundCount})) return;
  Player& p = player();
  // Done before the loaded check, so a later init under a different engine still gets an object to
  // drive service() without loading the clips again.
  if (engine::Engine* e = engine::Engine::current(); e && p.engine != e) {
    e->keepAlive<AudioPlayerObject>();
    p.engine = e;
  }
  if (p.loaded) return;
  musicCount = std::max(0, musicCount);
  soundCount = std::max(0, soundCount);
  // Means that the loads were requested, not that they have finished.
  p.loaded = true;
  p.l1 = musicCount;
  p.clipCount = musicCount + soundCount;
  Output& out = p.out();
  // With 3 music clips, clip 2 is "res/music/2" and clip 3 is "res/sound/0".
  for (int c = 0; c < p.clipCount; ++c) {
    const std::string path =
        c < p.l1 ? "/music/" + std::to_string(c) : "/sound/" + std::to_string(c - p.l1);
    out.stopClip(c);
    out.load(c, "res" + path);
  }
}

bool SoundFunc::loaded() { return player().loaded; }
int SoundFunc::musicClipCount() { return player().l1; }

// The scene is tested before the setting, so a hidden tab's request is dropped quietly even while
// no setting is set. A fromScene other than 0 or 1 is refused.
bool SoundFunc::tabAllowed(int fromScene) {
  const std::string active = SceneLoader::activeSceneName();
  const Player& p = player();
  const bool sceneShown = (fromScene == 0 && active == TabRoot::sceneNameOf(1)) ||
                          (fromScene == 1 && active == TabRoot::sceneNameOf(2));
  if (!sceneShown) return false;
  if (!p.setting) failUnsetLink(typeid(SoundSetting));
  return p.setting->soundOn(fromScene);
}

void SoundFunc::playClipOnce(int clip, float volume, int fromScene) {
  Player& p = player();
  if (!p.loaded || clip < 0 || clip >= p.clipCount || !tabAllowed(fromScene)) return;
  p.out().playOnce(clip, volume);
}

void SoundFunc::playSound(int soundNumber, float volume, int fromScene) {
  if (!runHereOrQueue({Request::Kind::Play, soundNumber, volume, fromScene})) return;
  // A negative number would otherwise land on a music clip: with 3 music clips, -1 would be clip
  // 2.
  if (soundNumber < 0) return;
  playClipOnce(player().l1 + soundNumber, volume, fromScene);
}

void SoundFunc::playMusic(int musicNumber, float volume, int /*ignored*/, int fromScene) {
  if (!runHereOrQueue({Request::Kind::Music, musicNumber, volume, fromScene})) return;
  Player& p = player();
  if (!p.loaded || musicNumber < 0 || musicNumber >= p.l1 || !tabAllowed(fromScene)) return;
  const float v = musicVolume(volume);
  // Plays on the clip's own source, not the loop, so stopMusic() leaves it running and
  // isMusicPlaying() doesn't count it; stopAll() does end it.
  if (musicNumber == AIR_SHIP) {
    playClipOnce(0, v + 0.2f, fromScene);
    return;
  }
  // The result is ignored: if the clip isn't loaded yet, nothing starts and a later request has to
  // try again.
  if (!p.out().loopPlaying()) p.out().startLoop(musicNumber, v);
}

void SoundFunc::stopAll() {
  if (!runHereOrQueue({Request::Kind::StopAll})) return;
  Player& p = player();
  for (int c = 0; c < p.clipCount; ++c) p.out().stopClip(c);
  if (p.output) p.output->stopLoop();
}

void SoundFunc::stopMusic() {
  if (!runHereOrQueue({Request::Kind::StopMusic})) return;
  if (player().output) player().output->stopLoop();
}

// Off the main thread the answer is false, whatever is playing.
bool SoundFunc::isMusicPlaying() {
  Player& p = player();
  return Tab::onMainThread() && p.output && p.output->loopPlaying();
}

void SoundFunc::setStopFlag(bool on) { player().stopFlag = on; }
bool SoundFunc::stopFlag() { return player().stopFlag; }

void SoundFunc::service() {
  if (!Tab::onMainThread()) return;
  Player& p = player();
  std::vector<Request> requests;
  {
    // Swapping the queue out keeps the lock short, so other threads can go on queueing while these
    // requests run.
    std::lock_guard lock(p.queueMutex);
    requests.swap(p.queue);
    p.overflowLogged = false;
  }
  // Scene and setting are checked now, not when the request was made, so a sound queued just
  // before a tab change may be dropped.
  for (const Request& r : requests) {
    switch (r.kind) {
      case Request::Kind::Init:
        init(r.number, r.count);
        break;
      case Request::Kind::Play:
        playSound(r.number, r.volume, r.fromScene);
        break;
      case Request::Kind::Music:
        playMusic(r.number, r.volume, 0, r.fromScene);
        break;
      case Request::Kind::StopAll:
        stopAll();
        break;
      case Request::Kind::StopMusic:
        stopMusic();
        break;
    }
  }
  if (p.output) p.output->service();
}

void SoundFunc::setOutput(std::unique_ptr<Output> output) {
  // Must come first, since reset() destroys the current output. Clips need another init()
  // afterwards.
  reset();
  player().output = std::move(output);
}

// The sound setting survives. Clearing engine lets the next init() register a new service object.
void SoundFunc::reset() {
  Player& p = player();
  p.output.reset();
  p.loaded = false;
  p.l1 = 0;
  p.clipCount = 0;
  p.stopFlag = false;
  p.engine = nullptr;
  std::lock_guard lock(p.queueMutex);
  p.queue.clear();
}

}  // namespace game
