// The preferences reader on arbitrary bytes: it must never crash or throw, and what it keeps must
// write back and read again to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = gw::fuzz::scratchFolder("prefs");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        fs::remove_all(e.path(), ec);
    const fs::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    auto quiet = [](const std::string&) {};
    gw::PrefsStore store(file, quiet);
    const auto entries = store.entries();
    if (entries.empty()) return 0;
    // What was read must survive a save and a restart unchanged.
    auto [key, value] = *entries.begin();
    store.deleteKey(key);
    if (auto* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
    gw::PrefsStore again(file, quiet);
    if (again.entries() != entries) std::abort();
    return 0;
}
