#pragma once
// Places in data files are written as JSON pointers ("/roots/0/components/2/speed"); keys that hold
// '/' or '~' are escaped so that the pointer still reads back to the same place.
#include <string>
#include <string_view>

namespace gw {

/// One key as a JSON pointer step: '~' becomes "~0", '/' becomes "~1".
std::string escapePointerToken(std::string_view key);

} // namespace gw
