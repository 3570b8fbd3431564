#pragma once

#include <memory>

namespace game {

class EffectData;

// The effect data a server-driven kind draws instead of its template's: read from the
// packaged "/x<zoom>/effectdata/<id>/data" with its picture; when it cannot be read the server
// is asked for the template (unless templateId is negative), and the data stays as far as it
// was read.
std::shared_ptr<EffectData> loadKindEffectData(int effectId, int templateId);

}  // namespace game
