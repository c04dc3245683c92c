/*
 * Turns the game time passed since the panel was enabled into a fill amount between 0 and 1.
 */
#include "game/frontend/LoadingBar.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"

namespace gw {

void LoadingBar::reflect(TypeBuilder<LoadingBar>& t) {
    t.name("LoadingBar");
    t.field("fill", &LoadingBar::fill);
    t.field("seconds", &LoadingBar::seconds);
}

void LoadingBar::onEnable() {
    shownAt_ = world().time().time();
    if (fill) fill->setFillAmount(0.0f);
}

void LoadingBar::update() {
    if (!fill) return;
    // With seconds at 8, 2 seconds in gives 0.25; a zero or negative length shows full.
    const double done = seconds > 0.0f ? (world().time().time() - shownAt_) / seconds : 1.0;
    fill->setFillAmount(static_cast<float>(std::clamp(done, 0.0, 1.0)));
}

} // namespace gw
