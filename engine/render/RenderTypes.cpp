/*
 * Each render type is handed over by template argument, so the registry learns of it only when
 * this function runs; a further type needs its own add line and its header included above.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace gw {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<Material>();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<RenderSettings>();
    registry.add<LineRenderer>();
    registry.add<ParticleSystem>();
}

} // namespace gw
