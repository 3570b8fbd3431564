#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// An image source the server announces, with its version. The last announcement is stored
// under "ImageSource", so the next run can read back what the previous one was told.
struct ImageSource {
  static constexpr const char* kRecordName = "ImageSource";

  ImageSource(std::string ID, int8_t version) : ID(std::move(ID)), version(version) {}

  std::string ID;
  int8_t version = 0;

  struct State {
    std::vector<ImageSource> received;
    std::vector<ImageSource> stored;
  };
  static State& state();

  // The announcement: a short count, then per source its ID and version byte; a count of 0 or
  // less announces none. A count the bytes left cannot hold fails with net::ReadError before
  // anything changes. Then the stored list is read back, the server is answered and the
  // announcement is stored.
  static void onImageSources(net::DataReader& r);
  // Reads the stored list (damaged data keeps the records before the damage; nothing stored
  // keeps the previous list) and sends the empty answer.
  static void loadStored();
  static void saveReceived();
  // The version of the first stored source with that ID, or -1.
  static int storedVersion(std::string_view id);
  static bool isStored(std::string_view id);
};

}  // namespace game
