// The controls screen through the real binary: a binding changed by keys on the menu's controls
// screen is saved, and the next run plays a level with it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/RunGame.h"

using namespace gw::test;
using nlohmann::json;

namespace {

std::vector<double> shownAt(const std::vector<json>& trace, const std::string& path) {
    std::vector<double> out;
    for (const auto& e : eventsOf(trace, "active"))
        if (e["path"] == path && e["active"] == true) out.push_back(e["rt"].get<double>());
    return out;
}

} // namespace

TEST(ControlsScenario, ABindingChangedByKeysOnTheControlsScreenIsSavedAndPlayedWith) {
    TempDir dir;
    // The menu: settings, CONTROLS; then by keys: the next page (pause and restart), the first
    // arrow shows the focus on Pause's first key, across to its second (P), Return asks, O answers.
    const std::string menu = R"(1.0 tap /MenuCanvas/mainPanel/ActiveSettingPanel
1.5 tap /MenuCanvas/settingPanel/OpenControls
2.0 key down pagedown
2.1 key up pagedown
2.5 key down down
2.6 key up down
3.0 key down right
3.1 key up right
3.5 key down return
3.6 key up return
4.0 key down o
4.1 key up o
4.5 key down escape
4.6 key up escape
)";
    auto trace = runScripted(dir, menu, {"--scene", "1", "--set-pref", "PrivacyPolicy=1"}, 5.5);
    ASSERT_FALSE(shownAt(trace, "/MenuCanvas/controlsPanel").empty());
    EXPECT_FALSE(shownAt(trace, "/MenuCanvas/settingPanel").empty());
    bool asked = false;
    for (const auto& e : eventsOf(trace, "text"))
        if (e["path"] == "/MenuCanvas/controlsPanel/Groups/Level/Pause/Key1/Label" &&
            e["text"] == "PRESS A KEY")
            asked = true;
    EXPECT_TRUE(asked) << "Return on the focused slot asked for a key";
    std::ifstream in(dir.file("data/keymap.json"));
    ASSERT_TRUE(in.good()) << "saved";
    const json saved = json::parse(in);
    EXPECT_EQ(saved["actions"]["Pause"]["keys"], json::array({"Escape", "O"}));

    // The next run: a level, where P no longer pauses and O does.
    const std::string level = R"(9.0 key down return
9.1 key up return
11.0 key down p
11.1 key up p
12.0 key down o
12.1 key up o
)";
    trace = runScripted(dir, level, {"--scene", "2"}, 13);
    const auto paused = shownAt(trace, "/GameManager/Canvas/levelPausePanel");
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_NEAR(paused.front(), 12.0, 0.05);
}
