#include "engine/render/QualityPreset.h"

#include <algorithm>

namespace gw {

QualityPreset QualityPreset::forLevel(int level) {
    level = std::clamp(level, 0, 3);
    QualityPreset q;
    q.level = level;
    switch (level) {
    case 0:
        q.shadowMapSize = 0;
        q.shadowFilterTaps = 1;
        q.msaaSamples = 0;
        q.resolutionScale = 0.6f;
        q.drawDistance = 150;
        q.shadowDistance = 0;
        break;
    case 1:
        q.shadowMapSize = 1024;
        q.shadowFilterTaps = 1;
        q.msaaSamples = 0;
        q.resolutionScale = 0.8f;
        q.drawDistance = 300;
        q.shadowDistance = 50;
        break;
    case 2:
        q.shadowMapSize = 2048;
        q.shadowFilterTaps = 3;
        q.msaaSamples = 2;
        q.resolutionScale = 1.0f;
        q.drawDistance = 600;
        q.shadowDistance = 80;
        break;
    default:
        q.shadowMapSize = 4096;
        q.shadowFilterTaps = 5;
        q.msaaSamples = 4;
        q.resolutionScale = 1.0f;
        q.drawDistance = 1000;
        q.shadowDistance = 120;
        break;
    }
    return q;
}

} // namespace gw
