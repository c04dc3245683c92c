// The key map reader on arbitrary bytes: problems become error lines, never a crash or an exception,
// and a map it accepts writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/KeyMap.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path file = gw::fuzz::scratchFolder("keymap") / gw::KeyMap::kFileName;
    std::error_code ec;
    fs::remove_all(file, ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    gw::KeyMapLoadResult r = gw::KeyMap::load(file);
    if (!r.errors.empty()) return 0;
    std::vector<std::string> errors;
    gw::KeyMap again = gw::KeyMap::fromJson(r.map.toJson(), "again", errors);
    if (!errors.empty() || again.toJson() != r.map.toJson()) std::abort();
    return 0;
}
