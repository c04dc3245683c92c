#pragma once
// A row of a level's stars: the first `count` images in the earned colour, the rest in the unearned
// one, so a player sees both what was won and what is left to win. The end banner and each level
// button on the menu's lists carry one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace gw {

class UiImage;
template <class T> class TypeBuilder;

class LevelStars : public Component {
public:
    static void reflect(TypeBuilder<LevelStars>& t);

    std::vector<Ref<UiImage>> stars;
    Color earnedColor{1.0f, 0.784f, 0.239f, 1.0f};
    Color unearnedColor{1.0f, 1.0f, 1.0f, 0.22f};

    void Show(int count);
    /// How many stars the row shows earned (the last `Show`).
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

} // namespace gw
