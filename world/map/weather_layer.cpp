#include "world/map/weather_layer.h"

#include "core/image/image_store.h"
#include "tab/tab.h"

namespace game {

// No layer exists until the weather is built: nothing to start, draw or report.
void WeatherLayer::startSparkle(int, int) {}
void WeatherLayer::paintAllSparkles(DrawContext&) {}
bool WeatherLayer::isRaining() { return false; }

WeatherLayer::State& WeatherLayer::state() { return Tab::current().get<State>(); }

void WeatherLayer::setBackgroundId(int id) {
  ImageStore::loadSmallImage(id);
  state().backgroundId = id;
}

}  // namespace game
