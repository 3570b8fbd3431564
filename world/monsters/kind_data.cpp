/*
 * Builds effect data for a given id from packaged resources, loading the picture only after the
 * data was read, and otherwise may ask the server for a template.
 */
#include "world/monsters/kind_data.h"

#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "world/effects/effect_data.h"

namespace game {

std::shared_ptr<EffectData> loadKindEffectData(int effectId, int templateId) {
  // Created before reading, so callers get an object, never null, even when the resource is
  // absent.
  auto data = std::make_shared<EffectData>();
  data->id = effectId;
  const std::string file = std::to_string(effectId);
  const std::string path =
      "/x" + std::to_string(DrawContext::zoom()) + "/effectdata/" + file + "/data";
  std::optional<net::DataReader> r = net::DataReader::fromResource(path);
  if (r && data->read(*r)) {
    data->image = ImageLoader::loadImageX4("/effectdata/" + file + "/img.png");
  } else if (templateId >= 0) {
    Requests::instance().requestMonsterTemplate(templateId);
  }
  return data;
}

}  // namespace game
