#pragma once
// A pedal or steering button of the on-screen driving controls: held, it feeds its demand to the
// controls' DrivingInputFeed; let go, it feeds nothing again. Several fingers may hold it at once
// (a thumb sliding over from a neighbour): it lets go only when the last of them lifts, and when it
// is hidden (the driving-controls mode changed, a panel covered the controls) so no pedal sticks.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace gw {

class DrivingInputFeed;

enum class DrivingAction { Accelerate = 0, Brake = 1, SteerLeft = 2, SteerRight = 3, Handbrake = 4 };

class DrivingButton : public Selectable {
public:
    static void reflect(TypeBuilder<DrivingButton>& t);
    /// The pedals have their keys and pad controls (DrivingInput): the focus leaves them alone.
    DrivingButton() { navigable = false; }

    DrivingAction action = DrivingAction::Accelerate;
    /// Where the demand goes; the nearest feed among the button's parents when not set.
    Ref<DrivingInputFeed> feed;

    bool held() const { return holders_ > 0; }
    void onDisable() override;

protected:
    void pressed(const PointerEventData& e) override;
    void released(const PointerEventData& e) override;

private:
    void apply(bool on);
    DrivingInputFeed* target();

    int holders_ = 0;
    bool warned_ = false;
};

} // namespace gw
