/*
 * Hands each line to the observer before any filtering, then prints it to standard error if the
 * switch and the minimum level allow.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace gw {

const char* toString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text, bool evenWhenOff) {
    if (observer_) observer_(level, text);
    // evenWhenOff overrides the switch but not the minimum level.
    if ((!enabled_ && !evenWhenOff) || level < minimum_) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
}

} // namespace gw
