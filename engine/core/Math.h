#pragma once
// Math types and the engine's conventions of space: X right, Y up, Z forward (left-handed);
// Euler angles in degrees composed as yaw(Y) * pitch(X) * roll(Z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;

/// Rotation of `degrees` about `axis` (normalised here).
Quat angleAxis(float degrees, Vec3 axis);
/// Euler angles (x, y, z) in degrees to a rotation: angleAxis(y, Y) * angleAxis(x, X) * angleAxis(z, Z).
Quat fromEuler(Vec3 degrees);
/// Reads Euler angles back: x within [-90, 90] before wrapping, all three reported in [0, 360).
Vec3 toEuler(Quat q);

Vec3 forwardOf(Quat q);
Vec3 rightOf(Quat q);
Vec3 upOf(Quat q);

float clamp01(float t);
float lerp(float a, float b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec4 lerp(Vec4 a, Vec4 b, float t);
/// Component-wise lerp of two rotations, renormalised; t is clamped.
Quat lerp(Quat a, Quat b, float t);
Quat slerp(Quat a, Quat b, float t);
float inverseLerp(float a, float b, float value);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundToInt(float value);
/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
/// An angle above 180 read as angle - 360, the form joint limits are written in.
float signedDegrees(float degrees);
/// Signed angle in degrees from `from` to `to` about `axis`.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Distance between two points over the ground: their heights left out.
float groundDistance(Vec3 a, Vec3 b);
float angleBetween(Vec3 from, Vec3 to);

/// Translation * rotation * scale.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

} // namespace gw
