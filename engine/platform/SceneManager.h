#pragma once
// Scenes by build index. A load replaces the current scene at the end of the frame: every root not
// marked to survive loads is destroyed, the scene file is instantiated, and its objects get their
// first-frame callbacks before the load's listeners run.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gw {

class AssetDatabase;
class World;

/// Progress of an asynchronous load: the file is read and parsed on a worker thread, the objects
/// are built on the main thread at the end of the frame in which parsing finished (headless: at the
/// end of the frame that asked for it, so that a run does not depend on the machine's speed).
class SceneLoadOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : (parsed_ ? 0.9f : 0.0f); }
    int index() const { return index_; }

private:
    friend class SceneManager;
    int index_ = 0;
    std::atomic<bool> parsed_{false};
    bool done_ = false;
    std::future<nlohmann::json> parse_;
};

class SceneManager {
public:
    /// `buildScenes[i]` is the scene file (relative to the assets folder) of build index i.
    SceneManager(World& world, std::shared_ptr<AssetDatabase> assets, std::vector<std::string> buildScenes);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Requests the load; it happens at the end of this frame. An index outside the build list is
    /// reported to the log and ignored.
    void loadScene(int index);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int index);
    /// Loads at once (start-up, tests).
    void loadSceneNow(int index);

    int activeSceneIndex() const { return active_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& sceneFile(int index) const { return scenes_.at(static_cast<std::size_t>(index)); }
    void onSceneLoaded(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }

private:
    void endOfFrame();
    bool valid(int index) const;

    World& world_;
    std::shared_ptr<AssetDatabase> assets_;
    std::vector<std::string> scenes_;
    std::vector<std::function<void(int)>> listeners_;
    std::shared_ptr<SceneLoadOperation> async_;
    int pending_ = -1;
    int active_ = -1;
    int hook_ = 0;
};

} // namespace gw
