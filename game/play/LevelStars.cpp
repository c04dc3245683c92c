/*
 * Colours a row of star images by position: those below the count given to Show() look earned.
 * Empty slots are skipped but still take up their position.
 */
#include "game/play/LevelStars.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiImage.h"

namespace gw {

void LevelStars::reflect(TypeBuilder<LevelStars>& t) {
    t.name("LevelStars");
    t.field("stars", &LevelStars::stars);
    t.field("earnedColor", &LevelStars::earnedColor);
    t.field("unearnedColor", &LevelStars::unearnedColor);
    t.op("Show", &LevelStars::Show);
}

void LevelStars::Show(int count) {
    shown_ = count;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (UiImage* star = stars[i].get())
            star->color = static_cast<int>(i) < count ? earnedColor : unearnedColor;
}

} // namespace gw
