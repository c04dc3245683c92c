#include "engine/vehicle/DrivingControlsPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DrivingControls.h"

namespace gw {

void DrivingControlsPanel::reflect(TypeBuilder<DrivingControlsPanel>& t) {
    t.name("DrivingControlsPanel");
    t.field("touchButtons", &DrivingControlsPanel::touchButtons);
    t.field("tilt", &DrivingControlsPanel::tilt);
    t.field("steeringWheel", &DrivingControlsPanel::steeringWheel);
    t.op("SetMode", &DrivingControlsPanel::SetMode);
}

void DrivingControlsPanel::SetMode(int mode) {
    DrivingControls& controls = DrivingControls::of(world());
    controls.setMode(mode);
    show(controls.mode());
}

void DrivingControlsPanel::onEnable() {
    DrivingControls& controls = DrivingControls::of(world());
    if (controls.mirrored() != mirrored_) mirror();
    show(controls.mode());
}

void DrivingControlsPanel::update() {
    DrivingControls& controls = DrivingControls::of(world());
    if (controls.mirrored() != mirrored_) mirror();
    if (controls.mode() != shown_) show(controls.mode());
}

void DrivingControlsPanel::mirror() {
    mirrored_ = !mirrored_;
    const Ref<GameObject>* sets[] = {&touchButtons, &tilt, &steeringWheel};
    for (const Ref<GameObject>* set : sets) {
        GameObject* o = set->get();
        if (!o) continue;
        // Each edge's group moves to the other edge as a whole, keeping its margin and its order:
        // measured from its own edge, a group spans [near, far]; a control at distance d from the
        // left edge ends at distance near + far - d - width from the right one, and back again.
        struct Edge {
            float nearest = 1e30f, farthest = -1e30f;
        } left, right;
        std::vector<RectTransform*> rects;
        for (Transform* child : o->transform().children()) {
            auto* r = child->gameObject().getComponent<RectTransform>();
            if (!r || r->anchorMin.x != r->anchorMax.x || (r->anchorMin.x != 0.0f && r->anchorMin.x != 1.0f))
                continue; // stretched or centred: it has no side to change
            rects.push_back(r);
            const float width = r->sizeDelta.x;
            if (r->anchorMin.x == 0.0f) {
                const float from = r->anchoredPosition.x - r->pivot.x * width;
                left.nearest = std::min(left.nearest, from);
                left.farthest = std::max(left.farthest, from + width);
            } else {
                const float from = -(r->anchoredPosition.x + (1.0f - r->pivot.x) * width);
                right.nearest = std::min(right.nearest, from);
                right.farthest = std::max(right.farthest, from + width);
            }
        }
        for (RectTransform* r : rects) {
            if (r->anchorMin.x == 0.0f) {
                r->anchoredPosition.x -= left.nearest + left.farthest;
                r->anchorMin.x = r->anchorMax.x = 1.0f;
            } else {
                r->anchoredPosition.x += right.nearest + right.farthest;
                r->anchorMin.x = r->anchorMax.x = 0.0f;
            }
        }
    }
}

void DrivingControlsPanel::show(int mode) {
    shown_ = mode;
    // Hide before showing, so the old set lets go before the new one takes over.
    const Ref<GameObject>* sets[] = {&touchButtons, &tilt, &steeringWheel};
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = sets[i]->get(); o && i != mode && o->activeSelf()) o->setActive(false);
    if (mode >= 0 && mode < 3)
        if (GameObject* o = sets[mode]->get(); o && !o->activeSelf()) o->setActive(true);
}

} // namespace gw
