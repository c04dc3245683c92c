/*
 * Feeds JSON to AnimatorController and checks what comes back: a controller holding the values
 * read, or an AnimationDataError. One complete document covers the accepted forms and the values
 * filled in for omitted keys. A table of small documents then looks for the file, the place and
 * the expectation in each error message. The last test goes through load instead of parse, so it
 * needs real files, which it keeps in a temporary directory and removes at the end.
 */
#include "engine/anim/AnimatorController.h"
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

using nlohmann::json;

// Walk leaves out its length while Stop gives one, the tracks of Stop name no interpolation, and
// the color key has three numbers, so the document also exercises what the parser fills in. Stop
// is both a parameter and a state; the two are looked up separately.
const char* kGood = R"({
  "parameters": {"Stop": false, "Idle": false},
  "defaultState": "Walk",
  "states": [
    {"name": "Walk", "loop": true, "tracks": [
      {"path": "Body", "property": "position", "interpolation": "smooth",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]},
    {"name": "Stop", "length": 2, "tracks": [
      {"property": "alpha", "component": "Image", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
      {"property": "active", "keys": [{"time": 0, "value": true}, {"time": 1.5, "value": false}]},
      {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}]}],
     "events": [{"time": 0.25, "component": "PlayAnimationSound", "op": "PlaySound", "arg": "horn"}]}
  ],
  "transitions": [
    {"from": "*", "to": "Stop", "conditions": {"Stop": true}},
    {"from": "Stop", "to": "Walk", "conditions": {"Stop": false}, "afterEnd": true}
  ]
})";

TEST(AnimatorController, ReadsStatesTracksEventsAndTransitions) {
    auto c = AnimatorController::parse(json::parse(kGood), "good.json");
    // Fatal, because the lines below index states by position: Walk is 0 and Stop is 1, the order
    // of the array in the document.
    ASSERT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->states()[c->defaultState()].name, "Walk");
    EXPECT_EQ(c->findState("Stop"), 1);
    EXPECT_EQ(c->findState("Run"), -1);
    EXPECT_EQ(c->parameters().size(), 2u);
    EXPECT_GE(c->findParameter("Idle"), 0);
    EXPECT_EQ(c->findParameter("Run"), -1);
    const auto& walk = c->states()[0];
    EXPECT_TRUE(walk.loop);
    // Walk has no length key, so its length is the time of its last key, 1.
    EXPECT_FLOAT_EQ(walk.length, 1.0f);
    EXPECT_EQ(walk.tracks[0].path, "Body");
    EXPECT_EQ(walk.tracks[0].interpolation, Interpolation::Smooth);
    const auto& stop = c->states()[1];
    // The last key of Stop is at 1.5, so a length taken from the keys would be 1.5 rather than 2.
    EXPECT_FLOAT_EQ(stop.length, 2.0f) << "an explicit length longer than the keys wins";
    EXPECT_EQ(stop.tracks[0].field, "color") << "alpha tracks animate the colour field";
    EXPECT_EQ(stop.tracks[0].component, "Image");
    // The document gives this active track no interpolation; Step comes from the property.
    EXPECT_EQ(stop.tracks[1].interpolation, Interpolation::Step);
    EXPECT_FLOAT_EQ(stop.tracks[2].keys[0].value.w, 1.0f) << "an rgb colour is opaque";
    ASSERT_EQ(stop.events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(stop.events[0].arg), "horn");
    ASSERT_EQ(c->transitions().size(), 2u);
    EXPECT_TRUE(c->transitions()[1].afterEnd);
    EXPECT_FALSE(c->transitions()[1].conditions[0].value);
}

// Each bad document, the JSON pointer the error must name, and a word of what was expected.
TEST(AnimatorController, BadDataNamesFilePlaceAndExpectation) {
    // Where two items clash, the later one is blamed: the second of two states named A, or the key
    // at 0.5 that follows the key at 1. A required key that is absent is named as if it were
    // there, as in /states/0/name.
    struct Case {
        const char* doc;
        const char* pointer;
        const char* expected;
    } cases[] = {
        {R"([])", "/", "animation controller object"},
        {R"({"states": []})", "/states", "non-empty array"},
        {R"({"states": [{"name": "A"}], "speed": 2})", "/speed", "unknown key"},
        {R"({"states": [{"tracks": []}]})", "/states/0/name", "state's name"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "unique"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}]})",
         "/states/0/tracks/0/property", "\"position\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]}]})",
         "/states/0/tracks/0/keys/0/value", "3 numbers"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1,1,1]}, {"time": 0.5, "value": [1,1,1]}]}]}]})",
         "/states/0/tracks/0/keys/1/time", "increasing"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}]})",
         "/states/0/tracks/0/keys", "non-empty"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "field", "field": "fillAmount", "keys": [{"time": 0, "value": 1}]}]}]})",
         "/states/0/tracks/0/component", "component type"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "field", "component": "Image", "field": "x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]}]})",
         "/states/0/tracks/0/keys/1/value", "same count"},
        {R"({"states": [{"name": "A", "length": 0.5, "tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}]}]}]})",
         "/states/0/length", "at least"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState", "one of the states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "afterEnd": true}]})",
         "/transitions/0/to", "name of a state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": {"Run": true}}]})",
         "/transitions/0/conditions/Run", "parameter"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})", "/transitions/0",
         "fire at once"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "op": "PlaySound"}]}]})",
         "/states/0/events/0/component", "component type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        try {
            AnimatorController::parse(json::parse(c.doc), "assets/anim/bad.json");
            // Non-fatal, so one document wrongly accepted does not hide the results of the cases
            // after it.
            ADD_FAILURE() << "accepted";
        } catch (const AnimationDataError& e) {
            const std::string msg = e.what();
            // The colon after the pointer closes the match, so an error at /states/0/name does not
            // pass for one at /states.
            EXPECT_NE(msg.find(std::string("assets/anim/bad.json: ") + c.pointer + ":"), std::string::npos)
                << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

TEST(AnimatorController, LoadReportsMissingFilesAndBrokenJson) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gw_anim_load_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // The stream is a temporary that is closed at the end of this statement, so the text is
    // written out before load reads it.
    std::ofstream(broken) << "{\"states\": [";
    // The inner handler checks the message and rethrows, which lets EXPECT_THROW still see the
    // exception type.
    EXPECT_THROW(
        {
            try {
                AnimatorController::load(broken.string());
            } catch (const AnimationDataError& e) {
                EXPECT_NE(std::string(e.what()).find(broken.string() + ": byte "), std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("valid JSON"), std::string::npos) << e.what();
                throw;
            }
        },
        AnimationDataError);
    EXPECT_THROW(AnimatorController::load((dir / "missing.json").string()), AnimationDataError);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gw
