#include "game/vehicles/crane/StopCrane.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/vehicles/crane/CraneController.h"
#include "game/vehicles/crane/Crane_UI.h"

namespace gw {

void StopCrane::hold(std::string& tag, Ref<GameObject>& button) {
    // Entered before any button was pressed: nothing to disable, the crane just stops.
    if (GameObject* pressed = Crane_UI::obj.get()) {
        button = pressed->ref();
        tag = pressed->tag();
        pressed->setTag("Untagged");
    }
    // All requests end, not only `pressing`: a finger still resting on the stopped button must not
    // carry the crane further in when another button is pressed beside it.
    Crane_UI::clearFlags();
}

void StopCrane::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("StopCrane"))
        hold(UI_Tag, currentObj);
    else if (other.gameObject().compareTag("StopCraneR"))
        hold(UI_Tag01, currentObj01);
}

void StopCrane::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("StopCrane")) {
        if (GameObject* b = currentObj.get()) b->setTag(UI_Tag);
    } else if (other.gameObject().compareTag("StopCraneR")) {
        if (GameObject* b = currentObj01.get()) b->setTag(UI_Tag01);
    }
    // Whatever left, the six crane buttons get their own tags back, which also mends a tag recorded
    // as "Untagged" by overlapping stops.
    CraneController* crane = CraneController::instance.get();
    if (!crane) return;
    std::size_t n = std::min(crane->craneButtons.size(), crane->buttonTags.size());
    for (std::size_t i = 0; i < n; ++i)
        if (GameObject* b = crane->craneButtons[i].get()) b->setTag(crane->buttonTags[i]);
}

void StopCrane::reflect(TypeBuilder<StopCrane>& t) {
    t.name("StopCrane");
    t.field("UI_Tag", &StopCrane::UI_Tag);
    t.field("currentObj", &StopCrane::currentObj);
    t.field("UI_Tag01", &StopCrane::UI_Tag01);
    t.field("currentObj01", &StopCrane::currentObj01);
}

} // namespace gw
