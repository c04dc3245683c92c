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
        q.smallestPixelRadius = 1.0f;
        q.dynamicResolution = true;
        break;
    case 1:
        // Meant to hold 30 fps on a two-core machine drawing in software: what it adds over 0 is
        // the sun's shadows (one hard-edged comparison a pixel) and twice the view, at the same
        // pixel count, since both a larger picture and smoothed shadows cost more than they show.
        q.shadowMapSize = 1024;
        q.shadowFilterTaps = 1;
        q.smoothShadows = false;
        q.msaaSamples = 0;
        q.resolutionScale = 0.6f;
        q.drawDistance = 300;
        q.shadowDistance = 40;
        q.smallestPixelRadius = 1.0f;
        q.dynamicResolution = true;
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
