#pragma once
// Builds live objects from prefab and scene data in two passes: first every object and component,
// then every field, so that references inside the data can point anywhere in what is being built.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/TypeInfo.h"

namespace gw {

class AssetDatabase;
class Component;
class GameObject;
class Transform;
class World;

class Instantiator : public DataContext {
public:
    /// Objects (with the objects of prefab instances inside them) nest at most this deep.
    static constexpr int kMaxObjectDepth = 128;

    /// `checkOnly` leaves references into the loaded scene ("/Root/...") unresolved: a prefab checked
    /// on its own has no scene around it.
    /// `dryRun` builds and checks but keeps nothing and runs no callback (asset checks).
    Instantiator(AssetDatabase& db, World& world, bool checkOnly = false, bool dryRun = false);

    /// Builds a prefab file; returns its root (nullptr when it could not be built at all).
    GameObject* buildPrefab(const std::string& relPath, Transform* parent);
    /// Builds the roots of a scene file.
    void buildScene(const std::string& relPath);
    /// Applies all fields. Returns the problems; on problems nothing built survives.
    std::vector<AssetProblem> finish();
    /// Adds a problem found outside the object tree (catalogue records).
    std::vector<AssetProblem>& problems() { return problems_; }

    // DataContext
    void error(const std::string& expected) override;
    void push(const std::string& key) override { pointer_.push_back(key); }
    void pop() override { pointer_.pop_back(); }
    GameObject* resolveObject(const std::string& reference) override;
    PrefabRef resolvePrefab(const std::string& reference) override;
    const TypeRegistry& types() const override;

    /// Reads `data` into a record through the DataContext of file `relPath` (catalogues).
    void beginFile(const std::string& relPath);

    /// A part checked on its own is the outermost file of its build, so its "~/" references (which
    /// name what the file built around it holds) cannot be found: when some are not, `finish` asks
    /// `placedElsewhere` and leaves them out if it says the file is built inside others.
    void openRootReferencesIf(std::function<bool()> placedElsewhere) {
        rootOpen_ = std::move(placedElsewhere);
    }

private:
    struct FileScope {
        std::string file;
        GameObject* root = nullptr; // "#" references start here; nullptr in a scene file
        std::vector<GameObject*> sceneRoots;
        /// The overrides of an instance read "#" from the instance's root and "##" from the file
        /// that writes them: the scope of that file (none outside overrides).
        std::size_t outer = static_cast<std::size_t>(-1);
        /// "~/" references start at the outermost file of the build (a level, when a level loads):
        /// the scope of that file.
        std::size_t top = 0;
    };
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        nlohmann::json fields;
        std::vector<std::string> pointer;
        std::size_t scope;
    };
    /// Starts the construction if needed and reads a file; its problems are kept, nullptr returned.
    const nlohmann::json* open(const std::string& relPath);
    GameObject* buildNode(const nlohmann::json& node, Transform* parent, std::size_t scope);
    GameObject* buildInstance(const nlohmann::json& node, Transform* parent, std::size_t outerScope);
    void applyObjectKeys(GameObject& obj, const nlohmann::json& node, bool instance);
    void addComponents(GameObject& obj, const nlohmann::json& list, std::size_t scope);
    void recordOverrides(GameObject& root, const nlohmann::json& overrides, std::size_t outerScope);
    std::string pointerText() const;
    /// The object at `path` below a file's root (or among a scene file's roots); nullptr if none.
    GameObject* findInFile(const FileScope& file, const std::string& path) const;

    AssetDatabase& db_;
    World& world_;
    bool checkOnly_;
    bool dryRun_;
    std::vector<FileScope> scopes_;
    std::size_t scope_ = 0;
    std::vector<std::string> pointer_;
    std::vector<std::string> building_; // prefab files being built, to catch a prefab containing itself
    std::vector<PendingFields> pending_;
    std::vector<AssetProblem> problems_;
    std::vector<AssetProblem> rootMisses_; // "~/" references not found while only checking
    std::function<bool()> rootOpen_;
    bool inScene_ = false;
    bool began_ = false;
    int depth_ = 0;
};

} // namespace gw
