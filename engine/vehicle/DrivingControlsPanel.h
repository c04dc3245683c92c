#pragma once
// The on-screen driving controls: one set of controls per driving-controls mode (touch buttons,
// tilt, steering wheel), of which only the set of the world's current mode is shown. It follows the
// mode live, so changing it on the pause panel swaps the controls at once; hiding a set lets go of
// everything it held. It follows the mirrored layout the same way: the controls of every set that
// are anchored to the left or the right edge of the screen trade sides (DrivingControls::mirrored).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

template <class T> class TypeBuilder;

class DrivingControlsPanel : public Component {
public:
    static void reflect(TypeBuilder<DrivingControlsPanel>& t);

    Ref<GameObject> touchButtons;
    Ref<GameObject> tilt;
    Ref<GameObject> steeringWheel;

    /// Sets the world's driving-controls mode (0, 1 or 2; others leave it) and shows its set.
    void SetMode(int mode);
    /// The mode whose set is shown.
    int shownMode() const { return shown_; }
    /// Whether the sets are laid out mirrored now.
    bool shownMirrored() const { return mirrored_; }

    void onEnable() override;
    void update() override;

private:
    void show(int mode);
    void mirror();
    int shown_ = -1;
    bool mirrored_ = false;
};

} // namespace gw
