#pragma once
// Draws what UiSystem laid out with OpenGL 3.3: textured and coloured quads, fill polygons (radial
// spinners, bars), text from glyph atlases, each cut to its clip rectangle. Window mode only; the
// layout and the events never need it.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gw {

class GlyphAtlas;
class ShaderProgram;
class Texture;
class Text;
class UiImage;
class UiSystem;
class World;
struct Image;
struct UiElement;
struct Rect;

class UiRenderer {
public:
    /// Hooks a UiRenderer into the world's Renderer as an overlay drawn after the 3D scene (the
    /// overlay owns it, so it goes with the GL context), and SDL's typed text into the focused input
    /// field. False when the world has no Renderer.
    static bool install(World& world, const std::string& assetRoot = "assets");

    /// Reads and decodes the sprite file `key` (a path inside `assetRoot`) as the renderer draws it,
    /// within the sprite rules and size limit; false with `failure` saying what was wrong. No GL needed:
    /// --check-assets decodes every image through it.
    static bool decodeSprite(const std::string& assetRoot, const std::string& key, Image& out,
                             std::string& failure);

    /// Needs a current GL 3.3 context; throws std::runtime_error if its shader does not build.
    UiRenderer(UiSystem& ui, std::string assetRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Lays the UI out for a drawable of this size and draws it into the bound framebuffer.
    void draw(int widthPx, int heightPx);
    /// Makes and uploads the glyph atlases of every text of the scene, hidden ones included, at the
    /// size their panels draw them, and the sprites of every image, so that a panel shown later does
    /// not rasterise its font or decode its pictures in the frame it appears. Atlases of sizes the
    /// scene does not draw (the last scene's) are let go with their textures.
    void prepare();
    /// Glyph atlases uploaded and kept.
    std::size_t atlasTextures() const { return atlases_.size(); }
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    enum Mode { Solid, Sprite, Coverage, kModes };
    struct Batch {
        unsigned texture = 0;
        Mode mode = Solid;
        int scissor[4] = {0, 0, 0, 0};
    };
    void drawCameraImage(const UiElement& e, const UiImage& image, Color color);
    void drawImage(const UiElement& e, const UiImage& image, Color color);
    void drawText(const UiElement& e, const Text& text, Color color);
    /// The size a text is rasterised at: its size on screen, so it stays sharp at any canvas scale.
    static int pixelSizeOf(const UiElement& e, const Text& text);
    static int pixelSizeOf(const Text& text, float pixelsPerUnit);
    /// Draws with every program and texture once, out of sight (see prepare).
    void warmUp();
    /// The GL state the UI draws in, and the state overlays hand back.
    void beginDrawing(int widthPx, int heightPx);
    void endDrawing();
    /// The keyboard / gamepad focus frame around the focused control.
    void drawFocus();
    /// The caret of the field being edited, blinking.
    void drawCaret();
    void use(unsigned texture, Mode mode, const Rect& clip);
    void flush();
    const Texture& sprite(const std::string& name);
    unsigned atlasTexture(const std::shared_ptr<const GlyphAtlas>& atlas);

    UiSystem& ui_;
    std::string assetRoot_;
    std::unique_ptr<ShaderProgram> shaders_[kModes];
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    Batch batch_;
    bool batchOpen_ = false;
    int width_ = 0, height_ = 0;
    bool caretShown_ = false; // a field was being edited at the last draw
    double caretEpoch_ = 0.0; // when the edit began: the caret starts a blink there, visible
    int drawCalls_ = 0;
    std::map<std::string, std::unique_ptr<Texture>> sprites_;
    const Texture* white_ = nullptr; // plain-colour quads sample it, so they draw without a texture
    std::map<const GlyphAtlas*, std::pair<std::shared_ptr<const GlyphAtlas>, unsigned>> atlases_;
};

} // namespace gw
