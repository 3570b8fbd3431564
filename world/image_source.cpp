/*
 * Keeps two per-tab lists of image sources: the one just announced and the one read back from the
 * record store. An announcement is parsed whole, the older record is loaded and the server
 * answered, and only then is the record overwritten. Lookups search the loaded list, not the new
 * announcement.
 */
#include "world/image_source.h"

#include <algorithm>
#include <span>

#include "core/record_store.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

ImageSource::State& ImageSource::state() { return Tab::current().get<State>(); }

void ImageSource::onImageSources(net::DataReader& r) {
  // A count of 0 or less is an empty announcement, answered and stored like any other.
  const int count = std::max<int>(0, r.readShort());
  // Each source takes at least three bytes: an empty ID's length and its version.
  if (static_cast<std::size_t>(count) * 3 > r.remaining()) {
    // A count of 5 needs 15 bytes, so 14 left fails here, before the reserve below.
    throw net::ReadError("image source count out of range: " + std::to_string(count));
  }
  // Filled aside, so a read failing midway leaves the previous announcement in place.
  std::vector<ImageSource> received;
  received.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string id = r.readUTF();
    const int8_t version = r.readByte();
    received.emplace_back(std::move(id), version);
  }
  state().received = std::move(received);
  // Must precede the save, which overwrites the record this reads.
  loadStored();
  saveReceived();
}

void ImageSource::loadStored() {
  if (const std::optional<RecordStore::Bytes> bytes = RecordStore::loadData(kRecordName)) {
    std::vector<ImageSource> stored;
    try {
      net::DataReader r{std::span<const uint8_t>(*bytes)};
      const int count = r.readShort();
      for (int i = 0; i < count; ++i) {
        std::string id = r.readUTF();
        const int8_t version = r.readByte();
        stored.emplace_back(std::move(id), version);
      }
    } catch (const net::ReadError&) {
      // Damaged data: the records before the damage stay.
    }
    // Also reached after a read error, with the partial list; a negative count gives an empty one.
    state().stored = std::move(stored);
  }
  // Outside the condition, so the answer goes out even when no record exists.
  Requests::instance().requestImageSources(std::span<const std::string>{});
}

void ImageSource::saveReceived() {
  try {
    net::DataWriter w;
    const std::vector<ImageSource>& received = state().received;
    w.writeShort(static_cast<int>(received.size()));
    for (const ImageSource& s : received) {
      w.writeUTF(s.ID);
      w.writeByte(s.version);
    }
    const net::Bytes bytes = w.toByteArray();
    RecordStore::saveData(kRecordName, RecordStore::Bytes(bytes.begin(), bytes.end()));
  } catch (const net::WriteError&) {
    // Nothing is stored then.
  }
}

int ImageSource::storedVersion(std::string_view id) {
  for (const ImageSource& s : state().stored) {
    if (s.ID == id) return s.version;
  }
  // Versions are signed bytes, so a stored one can also be -1; isStored() tells the two apart.
  return -1;
}

bool ImageSource::isStored(std::string_view id) {
  for (const ImageSource& s : state().stored) {
    if (s.ID == id) return true;
  }
  return false;
}

}  // namespace game
