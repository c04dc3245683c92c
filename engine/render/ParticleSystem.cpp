/*
 * Simulates short-lived particles on the CPU and turns them into quads facing the camera. Each
 * update ages and moves the live particles, drops the expired ones and then emits new ones from a
 * fractional count carried between frames. buildMesh reads the same list without changing it and
 * takes the camera's axes from its caller. The preset chooses gravity and drag in the simulation,
 * and colour, growth and fading in the mesh.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <algorithm>

namespace gw {

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.name("ParticleSystem");
    t.field("preset", &ParticleSystem::preset);
    t.field("emitting", &ParticleSystem::emitting);
    t.field("rate", &ParticleSystem::rate);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("spreadDegrees", &ParticleSystem::spreadDegrees);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("color", &ParticleSystem::color);
    t.op("Play", &ParticleSystem::Play);
    t.op("Stop", &ParticleSystem::Stop);
    t.op("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::update() {
    simulate(time().deltaTime());
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    bool concrete = preset == ParticlePreset::Concrete;
    Vec3 gravity = concrete ? Vec3(0, -9.81f, 0) : Vec3(0, 0.3f, 0);
    float drag = concrete ? 0.1f : 1.5f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The floor of 0 keeps a long step from reversing the motion: drag 1.5 over one second
        // would give a factor of -0.5.
        p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting) {
        // Particles already in flight have moved on above; only the unfinished fraction is
        // dropped, so emission starts from zero when it resumes.
        pending_ = 0.0f;
        return;
    }
    // At rate 20 and a step of 0.016 s this adds 0.32, so the fourth step reaches 1.28, emits one
    // particle and carries 0.28 over.
    pending_ += std::max(rate, 0.0f) * dt;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        // A full system still uses up what is pending, so no burst is owed once room appears.
        if (int(particles_.size()) >= maxParticles) continue;
        // Uniform direction inside a cone around local +Y.
        float cosTheta = 1.0f - unit(rng_) * (1.0f - std::cos(spread));
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = 2.0f * kPi * unit(rng_);
        Vec3 dir = rot * Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        float speed = startSpeed * (0.7f + 0.6f * unit(rng_));
        // The 0.01 floor keeps every life above zero, which buildMesh needs when it divides age by
        // lifetime.
        float life = std::max(lifetime, 0.01f) * (0.8f + 0.4f * unit(rng_));
        particles_.push_back({origin, dir * speed, 0.0f, life, startSize * (0.8f + 0.4f * unit(rng_))});
    }
}

MeshData ParticleSystem::buildMesh(Vec3 right, Vec3 up) const {
    MeshData m;
    m.vertices.reserve(particles_.size() * 4);
    m.indices.reserve(particles_.size() * 6);
    bool concrete = preset == ParticlePreset::Concrete;
    Color base = concrete ? Color(0.62f, 0.62f, 0.6f, 1.0f) : Color(0.66f, 0.56f, 0.42f, 1.0f);
    for (const auto& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * (concrete ? 1.0f : 1.0f + 2.0f * t);
        // Concrete stays nearly solid until late (0.75 at half its life). Dust fades in over its
        // first sixth, then out, and never passes 0.6.
        float alpha = concrete ? 1.0f - t * t : (1.0f - t) * std::min(1.0f, t * 6.0f) * 0.6f;
        Color c = base * color;
        c.a *= alpha;
        Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        Vec3 n = glm::normalize(glm::cross(right, up));
        auto first = std::uint32_t(m.vertices.size());
        m.vertices.push_back({p.position - r - u, n, {0, 0}, c});
        m.vertices.push_back({p.position + r - u, n, {1, 0}, c});
        m.vertices.push_back({p.position + r + u, n, {1, 1}, c});
        m.vertices.push_back({p.position - r + u, n, {0, 1}, c});
        // Both triangles wind the same way, so their cross product points along n.
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return m;
}

void ParticleSystem::onEnable() {
    RenderRegistry::of(world()).enlist(*this);
}

void ParticleSystem::onDisable() {
    if (auto* registry = world().service<RenderRegistry>()) registry->delist(*this);
}

} // namespace gw
