/*
 * Owns the TypeInfo records in registration order and indexes them by data name and by C++ type.
 * Everything enters through insert(), including the scene object's own entry, which the
 * constructor builds by hand. The maps hold plain pointers into the records; these stay valid as
 * the vector grows because each record has its own allocation.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace gw {

// These closures cast the target directly to GameObject*, so the caller passes the object itself
// and not one of its components.
TypeRegistry::TypeRegistry() {
    auto info = std::make_unique<TypeInfo>();
    info->name = "GameObject";
    info->type = std::type_index(typeid(GameObject));
    info->ops.push_back({"SetActive", ArgKind::Bool, [](void* t, const Value& v) {
                             static_cast<GameObject*>(t)->setActive(valueToBool(v));
                         }});
    info->ops.push_back({"Destroy", ArgKind::None, [](void* t, const Value&) {
                             auto* o = static_cast<GameObject*>(t);
                             o->scene().destroy(*o);
                         }});
    gameObject_ = &insert(std::move(info));
}

// The name is checked before any container is touched, so a clash throws with the registry
// unchanged.
TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    auto it = byName_.find(info->name);
    if (it != byName_.end())
        throw std::logic_error("two types registered under the data name '" + info->name + "'");
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view dataName) const {
    auto it = byName_.find(std::string(dataName));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_)
        out.push_back(t.get());
    return out;
}

// Sorted so that the message does not depend on registration order.
std::string TypeRegistry::componentNames() const {
    std::vector<std::string> names;
    for (const auto& t : types_)
        if (t->isComponent) names.push_back(t->name);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace gw
