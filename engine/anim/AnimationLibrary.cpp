/*
 * Hands out one shared, read-only controller per asset path for a world. get looks in the map
 * first and only on a miss fetches the JSON and parses it. A failure throws before anything is
 * stored, so the next call tries again. add fills the same map, so get finds such a path without
 * asking the database. The validator runs the same parse just for its problems.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"

namespace gw {

AnimationLibrary& AnimationLibrary::of(World& world) {
    if (auto* lib = world.service<AnimationLibrary>()) return *lib;
    auto lib = std::make_shared<AnimationLibrary>();
    // The reference is taken before the move, which leaves `lib` null.
    AnimationLibrary& ref = *lib;
    world.setService<AnimationLibrary>(std::move(lib));
    return ref;
}

void AnimationLibrary::registerValidator(AssetDatabase& assets) {
    assets.addValidator("anim/", [](World&, const nlohmann::json& data, const std::string& relPath,
                                    std::vector<AssetProblem>& problems) {
        try {
            AnimatorController::parse(data, relPath);
        } catch (const AnimationDataError& e) {
            for (const auto& p : e.problems())
                problems.push_back({p.file, p.place, p.expected});
        }
    });
}

std::shared_ptr<const AnimatorController> AnimationLibrary::get(World& world, const std::string& relPath) {
    if (auto it = controllers_.find(relPath); it != controllers_.end()) return it->second;
    auto* assets = world.service<AssetDatabase>();
    if (!assets)
        throw AnimationDataError(
            {{relPath, "/", "an asset database in the world to read the controller from"}});
    const nlohmann::json* data = nullptr;
    try {
        data = &assets->json(relPath);
    } catch (const AssetError& e) {
        // Asset problems are repacked, so callers of get have one error type to catch for them.
        std::vector<AnimationDataError::Problem> problems;
        for (const auto& p : e.problems())
            problems.push_back({p.file, p.place, p.expected});
        throw AnimationDataError(std::move(problems));
    }
    auto controller = AnimatorController::parse(*data, relPath);
    controllers_[relPath] = controller;
    return controller;
}

void AnimationLibrary::add(const std::string& relPath, std::shared_ptr<const AnimatorController> controller) {
    controllers_[relPath] = std::move(controller);
}

} // namespace gw
