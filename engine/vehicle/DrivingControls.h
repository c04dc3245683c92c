#pragma once
// The driving-controls mode of the world: which on-screen controls drive the vehicle, and whether
// their layout is mirrored (pedals on the left, steering on the right).
namespace gw {

class World;

class DrivingControls {
public:
    enum Mode { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };

    /// The world's setting (touch buttons until changed); created on first use.
    static DrivingControls& of(World& world);

    int mode() const { return mode_; }
    /// Takes 0, 1 or 2; any other value leaves the mode as it is and returns false.
    bool setMode(int mode);

    /// The on-screen controls change sides: what sits at the left edge goes to the right edge and
    /// the other way round, each group keeping its own order (the left arrow stays left of the
    /// right arrow, the brake left of the accelerator).
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool on) { mirrored_ = on; }

private:
    int mode_ = TouchButtons;
    bool mirrored_ = false;
};

} // namespace gw
