#pragma once
// What the renderer draws from, kept as it comes and goes: each drawing component (surfaces, lines,
// particles, lights, cameras, render settings) joins its list when it becomes active and enabled and
// leaves it when it stops, so that a frame reads these lists instead of searching the scene. Lists
// are in the scene's registration order of the components. One per world, made on first use (a
// headless world keeps its lists too; they cost a few pointers).
//
// It also hands out the ids of mesh geometries: the first time a geometry's key is seen it gets the
// next number, which the renderer indexes its GPU meshes by.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace gw {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class World;

class RenderRegistry {
public:
    static RenderRegistry& of(World& world);

    /// Called by the components as they become active and enabled, and as they stop.
    template <class T> void enlist(T& component) { insert(list<T>(), component); }
    template <class T> void delist(T& component) { erase(list<T>(), component); }
    /// The active and enabled components of a kind, in registration order.
    template <class T> const std::vector<T*>& active() const { return std::get<List<T>>(lists_).items; }

    /// The id of the geometry a mesh key names (1, 2, ... in the order first asked for).
    std::uint32_t meshId(const std::string& key);
    std::size_t meshIds() const { return meshIds_.size(); }

private:
    template <class T> struct List {
        std::vector<T*> items;
        std::vector<std::uint64_t> orders; // items[i]'s registration number, ascending
    };
    template <class T> List<T>& list() { return std::get<List<T>>(lists_); }
    template <class T> static void insert(List<T>& l, T& c);
    template <class T> static void erase(List<T>& l, T& c);

    std::tuple<List<MeshRenderer>, List<LineRenderer>, List<ParticleSystem>, List<Light>, List<Camera>,
               List<RenderSettings>>
        lists_;
    std::unordered_map<std::string, std::uint32_t> meshIds_;
};

template <class T> void RenderRegistry::insert(List<T>& l, T& c) {
    const std::uint64_t order = static_cast<const Component&>(c).sceneOrder();
    // Components register in creation order, so this is nearly always an append.
    auto at = l.orders.end();
    if (!l.orders.empty() && l.orders.back() >= order) {
        at = std::lower_bound(l.orders.begin(), l.orders.end(), order);
        if (at != l.orders.end() && *at == order) return; // already there
    }
    auto index = at - l.orders.begin();
    l.orders.insert(at, order);
    l.items.insert(l.items.begin() + index, &c);
}

template <class T> void RenderRegistry::erase(List<T>& l, T& c) {
    const std::uint64_t order = static_cast<const Component&>(c).sceneOrder();
    auto at = std::lower_bound(l.orders.begin(), l.orders.end(), order);
    if (at == l.orders.end() || *at != order) return;
    auto index = at - l.orders.begin();
    l.orders.erase(at);
    l.items.erase(l.items.begin() + index);
}

} // namespace gw
