#include "game/vehicles/crane/HoldButtonKey.h"

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapStore.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace gw {

namespace {
// The pointer id key presses use: no mouse, finger or bot pointer takes negative ids.
constexpr int kKeyPointer = -2;

} // namespace

std::string HoldButtonKey::describe(const KeyMap& map, const std::string& action) {
    return map.describeAction(action);
}

void HoldButtonKey::start() {
    showKeys();
}

void HoldButtonKey::showKeys() {
    const KeyMapStore* store = KeyMapStore::of(world());
    shownVersion_ = store ? store->version() : 0;
    if (label) label->setText(describe(KeyMapStore::mapOf(world()), action));
}

void HoldButtonKey::send(bool down) {
    held_ = down;
    PointerEventData e;
    e.pointerId = kKeyPointer;
    // The handlers may disable one another (a release that ends a lesson), so each is checked again
    // before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (c.get() != this) receivers.push_back(c->ref());
    for (const auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (down) {
            if (auto* h = dynamic_cast<PointerDownHandler*>(c)) h->onPointerDown(e);
        } else if (auto* h = dynamic_cast<PointerUpHandler*>(c)) {
            h->onPointerUp(e);
        }
    }
}

void HoldButtonKey::update() {
    if (action.empty()) return;
    // A binding changed on the controls screen shows on the button at once.
    if (const KeyMapStore* store = KeyMapStore::of(world()); store && store->version() != shownVersion_)
        showKeys();
    const Input& in = world().input();
    if (!held_ && in.getButton(action)) send(true);
    if (held_ && !in.getButton(action)) send(false);
}

void HoldButtonKey::onDisable() {
    // A hidden button hears no more keys: a key still held is let go here.
    if (held_) send(false);
}

void HoldButtonKey::reflect(TypeBuilder<HoldButtonKey>& t) {
    t.name("HoldButtonKey");
    t.field("action", &HoldButtonKey::action);
    t.field("label", &HoldButtonKey::label);
}

} // namespace gw
