/*
 * Holds the words that data uses for the render enumerations and finds the value for a word. Each
 * table is indexed by its enum's integer value, so a table and its enum must change together and
 * in the same order.
 */
#include "engine/render/RenderEnums.h"

namespace gw {

namespace detail {

const char* const kMeshShapeNames[7] = {"box", "plane", "cylinder", "cone", "sphere", "capsule", "terrain"};
const char* const kTextureNames[14] = {"none",     "asphalt", "roadMarking", "dirt",  "grass",
                                       "concrete", "tracks",  "arrow",       "white", "facade",
                                       "zebra",    "leaves",  "arrowRight",  "route"};
const char* const kCameraClearNames[4] = {"skybox", "solidColor", "depth", "nothing"};
const char* const kLineAlignmentNames[2] = {"view", "flat"};
const char* const kParticlePresetNames[2] = {"dust", "concrete"};

// Accepts a word, matched with its exact case, or an index: for the particle presets "concrete"
// and 1 both give 1, while 2 is refused. On failure out keeps its value.
bool readEnumWord(int& out, const nlohmann::json& j, const char* const* names, int count, DataContext& ctx) {
    std::string expected = "one of";
    for (int i = 0; i < count; ++i)
        expected += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v < count) {
            out = v;
            return true;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (int i = 0; i < count; ++i)
            if (s == names[i]) {
                out = i;
                return true;
            }
    }
    ctx.error(expected);
    return false;
}

} // namespace detail

const char* shapeName(MeshShape s) {
    return detail::kMeshShapeNames[static_cast<int>(s)];
}

const char* textureName(TextureKind t) {
    // Data spells this value "none", but callers get an empty name.
    return t == TextureKind::None ? "" : detail::kTextureNames[static_cast<int>(t)];
}

} // namespace gw
