/*
 * Turns a fill amount into a polygon in the unit square: a rectangle for linear fills, a fan
 * around the centre for radial ones. It keeps no state, and angles are in degrees,
 * counter-clockwise from the right.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// Where the ray from the square's centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const Vec2 d(std::cos(r), std::sin(r));
    // Stretches the direction until its larger component reaches 0.5. At 45 degrees both are about
    // 0.707, so t is about 0.707 and the point is the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

float startAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return 90.0f;
    case FillOrigin::Left:
        return 180.0f;
    case FillOrigin::Bottom:
        return 270.0f;
    }
    return 270.0f;
}

} // namespace

std::vector<Vec2> FillGeometry::polygon(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    // NaN is caught first because clamp would let it through.
    const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f) return {};
    if (method == FillMethod::Horizontal) {
        // An amount of 0.25 covers x from 0.75 to 1 from the right, and from 0 to 0.25 otherwise.
        const float x0 = origin == FillOrigin::Right ? 1.0f - a : 0.0f;
        const float x1 = origin == FillOrigin::Right ? 1.0f : a;
        return {{x0, 0.0f}, {x1, 0.0f}, {x1, 1.0f}, {x0, 1.0f}};
    }
    if (method == FillMethod::Vertical) {
        const float y0 = origin == FillOrigin::Top ? 1.0f - a : 0.0f;
        const float y1 = origin == FillOrigin::Top ? 1.0f : a;
        return {{0.0f, y0}, {1.0f, y0}, {1.0f, y1}, {0.0f, y1}};
    }
    // A full turn would start and end on the same border point, so the plain square is returned.
    if (a >= 1.0f) return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Radial: the centre, the sweep's start on the border, every corner the sweep passes, its end.
    const float start = startAngle(origin);
    const float sweep = a * 360.0f * (clockwise ? -1.0f : 1.0f);
    std::vector<Vec2> points{Vec2(0.5f), edgePoint(start)};
    // Corners sit at 45 + 90k degrees; walk them in sweep order.
    const float dir = clockwise ? -1.0f : 1.0f;
    // Finds the nearest corner in sweep direction: from 270 degrees that is 315 counter-clockwise
    // and 225 clockwise.
    float corner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                             : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    if (corner == start) corner += 90.0f * dir;
    // A half fill counter-clockwise from 270 passes 315 and 405 and ends at 450. The strict
    // comparison leaves a corner exactly at the sweep's end to the final push, so it isn't added
    // twice.
    while ((corner - start) * dir < std::abs(sweep)) {
        points.push_back(edgePoint(corner));
        corner += 90.0f * dir;
    }
    points.push_back(edgePoint(start + sweep));
    return points;
}

float FillGeometry::area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    // The shoelace sum is negative for clockwise polygons, hence the absolute value; fewer than
    // three points give 0.
    return std::abs(twice) * 0.5f;
}

} // namespace gw
