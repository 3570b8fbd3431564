// Game data, pictures and resources. Most of these may travel over the second session, which
// serves downloads so that they do not hold up the game connection.
#include <string>

#include "core/debug_log.h"
#include "protocol/request_frame.h"
#include "protocol/request_screens.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

void Requests::requestData() {
  // SecondWhenUsable takes the second session if it is connected and no longer connecting, and
  // otherwise the main one, so the request need not wait for the second session.
  F::runEmpty(*this, "requestData", Request::UPDATE_DATA, Fail::Log, Route::SecondWhenUsable);
}

void Requests::requestMapData() {
  F::runEmpty(*this, "requestMapData", GameDataRequest::UPDATE_MAP, Fail::Log,
              Route::SecondWhenUsable);
}

void Requests::requestSkillData() {
  F::runEmpty(*this, "requestSkillData", GameDataRequest::UPDATE_SKILL, Fail::Silent,
              Route::SecondWhenUsable);
}

void Requests::requestItemData() {
  F::runEmpty(*this, "requestItemData", GameDataRequest::UPDATE_ITEM, Fail::Silent,
              Route::SecondWhenUsable);
}

void Requests::sendClientDataReady() {
  F::runEmpty(*this, "sendClientDataReady", GameDataRequest::CLIENT_DATA_READY, Fail::Log);
}

void Requests::requestMapTemplate(int32_t mapId) {
  F::run(*this, "requestMapTemplate", GameDataRequest::REQUEST_MAPTEMPLATE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(mapId); });
}

void Requests::requestSmallImage(int32_t imageId) {
  // askScreens catches a failing screen, so the image is requested even when this step goes wrong.
  askScreens(&RequestScreens::ensureMainConnected);
  F::run(*this, "requestSmallImage", Request::SMALL_IMAGE, Fail::Log, Route::SecondWhenUsable,
         [&](net::DataWriter& w) { w.writeInt(imageId); });
}

void Requests::requestBackgroundImage(int itemId) {
  // The id goes as a short here, while requestSmallImage writes an int; the widths are part of the
  // wire format.
  F::run(*this, "requestBackgroundImage", Request::BACKGROUND_IMAGE, Fail::Log,
         Route::SecondWhenUsable, [&](net::DataWriter& w) { w.writeShort(itemId); });
}

void Requests::requestPartFrames(int partId) {
  F::run(*this, "requestPartFrames", Request::PART_FRAMES, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(partId); });
}

void Requests::requestImageByName(std::string_view name) {
  F::run(*this, "requestImageByName", Request::IMAGE_BY_NAME, Fail::Silent,
         [&](net::DataWriter& w) { w.writeUTF(name); });
}

void Requests::requestResource(int action) {
  DebugLog::logInfo("resource request, action " + std::to_string(action));
  // The flagged route also sets sentViaMainSession_ when the second session cannot be used and the
  // main one is the fallback.
  F::run(*this, "requestResource", Request::UPDATE_RESOURCE, Fail::Log,
         Route::SecondWhenUsableFlagged, [&](net::DataWriter& w) { w.writeByte(action); });
}

void Requests::requestImageSources(std::span<const std::string> ids) {
  DebugLog::logInfo("image sources requested: " + std::to_string(ids.size()));
  F::run(*this, "requestImageSources", Request::IMAGE_SOURCE_LIST, Fail::Silent,
         Route::SecondWhenUsableFlagged, [&](net::DataWriter& w) {
           // The count is a short, not a byte as in sendInputTexts, and must precede the ids. An
           // empty span still sends a 0.
           w.writeShort(static_cast<int>(ids.size()));
           for (const std::string& id : ids) {
             DebugLog::logInfo("image source " + id);
             w.writeUTF(id);
           }
         });
}

void Requests::answerServerData(int kind, int32_t key, const std::optional<net::Bytes>& data) {
  DebugLog::logInfo("server data answered, kind " + std::to_string(kind));
  F::run(*this, "answerServerData", Request::SERVER_DATA, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(kind);
    // This return leaves the lambda, not answerServerData: a kind other than 1 still has its byte
    // in the body, without key or data.
    if (kind != 1) return;
    w.writeInt(key);
    // Absent data and empty data differ: without data the body ends after the key, while an empty
    // block adds a length of 0. Kind 1 with three bytes writes 1, the key, 3 and the bytes.
    if (data) {
      w.writeShort(static_cast<int>(data->size()));
      w.write(*data);
    }
  });
}

}  // namespace game
