#include "engine/platform/SceneManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataFile.h"
#include "engine/core/World.h"

namespace gw {

SceneManager::SceneManager(World& world, std::shared_ptr<AssetDatabase> assets,
                           std::vector<std::string> buildScenes)
    : world_(world), assets_(std::move(assets)), scenes_(std::move(buildScenes)) {
    hook_ = world_.addHook(Phase::EndOfFrame, HookOrder::Services, [this] { endOfFrame(); });
}

SceneManager::~SceneManager() {
    world_.removeHook(hook_);
    if (async_ && async_->parse_.valid()) async_->parse_.wait();
}

bool SceneManager::valid(int index) const {
    if (index >= 0 && index < sceneCount()) return true;
    world_.log().error("scene " + std::to_string(index) + " is not in the build (0 to " +
                       std::to_string(sceneCount() - 1) + ")");
    return false;
}

void SceneManager::loadScene(int index) {
    if (valid(index)) pending_ = index;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->index_ = index;
    if (!valid(index)) {
        op->done_ = true;
        return op;
    }
    std::filesystem::path file = assets_->root() / sceneFile(index);
    SceneLoadOperation* raw = op.get();
    op->parse_ = std::async(std::launch::async, [file, raw] {
        // Problems are reported by the main-thread load, which reads the file itself.
        nlohmann::json j(nlohmann::json::value_t::discarded);
        try {
            j = DataFile::load(file);
        } catch (const DataFileError&) {
        }
        raw->parsed_ = true;
        return j;
    });
    async_ = op;
    return op;
}

void SceneManager::loadSceneNow(int index) {
    if (!valid(index)) return;
    world_.scene().destroyAllExceptPersistent();
    world_.scene().flushDestroyed();
    active_ = index;
    world_.trace({{"ev", "scene"}, {"index", index}});
    assets_->loadScene(world_, sceneFile(index));
    // The scene's objects do their first-frame work (a level's environment, its panels) as the load
    // ends, so that the load's listeners (the renderer's picture of the load) see the scene as its first
    // frame shows it, and that frame costs what any other does.
    world_.scene().runStarts();
    for (auto& l : listeners_)
        l(index);
}

void SceneManager::endOfFrame() {
    // Without a window frames are simulated as fast as the machine goes: a load that waited for the
    // worker's real time would land on a frame that depends on how busy the machine is, or never
    // before a timed run ends. There the load is carried out at the end of the frame that asked.
    if (async_ && !async_->done_ && world_.headless() && async_->parse_.valid()) async_->parse_.wait();
    if (async_ && async_->parsed_ && !async_->done_) {
        auto op = async_;
        async_.reset();
        assets_->adopt(sceneFile(op->index_), op->parse_.get());
        op->done_ = true;
        if (pending_ < 0) pending_ = op->index_;
    }
    if (pending_ < 0) return;
    int index = pending_;
    pending_ = -1;
    loadSceneNow(index);
}

} // namespace gw
