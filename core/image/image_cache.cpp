/*
 * Looks a named picture up in the current tab's table, then in the record store, and asks the
 * server for it while neither has it. A lookup always hands back an entry, so callers test its
 * image and not the pointer. A stored record is one frame-count byte followed by the picture bytes
 * as received: store writes that layout and loadStored takes it apart.
 */
#include "core/image/image_cache.h"

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/picture_requests.h"
#include "core/image/picture_screen.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "engine/log.h"
#include "tab/tab.h"
#include "tab/tab_link.h"

namespace game {

ImageCache::State& ImageCache::state() { return Tab::current().get<State>(); }
std::int64_t ImageCache::nowMillis() { return TabLink<PictureScreen>::get().clockMillis(); }

std::string ImageCache::recordName(std::string_view name) {
  return RecordStore::safeName(std::to_string(DrawContext::zoom()) + "ImgByName_", name);
}

void ImageCache::put(const std::string& name, ImagePtr image, std::int8_t frameCount) {
  auto entry = std::make_shared<CachedImage>();
  entry->image = std::move(image);
  entry->frameCount = frameCount;
  // Zero counts as not looked up yet; get replaces it with the current second, which is what
  // checkDelHash measures from.
  entry->lastUse = 0;
  entry->createdAt = nowMillis();
  images()[name] = std::move(entry);
}

std::shared_ptr<CachedImage> ImageCache::get(const std::string& name, Table& table) {
  const std::int64_t now = nowMillis();
  auto& slot = table[name];
  if (!slot) {
    slot = std::make_shared<CachedImage>();
    slot->createdAt = now;
    // The store is read only when the entry is made; later lookups of a missing picture rely on
    // the request alone.
    if (auto stored = loadStored(name)) {
      slot->image = std::move(stored->image);
      slot->frameCount = stored->frameCount;
    }
  }
  // A reference of its own keeps the entry alive even if the table drops or replaces the slot
  // during the request.
  std::shared_ptr<CachedImage> entry = slot;
  entry->lastUse = now / 1000;
  if (!entry->image) {
    // A new entry starts at 0, so its first lookup asks and sets 200. The next 199 lookups see 200
    // down to 2, and the one after sees 1 and asks again.
    if (entry->retryCountdown-- <= 1) {
      TabLink<PictureRequests>::get().requestImageByName(name);
      entry->retryCountdown = kRetryEvery;
    }
  }
  return entry;
}

std::shared_ptr<CachedImage> ImageCache::loadStored(const std::string& name) {
  auto record = RecordStore::loadData(recordName(name));
  if (!record || record->empty()) return nullptr;
  auto entry = std::make_shared<CachedImage>();
  entry->frameCount = static_cast<std::int8_t>((*record)[0]);
  record->erase(record->begin());  // the picture follows the frame count
  entry->image = ImageLoader::decodeFiltered(*record);
  return entry;
}

bool ImageCache::store(const std::string& name, std::int8_t frameCount, const Bytes& bytes) {
  Bytes record;
  record.reserve(bytes.size() + 1);
  record.push_back(static_cast<std::uint8_t>(frameCount));
  record.insert(record.end(), bytes.begin(), bytes.end());
  const std::string key = recordName(name);
  if (RecordStore::saveData(key, record)) return true;
  engine::log::error("image record " + key + " could not be written");
  return false;
}

void ImageCache::checkDelHash(Table& table, int minute, bool clearAll) {
  if (clearAll) {
    table.clear();
    return;
  }
  const std::int64_t now = nowMillis() / 1000;
  const std::int64_t limit = std::int64_t{minute} * 60;
  // Both sides are in seconds and the comparison is strict: with minute = 5 an entry idle for 300
  // seconds stays and one idle for 301 goes.
  std::erase_if(table, [&](const Table::value_type& slot) {
    return !slot.second || now - slot.second->lastUse > limit;
  });
}

std::optional<FrameStrip> ImageCache::frameStrip(const std::string& name) {
  const auto entry = get(name);
  if (!entry->image) return std::nullopt;
  return FrameStrip{
      entry->image, entry->image->logicalWidth(),
      PlatformServices::frameStripHeight(entry->image->logicalHeight(), entry->frameCount)};
}

bool ImageCache::receive(const std::string& name, std::int8_t frameCount, const Bytes& bytes) {
  if (bytes.size() <= 1) {
    put(name, nullptr, frameCount);
    return false;
  }
  ImagePtr image = ImageLoader::decodeFiltered(bytes);
  // Noted before the move below, which leaves image null.
  const bool decoded = image != nullptr;
  put(name, std::move(image), frameCount);
  store(name, frameCount, bytes);
  return decoded;
}

}  // namespace game
