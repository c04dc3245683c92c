/*
 * Serves parsed controllers from a per-world cache. A lookup that misses takes the file's JSON
 * from the asset database, reads the bases it names recursively, and parses each file on top of
 * the finished base below it. The validator runs the same reading path without touching the cache.
 * Asset errors are turned into AnimationDataError on the way, so callers handle one type for
 * missing files, bad JSON and bad content alike.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gw {

namespace {
// Passes the AssetError on problem by problem; the validator catches only AnimationDataError, so
// an unreadable base would otherwise escape it.
const nlohmann::json& controllerData(AssetDatabase& assets, const std::string& relPath) {
    try {
        return assets.json(relPath);
    } catch (const AssetError& e) {
        std::vector<AnimationDataError::Problem> problems;
        for (const auto& p : e.problems())
            problems.push_back({p.file, p.place, p.expected});
        throw AnimationDataError(std::move(problems));
    }
}
} // namespace

AnimationLibrary& AnimationLibrary::of(World& world) {
    if (auto* lib = world.service<AnimationLibrary>()) return *lib;
    auto lib = std::make_shared<AnimationLibrary>();
    AnimationLibrary& ref = *lib;
    world.setService<AnimationLibrary>(std::move(lib));
    return ref;
}

void AnimationLibrary::registerValidator(AssetDatabase& assets) {
    // The validator lives in the database it reads bases from, so it never outlives it.
    assets.addValidator("anim/", [&assets](World&, const nlohmann::json& data, const std::string& relPath,
                                           std::vector<AssetProblem>& problems) {
        try {
            std::vector<std::string> chain;
            read(assets, data, relPath, chain);
        } catch (const AnimationDataError& e) {
            for (const auto& p : e.problems())
                problems.push_back({p.file, p.place, p.expected});
        }
    });
}

std::shared_ptr<const AnimatorController> AnimationLibrary::read(AssetDatabase& assets,
                                                                 const nlohmann::json& data,
                                                                 const std::string& relPath,
                                                                 std::vector<std::string>& chain) {
    std::shared_ptr<const AnimatorController> base;
    if (data.is_object() && data.contains("base")) {
        const nlohmann::json& name = data["base"];
        std::string baseRel;
        // rfind at position 0 tests for the prefix "anim/". A file naming itself is refused here,
        // before the chain is searched.
        if (!name.is_string() || !AssetDatabase::parseAssetReference(name.get<std::string>(), baseRel) ||
            baseRel.rfind("anim/", 0) != 0 || baseRel == relPath)
            throw AnimationDataError(
                {{relPath, "/base",
                  "the path of another controller under anim/ (\"anim/pedestrian.json\")"}});
        // relPath joins the chain before the search: with a -> b -> a, the second level holds [a,
        // b], finds a again and stops instead of recursing without end.
        chain.push_back(relPath);
        if (std::find(chain.begin(), chain.end(), baseRel) != chain.end()) {
            std::string loop;
            for (const auto& file : chain)
                loop += file + " -> ";
            throw AnimationDataError(
                {{relPath, "/base", "a base not built on this controller itself (" + loop + baseRel + ")"}});
        }
        if (!assets.exists(baseRel))
            throw AnimationDataError(
                {{relPath, "/base",
                  "an existing controller (" + baseRel + " " + assets.whyNotAFile(baseRel) + ")"}});
        base = read(assets, controllerData(assets, baseRel), baseRel, chain);
        chain.pop_back();
    }
    // parse copies what it takes from the base, so base can be released on return.
    return AnimatorController::parse(data, relPath, base.get());
}

std::shared_ptr<const AnimatorController> AnimationLibrary::get(World& world, const std::string& relPath) {
    if (auto it = controllers_.find(relPath); it != controllers_.end()) return it->second;
    auto* assets = world.service<AssetDatabase>();
    if (!assets)
        throw AnimationDataError(
            {{relPath, "/", "an asset database in the world to read the controller from"}});
    std::vector<std::string> chain;
    auto controller = read(*assets, controllerData(*assets, relPath), relPath, chain);
    // Reached only when reading succeeded, so a failed path is read again on the next call. Bases
    // read on the way are not cached under their own paths.
    controllers_[relPath] = controller;
    return controller;
}

// Replaces an entry of the same path; holders of the earlier controller keep it alive through
// their own pointer.
void AnimationLibrary::add(const std::string& relPath, std::shared_ptr<const AnimatorController> controller) {
    controllers_[relPath] = std::move(controller);
}

} // namespace gw
