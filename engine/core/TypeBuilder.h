/*
 * Turns member, accessor and method pointers into type-erased closures stored in a TypeInfo.
 * TypeRegistry::add drives it: the constructor fills in the component functions, T::reflect chains
 * the naming, field and operation calls, and finish() adds the defaults. The closures get their
 * target as void* and cast it straight back to T, so the pointer passed in must have come from a
 * T*. Registering a field or operation name again replaces the earlier entry in place.
 */
#pragma once
// Registration of a type for data: its data name, fields and operations.
//
//   void Slider::reflect(TypeBuilder<Slider>& t) {
//       t.name("Slider");
//       t.field("value", &Slider::value);
//       t.op("SetValue", &Slider::SetValue);
//   }
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"

namespace gw {

namespace detail {
// Declared but not defined, so op() on a method with an unlisted parameter type fails to compile
// instead of failing when data calls it.
template <class A> struct ArgTraits;
template <> struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Value& v) { return valueToBool(v); }
};
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Value& v) { return valueToInt(v); }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Value& v) { return valueToFloat(v); }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const Value& v) { return valueToString(v); }
};
template <> struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Value& v) { return valueToObject(v); }
};
// Strips const and references, so a method taking const std::string& finds the std::string traits.
template <class A> using Plain = std::remove_cvref_t<A>;
// Both float and std::vector<float> report float, because the specialization below unwraps one
// list level.
template <class M> struct ItemType {
    static std::type_index get() { return typeid(M); }
};
template <class E> struct ItemType<std::vector<E>> {
    static std::type_index get() { return typeid(E); }
};
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {
        if constexpr (std::is_base_of_v<Component, T>) {
            info_.isComponent = true;
            // Abstract components and those without a default constructor leave create empty, so
            // it has to be tested before it is called.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info_.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
            // With several base classes the Component part may sit at another address than the T.
            // The cast corrects for that, so field and operation closures must get this result and
            // not the raw Component address. It does no check of its own; isInstance does, and
            // also accepts classes derived from T.
            info_.fromComponent = [](Component& c) -> void* { return static_cast<T*>(&c); };
            info_.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            info_.phases = Component::phasesOf<T>();
        }
    }

    TypeBuilder& name(std::string dataName) {
        info_.name = std::move(dataName);
        return *this;
    }

    /// A field stored in a member (of T or of a base class of T).
    template <class M, class C> TypeBuilder& field(std::string fieldName, M C::*member) {
        // C is deduced apart from T because a pointer to an inherited member has the base class in
        // its type; the assertion then rules out unrelated classes.
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        FieldInfo f;
        f.name = std::move(fieldName);
        f.typeName = FieldCodec<M>::name;
        f.itemType = detail::ItemType<M>::get();
        // The closure holds the member pointer, not an object, so one FieldInfo serves every
        // instance of T.
        f.read = [member](void* target, const nlohmann::json& j, DataContext& ctx) {
            FieldCodec<M>::read(static_cast<T*>(target)->*member, j, ctx);
        };
        f.write = [member](const void* target, const TypeRegistry& types) {
            return FieldCodec<M>::write(static_cast<const T*>(target)->*member, types);
        };
        replaceField(std::move(f));
        return *this;
    }

    /// A text field that names something outside the data (a file): `accept` checks a value read from
    /// data and, when it refuses it, says what was expected; the field then keeps its value.
    template <class C>
    TypeBuilder& checkedField(std::string fieldName, std::string C::*member,
                              bool (*accept)(const std::string& value, std::string& expected)) {
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        FieldInfo f;
        f.name = std::move(fieldName);
        f.typeName = FieldCodec<std::string>::name;
        f.write = [member](const void* target, const TypeRegistry& types) {
            return FieldCodec<std::string>::write(static_cast<const T*>(target)->*member, types);
        };
        f.read = [member, accept](void* target, const nlohmann::json& j, DataContext& ctx) {
            // Reading goes into a copy, so the member changes only after accept has agreed. A
            // value that is not a string leaves through the early return without accept being
            // asked.
            std::string v = static_cast<T*>(target)->*member;
            FieldCodec<std::string>::read(v, j, ctx);
            if (!j.is_string()) return;
            std::string expected;
            // The text that accept put into expected becomes the error message, reported at the
            // context's current place.
            if (!accept(v, expected)) return ctx.error(expected);
            static_cast<T*>(target)->*member = std::move(v);
        };
        replaceField(std::move(f));
        return *this;
    }

    /// A field read and written through accessors (when setting it has to do more than store).
    template <class V, class Get, class Set> TypeBuilder& property(std::string fieldName, Get get, Set set) {
        // V is named by the caller since the accessors alone do not fix it. The getter is called
        // with a const T& and its result converted to V; the setter gets a T& and the V that was
        // read.
        FieldInfo f;
        f.name = std::move(fieldName);
        f.typeName = FieldCodec<V>::name;
        f.itemType = detail::ItemType<V>::get();
        f.read = [set](void* target, const nlohmann::json& j, DataContext& ctx) {
            V v{};
            FieldCodec<V>::read(v, j, ctx);
            set(*static_cast<T*>(target), v);
        };
        f.write = [get](const void* target, const TypeRegistry& types) {
            return FieldCodec<V>::write(V(get(*static_cast<const T*>(target))), types);
        };
        replaceField(std::move(f));
        return *this;
    }

    // The method's return value is dropped here and in the other overloads, so methods that return
    // something can be registered too.
    template <class R, class C> TypeBuilder& op(std::string opName, R (C::*fn)()) {
        return addOp(std::move(opName), ArgKind::None,
                     [fn](void* t, const Value&) { (static_cast<T*>(t)->*fn)(); });
    }
    // A const method has a different pointer type, which the overload above cannot match.
    template <class R, class C> TypeBuilder& op(std::string opName, R (C::*fn)() const) {
        return addOp(std::move(opName), ArgKind::None,
                     [fn](void* t, const Value&) { (static_cast<const T*>(t)->*fn)(); });
    }
    template <class R, class C, class A> TypeBuilder& op(std::string opName, R (C::*fn)(A)) {
        using P = detail::Plain<A>;
        // The argument is converted before the method is entered, so a mismatch throws without the
        // operation having started.
        return addOp(std::move(opName), detail::ArgTraits<P>::kind, [fn](void* t, const Value& v) {
            (static_cast<T*>(t)->*fn)(detail::ArgTraits<P>::get(v));
        });
    }
    /// Static operations (a class whose operations are all static still exposes them to data).
    template <class R> TypeBuilder& op(std::string opName, R (*fn)()) {
        // Static functions have no object, so the target pointer is ignored and may be anything.
        return addOp(std::move(opName), ArgKind::None, [fn](void*, const Value&) { fn(); });
    }
    template <class R, class A> TypeBuilder& op(std::string opName, R (*fn)(A)) {
        using P = detail::Plain<A>;
        return addOp(std::move(opName), detail::ArgTraits<P>::kind,
                     [fn](void*, const Value& v) { fn(detail::ArgTraits<P>::get(v)); });
    }

    /// Marks the field added last as one data must always write.
    TypeBuilder& required() {
        // lastField_ starts at the largest size_t, so this check also catches a call made before
        // the first field.
        if (lastField_ >= info_.fields.size()) throw std::logic_error("required() before any field");
        info_.fields[lastField_].required = true;
        return *this;
    }

    // Captures the TypeInfo's address, not the builder, which is gone by the time defaults runs.
    // The TypeInfo must therefore stay where it is, as it does behind the registry's unique_ptr.
    // The field list is read on each call, and the fresh instance goes through the same write
    // closures as real data.
    void finish() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            const TypeInfo* self = &info_;
            info_.defaults = [self](const TypeRegistry& types) {
                auto instance = std::make_unique<T>();
                nlohmann::json out = nlohmann::json::object();
                for (const auto& f : self->fields)
                    out[f.name] = f.write(instance.get(), types);
                return out;
            };
        }
    }

private:
    // A repeated name overwrites the earlier operation and keeps its position, so a name occurs
    // once and TypeInfo::op has no ambiguity.
    TypeBuilder& addOp(std::string opName, ArgKind kind, std::function<void(void*, const Value&)> call) {
        for (auto& o : info_.ops)
            if (o.name == opName) {
                o = {std::move(opName), kind, std::move(call)};
                return *this;
            }
        info_.ops.push_back({std::move(opName), kind, std::move(call)});
        return *this;
    }
    // Remembers the index it wrote, so required() marks the right entry: with fields a, b, c,
    // registering b again sets lastField_ to 1. The new entry starts with required false, so a
    // flag on the old one has to be set again.
    void replaceField(FieldInfo f) {
        // A component entry in data uses these keys itself, so a field by that name could never be set.
        if (f.name == "type" || f.name == "enabled" || f.name == "comment")
            throw std::logic_error("field name '" + f.name + "' is reserved in component data");
        for (std::size_t i = 0; i < info_.fields.size(); ++i)
            if (info_.fields[i].name == f.name) {
                info_.fields[i] = std::move(f);
                lastField_ = i;
                return;
            }
        lastField_ = info_.fields.size();
        info_.fields.push_back(std::move(f));
    }
    TypeInfo& info_;
    std::size_t lastField_ = static_cast<std::size_t>(-1);
};

} // namespace gw
