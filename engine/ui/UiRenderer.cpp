#include "engine/ui/UiRenderer.h"

#include "engine/render/GlApi.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stb_image.h>

#include "engine/core/DataFile.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace gw {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// After a #define MODE line: 0 a plain colour, 1 a sprite, 2 a glyph atlas's coverage. One program
// each, since a software rasteriser samples the texture even on the branch that ignores it, and most
// of the UI's pixels (dimmed backgrounds, cards, bars) are plain colour.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if MODE == 0
    fragColor = vColor;
#elif MODE == 1
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#endif
}
)";

// White shapes the UI draws itself, anti-aliased over a pixel at the edge.
Image shape(const std::string& name) {
    const int n = name == "white" ? 4 : 128;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float px = (float(x) + 0.5f) / float(n) * 2.0f - 1.0f;
            const float py = (float(y) + 0.5f) / float(n) * 2.0f - 1.0f;
            const float pixel = 2.0f / float(n);
            float inside = 1.0f; // signed distance, negative inside
            if (name == "circle") {
                inside = std::sqrt(px * px + py * py) - 1.0f;
            } else if (name == "ring") {
                inside = std::abs(std::sqrt(px * px + py * py) - 0.82f) - 0.18f;
            } else if (name == "rounded") {
                const float r = 0.35f;
                const float qx = std::max(std::abs(px) - (1.0f - r), 0.0f);
                const float qy = std::max(std::abs(py) - (1.0f - r), 0.0f);
                inside = std::sqrt(qx * qx + qy * qy) - r;
            } else {
                inside = -1.0f;
            }
            const float a = std::clamp(0.5f - inside / pixel, 0.0f, 1.0f);
            std::uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(std::lround(a * 255.0f));
        }
    }
    return img;
}

} // namespace

bool UiRenderer::install(World& world, const std::string& assetRoot) {
    Renderer* renderer = world.service<Renderer>();
    if (!renderer) return false;
    UiSystem& ui = UiSystem::install(world);
    ui.setScreenSize(Vec2(float(renderer->pixelWidth()), float(renderer->pixelHeight())));
    auto drawer = std::make_shared<UiRenderer>(ui, assetRoot);
    SDL_Window* window = renderer->sdlWindow();
    renderer->onPrepare([weak = std::weak_ptr<UiRenderer>(drawer)] {
        if (auto d = weak.lock()) d->prepare();
    });
    renderer->addOverlay([drawer, window, &ui](int w, int h) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) ui.setWindowScale(Vec2(float(w) / float(ww), float(h) / float(wh)));
        drawer->draw(w, h);
    });
    // Typed characters come only as SDL text events (keys alone do not say what a layout types).
    if (auto* sdl = world.service<SdlInput>())
        sdl->addEventHook([&ui](const SDL_Event& e) {
            if (e.type == SDL_TEXTINPUT) ui.typeText(e.text.text);
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) ui.backspacePressed();
            return false;
        });
    return true;
}

UiRenderer::UiRenderer(UiSystem& ui, std::string assetRoot) : ui_(ui), assetRoot_(std::move(assetRoot)) {
    for (int mode = 0; mode < kModes; ++mode) {
        std::string fragment = "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + kFragment;
        shaders_[mode] = std::make_unique<ShaderProgram>("ui", kVertex, fragment.c_str());
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    white_ = &sprite("builtin:white");
}

UiRenderer::~UiRenderer() {
    for (auto& [key, entry] : atlases_)
        glDeleteTextures(1, &entry.second);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::decodeSprite(const std::string& assetRoot, const std::string& key, Image& out,
                              std::string& failure) {
    std::string expected;
    if (!UiImage::acceptSprite(key, expected)) {
        failure = "expected " + expected;
        return false;
    }
    std::string bytes;
    try {
        bytes = DataFile::read(assetRoot + "/" + key, UiImage::kMaxSpriteBytes);
    } catch (const DataFileError& e) {
        failure = "expected " + e.expected();
        return false;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                int(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        failure = stbi_failure_reason();
        return false;
    }
    out = Image(w, h);
    std::copy_n(data, std::size_t(w) * std::size_t(h) * 4, out.rgba.data());
    stbi_image_free(data);
    return true;
}

const Texture& UiRenderer::sprite(const std::string& name) {
    const std::string key = name.empty() ? "builtin:white" : name;
    if (auto it = sprites_.find(key); it != sprites_.end()) return *it->second;
    Image img;
    if (key.rfind("builtin:", 0) == 0) {
        img = shape(key.substr(8));
    } else {
        std::string failure;
        if (!decodeSprite(assetRoot_, key, img, failure)) {
            ui_.world().log().dataError(assetRoot_ + "/" + key + ": cannot load sprite (" + failure +
                                        "); drawing the plain colour instead");
            img = shape("white");
        }
    }
    auto& slot = sprites_[key];
    slot = std::make_unique<Texture>(img, false);
    return *slot;
}

unsigned UiRenderer::atlasTexture(const std::shared_ptr<const GlyphAtlas>& shared) {
    const GlyphAtlas& atlas = *shared;
    if (auto it = atlases_.find(&atlas); it != atlases_.end()) return it->second.second;
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture is the bitmap from now on; only the glyphs' places and metrics are read again.
    atlas.releasePixels();
    // Keep the atlas alive as long as its texture: the key is its address.
    atlases_[&atlas] = std::make_pair(shared, id);
    return id;
}

void UiRenderer::use(unsigned texture, Mode mode, const Rect& clip) {
    Batch b;
    b.texture = texture;
    b.mode = mode;
    b.scissor[0] = int(std::floor(clip.min.x));
    b.scissor[1] = int(std::floor(clip.min.y));
    b.scissor[2] = std::max(0, int(std::ceil(clip.max.x)) - b.scissor[0]);
    b.scissor[3] = std::max(0, int(std::ceil(clip.max.y)) - b.scissor[1]);
    if (batchOpen_ && b.texture == batch_.texture && b.mode == batch_.mode &&
        std::equal(b.scissor, b.scissor + 4, batch_.scissor))
        return;
    flush();
    batch_ = b;
    batchOpen_ = true;
}

void UiRenderer::flush() {
    if (!batchOpen_ || vertices_.empty()) {
        vertices_.clear();
        return;
    }
    glScissor(batch_.scissor[0], batch_.scissor[1], batch_.scissor[2], batch_.scissor[3]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    shaders_[batch_.mode]->use();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiRenderer::draw(int widthPx, int heightPx) {
    drawCalls_ = 0;
    if (widthPx <= 0 || heightPx <= 0) return;
    width_ = widthPx;
    height_ = heightPx;
    ui_.setScreenSize(Vec2(float(widthPx), float(heightPx)));
    ui_.layout();
    // Copy what is needed: drawing a text may load a font, which must not disturb the layout.
    const std::vector<UiElement> elements = ui_.elements();
    // Atlases this screen needs and does not have are made together rather than one by one.
    std::vector<std::pair<std::string, int>> fonts;
    for (const UiElement& e : elements)
        if (auto* text = dynamic_cast<const Text*>(e.graphic); text && !text->text().empty())
            fonts.emplace_back(text->font, pixelSizeOf(e, *text));
    ui_.fonts().makeAtlases(fonts);

    beginDrawing(widthPx, heightPx);
    for (const UiElement& e : elements) {
        if (!e.graphic) continue;
        Color color = e.graphic->color;
        if (e.selectable) color *= e.selectable->tint();
        if (color.w <= 0.0f) continue;
        if (auto* image = dynamic_cast<const UiImage*>(e.graphic))
            drawImage(e, *image, color);
        else if (auto* text = dynamic_cast<const Text*>(e.graphic))
            drawText(e, *text, color);
    }
    drawCaret();
    drawFocus();
    flush();
    endDrawing();
}

void UiRenderer::drawCaret() {
    auto rect = ui_.caretRect();
    const bool editing = rect.has_value();
    const bool started = editing && !caretShown_;
    caretShown_ = editing;
    if (!rect) return;
    // Blinks on the wall clock, as a caret does everywhere: the picture alone, never the game's time
    // or its trace. Shown for the first half of each period, so it is there the moment editing starts.
    using Clock = std::chrono::steady_clock;
    const double seconds = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (started) caretEpoch_ = seconds;
    if (std::fmod(seconds - caretEpoch_, 1.06) >= 0.53) return;
    const Rect screen{Vec2(0.0f), Vec2(float(width_), float(height_))};
    use(white_->id(), Solid, screen);
    // In the colour of the field's text, so it reads wherever the text does.
    Color c(1.0f, 1.0f, 1.0f, 1.0f);
    if (const InputField* field = ui_.focusedField())
        if (const GameObject* label = field->textComponent.get())
            if (const Text* text = label->getComponent<Text>()) c = Color(Vec3(text->color), 1.0f);
    const Vec2 a = rect->min, b = rect->max;
    const Vertex v[6] = {{a.x, a.y, 0, 0, c.x, c.y, c.z, c.w}, {b.x, a.y, 1, 0, c.x, c.y, c.z, c.w},
                         {b.x, b.y, 1, 1, c.x, c.y, c.z, c.w}, {a.x, a.y, 0, 0, c.x, c.y, c.z, c.w},
                         {b.x, b.y, 1, 1, c.x, c.y, c.z, c.w}, {a.x, b.y, 0, 1, c.x, c.y, c.z, c.w}};
    vertices_.insert(vertices_.end(), v, v + 6);
}

void UiRenderer::beginDrawing(int widthPx, int heightPx) {
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    for (auto& shader : shaders_) {
        shader->use();
        shader->set("uScreen", Vec2(float(widthPx), float(heightPx)));
        shader->set("uTexture", 0);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    batchOpen_ = false;
}

void UiRenderer::endDrawing() {
    batchOpen_ = false;
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND); // as the renderer hands overlays over: no blending, no depth test
}

void UiRenderer::prepare() {
    // Sprites of hidden images too: decoding a picture in the frame its panel opens shows as a stall.
    for (const UiImage* image : ui_.world().scene().findObjectsOfType<UiImage>(true))
        if (!image->camera) sprite(image->sprite);
    // Hidden texts' atlases at the size their panel will draw them, scaled panels included.
    std::vector<std::pair<std::string, int>> wanted;
    for (const Text* text : ui_.world().scene().findObjectsOfType<Text>(true))
        if (float pixels = ui_.pixelsPerUnit(text->gameObject()); pixels > 0.0f)
            wanted.emplace_back(text->font, pixelSizeOf(*text, pixels));
    // What the last scene alone drew goes: each scene keeps only its own sizes, instead of every
    // size any scene ever drew (a level's panels and the menu's titles draw at some thirty).
    ui_.fonts().keepOnly(wanted);
    for (auto it = atlases_.begin(); it != atlases_.end();) {
        if (it->second.first.use_count() > 1) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.second);
        it = atlases_.erase(it);
    }
    ui_.fonts().makeAtlases(wanted);
    for (const auto& [font, size] : wanted) {
        try {
            atlasTexture(ui_.fonts().atlas(font, size));
        } catch (const std::exception&) {
            // Reported when the text is drawn, as it always was.
        }
    }
    warmUp();
}

void UiRenderer::warmUp() {
    // One triangle in the corner pixel, drawn over by the picture the renderer then draws as a scene
    // loads, for each program with each texture it will sample: the driver builds its code the first
    // time a program meets a texture of a given format and size, which would otherwise happen in the
    // frame a panel opens.
    beginDrawing(std::max(width_, 1), std::max(height_, 1));
    const Rect corner{Vec2(0.0f), Vec2(1.0f)};
    auto triangle = [&](unsigned texture, Mode mode) {
        batchOpen_ = false;
        use(texture, mode, corner);
        vertices_ = {{0, 0, 0, 0, 1, 1, 1, 0}, {1, 0, 1, 0, 1, 1, 1, 0}, {0, 1, 0, 1, 1, 1, 1, 0}};
        flush();
    };
    triangle(white_->id(), Solid);
    for (const auto& [name, texture] : sprites_)
        triangle(texture->id(), Sprite);
    for (const auto& [atlas, entry] : atlases_)
        triangle(entry.second, Coverage);
    endDrawing();
}

void UiRenderer::drawFocus() {
    FocusNavigator& nav = ui_.navigator();
    if (!nav.highlightShown()) return;
    auto rect = nav.focusRect();
    if (!rect) return;
    // A white frame just outside the control, on top of everything, with dark edges so that it
    // reads on light and dark panels alike (and is not taken for the game's own yellow marks).
    const float scale = std::max(1.0f, float(height_) / 720.0f);
    const float gap = 4.0f * scale, thick = 6.0f * scale, edge = 2.0f * scale;
    const Rect screen{Vec2(0.0f), Vec2(float(width_), float(height_))};
    use(white_->id(), Solid, screen);
    auto frame = [&](Rect r, float t, Color c) {
        auto quad = [&](Vec2 a, Vec2 b) {
            const Vertex v[6] = {{a.x, a.y, 0, 0, c.x, c.y, c.z, c.w}, {b.x, a.y, 1, 0, c.x, c.y, c.z, c.w},
                                 {b.x, b.y, 1, 1, c.x, c.y, c.z, c.w}, {a.x, a.y, 0, 0, c.x, c.y, c.z, c.w},
                                 {b.x, b.y, 1, 1, c.x, c.y, c.z, c.w}, {a.x, b.y, 0, 1, c.x, c.y, c.z, c.w}};
            vertices_.insert(vertices_.end(), v, v + 6);
        };
        quad(r.min, Vec2(r.max.x, r.min.y + t));
        quad(Vec2(r.min.x, r.max.y - t), r.max);
        quad(Vec2(r.min.x, r.min.y + t), Vec2(r.min.x + t, r.max.y - t));
        quad(Vec2(r.max.x - t, r.min.y + t), Vec2(r.max.x, r.max.y - t));
    };
    const Rect inner{rect->min - Vec2(gap), rect->max + Vec2(gap)};
    const Rect outer{inner.min - Vec2(thick), inner.max + Vec2(thick)};
    frame(Rect{outer.min - Vec2(edge), outer.max + Vec2(edge)}, edge, Color(0.05f, 0.05f, 0.08f, 0.85f));
    frame(outer, thick, Color(1.0f, 1.0f, 1.0f, 1.0f));
    frame(inner, edge, Color(0.05f, 0.05f, 0.08f, 0.6f));
}

void UiRenderer::drawImage(const UiElement& e, const UiImage& image, Color color) {
    if (image.camera) {
        drawCameraImage(e, image, color);
        return;
    }
    const Texture& tex = sprite(image.sprite);
    const Mode mode = &tex == white_ ? Solid : Sprite;
    Rect r = e.local;
    if (image.preserveAspect && tex.width() > 0 && tex.height() > 0) {
        const float aspect = float(tex.width()) / float(tex.height());
        Vec2 size = r.size();
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        const Vec2 c = r.center();
        r = Rect{c - size * 0.5f, c + size * 0.5f};
    }
    if (image.type == ImageType::Sliced && tex.width() > 0 && tex.height() > 0) {
        // Nine patches: the corners keep their size, the edges stretch one way, the middle both.
        const float border = std::clamp(image.sliceBorder, 0.0f, std::min(r.size().x, r.size().y) * 0.5f);
        const float xs[4] = {r.min.x, r.min.x + border, r.max.x - border, r.max.x};
        const float ys[4] = {r.min.y, r.min.y + border, r.max.y - border, r.max.y};
        const float bu = std::min(image.sliceBorder / float(tex.width()), 0.5f);
        const float bv = std::min(image.sliceBorder / float(tex.height()), 0.5f);
        const float us[4] = {0.0f, bu, 1.0f - bu, 1.0f};
        const float vs[4] = {0.0f, bv, 1.0f - bv, 1.0f};
        use(tex.id(), mode, e.clip);
        auto v = [&](int i, int j) {
            const Vec2 p = e.toScreen.apply(Vec2(xs[i], ys[j]));
            return Vertex{p.x, p.y, us[i], vs[j], color.x, color.y, color.z, color.w};
        };
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                vertices_.insert(vertices_.end(), {v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j),
                                                   v(i + 1, j + 1), v(i, j + 1)});
        return;
    }
    std::vector<Vec2> poly;
    if (image.type == ImageType::Filled)
        poly = FillGeometry::polygon(image.fillMethod, image.fillOrigin, image.fillAmount(),
                                     image.fillClockwise);
    else
        poly = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (poly.size() < 3) return;
    use(tex.id(), mode, e.clip);
    auto vertex = [&](Vec2 n) {
        const Vec2 p = e.toScreen.apply(r.pointAt(n));
        return Vertex{p.x, p.y, n.x, n.y, color.x, color.y, color.z, color.w};
    };
    const Vertex first = vertex(poly[0]);
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        vertices_.push_back(first);
        vertices_.push_back(vertex(poly[i]));
        vertices_.push_back(vertex(poly[i + 1]));
    }
}

void UiRenderer::drawCameraImage(const UiElement& e, const UiImage& image, Color color) {
    const Renderer* renderer = ui_.world().service<Renderer>();
    const unsigned id = renderer ? renderer->cameraTexture(*image.camera) : 0;
    if (id == 0) return; // the camera has not drawn yet
    std::vector<Vec2> poly;
    if (image.circular) {
        constexpr int kSides = 48;
        for (int i = 0; i < kSides; ++i) {
            const float a = 2.0f * 3.14159265f * float(i) / float(kSides);
            poly.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
    } else {
        poly = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    use(id, Sprite, e.clip);
    // A camera's picture has its first row at the bottom; the UI's v runs downwards.
    auto vertex = [&](Vec2 n) {
        const Vec2 p = e.toScreen.apply(e.local.pointAt(n));
        return Vertex{p.x, p.y, n.x, 1.0f - n.y, color.x, color.y, color.z, color.w};
    };
    const Vertex first = vertex(poly[0]);
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        vertices_.push_back(first);
        vertices_.push_back(vertex(poly[i]));
        vertices_.push_back(vertex(poly[i + 1]));
    }
}

int UiRenderer::pixelSizeOf(const UiElement& e, const Text& text) {
    return pixelSizeOf(text, std::sqrt(std::abs(e.toScreen.determinant())));
}

int UiRenderer::pixelSizeOf(const Text& text, float pixelsPerUnit) {
    return std::clamp(int(std::lround(float(text.fontSize) * pixelsPerUnit)), 1, 512);
}

void UiRenderer::drawText(const UiElement& e, const Text& text, Color color) {
    if (text.text().empty()) return;
    const int pixelSize = pixelSizeOf(e, text);
    std::shared_ptr<const GlyphAtlas> atlas;
    try {
        atlas = ui_.fonts().atlas(text.font, pixelSize);
    } catch (const std::exception& ex) {
        ui_.world().log().error(ex.what());
        return;
    }
    const float unitsPerPx = float(text.fontSize) / float(pixelSize);
    TextLayout layout;
    layout.layout(text.text(), *atlas, e.local.size() / unitsPerPx, text.alignment, text.wrap,
                  text.lineSpacing);
    use(atlasTexture(atlas), Coverage, e.clip);
    for (const GlyphQuad& q : layout.quads()) {
        const Vec2 a = e.toScreen.apply(e.local.min + q.min * unitsPerPx);
        const Vec2 b = e.toScreen.apply(e.local.min + Vec2(q.max.x, q.min.y) * unitsPerPx);
        const Vec2 c = e.toScreen.apply(e.local.min + q.max * unitsPerPx);
        const Vec2 d = e.toScreen.apply(e.local.min + Vec2(q.min.x, q.max.y) * unitsPerPx);
        const Vertex va{a.x, a.y, q.uvMin.x, q.uvMin.y, color.x, color.y, color.z, color.w};
        const Vertex vb{b.x, b.y, q.uvMax.x, q.uvMin.y, color.x, color.y, color.z, color.w};
        const Vertex vc{c.x, c.y, q.uvMax.x, q.uvMax.y, color.x, color.y, color.z, color.w};
        const Vertex vd{d.x, d.y, q.uvMin.x, q.uvMax.y, color.x, color.y, color.z, color.w};
        vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
    }
}

} // namespace gw
