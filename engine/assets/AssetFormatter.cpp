/*
 * Rewrites an asset's JSON text in one canonical layout and leaves out values that only repeat a
 * default. format() parses the text while watching for repeated keys, prunes scenes and objects in
 * place, then prints the result through layout(). Pruning walks from objects to their components
 * and on into nested records, taking defaults from the type registry. A value goes only when it is
 * shown to equal its default; whatever is unknown or not comparable stays. Text that fails to
 * parse or repeats a key yields a problem and is not laid out.
 */
#include "engine/assets/AssetFormatter.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

using ojson = nlohmann::ordered_json;

namespace {

/// Reads a value the way a field reader would, to compare it with a default; any reference or
/// error means "not comparable here", so the value is kept.
class ProbeContext : public DataContext {
public:
    explicit ProbeContext(const TypeRegistry& types) : types_(types) {}
    // Set by an error or a reference lookup and never cleared, so a probe serves for one value
    // only.
    bool failed = false;
    void error(const std::string&) override { failed = true; }
    void push(const std::string&) override {}
    void pop() override {}
    GameObject* resolveObject(const std::string&) override {
        failed = true;
        return nullptr;
    }
    PrefabRef resolvePrefab(const std::string&) override {
        failed = true;
        return {};
    }
    const TypeRegistry& types() const override { return types_; }

private:
    const TypeRegistry& types_;
};

bool sameNumber(const ojson& value, const nlohmann::json& fallback) {
    // A float field reads 1 and 1.0 alike and keeps single precision; an integer field takes integers only.
    if (fallback.is_number_float())
        return static_cast<float>(value.get<double>()) == static_cast<float>(fallback.get<double>());
    if (!value.is_number_integer()) return false;
    // The parser stores 5 as unsigned, while a default made from an int may be signed, so the two
    // kinds must be able to match. Checking the sign first keeps -1 from equalling
    // 18446744073709551615 after the conversion to unsigned.
    auto nonNegative = [](const auto& n) {
        return n.is_number_unsigned() || n.template get<std::int64_t>() >= 0;
    };
    if (value.is_number_unsigned() || fallback.is_number_unsigned())
        return nonNegative(value) && nonNegative(fallback) &&
               value.get<std::uint64_t>() == fallback.get<std::uint64_t>();
    return value.get<std::int64_t>() == fallback.get<std::int64_t>();
}

bool sameJson(const ojson& value, const nlohmann::json& fallback) {
    // Numbers come before the type test because signed, unsigned and float are distinct JSON
    // types, and 1 against 1.0 would be rejected there.
    if (value.is_number() && fallback.is_number()) return sameNumber(value, fallback);
    if (value.type() != fallback.type()) return false;
    if (value.is_array()) {
        if (value.size() != fallback.size()) return false;
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!sameJson(value[i], fallback[i])) return false;
        return true;
    }
    if (value.is_object()) {
        // Equal sizes plus every key of one side found in the other means the same set of keys, so
        // their order in the file does not matter.
        if (value.size() != fallback.size()) return false;
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!fallback.contains(it.key()) || !sameJson(it.value(), fallback[it.key()])) return false;
        return true;
    }
    if (value.is_string()) return value.get<std::string>() == fallback.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() == fallback.get<bool>();
    return value.is_null();
}

bool isVector(const ojson& v, float a, float b, float c) {
    if (!v.is_array() || v.size() != 3) return false;
    const float want[3] = {a, b, c};
    for (std::size_t i = 0; i < 3; ++i)
        if (!v[i].is_number() || static_cast<float>(v[i].get<double>()) != want[i]) return false;
    return true;
}

bool isNumericArray(const ojson& v) {
    return std::all_of(v.begin(), v.end(), [](const ojson& e) { return e.is_number(); });
}

// Leaves non-ASCII characters as they are instead of escaping them. The strict handler throws
// type_error on text that is not UTF-8, which format() turns into a problem.
std::string scalarText(const ojson& v) {
    return v.dump(-1, ' ', false, ojson::error_handler_t::strict);
}

// Writes no indentation before the first line and no newline after the last: the caller has
// already placed the cursor after a key or an indent. `indent` is the column of the closing
// bracket, and members sit two spaces deeper.
void writeValue(std::string& out, const ojson& v, std::size_t indent) {
    const std::string inner(indent + 2, ' ');
    if (v.is_object()) {
        if (v.empty()) return void(out += "{}");
        out += "{\n";
        std::size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out += inner + scalarText(ojson(it.key())) + ": ";
            writeValue(out, it.value(), indent + 2);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "}";
        return;
    }
    if (v.is_array()) {
        if (v.empty()) return void(out += "[]");
        if (isNumericArray(v)) {
            std::string line = "[";
            for (std::size_t i = 0; i < v.size(); ++i)
                line += (i ? ", " : "") + scalarText(v[i]);
            line += "]";
            // The limit counts the brackets and separators but not the indentation or the key
            // before them. A longer numeric array falls through to one element per line.
            if (line.size() <= AssetFormatter::kShortArray) return void(out += line);
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += inner;
            writeValue(out, v[i], indent + 2);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
        return;
    }
    out += scalarText(v);
}

AssetProblem syntaxProblem(const std::string& relPath, const std::string& text,
                           const nlohmann::json::parse_error& e) {
    std::size_t byte = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
    // The search starts one before the offset so that an error on a newline itself belongs to the
    // line that newline ends. At offset 0 there is nothing before it, and byte - 1 would wrap
    // around.
    std::size_t lastNl = byte == 0 ? std::string::npos : text.rfind('\n', byte - 1);
    std::size_t column = lastNl == std::string::npos ? byte + 1 : byte - lastNl;
    std::string what = e.what();
    // Cuts off the library's own prefix, with its exception id and position, since the place is
    // already given separately.
    auto at = what.find("syntax error");
    return {relPath, "line " + std::to_string(line) + ", column " + std::to_string(column),
            "valid JSON (" + (at == std::string::npos ? what : what.substr(at)) + ")"};
}

} // namespace

std::string AssetFormatter::layout(const ojson& data) {
    std::string out;
    writeValue(out, data, 0);
    out += "\n";
    return out;
}

AssetFormatter::Difference AssetFormatter::firstDifference(const std::string& expected,
                                                           const std::string& found) {
    Difference d;
    if (expected == found) return d;
    std::size_t a = 0, b = 0, line = 1;
    while (true) {
        std::size_t ea = expected.find('\n', a), eb = found.find('\n', b);
        std::string la = a < expected.size() || ea != std::string::npos ? expected.substr(a, ea - a) : "";
        std::string lb = b < found.size() || eb != std::string::npos ? found.substr(b, eb - b) : "";
        bool endA = ea == std::string::npos, endB = eb == std::string::npos;
        // The second test catches texts whose lines match but where only one of them ends here.
        if (la != lb || endA != endB) {
            d.line = line;
            d.expected = endA && la.empty() && a >= expected.size() ? "(end of file)" : la;
            d.found = endB && lb.empty() && b >= found.size() ? "(end of file)" : lb;
            return d;
        }
        if (endA) break; // equal to the end (cannot happen when the texts differ)
        a = ea + 1;
        b = eb + 1;
        ++line;
    }
    d.line = line;
    return d;
}

AssetFormatter::Result AssetFormatter::format(const std::string& relPath, const std::string& text) const {
    Result r;
    // The reader keeps the last of two equal keys; the formatter must not quietly drop the other.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    auto watch = [&](int, ojson::parse_event_t event, ojson& parsed) {
        if (event == ojson::parse_event_t::object_start) keys.emplace_back();
        if (event == ojson::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        if (event == ojson::parse_event_t::key && !keys.empty() &&
            !keys.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    ojson data;
    try {
        data = ojson::parse(text, watch);
    } catch (const nlohmann::json::parse_error& e) {
        r.problems.push_back(syntaxProblem(relPath, text, e));
        return r;
    }
    if (!duplicate.empty()) {
        r.problems.push_back({relPath, "key \"" + duplicate + "\"", "each key once in its object"});
        return r;
    }

    // "roots" is tested first, so a scene that also has a "name" is pruned root by root. Data
    // matching neither shape, such as an array of records, is only laid out again.
    if (data.is_object() && data.contains("roots")) {
        if (data["roots"].is_array())
            for (auto& root : data["roots"])
                pruneObject(root);
    } else if (data.is_object() &&
               (data.contains("name") || data.contains("prefab") || data.contains("components"))) {
        pruneObject(data);
    }

    try {
        r.text = layout(data);
    } catch (const nlohmann::json::type_error& e) {
        r.problems.push_back({relPath, "", std::string("text in UTF-8 (") + e.what() + ")"});
    }
    return r;
}

void AssetFormatter::pruneObject(ojson& node) const {
    if (!node.is_object()) return;
    // An instance sets values over its template: each one says something, default or not. The
    // objects it adds are objects like any other.
    if (node.contains("prefab")) {
        if (node.contains("overrides") && node["overrides"].is_object())
            for (auto& entry : node["overrides"])
                if (entry.is_object() && entry.contains("children") && entry["children"].is_array())
                    for (auto& child : entry["children"])
                        pruneObject(child);
        return;
    }
    if (node.contains("tag") && node["tag"] == "Untagged") node.erase("tag");
    if (node.contains("active") && node["active"] == true) node.erase("active");
    if (node.contains("transform") && node["transform"].is_object()) {
        ojson& t = node["transform"];
        if (t.contains("position") && isVector(t["position"], 0, 0, 0)) t.erase("position");
        if (t.contains("rotation") && isVector(t["rotation"], 0, 0, 0)) t.erase("rotation");
        if (t.contains("scale") && isVector(t["scale"], 1, 1, 1)) t.erase("scale");
        // Comes after the three erasures, so a transform that held nothing but defaults disappears
        // as a whole.
        if (t.empty()) node.erase("transform");
    }
    if (node.contains("components") && node["components"].is_array())
        for (auto& c : node["components"])
            pruneComponent(c);
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"])
            pruneObject(child);
}

void AssetFormatter::pruneComponent(ojson& component) const {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return;
    const TypeInfo* type = types_.find(component["type"].get<std::string>());
    if (!type || !type->isComponent || !type->create || !type->defaults) return;
    // A throwaway component supplies the default, since a type may start disabled; for such a type
    // "enabled": false is dropped and true is kept.
    if (component.contains("enabled") && component["enabled"].is_boolean() &&
        component["enabled"].get<bool>() == type->create()->enabled())
        component.erase("enabled");
    pruneFields(component, *type, type->defaults(types_), true);
}

// Removes fields equal to `defaults` and descends into records and lists that differ only in part.
// Unknown keys, required fields and fields without a known default stay. `component` is false for
// nested records, where "type" and "enabled" are ordinary field names.
void AssetFormatter::pruneFields(ojson& data, const TypeInfo& type, const nlohmann::json& defaults,
                                 bool component) const {
    // Keys are gathered first and erased after the loop, because erasing from the object while
    // walking it would invalidate the iterator.
    std::vector<std::string> drop;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (key == "comment" || (component && (key == "type" || key == "enabled"))) continue;
        const FieldInfo* f = type.field(key);
        if (!f || f->required || !defaults.is_object() || !defaults.contains(key)) continue;
        const nlohmann::json& fallback = defaults[key];
        ojson& value = it.value();
        if (atDefault(value, fallback, f->typeName)) {
            drop.push_back(key);
            continue;
        }
        const TypeInfo* inner = types_.find(f->itemType);
        if (!inner || inner->isComponent) continue;
        // A record field is read over the owner's own value of it; a list item starts from a new record.
        if (f->typeName == "record" && value.is_object() && fallback.is_object())
            pruneFields(value, *inner, fallback, false);
        if (f->typeName == "list" && value.is_array() && inner->defaults) {
            // An element left empty stays in the list as {}, since removing it would change the
            // number of items.
            nlohmann::json item = inner->defaults(types_);
            for (auto& element : value)
                if (element.is_object()) pruneFields(element, *inner, item, false);
        }
    }
    for (const auto& key : drop)
        data.erase(key);
}

bool AssetFormatter::atDefault(const ojson& value, const nlohmann::json& fallback,
                               const std::string& typeName) const {
    if (typeName == "color" && fallback.is_array() && fallback.size() == 4) {
        // "#rrggbb", [r, g, b] and [r, g, b, a] all name a colour; compare what the reader makes of it.
        ProbeContext probe(types_);
        Vec4 c;
        // Goes through text because readColor takes the sorted json type, not the ordered one. A
        // colour that cannot be read counts as not at its default, so it stays in the file.
        if (!readColor(c, nlohmann::json::parse(value.dump()), probe) || probe.failed) return false;
        const float parts[4] = {c.x, c.y, c.z, c.w};
        for (std::size_t i = 0; i < 4; ++i)
            if (!fallback[i].is_number() || parts[i] != static_cast<float>(fallback[i].get<double>()))
                return false;
        return true;
    }
    return sameJson(value, fallback);
}

} // namespace gw
