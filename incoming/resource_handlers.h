#pragma once

#include <cstdint>

#include "world/resource_download.h"

namespace net {
class DataReader;
class Message;
}  // namespace net

namespace game {
class World;
}

namespace game::incoming {

// The resource download and its counters, one set per tab.
struct ResourceDownload {
  using State = ResourceDownloadState;
  static State& state();

  static constexpr const char* kVersionRecord = "ResVersion";
  static constexpr const char* kMusicCountRecord = "musicSize";
  // The music count is kept as a 32-bit number; a one-byte record of an older version still
  // reads (as 0..255). A missing record reads as 0.
  static void storeMusicCount(int32_t count);
  static int32_t storedMusicCount();
};

// Handlers of the resources and pictures the server pushes. Failures end the message in the
// dispatcher (net::ReadError) with what was written kept, unless a handler says otherwise.

// -74: the resource download: version check, file count, files, end record, music (tab 1).
void updateResource(World& world, net::Message& message);
// -67: one small image, stored and decoded.
void smallImage(World& world, net::Message& message);
// -66: the frame data and picture of one effect.
void effectData(World& world, net::Message& message);
// 11: the frame data and picture of one monster template, and its frame rows.
void monsterTemplate(World& world, net::Message& message);
// The frame rows of a monster template into the monster frame table; failures swallowed, and
// then nothing is stored.
void readMonsterFrames(net::DataReader& r, int templateId);
// -63: the frame image ids of one worn part.
void partFrames(World& world, net::Message& message);
// -62: the frame image ids of one clan image.
void clanImageFrames(World& world, net::Message& message);
// 66: a picture by name; failures swallowed.
void imageByName(World& world, net::Message& message);

}  // namespace game::incoming
