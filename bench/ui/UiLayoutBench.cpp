// Layout and hit testing of a 300-widget canvas: the per-frame cost of the UI (target <= 0.2 ms).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace gw;

namespace {

// Anchors and pivot all sit at the parent's lower left, so `corner` is simply where the object's
// own lower left corner goes.
RectTransform& rectOf(GameObject& o, Vec2 corner, Vec2 size) {
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = Vec2(0.0f);
    r.anchoredPosition = corner;
    r.sizeDelta = size;
    return r;
}

/// A gameplay-like screen: 10 panels, each a background with 14 buttons (image + label) and one
/// slider (track, fill, handle): 10 * (1 + 14 * 2 + 4) = 330 objects, 300 of them widgets.
struct Screen {
    World world;
    // Points into `world`, which owns the system, so it is valid as long as this Screen is.
    UiSystem* ui;
    // Counted while building: 1 background, 14 * 2 for the buttons and 3 for the slider make 32
    // per panel, 320 in all. The slide area is not counted.
    int widgets = 0;
    Screen() {
        ui = &UiSystem::install(world);
        GameObject& canvas = world.scene().createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            GameObject& panel = world.scene().createObject("Panel" + std::to_string(p), &canvas.transform());
            auto& pr = panel.addComponent<RectTransform>();
            pr.stretchToParent();
            // On a stretched rectangle this is a difference from the parent's size, so each panel
            // is 8 units smaller than the one before. The panels overlap, which gives hit testing
            // several layers to look through.
            pr.sizeDelta = Vec2(-float(p * 8));
            panel.addComponent<UiImage>().color = Color(0, 0, 0, 0.1f);
            ++widgets;
            for (int b = 0; b < 14; ++b) {
                GameObject& button =
                    world.scene().createObject("Button" + std::to_string(b), &panel.transform());
                // Two rows of seven, with each panel's set shifted up by 10: b = 8 in panel 2
                // lands at (140, 150).
                rectOf(button, Vec2(20 + 120 * (b % 7), 40 + 90 * (b / 7) + 10 * p), Vec2(110, 80));
                button.addComponent<UiImage>();
                button.addComponent<Button>();
                GameObject& label = world.scene().createObject("Label", &button.transform());
                label.addComponent<RectTransform>().stretchToParent();
                label.addComponent<Text>().setText("Button");
                widgets += 2;
            }
            GameObject& slider = world.scene().createObject("Slider", &panel.transform());
            rectOf(slider, Vec2(900, 100 + 40 * p), Vec2(300, 30));
            auto& s = slider.addComponent<Slider>();
            GameObject& fill = world.scene().createObject("Fill", &slider.transform());
            fill.addComponent<RectTransform>();
            fill.addComponent<UiImage>();
            GameObject& area = world.scene().createObject("Handle Slide Area", &slider.transform());
            area.addComponent<RectTransform>().stretchToParent();
            GameObject& handle = world.scene().createObject("Handle", &area.transform());
            handle.addComponent<RectTransform>().sizeDelta = Vec2(30, 30);
            handle.addComponent<UiImage>();
            s.fillRect = fill.ref();
            s.handleRect = handle.ref();
            s.setValue(0.3f);
            widgets += 3;
        }
        // Runs one full frame so that first-time work is done before a benchmark starts timing.
        world.step(1.0f / 60.0f);
    }
};

// The screen is built outside the timed loop, and nothing on it changes between passes, so this is
// the cost of laying out an unchanged screen.
void BM_Layout300(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui->layout();
        benchmark::DoNotOptimize(screen.ui->elements().data());
    }
    state.counters["widgets"] = screen.widgets;
    state.counters["elements"] = double(screen.ui->elements().size());
}
BENCHMARK(BM_Layout300)->Unit(benchmark::kMicrosecond);

// Relies on the layout left by the frame run in Screen's constructor; none is done in the loop, so
// only the lookup is timed.
void BM_HitTest300(benchmark::State& state) {
    Screen screen;
    int i = 0;
    for (auto _ : state) {
        // The steps share no factor with 1280 and 720, so the points spread over the whole area
        // and repeat only after 11520 passes, mixing hits and misses instead of timing one spot.
        const Vec2 p(float((i * 97) % 1280), float((i * 53) % 720));
        benchmark::DoNotOptimize(screen.ui->hitTest(p));
        ++i;
    }
}
BENCHMARK(BM_HitTest300)->Unit(benchmark::kMicrosecond);

// A busy frame: layout, then two fingers: one holds a button, the other drags a slider.
void BM_Frame300TwoFingers(benchmark::State& state) {
    Screen screen;
    int i = 0;
    for (auto _ : state) {
        screen.ui->layout();
        // The drag length runs from 0 to 199, so the slider ends at a different place from one
        // pass to the next.
        const float x = float(i % 200);
        screen.ui->injectPointer(1, PointerPhase::Down, Vec2(60, 150));
        screen.ui->injectPointer(2, PointerPhase::Down, Vec2(1000, 475));
        screen.ui->injectPointer(2, PointerPhase::Move, Vec2(1000 + x, 475));
        screen.ui->injectPointer(2, PointerPhase::Up, Vec2(1000 + x, 475));
        // Both fingers are lifted within the pass, so the next one starts with none down. Changes
        // made by the drag are picked up by the layout at its top.
        screen.ui->injectPointer(1, PointerPhase::Up, Vec2(60, 150));
        ++i;
    }
}
BENCHMARK(BM_Frame300TwoFingers)->Unit(benchmark::kMicrosecond);

} // namespace
