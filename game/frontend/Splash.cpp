/*
 * Gates the way to the menu scene on a stored consent key. On start an existing key leads straight
 * to the loading panel; otherwise the privacy panel waits for Agree, which writes the key. Both
 * ways meet in showLoading, which swaps the panels and starts the delayed scene load. OpenURL
 * stands apart from that path and passes a link on only when isWebLink accepts it.
 */
#include "game/frontend/Splash.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/PrefsStore.h"

namespace gw {

void Splash::reflect(TypeBuilder<Splash>& t) {
    t.name("Splash");
    t.field("privacyPanel", &Splash::privacyPanel);
    t.field("loadingPanel", &Splash::loadingPanel);
    t.op("Agree", &Splash::Agree);
    t.op("OpenURL", &Splash::OpenURL);
}

bool isWebLink(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // Nothing a browser would read as a second argument or a control sequence.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

void Splash::start() {
    auto* prefs = world().service<PrefsStore>();
    // The key's presence decides, not its value: even a stored 0 would skip the privacy panel.
    if (prefs && prefs->hasKey("PrivacyPolicy")) {
        showLoading();
        return;
    }
    if (privacyPanel) privacyPanel->setActive(true);
    if (loadingPanel) loadingPanel->setActive(false);
}

void Splash::Agree() {
    // A second tap (or a tap after the key was already there) must not start a second countdown.
    if (waiting_) return;
    if (auto* prefs = world().service<PrefsStore>()) prefs->setInt("PrivacyPolicy", 1);
    showLoading();
}

void Splash::showLoading() {
    // Set on both ways into the countdown and not cleared afterwards, which is what lets Agree
    // turn away later taps.
    waiting_ = true;
    if (privacyPanel) privacyPanel->setActive(false);
    if (loadingPanel) loadingPanel->setActive(true);
    startRoutine(StartDelay());
}

void Splash::OpenURL(std::string url) {
    if (!isWebLink(url)) {
        world().log().warning("not opening '" + url + "': the policy link must be an http or https address");
        return;
    }
    if (auto* app = world().service<AppServices>()) app->openURL(url);
}

Routine Splash::StartDelay() {
    co_await seconds(kDelay);
    if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(kMenuScene);
}

} // namespace gw
