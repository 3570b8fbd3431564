/*
 * Flips the lowest bit of downloaded bytes in place, behind one atomic switch shared by the
 * process.
 */
#include "core/download_transform.h"

#include <atomic>

namespace game {
namespace {
std::atomic<bool> gEnabled{false};
}  // namespace

bool DownloadTransform::enabled() { return gEnabled.load(std::memory_order_relaxed); }
void DownloadTransform::setEnabled(bool on) { gEnabled.store(on, std::memory_order_relaxed); }

void DownloadTransform::apply(std::span<uint8_t> bytes) {
  // For 12 bytes, indexes 2 to 11 change; under 6 bytes, all do. Applying it twice restores the
  // data.
  for (std::size_t i = bytes.size() / 6; i < bytes.size(); ++i) bytes[i] ^= 1;
}

void DownloadTransform::transformDownload(std::span<uint8_t> bytes) {
  if (enabled()) apply(bytes);
}

void DownloadTransform::transformDownload(std::span<int8_t> bytes) {
  if (enabled()) apply({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace game
