#pragma once
// The shortest text that reads back as the same number: "0.3", "1", "-2.5".
#include <string>

namespace gw {

class NumberText {
public:
    static std::string shortest(float value);
    static std::string shortest(double value);
};

} // namespace gw
