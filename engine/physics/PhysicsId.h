#pragma once
// The simulation's handles. A body's id and a collider's id are both numbers handed out in order,
// but of different types, so one cannot be passed where the other is meant; 0 is none.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace gw {

template <class Kind> class PhysicsId {
public:
    constexpr PhysicsId() = default;
    constexpr explicit PhysicsId(std::uint32_t value) : value_(value) {}
    constexpr std::uint32_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr auto operator<=>(const PhysicsId&) const = default;
    friend std::ostream& operator<<(std::ostream& out, PhysicsId id) { return out << id.value_; }

private:
    std::uint32_t value_ = 0;
};

using BodyId = PhysicsId<struct BodyKind>;
using ColliderId = PhysicsId<struct ColliderKind>;
inline constexpr BodyId kNoBody{};

} // namespace gw

template <class Kind> struct std::hash<gw::PhysicsId<Kind>> {
    std::size_t operator()(gw::PhysicsId<Kind> id) const noexcept {
        return std::hash<std::uint32_t>{}(id.value());
    }
};
