#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace gw {

namespace {

#if !defined(__cpp_lib_to_chars)
// libc++ 14 (the browser build's) has no floating-point to_chars: the fewest significant digits
// that read back as the same value, as printf writes them.
template <class T> std::string fewestDigits(T value, int maxDigits) {
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
    }
    return buf;
}
#endif

} // namespace

std::string NumberText::shortest(float value) {
#if defined(__cpp_lib_to_chars)
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
#else
    return fewestDigits(value, 9);
#endif
}

std::string NumberText::shortest(double value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
#else
    return fewestDigits(value, 17);
#endif
}

} // namespace gw
