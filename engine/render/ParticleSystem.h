#pragma once
// A simple billboard particle effect: dust behind wheels and blades, concrete pouring from a chute.
// Particles are emitted along the object's up direction within a cone and simulated on scaled time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderEnums.h"
#include <random>
#include <vector>

namespace gw {

class ParticleSystem : public Component {
public:
    static void reflect(TypeBuilder<ParticleSystem>& t);
    // Joins the renderer's lists while active and enabled (RenderRegistry).
    void onEnable() override;
    void onDisable() override;

    // Dust rises slowly, grows and fades; concrete falls in a stream under gravity.
    ParticlePreset preset = ParticlePreset::Dust;
    bool emitting = true;
    float rate = 20.0f; // particles per second
    float lifetime = 1.5f;
    float startSpeed = 1.0f;
    float startSize = 0.4f;
    float spreadDegrees = 25.0f;
    int maxParticles = 200;
    Color color{1.0f};

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void Clear() { particles_.clear(); }
    // Advances the effect by dt seconds (update() calls it with the frame's scaled delta).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    // Camera-facing quads in world space, one per particle.
    MeshData buildMesh(Vec3 cameraRight, Vec3 cameraUp) const;

    void update() override;

private:
    std::vector<Particle> particles_;
    float pending_ = 0.0f;
    std::mt19937 rng_{12345u};
};

} // namespace gw
