#pragma once
// A bar that fills as the player nears an end line. Distances are squared, so the bar moves fastest
// at the start; it reaches 0.37 at the end line, and reads below 0 (shown empty) beyond the start
// distance. Enabled 3 s after creation unless the "ModeSelection" preference is 2.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class UiImage;

class ProgressBar : public Component {
public:
    static inline Ref<ProgressBar> instance;

    Ref<UiImage> uiFillImage;
    Ref<GameObject> playerTransform;
    Ref<GameObject> endLineTransform;
    Vec3 endLinePosition{0.0f};
    float fullDistance = 0.0f;

    float GetDistance() const;
    void UpdateProgressFill(double value);
    void Wait();

    void awake() override;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<ProgressBar>& t);
};

} // namespace gw
