#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Inspector.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureBaker.h"

#include "engine/render/GlApi.h"
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace gw {

namespace {

// Alpha is dropped: the environment's colours have three channels.
Vec3 rgb(const Color& c) {
    return Vec3(c);
}

// Compares control blocks, not objects, so it still works once an owner has died. A held weak_ptr
// keeps its control block allocated, so a new component at a reused address cannot match the old
// one. Two empty pointers count as equal.
bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

std::shared_ptr<Renderer> Renderer::create(World& world, const RendererOptions& options, std::string* error) {
    auto window = Window::open(options.window, error);
    if (!window) return nullptr;
    std::shared_ptr<Renderer> r;
    try {
        r.reset(new Renderer(world, std::move(window), options));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    r->self_ = r;
    world.setService<Renderer>(r);
    world.setHeadless(false);
    if (auto* input = world.service<SdlInput>()) r->connectInput(*input);
    // The world outlives its hooks but the renderer may be dropped first: hold it weakly.
    std::weak_ptr<Renderer> weak = r;
    world.addHook(Phase::Render, HookOrder::Services, [weak] {
        if (auto self = weak.lock()) self->renderFrame();
    });
    return r;
}

// Members are built in declaration order, so window_ has made the GL context before scene_ builds
// its shader programs. Moving scene_ above window_ in the class would break that.
Renderer::Renderer(World& world, std::unique_ptr<Window> window, const RendererOptions& options)
    : world_(world), window_(std::move(window)), screenshotDirectory_(options.screenshotDirectory),
      baker_(std::make_unique<TextureBaker>()), dynamicResolution_(options.dynamicResolution) {
    scene_.setQuality(QualityPreset::forLevel(options.quality));
}

// scene_ needs no reset here: it is declared after window_, so member destruction frees it first,
// with the context still alive.
Renderer::~Renderer() {
    // GL objects go while the context still exists; the window (and context) goes last.
    inspector_.reset();
    meshes_.clear();
    dynamic_.clear();
    textures_.clear();
    particleTexture_.reset();
    baker_.reset();
}

// The controller and the factor start again at full size, since a factor found under the old
// preset says nothing about the new one's cost.
void Renderer::setQuality(int level) {
    scene_.setQuality(QualityPreset::forLevel(level));
    resolution_.reset();
    scene_.setResolutionFactor(1.0f);
}

// The inspector is built at the first showing and kept when hidden, so showing it again is cheap;
// while hidden it is neither drawn nor given events.
void Renderer::setInspectorVisible(bool visible) {
    inspectorVisible_ = visible;
    if (visible && !inspector_) inspector_ = std::make_unique<Inspector>(sdlWindow(), glContext());
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later overlay.
int Renderer::addOverlay(std::function<void(int, int)> draw) {
    overlays_.emplace_back(nextOverlay_, std::move(draw));
    return nextOverlay_++;
}

// An unknown id removes nothing. Do not call this from an overlay's own draw, because drawOverlays
// is walking the same vector then.
void Renderer::removeOverlay(int id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [id](auto& o) { return o.first == id; }),
        overlays_.end());
}

void Renderer::requestScreenshot(std::string path) {
    screenshotPaths_.push_back(std::move(path));
}

void Renderer::scheduleScreenshot(std::string path, double realSeconds) {
    // After those of the same time or earlier: equal times keep the order they were asked in.
    auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), realSeconds,
                               [](double t, const ScheduledShot& s) { return t < s.realSeconds; });
    scheduled_.insert(at, ScheduledShot{std::move(path), realSeconds});
}

// Uploads on first use, so the GL context must be current. Entries stay until the renderer is
// destroyed, which lets draw items hold the raw pointer.
const Texture* Renderer::texture(TextureKind kind) {
    if (kind == TextureKind::None) return nullptr;
    auto& slot = textures_[static_cast<int>(kind)];
    if (!slot) slot = std::make_unique<Texture>(baker_->take(kind));
    return slot.get();
}

Renderer::DynamicSlot& Renderer::slotFor(const Component& c) {
    // operator[] inserts an empty slot for a component not seen before; its empty owner fails the
    // test below, so new and reused addresses take the same path. Replacing the slot also frees
    // the former component's buffers.
    DynamicSlot& s = dynamic_[&c];
    // A freed component's address can be reused by a new one: its handle tells them apart.
    if (!sameOwner(s.owner, c.weakSelf())) s = DynamicSlot{c.weakSelf(), nullptr, nullptr, 0};
    s.lastFrame = frame_;
    return s;
}

const Renderer::MeshEntry* Renderer::meshFor(const MeshRenderer& r, RenderRegistry& registry) {
    const std::uint32_t id = r.meshId(registry);
    if (id >= meshes_.size()) meshes_.resize(std::max<std::size_t>(id + 1, registry.meshIds() + 1));
    if (!meshes_[id]) meshes_[id] = std::make_unique<MeshEntry>();
    MeshEntry& entry = *meshes_[id];
    if (entry.broken) return nullptr;
    if (!entry.mesh) {
        try {
            entry.data = r.buildMesh();
            entry.mesh = std::make_unique<GpuMesh>(entry.data);
        } catch (const std::invalid_argument& e) {
            // Reported once per broken shape, not every frame.
            entry.broken = true;
            if (!r.reportedBroken())
                world_.log().error(r.gameObject().path() + ": MeshRenderer: " + e.what());
            return nullptr;
        }
    }
    entry.lastFrame = frame_;
    return &entry;
}

// Looks the slot up without creating or stamping it, so asking for a picture does not keep its
// buffers alive; only collect does.
const RenderTarget* Renderer::cameraTarget(const Camera& camera) const {
    auto it = dynamic_.find(&camera);
    if (it == dynamic_.end() || !sameOwner(it->second.owner, camera.weakSelf())) return nullptr;
    const DynamicSlot& slot = it->second;
    // Until a second frame is drawn, the first picture is the only one.
    bool current = slot.shown && slot.shown->width() == camera.targetTextureWidth &&
                   slot.shown->height() == camera.targetTextureHeight;
    return current ? slot.shown.get() : slot.target.get();
}

unsigned Renderer::cameraTexture(const Camera& camera) const {
    const RenderTarget* t = cameraTarget(camera);
    return t ? t->colorTexture() : 0;
}

RenderPacket Renderer::collect() {
    RenderPacket packet;
    Environment& env = packet.environment;
    RenderRegistry& registry = RenderRegistry::of(world_);
    if (const auto& settings = registry.active<RenderSettings>(); !settings.empty()) {
        const RenderSettings* s = settings.front();
        env.ambientSky = rgb(s->ambientSkyColor);
        env.ambientGround = rgb(s->ambientGroundColor);
        env.skyTop = rgb(s->skyTopColor);
        env.skyHorizon = rgb(s->skyHorizonColor);
        env.groundColor = rgb(s->groundColor);
        env.fog = s->fog;
        env.fogColor = rgb(s->fogColor);
        env.fogStart = s->fogStart;
        env.fogEnd = s->fogEnd;
    }
    if (const auto& lights = registry.active<Light>(); !lights.empty()) {
        const Light* l = lights.front();
        env.sunDirection = l->transform().forward();
        env.sunColor = rgb(l->color);
        env.sunIntensity = l->intensity;
        env.sunShadows = l->shadows;
    }

    std::vector<std::pair<const Camera*, CameraView>> cams;
    for (Camera* c : registry.active<Camera>()) {
        CameraView v = c->view();
        if (c->rendersToTexture()) {
            DynamicSlot& slot = slotFor(*c);
            if (slot.target) std::swap(slot.target, slot.shown);
            if (!slot.target || slot.target->width() != c->targetTextureWidth ||
                slot.target->height() != c->targetTextureHeight)
                slot.target = std::make_unique<RenderTarget>(c->targetTextureWidth, c->targetTextureHeight);
            v.target = slot.target.get();
        }
        cams.emplace_back(c, v);
    }
    // Texture cameras first so their pictures are ready for the window's cameras; then by depth.
    std::stable_sort(cams.begin(), cams.end(), [](const auto& a, const auto& b) {
        bool ta = a.first->rendersToTexture(), tb = b.first->rendersToTexture();
        if (ta != tb) return ta;
        return a.first->depth < b.first->depth;
    });
    for (auto& [c, v] : cams)
        packet.cameras.push_back(v);

    Camera* mainCamera = Camera::main(world_);
    Vec3 eye = mainCamera ? mainCamera->transform().position() : Vec3(0);
    Quat eyeRot = mainCamera ? mainCamera->transform().rotation() : Quat(1, 0, 0, 0);

    auto surfaceOf = [this](const Material* m, DrawItem& d) {
        if (!m) return;
        d.surface.color = m->color;
        d.surface.texture = texture(m->texture);
        d.surface.textureOffset = m->mainTextureOffset;
        d.surface.textureScale = m->mainTextureScale;
        d.surface.transparent = m->blends();
        d.surface.unlit = m->unlit;
        d.surface.doubleSided = m->doubleSided;
        d.surface.alphaCutoff = m->alphaCutoff;
    };

    // The lists hold only what is active and enabled; nothing below enables or disables a component.
    const auto& surfaces = registry.active<MeshRenderer>();
    packet.items.reserve(surfaces.size() + 16);
    for (const MeshRenderer* mr : surfaces) {
        const MeshEntry* entry = meshFor(*mr, registry);
        if (!entry) continue;
        DrawItem d;
        d.mesh = entry->mesh.get();
        d.meshData = &entry->data;
        d.source = mr;
        d.model = mr->transform().localToWorld();
        d.castShadows = mr->castShadows;
        surfaceOf(mr->resolveMaterial(), d);
        if (d.surface.color.a <= 0.0f) continue; // fully faded out
        packet.items.push_back(d);
    }
    for (const LineRenderer* lr : registry.active<LineRenderer>()) {
        MeshData data = lr->buildMesh(eye);
        if (data.indices.empty()) continue;
        DynamicSlot& slot = slotFor(*lr);
        if (!slot.mesh) slot.mesh = std::make_unique<GpuMesh>();
        slot.mesh->update(data);
        DrawItem d;
        d.mesh = slot.mesh.get();
        d.noCulling = true;
        d.castShadows = false;
        surfaceOf(lr->resolveMaterial(), d);
        d.surface.doubleSided = true;
        d.surface.transparent = d.surface.transparent || lr->color.a < 0.999f;
        packet.items.push_back(d);
    }
    for (const ParticleSystem* ps : registry.active<ParticleSystem>()) {
        if (ps->particles().empty()) continue;
        DynamicSlot& slot = slotFor(*ps);
        if (!slot.mesh) slot.mesh = std::make_unique<GpuMesh>();
        slot.mesh->update(ps->buildMesh(eyeRot * Vec3(1, 0, 0), eyeRot * Vec3(0, 1, 0)));
        if (!particleTexture_) particleTexture_ = std::make_unique<Texture>(baker_->takeParticle());
        DrawItem d;
        d.mesh = slot.mesh.get();
        d.noCulling = true;
        d.castShadows = false;
        d.surface.texture = particleTexture_.get();
        d.surface.transparent = true;
        d.surface.unlit = true;
        d.surface.doubleSided = true;
        d.model = Mat4(1.0f);
        packet.items.push_back(d);
    }
    return packet;
}

void Renderer::renderFrame() {
    auto start = std::chrono::steady_clock::now();
    ++frame_;
    if (dynamicResolution_ && scene_.quality().dynamicResolution) {
        // The whole frame's period, game included: that is what the player sees. A period that spans
        // a scene's load or a stall (a dragged window) says nothing about drawing.
        float periodMs = std::chrono::duration<float, std::milli>(start - lastFrameStart_).count();
        if (!skipNextPeriod_ && periodMs < 250.0f) {
            float before = scene_.resolutionFactor();
            scene_.setResolutionFactor(resolution_.update(periodMs));
            if (world_.tracing() && scene_.resolutionFactor() != before)
                world_.trace({{"ev", "resolution"}, {"factor", scene_.resolutionFactor()}});
        }
    }
    lastFrameStart_ = start;
    skipNextPeriod_ = false;
    window_->makeCurrent();
    const double now = world_.time().realtimeSinceStartup();
    std::size_t due = 0;
    while (due < scheduled_.size() && now >= scheduled_[due].realSeconds)
        screenshotPaths_.push_back(std::move(scheduled_[due++].path));
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
    int w = pixelWidth(), h = pixelHeight();
    RenderPacket packet = collect();
    batcher_.apply(packet.items);
    scene_.render(packet, w, h);
    drawOverlays(w, h);
    if (inspectorVisible_ && inspector_) inspector_->draw(world_, lastFrameMs_, scene_.stats());
    if (!screenshotPaths_.empty()) takeScreenshot();
    window_->swap();
    glFinish();
    if (frame_ % 300 == 0) purge();
    // After the first frame (the start-up is over) the workers make the textures, and what they
    // finished goes up one a frame, so that a scene's first frame finds them there.
    baker_->start();
    uploadMadeTextures(1);
    lastFrameMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The state is set again for each overlay because the one before may have changed it.
void Renderer::drawOverlays(int w, int h) {
    for (auto& [id, draw] : overlays_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        draw(w, h);
    }
}

void Renderer::uploadMadeTextures(int most) {
    for (int k = 1; k <= static_cast<int>(TextureBaker::kKinds) && most > 0; ++k) {
        auto kind = static_cast<TextureKind>(k);
        // Textures already uploaded or not yet finished are passed over without using up the
        // allowance.
        if (textures_.count(k) || !baker_->made(kind)) continue;
        texture(kind);
        --most;
    }
}

void Renderer::prepare() {
    skipNextPeriod_ = true;
    batcher_.clear();
    window_->makeCurrent();
    uploadMadeTextures(static_cast<int>(TextureBaker::kKinds));
    // The menus have nothing 3D in them: they need no textures yet, and drawing one here would only
    // add a frame to the start-up. A scene with meshes gets every texture now (its objects may make
    // more surfaces in their first frame), made by the workers and this thread together.
    if (RenderRegistry::of(world_).active<MeshRenderer>().empty()) return;
    baker_->start();
    for (int k = 1; k <= static_cast<int>(TextureBaker::kKinds); ++k)
        texture(static_cast<TextureKind>(k));
    if (!particleTexture_) particleTexture_ = std::make_unique<Texture>(baker_->takeParticle());
    RenderPacket packet = collect();
    // The scene as loaded counts as standing still: its first frame draws it merged already.
    batcher_.apply(packet.items, true);
    int w = pixelWidth(), h = pixelHeight();
    // Every surface, target and blend the renderer can use, on a tiny scene: Mesa builds the code for
    // each combination when it is first drawn, which takes tens of milliseconds apiece.
    std::vector<const Texture*> textures = {particleTexture_.get()};
    for (const auto& [kind, texture] : textures_)
        textures.push_back(texture.get());
    scene_.warmUp(w, h, textures);
    for (auto& hook : prepareHooks_)
        hook();
    // Then the scene as it stands (collect has put its meshes and textures on the GPU) and the
    // overlays over it, over all the warm-up drew, twice, and shown: the second picture does what a
    // scene's second frame would otherwise do for the first time (the map camera draws into its
    // other buffer, the batches are reused), and the first present after a load costs several
    // milliseconds more than the next. Both are better spent here than in the level's first frames.
    auto show = [&] {
        scene_.render(packet, w, h);
        drawOverlays(w, h);
        glFinish();
        window_->swap();
    };
    show();
    packet = collect();
    batcher_.apply(packet.items);
    show();
}

void Renderer::takeScreenshot() {
    std::vector<std::string> paths = std::move(screenshotPaths_);
    screenshotPaths_.clear();
    // One picture for every file this frame owes: they show the same frame.
    Image img = Screenshot::capture(0, pixelWidth(), pixelHeight());
    for (const std::string& path : paths) {
        std::string error;
        if (Screenshot::writePng(img, path, &error)) {
            lastScreenshot_ = path;
            lastScreenshotError_.clear();
            world_.log().info("screenshot saved to " + path);
        } else {
            lastScreenshotError_ = error;
            world_.log().error(error);
        }
    }
}

void Renderer::purge() {
    // Shapes and per-component buffers nobody drew for a while are released.
    const std::int64_t keep = 300;
    for (auto& entry : meshes_)
        if (entry && entry->mesh && frame_ - entry->lastFrame > keep) {
            entry->mesh.reset();
            entry->data = MeshData{};
        }
    for (auto it = dynamic_.begin(); it != dynamic_.end();)
        it = (it->second.owner.expired() || frame_ - it->second.lastFrame > keep) ? dynamic_.erase(it)
                                                                                  : std::next(it);
}

bool Renderer::handleEvent(const SDL_Event& event) {
    // Key repeats are left out, or holding F11 would keep toggling the window.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        switch (event.key.keysym.sym) {
        case SDLK_F11:
            window_->toggleFullscreen();
            return true;
        case SDLK_F12: {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
            // This only records the path; renderFrame writes the file.
            requestScreenshot(
                (std::filesystem::path(screenshotDirectory_) / ("groundwork-" + std::string(stamp) + ".png"))
                    .string());
            return true;
        }
        case SDLK_F1:
            setInspectorVisible(!inspectorVisible_);
            return true;
        default:
            break;
        }
    }
    // Comes after the window keys, so the inspector cannot take the F1 press that hides it.
    if (inspectorVisible_ && inspector_) return inspector_->processEvent(event);
    return false;
}

// Needs self_, which create() sets. The hook holds the renderer weakly and reports false once it
// is gone.
void Renderer::connectInput(SdlInput& input) {
    std::weak_ptr<Renderer> weak = self_;
    input.addEventHook([weak](const SDL_Event& e) {
        auto self = weak.lock();
        return self && self->handleEvent(e);
    });
}

// A quit event does not stop the loop: the rest of the queue is still handled before false is
// returned.
bool Renderer::pollEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        handleEvent(e);
    }
    return open;
}

} // namespace gw
