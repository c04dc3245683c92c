#pragma once
// A frame-time readout: a smoothed frame time (moving average, factor 0.1) written into a label
// every frame as "16.7 ms (60 fps)". It runs while its object is active.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
template <class T> class TypeBuilder;

class FrameRate : public Component {
public:
    static void reflect(TypeBuilder<FrameRate>& t);

    /// Smoothed frame time in seconds.
    float deltaTime = 0.0f;
    Ref<Text> text;

    void update() override;

    /// The readout for a smoothed frame time; a time of 0 (a frozen clock for long enough) reads
    /// "0.0 ms (inf fps)".
    static std::string format(float smoothedDeltaTime);
};

} // namespace gw
