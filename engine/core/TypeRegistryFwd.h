#pragma once
// Field readers look types up by C++ type without needing the whole registry header.
#include <string>
#include <typeindex>

namespace gw {
class TypeRegistry;
struct TypeInfo;
const TypeInfo* findRecordType(const TypeRegistry& types, std::type_index type);
std::string componentTypeName(const TypeRegistry& types, std::type_index type);
} // namespace gw
