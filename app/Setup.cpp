/*
 * Composes the program and runs its two asset tools. registerAllTypes fills the type registry that
 * a game world, the checker's scratch world and the formatter all need before they read data.
 * checkAssets stops at the first stage or file that fails, while formatAssets carries on past a
 * bad file and counts it. installEngineServices expects AppServices to be in the world already:
 * without it, the vibration, screen-saver and quality connections are skipped.
 */
#include "app/Setup.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ads/MobileAds.h"
#include "engine/analytics/Analytics.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFormatter.h"
#include "engine/assets/CopiedLines.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapStore.h"
#include "engine/input/SdlInput.h"
#include "engine/nav/NavTypes.h"
#include "engine/paths/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "game/GameTypes.h"
#include "game/play/LevelCatalogueCheck.h"

namespace gw {

void registerAllTypes(TypeRegistry& types) {
    registerPhysicsTypes(types);
    registerVehicleTypes(types);
    registerNavTypes(types);
    registerPathTypes(types);
    registerRenderTypes(types);
    registerUiTypes(types);
    registerAudioTypes(types);
    registerAnimTypes(types);
    registerGameTypes(types);
}

// The position in this list is the scene's build index, which other code uses as a bare number:
// quitting in a page loads scene 1, and the bot treats 0 and 1 as front end. Reordering it breaks
// both.
std::vector<std::string> buildScenes() {
    return {"scenes/splash.json", "scenes/menu.json", "scenes/city.json", "scenes/offroad.json"};
}

void addValidators(AssetDatabase& assets) {
    AnimationLibrary::registerValidator(assets);
    LevelCatalogueCheck::registerWith(assets);
}

int checkAssets(std::shared_ptr<AssetDatabase> db) {
    // The validators go in before the first check, so that the files they cover are judged by them
    // too.
    addValidators(*db);
    auto files = db->listFiles();
    // An empty listing fails, so a wrong root cannot pass as a set of assets without problems.
    if (files.empty()) {
        std::fprintf(stderr, "check-assets: no assets found in %s\n", db->root().c_str());
        return 1;
    }
    // Checking needs a world with every type registered, but not the game's services. Its log is
    // switched off, so the problems printed below are the report.
    World scratch;
    registerAllTypes(scratch.types());
    scratch.log().setEnabled(false);
    for (const auto& f : files) {
        auto problems = db->check(scratch, f);
        if (problems.empty()) continue;
        for (const auto& p : problems)
            std::fprintf(stderr, "%s\n", p.text().c_str());
        std::fprintf(stderr, "check-assets: %zu problem(s) in %s\n", problems.size(), f.c_str());
        return 1;
    }
    // No long copy between two files that have a way to hold a shared part once (CopiedLines::covers).
    {
        // Reached only when each file has passed on its own. The texts are gathered first because
        // copies are looked for across the whole set; all runs found are printed, unlike the
        // per-file check above, which ends at the first bad file.
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& f : files)
            if (CopiedLines::covers(f)) texts.emplace_back(f, DataFile::read(db->root() / f));
        auto runs = CopiedLines::find(texts);
        for (const auto& run : runs)
            std::fprintf(stderr, "%s\n", CopiedLines::problem(run).text().c_str());
        if (!runs.empty()) {
            std::fprintf(stderr, "check-assets: %zu long copies between assets\n", runs.size());
            return 1;
        }
    }
    // Every image, decoded as the renderer will decode it (the sprite rules and size limit included).
    namespace fs = std::filesystem;
    std::size_t images = 0;
    std::error_code ec;
    // The error_code forms keep the walk from throwing: an error while stepping ends the loop
    // through the !ec test.
    for (auto it = fs::recursive_directory_iterator(db->root(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        // The match is case-sensitive, so a file ending in .PNG is passed over and not counted.
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        // decodeSprite takes the root and a path below it, so the walked path is cut back to that
        // form, with forward slashes.
        const std::string rel = fs::relative(it->path(), db->root()).generic_string();
        Image img;
        std::string failure;
        if (!UiRenderer::decodeSprite(db->root().string(), rel, img, failure)) {
            std::fprintf(stderr, "%s: expected an image the game can decode (%s)\n", it->path().c_str(),
                         failure.c_str());
            std::fprintf(stderr, "check-assets: 1 problem(s) in %s\n", rel.c_str());
            return 1;
        }
        ++images;
    }
    std::printf("check-assets: %zu files and %zu images OK\n", files.size(), images);
    return 0;
}

int formatAssets(const std::string& root, bool checkOnly) {
    namespace fs = std::filesystem;
    auto files = AssetDatabase(root).listFiles();
    if (files.empty()) {
        std::fprintf(stderr, "format-assets: no assets found in %s\n", root.c_str());
        return 1;
    }
    TypeRegistry types;
    registerAllTypes(types);
    AssetFormatter formatter(types);
    // Each file adds to at most one of these; a file already in style adds to none. Failed writes
    // and renames count as broken too, alongside files that cannot be read or formatted.
    std::size_t broken = 0, outOfStyle = 0, written = 0;
    for (const auto& rel : files) {
        fs::path path = fs::path(root) / rel;
        // Through the shared reader: its limits (size, a regular file) hold here as in the game.
        std::string text;
        try {
            text = DataFile::read(path);
        } catch (const DataFileError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++broken;
            continue;
        }
        auto result = formatter.format(rel, text);
        if (!result.problems.empty()) {
            for (const auto& p : result.problems)
                std::fprintf(stderr, "%s\n", p.text().c_str());
            ++broken;
            continue;
        }
        // A file already in style is not touched, so a second run over the same tree rewrites
        // nothing.
        if (result.text == text) continue;
        if (checkOnly) {
            // The formatted text goes in first, as the expected side, and the file's own text
            // second, as the found side.
            auto d = AssetFormatter::firstDifference(result.text, text);
            std::fprintf(stderr,
                         "%s: not in the asset style (scripts/format-assets rewrites it); line %zu is\n"
                         "    %s\n  and would be\n    %s\n",
                         rel.c_str(), d.line, d.found.c_str(), d.expected.c_str());
            ++outOfStyle;
            continue;
        }
        // Written beside and renamed over, so an interrupted run leaves the old file whole.
        fs::path temp = path;
        // Adding to the full name keeps the temporary file in the same folder, and so on the same
        // file system, which a rename needs: city.json becomes city.json.formatting.
        temp += ".formatting";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << result.text;
            // The flush pushes out buffered bytes, so a full disk shows up here, before the rename
            // could put a short file in place. The enclosing block then closes the stream before
            // the rename.
            if (!out.flush()) {
                std::fprintf(stderr, "%s: could not write %s\n", rel.c_str(), temp.c_str());
                ++broken;
                continue;
            }
        }
        std::error_code ec;
        fs::rename(temp, path, ec);
        if (ec) {
            std::fprintf(stderr, "%s: could not replace the file (%s)\n", rel.c_str(), ec.message().c_str());
            // This reuses ec, so the rename's message has to be printed first.
            fs::remove(temp, ec);
            ++broken;
            continue;
        }
        ++written;
    }
    if (checkOnly)
        std::printf("format-assets: %zu files, %zu not in the style, %zu unreadable\n", files.size(),
                    outOfStyle, broken);
    else
        std::printf("format-assets: %zu files, %zu rewritten, %zu unreadable\n", files.size(), written,
                    broken);
    // Rewriting is success: 10 files with 2 rewritten and none broken return 0, while the same 2
    // under checkOnly count as out of style and return 1.
    return broken || outOfStyle ? 1 : 0;
}

bool installEngineServices(World& world, const CommandLine& cl, const std::string& dataDir,
                           const AssetDatabase& assets) {
    AudioSystem::install(world);
    PhysicsWorld::of(world);
    UiSystem::install(world);

    // Desktop stand-ins for the mobile-ads and analytics SDKs: how the ad network behaves comes
    // from --ads and --network; analytics.jsonl goes into the data directory.
    MobileAds::install(world, AdsSettings::fromCommandLine(cl.ads, cl.network, cl.headless));
    Analytics::install(world, dataDir);

    if (cl.headless) {
        // No devices, but scripts press keys by name: the actions follow the player's keymap.json
        // where there is one (a binding changed on the controls screen), else the defaults.
        KeyMapStore::install(world, dataDir, false);
        // Headless mode ends here, with audio, physics, UI, ads and analytics in place but no
        // SdlInput, Renderer or UiRenderer. Code that runs in both modes must therefore test for a
        // null Renderer, as main does.
        return true;
    }

    SdlInput& input = SdlInput::install(world, dataDir);
    if (auto* services = world.service<AppServices>()) {
        // The handler holds input by reference, so input must outlive any call to it.
        services->setVibrator([&input] { input.rumble(0.6f, 0.6f, 200); });
        services->onNeverSleepChanged([](bool never) {
            if (never)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        });
    }
    RendererOptions options;
    auto* app = world.service<AppServices>();
    // Read before the renderer is created, so it starts at the level already chosen, --quality
    // included; later changes arrive through the callback below.
    if (app) options.quality = app->qualityLevel();
    options.dynamicResolution = true;
    std::string error;
    auto renderer = Renderer::create(world, options, &error);
    if (!renderer) {
        std::fprintf(stderr,
                     "groundwork: no window could be opened (%s); use --headless to run without one\n",
                     error.c_str());
        return false;
    }
    // The callback keeps a bare pointer and does not own the renderer, which must stay alive for
    // as long as quality can change.
    if (app) app->onQualityChanged([r = renderer.get()](int level, bool) { r->setQuality(level); });
    for (const auto& shot : cl.screenshots)
        renderer->scheduleScreenshot(shot.file, shot.seconds);
    UiRenderer::install(world, assets.root().string());
    return true;
}

} // namespace gw
