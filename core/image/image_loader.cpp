#include "core/image/image_loader.h"

#include "core/debug_log.h"
#include "core/download_transform.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "tab/tab.h"

namespace game {

namespace {
struct LoaderState {
  ImageLoader::ByteFilter filter;
};
LoaderState& loaderState() { return Tab::current().get<LoaderState>(); }
}  // namespace

void ImageLoader::setImageFilter(ByteFilter filter) { loaderState().filter = std::move(filter); }

ImagePtr ImageLoader::decodeFiltered(const Bytes& bytes) {
  const auto& filter = loaderState().filter;
  if (filter) return Image::fromBytes(filter(bytes));
  // Without a filter of its own the tab applies the server's download transform; untouched
  // bytes decode where they are, without a copy of the picture.
  if (!DownloadTransform::enabled()) return Image::fromBytes(bytes);
  Bytes copy = bytes;
  DownloadTransform::apply(copy);
  return Image::fromBytes(copy);
}

std::string ImageLoader::stripPng(std::string_view path) {
  if (path.size() >= 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
  return std::string(path);
}

ImagePtr ImageLoader::loadImageX4(std::string_view path) {
  try {
    return Image::fromResourceScaled("/x4" + stripPng(path));
  } catch (const ImageError&) {
    return nullptr;
  }
}

ImagePtr ImageLoader::loadImagePlain(std::string_view path) {
  try {
    return Image::fromResource(stripPng(path));
  } catch (const ImageError&) {
    return nullptr;
  }
}

ImagePtr ImageLoader::loadImageZoomed(std::string_view path) {
  const std::string zoom = std::to_string(DrawContext::zoom());
  std::string failure;
  try {
    return Image::fromResource("/x" + zoom + stripPng(path));
  } catch (const ImageError& e) {
    failure = e.what();
  }
  std::string file = stripPng(path);
  if (const auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
  // Stored under the name the resource download gave it (the server's file name made safe).
  if (auto stored = RecordStore::loadData(RecordStore::safeName("x" + zoom, file))) {
    if (auto image = decodeFiltered(*stored)) return image;
  }
  DebugLog::logError("zoomed image not found: " + failure);
  return nullptr;
}

}  // namespace game
