#pragma once
// A template that can be instantiated: what an "asset:..." reference in data resolves to.
#include <memory>
#include <string>

namespace gw {

class GameObject;
class Transform;
class World;

/// Implemented by the asset module; core only needs to instantiate it.
class PrefabSource {
public:
    virtual ~PrefabSource() = default;
    virtual const std::string& path() const = 0;
    /// Builds a live copy under `parent` (or as a scene root). Throws AssetError on bad data.
    virtual GameObject& instantiate(World& world, Transform* parent) const = 0;
};

struct PrefabRef {
    std::shared_ptr<const PrefabSource> source;
    explicit operator bool() const { return source != nullptr; }
    std::string path() const { return source ? source->path() : std::string(); }
};

} // namespace gw
