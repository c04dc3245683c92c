#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/assets/Instantiator.h"
#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gw {

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(fs::path root) : root_(std::move(root)) {}

// Writes relPath only on success, so callers must test the result first. Example:
// "asset:prefabs/./truck.json" loses its prefix and gives "prefabs/truck.json"; a reference
// without the prefix is accepted as well.
bool AssetDatabase::parseAssetReference(const std::string& reference, std::string& relPath) {
    std::string r = reference;
    if (r.rfind("asset:", 0) == 0) r = r.substr(6);
    if (r.empty() || r[0] == '/') return false;
    fs::path p(r);
    // Looks at the parts before normalising, so "a/../b.json" is refused even though it would fold
    // to "b.json".
    for (const auto& part : p)
        if (part == "..") return false; // data may not reach outside the assets folder
    relPath = p.lexically_normal().generic_string();
    return true;
}

fs::path AssetDatabase::resolve(const std::string& relPath) const {
    return root_ / relPath;
}

// A refused reference counts as missing. The error_code overload makes a file system error read as
// false instead of throwing.
bool AssetDatabase::exists(const std::string& relPath) const {
    std::string rel;
    if (!parseAssetReference(relPath, rel)) return false;
    std::error_code ec;
    return fs::is_regular_file(resolve(rel), ec);
}

std::string AssetDatabase::whyNotAFile(const std::string& relPath) const {
    std::error_code ec;
    switch (fs::status(resolve(relPath), ec).type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
        return "does not exist";
    case fs::file_type::directory:
        return "is a folder, not a file";
    case fs::file_type::fifo:
        return "is a pipe, not a file";
    case fs::file_type::regular:
        return "is a file";
    default:
        return "is not a regular file";
    }
}

// emplace leaves an existing entry alone, so references that json() handed out keep their
// contents. A discarded value is ignored, and the path stays unread until json() reads the file
// itself and reports what is wrong.
void AssetDatabase::adopt(const std::string& relPathIn, nlohmann::json data) {
    std::string relPath;
    if (!parseAssetReference(relPathIn, relPath) || data.is_discarded()) return;
    cache_.emplace(relPath, std::move(data));
}

// The returned reference points into a std::map, whose nodes do not move when others are added, so
// it stays good while the database lives. A failed read stores nothing, and the next call tries
// again.
const nlohmann::json& AssetDatabase::json(const std::string& relPathIn) {
    std::string relPath;
    if (!parseAssetReference(relPathIn, relPath))
        throw AssetError({{relPathIn, "", "a path inside the assets folder"}});
    auto it = cache_.find(relPath);
    if (it != cache_.end()) return it->second;
    try {
        auto data = DataFile::parse(DataFile::read(resolve(relPath)), relPath);
        return cache_.emplace(relPath, std::move(data)).first->second;
    } catch (const DataFileError& e) {
        // The place names the file relative to the assets folder, as every other data error does.
        std::string expected = e.expected();
        // An error without a place has only its file name to go by, so that name is kept when it
        // differs from relPath.
        if (e.place().empty() && e.file() != relPath) expected += " at " + e.file();
        throw AssetError({{relPath, e.place(), expected}});
    }
}

std::shared_ptr<const Prefab> AssetDatabase::prefab(const std::string& relPathIn) {
    std::string relPath;
    if (!parseAssetReference(relPathIn, relPath))
        throw AssetError({{relPathIn, "", "a path inside the assets folder"}});
    auto it = prefabs_.find(relPath);
    if (it != prefabs_.end()) return it->second;
    json(relPath); // parse now so that syntax errors surface where the template is referenced
    // The template holds the database weakly, because prefabs_ owns the template and a strong
    // pointer back would keep both alive forever. The database must itself be owned by a
    // shared_ptr, or this pointer is empty and Prefab::instantiate throws.
    auto p = std::make_shared<Prefab>(weak_from_this(), relPath);
    prefabs_[relPath] = p;
    return p;
}

GameObject& AssetDatabase::instantiate(World& world, const std::string& relPath, Transform* parent) {
    Instantiator inst(*this, world);
    GameObject* root = inst.buildPrefab(relPath, parent);
    Ref<GameObject> keep = root ? root->ref() : Ref<GameObject>();
    // The problems are thrown before the root is tested, so a null root is reported by its causes
    // when there are any.
    auto problems = inst.finish();
    if (!problems.empty()) throw AssetError(std::move(problems));
    if (!keep) throw AssetError({{relPath, "", "an object to instantiate"}});
    return *keep;
}

void AssetDatabase::loadScene(World& world, const std::string& relPath) {
    Instantiator inst(*this, world);
    inst.buildScene(relPath);
    auto problems = inst.finish();
    if (!problems.empty()) throw AssetError(std::move(problems));
}

std::vector<std::string> AssetDatabase::listFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            out.push_back(fs::relative(it->path(), root_).generic_string());
    // Directory iteration has no fixed order; sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

void AssetDatabase::addValidator(const std::string& folderPrefix, Validator validator) {
    validators_.emplace_back(folderPrefix, std::move(validator));
}

std::vector<AssetProblem> AssetDatabase::check(World& scratch, const std::string& relPath) {
    // A checker that trips over data it did not expect must still report the file, not abort the run.
    try {
        return checkFile(scratch, relPath);
    } catch (const AssetError& e) {
        return e.problems();
    } catch (const std::exception& e) {
        return {{relPath, "", std::string("data the checker can read (it failed: ") + e.what() + ")"}};
    }
}

std::vector<AssetProblem> AssetDatabase::checkFile(World& scratch, const std::string& relPath) {
    const nlohmann::json* data = nullptr;
    try {
        data = &json(relPath);
    } catch (const AssetError& e) {
        return e.problems();
    }
    for (const auto& [prefix, validator] : validators_)
        if (relPath.rfind(prefix, 0) == 0) {
            std::vector<AssetProblem> problems;
            validator(scratch, *data, relPath, problems);
            return problems;
        }
    bool isScene = relPath.rfind("scenes/", 0) == 0 || (data->is_object() && data->contains("roots"));
    // A level template is a prefab, or an instance of one with overrides ("prefab", "overrides"):
    // built here exactly as the level loader builds it, so what passes here also loads.
    bool isPrefab = relPath.rfind("prefabs/", 0) == 0 || relPath.rfind("levels/templates/", 0) == 0 ||
                    (data->is_object() && (data->contains("name") || data->contains("prefab")) &&
                     !data->contains("roots"));
    if (isScene) {
        Instantiator inst(*this, scratch, false, true);
        inst.buildScene(relPath);
        return inst.finish();
    }
    // A base of level templates may name objects that only its levels add (the excavator's work spot
    // wakes the first zone of the level's own chain): it is checked as part of each level built on
    // it, where its problems are still reported in its own file.
    if (isPrefab && relPath.rfind("levels/templates/", 0) == 0 && isBaseOfLevels(relPath)) return {};
    if (isPrefab) {
        Instantiator inst(*this, scratch, true, true);
        inst.buildPrefab(relPath, nullptr);
        // A part's "~/" references name objects of the file that places it: checked alone they
        // cannot be found, and they are checked as part of each level (or other top file) built on it.
        inst.openRootReferencesIf([this, &relPath] { return isInstancedElsewhere(relPath); });
        return inst.finish();
    }
    return {};
}

bool AssetDatabase::isBaseOfLevels(const std::string& relPath) {
    const std::string reference = "asset:" + relPath;
    for (const auto& other : listFiles()) {
        if (other == relPath || other.rfind("levels/templates/", 0) != 0) continue;
        try {
            const nlohmann::json& data = json(other);
            if (data.is_object() && data.contains("prefab") && data["prefab"] == reference) return true;
        } catch (const AssetError&) {
            // That file's own check reports it.
        }
    }
    return false;
}

namespace {
bool instances(const nlohmann::json& node, const std::string& reference) {
    if (node.is_object()) {
        auto it = node.find("prefab");
        if (it != node.end() && *it == reference) return true;
        for (const auto& [key, value] : node.items())
            if (instances(value, reference)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (instances(value, reference)) return true;
    }
    return false;
}
} // namespace

bool AssetDatabase::isInstancedElsewhere(const std::string& relPath) {
    const std::string reference = "asset:" + relPath;
    for (const auto& other : listFiles()) {
        if (other == relPath) continue;
        try {
            if (instances(json(other), reference)) return true;
        } catch (const AssetError&) {
            // That file's own check reports it.
        }
    }
    return false;
}

GameObject& Prefab::instantiate(World& world, Transform* parent) const {
    // Holding the locked pointer keeps the database alive until the build is done.
    auto db = db_.lock();
    if (!db) throw AssetError({{path_, "", "the asset database that made this template to still exist"}});
    return db->instantiate(world, path_, parent);
}

} // namespace gw
