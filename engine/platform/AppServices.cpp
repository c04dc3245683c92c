#include "engine/platform/AppServices.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "engine/core/World.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace gw {

AppServices::AppServices(World& world) : world_(world), systemMemoryMB_(readSystemMemoryMB()) {}

int AppServices::readSystemMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    return 4096; // a typical machine, when the OS does not say
}

void AppServices::setQualityLevel(int level, bool applyExpensiveChanges) {
    quality_ = std::clamp(level, 0, 3);
    for (auto& o : qualityObservers_)
        o(quality_, applyExpensiveChanges);
}

void AppServices::setNeverSleep(bool never) {
    neverSleep_ = never;
}

void AppServices::vibrate() {
    ++vibrations_;
    if (vibrator_) vibrator_();
}

bool AppServices::isAllowedUrl(const std::string& url) {
    auto lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool scheme =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    // Control characters and spaces have no business in a link and could confuse the opener.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

bool AppServices::openURL(const std::string& url) {
    if (!isAllowedUrl(url)) {
        world_.log().warning("refused to open link '" + url +
                             "': only http, https and mailto links are opened");
        return false;
    }
    opened_.push_back(url);
    world_.trace({{"ev", "url"}, {"url", url}});
    if (opener_) {
        const bool handed = opener_(url);
        if (!handed) failed_->add(url);
        return handed;
    }
#ifdef __EMSCRIPTEN__
    // The browser build always has an opener (the page's new tab); a page cannot start programs.
    world_.log().warning("no way to open '" + url + "' here");
    failed_->add(url);
    return false;
#else
    // xdg-open gets the URL as its one argument; no shell parses it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        world_.log().warning("could not start xdg-open for '" + url + "'");
        failed_->add(url);
        return false;
    }
    // Reap it in the background so it does not linger as a zombie, and hear whether it found a browser.
    std::thread([pid, url, failed = failed_] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failed->add(url);
    }).detach();
    return true;
#endif
}

std::vector<std::string> AppServices::takeFailedLinks() {
    std::lock_guard<std::mutex> lock(failed_->mutex);
    std::vector<std::string> out;
    out.swap(failed_->urls);
    return out;
}

void AppServices::quit() {
    if (quitHandler_) {
        quitHandler_();
        return;
    }
    world_.requestQuit();
}
void AppServices::setLogEnabled(bool enabled) {
    world_.log().setEnabled(enabled);
}
bool AppServices::logEnabled() const {
    return world_.log().enabled();
}

} // namespace gw
