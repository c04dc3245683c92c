#pragma once
// The game's data: JSON prefabs, scenes and catalogues under one assets folder, parsed once and
// kept. Instantiation builds live objects from a prefab, applies every field, resolves references,
// and only then lets the life cycle start; any problem aborts it with an AssetError.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/PrefabRef.h"

namespace gw {

class GameObject;
class Prefab;
class Transform;
class World;

class AssetDatabase : public std::enable_shared_from_this<AssetDatabase> {
public:
    explicit AssetDatabase(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    /// Parsed JSON of `relPath` ("prefabs/vehicles/truck.json"). Syntax errors throw with line and
    /// column; paths that leave the assets folder are refused.
    const nlohmann::json& json(const std::string& relPath);
    bool exists(const std::string& relPath) const;
    /// Why `relPath` is not a file the game can read: "does not exist", "is a folder", "is a pipe", ...
    std::string whyNotAFile(const std::string& relPath) const;
    /// Keeps JSON parsed elsewhere (a loading thread) as the contents of `relPath`, unless already read.
    void adopt(const std::string& relPath, nlohmann::json data);
    /// A template for instantiation; the file is parsed now, its contents are checked when instantiated.
    std::shared_ptr<const Prefab> prefab(const std::string& relPath);

    /// Builds a live copy of a prefab file under `parent` (or as a scene root).
    GameObject& instantiate(World& world, const std::string& relPath, Transform* parent = nullptr);
    /// Builds every root of a scene file ({"roots": [...]}).
    void loadScene(World& world, const std::string& relPath);

    /// Every JSON file under the folder, relative and sorted.
    std::vector<std::string> listFiles() const;

    /// Catalogue files (arrays of records) are checked by the validator registered for their folder.
    using Validator = std::function<void(World& scratch, const nlohmann::json& data,
                                         const std::string& relPath, std::vector<AssetProblem>& problems)>;
    void addValidator(const std::string& folderPrefix, Validator validator);
    /// Checks one file in a scratch world of the same types: every problem of the file is returned.
    std::vector<AssetProblem> check(World& scratch, const std::string& relPath);

    /// Strips "asset:" and checks the rest names a file inside the folder.
    static bool parseAssetReference(const std::string& reference, std::string& relPath);

private:
    std::filesystem::path resolve(const std::string& relPath) const;
    std::vector<AssetProblem> checkFile(World& scratch, const std::string& relPath);
    /// Whether another level template is an instance of this one.
    bool isBaseOfLevels(const std::string& relPath);
    /// True when another asset file places `relPath` as a prefab instance.
    bool isInstancedElsewhere(const std::string& relPath);
    std::filesystem::path root_;
    std::map<std::string, nlohmann::json> cache_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    std::vector<std::pair<std::string, Validator>> validators_;
};

/// A prefab file, instantiable through a PrefabRef.
class Prefab : public PrefabSource {
public:
    Prefab(std::weak_ptr<AssetDatabase> db, std::string relPath)
        : db_(std::move(db)), path_(std::move(relPath)) {}
    const std::string& path() const override { return path_; }
    GameObject& instantiate(World& world, Transform* parent) const override;

private:
    std::weak_ptr<AssetDatabase> db_;
    std::string path_;
};

} // namespace gw
