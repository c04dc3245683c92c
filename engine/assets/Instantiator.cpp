/*
 * Turns prefab and scene JSON into live objects in two passes. The build methods walk the data
 * recursively, creating objects and components and setting names, tags and transforms at once,
 * while component fields are queued in pending_. finish() comes last: it reads the queued fields,
 * resolving their references, and then ends or abandons the construction. scope_ picks the entry
 * of scopes_ for the file being read and pointer_ the place in it, so both must be right before a
 * problem is reported or a reference resolved. Problems are collected so that one run can report
 * many.
 */
#include "engine/assets/Instantiator.h"
#include "engine/core/JsonPointer.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace gw {

namespace {
bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (auto* k : keys)
        if (key == k) return true;
    return false;
}
} // namespace

Instantiator::Instantiator(AssetDatabase& db, World& world, bool checkOnly, bool dryRun)
    : db_(db), world_(world), checkOnly_(checkOnly), dryRun_(dryRun) {}

const TypeRegistry& Instantiator::types() const {
    return world_.types();
}

// Gives the place as a path such as "/roots/0/name", or "/" for the top of the file. Tokens are
// escaped because an override path like "Body/Door" is a single key with a slash in it.
std::string Instantiator::pointerText() const {
    std::string p;
    for (const auto& k : pointer_)
        p += "/" + escapePointerToken(k);
    return p.empty() ? "/" : p;
}

// The problem is filed under the file of scope_, so code that has moved into another file's data
// must put scope_ back before it reports something of its own. With no scope yet, the file is "?".
void Instantiator::error(const std::string& expected) {
    problems_.push_back({scopes_.empty() ? std::string("?") : scopes_[scope_].file, pointerText(), expected});
}

// Opens a scope with no objects behind it and makes it its own top, so problems in the records
// that follow name this file.
void Instantiator::beginFile(const std::string& relPath) {
    scopes_.push_back({relPath, nullptr, {}});
    scope_ = scopes_.size() - 1;
    scopes_[scope_].top = scope_;
}

// A prefab scope searches below its one root. A scene scope can have several, so the first part of
// the path picks the root: "Car/Wheel" looks for "Wheel" under a root named "Car".
GameObject* Instantiator::findInFile(const FileScope& file, const std::string& path) const {
    if (file.root) {
        Transform* t = file.root->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string tail = slash == std::string::npos ? "" : path.substr(slash + 1);
    // Roots that share a name are tried in turn until one has the rest of the path. Names are
    // compared at lookup time, so an instance renamed by its scene is found under the new name.
    for (auto* r : file.sceneRoots)
        if (r->name() == first)
            if (auto* t = r->transform().find(tail)) return &t->gameObject();
    return nullptr;
}

// The order of the tests matters: "##" comes before "#" and "//" before "/", since the shorter
// prefix also matches the longer form.
GameObject* Instantiator::resolveObject(const std::string& reference) {
    const FileScope& s = scopes_[scope_];
    if (reference.rfind("##", 0) == 0) {
        if (s.outer == static_cast<std::size_t>(-1)) {
            error("a reference starting with '#' ('##' names the file around an instance, only in its "
                  "overrides), got '" +
                  reference + "'");
            return nullptr;
        }
        // Takes off one '#' and resolves the rest in the scope around the instance: "##/Door"
        // becomes "#/Door" there. Where overrides sit inside overrides, "###" goes out two levels
        // the same way. scope_ is put back whether or not the object was found.
        std::size_t saved = scope_;
        scope_ = s.outer;
        GameObject* found = resolveObject(reference.substr(1));
        scope_ = saved;
        return found;
    }
    if (reference.rfind("~/", 0) == 0) {
        // From the outermost file of the build, whichever file writes it: a part deep inside a level
        // names the level's own objects without each instance on the way passing them down.
        const FileScope& top = scopes_[s.top];
        if (GameObject* o = findInFile(top, reference.substr(2))) return o;
        AssetProblem miss{s.file, pointerText(),
                          "an object at '" + reference + "' below the root of " + top.file +
                              " (the outermost file built; no object has that path)"};
        // While only checking, the miss is set aside, because finish() still has to ask whether
        // this file is placed inside others.
        if (checkOnly_)
            rootMisses_.push_back(std::move(miss));
        else
            problems_.push_back(std::move(miss));
        return nullptr;
    }
    if (reference.rfind("//", 0) == 0) {
        // A check in a scope with no built objects leaves the name unresolved and reports nothing.
        if (checkOnly_ && !s.root && s.sceneRoots.empty()) return nullptr;
        if (auto* o = world_.scene().findByName(reference.substr(2), true)) return o;
        error("an object named '" + reference.substr(2) + "' in the scene");
        return nullptr;
    }
    if (reference.rfind('#', 0) == 0) {
        std::string rest = reference.substr(1);
        // "#/Door" and "#Door" mean the same object.
        if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        if (GameObject* o = findInFile(s, rest)) return o;
        error("an object at '" + reference + "' inside " + s.file + " (no object has that path)");
        return nullptr;
    }
    if (reference.rfind('/', 0) == 0) {
        if (checkOnly_) return nullptr; // a prefab checked alone has no scene to look in
        if (auto* o = world_.scene().find(reference)) return o;
        error("an object at '" + reference + "' in the loaded scene (no object has that path)");
        return nullptr;
    }
    error("an object reference starting with '#' (this file), '~/' (the outermost file built), '/' (the "
          "scene) or '//' (by name), got '" +
          reference + "'");
    return nullptr;
}

// On failure the reason is recorded and an empty reference returned, so the caller can go on with
// the other fields.
PrefabRef Instantiator::resolvePrefab(const std::string& reference) {
    std::string rel;
    if (!AssetDatabase::parseAssetReference(reference, rel)) {
        error("a template reference \"asset:<path inside assets>\", got '" + reference + "'");
        return {};
    }
    if (!db_.exists(rel)) {
        error("an existing template file, but assets/" + rel + " " + db_.whyNotAFile(rel));
        return {};
    }
    try {
        return PrefabRef{db_.prefab(rel)};
    } catch (const AssetError& e) {
        // These problems already name their own file and place; passing them through error() would
        // replace both with the current ones.
        for (const auto& p : e.problems())
            problems_.push_back(p);
        return {};
    }
}

const nlohmann::json* Instantiator::open(const std::string& relPath) {
    // Construction starts once, at the first file, and spans the nested ones. It is marked as
    // begun before the read, so finish() closes it even if that first file cannot be read.
    if (!began_) {
        world_.scene().beginConstruction();
        began_ = true;
    }
    try {
        return &db_.json(relPath);
    } catch (const AssetError& e) {
        for (const auto& p : e.problems())
            problems_.push_back(p);
        return nullptr;
    }
}

// May leave scope_ on the template's scope, so a caller with more to do in its own file has to set
// it back.
GameObject* Instantiator::buildPrefab(const std::string& relPath, Transform* parent) {
    const nlohmann::json* data = open(relPath);
    if (!data) return nullptr;
    scopes_.push_back({relPath, nullptr, {}});
    // Scopes are held by index because nested files append to scopes_, which can move its
    // elements. Entries stay after the build, since the queued fields still refer to them.
    std::size_t scope = scopes_.size() - 1;
    // The first file of a build is its own top; a file built inside another shares that one's.
    scopes_[scope].top = building_.empty() && !inScene_ ? scope : scopes_[scope_].top;
    building_.push_back(relPath);
    // Places inside the template count from its own top, so the outer pointer is set aside here
    // and restored after the build.
    auto savedPointer = std::move(pointer_);
    pointer_.clear();
    GameObject* root = buildNode(*data, parent, scope);
    // "#" references of the file start at its first object; they are resolved once all is built.
    scopes_[scope].root = root;
    pointer_ = std::move(savedPointer);
    building_.pop_back();
    return root;
}

void Instantiator::buildScene(const std::string& relPath) {
    const nlohmann::json* data = open(relPath);
    if (!data) return;
    scopes_.push_back({relPath, nullptr, {}});
    std::size_t scope = scopes_.size() - 1;
    scope_ = scope;
    scopes_[scope].top = scope;
    pointer_.clear();
    // building_ is empty while scene roots are built, so without this flag a prefab placed in the
    // scene would count as its own top and "~/" would not reach the scene. The destructor clears
    // it on the early return too.
    struct InScene {
        bool& flag;
        explicit InScene(bool& f) : flag(f) { flag = true; }
        ~InScene() { flag = false; }
    } inScene(inScene_);
    if (!data->is_object() || !data->contains("roots") || !(*data)["roots"].is_array()) {
        error("a scene object {\"roots\": [objects or prefab instances]}");
        return;
    }
    for (auto it = data->begin(); it != data->end(); ++it)
        if (it.key() != "roots" && it.key() != "comment") {
            DataScope s(*this, it.key());
            error("only \"roots\" (and \"comment\") at the top of a scene file");
        }
    const auto& roots = (*data)["roots"];
    DataScope rs(*this, "roots");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        DataScope s(*this, std::to_string(i));
        scope_ = scope;
        // A root that could not be built is left out of the list, and the remaining ones are still
        // built and checked.
        if (auto* o = buildNode(roots[i], nullptr, scope)) scopes_[scope].sceneRoots.push_back(o);
    }
}

// Builds one object and, by recursion, everything below it. A wrong key is recorded and the build
// goes on; nullptr comes back only for a node that is too deep, is not a JSON object, or is an
// instance that failed.
GameObject* Instantiator::buildNode(const nlohmann::json& node, Transform* parent, std::size_t scope) {
    scope_ = scope;
    // Deep trees are refused rather than followed until the stack runs out; the count goes on through
    // prefab instances, so a chain of files cannot get around it.
    if (depth_ >= kMaxObjectDepth) {
        error("objects nested at most " + std::to_string(kMaxObjectDepth) + " deep");
        return nullptr;
    }
    if (!node.is_object()) {
        error("an object {\"name\", \"components\", \"children\"} or a prefab instance {\"prefab\"}");
        return nullptr;
    }
    // An instance is one object with the root of its template, counted once there.
    if (node.contains("prefab")) return buildInstance(node, parent, scope);
    // The destructor counts down on leaving, so siblings start from the same depth.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(depth_);

    for (auto it = node.begin(); it != node.end(); ++it)
        if (!oneOf(it.key(), {"name", "tag", "active", "transform", "components", "children", "comment"})) {
            DataScope s(*this, it.key());
            error("one of the object keys name, tag, active, transform, components, children");
        }
    std::string name;
    if (!node.contains("name")) {
        error("a \"name\" for the object");
    } else if (!node["name"].is_string()) {
        DataScope s(*this, "name");
        error("a string");
    } else {
        name = node["name"].get<std::string>();
    }
    // A missing or mistyped name still gives an object, with an empty name, so that its components
    // and children get checked. It has to exist before the children, which are created under its
    // transform.
    GameObject& obj = world_.scene().createConstructed(name, parent);
    applyObjectKeys(obj, node, false);
    if (node.contains("components")) {
        DataScope s(*this, "components");
        addComponents(obj, node["components"], scope);
    }
    if (node.contains("children")) {
        DataScope s(*this, "children");
        const auto& children = node["children"];
        if (!children.is_array()) {
            error("an array of child objects");
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                DataScope cs(*this, std::to_string(i));
                buildNode(children[i], &obj.transform(), scope);
                scope_ = scope;
            }
        }
    }
    return &obj;
}

// Expects a node that has "prefab", as buildNode has checked. The template is built in full first,
// then the instance's keys and overrides are laid over it.
GameObject* Instantiator::buildInstance(const nlohmann::json& node, Transform* parent,
                                        std::size_t outerScope) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!oneOf(it.key(), {"prefab", "name", "tag", "active", "transform", "overrides", "comment"})) {
            DataScope s(*this, it.key());
            error("one of the instance keys prefab, name, tag, active, transform, overrides");
        }
    std::string rel;
    if (!node["prefab"].is_string() ||
        !AssetDatabase::parseAssetReference(node["prefab"].get<std::string>(), rel)) {
        DataScope s(*this, "prefab");
        error("a template reference \"asset:<path inside assets>\"");
        return nullptr;
    }
    // building_ is the chain of files now open: if A places B and B places A, it holds A and B
    // when A is met again. Finished files have left the chain, so one template may be placed many
    // times side by side.
    if (std::find(building_.begin(), building_.end(), rel) != building_.end()) {
        DataScope s(*this, "prefab");
        error("a template that does not contain itself (" + rel + " is already being built)");
        return nullptr;
    }
    if (!db_.exists(rel)) {
        DataScope s(*this, "prefab");
        error("an existing template file, but assets/" + rel + " " + db_.whyNotAFile(rel));
        return nullptr;
    }
    GameObject* root = buildPrefab(rel, parent);
    // The keys and overrides below are written in the outer file, so problems and references must
    // be taken from its scope again.
    scope_ = outerScope;
    if (!root) return nullptr;
    applyObjectKeys(*root, node, true);
    if (node.contains("overrides")) {
        DataScope s(*this, "overrides");
        recordOverrides(*root, node["overrides"], outerScope);
    }
    return root;
}

// Only the keys present are applied, so an instance keeps its template's value for the rest. They
// are set at once instead of queued, since none of them holds a reference to another object.
void Instantiator::applyObjectKeys(GameObject& obj, const nlohmann::json& node, bool instance) {
    // Inline objects take their name when created; an instance may rename the template's root.
    if (instance && node.contains("name")) {
        DataScope s(*this, "name");
        if (node["name"].is_string())
            obj.setName(node["name"].get<std::string>());
        else
            error("a string");
    }
    if (node.contains("tag")) {
        DataScope s(*this, "tag");
        if (node["tag"].is_string())
            obj.setTag(node["tag"].get<std::string>());
        else
            error("a string tag");
    }
    if (node.contains("active")) {
        DataScope s(*this, "active");
        if (node["active"].is_boolean())
            obj.setActive(node["active"].get<bool>());
        else
            error("true or false");
    }
    if (node.contains("transform")) {
        DataScope s(*this, "transform");
        const auto& t = node["transform"];
        if (!t.is_object()) {
            error("an object with position, rotation (Euler degrees) and scale");
            return;
        }
        for (auto it = t.begin(); it != t.end(); ++it) {
            DataScope ks(*this, it.key());
            Vec3 v;
            if (!oneOf(it.key(), {"position", "rotation", "scale"})) {
                error("one of position, rotation, scale");
                continue;
            }
            // The three numbers are written from x onwards, so Vec3 must hold its components one
            // after another. A value that cannot be read leaves that part of the transform as it
            // was.
            if (!readFloats(&v.x, 3, it.value(), *this)) continue;
            if (it.key() == "position") obj.transform().setLocalPosition(v);
            if (it.key() == "rotation") obj.transform().setLocalEulerAngles(v);
            if (it.key() == "scale") obj.transform().setLocalScale(v);
        }
    }
}

// Attaches the components in list order and queues their fields for finish(). A bad entry is
// reported and skipped, and the next ones are still attached.
void Instantiator::addComponents(GameObject& obj, const nlohmann::json& list, std::size_t scope) {
    if (!list.is_array()) return error("an array of components {\"type\": ..., fields...}");
    for (std::size_t i = 0; i < list.size(); ++i) {
        DataScope s(*this, std::to_string(i));
        const auto& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error("a component object with a \"type\"");
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = world_.types().find(typeName);
        // A type without a create function cannot be made from data, so it is refused like an
        // unknown one.
        if (!type || !type->isComponent || !type->create) {
            DataScope ts(*this, "type");
            error("a known component type (one of " + world_.types().componentNames() + "), got '" +
                  typeName + "'");
            continue;
        }
        auto comp = type->create();
        Component& attached = obj.attach(std::move(comp));
        if (c.contains("enabled")) {
            DataScope es(*this, "enabled");
            if (c["enabled"].is_boolean())
                attached.setEnabled(c["enabled"].get<bool>());
            else
                error("true or false");
        }
        // The keys dealt with here are left out, because finish() reports any remaining key that
        // is not a field of the type.
        nlohmann::json fields = nlohmann::json::object();
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "comment")
                fields[it.key()] = it.value();
        // The place and the scope are stored with the fields, as both will have moved on by the
        // time finish() reads them. The component pointer must stay valid until then.
        pending_.push_back({&attached, type, std::move(fields), pointer_, scope});
    }
}

// Lays overrides over an instance that is already built. Component values join the queue behind
// the template's own, and finish() works in queue order, so the override wins: a template's 5 is
// read first, then the override's 8. With nested instances the outermost file is read last.
void Instantiator::recordOverrides(GameObject& root, const nlohmann::json& overrides,
                                   std::size_t outerScope) {
    if (!overrides.is_object()) return error("an object of overrides by path (\"\" for the instance root)");
    // References inside overrides read from the instance ("##" from the file around it, as a vehicle's
    // override of a shared part names the vehicle), but problems are reported in the outer file.
    FileScope mixed{scopes_[outerScope].file, &root, {}, outerScope, scopes_[outerScope].top};
    scopes_.push_back(mixed);
    std::size_t scope = scopes_.size() - 1;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        DataScope ps(*this, it.key());
        Transform* at = root.transform().find(it.key());
        if (!at) {
            error("a path below the instance root (no object '" + it.key() + "' in the template)");
            continue;
        }
        GameObject& target = at->gameObject();
        if (!it.value().is_object()) {
            error("an object of component types to field values");
            continue;
        }
        for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
            // An instance adds objects of its own after the template's children at that place (a
            // level's own scenery and task objects beside what every level of its kind shares).
            if (ct.key() == "children") {
                DataScope cs(*this, ct.key());
                if (!ct.value().is_array()) {
                    error("an array of objects to add after the template's children");
                    continue;
                }
                for (std::size_t i = 0; i < ct.value().size(); ++i) {
                    DataScope is(*this, std::to_string(i));
                    // Added objects are built in the mixed scope, so "#" in them starts at the
                    // instance's root and not at the added object.
                    buildNode(ct.value()[i], &target.transform(), scope);
                }
                scope_ = outerScope;
                continue;
            }
            if (oneOf(ct.key(), {"active", "tag", "name", "transform"})) {
                // Wraps the pair as an object with one key, such as {"active": false}, so
                // applyObjectKeys can handle it. That method adds the key to the pointer itself;
                // adding it here too would show it twice.
                nlohmann::json one = {{ct.key(), ct.value()}};
                std::size_t saved = scope_;
                scope_ = scope;
                applyObjectKeys(target, one, true);
                scope_ = saved;
                continue;
            }
            DataScope cs(*this, ct.key());
            // Unlike addComponents, this does not ask for a create function, since the component
            // is already there.
            const TypeInfo* type = world_.types().find(ct.key());
            if (!type || !type->isComponent) {
                error("a component type of the object or one of active, tag, name, transform, children");
                continue;
            }
            Component* comp = nullptr;
            // The loop runs to the end, so among several matching components the last in the list
            // is taken.
            for (const auto& c : target.components())
                if (type->isInstance(*c)) comp = c.get();
            if (!comp) {
                error("a " + type->name + " component on '" + target.name() + "' to override");
                continue;
            }
            if (!ct.value().is_object()) {
                error("an object of field values");
                continue;
            }
            pending_.push_back({comp, type, ct.value(), pointer_, scope});
        }
    }
}

// Call it once everything is built: only then can a field refer to an object that comes later in
// the data.
std::vector<AssetProblem> Instantiator::finish() {
    for (auto& p : pending_) {
        // Brings back the file and place stored with the fields, so "#" starts at the right root
        // and a problem names the right key.
        scope_ = p.scope;
        pointer_ = p.pointer;
        void* target = p.type->fromComponent(*p.component);
        // Only the fields given are read; the others keep what the component was created with or
        // what an earlier entry in the queue set.
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            DataScope s(*this, it.key());
            const FieldInfo* f = p.type->field(it.key());
            if (!f) {
                std::string names;
                for (const auto& fi : p.type->fields)
                    names += (names.empty() ? "" : ", ") + fi.name;
                error("a field of " + p.type->name + " (one of " + (names.empty() ? "none" : names) + ")");
                continue;
            }
            f->read(target, it.value(), *this);
        }
    }
    pending_.clear();
    // Misses become problems unless a callback is set and answers true. It is asked only when
    // there is a miss.
    if (!rootMisses_.empty() && !(rootOpen_ && rootOpen_()))
        for (auto& miss : rootMisses_)
            problems_.push_back(std::move(miss));
    rootMisses_.clear();
    // With no file opened for building, as when only records were read, the scene is left alone. A
    // dry run is abandoned even without problems. Clearing began_ lets a later build start a new
    // construction.
    if (began_) {
        if (problems_.empty() && !dryRun_)
            world_.scene().endConstruction();
        else
            world_.scene().abandonConstruction();
        began_ = false;
    }
    return problems_;
}

} // namespace gw
