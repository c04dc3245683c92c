#pragma once
// The one argument an operation may take when it is called from data, a delayed call or a script.
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace gw {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* toString(ArgKind kind);

/// Converts an argument to the parameter type an operation declares. Numbers convert between int and
/// float (floats to int round half to even); anything else that does not match throws
/// std::invalid_argument naming both kinds.
bool valueToBool(const Value& v);
int valueToInt(const Value& v);
float valueToFloat(const Value& v);
std::string valueToString(const Value& v);
GameObject* valueToObject(const Value& v);
/// Parses a script or command-line word for a parameter of `kind` ("true", "3", "0.5", text).
Value parseValue(const std::string& word, ArgKind kind);

} // namespace gw
