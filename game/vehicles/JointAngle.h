#pragma once
// The jointed vehicles keep their joint angles in signed form: the engine reads local Euler angles
// back in [0, 360), and a joint that dips below zero would otherwise read 325 instead of -35. Every
// joint limit of these vehicles is written in the signed form.
namespace gw {

inline float signedJointAngle(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

} // namespace gw
