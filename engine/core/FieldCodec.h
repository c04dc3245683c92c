/*
 * Chooses at compile time how a field of a given C++ type is converted from and to JSON. Each
 * FieldCodec specialization offers a name, a read that checks the value before storing it, and a
 * write that yields the matching JSON. Lists and records nest by calling the codecs of their
 * elements and fields. Work that needs no template parameter is passed to plain functions such as
 * readFloats, readEventList and readRecord.
 */
#pragma once
// How each field type is read from data and written back (for snapshots and the inspector).
// Reading reports every problem through the DataContext and leaves the field unchanged on error.
#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistryFwd.h"

namespace gw {

// A declaration is enough here, as the concept below only needs a reference to it.
template <class T> class TypeBuilder;
// Satisfied by a type with a static reflect that accepts its TypeBuilder. The record codec at the
// end uses it to recognise plain records.
template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
    T::reflect(b);
};

// The Enable parameter lets a specialization cover a family of types through enable_if:
// enumerations, references to components and records. The conditions must not overlap, or the
// choice becomes ambiguous.
template <class T, class Enable = void> struct FieldCodec;

/// True when an integer of the data fits an int (wider ones would be cut to another value).
bool fitsInt(const nlohmann::json& j);
/// True when a number of the data is within float's range (JSON numbers are doubles).
bool fitsFloat(const nlohmann::json& j); // unsupported types fail to compile here

// Only true and false are accepted; the numbers 0 and 1 are refused.
template <> struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static void read(bool& out, const nlohmann::json& j, DataContext& ctx) {
        // The early return comes before the assignment, which is how the old value survives an
        // error. The other codecs follow the same pattern.
        if (!j.is_boolean()) return ctx.error("a boolean (true or false)");
        out = j.get<bool>();
    }
    static nlohmann::json write(const bool& v, const TypeRegistry&) { return v; }
};

template <> struct FieldCodec<int> {
    static constexpr const char* name = "int";
    static void read(int& out, const nlohmann::json& j, DataContext& ctx) {
        if (!j.is_number_integer() || !fitsInt(j))
            return ctx.error("an integer from -2147483648 to 2147483647");
        out = j.get<int>();
    }
    static nlohmann::json write(const int& v, const TypeRegistry&) { return v; }
};

// Whole numbers are accepted too, so 1 in the data reads as 1.0f.
template <> struct FieldCodec<float> {
    static constexpr const char* name = "float";
    static void read(float& out, const nlohmann::json& j, DataContext& ctx) {
        if (!j.is_number() || !fitsFloat(j)) return ctx.error("a number (within float range)");
        out = j.get<float>();
    }
    static nlohmann::json write(const float& v, const TypeRegistry&) { return v; }
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static void read(std::string& out, const nlohmann::json& j, DataContext& ctx) {
        if (!j.is_string()) return ctx.error("a string");
        out = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v, const TypeRegistry&) { return v; }
};

// Enumerations are stored as integers, and only named values within kEnumMin to kEnumMax are
// accepted. With values 0, 1, 2 and 5, the number 3 is refused and the message lists "0 to 2, 5".
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static void read(E& out, const nlohmann::json& j, DataContext& ctx) {
        // The order matters: get<int> may only run once the number is known to be an integer that
        // fits, or a wide one could be cut down to a named value.
        if (!j.is_number_integer() || !fitsInt(j) || !isNamedEnumValue<E>(j.get<int>()))
            return ctx.error("an integer that names a value (" + std::string(enumValueRange<E>()) + ")");
        out = static_cast<E>(j.get<int>());
    }
    static nlohmann::json write(const E& v, const TypeRegistry&) { return static_cast<int>(v); }
};

bool readFloats(float* out, int n, const nlohmann::json& j, DataContext& ctx);
/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool readColor(Vec4& out, const nlohmann::json& j, DataContext& ctx);

template <> struct FieldCodec<Vec2> {
    static constexpr const char* name = "vec2";
    static void read(Vec2& out, const nlohmann::json& j, DataContext& ctx) {
        Vec2 v;
        // readFloats fills the vector through a pointer to x, so the members must lie next to each
        // other in order. The temporary keeps a half-read vector out of the field.
        if (readFloats(&v.x, 2, j, ctx)) out = v;
    }
    // A braced list of numbers becomes a JSON array, the form readFloats expects.
    static nlohmann::json write(const Vec2& v, const TypeRegistry&) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Vec3> {
    static constexpr const char* name = "vec3";
    static void read(Vec3& out, const nlohmann::json& j, DataContext& ctx) {
        Vec3 v;
        if (readFloats(&v.x, 3, j, ctx)) out = v;
    }
    static nlohmann::json write(const Vec3& v, const TypeRegistry&) { return {v.x, v.y, v.z}; }
};
// A Vec4 field is treated as a colour, so it also takes hex text or three numbers. It is written
// as four numbers whichever form was read.
template <> struct FieldCodec<Vec4> {
    static constexpr const char* name = "color";
    static void read(Vec4& out, const nlohmann::json& j, DataContext& ctx) {
        Vec4 v;
        if (readColor(v, j, ctx)) out = v;
    }
    static nlohmann::json write(const Vec4& v, const TypeRegistry&) { return {v.x, v.y, v.z, v.w}; }
};
// Rotations appear in the data as three Euler angles, not as quaternion components. Different
// angles can describe one rotation, so the angles written may differ from those once read.
template <> struct FieldCodec<Quat> {
    static constexpr const char* name = "rotation";
    static void read(Quat& out, const nlohmann::json& j, DataContext& ctx) {
        Vec3 e;
        if (readFloats(&e.x, 3, j, ctx)) out = fromEuler(e);
    }
    static nlohmann::json write(const Quat& q, const TypeRegistry&) {
        Vec3 e = toEuler(q);
        return {e.x, e.y, e.z};
    }
};

nlohmann::json writeObjectRef(const GameObject* obj);

// Null clears the reference, while a name that does not resolve leaves the previous one in place.
template <> struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* name = "object";
    static void read(Ref<GameObject>& out, const nlohmann::json& j, DataContext& ctx) {
        if (j.is_null()) return out.reset();
        if (!j.is_string()) return ctx.error("an object reference (\"#Child\", \"/Root/Child\" or null)");
        if (auto* o = ctx.resolveObject(j.get<std::string>())) out = o->ref();
    }
    static nlohmann::json write(const Ref<GameObject>& v, const TypeRegistry&) {
        return writeObjectRef(v.get());
    }
};

// The data names the object, and the component is then found on it by type. Writing gives only the
// object's path, so which of several components of the same type was meant is not recorded.
template <class C> struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* name = "component";
    static void read(Ref<C>& out, const nlohmann::json& j, DataContext& ctx) {
        if (j.is_null()) return out.reset();
        if (!j.is_string()) return ctx.error("a reference to an object with the component (or null)");
        GameObject* o = ctx.resolveObject(j.get<std::string>());
        if (!o) return;
        C* c = o->getComponent<C>();
        if (!c) {
            return ctx.error("an object with a " + componentTypeName(ctx.types(), typeid(C)) +
                             " component at '" + j.get<std::string>() + "'");
        }
        out = c->template ref<C>();
    }
    static nlohmann::json write(const Ref<C>& v, const TypeRegistry&) {
        // An empty reference must be caught before gameObject() is called through it; it is
        // written as null.
        return writeObjectRef(v ? &v->gameObject() : nullptr);
    }
};

template <> struct FieldCodec<PrefabRef> {
    static constexpr const char* name = "prefab";
    static void read(PrefabRef& out, const nlohmann::json& j, DataContext& ctx) {
        // The cast to void lets the assignment share the return statement of a void function.
        if (j.is_null()) return void(out = {});
        if (!j.is_string()) return ctx.error("a template reference (\"asset:prefabs/...json\")");
        if (auto p = ctx.resolvePrefab(j.get<std::string>())) out = p;
    }
    static nlohmann::json write(const PrefabRef& v, const TypeRegistry&) {
        // The prefix is put back because path() is written without it, while the data form starts
        // with "asset:".
        return v ? nlohmann::json("asset:" + v.path()) : nlohmann::json(nullptr);
    }
};

void readEventList(EventList& out, const nlohmann::json& j, DataContext& ctx);
nlohmann::json writeEventList(const EventList& v);

template <> struct FieldCodec<EventList> {
    static constexpr const char* name = "events";
    static void read(EventList& out, const nlohmann::json& j, DataContext& ctx) {
        readEventList(out, j, ctx);
    }
    static nlohmann::json write(const EventList& v, const TypeRegistry&) { return writeEventList(v); }
};

// Reads each element with the codec of its type, so lists of records or of lists work too.
// std::vector<bool> does not fit, because its elements are proxies that cannot bind to bool&.
template <class E> struct FieldCodec<std::vector<E>> {
    static constexpr const char* name = "list";
    static void read(std::vector<E>& out, const nlohmann::json& j, DataContext& ctx) {
        if (!j.is_array()) return ctx.error("an array");
        // One default element per data entry, so positions match the data. An element that fails
        // to read keeps its default, not the value the old list had there, and the list is still
        // replaced.
        std::vector<E> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            DataScope scope(ctx, std::to_string(i));
            FieldCodec<E>::read(items[i], j[i], ctx);
        }
        out = std::move(items);
    }
    static nlohmann::json write(const std::vector<E>& v, const TypeRegistry& types) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v)
            a.push_back(FieldCodec<E>::write(e, types));
        return a;
    }
};

// Untyped so that one function serves all record types; the codec below supplies the address and
// the matching TypeInfo.
void readRecord(void* out, const TypeInfo* type, const char* cppName, const nlohmann::json& j,
                DataContext& ctx);
nlohmann::json writeRecord(const void* v, const TypeInfo& type, const TypeRegistry& types);

/// Plain records (a level entry) are objects whose keys are the record's reflected fields.
template <class R>
struct FieldCodec<R,
                  std::enable_if_t<Reflected<R> && !std::is_base_of_v<Component, R> && !std::is_enum_v<R>>> {
    // Enumerations are excluded because they have their own codec, and components because fields
    // hold them through Ref.
    static constexpr const char* name = "record";
    static void read(R& out, const nlohmann::json& j, DataContext& ctx) {
        // The lookup gives null for a type that has reflect but was not registered; readRecord
        // turns that into an error.
        readRecord(&out, findRecordType(ctx.types(), typeid(R)), typeid(R).name(), j, ctx);
    }
    static nlohmann::json write(const R& v, const TypeRegistry& types) {
        const TypeInfo* t = findRecordType(types, typeid(R));
        // With no TypeInfo there are no fields to list, so an unregistered record is written as
        // null.
        return t ? writeRecord(&v, *t, types) : nlohmann::json(nullptr);
    }
};

} // namespace gw
