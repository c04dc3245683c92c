// Opens a window, shows a gameplay-like UI panel (text, a radial countdown spinner, a slider, hold
// buttons, a progress bar, a name field) over an empty scene and saves a screenshot:
//   ui_demo [--screenshot FILE] [--seconds S]
// Used to look at the UI renderer under xvfb-run.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

using namespace gw;

namespace {

// Both anchors take the same point of the parent, given as a fraction with (0, 0) at the bottom
// left and (1, 1) at the top right. The object therefore doesn't stretch: size is its full size
// and pos its offset from that point. A caller that wants a stretched rect calls stretchToParent()
// afterwards, which makes the values passed here placeholders.
GameObject& node(World& w, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = w.scene().createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// The text gets a child object of its own, stretched over the parent, so the parent can carry an
// image or a control. The component is returned for callers that must still change it, as the name
// field does with its alignment.
Text& label(World& w, GameObject& parent, const std::string& s, int size, Color c = Color(1)) {
    GameObject& o = w.scene().createObject("Text", &parent.transform());
    o.addComponent<RectTransform>().stretchToParent();
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    t.color = c;
    t.setText(s);
    return t;
}

} // namespace

// Setup runs in a fixed order: component types, the renderer, the UI renderer, the scene, and only
// then the frames that lead to the screenshot.
int main(int argc, char** argv) {
    std::string shot = "ui_demo.png";
    float seconds = 0.5f;
    for (int i = 1; i < argc; ++i) {
        // An option counts only when a value follows it, and ++i consumes that value. An option
        // that comes last is ignored, as is an unknown argument.
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            shot = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::stof(argv[++i]);
    }
    World world;
    registerRenderTypes(world.types());
    registerUiTypes(world.types());
    RendererOptions o;
    // Each step below advances a fixed 1/60 s, so the run needn't wait for the display.
    o.window.vsync = false;
    std::string error;
    auto renderer = Renderer::create(world, o, &error);
    if (!renderer) {
        std::fprintf(stderr, "ui_demo: no window: %s\n", error.c_str());
        return 1;
    }
    UiRenderer::install(world);
    GameObject& cam = world.scene().createObject("Camera");
    cam.addComponent<Camera>();

    GameObject& canvasObject = world.scene().createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    Transform& root = canvasObject.transform();

    // Anchored to the top centre; y grows upwards, so -60 moves the panel down into the screen.
    GameObject& panel = node(world, "timeShowPanel", root, Vec2(0.5f, 1.0f), Vec2(0, -60), Vec2(520, 90));
    panel.addComponent<UiImage>().color = Color(0.05f, 0.08f, 0.12f, 0.75f);
    panel.getComponent<UiImage>()->sprite = "builtin:rounded";
    panel.getComponent<UiImage>()->type = ImageType::Sliced;
    label(world, panel, "Load the dumper: 01:29", 34);

    GameObject& spinner = node(world, "spinnerImage", root, Vec2(0.5f), Vec2(0, 60), Vec2(160, 160));
    auto& ring = spinner.addComponent<UiImage>();
    ring.sprite = "builtin:ring";
    ring.color = Color(1.0f, 0.75f, 0.1f, 1.0f);
    ring.type = ImageType::Filled;
    // Shows 62 % of the ring. No fillMethod is set, so the component's default applies, unlike the
    // bar below, which asks for a horizontal fill.
    ring.setFillAmount(0.62f);
    label(world, spinner, "3", 64);

    GameObject& bar = node(world, "levelProgressBar", root, Vec2(0.5f), Vec2(0, -70), Vec2(400, 24));
    bar.addComponent<UiImage>().color = Color(0.2f, 0.2f, 0.2f, 0.9f);
    GameObject& barFill = node(world, "Fill", bar.transform(), Vec2(0), Vec2(0), Vec2(0));
    // The fill covers the whole bar and setFillAmount() decides how much of it is drawn: 0.4 of
    // 400 units is the leftmost 160.
    barFill.getComponent<RectTransform>()->stretchToParent();
    auto& fillImage = barFill.addComponent<UiImage>();
    fillImage.color = Color(0.2f, 0.8f, 0.3f, 1.0f);
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillOrigin = FillOrigin::Left;
    fillImage.setFillAmount(0.4f);

    GameObject& sliderObject =
        node(world, "rotatorSlider", root, Vec2(0.5f, 0.0f), Vec2(0, 90), Vec2(500, 30));
    sliderObject.addComponent<UiImage>().color = Color(0.15f, 0.15f, 0.15f, 0.9f);
    auto& slider = sliderObject.addComponent<Slider>();
    slider.minValue = -1;
    slider.maxValue = 1;
    GameObject& fill = node(world, "Fill", sliderObject.transform(), Vec2(0), Vec2(0), Vec2(0));
    fill.addComponent<UiImage>().color = Color(0.25f, 0.55f, 1.0f, 1.0f);
    // The handle gets this full-size area as its parent, while the fill sits directly under the
    // slider.
    GameObject& area = node(world, "Handle Slide Area", sliderObject.transform(), Vec2(0), Vec2(0), Vec2(0));
    area.getComponent<RectTransform>()->stretchToParent();
    GameObject& handle = node(world, "Handle", area.transform(), Vec2(0), Vec2(0),
                              Vec2(44, 14)); // the handle spans the track's height plus 14
    auto& knob = handle.addComponent<UiImage>();
    knob.sprite = "builtin:circle";
    // The slider knows its parts only through these references, so they are set, like the range,
    // before the value.
    slider.fillRect = fill.ref();
    slider.handleRect = handle.ref();
    // On the range -1 to 1 this lies (0.35 + 1) / 2 = 0.675 of the way along.
    slider.setValue(0.35f);

    const char* names[] = {"RotateLeft", "RotateRight", "RopeUp", "RopeDown"};
    for (int i = 0; i < 4; ++i) {
        // The buttons stack upwards from the bottom right corner at y = 80, 190, 300 and 410; a
        // step of 110 with a height of 90 leaves gaps of 20.
        GameObject& b =
            node(world, names[i], root, Vec2(1.0f, 0.0f), Vec2(-90, 80 + 110 * float(i)), Vec2(140, 90));
        auto& img = b.addComponent<UiImage>();
        img.sprite = "builtin:rounded";
        img.type = ImageType::Sliced;
        img.color = Color(0.9f, 0.45f, 0.1f, 1.0f);
        b.addComponent<Button>();
        label(world, b, names[i], 22);
    }
    // The lookup goes by object name and the result is used unchecked, so this must follow the
    // loop that creates RopeDown with its Button; renaming the entry in names means changing it
    // here too. Indexing the pointer with [0] is the same as dereferencing it.
    Button& disabled = world.scene().find("//RopeDown")->getComponent<Button>()[0];
    disabled.setInteractable(false);

    GameObject& field = node(world, "playerName", root, Vec2(0.0f, 1.0f), Vec2(180, -60), Vec2(300, 50));
    field.addComponent<UiImage>().color = Color(1, 1, 1, 0.9f);
    auto& input = field.addComponent<InputField>();
    // Starts empty: the content comes from the input field, which must be linked to this text
    // before setText() is called.
    Text& shown = label(world, field, "", 26, Color(0.1f, 0.1f, 0.1f, 1));
    shown.alignment = TextAlignment::MiddleLeft;
    input.textComponent = shown.gameObject().ref();
    input.setText("Samira");

    // Hold "RopeUp" with one finger while a second drags the slider, as a player would.
    UiSystem& ui = *UiSystem::of(world);
    ui.press(*world.scene().find("//RopeUp"));
    renderer->scheduleScreenshot(shot, seconds);
    // The 10 extra frames carry the run past the moment the screenshot is due: 0.5 s gives 30 + 10
    // = 40 frames. The loop ends sooner if pollEvents() returns false.
    const int frames = int(seconds * 60.0f) + 10;
    for (int i = 0; i < frames && renderer->pollEvents(); ++i)
        world.step(1.0f / 60.0f);
    if (!renderer->lastScreenshotError().empty()) {
        std::fprintf(stderr, "ui_demo: %s\n", renderer->lastScreenshotError().c_str());
        return 1;
    }
    std::printf("ui_demo: saved %s\n", renderer->lastScreenshotPath().c_str());
    return 0;
}
