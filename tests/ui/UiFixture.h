#pragma once
// A headless world with one 1280 x 720 canvas at scale 1, so canvas units are screen pixels, and
// helpers to build rectangles in it by their lower-left corner and size.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace gw::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        registerUiTypes(world.types());
        ui = &UiSystem::install(world);
        canvasObject = &world.scene().createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }

    /// An object under `parent` whose rectangle has its lower-left corner at `corner` (in the
    /// parent's rectangle) and the given size.
    GameObject& box(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.scene().createObject(name, &(parent ? *parent : *canvasObject).transform());
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = r.anchorMax = Vec2(0.0f);
        r.pivot = Vec2(0.0f);
        r.anchoredPosition = corner;
        r.sizeDelta = size;
        return o;
    }
    Button& button(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = box(name, corner, size, parent);
        o.addComponent<UiImage>();
        return o.addComponent<Button>();
    }
    void down(int id, Vec2 p) { ui->injectPointer(id, PointerPhase::Down, p); }
    void move(int id, Vec2 p) { ui->injectPointer(id, PointerPhase::Move, p); }
    void up(int id, Vec2 p) { ui->injectPointer(id, PointerPhase::Up, p); }
    void tapAt(Vec2 p, int id = kMousePointer) {
        down(id, p);
        up(id, p);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(1.0f / 60.0f);
    }

    World world;
    UiSystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace gw::test
