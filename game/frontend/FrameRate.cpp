#include "game/frontend/FrameRate.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace gw {

void FrameRate::reflect(TypeBuilder<FrameRate>& t) {
    t.name("FrameRate");
    t.field("deltaTime", &FrameRate::deltaTime);
    t.field("text", &FrameRate::text);
}

void FrameRate::update() {
    // The real frame time: a frozen game (paused, the time-up offer) still draws frames, and the
    // scaled delta of 0 would decay the average to nothing and print an ever larger rate.
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * 0.1f;
    if (text) text->setText(format(deltaTime));
}

std::string FrameRate::format(float smoothedDeltaTime) {
    char buf[64];
    const double ms = double(smoothedDeltaTime) * 1000.0;
    const double fps = 1.0 / double(smoothedDeltaTime);
    if (!std::isfinite(fps) || smoothedDeltaTime <= 0.0f)
        std::snprintf(buf, sizeof buf, "%.1f ms (inf fps)", ms);
    else
        std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
    return buf;
}

} // namespace gw
