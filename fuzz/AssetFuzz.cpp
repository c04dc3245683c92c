// The asset loader on arbitrary bytes, read as each kind of file the game has (prefab, scene, level
// catalogue, animation controller) and checked the way --check-assets does: every problem must come
// back as a list naming the file, never as a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/Setup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = gw::fuzz::scratchFolder("assets");
    static gw::World* scratch = [] {
        auto* w = new gw::World();
        gw::registerAllTypes(w->types());
        w->log().setEnabled(false);
        return w;
    }();
    static const char* kinds[] = {"prefabs/fuzz.json", "scenes/fuzz.json", "levels/city.json",
                                  "anim/fuzz.json"};
    auto db = std::make_shared<gw::AssetDatabase>(root);
    gw::addValidators(*db);
    for (const char* rel : kinds) {
        std::error_code ec;
        fs::create_directories((root / rel).parent_path(), ec);
        std::ofstream(root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
        for (const auto& p : db->check(*scratch, rel))
            if (p.file.empty() || p.expected.empty()) std::abort();
    }
    scratch->step(1.0f / 60.0f);
    if (scratch->scene().objectCount() != 0) std::abort(); // a check keeps nothing
    return 0;
}
