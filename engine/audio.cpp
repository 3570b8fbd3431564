/*
 * Opens the mixer on first use, decodes clips on worker threads and plays them on shared mixer
 * channels. A ClipLoad opens the device on the caller's thread, then its worker reads and decodes
 * the file and publishes the result through an atomic state. A Source starts clips on free
 * channels and notes its id in the device's owner table; before it halts or adjusts a channel it
 * checks there that the channel is still its own. One non-recursive mutex guards that table and
 * the opening and closing of the device, so available() and sounding() must be called without
 * holding it.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/thread.h"

namespace engine::audio {
namespace {

// Bounds what one clip may take: decoding inflates a compressed file many times over.
constexpr std::size_t kMaxClipFileBytes = std::size_t{16} << 20;
// The pool starts small and doubles when it is full: 32, 64, then 128 at most.
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 128;

struct Device {
  std::mutex mutex;
  // Also remembers a failed opening, so that the warning is logged once and the device is not
  // tried again until shutdown().
  bool tried = false;
  std::atomic<bool> open{false};
  // Who started what plays on each mixer channel, so that a source never stops or reports
  // a channel that has since been given to another.
  std::vector<uint64_t> owners;
  // Ids start at 1 because 0 in the owner table means that no source has the channel.
  uint64_t nextSource = 1;
};

Device& device() {
  static Device d;
  return d;
}

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
int mixVolume(float v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

}  // namespace

bool available() {
  Device& d = device();
  std::lock_guard lock(d.mutex);
  if (d.tried) return d.open.load();
  d.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("No sound: ") + SDL_GetError());
    return false;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    log::warning(std::string("OGG sounds cannot be decoded: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    log::warning(std::string("No sound: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  d.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  d.open = true;
  return true;
}

void shutdown() {
  Device& d = device();
  std::lock_guard lock(d.mutex);
  // A later use may try the device again.
  d.tried = false;
  if (!d.open) return;
  d.open = false;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.owners.clear();
}

Clip::~Clip() {
  if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

// Clip's friend: it reaches the private key and the samples for the code below, so that the header
// needs no mixer types.
struct ClipAccess {
  static std::shared_ptr<Clip> make(std::string name, Mix_Chunk* chunk) {
    return std::make_shared<Clip>(Clip::Key{}, std::move(name), chunk);
  }
  static Mix_Chunk* chunk(const Clip& clip) { return static_cast<Mix_Chunk*>(clip.chunk_); }
};

namespace {
Mix_Chunk* chunkOf(const std::shared_ptr<Clip>& clip) {
  return clip ? ClipAccess::chunk(*clip) : nullptr;
}
}  // namespace

namespace {
struct Gates {
  std::mutex mutex;
  std::condition_variable opened;
  int closed = 0;
};
Gates& gates() {
  static Gates g;
  return g;
}
// Holds a worker until no gate is left; a worker that has passed is not stopped by a gate made
// later.
void passGates() {
  Gates& g = gates();
  std::unique_lock lock(g.mutex);
  g.opened.wait(lock, [&] { return g.closed == 0; });
}
}  // namespace

LoadGate::LoadGate() {
  std::lock_guard lock(gates().mutex);
  ++gates().closed;
}

LoadGate::~LoadGate() {
  Gates& g = gates();
  std::lock_guard lock(g.mutex);
  if (--g.closed == 0) g.opened.notify_all();
}

// A failure travels in the returned load, so the caller polls one object in either case and never
// gets null.
std::unique_ptr<ClipLoad> ClipLoad::fromResource(std::string_view path) {
  auto load = std::make_unique<ClipLoad>(Key{});
  std::optional<std::filesystem::path> file = resources::resolve(path);
  if (!file) {
    load->fail("no sound resource " + std::string(resources::splitPath(path) ? path : "(refused)"));
    log::debug(load->error_);
  } else {
    load->start(std::string(path), file->string());
  }
  return load;
}

std::unique_ptr<ClipLoad> ClipLoad::fromFile(std::string_view pathOrAddress) {
  auto load = std::make_unique<ClipLoad>(Key{});
  std::string_view path = pathOrAddress;
  if (path.starts_with("file://")) path.remove_prefix(7);
  if (path.empty() || path.find("://") != std::string_view::npos) {
    load->fail("not a local file: " + std::string(pathOrAddress));
  } else {
    load->start(std::string(path), std::string(path));
  }
  return load;
}

// The worker writes into this object, so it must end first. While a LoadGate holds the worker,
// this waits as well.
ClipLoad::~ClipLoad() {
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<Clip> ClipLoad::clip() const {
  // clip_ belongs to the worker until the acquire load sees Ready; reading it earlier would race.
  return state() == LoadState::Ready ? clip_ : nullptr;
}

const std::string& ClipLoad::error() const {
  static const std::string none;
  return state() == LoadState::Failed ? error_ : none;
}

void ClipLoad::fail(std::string why) {
  // The text must be in place before the release store, which lets readers of state() see it.
  error_ = std::move(why);
  state_.store(LoadState::Failed, std::memory_order_release);
}

void ClipLoad::start(std::string name, std::string file) {
  // The device opens here, on the caller's (main) thread, before the worker decodes for it.
  const bool audible = available();
  worker_ = std::thread([this, name = std::move(name), file = std::move(file), audible] {
    setCurrentThreadName("audio load");
    passGates();
    // Read even without a device, so that a missing file fails the same way on a silent machine.
    std::optional<files::Bytes> bytes = files::readWhole(file, kMaxClipFileBytes);
    if (!bytes) return fail("cannot read the sound file " + file);
    if (!audible) {
      // Nothing can sound; the game still gets its clip and plays silence.
      clip_ = ClipAccess::make(name, nullptr);
      state_.store(LoadState::Ready, std::memory_order_release);
      return;
    }
    Mix_Chunk* chunk = nullptr;
    std::string why;
    {
      // The library's format conversion sets up shared tables on first use: one decode at a time.
      static std::mutex decodeMutex;
      std::lock_guard lock(decodeMutex);
      // Reads straight from bytes without a copy, so they must outlive the decode; the 1 below
      // makes the mixer close the stream.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!chunk) why = Mix_GetError();
    }
    // The error text lives in this thread's storage, which the library frees only on request.
    SDL_TLSCleanup();
    if (!chunk) return fail("cannot decode the sound " + name + ": " + why);
    clip_ = ClipAccess::make(name, chunk);
    state_.store(LoadState::Ready, std::memory_order_release);
  });
}

Source::Source() {
  Device& d = device();
  std::lock_guard lock(d.mutex);
  id_ = d.nextSource++;
}

Source::~Source() { stop(); }

void Source::setVolume(float volume) {
  volume_ = clampVolume(volume);
  if (sounding(main_)) Mix_Volume(main_.channel, mixVolume(volume_));
}

int Source::start(const std::shared_ptr<Clip>& clip, bool loop, float volume) {
  Mix_Chunk* chunk = chunkOf(clip);
  // Checked before the lock below, since available() takes the same mutex.
  if (!chunk || !available()) {
    if (!silenceLogged_) {
      log::debug(clip ? "Sound " + clip->name() + " plays silently" : "A sound source has no clip");
      silenceLogged_ = true;
    }
    return -1;
  }
  Device& d = device();
  std::lock_guard lock(d.mutex);
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && d.owners.size() < static_cast<std::size_t>(kMaxChannels)) {
    // Every channel busy: make more rather than drop the sound.
    const int more = static_cast<int>(std::min<std::size_t>(d.owners.size() * 2, kMaxChannels));
    d.owners.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    log::debug("No free sound channel for " + clip->name());
    return -1;
  }
  // A channel keeps the volume of its last sound, so it is set on each start.
  Mix_Volume(channel, mixVolume(volume));
  if (static_cast<std::size_t>(channel) >= d.owners.size()) d.owners.resize(channel + 1, 0);
  d.owners[static_cast<std::size_t>(channel)] = id_;
  return channel;
}

void Source::play() {
  if (sounding(main_)) Mix_HaltChannel(main_.channel);
  // The voice keeps its own reference to the clip, so setClip() cannot free samples that are still
  // sounding; a failed start leaves channel -1.
  main_ = {start(clip_, loop_, volume_), clip_};
}

void Source::playOneShot(const std::shared_ptr<Clip>& clip, float volume) {
  // Ended one-shots go first, so that the list does not keep growing and their clips are let go.
  std::erase_if(oneShots_, [this](const Voice& v) { return !sounding(v); });
  const int channel = start(clip, false, volume);
  if (channel >= 0) oneShots_.push_back({channel, clip});
}

void Source::stop() {
  if (sounding(main_)) Mix_HaltChannel(main_.channel);
  main_ = {-1, nullptr};
  for (const Voice& v : oneShots_) {
    if (sounding(v)) Mix_HaltChannel(v.channel);
  }
  oneShots_.clear();
}

bool Source::isPlaying() const {
  return sounding(main_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                        [this](const Voice& v) { return sounding(v); });
}

// The owner entry stays after a sound ends, and the source may get the channel again for another
// clip, so the playing state and the chunk are compared too.
bool Source::sounding(const Voice& voice) const {
  if (voice.channel < 0 || !voice.clip) return false;
  Device& d = device();
  std::lock_guard lock(d.mutex);
  const auto channel = static_cast<std::size_t>(voice.channel);
  return d.open && channel < d.owners.size() && d.owners[channel] == id_ &&
         Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == chunkOf(voice.clip);
}

}  // namespace engine::audio
