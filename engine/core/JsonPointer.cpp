/*
 * Escapes in a single pass, so an inserted '~' is never escaped again: "a/~b" becomes "a~1~0b".
 */
#include "engine/core/JsonPointer.h"

namespace gw {

std::string escapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace gw
