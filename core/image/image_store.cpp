/*
 * Draws numbered images from two sources. Once the sheets are loaded, an id with a usable table
 * row is cut from its sheet; other ids go through a cache of small images filled on demand. The
 * draw that finds an empty cache element only starts the load, so the picture shows from a later
 * draw. Loading tries the packaged picture, then the stored record, and finally puts in the
 * placeholder and asks the server, whose answer receiveSmallImage puts in its place.
 */
#include "core/image/image_store.h"

#include <stdexcept>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/picture_requests.h"
#include "core/image/picture_screen.h"
#include "core/record_store.h"
#include "tab/tab.h"
#include "tab/tab_link.h"

namespace game {

namespace {

// Big-endian reads of the stored table; a read past the end throws.
class TableReader {
 public:
  // Keeps a reference, so the byte vector must outlive the reader.
  explicit TableReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  int readUbyte() {
    need(1);
    return bytes_[pos_++];
  }
  int readShort() {
    need(2);
    // The cast makes the value signed: bytes FF FE read as -2.
    const auto v = static_cast<std::int16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
    pos_ += 2;
    return v;
  }

 private:
  void need(std::size_t n) const {
    // pos_ never passes the size, so the subtraction cannot wrap around.
    if (bytes_.size() - pos_ < n) throw std::out_of_range("end of data ");
  }
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

bool insideSmallCache(const ImageStore::State& s, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < s.smallImages.size();
}

// The cache element of an id, or null outside the cache. Until the server has announced its
// images the cache has no size of its own and holds any id it is asked for: a session that
// skips the game data download gets no announcement, and its stored copies must still draw.
std::shared_ptr<Small>* smallSlot(ImageStore::State& s, int id) {
  // Id 500 on an empty cache grows it to 501 elements. Growing can move the elements, so a pointer
  // returned from here holds only until the cache is next resized or reassigned.
  if (!s.smallImageChecks && id >= 0 && id <= ImageStore::kMaxSmallImageId &&
      static_cast<std::size_t>(id) >= s.smallImages.size()) {
    s.smallImages.resize(static_cast<std::size_t>(id) + 1);
  }
  return insideSmallCache(s, id) ? &s.smallImages[static_cast<std::size_t>(id)] : nullptr;
}

// The small image of an id when it is loaded; else null, and it is loaded or asked for.
const Small* loadedSmall(ImageStore::State& s, int id) {
  std::shared_ptr<Small>* slot = smallSlot(s, id);
  if (!slot) return nullptr;
  if (*slot) return slot->get();
  ImageStore::loadSmallImage(id);
  return nullptr;
}

}  // namespace

ImageStore::State& ImageStore::state() { return Tab::current().get<State>(); }

ImageStore::ImageStore() { readImageTable(); }

std::string ImageStore::smallRecordName(int id) {
  return std::to_string(DrawContext::zoom()) + "Small" + std::to_string(id);
}

int ImageStore::tableWidth(int id) {
  const auto* e = sheetEntry(state(), id);
  return e ? (*e)[3] : 0;
}

int ImageStore::tableHeight(int id) {
  const auto* e = sheetEntry(state(), id);
  return e ? (*e)[4] : 0;
}

// Null sends the draw methods on to the small images and makes tableWidth and tableHeight report
// 0. One coordinate above the limit rejects the whole row.
const std::array<int, 5>* ImageStore::sheetEntry(const State& s, int id) {
  if (!s.imageTable || id < 0 || static_cast<std::size_t>(id) >= s.imageTable->size()) {
    return nullptr;
  }
  const auto& e = (*s.imageTable)[static_cast<std::size_t>(id)];
  // Signed comparisons: a negative coordinate still comes from the sheet.
  if (e[1] > kMaxSheetCoordinate || e[2] > kMaxSheetCoordinate || e[3] > kMaxSheetCoordinate ||
      e[4] > kMaxSheetCoordinate) {
    return nullptr;
  }
  return &e;
}

void ImageStore::drawImageById(DrawContext& g, int id, int x, int y, int transform, int anchor) {
  State& s = state();
  if (s.bigImages) {
    // With the sheets loaded but no table yet, the world screen draws nothing; otherwise every id
    // would fall through to the small images and could start a load or a request.
    if (!s.imageTable && TabLink<PictureScreen>::get().worldScreenCurrent()) return;
    if (const auto* e = sheetEntry(s, id)) {
      const int sheet = (*e)[0];
      if (sheet >= 0 && sheet < kSheetCount && (*s.bigImages)[sheet]) {
        g.drawRegion((*s.bigImages)[sheet], (*e)[1], (*e)[2], (*e)[3], (*e)[4], transform, x, y,
                     anchor);
      }
      // A usable row settles the id: if its sheet is absent nothing is drawn, and no small image
      // is tried.
      return;
    }
  }
  if (const Small* small = loadedSmall(s, id)) small->paint(g, x, y, transform, anchor);
}

void ImageStore::drawFrameById(DrawContext& g, int id, int frame, int x, int y, int w, int h,
                               int transform, int anchor) {
  State& s = state();
  if (s.bigImages) {
    if (!s.imageTable && TabLink<PictureScreen>::get().worldScreenCurrent()) return;
    if (const auto* e = sheetEntry(s, id)) {
      const int sheet = (*e)[0];
      // Unlike drawImageById, a row on sheet 4 or on a sheet that is not loaded falls through to
      // the small image.
      if (sheet >= 0 && sheet < kSheetCount && sheet != 4 && (*s.bigImages)[sheet]) {
        // Frames of a sheet entry lie one below the other inside the entry's rectangle.
        const int top = frameTop(frame, w);
        if (top >= 0) {
          g.drawRegion((*s.bigImages)[sheet], (*e)[1], (*e)[2] + top, w, h, transform, x, y,
                       anchor);
        }
        return;
      }
    }
  }
  const Small* small = loadedSmall(s, id);
  if (!small) return;
  // With sheets loaded the small image paints its own frame; without them the frame is cut
  // directly from its picture.
  if (s.bigImages) {
    small->paintFrame(g, frame, x, y, w, h, transform, anchor);
  } else if (const int top = frameTop(frame, w); top >= 0) {
    g.drawRegion(small->image, 0, top, w, h, transform, x, y, anchor);
  }
}

void ImageStore::loadSmallImage(int id) {
  State& s = state();
  std::shared_ptr<Small>* const found = smallSlot(s, id);
  if (!found) return;
  auto& slot = *found;
  ImagePtr image = ImageLoader::loadImageX4("/SmallImage/Small" + std::to_string(id) + ".png");
  if (!image) {
    if (auto stored = RecordStore::loadData(smallRecordName(id))) {
      // The check compares the length, not the contents: a record of 1000 bytes passes when the
      // announced byte is 111, since 1000 % 127 = 111. An id beyond the announced list fails;
      // before any announcement every stored copy is accepted.
      const bool checked =
          !s.smallImageChecks || (static_cast<std::size_t>(id) < s.smallImageChecks->size() &&
                                  static_cast<int>(stored->size() % 127) ==
                                      (*s.smallImageChecks)[static_cast<std::size_t>(id)]);
      if (checked) image = ImageLoader::decodeFiltered(*stored);
    }
  }
  if (image) {
    slot = std::make_shared<Small>(std::move(image), id);
    return;
  }
  // The placeholder fills the element, so later draws find it loaded and do not ask again until
  // the element is emptied.
  slot = std::make_shared<Small>(s.placeholderImage, id);
  TabLink<PictureRequests>::get().requestSmallImage(id);
}

void ImageStore::loadBigImages() {
  State& s = state();
  // Loading happens once per tab state. A sheet that was missing stays null and is not tried
  // again.
  if (s.bigImages) return;
  std::array<ImagePtr, kSheetCount> sheets;
  for (int i = 0; i < kSheetCount; ++i) {
    sheets[static_cast<std::size_t>(i)] =
        ImageLoader::loadImageZoomed("/img/Big" + std::to_string(i) + ".png");
  }
  s.bigImages = std::move(sheets);
}

void ImageStore::createPlaceholder() {
  const std::int32_t black = 0;
  // Elements take this picture at the moment loadSmallImage fills them, so it has to exist before
  // the first small image is found missing.
  state().placeholderImage = Image::fromPixels({&black, 1}, 1, 1);
}

// The constructor does the reading and fills the tab's state, so the temporary object can be
// dropped at once.
void ImageStore::reloadImageTable() { ImageStore store; }

// The record is a 16-bit count followed by 9 bytes a row: one for the sheet and two for each of x,
// y, w and h. Three rows take 2 + 27 = 29 bytes.
void ImageStore::readImageTable() {
  State& s = state();
  int count = 0;
  try {
    const auto record = RecordStore::loadData("QZ_image");
    if (!record) throw std::runtime_error("no record ");
    TableReader in(*record);
    const int n = in.readShort();
    if (n < 0) throw std::runtime_error("negative count ");
    // A failure before this point leaves an earlier table in place. After it, a record that breaks
    // off keeps the values read so far and zeros for the rest.
    s.imageTable.emplace(static_cast<std::size_t>(n), std::array<int, 5>{0, 0, 0, 0, 0});
    auto& table = *s.imageTable;
    for (int j = 0; j < n; ++j) {
      // Counted before the row is read, so the log names the failing row from 1; 0 means the
      // failure came before the rows.
      ++count;
      auto& e = table[static_cast<std::size_t>(j)];
      e[0] = in.readUbyte();
      e[1] = in.readShort();
      e[2] = in.readShort();
      e[3] = in.readShort();
      e[4] = in.readShort();
    }
  } catch (const std::exception& e) {
    DebugLog::logError("image table, entry " + std::to_string(count) + ": " + e.what());
  }
}

void ImageStore::trimSmallImages() {
  State& s = state();
  PictureScreen& screen = TabLink<PictureScreen>::get();
  if (screen.frameCount() % kTrimEveryFrames != 0) return;
  int loaded = 0;
  // Placeholders count as loaded too.
  for (const auto& small : s.smallImages) loaded += small ? 1 : 0;
  if (loaded > kTrimAbove && screen.lowGraphics()) {
    // The whole cache is emptied, not just the excess, and images come back as they are drawn.
    // Before an announcement the count is 0 and smallSlot grows the cache again.
    s.smallImages.assign(static_cast<std::size_t>(std::max<int>(s.smallImageCount, 0)), nullptr);
  }
}

void ImageStore::setSmallImageChecks(std::vector<std::int8_t> checks, std::int16_t count) {
  State& s = state();
  // Once the checks are set, smallSlot no longer grows the cache; the count alone sizes it, and a
  // negative count gives an empty one.
  s.smallImageChecks = std::move(checks);
  s.smallImageCount = count;
  s.smallImages.assign(static_cast<std::size_t>(std::max<int>(count, 0)), nullptr);
}

bool ImageStore::receiveSmallImage(int id, const std::vector<std::uint8_t>& bytes) {
  State& s = state();
  // Only an id the cache holds, and bytes that decode, are stored: any other id would let the
  // server name records without bound, and bytes that do not decode would replace a good copy
  // stored before.
  std::shared_ptr<Small>* const found = smallSlot(s, id);
  if (!found) return false;
  auto& slot = *found;
  ImagePtr image = ImageLoader::decodeFiltered(bytes);
  if (!image) {
    slot.reset();
    return false;
  }
  RecordStore::saveData(smallRecordName(id), bytes);
  if (slot) {
    // The existing element is changed in place, so whoever already holds it sees the new picture
    // instead of the placeholder.
    slot->image = std::move(image);
  } else {
    slot = std::make_shared<Small>(std::move(image), id);
  }
  return true;
}

// Only looks: it neither grows the cache nor starts a load.
std::shared_ptr<Small> ImageStore::smallImage(int id) {
  State& s = state();
  return insideSmallCache(s, id) ? s.smallImages[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace game
