/*
 * Watches the platform's record of opened links and turns each change into a timed on-screen
 * message. start takes the current count as its baseline and discards earlier failures; after that
 * update polls, passes new results to say, and hides the notice once its deadline passes. A
 * negative hideAt_ means no hiding is due.
 */
#include "game/frontend/LinkNotice.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Text.h"

namespace gw {

void LinkNotice::reflect(TypeBuilder<LinkNotice>& t) {
    t.name("LinkNotice");
    t.field("notice", &LinkNotice::notice);
    t.field("label", &LinkNotice::label);
    t.field("showSeconds", &LinkNotice::showSeconds);
}

std::string LinkNotice::openingMessage(const std::string& url) {
    return "Opening " + url + " in your browser...";
}

std::string LinkNotice::failedMessage(const std::string& url) {
    return "No browser could open the link. Its address: " + url;
}

void LinkNotice::start() {
    // Links opened before this scene are not this scene's to report.
    if (auto* app = world().service<AppServices>()) {
        seen_ = app->openedUrls().size();
        app->takeFailedLinks();
    }
    if (notice) notice->setActive(false);
}

void LinkNotice::say(const std::string& text) {
    if (label) label->setText(text);
    if (notice) notice->setActive(true);
    hideAt_ = world().time().realtimeSinceStartup() + showSeconds;
}

void LinkNotice::update() {
    auto* app = world().service<AppServices>();
    if (!app) return;
    if (app->openedUrls().size() > seen_) {
        // Several links opened between two updates give one message, naming the last.
        seen_ = app->openedUrls().size();
        say(openingMessage(app->openedUrls().back()));
    }
    // Checked after the opening message, so a failure found in the same update replaces it.
    if (const auto failed = app->takeFailedLinks(); !failed.empty()) say(failedMessage(failed.back()));
    if (hideAt_ >= 0.0 && world().time().realtimeSinceStartup() >= hideAt_) {
        hideAt_ = -1.0;
        if (notice) notice->setActive(false);
    }
}

} // namespace gw
