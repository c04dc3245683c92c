#pragma once
// What the data layer knows about a type: its data name, its fields and its operations.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/PrefabRef.h"
#include "engine/core/Value.h"

namespace gw {

class Component;
class GameObject;
class TypeRegistry;

/// What field readers need while data is applied: where they are (for error messages), how to resolve
/// references, and the registry for nested records. The asset module implements it.
class DataContext {
public:
    virtual ~DataContext() = default;
    /// Reports a problem at the current place; reading goes on so that every problem is reported.
    virtual void error(const std::string& expected) = 0;
    virtual void push(const std::string& key) = 0;
    virtual void pop() = 0;
    /// "#Child/Grandchild", "/Root/Child" or "//Name"; reports an error and returns nullptr if unresolved.
    virtual GameObject* resolveObject(const std::string& reference) = 0;
    /// "asset:prefabs/x.json"; reports an error and returns an empty ref if unresolved.
    virtual PrefabRef resolvePrefab(const std::string& reference) = 0;
    virtual const TypeRegistry& types() const = 0;
};

/// Scopes one step of the data pointer ("fields", "speed", "3").
class DataScope {
public:
    DataScope(DataContext& ctx, const std::string& key) : ctx_(ctx) { ctx_.push(key); }
    ~DataScope() { ctx_.pop(); }
    DataScope(const DataScope&) = delete;
    DataScope& operator=(const DataScope&) = delete;

private:
    DataContext& ctx_;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    /// The C++ type of a list's items, else of the field itself: how the asset formatter finds the
    /// record type inside a "record" or "list" field.
    std::type_index itemType = typeid(void);
    /// Data always writes this field, even at its default (a level names its vehicle kind).
    bool required = false;
    std::function<void(void* target, const nlohmann::json& data, DataContext& ctx)> read;
    std::function<nlohmann::json(const void* target, const TypeRegistry& types)> write;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Throws std::invalid_argument when the argument does not convert.
    std::function<void(void* target, const Value& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::shared_ptr<Component>()> create; // components only
    std::function<void*(Component&)> fromComponent;     // components only
    std::function<bool(const Component&)> isInstance;   // components only
    /// Which per-frame callbacks the type overrides (Component::phasesOf); components only.
    std::uint8_t phases = 0;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// Every field of a default-constructed instance as data writes it; empty when the type cannot
    /// be made without arguments. A field that holds this value in data may be left out.
    std::function<nlohmann::json(const TypeRegistry& types)> defaults;

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
};

} // namespace gw
