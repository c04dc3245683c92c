#pragma once
// Enumerations the render components expose to data. Data names them by word ("box", "skybox"), and the
// readers below reject any other word with the list of accepted ones.
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderPacket.h"

namespace gw {

enum class MeshShape { Box, Plane, Cylinder, Cone, Sphere, Capsule, Terrain };
enum class TextureKind {
    None,
    Asphalt,
    RoadMarking,
    Dirt,
    Grass,
    Concrete,
    Tracks,
    Arrow,
    White,
    Facade,
    Zebra,
    Leaves,
    ArrowRight,
    Route
};
// View: the strip turns to face the camera; Flat: it lies on the ground (route lines, painted marks).
enum class LineAlignment { View, Flat };
enum class ParticlePreset { Dust, Concrete };

const char* shapeName(MeshShape s);
const char* textureName(TextureKind t); // "" for None; otherwise a ProceduralTextures name

namespace detail {
/// Reads a word from `names` (or its index) into out; reports "one of ..." otherwise.
bool readEnumWord(int& out, const nlohmann::json& j, const char* const* names, int count, DataContext& ctx);
extern const char* const kMeshShapeNames[7];
extern const char* const kTextureNames[14];
extern const char* const kCameraClearNames[4];
extern const char* const kLineAlignmentNames[2];
extern const char* const kParticlePresetNames[2];

template <class E, const char* const* Names, int Count> struct WordEnumCodec {
    static constexpr const char* name = "enum";
    static void read(E& out, const nlohmann::json& j, DataContext& ctx) {
        int v = 0;
        if (readEnumWord(v, j, Names, Count, ctx)) out = static_cast<E>(v);
    }
    static nlohmann::json write(const E& v, const TypeRegistry&) {
        int i = static_cast<int>(v);
        return i >= 0 && i < Count ? nlohmann::json(Names[i]) : nlohmann::json(i);
    }
};
} // namespace detail

template <> struct FieldCodec<MeshShape> : detail::WordEnumCodec<MeshShape, detail::kMeshShapeNames, 7> {};
template <> struct FieldCodec<TextureKind> : detail::WordEnumCodec<TextureKind, detail::kTextureNames, 14> {};
template <>
struct FieldCodec<CameraClear> : detail::WordEnumCodec<CameraClear, detail::kCameraClearNames, 4> {};
template <>
struct FieldCodec<LineAlignment> : detail::WordEnumCodec<LineAlignment, detail::kLineAlignmentNames, 2> {};
template <>
struct FieldCodec<ParticlePreset> : detail::WordEnumCodec<ParticlePreset, detail::kParticlePresetNames, 2> {};

} // namespace gw
