/*
 * Builds a small road works site into a world: a sun, two cameras, terrain, machines made of
 * primitive shapes, and a UI panel over the view. Most solid things come from one helper that
 * makes an object with a mesh and a material; the machines are trees of such parts, so turning a
 * joint carries its children along. Motion comes from small components that update a material or
 * the countdown each frame. The road's texture scroller links scene and UI: the slider writes its
 * speed and the two buttons only move the slider, which is why the panel is built last.
 */
#include "RenderDemoScene.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

namespace gw {

namespace {

// Scrolls its object's material texture: the road's markings and the excavator's tracks.
class TextureScroller : public Component {
public:
    static void reflect(TypeBuilder<TextureScroller>& t) {
        t.name("DemoTextureScroller");
        t.field("speed", &TextureScroller::speed);
    }
    // In texture repeats per second, so the default moves the image by half a repeat a second
    // along y; the sign sets the direction.
    Vec2 speed{0.0f, 0.5f};
    void update() override {
        if (auto* m = gameObject().getComponent<Material>()) {
            m->mainTextureOffset += speed * time().deltaTime();
            // Only the fraction is kept: a shift by a whole repeat looks the same, and an
            // ever-growing offset would lose float precision. Negative speeds wrap too, since
            // fract turns -0.1 into 0.9.
            m->mainTextureOffset = glm::fract(m->mainTextureOffset);
        }
    }
};

// Fades a part in and out through its colour's alpha.
class Fader : public Component {
public:
    static void reflect(TypeBuilder<Fader>& t) { t.name("DemoFader"); }
    void update() override {
        // The alpha swings between 0.05 and 0.95 about every 4.2 seconds (2 pi / 1.5). It replaces
        // the alpha the material was created with, while red, green and blue stay as they were.
        if (auto* m = gameObject().getComponent<Material>())
            m->color.a = 0.5f + 0.45f * std::sin(float(time().time()) * 1.5f);
    }
};

// The position is relative to the parent, or to the scene when the parent is null. There is no
// rotation parameter: callers turn the returned object themselves, and may hang further parts on
// it.
GameObject& part(World& w, const char* name, Transform* parent, MeshShape shape, Vec3 size, Vec3 pos,
                 Color color, TextureKind tex = TextureKind::None, Vec2 scale = {1, 1}) {
    GameObject& o = w.scene().createObject(name, parent);
    o.transform().setLocalPosition(pos);
    auto& mr = o.addComponent<MeshRenderer>();
    mr.mesh = shape;
    mr.size = size;
    auto& m = o.addComponent<Material>();
    m.color = color;
    m.texture = tex;
    m.mainTextureScale = scale;
    return o;
}

// Parts are laid out around a root at ground level, with the cab towards +z, so `at` and `yaw`
// place the whole truck.
void truck(World& w, Vec3 at, float yaw) {
    GameObject& root = w.scene().createObject("Truck");
    root.transform().setPosition(at);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    Transform* t = &root.transform();
    Color orange(0.95f, 0.55f, 0.1f, 1), dark(0.15f, 0.15f, 0.17f, 1), grey(0.6f, 0.6f, 0.62f, 1);
    part(w, "Chassis", t, MeshShape::Box, {2.2f, 0.4f, 6.5f}, {0, 0.9f, 0}, dark);
    part(w, "Cab", t, MeshShape::Box, {2.3f, 1.8f, 1.8f}, {0, 2.0f, 2.3f}, orange);
    // The cab's front face is at z = 2.3 + 0.9 = 3.2. Centred at 3.21 and 0.05 thick, the glass
    // stands slightly proud of it instead of being buried in the cab.
    part(w, "Windscreen", t, MeshShape::Box, {2.0f, 0.8f, 0.05f}, {0, 2.4f, 3.21f}, {0.3f, 0.45f, 0.6f, 1});
    GameObject& bed = part(w, "Bed", t, MeshShape::Box, {2.4f, 1.3f, 4.0f}, {0, 1.75f, -1.1f}, grey);
    bed.transform().setLocalEulerAngles({-8, 0, 0});
    for (int i = 0; i < 6; ++i) {
        // Pairs of indices share an axle, one in front and two behind, and odd indices take the +x
        // side: i = 3 gives x = 1.15, z = -1.0. The height of 0.55 is half the wheel's diameter,
        // so it rests on the ground.
        float z = i < 2 ? 2.2f : (i < 4 ? -1.0f : -2.4f);
        float x = (i % 2 ? 1.15f : -1.15f);
        GameObject& wheel = part(w, "Wheel", t, MeshShape::Cylinder, {1.1f, 0.5f, 1.1f}, {x, 0.55f, z}, dark);
        // A cylinder stands upright by default; a quarter turn about z lays its axis along the
        // axle. The hub is a child, so it gets the same turn without one of its own.
        wheel.transform().setLocalEulerAngles({0, 0, 90});
        // Slightly longer than the wheel (0.52 against 0.5), so the hub's ends show 0.01 beyond
        // the tyre on both sides and do not share its surface.
        part(w, "Hub", &wheel.transform(), MeshShape::Cylinder, {0.5f, 0.52f, 0.5f}, {0, 0, 0}, grey);
    }
    GameObject& dust = w.scene().createObject("Dust", t);
    // Just behind the chassis, which ends at z = -3.25. As a child of the root, the emitter goes
    // wherever the truck is placed.
    dust.transform().setLocalPosition({0, 0.3f, -3.4f});
    dust.transform().setLocalEulerAngles({-60, 0, 0});
    auto& ps = dust.addComponent<ParticleSystem>();
    ps.rate = 25;
    ps.startSize = 0.8f;
    ps.lifetime = 2.5f;
    ps.startSpeed = 1.2f;
}

// The tracks hang on the root and everything above them on the body, then boom, arm and bucket in
// a chain, so each joint's angle is relative to the part before it.
void excavator(World& w, Vec3 at, float yaw) {
    GameObject& root = w.scene().createObject("Excavator");
    root.transform().setPosition(at);
    root.transform().setLocalEulerAngles({0, yaw, 0});
    Transform* t = &root.transform();
    Color yellow(0.95f, 0.78f, 0.1f, 1), dark(0.2f, 0.2f, 0.2f, 1);
    for (float x : {-1.3f, 1.3f}) {
        GameObject& track = part(w, "Track", t, MeshShape::Box, {0.8f, 0.9f, 4.2f}, {x, 0.45f, 0},
                                 {1, 1, 1, 1}, TextureKind::Tracks, {1, 3});
        track.addComponent<TextureScroller>().speed = {0, 0.3f};
    }
    GameObject& body = part(w, "Body", t, MeshShape::Box, {2.8f, 1.4f, 3.0f}, {0, 1.7f, -0.3f}, yellow);
    // Swings the upper works 25 degrees against the tracks. Cab, counterweight and boom are
    // children of the body and swing with it.
    body.transform().setLocalEulerAngles({0, 25, 0});
    Transform* b = &body.transform();
    part(w, "Cab", b, MeshShape::Box, {1.1f, 1.3f, 1.3f}, {-0.7f, 1.3f, 0.7f}, yellow);
    part(w, "Counterweight", b, MeshShape::Cylinder, {2.6f, 1.0f, 2.6f}, {0, 0.1f, -1.4f}, dark);
    GameObject& boom = part(w, "Boom", b, MeshShape::Box, {0.5f, 0.5f, 4.0f}, {0.6f, 1.6f, 2.6f}, yellow);
    boom.transform().setLocalEulerAngles({-30, 0, 0});
    GameObject& arm =
        part(w, "Arm", &boom.transform(), MeshShape::Box, {0.4f, 0.4f, 3.0f}, {0, -1.2f, 2.6f}, yellow);
    // Pitches add up along the chain: the boom is raised by 30 degrees and the arm turns 75 down
    // from there, so the arm points 45 degrees below the body's level.
    arm.transform().setLocalEulerAngles({75, 0, 0});
    part(w, "Bucket", &arm.transform(), MeshShape::Capsule, {0.9f, 1.2f, 0.9f}, {0, 0, 1.6f}, dark);
}

// Counts the demo's "site time" down on a radial spinner and a text, as the game's timer panel does.
class Countdown : public Component {
public:
    static void reflect(TypeBuilder<Countdown>& t) { t.name("DemoCountdown"); }
    float period = 20.0f;
    // Both handles are held as plain components and cast back in update(), so they must refer to
    // exactly the types noted here. An empty handle just skips its part of the display.
    Ref<Component> spinner; // UiImage
    Ref<Component> label;   // Text
    void update() override {
        // Starts 7 seconds into the period, so the first frame has about 13 of 20 seconds left.
        // The result lies above zero and at most at `period`, and jumps back to the full period
        // when the time runs out.
        const float left = period - std::fmod(float(time().time()) + 7.0f, period);
        if (auto* image = static_cast<UiImage*>(spinner.get())) image->setFillAmount(left / period);
        if (auto* text = static_cast<Text*>(label.get())) {
            // Rounding up means 12.3 shows as 00:13 and the display goes from 00:01 straight to
            // 00:20 without showing zero. The fixed "00:" prefix relies on a period below one
            // minute.
            const int whole = int(std::ceil(left));
            const std::string shown = "00:" + std::string(whole < 10 ? "0" : "") + std::to_string(whole);
            // The text is set only when the shown second changes, not every frame.
            if (text->text() != shown) text->setText(shown);
        }
    }
};

// Both anchors are the same point of the parent, so `size` is the node's real size and `pos` the
// offset of its pivot from that point. With y pointing up, nodes hung from a top corner use a
// negative y.
GameObject& uiNode(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                   Vec2 size) {
    GameObject& o = w.scene().createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// The text gets its own child stretched over the parent, so the parent can carry an image or a
// button as well.
Text& uiLabel(World& w, GameObject& parent, const std::string& text, int size,
              TextAlignment align = TextAlignment::MiddleCenter) {
    GameObject& o = w.scene().createObject("Text", &parent.transform());
    o.addComponent<RectTransform>().stretchToParent();
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    t.alignment = align;
    t.setText(text);
    return t;
}

UiImage& uiImage(GameObject& o, Color color, const std::string& sprite = "builtin:rounded",
                 ImageType type = ImageType::Sliced) {
    auto& image = o.addComponent<UiImage>();
    image.color = color;
    image.sprite = sprite;
    image.type = type;
    return image;
}

// The site panel over the 3D view: a task text with a radial countdown, the road speed on a slider
// with two buttons that step it, as a gameplay panel would show them.
void buildDemoUi(World& world, TextureScroller& roadScroll) {
    registerUiTypes(world.types());
    world.types().add<Countdown>();
    UiSystem::install(world);
    GameObject& canvasObject = world.scene().createObject("DemoCanvas");
    canvasObject.addComponent<Canvas>();
    Transform& root = canvasObject.transform();

    GameObject& panel =
        uiNode(world, "sitePanel", root, Vec2(0, 1), Vec2(0, 1), Vec2(16, -16), Vec2(430, 250));
    uiImage(panel, Color(0.05f, 0.07f, 0.1f, 0.78f));
    Text& title = uiLabel(
        world,
        uiNode(world, "Title", panel.transform(), Vec2(0, 1), Vec2(0, 1), Vec2(20, -14), Vec2(390, 40)),
        "Road works: new surface", 24, TextAlignment::MiddleLeft);
    title.color = Color(1.0f, 0.85f, 0.35f, 1);

    GameObject& spinner =
        uiNode(world, "spinnerImage", panel.transform(), Vec2(0, 1), Vec2(0, 1), Vec2(20, -62), Vec2(96, 96));
    uiImage(spinner, Color(1, 1, 1, 0.15f), "builtin:ring", ImageType::Simple);
    GameObject& spinnerFill =
        uiNode(world, "Fill", spinner.transform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(96));
    // The same ring sprite as the faint one behind it, but filled radially from the top, so the
    // dim ring shows through wherever time has already run out.
    auto& ring = uiImage(spinnerFill, Color(0.25f, 0.85f, 0.45f, 1), "builtin:ring", ImageType::Filled);
    ring.fillMethod = FillMethod::Radial;
    ring.fillOrigin = FillOrigin::Top;
    // This text is a placeholder: the first update of the countdown replaces it with the real
    // remaining time.
    Text& clock = uiLabel(world, spinner, "00:20", 22);
    GameObject& hint =
        uiNode(world, "Hint", panel.transform(), Vec2(0, 1), Vec2(0, 1), Vec2(132, -62), Vec2(280, 96));
    uiLabel(world, hint, "Drive the roller along the marked lane before the time runs out.", 19,
            TextAlignment::MiddleLeft);
    auto& countdown = canvasObject.addComponent<Countdown>();
    countdown.spinner = ring.ref();
    countdown.label = clock.ref();

    GameObject& speedLabel = uiNode(world, "roadSpeedValue", panel.transform(), Vec2(0, 0), Vec2(0, 0),
                                    Vec2(20, 58), Vec2(390, 28));
    Text& speedText = uiLabel(world, speedLabel, "", 20, TextAlignment::MiddleLeft);
    GameObject& sliderObject =
        uiNode(world, "roadSpeed", panel.transform(), Vec2(0, 0), Vec2(0, 0), Vec2(20, 22), Vec2(250, 22));
    uiImage(sliderObject, Color(0.2f, 0.22f, 0.25f, 1), "builtin:rounded", ImageType::Simple);
    auto& slider = sliderObject.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 2;
    // Fill and handle each sit inside a stretched area of the slider. Their own rectangles are
    // handed to the slider below, which places them according to its value.
    GameObject& fillArea =
        uiNode(world, "Fill Area", sliderObject.transform(), Vec2(0), Vec2(0), Vec2(0), Vec2(0));
    fillArea.getComponent<RectTransform>()->stretchToParent();
    GameObject& fill = uiNode(world, "Fill", fillArea.transform(), Vec2(0), Vec2(0), Vec2(0), Vec2(0));
    uiImage(fill, Color(0.2f, 0.6f, 1.0f, 1), "builtin:rounded", ImageType::Simple);
    GameObject& area =
        uiNode(world, "Handle Slide Area", sliderObject.transform(), Vec2(0), Vec2(0), Vec2(0), Vec2(0));
    area.getComponent<RectTransform>()->stretchToParent();
    GameObject& handle =
        uiNode(world, "Handle", area.transform(), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(34, 12));
    uiImage(handle, Color(1), "builtin:circle", ImageType::Simple);
    slider.fillRect = fill.ref();
    slider.handleRect = handle.ref();
    // The listener outlives this function, so it captures handles by value and resolves them again
    // on each call, doing nothing for one that comes back null.
    const Ref<Component> scroll = roadScroll.ref();
    const Ref<Component> speedShown = speedText.ref();
    slider.onValueChanged.addListener([scroll, speedShown](const Value& v) {
        const float speed = valueToFloat(v);
        if (auto* s = static_cast<TextureScroller*>(scroll.get())) s->speed = {0, speed};
        if (auto* t = static_cast<Text*>(speedShown.get())) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "Road marking speed %.2f", double(speed));
            t->setText(buf);
        }
    });
    // Set only after the listener is attached, so the starting speed of 0.8 also fills in the
    // label, which was created empty.
    slider.setValue(roadScroll.speed.y);

    const char* names[] = {"SlowerRoad", "FasterRoad"};
    const char* captions[] = {"-", "+"};
    for (int i = 0; i < 2; ++i) {
        // The buttons start at x = 290 and 354; at 56 wide they leave a gap of 8 and end at 410,
        // which keeps the panel's margin of 20 on the right.
        GameObject& b = uiNode(world, names[i], panel.transform(), Vec2(0, 0), Vec2(0, 0),
                               Vec2(290.0f + 64.0f * float(i), 12), Vec2(56, 42));
        uiImage(b, i == 0 ? Color(0.85f, 0.3f, 0.2f, 1) : Color(0.2f, 0.7f, 0.3f, 1));
        auto& button = b.addComponent<Button>();
        const float step = i == 0 ? -0.25f : 0.25f;
        const Ref<Component> s = slider.ref();
        button.onClick.addListener([s, step] {
            // Goes through the slider rather than the scroller, so handle, label and road speed
            // stay in step: from 0.80, one press gives 0.55 or 1.05.
            if (auto* sl = static_cast<Slider*>(s.get())) sl->setValue(sl->value() + step);
        });
        uiLabel(world, b, captions[i], 30);
    }
}

} // namespace

// The returned camera pointer does not own anything; the camera belongs to the world and the
// pointer must not be used after it is gone.
RenderDemo buildRenderDemo(World& world) {
    registerRenderTypes(world.types());
    world.types().add<TextureScroller>();
    world.types().add<Fader>();
    Scene& s = world.scene();
    RenderDemo demo;

    GameObject& env = s.createObject("Environment");
    auto& settings = env.addComponent<RenderSettings>();
    settings.fogStart = 80;
    settings.fogEnd = 260;
    GameObject& sun = s.createObject("Sun", &env.transform());
    sun.transform().setLocalEulerAngles({45, -35, 0});
    sun.addComponent<Light>();

    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({-9, 7.5f, -16});
    cam.transform().setLocalEulerAngles({18, 28, 0});
    // The far plane lies well beyond the fog's end at 260, so distant ground fades out before it
    // could be clipped.
    cam.addComponent<Camera>().farClipPlane = 500;

    // Gentle hills either side of a flat strip where the road runs.
    const int n = 65;
    // Row by row along x, one row per z step. 65 samples a side make 64 cells of 3.125 units on
    // the 200 unit ground.
    std::vector<float> heights(std::size_t(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float fx = float(x) / float(n - 1) - 0.5f, fz = float(z) / float(n - 1);
            // Zero while |fx| is at most 0.075, which is 15 units either side of the centre line;
            // beyond that it rises to 0.85 at the edges.
            float away = std::max(0.0f, std::abs(fx) * 2.0f - 0.15f);
            // Squaring makes the hills start without a kink. The wave factor stays between 1 and
            // 11, so hills only go up. The final -0.05 puts the flat strip just below zero, under
            // the road at 0.02, so the two surfaces do not flicker through each other.
            heights[std::size_t(z) * n + x] =
                away * away * (6.0f + 3.0f * std::sin(fz * 9.0f) + 2.0f * std::cos(fx * 17.0f)) - 0.05f;
        }
    GameObject& ground = s.createObject("Ground");
    auto& terrain = ground.addComponent<MeshRenderer>();
    terrain.mesh = MeshShape::Terrain;
    terrain.size = {200, 0, 200};
    terrain.setHeights(n, n, heights);
    auto& grass = ground.addComponent<Material>();
    grass.texture = TextureKind::Grass;
    grass.mainTextureScale = {40, 40};

    // 25 repeats over 200 units give 8 units each, the same as the road's width, so the markings
    // are not stretched.
    GameObject& road = part(world, "Road", nullptr, MeshShape::Plane, {8, 0, 200}, {0, 0.02f, 0},
                            {1, 1, 1, 1}, TextureKind::RoadMarking, {1, 25});
    road.getComponent<MeshRenderer>()->castShadows = false;
    auto& roadScroll = road.addComponent<TextureScroller>();
    roadScroll.speed = {0, 0.8f};

    GameObject& pad = part(world, "ConcretePad", nullptr, MeshShape::Box, {10, 0.2f, 10}, {11, 0.1f, 8},
                           {1, 1, 1, 1}, TextureKind::Concrete, {3, 3});
    (void)pad;
    part(world, "DirtPile", nullptr, MeshShape::Cone, {6, 2.5f, 6}, {-9, 1.2f, 10}, {1, 1, 1, 1},
         TextureKind::Dirt, {3, 2});
    // Mostly buried: the centre is 1 below zero and the radius 2.5, so a low dome of 1.5 remains
    // visible.
    part(world, "DirtMound", nullptr, MeshShape::Sphere, {5, 5, 5}, {-12, -1.0f, 16}, {1, 1, 1, 1},
         TextureKind::Dirt, {4, 2});

    truck(world, {1.8f, 0, 6}, 0);
    excavator(world, {-7, 0, 4}, 30);

    // A mixer pouring concrete onto the pad.
    GameObject& drum = part(world, "MixerDrum", nullptr, MeshShape::Capsule, {2.2f, 4.0f, 2.2f},
                            {12, 3.0f, 14}, {0.85f, 0.85f, 0.9f, 1});
    drum.transform().setLocalEulerAngles({70, 0, 0});
    GameObject& chute = s.createObject("Chute");
    chute.transform().setPosition({12, 2.6f, 11.2f});
    chute.transform().setLocalEulerAngles({180, 0, 0});
    auto& pour = chute.addComponent<ParticleSystem>();
    pour.preset = ParticlePreset::Concrete;
    pour.rate = 60;
    pour.startSpeed = 0.6f;
    pour.startSize = 0.35f;
    pour.spreadDegrees = 8;
    pour.lifetime = 0.7f;

    // Traffic cones and a glass booth that fades.
    for (int i = 0; i < 5; ++i) {
        // The row stands at x = 4.6, just outside the road's edge at 4, from z = 2 to z = 12.
        GameObject& c = part(world, "TrafficCone", nullptr, MeshShape::Cone, {0.5f, 0.8f, 0.5f},
                             {4.6f, 0.4f, 2.0f + 2.5f * float(i)}, {1.0f, 0.35f, 0.05f, 1});
        // Wider than the cone at this height, where the cone is about 0.22 across, so the band
        // shows all round.
        part(world, "Stripe", &c.transform(), MeshShape::Cylinder, {0.34f, 0.12f, 0.34f}, {0, 0.05f, 0},
             {1, 1, 1, 1});
    }
    GameObject& booth = part(world, "Booth", nullptr, MeshShape::Box, {2, 2.5f, 2}, {6.5f, 1.25f, -2},
                             {0.6f, 0.85f, 1.0f, 0.45f});
    // The material has to be marked transparent for its alpha to show as glass; the fader then
    // drives that alpha.
    booth.getComponent<Material>()->transparent = true;
    booth.addComponent<Fader>();

    // The route line to the next task, drawn on the ground with arrows.
    GameObject& route = s.createObject("RouteLine");
    auto& line = route.addComponent<LineRenderer>();
    line.alignment = LineAlignment::Flat;
    line.width = 1.2f;
    line.textureTiling = 1.5f;
    // 25 points for 24 segments, so both ends of the curve are included.
    for (int i = 0; i <= 24; ++i) {
        float t = float(i) / 24.0f;
        // x grows with the square of t while z grows evenly, so the route sets off along the road
        // and bends right: (-2, -6) at the start, (1.25, 2) halfway, (11, 10) at the end.
        line.positions.push_back({-2.0f + 13.0f * t * t, 0.08f, -6.0f + 16.0f * t});
    }
    auto& arrows = route.addComponent<Material>();
    arrows.texture = TextureKind::Arrow;
    arrows.color = {0.2f, 0.9f, 1.0f, 0.9f};
    arrows.unlit = true;
    arrows.alphaCutoff = 0.3f;
    route.addComponent<TextureScroller>().speed = {0, -1.0f};

    // A rope from the excavator towards the truck (view-aligned line).
    GameObject& rope = s.createObject("Rope");
    auto& r = rope.addComponent<LineRenderer>();
    r.width = 0.08f;
    r.color = {0.1f, 0.1f, 0.1f, 1};
    r.positions = {{-5.5f, 5.5f, 6.5f}, {-2, 4.2f, 7}, {1.8f, 3.4f, 6}};

    // Top-down map camera drawing into a texture.
    GameObject& map = s.createObject("MapCamera");
    map.transform().setPosition({0, 60, 5});
    // A pitch of 90 degrees points the camera straight down.
    map.transform().setLocalEulerAngles({90, 0, 0});
    auto& mc = map.addComponent<Camera>();
    mc.orthographic = true;
    mc.orthographicSize = 25;
    // Square, like the area the demo program copies it into, so the map is not distorted.
    mc.targetTextureWidth = 256;
    mc.targetTextureHeight = 256;
    mc.clearFlags = CameraClear::SolidColor;
    mc.backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    mc.depth = -1;
    demo.mapCamera = &mc;

    // Needs the road's scroller with its speed already set, because the slider takes its first
    // value from there.
    buildDemoUi(world, roadScroll);
    return demo;
}

} // namespace gw
