#include "engine/render/StaticBatcher.h"

#include "engine/render/GpuMesh.h"
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace gw {

namespace {

bool sameSurface(const SurfaceParams& a, const SurfaceParams& b) {
    return a.color == b.color && a.texture == b.texture && a.textureOffset == b.textureOffset &&
           a.textureScale == b.textureScale && a.transparent == b.transparent && a.unlit == b.unlit &&
           a.doubleSided == b.doubleSided && a.alphaCutoff == b.alphaCutoff;
}

// Forgetting surfaces that stopped coming (their objects were destroyed) now and then is enough.
constexpr std::int64_t kForgetAfterFrames = 300;

} // namespace

bool StaticBatcher::Key::operator==(const Key& o) const {
    return texture == o.texture && unlit == o.unlit && doubleSided == o.doubleSided &&
           castShadows == o.castShadows && alphaCutoff == o.alphaCutoff && cellX == o.cellX &&
           cellZ == o.cellZ;
}

std::size_t StaticBatcher::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const Texture*>()(k.texture);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::size_t(k.unlit) | std::size_t(k.doubleSided) << 1 | std::size_t(k.castShadows) << 2);
    mix(std::hash<float>()(k.alphaCutoff));
    mix(std::hash<int>()(k.cellX));
    mix(std::hash<int>()(k.cellZ));
    return h;
}

StaticBatcher::StaticBatcher() = default;
StaticBatcher::StaticBatcher(Settings settings) : settings_(settings) {}
StaticBatcher::~StaticBatcher() = default;

bool StaticBatcher::eligible(const DrawItem& item) {
    return item.source && item.mesh && item.meshData && !item.meshData->indices.empty() &&
           !item.surface.transparent && !item.noCulling;
}

StaticBatcher::Key StaticBatcher::keyOf(const Track& t) const {
    Key k;
    k.texture = t.surface.texture;
    k.unlit = t.surface.unlit;
    k.doubleSided = t.surface.doubleSided;
    k.castShadows = t.castShadows;
    k.alphaCutoff = t.surface.alphaCutoff;
    k.cellX = int(std::floor(t.model[3].x / settings_.cellSize));
    k.cellZ = int(std::floor(t.model[3].z / settings_.cellSize));
    return k;
}

void StaticBatcher::clear() {
    tracks_.clear();
    batches_.clear();
    merged_ = 0;
}

void StaticBatcher::apply(std::vector<DrawItem>& items, bool settled) {
    ++frame_;
    const int settle = std::max(1, settings_.settleFrames);

    // Follow every item that could be merged; one that changed breaks the batch it was in.
    for (const DrawItem& item : items) {
        if (!eligible(item)) continue;
        Track& t = tracks_[item.source];
        if (t.seen == frame_) {
            // Two items from one source cannot be told apart: neither is merged.
            if (t.inBatch) batches_[keyOf(t)].broken = true;
            t.stillFrames = -settle;
            continue;
        }
        bool same = t.mesh == item.mesh && t.meshData == item.meshData && t.model == item.model &&
                    t.castShadows == item.castShadows && sameSurface(t.surface, item.surface);
        if (!same) {
            if (t.inBatch) batches_[keyOf(t)].broken = true;
            t.mesh = item.mesh;
            t.meshData = item.meshData;
            t.model = item.model;
            t.surface = item.surface;
            t.castShadows = item.castShadows;
            t.stillFrames = 0;
        } else if (t.stillFrames < settle) {
            ++t.stillFrames;
        }
        if (settled && t.stillFrames >= 0) t.stillFrames = settle;
        t.seen = frame_;
    }
    // A batch whose members did not all come this frame breaks as well; broken ones go, and their
    // members are drawn on their own until they are merged again.
    for (auto it = batches_.begin(); it != batches_.end();) {
        Batch& b = it->second;
        for (const void* m : b.members) {
            auto t = tracks_.find(m);
            if (t == tracks_.end() || t->second.seen != frame_) {
                b.broken = true;
                break;
            }
        }
        if (!b.broken && b.mesh) {
            ++it;
            continue;
        }
        for (const void* m : b.members)
            if (auto t = tracks_.find(m); t != tracks_.end()) t->second.inBatch = false;
        it = batches_.erase(it);
    }

    // Settled items outside a batch, by the batch they belong in, in the order they came.
    std::vector<std::pair<Key, std::vector<const void*>>> waiting;
    std::unordered_map<Key, std::size_t, KeyHash> slot;
    for (const DrawItem& item : items) {
        if (!eligible(item)) continue;
        const Track& t = tracks_[item.source];
        if (t.inBatch || t.stillFrames < settle || t.seen != frame_) continue;
        Key k = keyOf(t);
        auto [s, added] = slot.emplace(k, waiting.size());
        if (added) waiting.push_back({k, {}});
        auto& list = waiting[s->second].second;
        if (list.empty() || list.back() != item.source) list.push_back(item.source);
    }
    std::size_t budget = settled ? std::numeric_limits<std::size_t>::max() : settings_.buildVertices;
    bool builtAny = false;
    for (auto& [key, newcomers] : waiting) {
        auto existing = batches_.find(key);
        std::vector<const void*> members =
            existing != batches_.end() ? existing->second.members : std::vector<const void*>{};
        members.insert(members.end(), newcomers.begin(), newcomers.end());
        if (members.size() < 2) continue;
        std::size_t vertices = 0;
        for (const void* m : members)
            vertices += tracks_[m].meshData->vertices.size();
        // The budget spreads the work over frames; a batch bigger than all of it still gets built.
        if (vertices > budget && builtAny) continue;
        budget -= std::min(budget, vertices);
        builtAny = true;
        build(key, batches_[key], members);
    }

    // The merged items give way to their batches.
    auto mergedAway = [this](const DrawItem& item) {
        if (!eligible(item)) return false;
        auto t = tracks_.find(item.source);
        return t != tracks_.end() && t->second.inBatch && t->second.seen == frame_;
    };
    const std::size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), mergedAway), items.end());
    merged_ = int(before - items.size());
    for (const auto& [key, b] : batches_) {
        DrawItem d;
        d.mesh = b.mesh.get();
        d.model = glm::translate(Mat4(1.0f), b.center);
        d.castShadows = key.castShadows;
        d.surface.texture = key.texture;
        d.surface.unlit = key.unlit;
        d.surface.doubleSided = key.doubleSided;
        d.surface.alphaCutoff = key.alphaCutoff;
        items.push_back(d);
    }

    if (frame_ % kForgetAfterFrames == 0)
        for (auto it = tracks_.begin(); it != tracks_.end();)
            it = (!it->second.inBatch && frame_ - it->second.seen > kForgetAfterFrames) ? tracks_.erase(it)
                                                                                        : std::next(it);
}

void StaticBatcher::build(const Key&, Batch& batch, const std::vector<const void*>& members) {
    // Vertices around the members' middle, so the batch's bounds are tight enough to cull by.
    Vec3 center(0.0f);
    for (const void* m : members)
        center += Vec3(tracks_[m].model[3]);
    center /= float(members.size());
    MeshData merged;
    for (const void* m : members) {
        Track& t = tracks_[m];
        // What the lit program does to the surface's vertices, done once here: the model and normal
        // matrices, the texture's offset and scale, the surface's colour.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t.model)));
        const auto base = std::uint32_t(merged.vertices.size());
        for (const MeshVertex& v : t.meshData->vertices) {
            MeshVertex o;
            o.position = Vec3(t.model * Vec4(v.position, 1.0f)) - center;
            o.normal = normalMatrix * v.normal;
            o.uv = v.uv * t.surface.textureScale + t.surface.textureOffset;
            o.color = v.color * t.surface.color;
            merged.vertices.push_back(o);
        }
        for (std::uint32_t i : t.meshData->indices)
            merged.indices.push_back(base + i);
        t.inBatch = true;
    }
    batch.mesh = std::make_unique<GpuMesh>(merged);
    batch.center = center;
    batch.members = members;
    batch.broken = false;
}

} // namespace gw
