/*
 * Checks the frame rate readout from its text format up to the overlay that F3 toggles. Each world
 * step is one frame, so the averaged frame time and its label can be checked after a known number
 * of them, and key presses enter through an input hook.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/ui/Text.h"
#include "game/frontend/FrameRate.h"
#include "game/frontend/FrameRateToggle.h"
#include "tests/frontend/FrontendFixture.h"

namespace gw::test {
namespace {

class FrameRateTest : public FrontendFixture {
protected:
    /// A key press as the keyboard delivers it: down during one frame's input, up in the next.
    void pressKey(const std::string& key) {
        bool down = true;
        // Runs in each of the two steps below: the first sends the press and clears the flag, the
        // second sends the release. The lambda refers to locals, so the hook must be gone before
        // this method returns.
        int id = world.addHook(Phase::Input, HookOrder::Automation, [&] {
            world.input().setKey(key, down);
            down = false;
        });
        step(2);
        world.removeHook(id);
    }
};

TEST_F(FrameRateTest, TheReadoutFormat) {
    struct Case {
        float dt;
        const char* text;
    };
    for (Case c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                   Case{1.0f / 600.0f, "1.7 ms (600 fps)"}, Case{0.0f, "0.0 ms (inf fps)"},
                   Case{0.25f, "250.0 ms (4 fps)"}})
        EXPECT_EQ(FrameRate::format(c.dt), c.text) << c.dt;
}

TEST_F(FrameRateTest, StartsAtTenTimesTheRateConvergesAndStaysTrueWhileFrozen) {
    GameObject& o = world.scene().createObject("readout");
    Text& label = o.addComponent<Text>();
    FrameRate& f = o.addComponent<FrameRate>();
    f.text = label.ref<Text>();
    step();
    // After one frame the reading is only a tenth of the 16.7 ms frame, 1.7 ms; 120 more close the
    // gap.
    EXPECT_EQ(label.text(), "1.7 ms (600 fps)");
    step(120);
    EXPECT_EQ(label.text(), "16.7 ms (60 fps)");
    // Paused, the frames still come at 60 a second: the readout says so, not an ever larger rate.
    world.time().setTimeScale(0.0f);
    step(60);
    EXPECT_EQ(label.text(), "16.7 ms (60 fps)");
    EXPECT_NEAR(f.deltaTime, 1.0f / 60.0f, 1e-4f);
}

TEST_F(FrameRateTest, F3ShowsAndHidesTheOverlayThatOutlivesSceneLoads) {
    GameObject& overlay = FrameRateToggle::install(world, *assets);
    EXPECT_TRUE(overlay.dontDestroyOnLoad());
    GameObject* readout = world.scene().find("/FrameRateOverlay/readout");
    ASSERT_NE(readout, nullptr);
    step();
    EXPECT_FALSE(readout->activeSelf());
    pressKey("f3");
    step(3);
    EXPECT_TRUE(readout->activeSelf());
    auto* text = world.scene().find("/FrameRateOverlay/readout/Text")->getComponent<Text>();
    EXPECT_TRUE(std::regex_match(text->text(), std::regex(R"(\d+\.\d ms \(\d+ fps\))"))) << text->text();
    scenes->loadSceneNow(1);
    step();
    // The same pointer as before the load shows that the object was kept, not built again.
    EXPECT_EQ(world.scene().find("/FrameRateOverlay/readout"), readout);
    pressKey("F3");
    EXPECT_FALSE(readout->activeSelf());
}

} // namespace
} // namespace gw::test
