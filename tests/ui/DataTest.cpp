// A control panel made in data: the UI's types, fields, references and event lists load and work.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"

using namespace gw;

// Drives the loaded panel only through automation drags and taps, so a passing run shows that
// references and event lists from the JSON reach live components.
TEST(UiData, APanelFromDataIsWiredAndPlayable) {
    World world;
    registerUiTypes(world.types());
    UiSystem& ui = UiSystem::install(world);
    auto db = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/ui/fixtures");
    GameObject& canvas = db->instantiate(world, "prefabs/excavator_panel.json");
    std::vector<nlohmann::json> texts;
    // Installed after instantiate, so texts set while loading are not collected and the first
    // entry is the one the drag causes.
    world.setTraceSink([&](const nlohmann::json& j) {
        if (j.value("ev", "") == "text") texts.push_back(j);
    });
    world.step(1.0f / 60.0f);

    GameObject* panel =
        canvas.transform().getChild(0) ? &canvas.transform().getChild(0)->gameObject() : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "excavatorUIPanel");
    // The lookup goes by position: the fixture must keep the slider as the first child of the
    // panel, and the panel as the first child of the canvas.
    auto* slider = panel->transform().getChild(0)->gameObject().getComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    EXPECT_TRUE(slider->handleRect);
    Text* label = world.scene().find("//boomValue")->getComponent<Text>();
    EXPECT_EQ(label->text(), "idle");
    EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);

    // A vertical slider dragged up: its event list sets the label, the release sets it again.
    ASSERT_TRUE(ui.setSliderByDrag(*slider, 0.5f));
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_EQ(label->text(), "released");
    // A drag may raise several value changes, so only a minimum is checked, along with the order:
    // "moving" comes first and "released" last, because the pointer lifts after the final move.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front()["path"], "/Canvas/excavatorUIPanel/boomValue");
    EXPECT_EQ(texts.front()["text"], "moving");
    EXPECT_EQ(texts.back()["text"], "released");

    // The corner button hides the whole panel through its click event list.
    GameObject* hide = world.scene().find("//HidePanel");
    ASSERT_TRUE(ui.tap(*hide));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(ui.tap(*hide)); // gone with its panel
}

TEST(UiData, UnknownFieldsAndBadReferencesAreErrors) {
    World world;
    registerUiTypes(world.types());
    auto db = std::make_shared<AssetDatabase>(std::string(GROUNDWORK_SOURCE_DIR) + "/tests/ui/fixtures");
    // The JSON is handed over under a made-up path, with no fixture file needed. It holds two
    // separate mistakes: "handle" is not a slider field (the real one is handleRect), and
    // "#Missing" names no object.
    db->adopt("prefabs/bad.json", nlohmann::json::parse(R"({
        "name": "Canvas",
        "components": [{"type": "Canvas"}, {"type": "Slider", "handle": "#Nope", "fillRect": "#Missing"}]
    })"));
    try {
        db->instantiate(world, "prefabs/bad.json");
        FAIL() << "bad UI data loaded";
    } catch (const AssetError& e) {
        const std::string what = e.what();
        // One exception has to carry the file and both mistakes, so loading must gather errors
        // instead of stopping at the first.
        EXPECT_NE(what.find("prefabs/bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("handle"), std::string::npos) << what;
        EXPECT_NE(what.find("#Missing"), std::string::npos) << what;
    }
}
