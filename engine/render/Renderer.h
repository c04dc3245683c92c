#pragma once
// The window-mode renderer service: opens the window, draws every active camera of the world's scene
// each frame (Render phase), then the overlays (UI, inspector), takes screenshots and presents.
// Headless runs never create one. Other modules find it through world.service<Renderer>().
#include "engine/render/DynamicResolution.h"
#include "engine/render/MeshData.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/RenderPacket.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/Window.h"
#include <SDL.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gw {

class Camera;
class Component;
class GpuMesh;
class Inspector;
class SdlInput;
class RenderTarget;
class Texture;
class TextureBaker;
class World;
enum class TextureKind;

struct RendererOptions {
    WindowOptions window;
    int quality = 1;
    // Let the presets that allow it draw the scene at fewer pixels when frames run long (the game's
    // own window; tests and benchmarks keep the preset's resolution).
    bool dynamicResolution = false;
    // Where F12 saves its pictures.
    std::string screenshotDirectory = ".";
};

class Renderer {
public:
    // Opens the window, registers the renderer as the world's Renderer service and hooks it into the
    // Render phase (and marks the world as windowed). Returns nullptr with a reason when no window opens.
    static std::shared_ptr<Renderer> create(World& world, const RendererOptions& options,
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame: scene, overlays, inspector, pending screenshot, present. The Render hook calls it.
    void renderFrame();
    // Builds what the next frame would draw (also used by benchmarks and tests).
    RenderPacket collect();
    // Draws and shows the current scene twice, after a warm-up of every program and state: what the
    // first frames would spend on building driver code, uploading meshes and textures, first uses of
    // buffers and the first present is spent here instead (call it as a scene's load ends, before
    // its first frame).
    void prepare();
    // Runs in prepare after the warm-up, before the scene and overlays are drawn (an overlay readies
    // what it may draw later; what it draws is drawn over).
    void onPrepare(std::function<void()> hook) { prepareHooks_.push_back(std::move(hook)); }
    std::weak_ptr<Renderer> weakSelf() const { return self_; }

    // Window keys: F11 fullscreen, F12 screenshot, F1 inspector. Returns true when the event was used up
    // here (those keys, or input the visible inspector takes) and should not reach the game.
    bool handleEvent(const SDL_Event& event);
    // Pumps SDL events through handleEvent; for programs without the input module (demos, benchmarks).
    // Returns false once the window was asked to close.
    bool pollEvents();
    // Watches the input module's event loop (create() does this when SdlInput is already a service;
    // call it when input is installed later). Events still reach the game: SdlInput hooks cannot
    // consume them.
    void connectInput(SdlInput& input);

    // Drawn after the 3D scene, in the order added, with the window's pixel size; GL state: framebuffer
    // 0, full viewport, no depth test. Returns an id for removeOverlay.
    int addOverlay(std::function<void(int widthPx, int heightPx)> draw);
    void removeOverlay(int id);

    // Saves the next presented frame as PNG. Errors go to the world's log and lastScreenshotError().
    void requestScreenshot(std::string path);
    // Saves the first frame at or after `realSeconds` of real time since start. Several may wait at
    // once; those whose times one frame reaches are all saved from that frame.
    void scheduleScreenshot(std::string path, double realSeconds);
    bool screenshotPending() const { return !screenshotPaths_.empty() || !scheduled_.empty(); }
    struct ScheduledShot {
        std::string path;
        double realSeconds = 0;
    };
    // The scheduled screenshots not taken yet, earliest first.
    const std::vector<ScheduledShot>& scheduledScreenshots() const { return scheduled_; }
    const std::string& lastScreenshotPath() const { return lastScreenshot_; }
    const std::string& lastScreenshotError() const { return lastScreenshotError_; }

    void setQuality(int level);
    int quality() const { return scene_.quality().level; }

    bool inspectorVisible() const { return inspectorVisible_; }
    void setInspectorVisible(bool visible);
    // nullptr until the inspector has been shown once.
    Inspector* inspector() const { return inspector_.get(); }

    Window& window() { return *window_; }
    SDL_Window* sdlWindow() const { return window_->sdlWindow(); }
    SDL_GLContext glContext() const { return window_->glContext(); }
    int pixelWidth() const { return window_->pixelWidth(); }
    int pixelHeight() const { return window_->pixelHeight(); }

    // GL texture a render-to-texture camera draws into (0 until it has drawn once), e.g. for a map image.
    unsigned cameraTexture(const Camera& camera) const;
    // The same camera's buffer (nullptr until it has drawn once), e.g. to copy it into an overlay.
    const RenderTarget* cameraTarget(const Camera& camera) const;
    // Shared procedural texture by kind (nullptr for None).
    const Texture* texture(TextureKind kind);

    const RenderStats& stats() const { return scene_.stats(); }
    // Wall time of the last renderFrame, including waiting for the GPU to finish.
    float lastFrameMilliseconds() const { return lastFrameMs_; }

private:
    Renderer(World& world, std::unique_ptr<Window> window, const RendererOptions& options);
    struct DynamicSlot {
        std::weak_ptr<void> owner;
        std::unique_ptr<GpuMesh> mesh;
        std::unique_ptr<RenderTarget> target;
        // A camera's picture from the frame before, which the UI shows while the camera draws the
        // next one into `target`: sampling a picture in the frame it is drawn makes this thread wait
        // for the rasteriser to finish it.
        std::unique_ptr<RenderTarget> shown;
        std::int64_t lastFrame = 0;
    };
    struct MeshEntry {
        std::unique_ptr<GpuMesh> mesh;
        MeshData data; // kept for merging still surfaces
        std::int64_t lastFrame = 0;
        bool broken = false; // its fields do not make a mesh (reported once)
    };
    DynamicSlot& slotFor(const Component& c);
    const MeshEntry* meshFor(const class MeshRenderer& r, class RenderRegistry& registry);
    void takeScreenshot();
    void purge();
    /// The overlays (UI, debug drawing) over what is in the window's back buffer.
    void drawOverlays(int w, int h);
    // Uploads up to `most` textures whose pictures the workers have finished.
    void uploadMadeTextures(int most);

    World& world_;
    std::unique_ptr<Window> window_;
    SceneRenderer scene_;
    std::string screenshotDirectory_;
    // By the geometry's id in the world's RenderRegistry (entry 0 unused); each entry stays where it
    // is while the list grows, since a frame's items point at its mesh data.
    std::vector<std::unique_ptr<MeshEntry>> meshes_;
    std::map<const Component*, DynamicSlot> dynamic_;
    std::map<int, std::unique_ptr<Texture>> textures_;
    std::unique_ptr<Texture> particleTexture_;
    std::unique_ptr<TextureBaker> baker_;
    std::vector<std::pair<int, std::function<void(int, int)>>> overlays_;
    int nextOverlay_ = 1;
    std::vector<std::function<void()>> prepareHooks_;
    std::unique_ptr<Inspector> inspector_;
    bool inspectorVisible_ = false;
    std::vector<std::string> screenshotPaths_; // saved from the frame being drawn
    std::vector<ScheduledShot> scheduled_;
    std::string lastScreenshot_, lastScreenshotError_;
    float lastFrameMs_ = 0;
    std::int64_t frame_ = 0;
    bool dynamicResolution_ = false;
    DynamicResolution resolution_;
    StaticBatcher batcher_;
    std::chrono::steady_clock::time_point lastFrameStart_{};
    bool skipNextPeriod_ = true; // the next frame's period spans a load, not a frame
    std::weak_ptr<Renderer> self_;
};

} // namespace gw
