/*
 * Maps a variant to an integer key and keeps one compiled program per key. The same tap rounding
 * feeds the key and the shader defines, and the two must stay in step.
 */
#include "engine/render/LitPrograms.h"

#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <string>

namespace gw {

namespace {

int oddTaps(int taps) {
    // Setting the low bit turns 4 into 5 and leaves 5 alone; 16 becomes 17 and is capped to 15.
    return taps <= 0 ? 0 : std::min(taps | 1, 15);
}

} // namespace

int LitVariant::key() const {
    int taps = unlit ? 0 : oddTaps(shadowTaps);
    // Flags fill bits 0 to 2 and taps start at bit 3: textured with 4 taps is 1 + (5 << 3) = 41.
    return (textured ? 1 : 0) | (alphaTest ? 2 : 0) | (unlit ? 4 : 0) | (taps << 3);
}

LitPrograms::LitPrograms() = default;
LitPrograms::~LitPrograms() = default;

ShaderProgram& LitPrograms::get(const LitVariant& variant) {
    auto& slot = programs_[variant.key()];
    if (!slot) {
        int taps = variant.unlit ? 0 : oddTaps(variant.shadowTaps);
        std::string defines = "#version 330 core\n";
        defines += "#define TEXTURED " + std::to_string(variant.textured ? 1 : 0) + "\n";
        defines += "#define ALPHA_TEST " + std::to_string(variant.alphaTest ? 1 : 0) + "\n";
        defines += "#define UNLIT " + std::to_string(variant.unlit ? 1 : 0) + "\n";
        defines += "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
        std::string vertex = std::string("#version 330 core\n") + RenderShaders::litVertex;
        std::string fragment = defines + RenderShaders::litFragment;
        // If building throws, the slot stays empty and the next call tries again.
        slot = std::make_unique<ShaderProgram>("lit", vertex.c_str(), fragment.c_str());
    }
    return *slot;
}

} // namespace gw
