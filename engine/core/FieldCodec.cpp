/*
 * Does the non-template part of turning JSON into fields and back: number checks, colours, event
 * lists and records. Readers test the shape of a value first and tell the DataContext what was
 * expected when it does not match. Event lists and records work through TypeInfo, which finds
 * operations and fields by name; a record hands each value to that field's own read or write. A
 * list or record with a bad part still takes its good parts.
 */
#include "engine/core/FieldCodec.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/TypeRegistry.h"

namespace gw {

// Lets the templates in the header look a type up without including TypeRegistry.h. Null when the
// type is not registered, which callers must handle.
const TypeInfo* findRecordType(const TypeRegistry& types, std::type_index type) {
    return types.find(type);
}

// The fallback word keeps the caller's message readable for an unregistered type: "an object with
// a matching component".
std::string componentTypeName(const TypeRegistry& types, std::type_index type) {
    const TypeInfo* t = types.find(type);
    return t ? t->name : std::string("matching");
}

// Unsigned is tested first because the JSON library also counts unsigned numbers as integers;
// reading 18446744073709551615 as int64 would turn it into -1 and pass. A number written as 3.0 is
// a float to the library and is refused.
bool fitsInt(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    if (j.is_number_integer()) return j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
    return false;
}

// The comparison is made in double, before any narrowing: 1e39 is a finite double but lies above
// FLT_MAX, about 3.4e38, so it is refused.
bool fitsFloat(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= double(FLT_MAX);
}

// Elements are stored as they are checked, so a bad third number leaves the first two already
// written. Callers therefore pass a temporary and copy it only on true. `out` must have room for n
// floats.
bool readFloats(float* out, int n, const nlohmann::json& j, DataContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.error("an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!fitsFloat(j[static_cast<size_t>(i)])) {
            ctx.error("an array of " + std::to_string(n) + " numbers");
            return false;
        }
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

bool readColor(Vec4& out, const nlohmann::json& j, DataContext& ctx) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] in 0..1, or \"#rrggbb\" / \"#rrggbbaa\"";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // Six digits get an opaque alpha appended so that both lengths unpack alike:
                // "#ff8000" becomes 0xff8000ff, which gives 1.0, about 0.502, 0.0 and 1.0.
                if (s.size() == 7) v = (v << 8) | 0xffu;
                out = Vec4(((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f,
                           ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f);
                return true;
            }
        }
        ctx.error(expected);
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so an array of three numbers gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!fitsFloat(j[i])) {
                ctx.error(expected);
                return false;
            }
            c[i] = j[i].get<float>();
        }
        out = Vec4(c[0], c[1], c[2], c[3]);
        return true;
    }
    ctx.error(expected);
    return false;
}

nlohmann::json writeObjectRef(const GameObject* obj) {
    return obj ? nlohmann::json(obj->path()) : nlohmann::json();
}

namespace {
// Converts an argument to the kind the operation declares, so the Value holds the alternative that
// kind calls for. An operation without an argument ignores whatever the data gives. A value of the
// wrong kind breaks out of the switch to the shared error and yields an empty Value.
Value jsonToValue(const nlohmann::json& j, ArgKind kind, DataContext& ctx) {
    switch (kind) {
    case ArgKind::None:
        return {};
    case ArgKind::Bool:
        if (j.is_boolean()) return j.get<bool>();
        break;
    case ArgKind::Int:
        if (j.is_number_integer() && fitsInt(j)) return j.get<int>();
        break;
    case ArgKind::Float:
        if (fitsFloat(j)) return j.get<float>();
        break;
    case ArgKind::String:
        if (j.is_string()) return j.get<std::string>();
        break;
    case ArgKind::Object:
        // Null is a valid object argument: it gives an empty reference, which is not the same as
        // an empty Value.
        if (j.is_null()) return Ref<GameObject>();
        if (j.is_string()) {
            if (auto* o = ctx.resolveObject(j.get<std::string>())) return o->ref();
            return {};
        }
        break;
    }
    ctx.error(std::string("an argument that is ") + toString(kind));
    return {};
}

// The case numbers are positions in the Value variant. Reordering its alternatives without
// changing them here makes std::get throw; index 0 and anything unlisted become null.
nlohmann::json valueToJson(const Value& v) {
    switch (v.index()) {
    case 1:
        return std::get<bool>(v);
    case 2:
        return std::get<int>(v);
    case 3:
        return std::get<float>(v);
    case 4:
        return std::get<std::string>(v);
    case 5:
        return writeObjectRef(std::get<Ref<GameObject>>(v).get());
    default:
        return nullptr;
    }
}
} // namespace

void readEventList(EventList& out, const nlohmann::json& j, DataContext& ctx) {
    if (!j.is_array())
        return ctx.error("an array of event entries {\"target\", \"component\", \"op\", \"arg\"}");
    // Entries are gathered in a separate list that replaces `out` at the end. Data that is not an
    // array leaves the old list alone, while an array replaces it entirely, even when some entries
    // were rejected.
    EventList list;
    for (size_t i = 0; i < j.size(); ++i) {
        DataScope scope(ctx, std::to_string(i));
        const auto& e = j[i];
        if (!e.is_object()) {
            ctx.error("an event entry object");
            continue;
        }
        bool ok = true;
        for (auto it = e.begin(); it != e.end(); ++it) {
            static const char* known[] = {"target", "component", "op", "arg", "dynamic"};
            bool found = false;
            for (auto* k : known)
                found = found || it.key() == k;
            // A misspelled key is an error rather than ignored, and `ok` going false keeps the
            // entry out of the list. The loop goes on, so all unknown keys of an entry are
            // reported together.
            if (!found) {
                DataScope s(ctx, it.key());
                ctx.error("one of the entry keys target, component, op, arg, dynamic");
                ok = false;
            }
        }
        EventList::Entry entry;
        // Without a "component" key the operation is looked up among those of the game object
        // itself.
        const TypeInfo* type = &ctx.types().gameObjectType();
        if (e.contains("component")) {
            DataScope s(ctx, "component");
            if (!e["component"].is_string()) {
                ctx.error("a component type name");
                ok = false;
            } else if (auto* t = ctx.types().find(e["component"].get<std::string>()); t && t->isComponent) {
                type = t;
            } else {
                ctx.error("a known component type (one of " + ctx.types().componentNames() + ")");
                ok = false;
            }
        }
        // For an object's own operations this is the game object type, not null; invoke tests
        // isComponent and so treats both the same.
        entry.type = type;
        if (!ok && e.contains("component")) continue; // the operation cannot be checked without its type
        if (!e.contains("op") || !e["op"].is_string()) {
            DataScope s(ctx, "op");
            ctx.error("an operation name");
            ok = false;
        } else {
            entry.op = type->op(e["op"].get<std::string>());
            if (!entry.op) {
                DataScope s(ctx, "op");
                std::string names;
                for (const auto& o : type->ops)
                    names += (names.empty() ? "" : ", ") + o.name;
                ctx.error("an operation of " + type->name + " (one of " + names + ")");
                ok = false;
            }
        }
        if (!e.contains("target")) {
            DataScope s(ctx, "target");
            ctx.error("a target object reference");
            ok = false;
        } else {
            DataScope s(ctx, "target");
            if (!e["target"].is_string()) {
                ctx.error("a target object reference");
                ok = false;
            } else if (auto* o = ctx.resolveObject(e["target"].get<std::string>())) {
                entry.target = o->ref();
                // Checked here so that the mistake is reported with its place in the data.
                // EventList::invoke looks again, because the component may be gone by the time the
                // event is raised.
                if (type->isComponent) {
                    bool has = false;
                    for (const auto& c : o->components())
                        has = has || type->isInstance(*c);
                    if (!has) {
                        ctx.error("an object with a " + type->name + " component");
                        ok = false;
                    }
                }
            } else {
                ok = false;
            }
        }
        if (e.contains("dynamic")) entry.dynamic = e["dynamic"].is_boolean() && e["dynamic"].get<bool>();
        // The argument may be missing only when the operation takes none or the entry is dynamic
        // and gets the value the event is raised with.
        if (entry.op && e.contains("arg")) {
            DataScope s(ctx, "arg");
            entry.arg = jsonToValue(e["arg"], entry.op->arg, ctx);
        } else if (entry.op && entry.op->arg != ArgKind::None && !entry.dynamic) {
            DataScope s(ctx, "arg");
            ctx.error(std::string("an argument that is ") + toString(entry.op->arg) + " for " +
                      entry.op->name);
            ok = false;
        }
        if (ok) list.addEntry(std::move(entry));
    }
    out = std::move(list);
}

nlohmann::json writeEventList(const EventList& v) {
    // Starts as an explicit array so that an empty list is written as [] and not null, which
    // readEventList would refuse.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v.entries()) {
        nlohmann::json o;
        o["target"] = writeObjectRef(e.target.get());
        // Left out for the object's own operations; its absence is what makes readEventList choose
        // the game object type.
        if (e.type && e.type->isComponent) o["component"] = e.type->name;
        o["op"] = e.op ? e.op->name : "";
        if (!std::holds_alternative<std::monostate>(e.arg)) o["arg"] = valueToJson(e.arg);
        if (e.dynamic) o["dynamic"] = true;
        a.push_back(std::move(o));
    }
    return a;
}

// `out` must point to a record of exactly the type that `type` describes, since the fields write
// through it untyped. Keys missing from the data leave their fields as they were, so defaults
// survive. `cppName` serves only the message for an unregistered type.
void readRecord(void* out, const TypeInfo* type, const char* cppName, const nlohmann::json& j,
                DataContext& ctx) {
    if (!type) return ctx.error(std::string("a registered record type (") + cppName + " is not registered)");
    if (!j.is_object()) return ctx.error("an object with the fields of " + type->name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        DataScope scope(ctx, it.key());
        // An unknown key is reported with the list of valid names, and the remaining keys are
        // still read.
        const FieldInfo* f = type->field(it.key());
        if (!f) {
            std::string names;
            for (const auto& fi : type->fields)
                names += (names.empty() ? "" : ", ") + fi.name;
            ctx.error("a field of " + type->name + " (one of " + names + ")");
            continue;
        }
        f->read(out, it.value(), ctx);
    }
}

nlohmann::json writeRecord(const void* v, const TypeInfo& type, const TypeRegistry& types) {
    // An explicit object, so a record without fields is written as {} and can be read back.
    nlohmann::json o = nlohmann::json::object();
    for (const auto& f : type.fields)
        o[f.name] = f.write(v, types);
    return o;
}

} // namespace gw
