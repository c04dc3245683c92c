/*
 * Turns the squared distance left to the end line into an image's fill amount. start fixes the end
 * position and the full distance once, and update measures against them, so an end line that moves
 * later is not followed.
 */
#include "game/world/ProgressBar.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UiImage.h"

namespace gw {

void ProgressBar::awake() {
    invoke("Wait", 3.0f);
    instance = ref<ProgressBar>();
}

void ProgressBar::Wait() {
    auto* prefs = world().service<PrefsStore>();
    // Without a preference store the mode counts as 0, and the bar is enabled.
    const int mode = prefs ? prefs->getInt("ModeSelection") : 0;
    if (mode != 2) setEnabled(true);
}

float ProgressBar::GetDistance() const {
    if (!playerTransform) return 0.0f;
    const Vec3 d = endLinePosition - playerTransform->transform().position();
    return glm::dot(d, d);
}

void ProgressBar::UpdateProgressFill(double value) {
    if (uiFillImage) uiFillImage->setFillAmount(float(value));
}

void ProgressBar::start() {
    UpdateProgressFill(0.0);
    // Leaving here keeps fullDistance at 0, which makes update return early.
    if (!gameObject().activeInHierarchy()) return;
    if (endLineTransform) endLinePosition = endLineTransform->transform().position();
    fullDistance = GetDistance();
}

void ProgressBar::update() {
    // A bar that starts on its end line has nothing to measure.
    if (fullDistance <= 0.0f) return;
    const double full = fullDistance;
    // From 100 units away full is 10000; at 50 units 2500 is left, so the fill is 0.75 * 0.37 =
    // 0.2775.
    UpdateProgressFill((full - double(GetDistance())) / full * 0.37);
}

void ProgressBar::reflect(TypeBuilder<ProgressBar>& t) {
    t.name("ProgressBar");
    t.field("uiFillImage", &ProgressBar::uiFillImage);
    t.field("playerTransform", &ProgressBar::playerTransform);
    t.field("endLineTransform", &ProgressBar::endLineTransform);
    t.field("endLinePosition", &ProgressBar::endLinePosition);
    t.op("Wait", &ProgressBar::Wait);
}

} // namespace gw
