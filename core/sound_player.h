#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

// The one sound player of the process, shared by both tabs. Clips load once; short sounds play
// as overlapping one-shots, one background music loops. Each request names its tab (0 = tab 1,
// 1 = tab 2) and is heard only while that tab's scene is the active one and its sound setting is
// on. Clips are played on the main thread: a call from another thread is queued and carried out
// at the main thread's next service, never waited for. A clip that is missing plays nothing.
class SoundFunc {
 public:
  // Music numbers.
  static constexpr int AIR_SHIP = 0;
  static constexpr int RAIN = 1;
  static constexpr int TAITAONANGLUONG = 2;
  static constexpr int kMusicCount = 3;
  // Sound numbers.
  static constexpr int GET_ITEM = 0;
  static constexpr int MOVE = 1;
  static constexpr int LOW_PUNCH = 2;
  static constexpr int LOW_KICK = 3;
  static constexpr int FLY = 4;
  static constexpr int JUMP = 5;
  static constexpr int PANEL_OPEN = 6;
  static constexpr int BUTTON_CLOSE = 7;
  static constexpr int BUTTON_CLICK = 8;
  static constexpr int MEDIUM_PUNCH = 9;
  static constexpr int MEDIUM_KICK = 10;
  static constexpr int PANEL_CLICK = 11;
  static constexpr int EAT_PEAN = 12;
  static constexpr int OPEN_DIALOG = 13;
  static constexpr int NORMAL_RUVO = 14;
  static constexpr int VELANI_RUVO = 15;
  static constexpr int KORRU_RUVO = 16;
  static constexpr int EXPLODE_1 = 17;
  static constexpr int EXPLODE_2 = 18;
  static constexpr int TRAIDAT_RUVO = 19;
  static constexpr int HP_UP = 20;
  static constexpr int MERIDAN = 21;
  static constexpr int HOISINH = 22;
  static constexpr int GONG = 23;
  static constexpr int KHICHAY = 24;
  static constexpr int BIG_EXPLODE = 25;
  static constexpr int VELANI_LAZER = 26;
  static constexpr int VELANI_CHARGE = 27;
  static constexpr int RADAR_CLICK = 28;
  static constexpr int RADAR_ITEM = 29;
  static constexpr int FIREWORK = 30;
  static constexpr int RUVOX10_0 = 31;
  static constexpr int RUVOX10_1 = 32;
  static constexpr int DESTROY_0 = 33;
  static constexpr int DESTROY_1 = 34;
  static constexpr int DRAVIK_0 = 35;
  static constexpr int DRAVIK_1 = 36;
  static constexpr int DRAVIK_2 = 37;
  static constexpr int DESTROY_2 = 38;
  static constexpr int kSoundCount = 39;

  // Requests queued from other threads wait at most this many; later ones are dropped.
  static constexpr std::size_t kMaxQueued = 256;

  // Where clips are loaded and played. The engine's audio by default; tests record calls.
  class Output {
   public:
    virtual ~Output() = default;
    // May complete later; a clip that never loads plays nothing.
    virtual void load(int clip, const std::string& resourcePath) = 0;
    // Main thread, once per frame: finishes loads.
    virtual void service() {}
    virtual void playOnce(int clip, float volume) = 0;
    virtual void stopClip(int clip) = 0;
    // Starts the background source looping the clip; false when the clip is not loaded.
    virtual bool startLoop(int clip, float volume) = 0;
    virtual bool loopPlaying() const = 0;
    virtual void stopLoop() = 0;
  };

  // Whether a tab's sound setting is on (0 = tab 1, 1 = tab 2): the composition root lends
  // the canvases' setting. Playing a shown tab's sound with none set is a fault (logged, then
  // std::logic_error).
  class SoundSetting {
   public:
    virtual ~SoundSetting() = default;
    virtual bool soundOn(int fromScene) = 0;
  };
  static void setSoundSetting(std::unique_ptr<SoundSetting> setting);

  // Loads every clip once: music n from "res/music/n", sound n from "res/sound/n". Only the
  // counts are used; a second call changes nothing.
  static void init(int musicCount, int soundCount);
  static bool loaded();

  static void playSound(int soundNumber, float volume, int fromScene);
  // The loop's volume is volume - 0.3, or 0.01 when that is 0 or less. AIR_SHIP plays once
  // instead, 0.2 louder. While a loop plays, the current music goes on.
  static void playMusic(int musicNumber, float volume, int ignored, int fromScene);
  static void stopAll();
  static void stopMusic();
  static bool isMusicPlaying();
  static bool isRunSoundPlaying() { return false; }

  // Raised when a tab mutes its sound; nothing is played differently because of it.
  static void setStopFlag(bool on);
  static bool stopFlag();

  // Main thread: carries out the requests queued by other threads and finishes loads. The
  // engine object that init makes calls it every frame.
  static void service();

  // Replaces the output (tests) and forgets the loaded clips.
  static void setOutput(std::unique_ptr<Output> output);
  // Forgets the clips, the queue and the output; the next init loads again. Runs when the
  // engine that carries the player ends.
  static void reset();

  // The number of music clips (so sound n is clip musicClipCount() + n).
  static int musicClipCount();

 private:
  static bool tabAllowed(int fromScene);
  static void playClipOnce(int clip, float volume, int fromScene);
};

}  // namespace game
