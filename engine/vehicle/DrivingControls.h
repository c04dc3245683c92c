#pragma once
// The driving-controls mode of the world: which on-screen controls drive the vehicle.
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

private:
    int mode_ = TouchButtons;
};

} // namespace gw
