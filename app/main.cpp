// groundwork: the command line, then the engine's loop from the first scene.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AssetLocator.h"
#include "app/Setup.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "engine/ads/MobileAds.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/TraceWriter.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "game/frontend/FrameRateToggle.h"
#include "game/play/LevelOverview.h"
#include "game/play/StoreScriptHandler.h"
#include "game/vehicles/KindRows.h"

using namespace gw;

namespace {

/// The command line has checked that an integer VALUE fits an int.
bool isInteger(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

/// The name of the game's own file in `dataDir` that `path` is (through links too), or empty.
std::string dataFolderFileNamed(const std::string& path, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    for (const char* name : {"prefs.json", "prefs.json.lock", "keymap.json", "analytics.jsonl"}) {
        const fs::path own = fs::weakly_canonical(fs::absolute(fs::path(dataDir) / name, ec), ec);
        if (target == own || fs::equivalent(target, own, ec)) return name;
    }
    return {};
}

int run(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "groundwork: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    const AssetLocator::Places places = AssetLocator::forThisProgram(argv[0]);
    const AssetLocator::Found found = AssetLocator::find(places);
    if (cl.version) {
        std::printf("groundwork %s\n%s\n", GROUNDWORK_VERSION, AssetLocator::describe(found, places).c_str());
        return 0;
    }
    if (found.origin == AssetLocator::Origin::None) {
        std::fprintf(stderr, "groundwork: %s\n", AssetLocator::describe(found, places).c_str());
        return 1;
    }

    if (cl.formatAssets) return formatAssets(found.dir.string(), cl.formatCheck);
    auto assets = std::make_shared<AssetDatabase>(found.dir.string());
    if (cl.checkAssets) return checkAssets(assets);
    addShippedKinds(); // level records name their kind by the registry's names
    if (cl.listLevels) {
        // Only the build's own binary has the bot's level tests beside it; an installed copy shows none.
        std::string results = cl.botResults;
        if (results.empty() && AssetLocator::isBuildBinary(places)) results = GROUNDWORK_BOT_RESULTS_DIR;
        return LevelOverview::print(*assets, results, std::cout, std::cerr) ? 0 : 1;
    }

    World world;
    world.setHeadless(cl.headless);
    registerAllTypes(world.types());

    std::string dataDir = cl.dataDir.empty() ? CommandLine::defaultDataDir() : cl.dataDir;
    if (cl.dataDir.empty() && !CommandLine::hasHome())
        std::fprintf(stderr,
                     "groundwork: warning: neither XDG_DATA_HOME nor HOME is set; keeping preferences and "
                     "analytics in %s (--data-dir DIR chooses another folder)\n",
                     std::filesystem::absolute(dataDir).string().c_str());

    std::unique_ptr<TraceWriter> trace;
    if (!cl.trace.empty()) {
        if (std::string own = dataFolderFileNamed(cl.trace, dataDir); !own.empty()) {
            // Opening it would empty the player's file before the game had read it.
            std::fprintf(stderr, "groundwork: --trace %s is the data folder's own %s; give another file\n",
                         cl.trace.c_str(), own.c_str());
            return 2;
        }
        try {
            trace = std::make_unique<TraceWriter>(cl.trace);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "groundwork: %s\n", e.what());
            return 2;
        }
        world.setTraceSink([&trace](const nlohmann::json& line) { trace->write(line); });
    }

    std::unique_ptr<ScriptRunner> script;
    if (!cl.script.empty()) {
        try {
            script = std::make_unique<ScriptRunner>(ScriptRunner::fromFile(cl.script));
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "groundwork: %s\n", e.what());
            return 2;
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || ::access(dataDir.c_str(), W_OK | X_OK) != 0)
        std::fprintf(
            stderr, "groundwork: warning: the data folder %s cannot be written (%s); nothing will be saved\n",
            dataDir.c_str(), (ec ? ec.message() : std::string(std::strerror(errno))).c_str());
    auto prefs = std::make_shared<PrefsStore>(
        std::filesystem::path(dataDir) / "prefs.json", [&](const std::string& m) {
            std::fprintf(stderr, "groundwork: warning: %s\n", m.c_str());
            world.trace({{"ev", "log"}, {"level", "warning"}, {"text", m}});
        });
    prefs->setObserver([&world](const std::string& key, const PrefsStore::Entry& v) {
        nlohmann::json value;
        std::visit([&](const auto& x) { value = x; }, v);
        world.trace({{"ev", "pref"}, {"key", key}, {"value", value}});
#ifdef __EMSCRIPTEN__
        // The write has landed in the page's memory by the time the copy to IndexedDB starts.
        BrowserPage::persistFiles();
#endif
    });
    for (const auto& [key, value] : cl.setPrefs) {
        if (isInteger(value))
            prefs->setInt(key, static_cast<int>(std::strtoll(value.c_str(), nullptr, 10)));
        else
            prefs->setString(key, value);
    }
    // After --set-pref, which may set progress back on purpose.
    StoreScriptHandler::keepProgress(*prefs);
    world.setService(prefs);
    world.setService(assets);

    auto app = std::make_shared<AppServices>(world);
    if (cl.systemMemoryMB) app->overrideSystemMemory(*cl.systemMemoryMB);
    if (cl.quality) app->setQualityLevel(*cl.quality);
    app->setReachability(cl.network == "offline" ? Reachability::NotReachable
                                                 : Reachability::ReachableViaLocalAreaNetwork);
    if (cl.headless)
        app->setUrlOpener([&world](const std::string& url) {
            world.log().info("link (not opened when headless): " + url);
            return true;
        });
#ifdef __EMSCRIPTEN__
    // In a page: links open in a new tab, and quitting goes back to the main menu (a page cannot
    // close itself; the player closes the tab).
    app->setUrlOpener(&BrowserPage::openLink);
    app->setQuitHandler([&world] {
        world.log().info("quit: a page stays open, back to the main menu");
        if (auto* scenes = world.service<SceneManager>()) scenes->loadScene(1);
    });
#endif
    world.setService(app);

    addValidators(*assets);
    if (!installEngineServices(world, cl, dataDir, *assets)) return 1;

    auto scenes = std::make_shared<SceneManager>(world, assets, buildScenes());
    world.setService(scenes);

    if (script) script->attach(world);
    // Without --autoplay the bot still waits in the wings: it plays a level only when the player
    // asks it to show how ("SHOW ME HOW"), and hands it back at the player's first touch.
    installAutoplay(world, cl.autoplay ? AutoplayMode::Everything : AutoplayMode::ShowMeHowOnly);
    if (cl.soakSeed) installSoak(world, *cl.soakSeed);

    try {
        // Front end: the frame-rate readout (F3) is an overlay of its own that every scene keeps.
        FrameRateToggle::install(world, *assets);
        // What the scene that went used (its objects, meshes, the load's own buffers) goes back to the
        // system as the next one has loaded, before it is drawn: without this each level's peak stays
        // resident after it.
#ifndef __EMSCRIPTEN__
        scenes->onSceneLoaded([](int) { malloc_trim(0); });
#endif
        // The stand-in ad network paces interstitials from the start of each scene (a level's first minute).
        scenes->onSceneLoaded([&world](int) {
            if (auto* ads = MobileAds::of(world)) ads->sceneStarted();
        });
        // A scene is drawn and shown as it loads: its first frames then cost what any other does.
        if (auto* renderer = world.service<Renderer>())
            scenes->onSceneLoaded([weak = renderer->weakSelf()](int) {
                if (auto r = weak.lock()) r->prepare();
            });

        scenes->loadSceneNow(cl.scene);
        MainLoop::run(world, cl.quitAfter);
    } catch (const AssetError& e) {
        std::fprintf(stderr, "groundwork: %s\n", e.what());
        return 1;
    }
    // A picture asked for after the run's end would otherwise be missing without a word.
    if (auto* renderer = world.service<Renderer>())
        for (const auto& shot : renderer->scheduledScreenshots())
            std::fprintf(
                stderr,
                "groundwork: warning: --screenshot %s not taken: the run ended at %.2f s, before %g s\n",
                shot.path.c_str(), world.time().realtimeSinceStartup(), shot.realSeconds);
    if (trace && !trace->error().empty()) {
        std::fprintf(stderr, "groundwork: %s\n", trace->error().c_str());
        return 1;
    }
    if (script && script->failed()) return 3;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Mesa's software rasteriser allocates and frees megabytes of bins every frame; by default the
    // C library hands such blocks back to the system and faults them in again each time (hundreds
    // of thousands of page faults in a level's first seconds). Keeping up to 48 MB free at the top
    // of the heap covers the busiest frame's bins; what a scene's load freed beyond that goes back
    // (see the trim as a scene has loaded).
    // The rasteriser runs a thread a core, and each thread that allocates would get a heap of its own
    // that keeps what it freed: two heaps serve the game's few allocating threads without waiting
    // (a city level at quality 1: 27 MB less at its peak, 260 to 233 MB).
#ifndef __EMSCRIPTEN__
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 48 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    return run(argc, argv);
}
