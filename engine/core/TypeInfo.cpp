/*
 * Finds a type's fields and operations by exact name with a linear scan, giving nullptr when
 * nothing matches.
 */
#include "engine/core/TypeInfo.h"

namespace gw {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

} // namespace gw
