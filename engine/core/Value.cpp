/*
 * Converts the single argument of an operation between the kinds a Value can hold, and parses
 * words into such values. Each valueTo function tries its own kind first, then the conversions it
 * accepts, and otherwise ends in mismatch(), which throws with both kinds named.
 */
#include "engine/core/Value.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Math.h"

namespace gw {

const char* toString(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "nothing";
    case ArgKind::Bool:
        return "a bool";
    case ArgKind::Int:
        return "an int";
    case ArgKind::Float:
        return "a float";
    case ArgKind::String:
        return "a string";
    case ArgKind::Object:
        return "an object";
    }
    return "?";
}

namespace {
// The case numbers follow the order of the alternatives in Value, so reordering the variant means
// changing them here.
const char* kindOf(const Value& v) {
    switch (v.index()) {
    case 0:
        return "nothing";
    case 1:
        return "a bool";
    case 2:
        return "an int";
    case 3:
        return "a float";
    case 4:
        return "a string";
    default:
        return "an object";
    }
}
// Being noreturn lets the converters end in this call without a return statement.
[[noreturn]] void mismatch(const Value& v, const char* wanted) {
    throw std::invalid_argument(std::string("expected ") + wanted + ", got " + kindOf(v));
}
} // namespace

// Any int but 0 counts as true; a float is refused.
bool valueToBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    mismatch(v, "a bool");
}

int valueToInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return roundToInt(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    mismatch(v, "an int");
}

// Unlike valueToInt, this does not take a bool.
float valueToFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    mismatch(v, "a float");
}

std::string valueToString(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // std::to_string writes a float with six decimals, so 0.5 becomes "0.500000".
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    mismatch(v, "a string");
}

// An empty argument stands for no object and gives nullptr rather than an error.
GameObject* valueToObject(const Value& v) {
    if (auto* r = std::get_if<Ref<GameObject>>(&v)) return r->get();
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    mismatch(v, "an object");
}

Value parseValue(const std::string& word, ArgKind kind) {
    auto number = [&](bool integer) -> Value {
        char* end = nullptr;
        errno = 0;
        if (integer) {
            long long n = std::strtoll(word.c_str(), &end, 10);
            // The parse must reach the end of the word, so "12x" is refused. An empty word passes
            // that test and needs its own; errno catches values beyond long long, and the bounds
            // those beyond int.
            if (end && *end == '\0' && !word.empty() && errno == 0 && n >= INT_MIN && n <= INT_MAX)
                return static_cast<int>(n);
        } else {
            float f = std::strtof(word.c_str(), &end);
            // strtof accepts "inf" and "nan" as complete words, which is why isfinite is needed on
            // top of the errno check.
            if (end && *end == '\0' && !word.empty() && errno == 0 && std::isfinite(f)) return f;
        }
        throw std::invalid_argument(
            "expected " + std::string(integer ? "an int from -2147483648 to 2147483647" : "a finite number") +
            ", got '" + word + "'");
    };
    switch (kind) {
    case ArgKind::None:
        return {};
    case ArgKind::Bool:
        if (word == "true" || word == "1") return true;
        if (word == "false" || word == "0") return false;
        throw std::invalid_argument("expected true or false, got '" + word + "'");
    case ArgKind::Int:
        return number(true);
    case ArgKind::Float:
        return number(false);
    case ArgKind::String:
        return word;
    case ArgKind::Object:
        throw std::invalid_argument("object arguments cannot be given as text");
    }
    return {};
}

} // namespace gw
