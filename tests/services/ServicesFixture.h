#pragma once
// A headless world with the ads and analytics stand-ins (short, fixed latency; analytics in a
// temporary data directory), the trace captured in memory, and helpers that step frames while
// letting the SDK's worker finish what it has started, so that every test sees the same order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/AdsSettings.h"
#include "engine/ads/MobileAds.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/World.h"
#include "game/services/AdsManagerRefined.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunGame.h"

namespace gw::test {

class ServicesFixture : public GameFixture {
protected:
    TempDir data;
    MobileAds* ads = nullptr;
    Analytics* analytics = nullptr;
    std::vector<nlohmann::json> trace;

    /// Three frames for a load; the frame that hands it to the worker waits for it.
    static constexpr double kLatency = 0.05;
    /// Enough frames for a requested load to finish and its log lines to be written.
    static constexpr int kLoadFrames = 5;

    static AdsSettings fastSettings() {
        AdsSettings s;
        s.latencySeconds = kLatency;
        s.waitForWorker = true;
        // The service's own flag machine, without the network's pacing of interstitials (the
        // pacing has tests of its own).
        s.interstitialIntervalSeconds = 0.0;
        s.interstitialSceneGraceSeconds = 0.0;
        return s;
    }

    void SetUp() override {
        GameFixture::SetUp();
        world.setTraceSink([this](const nlohmann::json& line) { trace.push_back(line); });
        ads = &MobileAds::install(world, fastSettings());
        analytics = &Analytics::install(world, data.path);
    }

    void setAds(void (*change)(AdsSettings&)) {
        AdsSettings s = ads->settings();
        change(s);
        ads->setSettings(s);
    }

    /// Frames in which everything the worker started has finished before the next frame begins.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step();
            settle();
        }
    }
    void settle() {
        ASSERT_TRUE(ads->waitIdle());
        analytics->waitForChecks();
    }
    /// Steps settled frames for `seconds` of the real-time clock.
    void runSettled(double seconds) {
        double end = world.time().realtimeSinceStartup() + seconds;
        while (world.time().realtimeSinceStartup() < end - 1e-9)
            frames(1);
    }

    AdsManagerRefined& create(const std::string& name = "AdsManager") {
        return world.scene().createObject(name).addComponent<AdsManagerRefined>();
    }
    /// The service after its start-up: SDK started, the start-up action run, every unit created
    /// and its first load finished.
    AdsManagerRefined& boot() {
        auto& service = create();
        frames(2 * kLoadFrames + 2);
        return service;
    }

    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l["ev"] == "log") out.push_back(l["text"]);
        return out;
    }
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& t : logTexts())
            n += t == text;
        return n;
    }
    std::vector<std::string> tracedAnalytics() const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l["ev"] == "analytics") out.push_back(l["name"]);
        return out;
    }
    /// The names in analytics.jsonl, in file order; every line must be a JSON object with a name.
    std::vector<std::string> analyticsFileNames() const {
        std::vector<std::string> out;
        std::ifstream in(analytics->filePath());
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            out.push_back(j.at("name").get<std::string>());
        }
        return out;
    }
};

} // namespace gw::test
