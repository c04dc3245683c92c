#pragma once
// The game fixture's world with what the front end uses of the platform: preferences in memory, app
// services with a chosen memory size and recorded links, the UI, the game's assets, and a scene
// manager whose every build index is an empty scene (so a requested load is seen, not played).
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppServices.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

namespace gw::test {

class FrontendFixture : public GameFixture {
protected:
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();
    std::shared_ptr<AppServices> app;
    std::shared_ptr<SceneManager> scenes;
    std::vector<int> loadedScenes;
    std::vector<std::string> openedLinks;

    void SetUp() override {
        GameFixture::SetUp();
        world.setService(prefs);
        app = std::make_shared<AppServices>(world);
        app->overrideSystemMemory(4096);
        app->setUrlOpener([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        world.setService(app);
        UiSystem::install(world);
        useAssets();
        auto empty = std::make_shared<AssetDatabase>(GROUNDWORK_SOURCE_DIR "/tests/frontend/fixtures");
        scenes =
            std::make_shared<SceneManager>(world, empty, std::vector<std::string>(4, "empty_scene.json"));
        scenes->onSceneLoaded([this](int index) { loadedScenes.push_back(index); });
        world.setService(scenes);
    }

    GameObject& object(const std::string& path) {
        GameObject* o = world.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) {
        GameObject* o = world.scene().find(path);
        return o && o->activeInHierarchy();
    }
};

} // namespace gw::test
