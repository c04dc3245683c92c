/*
 * Runs a pedestrian's reaction as two routines linked by the object's tag and the nowMove flag. A
 * trigger contact starts SpawnImpression, which takes the tag away, shows the picture and gives
 * the tag back about six seconds later. Leaving the trigger sets nowMove, and from then on update
 * measures the distance to the player. Once that is large enough and the "WCivilian" tag is back,
 * RemoveImpression sets the pedestrian walking again.
 */
#include "game/world/CiviliansHandler.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/paths/PathWalker.h"
#include "engine/render/Material.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/GameManager.h"

namespace gw {

namespace {
// Both bounds of the distribution are inclusive, hence count - 1: five entries give 0 to 4. An
// empty list also yields 0, so callers must check for emptiness before indexing, as shout and
// showImpression do.
int pick(std::minstd_rand& rng, std::size_t count) {
    if (count == 0) return 0;
    return std::uniform_int_distribution<int>(0, int(count) - 1)(rng);
}
} // namespace

void CiviliansHandler::start() {
    if (auto* a = getComponent<Animator>()) animator = a->ref<Animator>();
    if (auto* w = getComponent<PathWalker>()) pathWalker = w->ref<PathWalker>();
}

bool CiviliansHandler::playerMoving() const {
    // Without a drivable vehicle (the tower crane) there is no speed to read: no shout.
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->playerVehicle && gm->playerVehicle->speed > 2.0f;
}

void CiviliansHandler::shout() {
    if (!audioSource || voices.empty()) return;
    // RemoveImpression disables the source, so it is enabled again before each shout.
    audioSource->setEnabled(true);
    audioSource->playOneShot(voices[std::size_t(randomVoice)]);
}

void CiviliansHandler::showImpression() {
    if (!impression) return;
    if (!impressionSprite.empty())
        if (auto* m = impression->getComponent<Material>()) m->color = impressionSprite[std::size_t(random)];
    impression->setActive(true);
}

Routine CiviliansHandler::SpawnImpression() {
    random = pick(rng_, impressionSprite.size());
    randomVoice = pick(rng_, voices.size());
    GameObject& self = gameObject();
    if (self.compareTag("Civilian")) {
        // The tag is kept before it is overwritten, because the end of this routine restores it
        // from here.
        civilianTag = self.tag();
        self.setTag("Untagged");
        if (playerMoving()) shout();
        showImpression();
    } else if (self.compareTag("WCivilian")) {
        world().log().error("Triggered");
        civilianTag = self.tag();
        self.setTag("Untagged");
        if (playerMoving()) {
            shout();
            world().log().error(std::to_string(randomVoice));
        }
        // A pause of zero has no end of its own; the walker stands until RemoveImpression calls
        // Resume.
        if (pathWalker) pathWalker->Pause(0.0f);
        if (animator) animator->setBool("Stop", true);
        showImpression();
    } else {
        // Any other tag, including the "Untagged" of a reaction under way, ends here, so the waits
        // below and the tag's return belong to the first contact alone.
        co_return;
    }
    co_await seconds(3);
    if (impression) impression->setActive(false);
    // The picture is gone after three seconds, but new contacts stay ignored for three more.
    co_await seconds(3);
    self.setTag(civilianTag);
}

Routine CiviliansHandler::RemoveImpression() {
    // Cleared before the wait, so that update does not keep starting this routine during that
    // second.
    nowMove = false;
    co_await seconds(1);
    if (pathWalker) pathWalker->Resume();
    if (animator) animator->setBool("Stop", false);
    if (audioSource) audioSource->setEnabled(false);
}

void CiviliansHandler::update() {
    if (!nowMove) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->player) return;
    distance = transform().position() - gm->player->transform().position();
    sqrtDistance = glm::dot(distance, distance);
    // The distance is compared squared, which saves a root: 500 is about 22.4 units. While the tag
    // is still "Untagged" the test fails and is repeated on the next frame.
    if (sqrtDistance > 500.0f && gameObject().compareTag("WCivilian")) startRoutine(RemoveImpression());
}

void CiviliansHandler::onTriggerEnter(Collider&) {
    startRoutine(SpawnImpression());
}

void CiviliansHandler::onTriggerExit(Collider&) {
    nowMove = true;
}

void CiviliansHandler::reflect(TypeBuilder<CiviliansHandler>& t) {
    t.name("CiviliansHandler");
    t.field("impression", &CiviliansHandler::impression);
    t.field("audioSource", &CiviliansHandler::audioSource);
    t.field("impressionSprite", &CiviliansHandler::impressionSprite);
    t.field("voices", &CiviliansHandler::voices);
    t.field("civilianTag", &CiviliansHandler::civilianTag);
}

} // namespace gw
