#pragma once
// Which integers are named values of an enumeration, found at compile time from the compiler's own
// spelling of a template argument: a named value prints as "Kind::Box", any other as "(Kind)7".
// Data may only store named values, so a typo in a hand-edited file cannot become a value no code
// path expects.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace gw {

namespace enum_detail {
template <auto V> constexpr bool named() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    // GCC: "... [with auto V = gw::Kind::Box]"; clang: "... [V = gw::Kind::Box]". A value without a
    // name is a cast instead, "(gw::Kind)7", and the namespace may itself hold parentheses
    // ("(anonymous namespace)"), so look at what stands before the trailing number.
    constexpr auto eq = f.rfind("= ");
    if (eq == std::string_view::npos) return false;
    std::size_t end = f.size();
    while (end > eq && (f[end - 1] == ']' || f[end - 1] == ' '))
        --end;
    std::size_t digits = end;
    while (digits > eq && f[digits - 1] >= '0' && f[digits - 1] <= '9')
        --digits;
    if (digits == end) return true; // ends in a letter: a name
    if (digits > eq && f[digits - 1] == '-') --digits;
    return !(digits > eq && f[digits - 1] == ')');
}

template <class E, int Lo, std::size_t... I> constexpr auto table(std::index_sequence<I...>) {
    return std::array<bool, sizeof...(I)>{named<static_cast<E>(Lo + static_cast<int>(I))>()...};
}
} // namespace enum_detail

/// The values searched: enumerations used as data fields keep their values in this range.
inline constexpr int kEnumMin = -8;
inline constexpr int kEnumMax = 63;

template <class E> constexpr bool isNamedEnumValue(long long v) {
    static_assert(std::is_enum_v<E>);
    constexpr auto names =
        enum_detail::table<E, kEnumMin>(std::make_index_sequence<std::size_t(kEnumMax - kEnumMin + 1)>());
    if (v < kEnumMin || v > kEnumMax) return false;
    return names[static_cast<std::size_t>(v - kEnumMin)];
}

/// "0 to 8" style text of the named values, for error messages.
template <class E> std::string_view enumValueRange() {
    static const std::string text = [] {
        std::string out;
        int runStart = 0;
        bool inRun = false;
        for (int v = kEnumMin; v <= kEnumMax + 1; ++v) {
            const bool n = v <= kEnumMax && isNamedEnumValue<E>(v);
            if (n && !inRun) {
                runStart = v;
                inRun = true;
            } else if (!n && inRun) {
                inRun = false;
                if (!out.empty()) out += ", ";
                out += std::to_string(runStart);
                if (v - 1 != runStart) out += " to " + std::to_string(v - 1);
            }
        }
        return out;
    }();
    return text;
}

} // namespace gw
