#pragma once
// Operations that data events and scripts can call by name take whatever number they are given; the
// ones that keep it (a stored choice, an index into a list) check it here first.
#include <string_view>

namespace gw {

class Log;

class ArgumentRange {
public:
    /// True when `lo` <= `value` <= `hi`; otherwise says so on standard error (even while the log is
    /// off: the fault is in the data or the script that made the call) and returns false.
    static bool check(Log& log, std::string_view operation, std::string_view what, int value, int lo, int hi);
};

} // namespace gw
