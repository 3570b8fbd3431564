#include "world/map/weather_layer.h"

namespace game {

// No layer exists until the weather is built: nothing to start, draw or report.
void WeatherLayer::startSparkle(int, int) {}
void WeatherLayer::paintAllSparkles(DrawContext&) {}
bool WeatherLayer::isRaining() { return false; }

}  // namespace game
