/*
 * Rotation, interpolation and angle helpers on top of glm that take and return angles in degrees,
 * with radians used only around the trigonometric calls. fromEuler and toEuler rely on the same
 * yaw, pitch, roll order, so one cannot change without the other. The lerp and slerp functions
 * clamp their parameter and therefore do not run past the end values.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace gw {

namespace {
constexpr float kDeg = kPi / 180.0f;
constexpr float kRad = 180.0f / kPi;
} // namespace

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    // A zero axis has no direction to normalise; the identity rotation avoids the division by
    // zero.
    if (len <= 0.0f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg, axis / len);
}

Quat fromEuler(Vec3 d) {
    // The rightmost factor acts on a vector first: roll, then pitch, then yaw.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 toEuler(Quat q) {
    q = glm::normalize(q);
    Vec3 f = q * Vec3(0, 0, 1);
    Vec3 r = q * Vec3(1, 0, 0);
    Vec3 u = q * Vec3(0, 1, 0);
    // In this order the rotated forward axis has y = -sin(pitch). Rounding can push it slightly
    // beyond 1, where asin would return NaN.
    float sx = std::clamp(-f.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // f.x and f.z share the factor cos(pitch), as do r.y and u.y, and atan2 cancels it. Near 90
    // degrees that factor vanishes and the ratios become noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so all of it is reported as yaw.
        z = 0.0f;
        y = std::atan2(-r.z, r.x);
    }
    return {wrapDegrees(x * kRad), wrapDegrees(y * kRad), wrapDegrees(z * kRad)};
}

Vec3 forwardOf(Quat q) {
    return q * Vec3(0, 0, 1);
}
Vec3 rightOf(Quat q) {
    return q * Vec3(1, 0, 0);
}
Vec3 upOf(Quat q) {
    return q * Vec3(0, 1, 0);
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec4 lerp(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * clamp01(t);
}

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

Quat slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: from 0 towards 10 in steps of 3 gives 3, 6,
    // 9, 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test still matters for a negative maxDelta, where d / len would otherwise divide by
    // zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

int roundToInt(float value) {
    // The default floating-point environment rounds to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    // Values within float noise of a full turn read as 0 so that 360 - epsilon does not leak out.
    if (w > 359.9995f) w = 0.0f;
    return w;
}

float signedDegrees(float degrees) {
    float w = wrapDegrees(degrees);
    // 270 reads as -90, while exactly 180 stays 180.
    return w > 180.0f ? w - 360.0f : w;
}

float angleBetween(Vec3 from, Vec3 to) {
    float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // If either vector is zero there is no angle to measure, and dividing by d would give NaN.
    if (d < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / d, -1.0f, 1.0f)) * kRad;
}

float groundDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(b.x - a.x, b.z - a.z));
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float angle = angleBetween(from, to);
    // angleBetween has no sign, so the side comes from the cross product: from Z to X about Y
    // gives +90, from X to Z gives -90. A zero dot product counts as positive.
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return angle * sign;
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Points are scaled first, then rotated, then moved, so the translation is not affected by the
    // scale.
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

} // namespace gw
