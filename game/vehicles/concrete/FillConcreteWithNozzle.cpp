/*
 * Runs one timed pour as a coroutine: it shows the progress bar, waits, then moves the concrete's
 * local y and the bar together frame by frame. Both end values are set before full_ is raised,
 * which NozzleForm reads to open the form that follows. A pit that is not last then offers the
 * mixer slider, while the level completes only with the bar nearly full and no pit left unfilled.
 */
#include "game/vehicles/concrete/FillConcreteWithNozzle.h"

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "game/play/LevelContext.h"
#include "game/vehicles/mixer/MixerController.h"
#include "game/vehicles/mixer/Mixer_UI.h"

namespace gw {

namespace {
UiImage* progressBar() {
    LevelContext* context = LevelContext::current();
    return context ? context->progressBar() : nullptr;
}
} // namespace

void FillConcreteWithNozzle::awake() {
    instance = ref<FillConcreteWithNozzle>();
}

void FillConcreteWithNozzle::start() {
    // The rise starts from where the pit stands at this moment, whatever initialY was loaded with.
    initialY = transform().localPosition().y;
}

void FillConcreteWithNozzle::FillPit() {
    startRoutine(FillPitWithConcrete());
}

Routine FillConcreteWithNozzle::FillPitWithConcrete() {
    // Raised before the wait, so NozzleForm already keeps this form if the bucket swings away
    // during it.
    filling_ = true;
    if (UiImage* bar = progressBar())
        if (Transform* holder = bar->transform().parent()) holder->gameObject().setActive(true);
    co_await seconds(1.5);
    const float from = isLast ? 0.5f : 0.0f;
    const float to = isLast ? 1.0f : 0.5f;
    float elapsed = 0.0f;
    // With moveSpeed 2 and frames of 0.5 s, t takes 0, 0.25, 0.5 and 0.75, and the loop ends
    // before 1. A zero moveSpeed skips the loop, and with it the division.
    while (elapsed < moveSpeed) {
        float t = elapsed / moveSpeed;
        newY = lerp(initialY, targetY, t);
        // Halfway through, the last pit puts the bar at 0.75 and any other at 0.25.
        temp = lerp(from, to, t);
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x, newY, p.z});
        if (UiImage* bar = progressBar()) bar->setFillAmount(temp);
        elapsed += world().time().deltaTime();
        co_await nextFrame();
    }
    // The pit ends full and its half of the bar complete, however the frames fell: a short fill in
    // long frames would otherwise stop short of both, and the last pit would never finish the level.
    newY = targetY;
    temp = to;
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, newY, p.z});
    if (UiImage* bar = progressBar()) bar->setFillAmount(temp);
    filling_ = false;
    // Must be set before everyPitFull runs, since that check includes this pit.
    full_ = true;

    if (MixerController* mixer = MixerController::instance.get())
        if (mixer->pourCementParticle) mixer->pourCementParticle->setActive(false);
    if (!isLast)
        if (Mixer_UI* ui = Mixer_UI::instance.get()) ui->ActiveMixerSlider(isLeft);
    UiImage* bar = progressBar();
    // A pit that is not last has just set the bar to 0.5, so it fails this test.
    if (bar && bar->fillAmount() >= 0.9f && everyPitFull())
        if (LevelContext* context = LevelContext::current()) context->ShowLevelStatus(true);
}

// The pits of the level: those under the same root, hidden ones (not reached yet) included.
bool FillConcreteWithNozzle::everyPitFull() const {
    const Transform* root = &transform();
    while (root->parent())
        root = root->parent();
    for (const FillConcreteWithNozzle* pit :
         root->gameObject().getComponentsInChildren<FillConcreteWithNozzle>(true))
        if (!pit->full_) return false;
    return true;
}

void FillConcreteWithNozzle::reflect(TypeBuilder<FillConcreteWithNozzle>& t) {
    t.name("FillConcreteWithNozzle");
    t.field("isLast", &FillConcreteWithNozzle::isLast);
    t.field("isLeft", &FillConcreteWithNozzle::isLeft);
    t.field("targetY", &FillConcreteWithNozzle::targetY);
    t.field("moveSpeed", &FillConcreteWithNozzle::moveSpeed);
    t.field("initialY", &FillConcreteWithNozzle::initialY);
    t.field("newY", &FillConcreteWithNozzle::newY);
    t.field("temp", &FillConcreteWithNozzle::temp);
    t.op("FillPit", &FillConcreteWithNozzle::FillPit);
}

} // namespace gw
