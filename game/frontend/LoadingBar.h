#pragma once
// A loading panel's bar: it fills from empty to full over the panel's wait, starting each time the
// panel is shown, on the game clock the wait itself runs on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class UiImage;
template <class T> class TypeBuilder;

class LoadingBar : public Component {
public:
    static void reflect(TypeBuilder<LoadingBar>& t);

    /// The image whose fill amount shows the wait.
    Ref<UiImage> fill;
    /// The wait the bar spans, in seconds of game time.
    float seconds = 8.0f;

    void onEnable() override;
    void update() override;

private:
    double shownAt_ = 0.0;
};

} // namespace gw
