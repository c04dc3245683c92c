// The script parser on arbitrary bytes: a bad line is a ScriptError naming the line, nothing else;
// a script it accepts has times that are finite and never go backwards.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Value.h"
#include "engine/platform/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<gw::ScriptAction> actions;
    try {
        actions = gw::ScriptRunner::parse(text, "fuzz.txt");
    } catch (const gw::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    double last = 0;
    for (const auto& a : actions) {
        if (!std::isfinite(a.at) || a.at < last) std::abort();
        last = a.at;
        // Arguments of "call" are converted when the step runs; conversion refuses, never wraps.
        if (a.action == "call" && a.args.size() > 2)
            for (gw::ArgKind kind : {gw::ArgKind::Int, gw::ArgKind::Float, gw::ArgKind::Bool}) {
                try {
                    gw::parseValue(a.args[2], kind);
                } catch (const std::invalid_argument&) {
                }
            }
    }
    return 0;
}
