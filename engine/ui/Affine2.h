#pragma once
// A 2D affine map (linear part by columns plus a translation): how a UI element's own frame sits in
// the canvas, so scaled and turned controls are drawn and hit where they are seen.
#include <cmath>

#include "engine/core/Math.h"

namespace gw {

struct Affine2 {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 t{0.0f, 0.0f};

    Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + t; }
    Vec2 applyVector(Vec2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& o) const { return {applyVector(o.x), applyVector(o.y), apply(o.t)}; }
    float determinant() const { return x.x * y.y - y.x * x.y; }
    /// Inverse map; a collapsed map (zero scale) has none and reports false.
    bool inverse(Affine2& out) const {
        const float d = determinant();
        if (std::abs(d) < 1e-12f) return false;
        const float inv = 1.0f / d;
        out.x = Vec2(y.y * inv, -x.y * inv);
        out.y = Vec2(-y.x * inv, x.x * inv);
        out.t = -(out.x * t.x + out.y * t.y);
        return true;
    }
    /// Translation, then a counter-clockwise turn of `degrees`, then a scale.
    static Affine2 trs(Vec2 translation, float degrees, Vec2 scale) {
        const float r = degrees * kPi / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, translation};
    }
};

} // namespace gw
