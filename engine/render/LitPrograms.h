#pragma once
// The lit surface program, built once for each combination of what a surface needs: a texture,
// cut-out alpha, lighting, and how many shadow-map taps a pixel takes. A software rasteriser runs
// both sides of a branch on a uniform, so one program with switches would pay for all of them on
// every pixel; each combination here holds only the code its surfaces use.
#include <memory>
#include <unordered_map>

namespace gw {

class ShaderProgram;

struct LitVariant {
    bool textured = false;
    bool alphaTest = false;
    bool unlit = false;
    int shadowTaps = 0; // 0: no shadow lookups; an even count is rounded up to the next odd one

    // Unlit surfaces take no shadows, so the variants that differ only there are one program.
    int key() const;
    bool operator==(const LitVariant& o) const { return key() == o.key(); }
};

class LitPrograms {
public:
    LitPrograms();
    ~LitPrograms();
    LitPrograms(const LitPrograms&) = delete;
    LitPrograms& operator=(const LitPrograms&) = delete;

    // Built on first use. Needs a current GL 3.3 context; throws std::runtime_error with the
    // driver's log if the program does not build.
    ShaderProgram& get(const LitVariant& variant);

private:
    std::unordered_map<int, std::unique_ptr<ShaderProgram>> programs_;
};

} // namespace gw
