/*
 * Creates a world's registry on first request and numbers mesh keys.
 */
#include "engine/render/RenderRegistry.h"

#include <memory>

#include "engine/core/World.h"

namespace gw {

RenderRegistry& RenderRegistry::of(World& world) {
    if (auto* r = world.service<RenderRegistry>()) return *r;
    auto r = std::make_shared<RenderRegistry>();
    RenderRegistry& ref = *r;
    world.setService<RenderRegistry>(std::move(r));
    return ref;
}

std::uint32_t RenderRegistry::meshId(const std::string& key) {
    // A known key keeps its id; with two keys stored, a new one gets 3.
    auto [it, added] = meshIds_.try_emplace(key, static_cast<std::uint32_t>(meshIds_.size() + 1));
    return it->second;
}

} // namespace gw
