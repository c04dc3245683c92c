#pragma once
// Merges surfaces that have stood still for a while and are drawn alike into one mesh per patch of
// ground, so that a street of buildings, trees, lamps and parked cars costs a few dozen draws instead
// of hundreds: a software rasteriser pays tens of microseconds a draw however small the draw. A
// member that moves, changes or goes away breaks its batch up at once (it is drawn on its own from
// that frame); the rest are merged again.
#include "engine/render/RenderPacket.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gw {

class GpuMesh;
class Texture;

class StaticBatcher {
public:
    struct Settings {
        int settleFrames = 30;             // unchanged this many frames in a row: merged
        float cellSize = 40.0f;            // metres; one batch per cell and way of drawing
        std::size_t buildVertices = 40000; // vertices merged at most per frame (after the first)
    };

    StaticBatcher();
    explicit StaticBatcher(Settings settings);
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;

    // Replaces the merged items in `items` by their batches' items; needs a current GL context. With
    // `settled`, every item counts as having stood still (a scene's first picture, drawn before it
    // runs), and every batch is built at once.
    void apply(std::vector<DrawItem>& items, bool settled = false);
    // Forgets every batch (a new scene).
    void clear();

    int batches() const { return int(batches_.size()); }
    int mergedItems() const { return merged_; }

private:
    struct Key {
        const Texture* texture = nullptr;
        bool unlit = false, doubleSided = false, castShadows = true;
        float alphaCutoff = 0.0f;
        int cellX = 0, cellZ = 0;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Track {
        const GpuMesh* mesh = nullptr;
        const MeshData* meshData = nullptr;
        Mat4 model{1.0f};
        SurfaceParams surface;
        bool castShadows = true;
        int stillFrames = 0;
        std::int64_t seen = -1;
        bool inBatch = false;
    };
    struct Batch {
        std::vector<const void*> members;
        std::unique_ptr<GpuMesh> mesh;
        Vec3 center{0.0f};
        bool broken = false;
    };
    static bool eligible(const DrawItem& item);
    Key keyOf(const Track& t) const;
    void build(const Key& key, Batch& batch, const std::vector<const void*>& members);

    Settings settings_;
    std::int64_t frame_ = 0;
    std::unordered_map<const void*, Track> tracks_;
    std::unordered_map<Key, Batch, KeyHash> batches_;
    int merged_ = 0;
};

} // namespace gw
