#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace gw {

template <class T> class TypeBuilder;

/// Every type data may name: components (created by name), plain records (level entries) and the
/// scene object itself (its own operations, such as "SetActive"). One per world, filled at start-up.
class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Registers T through its `static void reflect(TypeBuilder<T>&)`. Adding a type twice is harmless;
    /// two types under one data name is a programming error.
    template <class T> const TypeInfo& add();

    const TypeInfo* find(std::string_view dataName) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T> const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
    /// The operations of a scene object itself ("SetActive", "Destroy").
    const TypeInfo& gameObjectType() const { return *gameObject_; }
    std::vector<const TypeInfo*> all() const;
    /// Names of all component types, for "expected one of" messages.
    std::string componentNames() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    TypeInfo* gameObject_ = nullptr;
};

} // namespace gw

#include "engine/core/TypeBuilder.h"

template <class T> const gw::TypeInfo& gw::TypeRegistry::add() {
    if (auto* existing = find(std::type_index(typeid(T)))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->type = std::type_index(typeid(T));
    TypeBuilder<T> builder(*info);
    T::reflect(builder);
    builder.finish();
    if (info->name.empty())
        throw std::logic_error(std::string("type registered without a data name: ") + typeid(T).name());
    return insert(std::move(info));
}
