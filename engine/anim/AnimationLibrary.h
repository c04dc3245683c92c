#pragma once
// Animation controllers by asset path ("anim/excavator_hand.json"), read once through the world's
// asset database and shared by every Animator that names them. A controller may be built on another
// ("base": "anim/pedestrian.json"), so controllers that differ in a state or a transition hold only
// what differs.
#include "engine/anim/AnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class AssetDatabase;
class World;

class AnimationLibrary {
public:
    /// The world's library (made on first use).
    static AnimationLibrary& of(World& world);
    /// Lets `--check-assets` validate every file under anim/ as a controller.
    static void registerValidator(AssetDatabase& assets);

    /// The controller at `relPath` under the assets folder. Throws AnimationDataError naming the file
    /// and place of every problem (a missing file or bad JSON included).
    std::shared_ptr<const AnimatorController> get(World& world, const std::string& relPath);
    /// Makes a controller available under a path without a file (tests, generated content).
    void add(const std::string& relPath, std::shared_ptr<const AnimatorController> controller);

private:
    /// Reads `data` (the file at `relPath`) on top of its base, read the same way; `chain` holds the
    /// files that are built on this one, so a loop of bases is reported rather than followed.
    static std::shared_ptr<const AnimatorController> read(AssetDatabase& assets, const nlohmann::json& data,
                                                          const std::string& relPath,
                                                          std::vector<std::string>& chain);

    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

} // namespace gw
